// The drill from the keyboard (and a mouse), as the desktop's tests play it,
// in the browser engine MIRVALDE_BROWSER names: chromium, firefox or webkit.
// Every key and click reaches the page as a learner's would (trusted events
// through the browser's input pipeline); the page is only read.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { addends, expectSeen, fullWidth, seen, shownSum } from './lib/form.mjs';
import { playRow, rows } from './lib/behaviours.mjs';
import { play } from './lib/play.mjs';
import { sitePath } from './lib/server.mjs';
import { browserSession } from './lib/session.mjs';

const session = browserSession();
const asking = { command1: false, command2: true, answerArea: true };
const answered = { command1: true, command2: false, answerArea: true };

test('starts idle with the focus on 出題', async () => {
  await session.open();
  await expectSeen(session.driver, {
    command1: true,
    command2: false,
    answerArea: false,
    heading: '第0問',
    focus: 'Command1',
  });
  for (const id of ['Image1', 'Image2']) {
    assert.ok(await session.driver.evaluate((i) => document.getElementById(i).getClientRects().length > 0, id), id);
  }
});

// Each start draws its own seed: many pages opened at once on a class's
// identical devices, or one page reloaded, must not pose the same drill.
// Three questions each: a repeat of all three is all but impossible unless
// the seed repeats.
test('every load poses a drill of its own', async () => {
  const loads = 20;
  const drills = new Set();
  for (let load = 0; load < loads; ++load) {
    await session.open();
    const questions = [];
    await play(session.driver, ['enter']);
    for (let question = 1; question <= 3; ++question) {
      questions.push((await seen(session.driver)).question);
      await play(session.driver, ['right', 'enter', 'enter', 'enter']);
    }
    drills.add(questions.join(' '));
  }
  assert.equal(drills.size, loads, `drills repeated: ${[...drills].join(' | ')}`);
});

// The table of the drill's behaviours that every front end plays
// (tests/common/behaviours.json), here with a fresh drill each row; the
// rows' cases of a sum of 0 are played in zero_sum.test.mjs.
describe('the table of behaviours', () => {
  for (const row of rows) test(row.name, () => playRow(session.driver, session.open, row));
});

// Two Enters sent at once: the box must have the focus back when the first
// has been handled, or the second presses 判定 with 1000.
test('two Enters in a row after 1000 judge nothing', async () => {
  await session.open();
  await play(session.driver, ['enter', 'type:1000']);
  await session.driver.type('\n\n');
  await expectSeen(session.driver, { ...asking, focus: 'Text1', answer: '', mark: '' });
});

// Leaving the page for another tab or window and coming back is no move
// between the form's controls: the box keeps what it had, even above 999.
test('switching away and back keeps the answer', async () => {
  await session.open();
  await play(session.driver, ['enter', 'type:1000']);
  await session.driver.switchAway();
  await expectSeen(session.driver, { ...asking, focus: 'Text1', answer: '1000', mark: '' });
  await play(session.driver, ['enter']);
  await expectSeen(session.driver, { ...asking, focus: 'Text1', answer: '', mark: '' });
});

describe('held keys', () => {
  // Counts the auto-repeated presses the page received, to be sure the key
  // was held and not merely struck.
  const countRepeats = () =>
    session.driver.evaluate(() => {
      window.mirvaldeRepeats = 0;
      addEventListener('keydown', (e) => (window.mirvaldeRepeats += e.repeat && e.isTrusted), true);
    });
  const repeats = () => session.driver.evaluate(() => window.mirvaldeRepeats);

  test('Enter held on 出題 poses once', async () => {
    await session.open();
    await countRepeats();
    await session.driver.hold('Enter', 3);
    assert.ok((await repeats()) >= 1, 'no auto-repeated Enter reached the page');
    await expectSeen(session.driver, { ...asking, heading: '第1問', focus: 'Text1', mark: '' });
  });

  // Space presses on release: held, it presses once, in every engine.
  test('Space held on 出題 poses once', async () => {
    await session.open();
    await countRepeats();
    await session.driver.hold('Space', 3);
    assert.ok((await repeats()) >= 1, 'no auto-repeated Space reached the page');
    await expectSeen(session.driver, { ...asking, heading: '第1問', focus: 'Text1', mark: '' });
  });

  test('Space held on 判定 judges once', async () => {
    await session.open();
    await play(session.driver, ['enter', 'wrong', 'enter']);
    await countRepeats();
    await session.driver.hold('Space', 3);
    assert.ok((await repeats()) >= 1, 'no auto-repeated Space reached the page');
    await expectSeen(session.driver, { ...asking, heading: '第1問', focus: 'Text1', mark: '×', answer: '' });
  });

  test('Enter held on 判定 after ○ poses nothing', async () => {
    await session.open();
    await play(session.driver, ['enter', 'right', 'enter']);
    await expectSeen(session.driver, { focus: 'Command2' });
    await countRepeats();
    await session.driver.hold('Enter', 3);
    assert.ok((await repeats()) >= 1, 'no auto-repeated Enter reached the page');
    await expectSeen(session.driver, { ...answered, mark: '○', heading: '第1問', focus: 'Command1' });
    await play(session.driver, ['enter']);
    await expectSeen(session.driver, { ...asking, heading: '第2問', focus: 'Text1' });
  });
});

