// serve_test.js: the page's server answers what it cannot read with 400 and keeps serving:
// broken escapes and NULs in the path, then the page itself, a missing file and a path that
// climbs out of its folder; links out of the folder are not followed, and only GET and HEAD are
// answered. Then its caching: an ETag on every file, a 304 for one the client holds (per
// encoding, If-None-Match as HTTP reads it), a check on every use for the page and immutable
// files only really under a build id; a gzipped body is the file's as it is now, and a PNG goes
// out as it is. Last, files larger than the server's buffer, and empty ones, come whole.
//   node tests/web/serve_test.js
// Depends on: web/serve.js, node's standard modules only.
'use strict';
const assert = require('assert');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('../../web/serve.js');

// The answer, its body after any gzip is undone, as bytes and as text.
function ask(port, method, rawPath, headers = {}) {
  return new Promise((resolve, reject) => {
    http.request({ host: '127.0.0.1', port, method, path: rawPath, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => { chunks.push(chunk); });
      response.on('end', () => {
        const sent = Buffer.concat(chunks);
        const bytes = response.headers['content-encoding'] === 'gzip' ? zlib.gunzipSync(sent) : sent;
        resolve({ status: response.statusCode, headers: response.headers, sent, bytes, body: bytes.toString('utf8') });
      });
    }).on('error', reject).end();
  });
}
const get = (port, rawPath, headers) => ask(port, 'GET', rawPath, headers);

// Links out of the served folder, a file's and a folder's, are not followed; one inside is.
// Anything but GET and HEAD is refused, saying what is allowed.
async function checkLinksAndMethods(root, port) {
  const outside = fs.mkdtempSync(path.join(os.tmpdir(), 'ankh-outside-'));
  try {
    fs.writeFileSync(path.join(outside, 'secret.txt'), 'not for the page');
    fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(root, 'leak.txt'));
    fs.symlinkSync(outside, path.join(root, 'out'));
    fs.symlinkSync('index.html', path.join(root, 'inside.html'));
    for (const [rawPath, status] of [['/leak.txt', 404], ['/out/secret.txt', 404], ['/out', 404], ['/inside.html', 200]]) {
      const answer = await get(port, rawPath);
      assert.equal(answer.status, status, `${rawPath}: ${answer.status}`);
      assert.ok(!answer.body.includes('not for the page'), `${rawPath} sent a file from outside the folder`);
    }
  } finally {
    for (const name of ['leak.txt', 'out', 'inside.html']) fs.rmSync(path.join(root, name), { force: true });
    fs.rmSync(outside, { recursive: true, force: true });
  }
  for (const method of ['POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH']) {
    const answer = await ask(port, method, '/index.html');
    assert.equal(answer.status, 405, `${method}: ${answer.status}`);
    assert.equal(answer.headers.allow, 'GET, HEAD', `${method}: Allow ${answer.headers.allow}`);
  }
  const head = await ask(port, 'HEAD', '/index.html');
  assert.equal(head.status, 200);
  assert.equal(head.headers['content-length'], String('<title>page</title>'.length));
  assert.equal(head.sent.length, 0, 'HEAD sent a body');
}

// If-None-Match as HTTP reads it: "*" holds any file there is, a list holds each of its tags,
// and a weak tag matches a strong one of the same bytes.
async function checkNoneMatch(port) {
  const tag = (await get(port, '/')).headers.etag;
  const cases = [
    ['GET', '/', '*', 304],
    ['HEAD', '/', '*', 304],
    ['GET', '/missing.js', '*', 404],
    ['GET', '/', `"elsewhere", ${tag}`, 304],
    ['GET', '/', `"elsewhere",${tag}`, 304],
    ['GET', '/', `W/${tag}`, 304],
    ['GET', '/', '"elsewhere", W/"another"', 200],
  ];
  for (const [method, rawPath, field, status] of cases) {
    const answer = await ask(port, method, rawPath, { 'If-None-Match': field });
    assert.equal(answer.status, status, `${method} ${rawPath} If-None-Match ${field}: ${answer.status}`);
    if (status === 304) assert.equal(answer.headers.etag, tag);
  }
}

// A file many times the server's buffer, plain and gzipped, and an empty one, arrive whole.
async function checkWholeFiles(root, port) {
  // Half noise, half text, so that the gzipped copy is large as well.
  const large = Buffer.concat([crypto.randomBytes(1536 * 1024 + 17), Buffer.from('sand and stone '.repeat(100000))]);
  fs.writeFileSync(path.join(root, 'large.data'), large);
  fs.writeFileSync(path.join(root, 'empty.js'), '');
  for (const headers of [{}, { 'Accept-Encoding': 'gzip' }]) {
    const big = await get(port, '/large.data', headers);
    assert.equal(big.status, 200);
    assert.equal(Number(big.headers['content-length']), big.sent.length);
    assert.ok(big.bytes.equals(large), `the large file came back otherwise (${JSON.stringify(headers)})`);
    const empty = await get(port, '/empty.js', headers);
    assert.equal(empty.status, 200);
    assert.equal(empty.bytes.length, 0);
  }
}

async function checkCaching(root, port) {
  fs.mkdirSync(path.join(root, '0123456789abcdef'));
  fs.mkdirSync(path.join(root, 'plain'));
  fs.writeFileSync(path.join(root, 'plain', 'game.js'), 'game();');
  fs.symlinkSync('plain', path.join(root, 'fedcba9876543210'));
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
  // Kept for a year only what really is in a build's folder: not a path that climbs in and out
  // of one, nor a link that only bears a build's name.
  for (const rawPath of ['/0123456789abcdef%2f..%2findex.html', '/0123456789abcdef/../index.html', '/fedcba9876543210/game.js']) {
    const answer = await get(port, rawPath);
    assert.equal(answer.status, 200, `${rawPath}: ${answer.status}`);
    assert.equal(answer.headers['cache-control'], 'no-cache', `${rawPath} may be kept for a year`);
  }
}

async function main() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'ankh-serve-'));
  fs.writeFileSync(path.join(root, 'index.html'), '<title>page</title>');
  await assert.rejects(serve(path.join(root, 'nowhere'), '127.0.0.1', 0), /no folder .*nowhere to serve/);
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
    await checkLinksAndMethods(root, port);
    await checkCaching(root, port);
    await checkNoneMatch(port);
    await checkWholeFiles(root, port);
    console.log(`serve.js: ${cases.length} requests answered as they should be, links and methods refused, ` +
                'cached as they should be, and large files sent whole');
  } finally {
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
