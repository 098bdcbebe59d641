// Form1 as designed, at device pixel ratios 1 and 2: every control's box
// (getBoundingClientRect) sits where the design table puts it, in the form's
// own scale. The table is the build's form/design.sh (MIRVALDE_DESIGN_SH):
// NAME=LEFT,TOP,WIDTH,HEIGHT in pixels at 96 dots per inch, Form1 first.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe, test } from 'node:test';
import { play } from '../lib/play.mjs';
import { browserSession } from '../lib/session.mjs';

const session = browserSession('chromium');

async function designTable() {
  const file = process.env.MIRVALDE_DESIGN_SH;
  assert.ok(file, 'MIRVALDE_DESIGN_SH names the design table (ctest sets it)');
  const table = {};
  for (const line of (await readFile(file, 'utf8')).split('\n')) {
    const match = line.match(/^(\w+)=(\d+),(\d+),(\d+),(\d+)$/);
    if (match) table[match[1]] = match.slice(2).map(Number);
  }
  assert.ok(table.Form1 && table.Text1, `no design table in ${file}`);
  return table;
}

// Each shown control's box relative to Form1's, in CSS pixels. (How sharp
// the pictures are is pictures.test.mjs's.)
const boxes = () =>
  session.driver.evaluate(() => {
    const form = document.getElementById('Form1').getBoundingClientRect();
    const result = { Form1: [form.left, form.top, form.width, form.height] };
    for (const control of document.querySelectorAll('#Form1 [id]')) {
      if (control.hidden || control.id === 'News') continue;
      const box = control.getBoundingClientRect();
      result[control.id] = [box.left - form.left, box.top - form.top, box.width, box.height];
    }
    return result;
  });

for (const ratio of [1, 2]) {
  describe(`device pixel ratio ${ratio}`, () => {
    test('every control where the design table puts it', async () => {
      const table = await designTable();
      await session.driver.page.setViewport({ width: 1024, height: 768, deviceScaleFactor: ratio });
      await session.open();
      // Asking shows every control but 出題; after ○ 出題 is back.
      await play(session.driver, ['enter']);
      const asking = await boxes();
      await play(session.driver, ['right', 'enter', 'enter']);
      const answered = await boxes();
      const seen = { ...asking, Command1: answered.Command1 };
      await session.shot(`layout-ratio${ratio}`);

      // The page's scale: how many CSS pixels the form gives a designed one.
      const scale = seen.Form1[2] / table.Form1[2];
      console.log(`ratio ${ratio}: the form at ${scale.toFixed(3)} CSS px a designed pixel`);
      // Within one device pixel of the design, each edge.
      const slack = 1 / ratio + 1e-3;
      const off = [];
      for (const [name, designed] of Object.entries(table)) {
        const actual = name === 'Form1' ? [0, 0, ...seen.Form1.slice(2)] : seen[name];
        assert.ok(actual, `${name} is not shown`);
        const wanted = designed.map((v) => v * scale);
        if (actual.some((v, i) => Math.abs(v - wanted[i]) > slack)) {
          off.push(`${name}: ${actual.map((v) => v.toFixed(2))} for ${wanted.map((v) => v.toFixed(2))}`);
        }
      }
      assert.deepEqual(off, [], 'controls away from their designed places');
    });
  });
}
