// The banner and the credit strip on a classroom's big screen: the form is
// scaled to the window, and each picture must stay sharp at the size it is
// shown, on plain and dense screens. A picture is sharp when it is a vector
// (SVG with no raster inside) or when its drawing has at least a device
// pixel for each device pixel it covers.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { siteFolder } from '../lib/form.mjs';
import { browserSession } from '../lib/session.mjs';

const session = browserSession('chromium');

// Each picture of the form: its designed width, its box on the page, the
// size of the drawing the browser chose in its own pixels (an image's
// naturalWidth would divide a drawing picked from a srcset by its density),
// and whether it came as a vector.
const pictures = () =>
  session.driver.evaluate(async () => {
    const found = [];
    for (const image of document.querySelectorAll('#Form1 img')) {
      await image.decode();
      const box = image.getBoundingClientRect();
      const drawing = new Image();
      drawing.src = image.currentSrc;
      await drawing.decode();
      const response = await fetch(image.currentSrc);
      const type = response.headers.get('Content-Type') ?? '';
      const text = await response.text();
      found.push({
        id: image.id,
        designed: Number(image.getAttribute('width')),
        shown: [box.width, box.height],
        natural: [drawing.naturalWidth, drawing.naturalHeight],
        vector: type.startsWith('image/svg+xml') && !/<image\b/.test(text),
      });
    }
    return { ratio: devicePixelRatio, found };
  });

const screens = [
  { name: 'a whiteboard, 1920×1080', width: 1920, height: 1080, ratio: 1 },
  { name: 'a 4K projector, 3840×2160', width: 3840, height: 2160, ratio: 1 },
  { name: 'a dense laptop screen, 1350×940 at ratio 2', width: 1350, height: 940, ratio: 2 },
];

describe('every picture sharp at the size the page shows it', () => {
  for (const screen of screens) {
    test(screen.name, async () => {
      const { width, height, ratio } = screen;
      await session.driver.page.setViewport({ width, height, deviceScaleFactor: ratio });
      await session.open();
      const { ratio: seenRatio, found } = await pictures();
      await session.shot(`pictures-${width}x${height}-ratio${ratio}`);
      assert.equal(seenRatio, ratio);
      assert.deepEqual(found.map((p) => p.id).sort(), ['Image1', 'Image2']);
      for (const picture of found) {
        console.log(`${width}×${height} at ${ratio}: ${picture.id} shown ${picture.shown.map((v) => v.toFixed(0)).join('×')},`,
          picture.vector ? 'a vector' : `drawn ${picture.natural.join('×')}`);
        // The form is shown larger than designed on these screens.
        assert.ok(picture.shown[0] > 2 * picture.designed, `${picture.id} is not enlarged: ${picture.shown}`);
        if (picture.vector) continue;
        const needed = picture.shown.map((v) => Math.ceil(v * ratio - 0.5));
        assert.ok(picture.natural[0] >= needed[0] && picture.natural[1] >= needed[1],
          `${picture.id}: a drawing of ${picture.natural.join('×')} shown on ${needed.join('×')} device pixels`);
      }
    });
  }
});

// The vectors are the GIFs the window shows, drawn again: rendered at their
// designed size they match the GIF's pixels, colours and lettering in the
// same place (a letter a pixel off would match one of its shifted copies better).
describe('the vector pictures look as the window\'s', () => {
  for (const name of ['title', 'credit']) {
    test(name, async () => {
      const assets = new URL('../../../assets/', import.meta.url);
      const dataUrl = (type, bytes) => `data:${type};base64,${bytes.toString('base64')}`;
      const vector = dataUrl('image/svg+xml', await readFile(join(siteFolder(), `${name}.svg`)));
      const raster = dataUrl('image/gif', await readFile(new URL(`${name}.gif`, assets)));
      await session.driver.page.setViewport({ width: 800, height: 600, deviceScaleFactor: 1 });
      await session.driver.page.goto('about:blank');
      const errors = await session.driver.evaluate(async (vector, raster) => {
        const pixels = async (source) => {
          const image = new Image();
          image.src = source;
          await image.decode();
          const canvas = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
          const context = canvas.getContext('2d');
          context.drawImage(image, 0, 0);
          return context.getImageData(0, 0, canvas.width, canvas.height);
        };
        const [drawn, gif] = [await pixels(vector), await pixels(raster)];
        if (drawn.width !== gif.width || drawn.height !== gif.height) {
          return { size: [drawn.width, drawn.height, gif.width, gif.height] };
        }
        // The mean difference of each colour channel, 0 to 1, over the
        // picture less a pixel at each edge, with the vector moved by dx, dy.
        const { width, height } = gif;
        const error = (dx, dy) => {
          let sum = 0;
          let count = 0;
          for (let y = 1; y < height - 1; ++y) {
            for (let x = 1; x < width - 1; ++x) {
              const a = 4 * (y * width + x);
              const b = 4 * ((y + dy) * width + x + dx);
              for (let c = 0; c < 3; ++c) sum += Math.abs(gif.data[a + c] - drawn.data[b + c]);
              count += 3;
            }
          }
          return sum / count / 255;
        };
        const shifted = {};
        for (const dy of [-1, 0, 1]) {
          for (const dx of [-1, 0, 1]) shifted[`${dx},${dy}`] = error(dx, dy);
        }
        return { shifted };
      }, vector, raster);
      assert.ok(errors.shifted, `sizes differ: ${errors.size}`);
      const here = errors.shifted['0,0'];
      console.log(`${name}: mean difference ${here.toFixed(4)}; moved a pixel:`,
        Object.entries(errors.shifted).filter(([k]) => k !== '0,0').map(([k, v]) => `${k} ${v.toFixed(4)}`).join(', '));
      assert.ok(here < 0.03, `${name}.svg differs from ${name}.gif by ${here.toFixed(4)} on average`);
      for (const [shift, error] of Object.entries(errors.shifted)) {
        assert.ok(shift === '0,0' || error > here, `${name}.svg matches ${name}.gif better moved by ${shift}`);
      }
    });
  }
});
