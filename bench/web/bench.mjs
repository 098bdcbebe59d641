// The web page's size and speed in Debian's Chromium, against floor pages
// on the same throttled profile. Figures only: nothing here passes or fails.
//
//   node bench/web/bench.mjs SITE [PAIRS] [ROUNDS] [TRACES]
//
// SITE is the built site folder (build/web/site); TRACES, a folder for the
// Chromium traces behind the figures (a start from the worker's cache, an
// Enter on each button), which DevTools' Performance panel opens. At the end
// each figure is set against its goal. The profile is a slow
// phone on a slow network: the processor slowed 4 times, 1.6 Mbit/s down
// and 750 kbit/s up, 150 ms round trips; files come compressed (brotli), as
// a school's web server would send them.
import { mkdir, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';
import { createRequire } from 'node:module';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

// The browser tests' packages, as their lock pins them (tests/web/install-packages).
const puppeteer = createRequire(new URL('../../tests/web/package.json', import.meta.url))('puppeteer-core');

const [site, pairs = '100', rounds = '100', traces] = process.argv.slice(2);
if (!site) {
  console.error('usage: bench.mjs SITE [PAIRS] [ROUNDS] [TRACES]');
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

// Every figure the goals are set against, as it is measured.
const figures = {};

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

// Notes in the page, before its own scripts run, when Form1 becomes ready,
// and on the way there when its markup was all parsed (the news region
// follows the form), when the loader ran (it asks for the program at once)
// and when the program was compiled and instantiated.
function watchReady() {
  const phases = (window.phases = {});
  const note = (phase) => { phases[phase] ??= performance.now(); };
  new MutationObserver((changes, observer) => {
    if (document.getElementById('News')) note('markup parsed');
    if (document.getElementById('Form1')?.hasAttribute('data-ready')) {
      window.readyAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-ready'] });
  const { fetch } = window;
  window.fetch = (...args) => {
    if (String(args[0]).endsWith('.wasm')) note('loader run');
    return fetch(...args);
  };
  const { instantiateStreaming } = WebAssembly;
  WebAssembly.instantiateStreaming = (...args) => instantiateStreaming.apply(WebAssembly, args)
    .then((result) => { note('program compiled'); return result; });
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
  figures.paint = { floor: median(floor), page: median(page), ratio: median(ratios) };
  figures.firstReady = median(ready);
}

// Later visits: the service worker serves every file, the network is gone.
async function readyFromTheCache(browser, url, traceName) {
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
    const phases = {};
    for (let i = 0; i < Number(pairs); ++i) {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.readyAt !== undefined, { timeout: 60_000 });
      times.push(await page.evaluate(() => window.readyAt));
      const paint = await firstContentfulPaint(page);
      for (const [phase, at] of Object.entries({ ...(await page.evaluate(() => window.phases)), 'first contentful paint': paint })) {
        (phases[phase] ??= []).push(at);
      }
    }
    times.phases = phases;
    if (traces && traceName) times.busy = await traceStart(page, traceName);
  } finally {
    await context.close();
  }
  return times;
}

// The main thread's work in one more start from the cache, traced: its own
// time in each kind of work, from navigation until Form1 is ready.
const kinds = [
  [/^ParseHTML$/, 'parsing the page'],
  [/^UpdateLayoutTree$/, 'style'],
  [/^Layout$/, 'layout (text shaped and fonts matched)'],
  [/^(PrePaint|Paint|PaintImage|Layerize|Commit)$/, 'paint'],
  [/^SVGImage::DataChanged$/, 'the pictures (an SVG document each)'],
  [/^(EvaluateScript|FunctionCall|v8\.compile)$/, 'scripts'],
  [/^wasm\./, 'WebAssembly'],
  [/^ThreadControllerImpl::RunTask$/, 'other work (the navigation, messages, setting the page up)'],
];

async function traceStart(page, name) {
  const path = join(traces, `${name}.json`);
  await page.tracing.start({ path, categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'blink.user_timing', 'v8.wasm', 'toplevel'] });
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.readyAt !== undefined, { timeout: 60_000 });
  const readyAt = await page.evaluate(() => window.readyAt);
  await page.tracing.stop();
  const events = JSON.parse(await readFile(path, 'utf8')).traceEvents;
  const navigation = events.filter((e) => e.name === 'navigationStart' && e.args?.data?.documentLoaderURL === page.url()).at(-1);
  const parse = events.find((e) => e.name === 'ParseHTML' && e.ts > navigation.ts);
  const end = navigation.ts + readyAt * 1000;
  const own = events.filter((e) => e.ph === 'X' && e.pid === parse.pid && e.tid === parse.tid &&
    e.ts >= navigation.ts && e.ts < end).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  // Each event's own time: its duration less that of the events of a kind nested in it.
  const busy = new Map();
  const open = [];
  for (const event of own) {
    const kind = kinds.find(([pattern]) => pattern.test(event.name))?.[1];
    if (!kind) continue;
    while (open.length && open.at(-1).ts + open.at(-1).dur <= event.ts) open.pop();
    if (open.length) busy.set(open.at(-1).kind, busy.get(open.at(-1).kind) - event.dur);
    busy.set(kind, (busy.get(kind) ?? 0) + event.dur);
    open.push({ ts: event.ts, dur: event.dur, kind });
  }
  return { busy, span: readyAt, path };
}

async function fromTheCache(browser, origin) {
  const floor = await readyFromTheCache(browser, `${origin}/floor-cached/`);
  const page = await readyFromTheCache(browser, `${origin}/site/`, 'start-from-the-cache');
  const ratios = page.map((p, i) => p / floor[i]);
  console.log(`Usable from the service worker's cache, offline, ${pairs} reloads, ms (median, worst)`);
  console.log(`  floor page (a button its script marks ready)  ${median(floor).toFixed(0).padStart(6)} ${worst(floor).toFixed(0).padStart(6)}`);
  console.log(`  Mirvalde 出題                                  ${median(page).toFixed(0).padStart(6)} ${worst(page).toFixed(0).padStart(6)}`);
  console.log(`  median of the ratios (reload i of each): ${median(ratios).toFixed(3)}`);
  console.log('  on the way, ms from navigation (median): ' + Object.entries(page.phases)
    .map(([phase, at]) => [phase, median(at)]).sort((a, b) => a[1] - b[1])
    .map(([phase, at]) => `${phase} ${at.toFixed(0)}`).join(', '));
  console.log(`  the floor's first contentful paint ${median(floor.phases['first contentful paint']).toFixed(0)} ms`);
  if (page.busy) {
    const { busy, span, path } = page.busy;
    console.log(`  the main thread's own time in one traced start (${path}; tracing slows it), ms of ${span.toFixed(0)}:`);
    console.log('    ' + [...busy].sort((a, b) => b[1] - a[1]).map(([kind, us]) => `${kind} ${(us / 1000).toFixed(1)}`).join(', '));
  }
  figures.cached = { floor: median(floor), page: median(page), ratio: median(ratios) };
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
    for (let i = 0; i < 5; ++i) floorLayouts.push(await layoutsFor(floor));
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
    for (let i = 0; i < 5; ++i) {
      poseLayouts.push(await layoutsFor(drill, i === 0 && 'enter-on-pose'));
      const sum = sumOf(await drill.page.$eval('#Label3', (label) => label.textContent));
      await drill.page.keyboard.type(String(sum));
      await drill.page.keyboard.press('Enter');
      judgeLayouts.push(await layoutsFor(drill, i === 0 && 'enter-on-judge'));
    }
    const drillMemory = await memoryOf(drill.page, drill.cdp);
    console.log(`\nEnter to the paint that shows its effect, ${rounds} of each, ms (median, worst)`);
    figures.keys = { floor: median(floorTimes), pose: median(pose), judge: median(judge) };
    figures.memory = { floor: floorMemory.heap + floorMemory.wasm, page: drillMemory.heap + drillMemory.wasm };
    console.log(`  floor page, a label changed   ${median(floorTimes).toFixed(2).padStart(7)} ${worst(floorTimes).toFixed(2).padStart(7)}`);
    console.log(`  Mirvalde "出題" (heading)      ${median(pose).toFixed(2).padStart(7)} ${worst(pose).toFixed(2).padStart(7)}`);
    console.log(`  Mirvalde "判定" (mark ○)       ${median(judge).toFixed(2).padStart(7)} ${worst(judge).toFixed(2).padStart(7)}`);
    const layouts = (counts) => ({
      before: median(counts.map((c) => c.before.length)), after: median(counts.map((c) => c.after.length)),
      why: counts[0].before.concat(counts[0].after.map((why) => `after the frame: ${why}`)).join('; '),
    });
    figures.layouts = { floor: layouts(floorLayouts), pose: layouts(poseLayouts), judge: layouts(judgeLayouts) };
    console.log(`\nLayouts of the page per Enter, traced, median of 5: up to the frame that shows it, and in the frames after`);
    for (const [name, counts] of [['floor page', floorLayouts], ['Mirvalde "出題"', poseLayouts], ['Mirvalde "判定"', judgeLayouts]]) {
      const { before, after, why } = layouts(counts);
      console.log(`  ${name.padEnd(16)} ${before} + ${after}  (${why})`);
    }
    console.log(`\nMemory after ${rounds} rounds, KB: JavaScript heap (after a collection), WebAssembly memory`);
    console.log(`  floor page  ${kb(floorMemory.heap).padStart(8)} ${kb(floorMemory.wasm).padStart(8)}`);
    console.log(`  Mirvalde    ${kb(drillMemory.heap).padStart(8)} ${kb(drillMemory.wasm).padStart(8)}`);
  } finally {
    await context.close();
  }
}

