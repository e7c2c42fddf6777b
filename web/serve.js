// serve.js: a small static file server for the built page (./web and the browser test).
//   node web/serve.js DIR [--host HOST] [--port PORT]
// It sends the right types (application/wasm lets the browser compile while downloading),
// gzips what the client accepts, and asks for no caching so that a rebuild is seen at once.
// Depends on: node's standard modules only.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// The request's path as a name, or null when it is no name at all: a broken escape
// (/%E0%A4%A) or a NUL would otherwise throw out of the handler and end the server.
function requestedName(url) {
  try {
    const name = decodeURIComponent(new URL(url, 'http://x').pathname);
    return name.includes('\0') ? null : name;
  } catch (error) {
    return null;
  }
}

function serve(root, host, port) {
  root = path.resolve(root);
  const server = http.createServer((request, response) => {
    const name = requestedName(request.url);
    if (name === null) {
      response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request\n');
      return;
    }
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        bytes = zlib.gzipSync(bytes);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = bytes.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const root = args[0];
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8080'));
  if (!root || !Number.isInteger(port)) {
    console.error('usage: node web/serve.js DIR [--host HOST] [--port PORT]');
    process.exit(2);
  }
  serve(root, host, port).then((server) => {
    const port = server.address().port;
    // Listening on every interface: the addresses a phone on the same network can open.
    const hosts = host === '0.0.0.0' || host === '::'
      ? Object.values(require('os').networkInterfaces()).flat().filter((a) => a.family === 'IPv4' && !a.internal)
          .map((a) => a.address)
      : [host];
    for (const h of hosts.length ? hosts : ['127.0.0.1']) console.log(`Ankh Runner: http://${h}:${port}/`);
    console.log('(Ctrl-C stops the server)');
  }, (error) => {
    console.error(`serve.js: ${error.message}`);
    process.exit(1);
  });
}
