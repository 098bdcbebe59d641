// The page as learners in a classroom meet it, in the engine MIRVALDE_BROWSER
// names: a tablet's key that puts the on-screen keyboard away (the box gives
// the focus to the page itself), a reader's own text spacing, where the
// focus is, and the page's title.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { expectSeen } from './lib/form.mjs';
import { play } from './lib/play.mjs';
import { browserSession } from './lib/session.mjs';

const session = browserSession();
const asking = { command1: false, command2: true, answerArea: true };

// What a tablet's "hide keyboard" key does: the box gives the focus to the
// page itself, and nothing in the page has it.
const putKeyboardAway = async () => {
  await session.driver.evaluate(() => document.activeElement.blur());
  await session.driver.settle();
};

describe('the on-screen keyboard put away', () => {
  test('the box tapped again keeps the answer, which is then judged', async () => {
    await session.open();
    const right = await play(session.driver, ['enter', 'right']);
    await putKeyboardAway();
    await expectSeen(session.driver, { ...asking, answer: right, focus: '' });
    await session.driver.click('Text1');
    await expectSeen(session.driver, { ...asking, answer: right, focus: 'Text1' });
    await play(session.driver, ['enter', 'enter']);
    await expectSeen(session.driver, { mark: '○', answer: right, focus: 'Command1' });
  });

  // Leaving the page for 判定 is the move that counts: the box's rule runs then.
  const pressed = [
    { name: 'a right answer, then 判定 pressed, is judged', typed: 'right', expect: { mark: '○', focus: 'Command1' } },
    { name: 'a wrong answer, then 判定 pressed, is judged', typed: 'wrong', expect: { ...asking, mark: '×', answer: '', focus: 'Text1' } },
    { name: 'above the limit, then 判定 pressed, is refused', typed: 'type:1000', expect: { ...asking, mark: '', answer: '', focus: 'Text1' } },
  ];
  for (const row of pressed) {
    test(row.name, async () => {
      await session.open();
      await play(session.driver, ['enter', row.typed]);
      await putKeyboardAway();
      await session.driver.click('Command2');
      await expectSeen(session.driver, row.expect);
    });
  }

  test('Tab from the page itself goes back into the box, keeping the answer', async () => {
    await session.open();
    const right = await play(session.driver, ['enter', 'right']);
    await putKeyboardAway();
    await play(session.driver, ['tab']);
    await expectSeen(session.driver, { ...asking, answer: right, focus: 'Text1' });
  });
});

// WCAG's text spacing: a reader's own style of line height 1.5, letter
// spacing 0.12 em and word spacing 0.16 em on everything. Every label's
// text stays whole inside the label.
describe("a reader's own text spacing", () => {
  const spaceText = () =>
    session.driver.evaluate(() => {
      const sheet = new CSSStyleSheet();
      sheet.replaceSync('* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; }');
      document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    });
  // Each label's text (its lines' boxes) against the label's box.
  const cutLabels = () =>
    session.driver.evaluate(() =>
      ['Label2', 'Label3', 'Label4'].flatMap((id) => {
        const label = document.getElementById(id);
        const box = label.getBoundingClientRect();
        const range = document.createRange();
        range.selectNodeContents(label);
        const text = range.getBoundingClientRect();
        const slack = 0.5;
        const whole = text.left >= box.left - slack && text.right <= box.right + slack &&
          text.top >= box.top - slack && text.bottom <= box.bottom + slack;
        const edges = (r) => [r.left, r.top, r.right, r.bottom].map((v) => v.toFixed(1)).join(',');
        return whole ? [] : [`${id} "${label.textContent}": text ${edges(text)} in ${edges(box)}`];
      }),
    );

  test('the heading, the question and every mark keep their text whole', async () => {
    await session.open();
    await spaceText();
    await play(session.driver, ['enter', 'enter']);
    // ？ then ×, in two fonts' sizes, then ○.
    await play(session.driver, ['click judge']);
    await expectSeen(session.driver, { mark: '？' });
    assert.deepEqual(await cutLabels(), [], 'with ？');
    await play(session.driver, ['wrong', 'enter', 'enter']);
    await expectSeen(session.driver, { mark: '×' });
    assert.deepEqual(await cutLabels(), [], 'with ×');
    await play(session.driver, ['right', 'enter', 'enter']);
    await expectSeen(session.driver, { mark: '○' });
    assert.deepEqual(await cutLabels(), [], 'with ○');
    await session.shot('text-spacing');
  });
});

// The box, yellow on the yellow strip, shows where the focus is with a
// ring of its own: at least two CSS pixels, at least 3:1 against the box.
describe('where the focus is', () => {
  const ring = () =>
    session.driver.evaluate(() => {
      const style = getComputedStyle(document.getElementById('Text1'));
      const rgb = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
      const luminance = (colour) => {
        const [r, g, b] = rgb(colour).map((v) => {
          const c = v / 255;
          return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
      };
      const [light, dark] = [luminance(style.outlineColor), luminance(style.backgroundColor)].sort((a, b) => b - a);
      return {
        shown: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
        contrast: (light + 0.05) / (dark + 0.05),
      };
    });

  test('the focused box has a ring that shows on the strip; the unfocused box none', async () => {
    await session.open();
    await play(session.driver, ['enter']);
    await expectSeen(session.driver, { focus: 'Text1' });
    const focused = await ring();
    assert.ok(focused.shown, 'no ring on the focused box');
    assert.ok(focused.contrast >= 3, `the ring at ${focused.contrast.toFixed(2)}:1 against the box`);
    await session.shot('box-focused');
    await play(session.driver, ['right', 'enter']);
    await expectSeen(session.driver, { focus: 'Command2' });
    assert.equal((await ring()).shown, false, 'a ring on the box without the focus');
  });
});

test("the page's title says what the drill is, in Japanese too", async () => {
  await session.open();
  const { title, banner } = await session.driver.evaluate(() => ({
    title: document.title,
    banner: document.getElementById('Image1').alt,
  }));
  assert.equal(title, `Mirvalde ${banner}`);
  assert.match(title, /正負の数のたし算/);
});
