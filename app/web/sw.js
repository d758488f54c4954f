// The page's service worker: keeps one version of the game's files so the game starts without the
// network. The build writes the version and the files' hashes into BUILD (app/web/offline-build.mjs).
// A new version is fetched and checked whole into a cache of its own name, and waits there until
// the page, at its next start, asks for it; the old set is dropped only then.
'use strict';

const BUILD = /* BUILD */ { version: 'unbuilt', files: {} };
const PREFIX = 'fruitcrowd-';
const CACHE = PREFIX + BUILD.version;
const BASE = new URL('./', self.location).pathname;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Every file arrives and is this version's own (a server half-way through an upload fails here),
// or nothing of this version is kept and the installed one stays in use.
async function fillCache() {
  const names = Object.keys(BUILD.files);
  const fetched = await Promise.all(names.map(async (name) => {
    const response = await fetch(name, { cache: 'no-cache' });
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const body = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) !== BUILD.files[name])
      throw new Error(`${name} is not the file of version ${BUILD.version}`);
    // Kept as the bytes that were checked, with their type only: what the network's transfer
    // encoding or length said is not this copy's.
    const type = response.headers.get('Content-Type') || 'application/octet-stream';
    return [name, new Response(body, { headers: { 'Content-Type': type, 'Content-Length': String(body.byteLength) } })];
  }));
  try {
    const cache = await caches.open(CACHE);
    await Promise.all(fetched.map(([name, response]) => cache.put(name, response)));
  } catch (e) {
    await caches.delete(CACHE);
    throw e;
  }
}

self.addEventListener('install', (event) => event.waitUntil(fillCache()));

// Asked by the page before the game runs (never during play): the waiting version takes over.
self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'take-update') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k)))));
});

// The game's own files come from this version's cache; anything else (the analytics uploads, for
// instance) goes to the network as it would without us.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin || !url.pathname.startsWith(BASE)) return;
  const name = url.pathname.slice(BASE.length) || 'index.html';
  if (!Object.prototype.hasOwnProperty.call(BUILD.files, name)) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(name))
    .then((cached) => cached || fetch(request)));
});
