// The page on real school servers: Debian's nginx, Apache and caddy with
// their stock types (nginx sends .js as application/javascript and no type
// it knows for the manifest) and a generic security policy that allows
// only the site's own files. On each, the page is styled, plays, installs,
// plays with the server stopped, and takes the next version once its old
// page has closed. Each server has an origin of its own: no worker there yet.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { expectSeen, siteFolder } from '../lib/form.mjs';
import { play } from '../lib/play.mjs';
import { servers, serveWith } from '../lib/servers.mjs';
import { browserSession } from '../lib/session.mjs';
import * as update from '../lib/update.mjs';

const session = browserSession('chromium');
const started = [];
after(() => Promise.all(started.map((server) => server.close())));

// As the page's own policy alone leaves it: the live region for screen
// readers takes no room, the form has its designed proportions (800 by
// 398), and the note for an unstyled page is not shown.
const look = () =>
  session.driver.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    return {
      spokenHidden: box('News').width <= 1,
      proportions: Math.round((box('Form1').width / box('Form1').height) * 100) / 100,
      unstyledNote: [...document.querySelectorAll('#Unstyled')].some((note) => getComputedStyle(note).display !== 'none'),
    };
  });
const styled = { spokenHidden: true, proportions: Math.round((800 / 398) * 100) / 100, unstyledNote: false };

async function playOneQuestion(message) {
  const right = await play(session.driver, ['enter', 'right', 'enter', 'enter']);
  await expectSeen(session.driver, { mark: '○', answer: right, focus: 'Command1', heading: '第1問' }, message);
}

for (const name of Object.keys(servers)) {
  test(`${name} with a school policy: styled, plays, installs, offline, updates`, () => styledPlaysInstallsUpdates(name));
}

async function styledPlaysInstallsUpdates(name) {
  const log = (...words) => console.log(`${name}:`, ...words);
  await session.server.stop();
  const server = await serveWith(name, siteFolder());
  started.push(server);
  session.server = server;
  const { driver } = session;
  const headers = (await fetch(server.url)).headers;
  log('the page comes with', JSON.stringify(headers.get('content-security-policy')));
  await session.open();
  assert.deepEqual(await look(), styled, 'online, under the policy header');
  await playOneQuestion('online');
  await session.shot(name);

  await driver.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const cdp = await driver.cdp();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'installability');

  await server.stop();
  await driver.reload();
  assert.deepEqual(await look(), styled, 'offline');
  await playOneQuestion('offline');
  log('offline: plays');

  // The next version uploaded; a visit installs it, and it waits while the
  // page of version 1 is open.
  await server.start();
  const oldVersion = await update.writeNextVersion(server.folder);
  await driver.reload();
  assert.equal(await update.pageVersion(driver), '1');
  assert.deepEqual(await update.checkForUpdate(driver), { installed: 'installed', waiting: true });
  await update.waitForTakeover(driver, server.origin, server.url);
  await session.open();
  assert.equal(await update.pageVersion(driver), '2', 'the next visit');
  await driver.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const caches = await update.ourCaches(driver);
  assert.ok(caches.length === 1 && caches[0].endsWith(`${oldVersion}-2`), JSON.stringify(caches));
  assert.deepEqual(await look(), styled, 'version 2');

  await server.stop();
  await driver.reload();
  assert.equal(await update.pageVersion(driver), '2', 'offline after the update');
  assert.deepEqual(await look(), styled, 'version 2 offline');
  await playOneQuestion('version 2 offline');
  log('updated, and version 2 plays offline');
}
