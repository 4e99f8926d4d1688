// Keeps Quirk playable offline after the first visit.
//
// The page registers this worker as sw.js?build=STAMP, STAMP being made from the
// headers (ETag, Last-Modified, length) of the game's files, so every new build
// installs a new worker with its own cache, "quirk-STAMP", and the old caches go.
//
// Online, the game's files come from the network (revalidated, so an unchanged file
// costs a 304) and the cache is refreshed with them: the page, script, wasm and data
// always belong to one build. Offline, the cache answers.
"use strict";

const STAMP = new URL(self.location.href).searchParams.get("build") || "unstamped";
const CACHE = "quirk-" + STAMP;
const PREFIX = "quirk-";
const CORE = ["quirk.html", "quirk.js", "quirk.wasm", "quirk.data", "manifest.webmanifest",
  "icon-192.png", "icon-512.png", "icon-maskable-512.png", "icon-180.png"];
// Files the page cannot start without; the others are kept when they can be.
const NEEDED = new Set(["quirk.html", "quirk.js", "quirk.wasm", "quirk.data"]);

const scoped = (name) => new URL(name, self.registration.scope).href;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(CORE.map(async (name) => {
      try {
        const answer = await fetch(scoped(name), {cache: "no-cache"});
        if (!answer.ok) throw new Error(name + ": " + answer.status);
        await cache.put(scoped(name), answer);
      } catch (error) {
        if (NEEDED.has(name)) throw error; // no half copy of the game
      }
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// Which file of the cache a request is: the game's files by name, whatever their
// query ("quirk.html?trace" is the page). Offline, the folder itself ("./",
// "index.html", which only lead to the page) is answered with the page.
const namesOf = (request) => {
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return null;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return null;
  const name = url.pathname.slice(scope.pathname.length);
  if (CORE.includes(name)) return {store: scoped(name), offline: scoped(name)};
  if (request.mode === "navigate" && (name === "" || name === "index.html"))
    return {store: null, offline: scoped("quirk.html")};
  return null;
};

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const names = namesOf(request);
  if (!names) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const answer = await fetch(request, {cache: "no-cache"});
      // Only whole, good answers are kept (a partial range is not the file).
      if (names.store && answer.ok && answer.status !== 206)
        event.waitUntil(cache.put(names.store, answer.clone()));
      return answer;
    } catch (error) {
      const kept = await cache.match(names.offline);
      if (kept) return kept;
      throw error;
    }
  })());
});
