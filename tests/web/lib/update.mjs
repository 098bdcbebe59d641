// A new version of the site, as a rebuild after a change writes it, and
// what a learner's browser does with it: fetch the worker again at a visit,
// install it, and let it take over once no page of the old one is open.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

const integrity = (bytes) => `sha256-${createHash('sha256').update(bytes).digest('base64')}`;

/// The caches of this page's workers in the browser, by name.
export const ourCaches = (driver) =>
  driver.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('mirvalde ')));

export const versionOf = (html) => html.match(/<meta name="test-version" content="([^"]+)">/)?.[1] ?? '1';
/// The version of the page on show: 1 until writeNextVersion's has taken over.
export const pageVersion = (driver) => driver.evaluate(() => document.documentElement.outerHTML).then(versionOf);

/// Writes the next version into the site folder `site`: the page marked, and
/// its worker with a new version and the page's new digest. Resolves with
/// the old version.
export async function writeNextVersion(site) {
  const page = join(site, 'index.html');
  const oldPage = await readFile(page);
  const newPage = Buffer.from(oldPage.toString('utf8').replace('<head>', '<head>\n<meta name="test-version" content="2">'));
  await writeFile(page, newPage);
  const worker = join(site, 'sw.js');
  const old = await readFile(worker, 'utf8');
  const version = old.match(/const version = "([^"]+)"/)[1];
  assert.ok(old.includes(integrity(oldPage)), "the worker lists the page's digest");
  await writeFile(worker, old.replace(`"${version}"`, `"${version}-2"`).replace(integrity(oldPage), integrity(newPage)));
  return version;
}

/// What the browser does at a visit, done now: it fetches the worker again
/// and installs it if it changed. Resolves with how that install ended.
export const checkForUpdate = (driver) =>
  driver.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    const worker = registration.installing;
    if (worker) {
      await new Promise((resolve) => {
        const settled = () => worker.state !== 'installing' && resolve();
        worker.addEventListener('statechange', settled);
        settled();
      });
    }
    return { installed: worker?.state ?? 'nothing new', waiting: Boolean(registration.waiting) };
  });

/// The waiting worker takes over once the browser has let the last page of
/// the old version go, which it does in its own time after the tab closes:
/// watched from a page of the same site outside the worker's folder
/// (`origin`/, which may answer 404).
export async function waitForTakeover(driver, origin, scope) {
  await driver.newTab();
  await driver.page.goto(origin + '/');
  await driver.evaluate(async (scope) => {
    const registration = await navigator.serviceWorker.getRegistration(scope);
    while (registration.waiting || registration.active?.state !== 'activated') {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }, scope);
}
