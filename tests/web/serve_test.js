// serve_test.js: the page's server answers what it cannot read with 400 and keeps serving:
// broken escapes and NULs in the path, then the page itself, a missing file and a path that
// climbs out of its folder.
//   node tests/web/serve_test.js
// Depends on: web/serve.js, node's standard modules only.
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { serve } = require('../../web/serve.js');

function get(port, rawPath) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: rawPath }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, body }));
    }).on('error', reject);
  });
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
    console.log(`serve.js: ${cases.length} requests answered as they should be`);
  } finally {
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
