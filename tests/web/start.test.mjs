// Where the page cannot start, it says so in the form's place, to the
// learner and to the teacher, and takes its 出題 away; where it can start
// in spite of a fault, it plays. Played in MIRVALDE_BROWSER with no service
// worker, so that every visit asks the server.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { expectSeen } from './lib/form.mjs';
import { play } from './lib/play.mjs';
import { browserSession } from './lib/session.mjs';

const session = browserSession();

const learner = 'ページを読み込めませんでした。';

// The page's note, and whether the form still shows, once either has settled.
async function outcome() {
  const { driver } = session;
  const read = () =>
    driver.evaluate(() => {
      const note = document.getElementById('Failure');
      const form = document.getElementById('Form1');
      return {
        ready: form.hasAttribute('data-ready'),
        note: [...note.querySelectorAll('p')].map((p) => p.textContent),
        role: note.getAttribute('role'),
        formShown: getComputedStyle(form).visibility !== 'hidden',
        focus: document.activeElement?.id ?? '',
      };
    });
  for (const started = Date.now(); Date.now() - started < 20_000; ) {
    const seen = await read();
    if (seen.ready || seen.note.length > 0) return seen;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return read();
}

async function visit(faults, before = async () => {}, headers = {}) {
  const { server, driver } = session;
  server.faults = new Map([['sw.js', { missing: true }], ...Object.entries(faults)]);
  server.headers = headers;
  await before();
  await driver.goto(`${server.url}?${Math.random()}`);
  return outcome();
}

function expectNote(seen, teacherWords, learnerWords = learner) {
  assert.equal(seen.ready, false, 'the form said it was ready');
  assert.equal(seen.role, 'alert');
  assert.equal(seen.formShown, false, 'the form still shows');
  assert.notEqual(seen.focus, 'Command1', 'the focus stayed on the hidden 出題');
  assert.ok(seen.note[0]?.startsWith(learnerWords), `the learner's line: ${seen.note[0]}`);
  assert.ok(seen.note[1]?.startsWith('先生へ') && seen.note[1].includes(teacherWords), `the teacher's line: ${seen.note[1]}`);
}

describe('a program that cannot start says so', () => {
  const rows = [
    ['the program missing', { 'mirvalde.wasm': { missing: true } }, 'mirvalde.wasm'],
    ['the program cut off', { 'mirvalde.wasm': { cutOff: true } }, 'mirvalde.wasm'],
    ['its loader missing', { 'mirvalde.js': { missing: true } }, 'mirvalde.js'],
    ['its loader refused as the wrong type', { 'mirvalde.js': { type: 'text/plain', nosniff: true } }, 'mirvalde.js'],
  ];
  for (const [name, faults, teacherWords] of rows) {
    test(name, async () => {
      const seen = await visit(faults);
      expectNote(seen, teacherWords);
      if (name === 'the program missing') {
        // WebKit's picture may be taken before the page has painted the change.
        await session.driver.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        await session.shot('cannot-start');
      }
    });
  }
});

// A filter that blocks every script of the page (both missing here) blocks
// the watch on its start too: the style alone then says so, in time.
test('every script blocked', async () => {
  const { server, driver } = session;
  server.faults = new Map([['sw.js', { missing: true }], ['watch_start.js', { missing: true }], ['mirvalde.js', { missing: true }]]);
  server.headers = {};
  await driver.goto(`${server.url}?${Math.random()}`);
  const stalled = () =>
    driver.evaluate(() => {
      const note = document.getElementById('Stalled');
      return {
        note: getComputedStyle(note).visibility === 'visible' && note.getClientRects().length > 0
          ? [...note.querySelectorAll('p')].map((p) => p.textContent) : [],
        formShown: getComputedStyle(document.getElementById('Form1')).visibility !== 'hidden',
      };
    });
  assert.deepEqual(await stalled(), { note: [], formShown: true }, 'the note at once, before any start could end');
  let seen = await stalled();
  for (const started = Date.now(); seen.note.length === 0 && Date.now() - started < 20_000; ) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    seen = await stalled();
  }
  assert.equal(seen.formShown, false, 'the form still shows');
  assert.ok(seen.note[0]?.startsWith('ページを始められませんでした'), `the learner's line: ${seen.note[0]}`);
  assert.ok(seen.note[1]?.startsWith('先生へ') && seen.note[1].includes('スクリプト'), `the teacher's line: ${seen.note[1]}`);
});

