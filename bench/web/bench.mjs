// The web page's size and speed in Debian's Chromium, against floor pages
// on the same throttled profile. Figures only: nothing here passes or fails.
//
//   node bench/web/bench.mjs SITE [PAIRS] [ROUNDS]
//
// SITE is the built site folder (build/web/site). The profile is a slow
// phone on a slow network: the processor slowed 4 times, 1.6 Mbit/s down
// and 750 kbit/s up, 150 ms round trips; files come compressed (brotli), as
// a school's web server would send them.
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { createRequire } from 'node:module';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

// The browser tests' packages, as their lock pins them (tests/web/install-packages).
const puppeteer = createRequire(new URL('../../tests/web/package.json', import.meta.url))('puppeteer-core');

const [site, pairs = '100', rounds = '100'] = process.argv.slice(2);
if (!site) {
  console.error('usage: bench.mjs SITE [PAIRS] [ROUNDS]');
  process.exit(2);
}

const profile = {
  cpu: 4,
  network: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
};

// The floor for the first paint: one label and one button, no script.
const floorPage = `<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>Floor</title>
<meta name="viewport" content="width=device-width, initial-scale=1"></head>
<body><label>第1問</label><button type="button">出題</button></body></html>
`;
// The floor for a key: a button that Enter presses and a label the press
// changes, with the least script that does it.
const floorKeyPage = `<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>Floor</title>
<script src="floor-key.js" defer></script></head>
<body><div id="Label4"></div><button type="button" id="Command1">判定</button></body></html>
`;
// The floor for a later visit: a bare page with a button, whose script
// marks it ready, served by a service worker that keeps both, as the site's
// worker keeps the site.
const floorCachedPage = `<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>Floor</title>
<script src="floor.js" defer></script></head>
<body><button type="button" id="Form1">出題</button></body></html>
`;
const floorCachedScript = `document.getElementById("Form1").setAttribute("data-ready", "");
navigator.serviceWorker.register("sw.js");
`;
const floorWorker = `const files = ["./", "floor.js"];
self.addEventListener("install", (event) =>
  event.waitUntil(caches.open("floor").then((cache) => cache.addAll(files))));
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));
self.addEventListener("fetch", (event) =>
  event.respondWith(caches.match(event.request).then((kept) => kept || fetch(event.request))));
`;
const floorKeyScript = `const label = document.getElementById("Label4");
const button = document.getElementById("Command1");
button.addEventListener("click", () => {
  label.textContent = label.textContent ? "" : "○";
  button.textContent = label.textContent ? "出題" : "判定";
});
button.focus();
`;

const types = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
  '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.svg': 'image/svg+xml', '.woff2': 'font/woff2', '.txt': 'text/plain; charset=utf-8',
};

// Every file of the site and the floors, kept in memory as sent: brotli
// where that is smaller.
async function loadFiles() {
  const files = new Map();
  const add = (path, body) => {
    const packed = brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } });
    const gzipped = gzipSync(body, { level: 9 });
    files.set(path, { body, packed: packed.length < body.length ? packed : null, gzipped });
  };
  for (const name of await readdir(site)) add(`/site/${name}`, await readFile(join(site, name)));
  add('/floor/index.html', Buffer.from(floorPage));
  add('/floor-key/index.html', Buffer.from(floorKeyPage));
  add('/floor-key/floor-key.js', Buffer.from(floorKeyScript));
  add('/floor-cached/index.html', Buffer.from(floorCachedPage));
  add('/floor-cached/floor.js', Buffer.from(floorCachedScript));
  add('/floor-cached/sw.js', Buffer.from(floorWorker));
  return files;
}

// The paths asked for, while a visit is being counted.
let asked = null;

