// A high-contrast theme (Windows' contrast themes, which many low-vision
// learners use) replaces the page's colours with the system's and drops its
// backgrounds: the answer box must still show its edge, and where the focus
// is. Chromium emulates the theme (forced-colors); Firefox is set to use its
// own colours, as a learner sets it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { expectSeen } from './lib/form.mjs';
import { play } from './lib/play.mjs';
import { browserSession } from './lib/session.mjs';

const engine = process.env.MIRVALDE_BROWSER;
const session = browserSession(engine, { firefoxPrefs: { 'browser.display.document_color_use': 2 } });

async function forceColours() {
  if (engine === 'chromium') {
    const cdp = await session.driver.cdp();
    await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
  }
  assert.ok(await session.driver.evaluate(() => matchMedia('(forced-colors: active)').matches), 'colours not forced');
}

// The box's edges and ring as the theme draws them: each visible where it
// has a width and a colour that differs from what lies around the box.
const boxLook = () =>
  session.driver.evaluate(() => {
    const style = getComputedStyle(document.getElementById('Text1'));
    const around = getComputedStyle(document.getElementById('Form1')).backgroundColor;
    const opaque = (colour) => !/^rgba\(.*,\s*0\)$|^transparent$/.test(colour) && colour !== around;
    const sides = ['Top', 'Right', 'Bottom', 'Left'];
    return {
      edge: sides.every((side) => style[`border${side}Style`] !== 'none' && parseFloat(style[`border${side}Width`]) >= 1 && opaque(style[`border${side}Color`])),
      ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 && opaque(style.outlineColor),
      colours: { border: style.borderTopColor, outline: style.outlineColor, around },
    };
  });

test('the answer box keeps its edge and shows the focus in a high-contrast theme', async () => {
  await session.open();
  await forceColours();
  await play(session.driver, ['enter']);
  await expectSeen(session.driver, { focus: 'Text1' });
  const focused = await boxLook();
  assert.ok(focused.edge, `no edge: ${JSON.stringify(focused.colours)}`);
  assert.ok(focused.ring, `no focus ring: ${JSON.stringify(focused.colours)}`);
  await session.shot('forced-colours-focused');
  await play(session.driver, ['right', 'enter']);
  await expectSeen(session.driver, { focus: 'Command2' });
  const unfocused = await boxLook();
  assert.ok(unfocused.edge, `no edge without the focus: ${JSON.stringify(unfocused.colours)}`);
  assert.equal(unfocused.ring, false, 'a focus ring on the box without the focus');
});
