// sw.js: the page's service worker: it keeps the last build of the game that started so that
// the page plays without a connection once it has loaded, and lets a new build take over as
// soon as one is served. stamp.js writes in the build's id and the list of its files.
//
// The builds' own files are named by their id and never change, so they come from the caches
// first. The page itself, its manifest and icons come from the network whenever it answers well
// within PATIENCE_MS (a new build is seen at once), and from the last good build's cache when it
// does not answer, answers with an error or keeps the page waiting. A new build's cache is kept
// beside the last good one until one of its pages has drawn its first frame (index.html says
// so), so a build that downloads but cannot start never leaves the page without one that does.
// Nothing else is touched: no other request is answered or kept, and the save lives in
// IndexedDB, which a worker's cache never holds.
// Depends on: nothing; index.html registers it and tells it when its build has started.
'use strict';
const BUILD = 'BUILD_ID';
const FILES = BUILD_FILES;  // relative to this worker's folder
const PREFIX = 'ankh-runner-';
const CACHE = `${PREFIX}${BUILD}`;
const PATIENCE_MS = 3000;
const ourFolder = new URL('./', self.location.href).pathname;

const inBuildFolder = (file) => /^[0-9a-f]{16}\//.test(file);

// The builds' caches, oldest first (cache storage lists them in the order they were made). A
// build that starts drops every older one, so the oldest is the last build that started, and
// any after it are newer builds that have not started yet.
async function buildCaches() {
  return (await caches.keys()).filter((key) => key.startsWith(PREFIX));
}

// The page's files are fetched whole before any is kept, and a cache this install made is
// dropped if it fails, so no half of a build is ever left behind.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const had = await caches.has(CACHE);
    try {
      const responses = await Promise.all(FILES.map(async (file) => {
        // The page is asked for afresh and must be this build's: a page from another build in
        // this build's cache would look for files the cache does not have.
        const response = await fetch(new Request(file, { cache: inBuildFolder(file) ? 'default' : 'no-cache' }));
        if (!response.ok) throw new Error(`${file}: ${response.status}`);
        if (file === 'index.html' && !(await response.clone().text()).includes(BUILD)) {
          throw new Error('the page served is of another build');
        }
        return response;
      }));
      const cache = await caches.open(CACHE);
      await Promise.all(FILES.map((file, i) => cache.put(file, responses[i])));
    } catch (error) {
      if (!had) await caches.delete(CACHE);
      throw error;
    }
    await self.skipWaiting();
  })());
});

// Builds newer than the last good one and older than this one never started, and never will
// now that this one is served: they go. The last good one stays until this one has started.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const builds = await buildCaches();
    const ours = builds.indexOf(CACHE);
    for (const key of ours > 0 ? builds.slice(1, ours) : []) await caches.delete(key);
    await self.clients.claim();
  })());
});

// A page of this build has drawn its first frame: this build is the good one now, and every
// older build's cache goes. A page of another build starting changes nothing here.
self.addEventListener('message', (event) => {
  if (!event.data || event.data.started !== BUILD) return;
  event.waitUntil((async () => {
    const builds = await buildCaches();
    const ours = builds.indexOf(CACHE);
    for (const key of ours > 0 ? builds.slice(0, ours) : []) await caches.delete(key);
  })());
});

// A file from the builds' caches, the last good build's first. A cache is only matched in, never
// opened: opening makes a cache that a page starting meanwhile has just dropped, and it would come
// back empty, listed as the newest build.
async function fromCaches(file) {
  for (const key of await buildCaches()) {
    const cached = await caches.match(file, { cacheName: key });
    if (cached) return cached;
  }
  return undefined;
}

// The network's answer if it is a good one and comes in time; otherwise the kept copy, and
// without one the network's answer, whatever it is, whenever it comes.
async function networkFirst(request, file) {
  const answer = fetch(request).then((response) => ({ response }), () => ({}));
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(resolve, PATIENCE_MS, null); });
  const first = await Promise.race([answer, late]);
  clearTimeout(timer);
  const response = first && first.response;
  // A navigation's redirect comes back opaque, and is the server's to make.
  if (response && (response.ok || response.type === 'opaqueredirect')) return response;
  const cached = await fromCaches(file);
  if (cached) return cached;
  return (await answer).response || Response.error();
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || !url.pathname.startsWith(ourFolder)) return;
  const file = url.pathname.slice(ourFolder.length) || 'index.html';
  if (inBuildFolder(file)) {
    // Any kept build's: the page may be the last good build's while this worker is a newer one.
    event.respondWith(fromCaches(file).then((cached) => cached || fetch(request)));
  } else if (FILES.includes(file)) {
    event.respondWith(networkFirst(request, file));
  }
});
