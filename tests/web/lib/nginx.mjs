// Debian's nginx as a school runs it, with its stock types
// (/etc/nginx/mime.types) and a generic school policy header, serving the
// site from a folder, /school/mirvalde/. Started by the test on 127.0.0.1
// in the foreground, from a configuration, pid file and temporary paths of
// its own, and stopped by it: no system service is touched.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { chmod, cp, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { sitePath } from './server.mjs';

export const nginx = process.env.MIRVALDE_NGINX ?? '/usr/sbin/nginx';

/// The policy a school might send for every page of its site.
export const schoolHeaders = {
  'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'",
  'X-Content-Type-Options': 'nosniff',
};

async function freePort() {
  const probe = createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

const configuration = (dir, port) => `
# nginx for one test, in ${dir}.
daemon off;
master_process on;
worker_processes 1;
pid ${dir}/nginx.pid;
error_log ${dir}/error.log;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log ${dir}/access.log;
  client_body_temp_path ${dir}/temp/body;
  proxy_temp_path ${dir}/temp/proxy;
  fastcgi_temp_path ${dir}/temp/fastcgi;
  uwsgi_temp_path ${dir}/temp/uwsgi;
  scgi_temp_path ${dir}/temp/scgi;
  server {
    listen 127.0.0.1:${port};
    root ${dir}/root;
${Object.entries(schoolHeaders).map(([name, value]) => `    add_header ${name} "${value}" always;`).join('\n')}
  }
}
`;

/// Serves a copy of `site` at http://127.0.0.1:PORT/school/mirvalde/ until
/// stop(); `folder` is that copy, for a test to change as an upload would.
export async function serveWithNginx(site) {
  const dir = await mkdtemp(join(tmpdir(), 'mirvalde-nginx-'));
  // nginx's workers run as nobody when it is started as root.
  await chmod(dir, 0o755);
  const folder = join(dir, 'root', sitePath);
  await mkdir(join(dir, 'temp'), { recursive: true });
  await cp(site, folder, { recursive: true });
  const port = await freePort();
  await writeFile(join(dir, 'nginx.conf'), configuration(dir, port));
  let process = null;
  const origin = `http://127.0.0.1:${port}`;
  const served = {
    origin,
    url: origin + sitePath,
    folder,
    requests: [],
    async start() {
      process = spawn(nginx, ['-p', dir, '-c', join(dir, 'nginx.conf'), '-e', join(dir, 'error.log')], { stdio: 'inherit' });
      // Up once it answers.
      for (let tries = 0; ; ++tries) {
        if (process.exitCode !== null) throw new Error(`nginx exited with ${process.exitCode}: see ${dir}/error.log`);
        try {
          await fetch(origin + '/');
          return;
        } catch (error) {
          if (tries > 100) throw error;
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
      }
    },
    /// Stops nginx; start() starts it again. The folder stays until close().
    async stop() {
      if (!process || process.exitCode !== null) return;
      const exited = once(process, 'exit');
      process.kill('SIGTERM');
      await exited;
      process = null;
    },
    async close() {
      await served.stop();
      await rm(dir, { recursive: true, force: true });
    },
  };
  await served.start();
  return served;
}