async function serve(files) {
  const server = createServer((request, response) => {
    let path = new URL(request.url, 'http://localhost').pathname;
    if (path.endsWith('/')) path += 'index.html';
    asked?.push(path);
    const file = files.get(path);
    if (!file) return response.writeHead(404).end();
    // As a static server does: an entity tag, and 304 for a copy that is still current.
    const etag = `"${file.body.length}-${file.gzipped.length}"`;
    if (request.headers['if-none-match'] === etag) {
      asked?.pop();
      return response.writeHead(304, { ETag: etag, 'Cache-Control': 'no-cache' }).end();
    }
    const headers = { 'Content-Type': types[extname(path)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache', ETag: etag };
    const brotli = file.packed && /\bbr\b/.test(request.headers['accept-encoding'] ?? '');
    if (brotli) headers['Content-Encoding'] = 'br';
    response.writeHead(200, headers).end(brotli ? file.packed : file.body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { origin: `http://127.0.0.1:${server.address().port}`, server };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const worst = (values) => Math.max(...values);
const kb = (bytes) => (bytes / 1024).toFixed(1);

function printSizes(files) {
  console.log('Files a first visit loads (the service worker keeps them all), KB');
  console.log(`${'file'.padEnd(24)} ${'raw'.padStart(8)} ${'gzip -9'.padStart(8)} ${'brotli'.padStart(8)}`);
  let raw = 0, gzip = 0, brotli = 0;
  for (const [path, file] of [...files].filter(([p]) => p.startsWith('/site/')).sort()) {
    const sent = { gzip: Math.min(file.gzipped.length, file.body.length), brotli: (file.packed ?? file.body).length };
    raw += file.body.length; gzip += sent.gzip; brotli += sent.brotli;
    console.log(`${path.slice(6).padEnd(24)} ${kb(file.body.length).padStart(8)} ${kb(sent.gzip).padStart(8)} ${kb(sent.brotli).padStart(8)}`);
  }
  console.log(`${'total'.padEnd(24)} ${kb(raw).padStart(8)} ${kb(gzip).padStart(8)} ${kb(brotli).padStart(8)}`);
  console.log('(each file compressed only where that makes it smaller)\n');
}

// What a first visit fetches, the service worker's keeping of the site
// included, as a server sends it uncompressed, gzip -9 and brotli.
async function firstVisitBytes(browser, origin, files) {
  const context = await browser.createBrowserContext();
  asked = [];
  try {
    const page = await context.newPage();
    await page.goto(`${origin}/site/`, { waitUntil: 'load' });
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  } finally {
    await context.close();
  }
  let raw = 0, gzip = 0, brotli = 0;
  for (const path of asked) {
    const file = files.get(path);
    if (!file) continue;
    raw += file.body.length;
    gzip += Math.min(file.gzipped.length, file.body.length);
    brotli += (file.packed ?? file.body).length;
  }
  console.log(`A first visit fetches ${asked.length} files whole (the service worker's among them; ` +
    `a file it finds unchanged costs a 304), KB: ` +
    `${kb(raw)} uncompressed, ${kb(gzip)} gzip -9, ${kb(brotli)} brotli`);
  console.log(`  ${asked.map((path) => path.replace(/^\/site\//, '')).join(', ')}\n`);
  asked = null;
}

const chromiumFlags = ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--disable-default-apps', '--disable-domain-reliability',
  '--disable-breakpad'];

// Notes in the page, before its own scripts run, when Form1 becomes ready.
function watchReady() {
  new MutationObserver((changes, observer) => {
    if (document.getElementById('Form1')?.hasAttribute('data-ready')) {
      window.readyAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-ready'] });
}

async function throttledPage(context, offline = false) {
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { ...profile.network, offline });
  await page.evaluateOnNewDocument(watchReady);
  return { page, cdp };
}

// Reported a little after the paint, which may come after the load event.
async function firstContentfulPaint(page) {
  const entry = await page.waitForFunction(
    () => performance.getEntriesByName('first-contentful-paint')[0]?.startTime, { timeout: 60_000 });
  return entry.jsonValue();
}

// One visit in a fresh profile: nothing cached, no service worker.
async function firstVisit(browser, url, ready) {
  const context = await browser.createBrowserContext();
  try {
    const { page } = await throttledPage(context);
    await page.goto(url, { waitUntil: 'load' });
    if (ready) await page.waitForFunction(() => window.readyAt !== undefined, { timeout: 60_000 });
    return { fcp: await firstContentfulPaint(page), ready: ready ? await page.evaluate(() => window.readyAt) : NaN };
  } finally {
    await context.close();
  }
}

async function firstPaints(browser, origin) {
  const floor = [], page = [], ready = [];
  for (let i = 0; i < Number(pairs); ++i) {
    // Each pair in turn: floor first, then page first.
    const order = i % 2 ? ['page', 'floor'] : ['floor', 'page'];
    for (const which of order) {
      if (which === 'floor') floor.push((await firstVisit(browser, `${origin}/floor/`, false)).fcp);
      else {
        const visit = await firstVisit(browser, `${origin}/site/`, true);
        page.push(visit.fcp);
        ready.push(visit.ready);
      }
    }
  }
  const ratios = page.map((p, i) => p / floor[i]);
  console.log(`First contentful paint, ${pairs} interleaved pairs, ms from navigation (median, worst)`);
  console.log(`  floor page  ${median(floor).toFixed(0).padStart(6)} ${worst(floor).toFixed(0).padStart(6)}`);
  console.log(`  Mirvalde    ${median(page).toFixed(0).padStart(6)} ${worst(page).toFixed(0).padStart(6)}`);
  console.log(`  median of the pairwise ratios: ${median(ratios).toFixed(3)}`);
  console.log(`出題 usable (data-ready), first visit: median ${median(ready).toFixed(0)} ms, worst ${worst(ready).toFixed(0)} ms`);
}

// Later visits: the service worker serves every file, the network is gone.
async function readyFromTheCache(browser, url) {
  const context = await browser.createBrowserContext();
  const times = [];
  try {
    const { page, cdp } = await throttledPage(context);
    await page.goto(url, { waitUntil: 'load' });
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    // Reloaded until the worker serves the page: the site's takes over at the next visit.
    while (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
      await page.reload({ waitUntil: 'load' });
    }
    await cdp.send('Network.emulateNetworkConditions', { ...profile.network, offline: true });
    for (let i = 0; i < Number(pairs); ++i) {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.readyAt !== undefined, { timeout: 60_000 });
      times.push(await page.evaluate(() => window.readyAt));
    }
  } finally {
    await context.close();
  }
  return times;
}

async function fromTheCache(browser, origin) {
  const floor = await readyFromTheCache(browser, `${origin}/floor-cached/`);
  const page = await readyFromTheCache(browser, `${origin}/site/`);
  const ratios = page.map((p, i) => p / floor[i]);
  console.log(`Usable from the service worker's cache, offline, ${pairs} reloads, ms (median, worst)`);
  console.log(`  floor page (a button its script marks ready)  ${median(floor).toFixed(0).padStart(6)} ${worst(floor).toFixed(0).padStart(6)}`);
  console.log(`  Mirvalde 出題                                  ${median(page).toFixed(0).padStart(6)} ${worst(page).toFixed(0).padStart(6)}`);
  console.log(`  median of the ratios (reload i of each): ${median(ratios).toFixed(3)}`);
}

// The page's memory once it has run: the JavaScript heap after a garbage
// collection, and the program's WebAssembly memory, which is fixed.
async function memoryOf(page, cdp) {
  await cdp.send('Performance.enable');
  await cdp.send('HeapProfiler.collectGarbage');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const heap = metrics.find((m) => m.name === 'JSHeapUsedSize').value;
  const wasm = await page.evaluate(() => (typeof wasmMemory === 'object' ? wasmMemory.buffer.byteLength : 0));
  return { heap, wasm };
}

// Marks in the page the time from a key's arrival to just after the paint
// that shows what it changed in `watched`.
function watchKeys(watched) {
  window.keyTimes = [];
  let arrived = null;
  addEventListener('keydown', (event) => { if (event.key === 'Enter' && !event.repeat) arrived = event.timeStamp; }, true);
  const observer = new MutationObserver(() => {
    if (arrived === null) return;
    const start = arrived;
    arrived = null;
    // After the frame that shows the change: its callbacks, then its paint.
    requestAnimationFrame(() => setTimeout(() => window.keyTimes.push(performance.now() - start)));
  });
  for (const id of watched) {
    observer.observe(document.getElementById(id), { subtree: true, childList: true, characterData: true });
  }
}

const sumOf = (expression) =>
  [...expression.matchAll(/\(([+-]\d+)\)|0/g)].reduce((sum, m) => sum + Number(m[1] ?? 0), 0);

async function keyLatency(browser, origin) {
  const context = await browser.createBrowserContext();
  try {
    // The floor: Enter on a button that changes a label.
    const floor = await throttledPage(context);
    await floor.page.goto(`${origin}/floor-key/`, { waitUntil: 'load' });
    await floor.page.evaluate(watchKeys, ['Label4']);
    for (let i = 0; i < Number(rounds) * 2; ++i) await pressAndWait(floor.page);
    const floorTimes = await floor.page.evaluate(() => window.keyTimes);
    const floorLayouts = [];
    for (let i = 0; i < 10; ++i) floorLayouts.push(await layoutsFor(floor));
    const floorMemory = await memoryOf(floor.page, floor.cdp);
    await floor.page.close();

    // The drill: Enter on 出題 shows question n (Label2), Enter on 判定 shows ○ (Label4).
    const drill = await throttledPage(context);
    await drill.page.goto(`${origin}/site/`, { waitUntil: 'load' });
    await drill.page.waitForFunction(() => window.readyAt !== undefined, { timeout: 60_000 });
    await drill.page.evaluate(watchKeys, ['Label2', 'Label4']);
    const pose = [], judge = [];
    for (let i = 0; i < Number(rounds); ++i) {
      pose.push(await pressAndWait(drill.page));
      const sum = sumOf(await drill.page.$eval('#Label3', (label) => label.textContent));
      await drill.page.keyboard.type(String(sum));
      await drill.page.keyboard.press('Enter');  // on to 判定: no label changes
      judge.push(await pressAndWait(drill.page));
    }
    const poseLayouts = [], judgeLayouts = [];
    for (let i = 0; i < 10; ++i) {
      poseLayouts.push(await layoutsFor(drill));
      const sum = sumOf(await drill.page.$eval('#Label3', (label) => label.textContent));
      await drill.page.keyboard.type(String(sum));
      await drill.page.keyboard.press('Enter');
      judgeLayouts.push(await layoutsFor(drill));
    }
    const drillMemory = await memoryOf(drill.page, drill.cdp);
    console.log(`\nEnter to the paint that shows its effect, ${rounds} of each, ms (median, worst)`);
    console.log(`  floor page, a label changed   ${median(floorTimes).toFixed(2).padStart(7)} ${worst(floorTimes).toFixed(2).padStart(7)}`);
    console.log(`  Mirvalde "出題" (heading)      ${median(pose).toFixed(2).padStart(7)} ${worst(pose).toFixed(2).padStart(7)}`);
    console.log(`  Mirvalde "判定" (mark ○)       ${median(judge).toFixed(2).padStart(7)} ${worst(judge).toFixed(2).padStart(7)}`);
    console.log(`\nLayouts of the page per Enter, up to its paint (Chromium's LayoutCount, median of 10)`);
    console.log(`  floor page ${median(floorLayouts)}, Mirvalde "出題" ${median(poseLayouts)}, "判定" ${median(judgeLayouts)}`);
    console.log(`\nMemory after ${rounds} rounds, KB: JavaScript heap (after a collection), WebAssembly memory`);
    console.log(`  floor page  ${kb(floorMemory.heap).padStart(8)} ${kb(floorMemory.wasm).padStart(8)}`);
    console.log(`  Mirvalde    ${kb(drillMemory.heap).padStart(8)} ${kb(drillMemory.wasm).padStart(8)}`);
  } finally {
    await context.close();
  }
}

// How many times a page was laid out for one Enter, up to its paint.
async function layoutsFor({ page, cdp }) {
  const layoutCount = async () =>
    (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'LayoutCount').value;
  await cdp.send('Performance.enable');
  const before = await layoutCount();
  await pressAndWait(page);
  return (await layoutCount()) - before;
}

// Presses Enter and waits for the page to note the paint; its time.
async function pressAndWait(page) {
  const before = await page.evaluate(() => window.keyTimes.length);
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => window.keyTimes.length > n, { timeout: 10_000 }, before);
  return page.evaluate(() => window.keyTimes.at(-1));
}

const files = await loadFiles();
printSizes(files);
const { origin, server } = await serve(files);
const userDataDir = await mkdtemp(join(tmpdir(), 'mirvalde-bench-'));
const browser = await puppeteer.launch({
  executablePath: process.env.MIRVALDE_CHROMIUM ?? '/usr/bin/chromium',
  headless: true, userDataDir, args: chromiumFlags, protocolTimeout: 300_000,
});
try {
  console.log(`Chromium ${await browser.version()}; processor slowed ${profile.cpu}×, ` +
    `${profile.network.downloadThroughput * 8 / 1e6} Mbit/s down, ${profile.network.latency} ms round trips\n`);
  await firstVisitBytes(browser, origin, files);
  await firstPaints(browser, origin);
  await fromTheCache(browser, origin);
  await keyLatency(browser, origin);
} finally {
  await browser.close();
  server.close();
  await rm(userDataDir, { recursive: true, force: true });
}
