// Keeps the build's files for visits without a network. The cache is named after the
// files' content: a new build has a new name, installs its files beside the old ones at the
// next visit and removes the old cache once it takes over (the career lives in the page's
// own storage, which no cache change touches).
"use strict";
const CACHE = "touchline-@CACHE_HASH@";
const FILES = [@CACHE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Through the browser's own cache, which the server has check every file again: what
      // the page has just loaded is confirmed, not sent a second time.
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(
        keys.filter((k) => k.startsWith("touchline-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request).then((answer) => {
        // The fallback fonts, fetched only when a name needs them, are kept for offline too.
        if (answer.ok && new URL(request.url).pathname.includes("/fonts/")) cache.put(request, answer.clone());
        return answer;
      }))));
});
