// Debian's web servers as a school runs them, each with its stock types
// and a generic school policy header, serving the site from a folder,
// /school/mirvalde/. Started by the test on 127.0.0.1 in the foreground,
// from a configuration, pid file and temporary paths of its own, and
// stopped by it: no system service is touched.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { chmod, cp, mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { sitePath } from './server.mjs';

/// The policy a school might send for every page of its site.
export const schoolHeaders = {
  'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'",
  'X-Content-Type-Options': 'nosniff',
};
const headerLines = (format) => Object.entries(schoolHeaders).map(([name, value]) => format(name, value)).join('\n');
const asRoot = process.getuid?.() === 0;

// Each server: its program, its configuration for a folder `dir` (the site
// under dir/root) and a port, and its command line.
export const servers = {
  nginx: {
    program: process.env.MIRVALDE_NGINX ?? '/usr/sbin/nginx',
    configuration: (dir, port) => `
daemon off;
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
${headerLines((name, value) => `    add_header ${name} "${value}" always;`)}
  }
}
`,
    command: (program, dir, config) => [program, '-p', dir, '-c', config, '-e', join(dir, 'error.log')],
  },
  // Apache with the modules a stock Debian install enables that serving
  // files needs, its types from /etc/mime.types, and mod_headers (which a
  // stock install leaves off: a2enmod headers).
  apache2: {
    program: process.env.MIRVALDE_APACHE2 ?? '/usr/sbin/apache2',
    configuration: (dir, port) => {
      const modules = '/usr/lib/apache2/modules';
      return `
${['mpm_event', 'authz_core', 'dir', 'mime', 'headers']
  .map((name) => `LoadModule ${name}_module ${modules}/mod_${name}.so`).join('\n')}
${asRoot ? 'User nobody\nGroup nogroup' : ''}
ServerName 127.0.0.1
Listen 127.0.0.1:${port}
PidFile ${dir}/apache2.pid
DefaultRuntimeDir ${dir}/temp
Mutex file:${dir}/temp default
ErrorLog ${dir}/error.log
TypesConfig /etc/mime.types
DocumentRoot ${dir}/root
DirectoryIndex index.html
<Directory ${dir}/root>
  Require all granted
</Directory>
${headerLines((name, value) => `Header always set ${name} "${value}"`)}
`;
    },
    command: (program, dir, config) => [program, '-f', config, '-DFOREGROUND'],
  },
  caddy: {
    program: process.env.MIRVALDE_CADDY ?? '/usr/bin/caddy',
    configuration: (dir, port) => `
{
  admin off
  auto_https off
  storage file_system ${dir}/temp/caddy
}
http://127.0.0.1:${port} {
  root * ${dir}/root
  file_server
${headerLines((name, value) => `  header ${name} "${value}"`)}
}
`,
    command: (program, dir, config) => [program, 'run', '--config', config, '--adapter', 'caddyfile'],
  },
};

async function freePort() {
  const probe = createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

/// Serves a copy of `site` with server `name` (of `servers`) at
/// http://127.0.0.1:PORT/school/mirvalde/ until stop(); `folder` is that
/// copy, for a test to change as an upload would.
export async function serveWith(name, site) {
  const server = servers[name];
  const dir = await mkdtemp(join(tmpdir(), `mirvalde-${name}-`));
  // Workers of a server started as root run as nobody.
  await chmod(dir, 0o755);
  const folder = join(dir, 'root', sitePath);
  await mkdir(join(dir, 'temp'), { recursive: true });
  await cp(site, folder, { recursive: true });
  // The school's own home page, outside the drill's folder (where caddy
  // would answer an empty 404, which Chromium replaces by a page of its own).
  await writeFile(join(dir, 'root', 'index.html'), '<!DOCTYPE html>\n<title>School</title>\n');
  const port = await freePort();
  const config = join(dir, `${name}.conf`);
  await writeFile(config, server.configuration(dir, port));
  const [program, ...args] = server.command(server.program, dir, config);
  let process = null;
  const origin = `http://127.0.0.1:${port}`;
  const served = {
    name,
    origin,
    url: origin + sitePath,
    folder,
    async start() {
      process = spawn(program, args, {
        stdio: ['ignore', 'ignore', 'inherit'],
        env: { ...globalThis.process.env, HOME: dir, XDG_DATA_HOME: join(dir, 'temp'), XDG_CONFIG_HOME: join(dir, 'temp') },
      });
      // Up once it answers.
      for (let tries = 0; ; ++tries) {
        if (process.exitCode !== null) throw new Error(`${name} exited with ${process.exitCode} (its errors above)`);
        try {
          await fetch(origin + '/');
          return;
        } catch (error) {
          if (tries > 200) throw error;
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
      }
    },
    /// Stops the server; start() starts it again. The folder stays until close().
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
  try {
    await served.start();
  } catch (error) {
    await rm(dir, { recursive: true, force: true });
    throw error;
  }
  return served;
}
