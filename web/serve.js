// serve.js: a small static file server for the built page (./play-web and the browser test).
//   node web/serve.js DIR [--host HOST] [--port PORT]   (--help: the usage)
// It answers GET and HEAD only, and only with a file whose real path, links followed, lies
// inside DIR's. It sends the right types (application/wasm lets the browser compile while
// downloading) and gzips what the client accepts (once for each version of a file, at the best
// level, and not the PNGs, which are compressed already). Files really in a folder named by a
// build id (web/stamp.js) never change and may be kept for ever; everything else is checked on
// every use, against an ETag of its bytes, so a rebuild is seen at once and an unchanged file
// costs a 304. Files are streamed through a small buffer per request, and what is kept between
// requests (digests, gzipped copies) is bounded, so many clients at once cost little memory.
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

const BUILD_ID = /^[0-9a-f]{16}$/;
const PACKED = new Set(['.png']);
const ALLOWED = 'GET, HEAD';

// The ETag names the bytes and the encoding sent: a gzipped body is another representation.
function etag(digest, gzipped) {
  return `"${digest}${gzipped ? '-gz' : ''}"`;
}

// Whether an If-None-Match field holds the representation's tag: "*" holds any, and a list of
// tags is compared weakly, a W/ before a tag making no difference.
function noneMatchHolds(field, tag) {
  if (field === undefined) return false;
  if (/(?:^|,)\s*\*\s*(?=,|$)/.test(field)) return true;
  const opaque = (t) => t.replace(/^W\//, '');
  return (field.match(/(?:W\/)?"[^"]*"/g) || []).some((t) => opaque(t) === opaque(tag));
}

// A small cache of promises, the oldest dropped first (a hit counts as new), held to at most
// `count` entries and `bytes` of values; a promise that fails is forgotten.
function keeper(count, bytes = Infinity, sizeOf = () => 0) {
  const entries = new Map();
  let held = 0;
  const drop = (key) => {
    const entry = entries.get(key);
    entries.delete(key);
    held -= entry.size;
  };
  return (key, make) => {
    let entry = entries.get(key);
    if (entry) {
      entries.delete(key);
      entries.set(key, entry);
      return entry.value;
    }
    entry = { value: make(), size: 0 };
    entries.set(key, entry);
    entry.value.then((value) => {
      if (entries.get(key) !== entry) return;
      entry.size = sizeOf(value);
      held += entry.size;
      for (const oldest of entries.keys()) {
        if (held <= bytes && entries.size <= count) break;
        drop(oldest);
      }
    }, () => {
      if (entries.get(key) === entry) drop(key);
    });
    while (entries.size > count) drop(entries.keys().next().value);
    return entry.value;
  };
}

// The digest of a file's bytes, kept by the file's identity (device, inode, size and change
// times), so that a file is read for it once a version, however many ask at once.
const digests = keeper(1024);
function digestOf(handle, stats) {
  const identity = [stats.dev, stats.ino, stats.size, stats.mtimeNs, stats.ctimeNs].join(':');
  return digests(identity, () => new Promise((resolve, reject) => {
    const hash = crypto.createHash('sha1');
    const finish = () => resolve(hash.digest('base64url').slice(0, 22));
    if (stats.size === 0n) return finish();
    handle.createReadStream({ start: 0, end: Number(stats.size) - 1, autoClose: false })
      .on('data', (chunk) => hash.update(chunk)).on('end', finish).on('error', reject);
  }));
}

// Gzipped bodies by their plain bytes' digest, made once each at the best level (the wasm takes
// a good while to pack), kept to a bounded size and sent as one shared buffer to every client.
// A file too large to keep packed goes out as it is.
const PACK_LIMIT = 16 * 1024 * 1024;
const gzippedCopies = keeper(64, 64 * 1024 * 1024, (body) => body.length);
function gzippedBody(digest, handle, size) {
  return gzippedCopies(digest, () => new Promise((resolve, reject) => {
    const chunks = [];
    const packer = zlib.createGzip({ level: 9 });
    packer.on('data', (chunk) => chunks.push(chunk)).on('end', () => resolve(Buffer.concat(chunks))).on('error', reject);
    if (size === 0) return packer.end();
    const source = handle.createReadStream({ start: 0, end: size - 1, autoClose: false });
    source.on('error', reject).pipe(packer);
  }));
}

// The open file's bytes to the response, a chunk at a time through one buffer of the request's
// own, read again only once the last chunk has gone to the socket: a request holds that buffer
// and no more, however slow its client, and leaves nothing behind for the collector. A file
// found shorter than its Content-Length (rewritten in place) cuts the connection rather than
// leave the client waiting.
const STREAM_CHUNK = 16 * 1024;
async function streamBody(handle, size, response) {
  const closed = new Promise((resolve) => response.once('close', () => resolve(false)));
  const buffer = Buffer.allocUnsafe(Math.min(STREAM_CHUNK, size));
  for (let sent = 0; sent < size;) {
    const { bytesRead } = await handle.read(buffer, 0, Math.min(buffer.length, size - sent), sent);
    if (bytesRead === 0 || response.destroyed) return response.destroy();
    const written = new Promise((resolve) => response.write(buffer.subarray(0, bytesRead), (error) => resolve(!error)));
    if (!(await Promise.race([written, closed]))) return response.destroy();
    sent += bytesRead;
  }
  response.end();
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

// A file's real path relative to the served folder's, or null when it lies outside (a link
// out of the folder) or is not there at all.
async function realName(realRoot, file) {
  let real;
  try {
    real = await fs.promises.realpath(file);
  } catch (error) {
    return null;
  }
  const relative = path.relative(realRoot, real);
  if (relative === '' || relative === '..' || relative.startsWith(`..${path.sep}`) || path.isAbsolute(relative)) return null;
  return relative;
}

function plain(response, status, text, headers = {}) {
  response.writeHead(status, { 'Content-Type': 'text/plain', ...headers }).end(text ? `${text}\n` : undefined);
}

async function answer(root, realRoot, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    return plain(response, 405, 'only GET and HEAD', { 'Allow': ALLOWED });
  }
  const name = requestedName(request.url);
  if (name === null) return plain(response, 400, 'bad request');
  const file = path.join(root, name === '/' ? 'index.html' : name);
  if (!file.startsWith(root + path.sep)) return plain(response, 403);
  const relative = await realName(realRoot, file);
  let handle = null;
  try {
    handle = relative === null ? null : await fs.promises.open(path.join(realRoot, relative), 'r');
  } catch (error) {
    // Not there any more, or not ours to read: either way, nothing to serve.
  }
  if (handle === null) return plain(response, 404, 'not found');
  try {
    const stats = await handle.stat({ bigint: true });
    if (!stats.isFile()) return plain(response, 404, 'not found');
    const size = Number(stats.size);
    const extension = path.extname(relative);
    const gzipped = /\bgzip\b/.test(request.headers['accept-encoding'] || '') && !PACKED.has(extension) && size <= PACK_LIMIT;
    const digest = await digestOf(handle, stats);
    // Only a file that really is in a build's folder is kept for a year: the name as it was
    // asked for may climb in and out of one (/ID%2f..%2findex.html) or pass through a link.
    const parts = relative.split(path.sep);
    const headers = {
      'Content-Type': TYPES[extension] || 'application/octet-stream',
      'Cache-Control': parts.length > 1 && BUILD_ID.test(parts[0]) ? 'public, max-age=31536000, immutable' : 'no-cache',
      'ETag': etag(digest, gzipped),
      'Vary': 'Accept-Encoding',
    };
    if (noneMatchHolds(request.headers['if-none-match'], headers.ETag)) {
      response.writeHead(304, headers).end();
      return;
    }
    if (gzipped) {
      const body = await gzippedBody(digest, handle, size);
      headers['Content-Encoding'] = 'gzip';
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
      return;
    }
    headers['Content-Length'] = size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else await streamBody(handle, size, response);
  } finally {
    await handle.close();
  }
}

function serve(root, host, port) {
  root = path.resolve(root);
  let realRoot;
  try {
    realRoot = fs.realpathSync(root);
  } catch (error) {
    return Promise.reject(new Error(`no folder ${root} to serve`));
  }
  const server = http.createServer((request, response) => {
    answer(root, realRoot, request, response).catch((error) => {
      if (!response.headersSent) plain(response, 500, 'cannot read the file');
      else response.destroy(error);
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
