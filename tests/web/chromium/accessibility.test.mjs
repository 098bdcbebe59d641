// What a screen reader is given as a drill is played from the keyboard:
// Chromium's accessibility tree (the controls' roles and names, where the
// focus is, the mark by its meaning) and the live region's news after each
// step, which are the desktop's words; and axe-core finds nothing at any step.
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { test } from 'node:test';
import { axeViolations, axTree } from '../lib/accessibility.mjs';
import { seen, spokenQuestion } from '../lib/form.mjs';
import { play } from '../lib/play.mjs';
import { browserSession } from '../lib/session.mjs';

const session = browserSession('chromium');

// The live region may be emptied and filled again so that the same news is
// spoken twice: wait for it to settle on the words expected.
async function awaitNews(expected) {
  let news;
  for (let i = 0; i < 60; ++i) {
    ({ news } = await seen(session.driver));
    if (news === expected) return;
    await sleep(50);
  }
  assert.equal(news, expected, 'the live region');
}

// Each step's keys, then the mark's spoken name, the focused control's role
// and name, and the news, given the question in words.
const steps = [
  ['pose', ['enter'], '未判定', ['textbox', '答え'], (q) => q],
  ['1000 kept out', ['type:1000', 'enter'], '未判定', ['textbox', '答え'], (q) => `999 より大きい数は入りません ${q}`],
  ['nothing typed', ['tab', 'enter'], '？ 未入力', ['textbox', '答え'], (q) => `未入力 ${q}`],
  ['wrong', ['wrong', 'enter', 'enter'], '× 不正解', ['textbox', '答え'], (q) => `不正解 もう一度 ${q}`],
  ['right', ['right', 'enter', 'enter'], '○ 正解', ['button', '出題'], () => '正解'],
  ['next question', ['enter'], '未判定', ['textbox', '答え'], (q) => q],
];

test('names, focus and news at every step; axe finds nothing', async (t) => {
  await session.open();
  const findings = [];
  const check = async (name) => {
    for (const v of await axeViolations(session.driver)) findings.push({ step: name, ...v });
  };

  let { byId } = await axTree(session.driver);
  assert.deepEqual([byId.Command1.role, byId.Command1.name, byId.Command1.focused], ['button', '出題', true]);
  assert.deepEqual([byId.Image1.role, byId.Image1.name], ['image', '正負の数のたし算']);
  assert.equal(byId.Image2.role, 'image');
  assert.match(byId.Image2.name, /^Mirvalde \d+\.\d+　© \d{4} Mirvalde 開発チーム$/u);
  assert.deepEqual([byId.News.role, byId.News.live], ['status', 'polite']);
  for (const hidden of ['Command2', 'Text1', 'Label4']) assert.ok(byId[hidden]?.ignored ?? true, `${hidden} is hidden`);
  await check('idle');

  for (const [name, keys, markName, [role, focusName], news] of steps) {
    await t.test(name, async () => {
      await play(session.driver, keys);
      const { heading, question, focus } = await seen(session.driver);
      const spoken = spokenQuestion(heading, question);
      await awaitNews(news(spoken));
      const tree = await axTree(session.driver);
      byId = tree.byId;
      assert.equal(byId.Label4.name, markName, 'the mark by its meaning');
      assert.deepEqual([byId[focus].role, byId[focus].name, byId[focus].focused], [role, focusName, true]);
      const focused = Object.entries(byId).filter(([, node]) => node.focused && node.role !== 'RootWebArea');
      assert.deepEqual(focused.map(([id]) => id), [focus], 'one control has the focus');
      const shownButton = role === 'button' ? ['Command1', '出題'] : ['Command2', '判定'];
      assert.deepEqual([byId[shownButton[0]].role, byId[shownButton[0]].name], ['button', shownButton[1]]);
      for (const text of [heading, question]) assert.ok(tree.texts.includes(text), `${text} is read`);
      assert.ok(tree.texts.join('').includes(news(spoken)), 'the news is in the tree');
      await check(name);
    });
  }
  // Each rule once, with the steps that broke it.
  const byRule = {};
  for (const { step, ...finding } of findings) {
    byRule[finding.id] ??= { ...finding, steps: [] };
    byRule[finding.id].steps.push(step);
  }
  console.log('axe-core findings:', JSON.stringify(Object.values(byRule), null, 1));
  assert.deepEqual(Object.values(byRule), [], 'axe-core violations');
});
