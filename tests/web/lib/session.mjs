// One browser and one server for a test file: the site served under a
// sub-folder, the engine named by MIRVALDE_BROWSER, a fresh page per test.
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { launch } from './drivers/index.mjs';
import { siteFolder } from './form.mjs';
import { serve } from './server.mjs';

export function browserSession(engine = process.env.MIRVALDE_BROWSER) {
  const session = { engine };
  before(async () => {
    session.server = await serve(siteFolder());
    session.driver = await launch(engine);
  });
  after(async () => {
    await session.driver?.close();
    await session.server?.stop();
  });
  /// A fresh page: a new drill, idle.
  session.open = () => session.driver.open(session.server.url);
  /// Keeps a picture of the page in MIRVALDE_WEB_SHOTS, when set.
  session.shot = async (name) => {
    const folder = process.env.MIRVALDE_WEB_SHOTS;
    if (!folder) return;
    await mkdir(folder, { recursive: true });
    await session.driver.screenshot(join(folder, `${engine}-${name}.png`));
  };
  return session;
}
