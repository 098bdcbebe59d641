// The web page as a classroom sees it, in Chromium: on the big screen
// (1920 × 1080) after a right answer, the same in a high-contrast theme,
// the focused answer box, and an iPad whose on-screen keyboard covers the
// lower part of the page.
//   node tools/classroom-screenshots.mjs FOLDER
// Needs MIRVALDE_WEB_SITE (the built site).
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { launch } from '../tests/web/lib/drivers/index.mjs';
import { expectSeen } from '../tests/web/lib/form.mjs';
import { play } from '../tests/web/lib/play.mjs';
import { serve } from '../tests/web/lib/server.mjs';

// The browser tests' packages, as their lock pins them (tests/web/install-packages).
const { KnownDevices } = createRequire(new URL('../tests/web/package.json', import.meta.url))('puppeteer-core');
const [folder] = process.argv.slice(2);
const bigScreen = { width: 1920, height: 1080, deviceScaleFactor: 1 };

async function forcedColours(driver, on) {
  const cdp = await driver.cdp();
  await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: on ? 'active' : 'none' }] });
}

const scenes = {
  async 'big-screen'(driver, url) {
    await driver.page.setViewport(bigScreen);
    await driver.open(url);
    await play(driver, ['enter', 'right', 'enter', 'enter']);
    await expectSeen(driver, { mark: '○', focus: 'Command1' });
  },
  async 'big-screen-forced-colours'(driver, url) {
    await scenes['big-screen'](driver, url);
    await forcedColours(driver, true);
  },
  async 'box-focused'(driver, url) {
    await driver.page.setViewport(bigScreen);
    await driver.open(url);
    await play(driver, ['enter', 'type:-5']);
    await expectSeen(driver, { focus: 'Text1' });
  },
  // The keyboard of an iPad in landscape leaves 370 of its 768 pixels: the
  // visual viewport made to say so, as iPadOS's does.
  async 'ipad-keyboard'(driver, url) {
    await driver.emulate(KnownDevices['iPad (gen 7) landscape']);
    await driver.open(url);
    await driver.tap('Command1');
    await driver.type('-5');
    await driver.evaluate(() => {
      Object.defineProperty(visualViewport, 'height', { configurable: true, get: () => 370 });
      visualViewport.dispatchEvent(new Event('resize'));
    });
  },
};

const server = await serve(process.env.MIRVALDE_WEB_SITE);
try {
  for (const [name, scene] of Object.entries(scenes)) {
    const driver = await launch('chromium');
    try {
      await scene(driver, server.url);
      // The caret blinks: shown steadily, where the focus is stays visible.
      await driver.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 200)))));
      await driver.screenshot(join(folder, `classroom-${name}.png`));
    } finally {
      await driver.close();
    }
  }
} finally {
  await server.stop();
}
