// The table of the drill's behaviours that every front end plays
// (tests/common/behaviours.json), played on the page: each row from a fresh
// load, on the question that load poses or, for a row's case of a sum of 0,
// on a load known to pose one (see seed.mjs).
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { expectSeen, shownSum } from './form.mjs';
import { play } from './play.mjs';

export const { rows } = JSON.parse(await readFile(new URL('../../common/behaviours.json', import.meta.url), 'utf8'));

const states = {
  idle: { command1: true, command2: false, answerArea: false },
  asking: { command1: false, command2: true, answerArea: true },
  answered: { command1: true, command2: false, answerArea: true },
};

/// Plays `row` on the page `open` loads, and checks what it expects; with
/// `sumZero`, the page must pose a question whose sum is 0.
/// A row with a case of its own for a sum of 0 is played here on a question
/// whose sum is not 0: a load that happens to pose one (1 in 20 or so) is
/// played again, from a fresh load.
export async function playRow(driver, open, row, { sumZero = false } = {}) {
  let right;
  for (let load = 1; ; ++load) {
    await open();
    right = await play(driver, row.steps);
    if (sumZero || !row.whenSumIsZero) break;
    const sum = await shownSum(driver).catch(() => null);
    if (sum !== 0) break;
    assert.ok(load < 20, 'every load posed a question whose sum is 0');
  }
  if (sumZero) assert.equal(await shownSum(driver), 0, 'the question posed has a sum of 0');
  const { state, told, ...fields } = { ...row.expect, ...(sumZero && row.whenSumIsZero) };
  assert.ok(Object.hasOwn(states, state), `no such state: ${state}`);
  if (fields.answer === 'RIGHT') fields.answer = right;
  const actual = await expectSeen(driver, { ...states[state], ...fields }, row.name);
  if (told === null) assert.equal(actual.news, '', 'nothing told');
  else if (told !== undefined) assert.ok(actual.news.startsWith(told), `told: ${actual.news}`);
}
