// serve_memory.js: the page's server's peak memory while it answers many requests for one file
// at once. A figure, not a test: it starts the server as a process of its own, asks for the
// file N times in parallel (one connection each), checks every body is whole, and prints the
// server's peak resident memory (VmHWM) before and after, with the time the requests took.
//   node tests/web/serve_memory.js --page build-web/page [--file PATH] [--requests N] [--gzip]
//                                  [--server web/serve.js]
// PATH is relative to the page (the build's game.wasm unless told); --gzip asks for gzip as a
// browser does; --server measures another copy of the server, an older one for instance.
// Depends on: node's standard modules only; Linux's /proc for the figure.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const pageDir = option('--page', 'build-web/page');
const server = option('--server', path.join(__dirname, '../../web/serve.js'));
const requests = Number(option('--requests', '2000'));
const gzip = process.argv.includes('--gzip');
const build = fs.readdirSync(pageDir).find((entry) => /^[0-9a-f]{16}$/.test(entry));
const file = option('--file', `${build}/game.wasm`);

// Peak and current resident memory of a process, in MB.
function memory(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  const kb = (field) => Number(new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(status)[1]);
  return { peak: kb('VmHWM') / 1024, now: kb('VmRSS') / 1024 };
}

function started(child) {
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve(Number(m[1]));
    });
    child.once('exit', (code) => reject(new Error(`the server ended (${code}) before it listened`)));
  });
}

function fetchOnce(agent, port) {
  return new Promise((resolve, reject) => {
    const headers = gzip ? { 'Accept-Encoding': 'gzip' } : {};
    http.get({ host: '127.0.0.1', port, path: `/${file}`, agent, headers }, (response) => {
      let bytes = 0;
      response.on('data', (chunk) => { bytes += chunk.length; });
      response.on('end', () => {
        const length = Number(response.headers['content-length']);
        if (response.statusCode !== 200 || bytes !== length) {
          reject(new Error(`status ${response.statusCode}, ${bytes} of ${length} bytes`));
        } else resolve(bytes);
      });
      response.on('error', reject);
    }).on('error', reject);
  });
}

async function main() {
  const child = spawn(process.execPath, [server, pageDir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const port = await started(child);
    // One request first: whatever the server keeps once (a digest, a gzipped copy) is made.
    const agent = new http.Agent({ keepAlive: false, maxSockets: requests + 1 });
    await fetchOnce(agent, port);
    const before = memory(child.pid);
    const start = Date.now();
    const sizes = await Promise.all(Array.from({ length: requests }, () => fetchOnce(agent, port)));
    const after = memory(child.pid);
    console.log(`${option('--server', 'web/serve.js')}: ${requests} parallel requests for ${file}` +
                `${gzip ? ' (gzip)' : ''}, ${sizes[0]} bytes each, in ${Date.now() - start} ms; ` +
                `server's peak resident memory ${before.peak.toFixed(1)} MB before, ${after.peak.toFixed(1)} MB after`);
  } finally {
    child.kill();
  }
}

main().catch((error) => {
  console.error(`serve_memory: ${error.message}`);
  process.exit(1);
});
