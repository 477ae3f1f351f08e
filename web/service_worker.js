// The page offline: every file of the page is kept at the first visit, so
// that the game starts again with the server gone. The page's files are
// asked of the server first, so a new build is played at the next visit;
// the kept files answer only when the server does not, or not in time.
// Each build has a cache of its own (its name carries the build's version,
// made from the files themselves), and the caches of older builds go once
// it is ready.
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

// A network that does not answer at all (stalled, not refusing) is waited
// for this long before the kept copy answers instead; once it has stalled,
// it is not waited for again until it answers. With no kept copy the
// network is all there is, however slow.
const networkPatienceMillis = 3000;
let networkStalled = false;

async function kept(request) {
  const cache = await caches.open(cacheName);
  // The page's address may carry a demo's options.
  return cache.match(request, { ignoreSearch: request.mode === 'navigate' });
}

async function networkOrKept(request) {
  const network = fetch(request);
  network.then(() => { networkStalled = false; }, () => {});
  const patience = new Promise((resolve) => setTimeout(resolve, networkStalled ? 0 : networkPatienceMillis));
  const first = await Promise.race([network.then(() => 'answered', () => 'failed'), patience.then(() => 'stalled')]);
  if (first === 'answered') return network;
  if (first === 'stalled') networkStalled = true;
  return (await kept(request)) || network.catch(() => Response.error());
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  event.respondWith(networkOrKept(request));
});
