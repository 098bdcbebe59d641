// The page as an installed app: Chromium finds nothing that keeps it from
// being installed, and once the service worker has it, the page opens and
// plays a whole question with the server gone. Nothing is asked of any
// other origin meanwhile.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { expectSeen } from '../lib/form.mjs';
import { play } from '../lib/play.mjs';
import { browserSession } from '../lib/session.mjs';

const session = browserSession('chromium');

test('installable, and played offline after a reload', async () => {
  await session.open();
  const cdp = await session.driver.cdp();
  // The worker installs beside the page's start-up; it has the site once it is active.
  const active = await session.driver.evaluate(() =>
    Promise.race([
      navigator.serviceWorker.ready.then(() => true),
      new Promise((resolve) => setTimeout(() => resolve(false), 20_000)),
    ]),
  );
  assert.ok(active, 'no service worker became active within 20 s');

  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the web app manifest');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  console.log('installability errors:', JSON.stringify(installabilityErrors));
  assert.deepEqual(installabilityErrors, []);

  await session.server.stop();
  const failed = [];
  session.driver.page.on('requestfailed', (request) => failed.push(request.url()));
  await session.driver.reload();
  await play(session.driver, ['enter', 'wrong', 'enter', 'enter']);
  await expectSeen(session.driver, { mark: '×', answer: '', focus: 'Text1', heading: '第1問' });
  const right = await play(session.driver, ['right', 'enter', 'enter']);
  await expectSeen(session.driver, { mark: '○', answer: right, focus: 'Command1' });
  await play(session.driver, ['enter']);
  await expectSeen(session.driver, { mark: '', answer: '', focus: 'Text1', heading: '第2問' });
  await session.shot('offline');
  assert.deepEqual(failed, [], 'requests that failed offline');

  const origin = new URL(session.server.url).origin;
  const foreign = session.driver.requestedUrls().filter((url) => new URL(url).origin !== origin);
  assert.deepEqual(foreign, [], 'requests to other origins');
});
