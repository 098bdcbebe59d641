// WebKit, the engine of the iPad's Safari: WebKitGTK's MiniBrowser in
// automation mode under WebKitWebDriver (Debian's webkit2gtk-driver), driven
// with selenium-webdriver. Runs on the X server in DISPLAY (xvfb-run).
// WebDriver actions reach the page as trusted events; a held key, which
// WebDriver cannot repeat, and the clipboard go through the X server itself.
import { spawn } from 'node:child_process';
import { writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';
import { Builder, By, Key } from 'selenium-webdriver';
import { expectFocus, settle } from './settle.mjs';
import { holdOnX, offerClipboard, pressOnX } from './x11.mjs';

const miniBrowser =
  process.env.MIRVALDE_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// WebDriver's Key.ENTER is the keypad's Enter, the main one is RETURN; but
// WebKitGTK sends both as the main one, so the keypad's goes through X.
const keys = {
  Enter: Key.RETURN,
  Tab: Key.TAB,
  Space: Key.SPACE,
  Backspace: Key.BACK_SPACE,
  Home: Key.HOME,
  End: Key.END,
  ArrowLeft: Key.ARROW_LEFT,
  Shift: Key.SHIFT,
  Control: Key.CONTROL,
  KeyV: 'v',
};

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// Starts WebKitWebDriver and waits until it answers.
async function startDriverServer() {
  const port = await freePort();
  const child = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    stdio: ['ignore', 'inherit', 'inherit'],
  });
  const url = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; ++i) {
    const ready = await fetch(`${url}/status`).then((r) => r.ok, () => false);
    if (ready) return { child, url };
    await sleep(100);
  }
  child.kill();
  throw new Error('WebKitWebDriver did not start');
}

export class WebDriverDriver {
  static async launch(engine) {
    if (!process.env.DISPLAY) throw new Error('WebKit runs on an X server: run under xvfb-run');
    const server = await startDriverServer();
    try {
      const driver = await new Builder()
        .usingServer(server.url)
        .withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
        })
        .build();
      await driver.manage().window().setRect({ x: 0, y: 0, width: 1024, height: 768 });
      return new WebDriverDriver(engine, driver, server);
    } catch (error) {
      server.child.kill();
      throw error;
    }
  }

  constructor(engine, driver, server) {
    this.engine = engine;
    this.driver = driver;
    this.server = server;
  }

  async open(url) {
    await this.driver.get(url);
    await this.awaitReady();
  }

  /// Opens `url` and waits for nothing but its loading.
  async goto(url) {
    await this.driver.get(url);
  }

  /// A key pressed on a page still loading: through the X server, since
  /// WebKit's WebDriver waits for the load before any action.
  async pressWhileLoading(key) {
    await pressOnX('MiniBrowser', key);
  }

  async reload() {
    await this.driver.navigate().refresh();
    await this.awaitReady();
  }

  async awaitReady() {
    await this.driver.wait(
      () => this.evaluate(() => document.querySelector('#Form1[data-ready]') !== null),
      20_000,
      'Form1 never became ready',
    );
    await expectFocus(this);
  }

  /// A mouse click at the middle of the control: move, press, release.
  async click(id) {
    const element = await this.driver.findElement(By.id(id));
    await this.driver.actions().move({ origin: element }).press().release().perform();
    await this.settle();
  }

  /// Another window takes the keyboard, then this one gets it back.
  async switchAway() {
    const mine = await this.driver.getWindowHandle();
    await this.driver.switchTo().newWindow('window');
    await this.driver.close();
    await this.driver.switchTo().window(mine);
    await this.settle();
  }

  async press(key, modifiers = []) {
    if (key === 'NumpadEnter' && modifiers.length === 0) {
      await pressOnX('MiniBrowser', key);
      await this.settle();
      return;
    }
    let actions = this.driver.actions();
    for (const modifier of modifiers) actions = actions.keyDown(keys[modifier]);
    actions = actions.keyDown(keys[key]).keyUp(keys[key]);
    for (const modifier of modifiers.toReversed()) actions = actions.keyUp(keys[modifier]);
    await actions.perform();
    await this.settle();
  }

  /// The key held on the X server's keyboard until it has auto-repeated
  /// `repeats` times: WebKitGTK's WebDriver drops a second keyDown of a key
  /// already down, so WebDriver alone cannot repeat a key.
  async hold(key, repeats) {
    await holdOnX('MiniBrowser', key, repeats);
    await this.settle();
  }

  /// Types `text` key by key; "\n" is Enter.
  async type(text) {
    await this.driver.actions().sendKeys(text.replaceAll('\n', Key.RETURN)).perform();
    await this.settle();
  }

  /// Offers `text` as the X server's clipboard (xclip), then presses Ctrl+V.
  async paste(text) {
    const before = await this.evaluate(() => document.activeElement?.value);
    const clipboard = await offerClipboard(text);
    try {
      await this.press('KeyV', ['Control']);
      // The browser asks xclip for the text and takes it in pieces: done
      // once the box has changed.
      await this.driver.wait(
        () => this.evaluate((b) => document.activeElement?.value !== b, before),
        30_000,
        'the paste never arrived',
      );
    } finally {
      clipboard.kill();
    }
  }

  evaluate(fn, ...args) {
    return this.driver.executeScript(fn, ...args);
  }

  settle() {
    return settle(this);
  }

  async screenshot(file) {
    await writeFile(file, await this.driver.takeScreenshot(), 'base64');
  }

  /// WebKit's WebDriver reports no network traffic: what the page itself
  /// fetched, as its resource timing records it.
  requestedUrls() {
    return this.evaluate(() =>
      [location.href, ...performance.getEntriesByType('resource').map((e) => e.name)],
    );
  }

  async close() {
    try {
      await this.driver.quit();
    } finally {
      this.server.child.kill();
    }
  }
}