// Out of memory after the start: the program was there, and a reload starts it again.
test('a program that stops after it has started', async () => {
  await visit({});
  await session.driver.awaitReady();
  await session.driver.evaluate(() => {
    try {
      window.Module._malloc(1 << 30);
    } catch {
      // The program's abort, thrown back to its caller.
    }
  });
  const seen = await outcome();
  expectNote({ ...seen, ready: false }, 'ドリルが途中で止まりました', 'ドリルが止まりました');
  assert.ok(!seen.note[1].includes('mirvalde.wasm'), `the teacher's line blames the server: ${seen.note[1]}`);
});

// A school's own policy: only the site's own files, nothing inline.
const school = { 'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'", 'X-Content-Type-Options': 'nosniff' };

// A school's own policy that allows only the site's own files blocks the
// page's inline style: the style file then styles it. Where no style came at
// all, the page tells the teacher. Sizes are compared with the page as its
// own policy alone leaves it.
test('styled under a server policy that allows only the site own files', async () => {
  const rows = [
    ['no policy of the server', {}, {}, { styled: true, note: false }],
    ['the school policy', {}, school, { styled: true, note: false }],
    ['the school policy, the style file missing', { 'mirvalde.css': { missing: true } }, school, { styled: false, note: true }],
  ];
  let styledForm;
  for (const [name, faults, headers, expected] of rows) {
    const seen = await visit(faults, async () => {}, headers);
    assert.deepEqual({ ready: seen.ready, note: seen.note }, { ready: true, note: [] }, name);
    const look = await session.driver.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      return {
        form: `${Math.round(box('Form1').width)}×${Math.round(box('Form1').height)}`,
        spokenHidden: box('News').width <= 1,
        note: getComputedStyle(document.getElementById('Unstyled')).display !== 'none',
      };
    });
    console.log(name, JSON.stringify(look));
    styledForm ??= look.form;
    const styled = look.spokenHidden && look.form === styledForm;
    assert.deepEqual({ styled, note: look.note }, expected, name);
  }
});

// Browsers compile a program sent as another type after all, only more slowly.
test('a program sent as the wrong type still plays', async () => {
  const seen = await visit({ 'mirvalde.wasm': { type: 'application/octet-stream' } });
  assert.deepEqual({ ready: seen.ready, note: seen.note }, { ready: true, note: [] });
  await session.driver.awaitReady();
  const right = await play(session.driver, ['enter', 'right', 'enter', 'enter']);
  await expectSeen(session.driver, { mark: '○', answer: right, focus: 'Command1' });
});

if (session.engine === 'chromium') {
  test('a browser without WebAssembly', async () => {
    const page = session.driver.page;
    const hiding = await page.evaluateOnNewDocument(() => delete globalThis.WebAssembly);
    try {
      expectNote(await visit({}), 'WebAssembly');
    } finally {
      await page.removeScriptToEvaluateOnNewDocument(hiding.identifier);
    }
  });

  test('scripts turned off', async () => {
    const cdp = await session.driver.cdp();
    await cdp.send('Emulation.setScriptExecutionDisabled', { value: true });
    try {
      const seen = await visit({});
      expectNote(seen, 'スクリプト');
      await session.shot('scripts-off');
    } finally {
      await cdp.send('Emulation.setScriptExecutionDisabled', { value: false });
    }
  });
}

