// What Chromium tells assistive technology: its accessibility tree over the
// DevTools protocol, keyed by the controls' ids, and axe-core run in the page.
import { readFile } from 'node:fs/promises';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

/// The accessibility tree's nodes for the page's elements that have an id:
/// { id: { role, name, focused, live, ignored } }, and every name shown.
export async function axTree(driver) {
  const cdp = await driver.cdp();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
  const ids = new Map();
  const walk = (node) => {
    const attributes = node.attributes ?? [];
    const at = attributes.indexOf('id');
    if (at >= 0 && at % 2 === 0) ids.set(node.backendNodeId, attributes[at + 1]);
    for (const child of node.children ?? []) walk(child);
  };
  walk(root);
  const byId = {};
  const texts = [];
  for (const node of nodes) {
    const property = (name) => node.properties?.find((p) => p.name === name)?.value.value;
    const entry = {
      role: node.role?.value,
      name: node.name?.value ?? '',
      focused: property('focused') === true,
      live: property('live'),
      ignored: node.ignored,
    };
    const id = ids.get(node.backendDOMNodeId);
    if (id) byId[id] = entry;
    if (!node.ignored && entry.role === 'StaticText') texts.push(entry.name);
  }
  return { byId, texts };
}

const axeSource = readFile(require.resolve('axe-core/axe.min.js'), 'utf8');

/// axe-core's violations on the page as it stands. The page's Content
/// Security Policy forbids inline scripts; the protocol's evaluation is not
/// a script of the page's, so axe goes in that way.
export async function axeViolations(driver) {
  if (!(await driver.evaluate(() => 'axe' in window))) await driver.page.evaluate(await axeSource);
  const violations = await driver.evaluate(async () => {
    const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
    return violations.map((v) => ({
      id: v.id,
      impact: v.impact,
      help: v.help,
      nodes: v.nodes.map((n) => `${n.target.join(' ')}: ${n.failureSummary}`),
    }));
  });
  return violations;
}