// Every right answer widens the range the addends come from, -h … h-1 from
// h = 10, until h = 500; the sums then reach 998 at most, all of which the box
// takes. Played by keys, as fast as the engine takes them.
test('a long run of right answers past the range limit', async () => {
  await session.open();
  const rangeLimit = 500;
  // 490 right answers widen the range to the limit: the last ten are asked there.
  const questions = 500;
  const started = performance.now();
  let widest = 0;
  await play(session.driver, ['enter']);
  for (let question = 1; question <= questions; ++question) {
    const { heading, question: expression, focus } = await seen(session.driver);
    assert.equal(heading, `第${question}問`);
    assert.equal(focus, 'Text1', heading);
    const h = Math.min(10 + question - 1, rangeLimit);
    for (const addend of addends(expression)) {
      assert.ok(addend >= -h && addend < h, `${heading} ${expression}: outside -${h} … ${h - 1}`);
      if (question > questions - 20) widest = Math.max(widest, Math.abs(addend));
    }
    const sum = addends(expression).reduce((a, b) => a + b);
    // The answer, Enter to 判定 and Enter to judge; then Enter poses the next.
    await session.driver.type(`${sum}\n\n`);
    await expectSeen(session.driver, { mark: '○', answer: String(sum), focus: 'Command1' }, heading);
    await session.driver.press('Enter');
  }
  const seconds = (performance.now() - started) / 1000;
  console.log(`${session.engine}: ${questions} questions by keys in ${seconds.toFixed(1)} s`);
  // Forty addends from -h … h-1 with h near 500 all within ±100: the range never widened.
  assert.ok(widest > 100, `the widest of the last addends is ${widest}`);
  await session.shot('long-run');

  // The whole drill asked nothing of any other origin, and nothing missing of this one.
  const origin = new URL(session.server.url).origin;
  const foreign = (await session.driver.requestedUrls()).filter((url) => new URL(url).origin !== origin);
  assert.deepEqual(foreign, [], 'requests to other origins');
  const failed = session.server.requests.filter((r) => r.url.startsWith(sitePath) && r.status !== 200);
  assert.deepEqual(failed, [], 'requests the server could not answer');
});

// A 10 MB text pasted into the box: it keeps the first 32,767 characters, as
// the desktop's box does, and the page still answers keys. The figures are printed.
// Full-width zeros, three bytes each, are the most the program is ever
// handed at once.
for (const zero of ['0', '０']) test(`a 10 MB paste of ${zero} is cut to 32,767 characters`, async () => {
  await session.open();
  await play(session.driver, ['enter']);
  const sum = await shownSum(session.driver);
  let started = performance.now();
  await session.driver.paste(zero.repeat((10 * 1024 * 1024) / Buffer.byteLength(zero)));
  const pasteMs = performance.now() - started;
  const { answer } = await seen(session.driver);
  assert.equal(answer.length, 32767);
  assert.ok([...answer].every((c) => c === zero), 'only zeros');

  started = performance.now();
  await session.driver.press('Backspace');
  const keyMs = performance.now() - started;
  assert.equal((await seen(session.driver)).answer.length, 32766);
  // Zeros read 0, within the limit: Enter moves to 判定, which judges.
  await play(session.driver, ['enter']);
  await expectSeen(session.driver, { focus: 'Command2' });
  started = performance.now();
  await play(session.driver, ['enter']);
  const judgeMs = performance.now() - started;
  await expectSeen(session.driver, sum === 0
    ? { mark: '○', focus: 'Command1' }
    : { mark: '×', answer: '', focus: 'Text1' });
  if (zero === '0') await session.shot('after-paste');
  // The page answered every key after the paste; how fast is a figure, not a verdict.
  console.log(`${session.engine}: paste ${pasteMs.toFixed(0)} ms, next key ${keyMs.toFixed(0)} ms, ` +
    `judging ${judgeMs.toFixed(0)} ms (each with a round trip to the browser)`);
});
