// The page on an emulated iPad with its on-screen keyboard. iPadOS does not
// shrink the page for the keyboard: only what the screen shows of it (the
// visual viewport) shrinks, and the form must fit that while the keyboard
// is up. No engine here has an on-screen keyboard, so the visual viewport
// is made to report one, as iPadOS's does: smaller, at a scale of 1, with a
// resize event. A pinch that zooms in shows less of the page too, at a
// larger scale: the form stays as it is then.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';
import { expectSeen } from '../lib/form.mjs';
import { play } from '../lib/play.mjs';
import { browserSession } from '../lib/session.mjs';

const session = browserSession('chromium');
const asking = { command1: false, command2: true, answerArea: true };

// The visual viewport as a keyboard or a pinch leaves it: `height` CSS
// pixels of the page at `scale`, `top` pixels down the page (where the
// browser has moved it to show the focused box); with no arguments, the
// screen as it is.
const showOnly = (height, scale = 1, top = 0) =>
  session.driver.evaluate(
    (h, s, t) => {
      for (const [name, value] of [['height', h], ['scale', s], ['offsetTop', t]]) {
        if (value === null) delete visualViewport[name];
        else Object.defineProperty(visualViewport, name, { configurable: true, get: () => value });
      }
      visualViewport.dispatchEvent(new Event(t ? 'scroll' : 'resize'));
      return new Promise((resolve) => requestAnimationFrame(() => resolve()));
    },
    height ?? null,
    height === undefined ? null : scale,
    height === undefined ? null : top,
  );

// The shown controls that lie outside what is shown, from `top` down to
// `bottom`, or under something else.
const hiddenBelow = (bottom, top = 0) =>
  session.driver.evaluate((limit, first) =>
    ['Command2', 'Text1', 'Label2', 'Label3', 'Label4', 'Image1', 'Image2']
      .map((id) => document.getElementById(id))
      .filter((control) => !control.hidden)
      .flatMap((control) => {
        const box = control.getBoundingClientRect();
        const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
        const reached = hit !== null && control.contains(hit);
        return box.bottom <= limit + 0.5 && box.top >= first - 0.5 && reached ? [] : [`${control.id}: ${box.top.toFixed(1)}…${box.bottom.toFixed(1)}`];
      }), bottom, top);

const formHeight = () => session.driver.evaluate(() => document.getElementById('Form1').getBoundingClientRect().height);

// The keyboards' heights: the Japanese keyboard with its row of candidates.
for (const [name, keyboard] of [['iPad (gen 7) landscape', 398], ['iPad (gen 7)', 420]]) {
  describe(name, () => {
    test('the form fits what the on-screen keyboard leaves, and its whole size once it goes', async () => {
      const device = KnownDevices[name];
      await session.driver.emulate(device);
      await session.open();
      await session.driver.tap('Command1');
      await expectSeen(session.driver, { ...asking, focus: 'Text1' });
      const whole = await formHeight();
      const visible = device.viewport.height - keyboard;

      await showOnly(visible);
      assert.deepEqual(await hiddenBelow(visible), [], `under the keyboard, ${visible} px left`);
      await session.shot(`keyboard-${name.replaceAll(/\W+/g, '-')}`);
      assert.ok((await formHeight()) <= visible, 'the form is taller than what is left');
      const right = await play(session.driver, ['right']);
      await session.driver.tap('Command2');
      await expectSeen(session.driver, { mark: '○', answer: right, focus: 'Command1' });

      // Safari may move what it shows down the page, to show the box it has
      // focused above the keyboard: the form follows.
      const top = 150;
      await showOnly(visible, 1, top);
      assert.deepEqual(await hiddenBelow(top + visible, top), [], `shown from ${top} px down`);

      await showOnly();
      assert.equal(await formHeight(), whole, 'the keyboard gone, the form at its whole size');
      assert.deepEqual(await hiddenBelow(device.viewport.height), [], 'the keyboard gone');
    });

    test('a pinch that zooms in leaves the form as it is', async () => {
      await session.driver.emulate(KnownDevices[name]);
      await session.open();
      const whole = await formHeight();
      const { height } = KnownDevices[name].viewport;
      await showOnly(height / 2, 2);
      assert.equal(await formHeight(), whole);
      await showOnly();
    });
  });
}

test('the keyboard put away, the box tapped again keeps the answer', async () => {
  await session.driver.emulate(KnownDevices['iPad (gen 7)']);
  await session.open();
  await session.driver.tap('Command1');
  await session.driver.type('-5');
  // The keyboard's own key blurs the box to the page.
  await session.driver.evaluate(() => document.activeElement.blur());
  await expectSeen(session.driver, { ...asking, answer: '-5', focus: '' });
  await session.driver.tap('Text1');
  await expectSeen(session.driver, { ...asking, answer: '-5', focus: 'Text1' });
});
