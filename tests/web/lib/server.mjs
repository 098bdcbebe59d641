// A static file server for the built site, as a school's web server would
// serve it: under a sub-folder, with the types browsers insist on (a .wasm
// must come as application/wasm to be compiled while it streams in). Every
// request is recorded, so a test can say what the page asked for.
import { createReadStream } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.gif': 'image/gif',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.txt': 'text/plain; charset=utf-8',
};

export const sitePath = '/school/mirvalde/';

// The file under `root` that `pathname` names, or null when it lies outside.
function fileFor(root, pathname) {
  if (!pathname.startsWith(sitePath)) return null;
  let relative = decodeURIComponent(pathname.slice(sitePath.length));
  if (relative === '' || relative.endsWith('/')) relative += 'index.html';
  const file = normalize(join(root, relative));
  return file.startsWith(normalize(root) + sep) ? file : null;
}

// `faults` maps a file's name to what goes wrong with it: { missing: true },
// { cutOff: true } (its first half only), { type: 'some/type' }, with
// { nosniff: true } the header that holds browsers to that type, { until:
// promise } answered only once the promise has settled, { holdAt: 'text',
// until: promise } the file up to that text at once and the rest once the
// promise has settled, or { prepend: 'text' }, a test's own code before the
// file's.
async function answer(root, { faults, headers, redirectFolder }, request, response) {
  const { pathname } = new URL(request.url, 'http://localhost');
  if (pathname === sitePath.slice(0, -1)) {
    response.writeHead(301, { Location: sitePath }).end();
    return 301;
  }
  if (redirectFolder && pathname === sitePath) {
    response.writeHead(302, { Location: sitePath + 'index.html', ...headers }).end();
    return 302;
  }
  const file = fileFor(root, pathname);
  const info = file && (await stat(file).catch(() => null));
  const fault = faults.get(pathname.slice(sitePath.length)) ?? {};
  if (!info?.isFile() || fault.missing) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    return 404;
  }
  // Held back until the test lets it go, as a slow network would hold it.
  if (!fault.holdAt) await fault.until;
  const size = fault.cutOff ? info.size >> 1 : info.size;
  const prefix = Buffer.from(fault.prepend ?? '');
  response.writeHead(200, {
    'Content-Type': fault.type ?? types[extname(file)] ?? 'application/octet-stream',
    'Content-Length': prefix.length + size,
    'Cache-Control': 'no-cache',
    ...(fault.nosniff && { 'X-Content-Type-Options': 'nosniff' }),
    ...headers,
  });
  if (request.method === 'HEAD') {
    response.end();
    return 200;
  }
  response.write(prefix);
  if (fault.holdAt) {
    const body = await readFile(file);
    const at = body.indexOf(fault.holdAt);
    if (at < 0) throw new Error(`${file} has no ${fault.holdAt}`);
    response.write(body.subarray(0, at));
    await fault.until;
    response.end(body.subarray(at));
    return 200;
  }
  createReadStream(file, { end: size - 1 }).pipe(response);
  return 200;
}

/// Serves `root` at http://127.0.0.1:PORT/school/mirvalde/ until stop().
export async function serve(root) {
  const requests = [];
  const server = createServer((request, response) => {
    // Down: the connection fails, as when the device is offline.
    if (served.down) {
      request.socket.destroy();
      return;
    }
    const entry = { method: request.method, url: request.url, status: 0 };
    requests.push(entry);
    answer(root, served, request, response).then(
      (status) => (entry.status = status),
      (error) => {
        entry.status = 500;
        response.writeHead(500).end(String(error));
      },
    );
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const served = {
    origin,
    url: origin + sitePath,
    requests,
    async stop() {
      server.closeAllConnections();
      await new Promise((resolve) => server.close(resolve));
    },
    /// While true, every connection fails; the server stays, to come back.
    down: false,
    /// What goes wrong with which file (see answer()).
    faults: new Map(),
    /// Headers of the school's own sent with every file, a security policy say.
    headers: {},
    /// While true, the folder's address is redirected to its index.html,
    /// as some hosts do.
    redirectFolder: false,
  };
  return served;
}
