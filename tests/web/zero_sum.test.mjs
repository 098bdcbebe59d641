// The rows of the table of behaviours that say what differs when the
// question's sum is 0 (a blank answer is then right), played on a question
// whose sum is 0 every time: a seed found once, fixed by the test's hook.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { playRow, rows } from './lib/behaviours.mjs';
import { firstQuestion, hookSeed, seedPosingSumZero, seeded } from './lib/seed.mjs';
import { browserSession } from './lib/session.mjs';

const session = browserSession();
// Found once, by the first test that needs it.
let found;
const zeroSumSeed = () => {
  if (!found) {
    hookSeed(session.server);
    found = seedPosingSumZero(session.driver, session.server);
  }
  return found;
};

test('a seed poses the same question at every load', async () => {
  const seed = await zeroSumSeed();
  assert.equal(await firstQuestion(session.driver, session.server, seed),
    await firstQuestion(session.driver, session.server, seed));
});

describe('the table of behaviours, on a question whose sum is 0', () => {
  for (const row of rows.filter((r) => r.whenSumIsZero)) {
    test(row.name, async () => {
      const seed = await zeroSumSeed();
      await playRow(session.driver, () => session.driver.open(seeded(session.server, seed)), row, { sumZero: true });
    });
  }
});
