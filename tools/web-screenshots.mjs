// The web page after its first question has been answered right from the
// keyboard, photographed in one engine at one device pixel ratio.
//   node tools/web-screenshots.mjs ENGINE RATIO FILE
// Needs MIRVALDE_WEB_SITE (the built site); WebKit runs under xvfb-run and
// takes its ratio from GDK_SCALE, which the caller sets.
import { launch } from '../tests/web/lib/drivers/index.mjs';
import { expectSeen } from '../tests/web/lib/form.mjs';
import { play } from '../tests/web/lib/play.mjs';
import { serve } from '../tests/web/lib/server.mjs';

const [engine, ratio, file] = process.argv.slice(2);
// The size WebKit's window is launched at (a resize there loses the
// keyboard focus on a server without a window manager).
const viewport = { width: 1024, height: 768 };

const server = await serve(process.env.MIRVALDE_WEB_SITE);
const driver = await launch(engine);
try {
  if (engine !== 'webkit') await driver.page.setViewport({ ...viewport, deviceScaleFactor: Number(ratio) });
  await driver.open(server.url);
  const shown = await driver.evaluate(() => devicePixelRatio);
  if (shown !== Number(ratio)) throw new Error(`${engine}: device pixel ratio ${shown}, not ${ratio}`);
  await play(driver, ['enter', 'right', 'enter', 'enter']);
  await expectSeen(driver, { mark: '○', focus: 'Command1' }, `${engine}: the first question answered right`);
  // WebKit's screenshot is its last painted frame: wait for the page's
  // changes to be painted, a frame and a little more.
  await driver.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(done, 200)))));
  await driver.screenshot(file);
} finally {
  await driver.close();
  await server.stop();
}
