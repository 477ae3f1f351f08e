// The page offline: every file of the page is kept at the first visit, so
// that the game starts again with the server gone. The page's files are
// asked of the server first, so a new build is played at the next visit;
// the kept files answer only when the server does not. Each build has a
// cache of its own (its name carries the build's version, made from the
// files themselves), and the caches of older builds go once it is ready.
// pack_data.sh writes sw.js from this, with the version and the files.
'use strict';
const version = '@VERSION@';
const files = @FILES@;
// Page folders of one server share its caches: each keeps to its own.
const prefix = 'rotorcave ' + self.registration.scope + ' ';
const cacheName = prefix + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith(prefix) && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(fetch(request).catch(async () => {
    const cache = await caches.open(cacheName);
    // The page's address may carry a demo's options.
    const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return kept || Response.error();
  }));
});
