// One interface over every engine: launch(engine) gives a driver with
//   open(url), goto(url), reload(), click(id), press(key, modifiers), hold(key, repeats),
//   type(text), paste(text), evaluate(fn, ...args), screenshot(file),
//   requestedUrls(), close()
// Keys are named as KeyboardEvent.key/code names: Enter, NumpadEnter, Tab,
// Space, Backspace, Home, End, ArrowLeft, Shift, Control, KeyV.
import { PuppeteerDriver } from './puppeteer.mjs';
import { WebDriverDriver } from './webdriver.mjs';

export const engines = ['chromium', 'firefox', 'webkit'];

/// `options.firefoxPrefs`: settings of the learner's own, for Firefox.
export function launch(engine, options = {}) {
  if (engine === 'webkit') return WebDriverDriver.launch(engine);
  if (engine === 'chromium' || engine === 'firefox') return PuppeteerDriver.launch(engine, options);
  throw new Error(`unknown engine ${engine}: one of ${engines.join(', ')}`);
}