// A learner who presses 出題 while the program is still on its way (a slow
// network) gets question 1 as soon as it has started: the press is kept,
// and two presses pose one question. The program (and in the last row
// every script file) is held back by the server until the presses have
// been made on the page's markup, which shows 出題 focused from its first
// paint.
describe('a press while the program loads', () => {
  const rows = [
    ['Enter', ['Enter'], ['mirvalde.wasm']],
    ['Enter twice', ['Enter', 'Enter'], ['mirvalde.wasm']],
    ['Enter before any script file has come', ['Enter'], ['mirvalde.wasm', 'mirvalde.js', 'watch_start.js']],
    // The page's inline script is blocked: watch_start.js keeps the press.
    ['Enter under the school policy', ['Enter'], ['mirvalde.wasm'], school],
  ];
  for (const [name, keys, heldFiles, headers = {}] of rows) {
    test(`${name}: question 1 once the program has started`, async () => {
      const { server, driver } = session;
      let release;
      const held = new Promise((resolve) => (release = resolve));
      server.faults = new Map([['sw.js', { missing: true }], ...heldFiles.map((file) => [file, { until: held }])]);
      server.headers = headers;
      const served = server.requests.length;
      // The load ends only with the program: not awaited until it is let go.
      const loading = driver.goto(`${server.url}?${Math.random()}`);
      try {
        // The page is parsed, and its scripts not held back have run, once they are asked for.
        const asked = (file) => server.requests.slice(served)
          .some((r) => r.url.includes(file) && (r.status === 200 || heldFiles.includes(file)));
        for (const started = Date.now(); !(asked('mirvalde.js') && asked('watch_start.js')); ) {
          assert.ok(Date.now() - started < 20_000, 'the page never asked for its scripts');
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        await new Promise((resolve) => setTimeout(resolve, 500));
        for (const key of keys) await driver.pressWhileLoading(key);
      } finally {
        release();
      }
      await loading;
      await driver.awaitReady();
      await expectSeen(driver, { command1: false, command2: true, answerArea: true, heading: '第1問', focus: 'Text1' });
    });
  }
});

// The program starts as soon as its own files have come: the page's style
// file, which the inline style makes redundant wherever that is allowed,
// may come much later (a slow line, a busy server) without holding it back.
describe('the program and the style file', () => {
  test('the form is ready while mirvalde.css is still on its way', async () => {
    const { server, driver } = session;
    const held = new Promise((resolve) => setTimeout(resolve, 3000));
    // Notes, when the program marks the form ready, whether the style file had come.
    const note = `new MutationObserver((changes, observer) => {
      if (!document.getElementById('Form1')?.hasAttribute('data-ready')) return;
      window.styleFileAtReady = !!document.querySelector('link[href="mirvalde.css"]')?.sheet;
      observer.disconnect();
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-ready'] });\n`;
    server.faults = new Map([['sw.js', { missing: true }], ['mirvalde.css', { until: held }], ['mirvalde.js', { prepend: note }]]);
    server.headers = {};
    await driver.goto(`${server.url}?${Math.random()}`);
    await driver.awaitReady();
    assert.equal(await driver.evaluate(() => window.styleFileAtReady), false, 'the program waited for the style file');
    await play(driver, ['enter']);
    await expectSeen(driver, { heading: '第1問', focus: 'Text1' });
  });

  // The loader may come before the page's own markup is all there: the
  // program waits for the rest of the form rather than start on half of it.
  test('the page held back in the middle of the form', async () => {
    const { server, driver } = session;
    const held = new Promise((resolve) => setTimeout(resolve, 3000));
    server.faults = new Map([['sw.js', { missing: true }], ['', { holdAt: '<img id="Image2"', until: held }]]);
    server.headers = {};
    await driver.goto(`${server.url}?${Math.random()}`);
    const seen = await outcome();
    assert.deepEqual({ ready: seen.ready, note: seen.note }, { ready: true, note: [] });
    await driver.awaitReady();
    await play(driver, ['enter']);
    await expectSeen(driver, { heading: '第1問', focus: 'Text1' });
  });
});
