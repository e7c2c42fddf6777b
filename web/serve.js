// serve.js: a small static file server for the built page (./play-web and the browser test).
//   node web/serve.js DIR [--host HOST] [--port PORT]   (--help: the usage)
// It sends the right types (application/wasm lets the browser compile while downloading) and
// gzips what the client accepts (once for each version of a file, at the best level, and not
// the PNGs, which are compressed already). Files in a folder named by a build id (web/stamp.js) never
// change and may be kept for ever; everything else is checked on every use, against an ETag of
// its bytes, so a rebuild is seen at once and an unchanged file costs a 304.
// Depends on: node's standard modules only.
'use strict';
const crypto = require('crypto');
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
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

const BUILD_FOLDER = /^\/[0-9a-f]{16}\//;
const PACKED = new Set(['.png']);

// The ETag names the bytes and the encoding sent: a gzipped body is another representation.
function etag(digest, gzipped) {
  return `"${digest}${gzipped ? '-gz' : ''}"`;
}

// Gzipped bodies by their plain bytes' digest: a page's files are asked for again and again,
// and the wasm takes a good while to pack at the best level. The last few versions are kept.
const packed = new Map();
const KEEP_PACKED = 32;
function gzippedBody(digest, bytes) {
  let body = packed.get(digest);
  if (!body) {
    body = zlib.gzipSync(bytes, { level: 9 });
    packed.set(digest, body);
    if (packed.size > KEEP_PACKED) packed.delete(packed.keys().next().value);
  }
  return body;
}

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
      const extension = path.extname(file);
      const gzipped = /\bgzip\b/.test(request.headers['accept-encoding'] || '') && !PACKED.has(extension);
      const digest = crypto.createHash('sha1').update(bytes).digest('base64url').slice(0, 22);
      const headers = {
        'Content-Type': TYPES[extension] || 'application/octet-stream',
        'Cache-Control': BUILD_FOLDER.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache',
        'ETag': etag(digest, gzipped),
        'Vary': 'Accept-Encoding',
      };
      const wanted = request.headers['if-none-match'];
      if (wanted && wanted.split(',').map((tag) => tag.trim().replace(/^W\//, '')).includes(headers.ETag)) {
        response.writeHead(304, headers).end();
        return;
      }
      if (gzipped) {
        bytes = gzippedBody(digest, bytes);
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

const USAGE = `usage: node web/serve.js DIR [--host HOST] [--port PORT]
Serves the built page in DIR (./play-web's build-web/page) on http://HOST:PORT/
(127.0.0.1:8080 unless told); --host 0.0.0.0 lets a phone on the same network open it.`;

// The command line, or an error line for the usage: one folder and the two options, nothing else.
function parseArguments(args) {
  const parsed = { root: null, host: '127.0.0.1', port: 8080, help: false };
  for (let i = 0; i < args.length; i++) {
    const a = args[i];
    if (a === '--help' || a === '-h') parsed.help = true;
    else if (a === '--host' || a === '--port') {
      if (i + 1 >= args.length || args[i + 1] === '') return { error: `${a} needs a value` };
      const value = args[++i];
      if (a === '--host') parsed.host = value;
      else if (!/^[0-9]+$/.test(value) || Number(value) > 65535) return { error: '--port takes a number from 0 to 65535' };
      else parsed.port = Number(value);
    } else if (a.startsWith('-')) return { error: `unknown option ${a}` };
    else if (parsed.root !== null) return { error: `one folder only, not ${a} as well` };
    else parsed.root = a;
  }
  if (!parsed.help && parsed.root === null) return { error: 'which folder to serve?' };
  return parsed;
}

module.exports = { serve, parseArguments };

if (require.main === module) {
  const parsed = parseArguments(process.argv.slice(2));
  if (parsed.help) {
    console.log(USAGE);
    process.exit(0);
  }
  if (parsed.error) {
    console.error(`serve.js: ${parsed.error}\n${USAGE}`);
    process.exit(2);
  }
  const { root, host, port } = parsed;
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
