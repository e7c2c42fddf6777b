// sw.js: the page's service worker: it keeps one build of the game so that the page plays
// without a connection once it has loaded, and lets a new build take over as soon as one is
// served. stamp.js writes in the build's id and the list of its files.
//
// The build's own files are named by its id and never change, so they come from the cache
// first. The page itself, its manifest and icons come from the network whenever it answers
// (a new build is seen at once) and from the cache only when it does not. Nothing else is
// touched: no other request is answered or kept, and the save lives in IndexedDB, which a
// worker's cache never holds.
// Depends on: nothing; index.html registers it.
'use strict';
const BUILD = 'BUILD_ID';
const FILES = BUILD_FILES;  // relative to this worker's folder
const CACHE = `ankh-runner-${BUILD}`;
const ourFolder = new URL('./', self.location.href).pathname;

const named = (file) => file.startsWith(`${BUILD}/`);

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async (file) => {
      // The page is asked for afresh and must be this build's: a page from another build in
      // this build's cache would look for files the cache does not have.
      const response = await fetch(new Request(file, { cache: named(file) ? 'default' : 'no-cache' }));
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      if (file === 'index.html' && !(await response.clone().text()).includes(BUILD)) {
        throw new Error('the page served is of another build');
      }
      await cache.put(file, response);
    }));
    await self.skipWaiting();
  })());
});

// Every page has all of its files by the time it plays, so the older builds can go at once.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('ankh-runner-') && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

async function fromCache(file) {
  const cache = await caches.open(CACHE);
  return cache.match(file);
}

async function networkFirst(request, file) {
  try {
    return await fetch(request);
  } catch (error) {
    return (await fromCache(file)) || Response.error();
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin || !url.pathname.startsWith(ourFolder)) return;
  const file = url.pathname.slice(ourFolder.length) || 'index.html';
  if (!FILES.includes(file)) return;
  if (named(file)) {
    event.respondWith(fromCache(file).then((cached) => cached || fetch(request)));
  } else {
    event.respondWith(networkFirst(request, file));
  }
});
