// Answers typed through an input method, as the desktop's composition tests
// type them: Chromium's Input.imeSetComposition shows what is being composed
// in the box, Input.insertText commits it. While composing, Enter and Tab
// are the input method's: they move nothing and judge nothing. A click on
// 判定 commits what the box shows, then judges it.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { expectSeen, fullWidth, shownSum } from '../lib/form.mjs';
import { play } from '../lib/play.mjs';
import { browserSession } from '../lib/session.mjs';

const session = browserSession('chromium');
const asking = { command1: false, command2: true, answerArea: true };

// "pre:TEXT" composes TEXT, "commit:TEXT" commits it; RIGHT and WRONG in
// them stand for the sum on show in full-width digits, and one more.
async function compose(steps) {
  const cdp = await session.driver.cdp();
  const sum = await shownSum(session.driver);
  const words = { RIGHT: fullWidth(String(sum)), WRONG: fullWidth(String(sum + 1)) };
  const fill = (text) => text.replace(/RIGHT|WRONG/g, (w) => words[w]);
  for (const step of steps) {
    const [kind, text] = step.split(/:(.*)/s);
    if (kind === 'pre') {
      const shown = fill(text);
      await cdp.send('Input.imeSetComposition', { text: shown, selectionStart: shown.length, selectionEnd: shown.length });
    } else if (kind === 'commit') {
      await cdp.send('Input.insertText', { text: fill(text) });
    } else {
      await play(session.driver, [step]);
      continue;
    }
    await session.driver.settle();
  }
  return words;
}

// Whether a composition is open in the page, from its own events.
const watchComposition = () =>
  session.driver.evaluate(() => {
    window.mirvaldeComposing = false;
    addEventListener('compositionstart', () => (window.mirvaldeComposing = true), true);
    addEventListener('compositionend', () => (window.mirvaldeComposing = false), true);
  });
const composing = () => session.driver.evaluate(() => window.mirvaldeComposing);

describe('composing an answer', () => {
  // Steps after the question is posed, what the box shows, and whether it is still composing.
  const rows = [
    ['composing: nothing committed yet', ['pre:RIGHT'], { ...asking, mark: '', focus: 'Text1' }, 'RIGHT', true],
    ['Enter while composing stays in the box', ['pre:RIGHT', 'enter'], { ...asking, mark: '', focus: 'Text1' }, 'RIGHT', true],
    ['Tab while composing stays in the box', ['pre:RIGHT', 'tab'], { ...asking, mark: '', focus: 'Text1' }, 'RIGHT', true],
    ['Enter commits, Enter moves on', ['pre:RIGHT', 'enter', 'commit:RIGHT', 'enter'],
      { ...asking, mark: '', focus: 'Command2' }, 'RIGHT', false],
    ['three Enters judge a composed right answer', ['pre:RIGHT', 'enter', 'commit:RIGHT', 'enter', 'enter'],
      { command1: true, command2: false, mark: '○', focus: 'Command1' }, 'RIGHT', false],
    ['a composed wrong answer', ['pre:WRONG', 'enter', 'commit:WRONG', 'enter', 'enter'],
      { ...asking, mark: '×', focus: 'Text1' }, '', false],
    ['composition after a typed blank', ['type: ', 'pre:RIGHT', 'commit:RIGHT', 'enter', 'enter'],
      { command1: true, command2: false, mark: '○', focus: 'Command1' }, ' RIGHT', false],
    ['composition given up', ['pre:RIGHT', 'pre:', 'enter'], { ...asking, mark: '', focus: 'Text1' }, '', false],
    ['a composed 1000 is kept out', ['pre:１０００', 'enter', 'commit:１０００', 'enter'],
      { ...asking, mark: '', focus: 'Text1' }, '', false],
    ['a click on 判定 commits and judges what is shown', ['pre:RIGHT', 'click judge'],
      { command1: true, command2: false, mark: '○', focus: 'Command1' }, 'RIGHT', false],
    ['a click on 判定 with 1000 composed', ['pre:１０００', 'click judge'],
      { ...asking, mark: '', focus: 'Text1' }, '', false],
  ];
  for (const [name, steps, expected, shown, stillComposing] of rows) {
    test(name, async () => {
      await session.open();
      await play(session.driver, ['enter']);
      await watchComposition();
      const words = await compose(steps);
      await expectSeen(session.driver, { ...expected, answer: shown.replace('RIGHT', words.RIGHT) });
      assert.equal(await composing(), stillComposing, 'composing');
    });
  }
});

// An input method that never ends its composition (it crashed, or the
// browser lost its end): the keys themselves say whether they are composed,
// so Enter and Tab work again as soon as they are not.
test('a composition whose end never came holds nothing back', async () => {
  await session.open();
  await play(session.driver, ['enter']);
  await session.driver.evaluate(() =>
    document.getElementById('Text1').dispatchEvent(new CompositionEvent('compositionstart', { bubbles: true })));
  const right = await play(session.driver, ['right', 'enter']);
  await expectSeen(session.driver, { ...asking, answer: right, focus: 'Command2' });
  await play(session.driver, ['enter']);
  await expectSeen(session.driver, { command1: true, command2: false, mark: '○', focus: 'Command1' });
});
