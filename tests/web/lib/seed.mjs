// A test's hook on the drill's seed, served before the program's loader
// (the server's `prepend`) and never part of the page: with ?seed=N in the
// page's address, the system's entropy and the wall clock that the program
// seeds its drill from are fixed by N, so that a load with the same N poses
// the same drill, every run. The service worker keeps no copy of a loader
// that differs from the build's, so every load comes from the server.
import assert from 'node:assert/strict';
import { seen, shownSum } from './form.mjs';
import { play } from './play.mjs';

const hook = `(() => {
  const seed = new URLSearchParams(location.search).get('seed');
  if (seed === null) return;
  let state = Number(seed) >>> 0;
  const next = () => (state = (Math.imul(state, 1664525) + 1013904223) >>> 0);
  crypto.getRandomValues = (array) => {
    for (let i = 0; i < array.length; ++i) array[i] = next() >>> 24;
    return array;
  };
  Date.now = () => 1767225600000;
})();
`;

/// Serves the hook with the program's loader from now on.
export function hookSeed(server) {
  server.faults.set('mirvalde.js', { prepend: hook });
}

/// The address of the page that poses the drill of seed `n`.
export const seeded = (server, n) => `${server.url}?seed=${n}`;

/// The first seed, of the first `tries`, whose first question's sum is 0
/// (about one in twenty is): the same one every run of the same program.
export async function seedPosingSumZero(driver, server, tries = 200) {
  for (let n = 0; n < tries; ++n) {
    await driver.open(seeded(server, n));
    await play(driver, ['enter']);
    if ((await shownSum(driver)) === 0) return n;
  }
  assert.fail(`none of the first ${tries} seeds poses a question whose sum is 0`);
}

/// The first question seed `n` poses.
export async function firstQuestion(driver, server, n) {
  await driver.open(seeded(server, n));
  await play(driver, ['enter']);
  return (await seen(driver)).question;
}
