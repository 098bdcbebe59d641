// Chromium over the Chrome DevTools Protocol and Firefox over WebDriver BiDi,
// both through puppeteer-core, with Debian's browsers. Input goes through
// the browser's own input pipeline (CDP Input.dispatch*, BiDi
// input.performActions), so the page sees trusted events as from a learner.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { expectFocus, settle } from './settle.mjs';

// As root Chromium needs no sandbox; the rest keeps it off the network.
// Even so it looks up Google's hosts (autofill, sign-in, updates, with the
// API keys Debian's wrapper gives it): no host but this machine resolves.
const chromiumFlags = [
  '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
  '--no-sandbox',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-default-apps',
  '--disable-domain-reliability',
  '--disable-breakpad',
  '--lang=ja',
];

// Firefox looks up Mozilla's settings server whatever its preferences say:
// every name resolves to this machine without asking DNS, and every other
// address goes to a proxy that is not there, so nothing outside is reached.
const firefoxPrefs = {
  'intl.accept_languages': 'ja',
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
  'network.dns.disablePrefetch': true,
  'network.trr.mode': 5,
  'network.dns.forceResolve': '127.0.0.1',
  'network.proxy.type': 1,
  'network.proxy.socks': '127.0.0.1',
  'network.proxy.socks_port': 9,
  'network.proxy.socks_version': 5,
  'network.proxy.socks_remote_dns': true,
};

const launchOptions = {
  chromium: (profile) => ({
    executablePath: process.env.MIRVALDE_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: chromiumFlags,
  }),
  firefox: (profile, prefs) => ({
    browser: 'firefox',
    executablePath: process.env.MIRVALDE_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: { ...firefoxPrefs, ...prefs },
  }),
};

// Puppeteer's names, where they differ. Over BiDi it knows Space only as
// " ", and sends its "Enter" as WebDriver's \uE007, which Firefox takes for
// the keypad's: the main Enter is \uE006.
const keyNames = {
  chromium: { Space: ' ' },
  firefox: { Space: ' ', Enter: '\uE006', NumpadEnter: '\uE007' },
};

export class PuppeteerDriver {
  /// `firefoxPrefs`: the learner's own settings, for Firefox.
  static async launch(engine, { firefoxPrefs: prefs = {} } = {}) {
    const profile = await mkdtemp(join(tmpdir(), `mirvalde-${engine}-`));
    const browser = await puppeteer.launch({ ...launchOptions[engine](profile, prefs), protocolTimeout: 120_000 });
    const driver = new PuppeteerDriver(engine, browser, profile);
    await driver.newTab();
    return driver;
  }

  constructor(engine, browser, profile) {
    this.engine = engine;
    this.browser = browser;
    this.profile = profile;
    this.requested = [];
  }

  // A tab of its own: headless Firefox never gives its first tab the
  // keyboard, and keys sent there are lost.
  async newTab() {
    const old = this.page;
    this.page = await this.browser.newPage();
    this.page.on('request', (request) => this.requested.push(request.url()));
    this.session = undefined;
    await old?.close();
  }

  async open(url) {
    await this.page.goto(url);
    // Once Shift+Tab has taken the keyboard out of the page into Firefox's
    // own controls, no page of that tab gets it back: a new tab does.
    if (!(await this.evaluate(() => document.hasFocus()))) {
      await this.newTab();
      await this.page.goto(url);
    }
    await this.awaitReady();
  }

  /// Opens `url` and waits for nothing but its loading.
  async goto(url) {
    await this.page.goto(url);
  }

  /// A key pressed on a page still loading, without waiting on the page.
  async pressWhileLoading(key) {
    await this.page.keyboard.press(this.keyName(key));
  }

  async reload() {
    await this.page.reload();
    await this.awaitReady();
  }

  async awaitReady() {
    await this.page.waitForSelector('#Form1[data-ready]', { timeout: 20_000 });
    await expectFocus(this);
  }

  /// A mouse click at the middle of the control: move, press, release.
  async click(id) {
    await this.page.click(`#${id}`);
    await this.settle();
  }

  /// Chromium only: a tap of a finger at the middle of the control (CDP
  /// Input.dispatchTouchEvent), on a page emulating a touch device.
  async tap(id) {
    await this.page.tap(`#${id}`);
    await this.settle();
  }

  /// Chromium only: a device's viewport, pixel ratio, touch screen and user agent.
  async emulate(device) {
    await this.page.emulate(device);
  }

  /// Another tab takes the keyboard, then this one gets it back.
  async switchAway() {
    const other = await this.browser.newPage();
    await other.bringToFront();
    await this.page.bringToFront();
    await other.close();
    await this.settle();
  }

  async press(key, modifiers = []) {
    for (const modifier of modifiers) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(this.keyName(key));
    for (const modifier of modifiers.toReversed()) await this.page.keyboard.up(modifier);
    await this.settle();
  }

  /// The key held down: a press, `repeats` auto-repeated presses (CDP's
  /// autoRepeat, BiDi's second keyDown: KeyboardEvent.repeat is true), a release.
  async hold(key, repeats) {
    for (let i = 0; i <= repeats; ++i) await this.page.keyboard.down(this.keyName(key));
    await this.page.keyboard.up(this.keyName(key));
    await this.settle();
  }

  /// Types `text` key by key; "\n" is Enter.
  async type(text) {
    const lines = text.split('\n');
    for (const [i, line] of lines.entries()) {
      if (i > 0) await this.page.keyboard.press(this.keyName('Enter'));
      await this.page.keyboard.type(line);
    }
    await this.settle();
  }

  keyName(key) {
    return keyNames[this.engine][key] ?? key;
  }

  /// Puts `text` on the browser's clipboard, then presses Ctrl+V.
  async paste(text) {
    if (this.engine === 'chromium') {
      const origin = new URL(this.page.url()).origin;
      await this.browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    }
    await this.page.evaluate((t) => navigator.clipboard.writeText(t), text);
    await this.press('KeyV', ['Control']);
  }

  /// Chromium only: a DevTools protocol session with the page.
  async cdp() {
    this.session ??= await this.page.createCDPSession();
    return this.session;
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  settle() {
    return settle(this);
  }

  async screenshot(file) {
    await this.page.screenshot({ path: file });
  }

  /// Every URL the browser fetched for the page, its service worker included.
  requestedUrls() {
    return [...this.requested];
  }

  async close() {
    await this.browser.close();
    await rm(this.profile, { recursive: true, force: true });
  }
}