// The layouts of one Enter, from a trace of it: those up to the main
// thread's paint of the first frame after the key, and those in the frames
// after it, each with what caused it (a script that asked for it, or the
// frame's own).
async function layoutsFor({ page }, name) {
  await page.tracing.start({
    path: traces && name ? join(traces, `${name}.json`) : undefined,
    categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'disabled-by-default-devtools.timeline.stack',
      'disabled-by-default-devtools.timeline.invalidationTracking'],
  });
  await pressAndWait(page);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
  const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents;
  const key = events.find((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'keydown');
  const thread = (e) => e.pid === key.pid && e.tid === key.tid;
  const paint = events.filter((e) => thread(e) && e.name === 'Paint' && e.ts > key.ts).sort((a, b) => a.ts - b.ts)[0];
  const layouts = events.filter((e) => thread(e) && e.name === 'Layout' && e.ts > key.ts).sort((a, b) => a.ts - b.ts);
  const invalidations = events.filter((e) => e.name === 'LayoutInvalidationTracking' && e.pid === key.pid);
  const why = (layout, i) => {
    const frame = layout.args?.beginData?.stackTrace?.[0];
    if (frame) return `forced by ${frame.functionName || 'a script'}`;
    // What made the layout needed: the changes to the page since the layout before.
    const since = i > 0 ? layouts[i - 1].ts : key.ts;
    const changes = new Set(invalidations.filter((e) => e.ts > since && e.ts < layout.ts)
      .map(({ args: { data } }) => `${data.reason} ${data.nodeName ?? ''}`.trim()));
    return `in a frame${changes.size ? `: ${[...changes].join(', ')}` : ''}`;
  };
  const reasons = layouts.map(why);
  return {
    before: reasons.filter((_, i) => layouts[i].ts < paint.ts),
    after: reasons.filter((_, i) => layouts[i].ts >= paint.ts),
  };
}

