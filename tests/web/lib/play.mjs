// Steps as the desktop tests write them: "enter", "keypad enter", "tab",
// "backtab", "space",
// "right" and "wrong" (the sum on show, or one more), "right in full
// width", "click judge",
// "click pose", "click box"; anything else is typed. Returns the last sum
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
    if (keys[step]) await driver.press(...keys[step]);
    else if (clicks[step]) await driver.click(clicks[step]);
    else if (step === 'right') await driver.type((right = String(await shownSum(driver))));
    else if (step === 'right in full width') await driver.type((right = fullWidth(String(await shownSum(driver)))));
    else if (step === 'wrong') await driver.type(String((await shownSum(driver)) + 1));
    else await driver.type(step);
  }
  return right;
}
