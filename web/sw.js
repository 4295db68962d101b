// Keeps the site for offline play: the files are stored at install; afterwards each request goes to
// the network first (so an update arrives) and falls back to the stored copy.
const CACHE = 'moonjourney';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'turn.svg', 'icon.svg', 'manifest.webmanifest',
  'moonjourney.js', 'moonjourney.wasm', 'moonjourney.data', 'sound-worker.js', 'sound-worker.wasm'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, { ignoreSearch: true })));
});
