// The drill played by taps on an emulated iPad and phone (touch events
// through CDP's Input.dispatchTouchEvent): every control is on screen where
// a finger can reach it, and a tap on 判定 does what a click does.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';
import { expectSeen, shownSum } from '../lib/form.mjs';
import { browserSession } from '../lib/session.mjs';

const session = browserSession('chromium');
const asking = { command1: false, command2: true, answerArea: true };

// Each shown control lies inside what the screen shows (the visual
// viewport, as the page first opens, unscrolled), and a finger put down at
// its middle lands on it and on nothing drawn over it.
async function expectReachable() {
  const misplaced = await session.driver.evaluate(() =>
    ['Command1', 'Command2', 'Text1', 'Label2', 'Label3', 'Label4', 'Image1', 'Image2']
      .map((id) => document.getElementById(id))
      .filter((control) => !control.hidden)
      .flatMap((control) => {
        const box = control.getBoundingClientRect();
        const { width, height } = visualViewport;
        const inside = box.left >= -0.5 && box.top >= -0.5 && box.right <= width + 0.5 && box.bottom <= height + 0.5;
        const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        const reached = hit !== null && control.contains(hit);
        const where = [box.left, box.top, box.right, box.bottom].map(Math.round).join(',');
        return inside && reached ? [] : [`${control.id} at ${where} in ${width}x${height}: reached ${reached}`];
      }),
  );
  assert.deepEqual(misplaced, []);
}

for (const name of ['iPad (gen 7)', 'iPad (gen 7) landscape', 'iPhone 15', 'iPhone 15 landscape']) {
  describe(name, () => {
    test('a question played by taps', async () => {
      await session.driver.emulate(KnownDevices[name]);
      await session.open();
      await expectReachable();
      await session.driver.tap('Command1');
      await expectSeen(session.driver, { ...asking, heading: '第1問', focus: 'Text1' });
      await expectReachable();
      await session.driver.tap('Command2');
      await expectSeen(session.driver, { ...asking, mark: '？', focus: 'Text1' });
      const sum = await shownSum(session.driver);
      await session.driver.type(String(sum + 1));
      await session.driver.tap('Command2');
      await expectSeen(session.driver, { ...asking, mark: '×', answer: '', focus: 'Text1' });
      // Above the limit: the box takes the focus back, emptied, and the tap judges nothing.
      await session.driver.type('1000');
      await session.driver.tap('Command2');
      await expectSeen(session.driver, { ...asking, mark: '×', answer: '', focus: 'Text1' });
      await session.driver.type(String(sum));
      await session.driver.tap('Command2');
      await expectSeen(session.driver, { command1: true, command2: false, mark: '○', answer: String(sum), focus: 'Command1' });
      await expectReachable();
      await session.driver.tap('Command1');
      await expectSeen(session.driver, { ...asking, heading: '第2問', mark: '', answer: '', focus: 'Text1' });
      await session.shot(`tapped-${name.replaceAll(/\W+/g, '-')}`);
    });
  });
}