// Presses Enter and waits for the page to note the paint; its time.
async function pressAndWait(page) {
  const before = await page.evaluate(() => window.keyTimes.length);
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => window.keyTimes.length > n, { timeout: 10_000 }, before);
  return page.evaluate(() => window.keyTimes.at(-1));
}

// Each figure against its goal: met, or by how much it misses.
function printGoals() {
  const rows = [];
  const row = (figure, now, goal, miss) =>
    rows.push([figure, now, goal, miss > 0 ? `missed by ${miss.toFixed(miss < 10 ? 2 : 0)}` : 'met']);
  const { paint, firstReady, cached, keys, layouts, memory } = figures;
  if (paint) row('first contentful paint, ratio to the floor', paint.ratio.toFixed(3), '≤ 1.05', paint.ratio - 1.05);
  if (firstReady) {
    row('出題 usable, first visit, ms', firstReady.toFixed(0), '≤ 600', firstReady - 600);
    row('  a press before it is kept: usable at first paint, ms', paint.page.toFixed(0), '≤ 600', paint.page - 600);
  }
  if (cached) {
    row('出題 usable from the cache, offline, ms', cached.page.toFixed(0), '≤ 100', cached.page - 100);
    row('  against the floor (median of the ratios)', cached.ratio.toFixed(2), '≤ 1.2', cached.ratio - 1.2);
  }
  if (keys) {
    for (const which of ['pose', 'judge']) {
      const over = keys[which] - keys.floor;
      row(`Enter → frame, ${which === 'pose' ? '出題' : '判定'}, ms over the floor's ${keys.floor.toFixed(1)}`,
        over.toFixed(2), '≤ 5', over - 5);
    }
  }
  if (layouts) {
    for (const which of ['pose', 'judge']) {
      const { before, after } = layouts[which];
      row(`layouts per Enter on ${which === 'pose' ? '出題' : '判定'}, up to its frame + after`, `${before} + ${after}`, '1 + 0', before + after - 1);
    }
  }
  if (memory) {
    const ratio = memory.page / memory.floor;
    row('memory: JavaScript heap + WebAssembly, ratio to the floor', ratio.toFixed(2), '≤ 2', ratio - 2);
  }
  const width = Math.max(...rows.map((r) => r[0].length));
  console.log('\nAgainst the goals');
  for (const [figure, now, goal, verdict] of rows) {
    console.log(`  ${figure.padEnd(width)} ${now.padStart(8)}  ${goal.padEnd(6)} ${verdict}`);
  }
}

const files = await loadFiles();
printSizes(files);
const { origin, server } = await serve(files);
if (traces) await mkdir(traces, { recursive: true });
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
  printGoals();
} finally {
  await browser.close();
  server.close();
  await rm(userDataDir, { recursive: true, force: true });
}
