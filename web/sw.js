// The service worker: keeps every file a visit needs, so that after one
// visit the game starts and plays with no network. The files are answered
// from what is kept, and from the network only when something is not. A site
// with other files has another version: it is kept anew, and the old one
// removed once the new one is in charge. The build fills in the version and
// the files (their names carry their contents' hashes; './' is the page).
'use strict';
const PREFIX = 'guess-the-number ' + self.registration.scope + ' ';
const KEPT = PREFIX + '@VERSION@';
const FILES = '@FILES@'.split(' ');
const KEPT_ADDRESSES = new Set(FILES.map(file => new URL(file, self.registration.scope).href));

self.addEventListener('install', event => {
  // A file whose name carries its hash may come from the browser's cache (a
  // visit has just fetched it); the page, the manifest and the service worker
  // are asked again of the server, so that an old copy is never kept as new.
  event.waitUntil(caches.open(KEPT)
    .then(cache => cache.addAll(FILES.map(file => new Request(file,
      {cache: /\.[0-9a-f]{10}\./.test(file) ? 'default' : 'no-cache'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith(PREFIX) && name !== KEPT)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  const address = new URL(request.url);
  if (request.method !== 'GET' || address.origin !== self.location.origin)
    return;
  // The page is asked for by its folder's address or its file's; any other
  // page of the server is the server's business.
  // Any other file is the server's too: asked for as if there were no
  // service worker (with no network, it fails as it would without one).
  let wanted = request;
  if (request.mode === 'navigate') {
    const folder = new URL(self.registration.scope).pathname;
    if (address.pathname !== folder && address.pathname !== folder + 'index.html')
      return;
    wanted = './';
  } else if (!KEPT_ADDRESSES.has(address.origin + address.pathname)) {
    return;
  }
  event.respondWith(caches.open(KEPT)
    .then(cache => cache.match(wanted, {ignoreSearch: true}))
    .then(kept => kept || fetch(request)));
});
