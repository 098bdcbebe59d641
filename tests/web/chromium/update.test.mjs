// A new version can only replace the kept one whole. The school's server
// holds version 1, which a learner's browser keeps; then an upload of the
// next version is under way: its service worker is there, its program only
// half. A visit then must leave version 1 playing, online and offline; once
// the upload is complete, the next visit installs the new version, which
// takes over when no page of the old one is open, and plays offline. An
// open page is served its own version's files throughout.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, test } from 'node:test';
import { expectSeen, siteFolder } from '../lib/form.mjs';
import { play } from '../lib/play.mjs';
import { browserSession } from '../lib/session.mjs';
import * as update from '../lib/update.mjs';

// The session serves a copy of the site, which the test then changes in place.
const site = await mkdtemp(join(tmpdir(), 'mirvalde-site-'));
await cp(siteFolder(), site, { recursive: true });
process.env.MIRVALDE_WEB_SITE = site;
after(() => rm(site, { recursive: true, force: true }));
const session = browserSession('chromium');

const ourCaches = () => update.ourCaches(session.driver);
const pageVersion = () => update.pageVersion(session.driver);
const checkForUpdate = () => update.checkForUpdate(session.driver);

async function playOneQuestion() {
  const right = await play(session.driver, ['enter', 'right', 'enter', 'enter']);
  await expectSeen(session.driver, { mark: '○', answer: right, focus: 'Command1', heading: '第1問' });
}

test('a half-uploaded version never replaces the kept one; the complete one does', async () => {
  const log = (...words) => console.log('update:', ...words);
  await session.open();
  await session.driver.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const [first] = await ourCaches();
  log('version 1 kept in', JSON.stringify(first));

  const oldVersion = await update.writeNextVersion(site);
  assert.ok(first.endsWith(` ${oldVersion}`), first);
  const program = join(site, 'mirvalde.wasm');
  const wholeProgram = await readFile(program);
  await writeFile(program, wholeProgram.subarray(0, wholeProgram.length >> 1));

  // Online, mid-upload: the page is version 1, the new worker fails to install.
  await session.driver.reload();
  assert.equal(await pageVersion(), '1');
  const midUpload = await checkForUpdate();
  log('a visit mid-upload: the new worker', midUpload.installed, '; caches', JSON.stringify(await ourCaches()));
  assert.deepEqual(midUpload, { installed: 'redundant', waiting: false });
  assert.deepEqual(await ourCaches(), [first]);

  session.server.down = true;
  await session.driver.reload();
  assert.equal(await pageVersion(), '1', 'offline mid-upload');
  await playOneQuestion();
  log('offline mid-upload: version 1 plays');

  // The upload completes; the next visit installs the new version, which
  // waits while this page, of version 1, is open.
  await writeFile(program, wholeProgram);
  session.server.down = false;
  await session.driver.reload();
  assert.equal(await pageVersion(), '1');
  const complete = await checkForUpdate();
  log('a visit after the upload: the new worker', complete.installed, '; caches', JSON.stringify(await ourCaches()));
  assert.deepEqual(complete, { installed: 'installed', waiting: true });
  const served = await session.driver.evaluate(() => fetch('./').then((r) => r.text()));
  assert.equal(update.versionOf(served), '1', 'an open page of version 1 is served version 2');
  await playOneQuestion();

  // A new visit once that page is closed: the new version, and only its cache.
  await update.waitForTakeover(session.driver, session.server.origin, session.server.url);
  await session.open();
  assert.equal(await pageVersion(), '2', 'the next visit');
  await session.driver.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  assert.deepEqual(await ourCaches(), [first.replace(oldVersion, `${oldVersion}-2`)]);
  log('the next visit: version 2; caches', JSON.stringify(await ourCaches()));

  session.server.down = true;
  await session.driver.reload();
  assert.equal(await pageVersion(), '2', 'offline after the update');
  await playOneQuestion();
  log('offline after the update: version 2 plays');
});
