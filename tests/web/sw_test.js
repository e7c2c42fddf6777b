// sw_test.js: the service worker (web/sw.js) run in node against a cache storage of its own,
// for what the browser tests only meet by chance: a page of the newest build starting while the
// worker serves a file drops the older builds' caches, and they stay dropped, whether the file
// was a build's own or the page the network did not give.
//   node tests/web/sw_test.js
// Depends on: web/sw.js, node's standard modules only.
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const OLD = '00000000000000aa';
const OURS = '00000000000000bb';
const FILES = ['index.html', `${OURS}/game.js`];

// Cache storage as the browser keeps it, where open() makes a cache that is not there;
// `onKeys` runs once each listing has been taken.
function cacheStorage() {
  const named = new Map();
  const storage = {
    onKeys: () => {},
    async keys() { const keys = [...named.keys()]; storage.onKeys(); return keys; },
    async has(name) { return named.has(name); },
    async delete(name) { return named.delete(name); },
    async open(name) {
      if (!named.has(name)) named.set(name, new Map());
      const files = named.get(name);
      return { async put(file, response) { files.set(file, response); }, async match(file) { return files.get(file); } };
    },
    async match(file, { cacheName }) { return named.has(cacheName) ? named.get(cacheName).get(file) : undefined; },
  };
  return storage;
}

// The worker, stamped as the build ours, with its event handlers.
function worker(caches, network) {
  const handlers = {};
  const source = fs.readFileSync(path.join(__dirname, '../../web/sw.js'), 'utf8')
    .replace("'BUILD_ID'", `'${OURS}'`).replace('BUILD_FILES', JSON.stringify(FILES));
  const self = {
    location: { href: 'https://phone.test/sw.js', origin: 'https://phone.test' },
    addEventListener: (type, handler) => { handlers[type] = handler; },
  };
  vm.runInNewContext(source, { self, caches, fetch: network, URL, setTimeout, clearTimeout, Response });
  return handlers;
}

// An event whose answer or work is awaited.
async function dispatch(handler, fields) {
  let work;
  const take = (promise) => { work = promise; };
  handler({ ...fields, respondWith: take, waitUntil: take });
  return work;
}

async function main() {
  const offline = async () => { throw new TypeError('offline'); };
  for (const file of FILES) {
    const caches = cacheStorage();
    for (const [id, body] of [[OLD, 'old'], [OURS, 'ours']]) {
      const cache = await caches.open(`ankh-runner-${id}`);
      for (const name of [...FILES, `${id}/game.js`]) await cache.put(name, { body, ok: true });
    }
    const handlers = worker(caches, offline);
    // The page of our build tells the worker it started while the file is looked for.
    caches.onKeys = () => {
      caches.onKeys = () => {};
      dispatch(handlers.message, { data: { started: OURS } });
    };
    const answer = await dispatch(handlers.fetch, {
      request: { method: 'GET', url: `https://phone.test/${file}` },
    });
    assert.ok(answer, `${file}: not answered from the caches`);
    await new Promise((resolve) => setTimeout(resolve, 10));
    assert.deepEqual(await caches.keys(), [`ankh-runner-${OURS}`], `${file}: a dropped build's cache came back`);
  }
  console.log('sw_test: a build dropped while a file is served stays dropped');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
