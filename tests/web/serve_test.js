// serve_test.js: the page's server answers what it cannot read with 400 and keeps serving:
// broken escapes and NULs in the path, then the page itself, a missing file and a path that
// climbs out of its folder. Then its caching: an ETag on every file, a 304 for one the client
// holds (per encoding), a check on every use for the page and immutable files under a build id;
// a gzipped body is the file's as it is now, and a PNG goes out as it is.
//   node tests/web/serve_test.js
// Depends on: web/serve.js, node's standard modules only.
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('../../web/serve.js');

// The answer, its body as text after any gzip is undone.
function get(port, rawPath, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: rawPath, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => { chunks.push(chunk); });
      response.on('end', () => {
        let bytes = Buffer.concat(chunks);
        if (response.headers['content-encoding'] === 'gzip') bytes = zlib.gunzipSync(bytes);
        resolve({ status: response.statusCode, headers: response.headers, body: bytes.toString('utf8') });
      });
    }).on('error', reject);
  });
}

async function checkCaching(root, port) {
  fs.mkdirSync(path.join(root, '0123456789abcdef'));
  fs.writeFileSync(path.join(root, '0123456789abcdef', 'game.js'), 'game();');
  const page = await get(port, '/');
  assert.match(page.headers.etag || '', /^"[^"]+"$/, 'no ETag on the page');
  assert.equal(page.headers['cache-control'], 'no-cache');
  assert.equal((await get(port, '/', { 'If-None-Match': page.headers.etag })).status, 304);
  const gzipped = await get(port, '/', { 'Accept-Encoding': 'gzip' });
  assert.notEqual(gzipped.headers.etag, page.headers.etag, 'a gzipped body has the plain body\'s ETag');
  assert.equal((await get(port, '/', { 'Accept-Encoding': 'gzip', 'If-None-Match': page.headers.etag })).status, 200);
  assert.equal(gzipped.headers['content-encoding'], 'gzip');
  assert.equal(gzipped.body, '<title>page</title>');
  fs.writeFileSync(path.join(root, 'index.html'), '<title>rebuilt</title>');
  const rebuilt = await get(port, '/', { 'If-None-Match': page.headers.etag });
  assert.equal(rebuilt.status, 200, 'a changed page was not sent again');
  assert.equal(rebuilt.body, '<title>rebuilt</title>');
  // The gzipped body kept for the first page is not the rebuilt page's.
  assert.equal((await get(port, '/', { 'Accept-Encoding': 'gzip' })).body, '<title>rebuilt</title>', 'an old gzipped page');
  // A PNG is compressed already: sent as it is.
  fs.writeFileSync(path.join(root, 'icon.png'), 'not really a picture');
  const icon = await get(port, '/icon.png', { 'Accept-Encoding': 'gzip' });
  assert.equal(icon.headers['content-encoding'], undefined, 'a PNG gzipped');
  assert.equal(icon.body, 'not really a picture');
  const named = await get(port, '/0123456789abcdef/game.js');
  assert.match(named.headers['cache-control'], /immutable/, 'a build\'s file may not be kept');
  assert.equal((await get(port, '/0123456789abcdef/game.js', { 'If-None-Match': named.headers.etag })).status, 304);
}

async function main() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'ankh-serve-'));
  fs.writeFileSync(path.join(root, 'index.html'), '<title>page</title>');
  const server = await serve(root, '127.0.0.1', 0);
  const port = server.address().port;
  try {
    const cases = [
      ['/%E0%A4%A', 400],
      ['/%', 400],
      ['/game%00.js', 400],
      ['/', 200],
      ['/index.html', 200],
      ['/missing.js', 404],
      ['/..%2f..%2fetc%2fpasswd', 403],
    ];
    for (const [rawPath, status] of cases) {
      const answer = await get(port, rawPath);
      assert.equal(answer.status, status, `${rawPath}: ${answer.status}`);
    }
    assert.equal((await get(port, '/')).body, '<title>page</title>', 'the server stopped serving');
    await checkCaching(root, port);
    console.log(`serve.js: ${cases.length} requests answered as they should be, and cached as they should be`);
  } finally {
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
