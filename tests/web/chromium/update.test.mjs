// A new version of the site replaces the old one cleanly: once the browser
// has fetched the new service worker, the page comes from the new files,
// the old version's cache is gone, and the new version plays offline. The
// new version is the built site with one page changed and a new version in
// its worker, as a rebuild after any change makes it.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { expectSeen, siteFolder } from '../lib/form.mjs';
import { play } from '../lib/play.mjs';
import { browserSession } from '../lib/session.mjs';

// The session serves a copy of the site, which the test then updates in place.
const site = await mkdtemp(join(tmpdir(), 'mirvalde-site-'));
await cp(siteFolder(), site, { recursive: true });
process.env.MIRVALDE_WEB_SITE = site;
after(() => rm(site, { recursive: true, force: true }));
const session = browserSession('chromium');

const ourCaches = (driver) =>
  driver.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('mirvalde ')));
const marker = () =>
  session.driver.evaluate(() => document.querySelector('meta[name="test-version"]')?.content ?? 'none');

async function newVersion() {
  const worker = join(site, 'sw.js');
  const old = await readFile(worker, 'utf8');
  const version = old.match(/const version = "([^"]+)"/)[1];
  await writeFile(worker, old.replace(`const version = "${version}"`, `const version = "${version}-next"`));
  const page = join(site, 'index.html');
  const html = await readFile(page, 'utf8');
  await writeFile(page, html.replace('<head>', '<head>\n<meta name="test-version" content="next">'));
  return version;
}

test('a new version replaces the cache and the page, and plays offline', async () => {
  await session.open();
  await session.driver.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const before = await ourCaches(session.driver);
  assert.equal(before.length, 1, `caches before the update: ${before}`);
  const oldVersion = await newVersion();
  assert.ok(before[0].endsWith(` ${oldVersion}`), before[0]);

  // What the browser does on a later visit, done at once: it fetches the
  // worker again; the new one installs, takes over and drops the old cache.
  // The page's controller changes as the new worker's activation begins; the
  // old cache is gone once that activation has ended.
  await session.driver.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing ?? registration.waiting ?? registration.active;
    if (worker.state === 'activated') return;
    await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()));
  });
  assert.deepEqual(await ourCaches(session.driver), [before[0].replace(oldVersion, `${oldVersion}-next`)]);

  await session.server.stop();
  await session.driver.reload();
  assert.equal(await marker(), 'next', 'the page after the update');
  const right = await play(session.driver, ['enter', 'right', 'enter', 'enter']);
  await expectSeen(session.driver, { mark: '○', answer: right, focus: 'Command1', heading: '第1問' });
});
