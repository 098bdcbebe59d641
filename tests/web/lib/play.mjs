// Steps as every front end's tests write them (tests/common/behaviours.json):
// "enter", "keypad enter", "tab", "backtab", "space", "right" and "wrong"
// (the sum on show, or one more), "right in full width", "click judge",
// "click pose", "click box", and "type:" followed by a text, typed as it
// stands. Any other step is a mistake in the test. Returns the last sum
// typed as "right".
import { fullWidth, shownSum } from './form.mjs';

const keys = {
  enter: ['Enter'],
  'keypad enter': ['NumpadEnter'],
  tab: ['Tab'],
  backtab: ['Tab', ['Shift']],
  space: ['Space'],
};
const clicks = { 'click judge': 'Command2', 'click pose': 'Command1', 'click box': 'Text1' };

export async function play(driver, steps) {
  let right;
  for (const step of steps) {
    if (Object.hasOwn(keys, step)) await driver.press(...keys[step]);
    else if (Object.hasOwn(clicks, step)) await driver.click(clicks[step]);
    else if (step === 'right') await driver.type((right = String(await shownSum(driver))));
    else if (step === 'right in full width') await driver.type((right = fullWidth(String(await shownSum(driver)))));
    else if (step === 'wrong') await driver.type(String((await shownSum(driver)) + 1));
    else if (step.startsWith('type:')) await driver.type(step.slice('type:'.length));
    else throw new Error(`no such step: ${step}`);
  }
  return right;
}
