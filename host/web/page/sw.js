// Keeps a copy of the whole game, so it starts with no network after the first visit. The build
// fills in VERSION (a hash of the files) and FILES; a new build replaces the old copy whole.
'use strict';
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'mimi-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('mimi-') === 0 && name !== CACHE;
    }).map(function (name) {
      return caches.delete(name);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// The game's own files come from the copy; anything else (the information page's address, say)
// goes to the network.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (copy) {
      return copy || fetch(event.request);
    });
  }));
});
