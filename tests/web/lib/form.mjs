// What a learner sees of Form1, read off the page, and the sum of the
// question on show worked out from its expression, as a learner would.
import assert from 'node:assert/strict';

/// The page's state: which buttons and whether the answer area are shown,
/// the texts, the news for a screen reader and where the focus is.
export function seen(driver) {
  return driver.evaluate(() => {
    const $ = (id) => document.getElementById(id);
    // Shown means no `hidden` attribute; a control without it must also be
    // rendered, and one with it must not be (a style that overrides
    // [hidden] would show a control the rules have hidden).
    const shown = (id) => {
      const rendered = $(id).getClientRects().length > 0;
      if (rendered === $(id).hidden) throw new Error(`${id}: hidden=${$(id).hidden} but rendered=${rendered}`);
      return !$(id).hidden;
    };
    return {
      command1: shown('Command1'),
      command2: shown('Command2'),
      answerArea: ['Label2', 'Label3', 'Label4', 'Label5', 'Text1'].every(shown),
      mark: $('Label4').textContent,
      answer: $('Text1').value,
      // Where the keys go: nowhere in the page once the browser's own
      // controls have taken the keyboard.
      focus: document.hasFocus() ? (document.activeElement?.id ?? '') : '(outside the page)',
      heading: $('Label2').textContent,
      question: $('Label3').textContent,
      news: $('News').textContent,
    };
  });
}

/// Asserts the fields of `expected` (and only those) against the page.
export async function expectSeen(driver, expected, message) {
  const actual = await seen(driver);
  const picked = Object.fromEntries(Object.keys(expected).map((k) => [k, actual[k]]));
  assert.deepEqual(picked, expected, message);
  return actual;
}

const term = /\(([+-]\d+)\)|0/g;

/// The two addends of an expression such as (+3)＋(-5)＝ or 0＋(+7)＝.
export function addends(expression) {
  assert.match(expression, /^(\([+-][1-9]\d*\)|0)＋(\([+-][1-9]\d*\)|0)＝$/u, `not an expression: ${expression}`);
  return [...expression.matchAll(term)].map((m) => Number(m[1] ?? 0));
}

export const sumOf = (expression) => addends(expression).reduce((a, b) => a + b, 0);

/// The question as a screen reader is told it, every sign in words:
/// 第1問 プラス9 たす マイナス7 は for 第1問 and (+9)＋(-7)＝.
export function spokenQuestion(heading, expression) {
  const said = (n) => (n > 0 ? `プラス${n}` : n < 0 ? `マイナス${-n}` : '0');
  const [first, second] = addends(expression);
  return `${heading} ${said(first)} たす ${said(second)} は`;
}

/// The sum of the question on show.
export async function shownSum(driver) {
  return sumOf((await seen(driver)).question);
}

/// A number's full-width form, as an input method in hiragana mode types it.
export const fullWidth = (text) =>
  [...text].map((c) => (c === '-' ? '－' : String.fromCodePoint(c.codePointAt(0) + 0xfee0))).join('');

/// The site to test: the folder the build made, served by the test itself.
export function siteFolder() {
  const folder = process.env.MIRVALDE_WEB_SITE;
  assert.ok(folder, 'MIRVALDE_WEB_SITE names the built site (ctest sets it)');
  return folder;
}
