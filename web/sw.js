// Keeps every file of the game so it starts without a network after the first visit.
// Written by the build: the list and the version come from the files that were built. The page
// registers it after its first drawn frame, so installing mostly reads the browser's cache: the
// game's files are linked by content hash and cached for good, the rest revalidates (a 304).
const CACHE = 'stallstream-@STALL_CACHE_VERSION@';
const FILES = [
@STALL_CACHE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('stallstream-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// The page under any flags (?windowed, ?dev) is the one page; other files match exactly, so a
// page of an older build never gets a newer build's game files for its hash links.
function cached(cache, request) {
  if (request.mode === 'navigate') return cache.match(request, { ignoreSearch: true });
  return cache.match(request);
}

// Cached files first; anything else from the network, kept for the next time it is offline.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE).then((cache) => cached(cache, event.request).then((hit) => {
      if (hit) return hit;
      return fetch(event.request).then((response) => {
        if (response.ok && new URL(event.request.url).origin === self.location.origin) {
          cache.put(event.request, response.clone());
        }
        return response;
      });
    })));
});
