// What the service worker keeps must serve the page as the site is now,
// whatever the server's answers were when it kept them: no header of the
// server's kept with a file, no answer that came through a redirect, and
// no kept version lost to a failed install. Each test visits a server of
// its own (its own origin: a browser with no worker there yet).
import assert from 'node:assert/strict';
import { appendFile, copyFile, cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, beforeEach, test } from 'node:test';
import { expectSeen, siteFolder } from '../lib/form.mjs';
import { play } from '../lib/play.mjs';
import { serve } from '../lib/server.mjs';
import { browserSession } from '../lib/session.mjs';
import { checkForUpdate, ourCaches } from '../lib/update.mjs';

const site = await mkdtemp(join(tmpdir(), 'mirvalde-site-'));
await cp(siteFolder(), site, { recursive: true });
process.env.MIRVALDE_WEB_SITE = site;
after(() => rm(site, { recursive: true, force: true }));
const session = browserSession('chromium');
const worker = await readFile(join(site, 'sw.js'));

const page = await readFile(join(site, 'index.html'));

beforeEach(async () => {
  await writeFile(join(site, 'sw.js'), worker);
  await writeFile(join(site, 'index.html'), page);
  await session.server.stop();
  session.server = await serve(site);
});

// Installed on the first visit, serving the page from the next.
async function install() {
  await session.open();
  await session.driver.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await session.driver.reload();
  assert.ok(await session.driver.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');
}

async function playOneQuestion(message) {
  const right = await play(session.driver, ['enter', 'right', 'enter', 'enter']);
  await expectSeen(session.driver, { mark: '○', answer: right, focus: 'Command1', heading: '第1問' }, message);
}

// Whether the page's style applies: the live region for screen readers
// takes no room, and the form has its designed proportions (800 by 398).
const styled = () =>
  session.driver.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    return box('News').width <= 1 && Math.abs(box('Form1').width / box('Form1').height - 800 / 398) < 0.02;
  });

// The README once had teachers copy the inline style's hash into their
// server's policy; with the next version that hash is stale. A page kept
// with such a header stayed unstyled, offline too, once the server was mended.
test("a server's header is not kept with the page", async () => {
  session.server.headers = { 'Content-Security-Policy': "style-src 'sha256-AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA='" };
  await install();
  session.server.headers = {};
  session.server.down = true;
  await session.driver.reload();
  assert.equal(await styled(), true, 'the page offline is styled');
  await playOneQuestion('offline');
  const kept = await session.driver.evaluate(async () => {
    const response = await caches.match('./');
    return [...response.headers.keys()];
  });
  assert.deepEqual(kept, ['content-type'], 'headers kept with the page');
});

// Some hosts answer a folder's address by a redirect to its index.html.
// A browser refuses a redirected answer to a page's address from a worker.
test('a host that redirects the folder to its index.html', async () => {
  session.server.redirectFolder = true;
  await install();
  await playOneQuestion('online, served by the worker');
  session.server.down = true;
  await session.driver.reload();
  await playOneQuestion('offline');
});

// A worker changed in itself alone (its version the same, as before the
// version covered the worker) whose install fails for want of room: the
// version kept so far must go on serving.
test('a failed install leaves the kept version whole', async () => {
  await install();
  const kept = await ourCaches(session.driver);
  assert.equal(kept.length, 1);
  await appendFile(join(site, 'sw.js'), '\n// changed\n');
  const cdp = await session.driver.cdp();
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: session.server.origin, quotaSize: 1 });
  try {
    assert.deepEqual(await checkForUpdate(session.driver), { installed: 'redundant', waiting: false });
  } finally {
    await cdp.send('Storage.overrideQuotaForOrigin', { origin: session.server.origin });
  }
  assert.deepEqual(await ourCaches(session.driver), kept);
  session.server.down = true;
  await session.driver.reload();
  await playOneQuestion('offline after the failed install');
});

// The page moved away (its folder left with sw-retire.js as its sw.js, and
// no page): an installed copy opened online lets the folder go, its kept
// files and its worker, and shows what the server now says there.
test('a retired folder lets its installed copies go', async () => {
  await install();
  await copyFile(join(site, 'sw-retire.js'), join(site, 'sw.js'));
  await rm(join(site, 'index.html'));
  const { driver } = session;
  await driver.page.reload();
  let left = null;
  for (const started = Date.now(); Date.now() - started < 20_000; ) {
    // The retiring worker reloads the page: the context may go meanwhile.
    left = await driver
      .evaluate(async () => ({
        registered: (await navigator.serviceWorker.getRegistration()) !== undefined,
        caches: (await caches.keys()).filter((name) => name.startsWith('mirvalde ')),
        page: document.body.textContent,
      }))
      .catch(() => null);
    if (left && !left.registered && left.caches.length === 0 && left.page === 'not found') break;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  assert.deepEqual(left, { registered: false, caches: [], page: 'not found' });
});
