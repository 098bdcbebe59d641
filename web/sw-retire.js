// The service worker for a folder the page has left: put in place of sw.js
// at the old address, it lets every installed copy of the page in this
// folder go. A copy opened online fetches it as its next version; it takes
// over at once, removes the kept files of this folder (pages in other
// folders of the site keep theirs), unregisters itself, and reloads the
// open pages from the server, which says where the page went, or nothing.
self.addEventListener("install", () => self.skipWaiting());

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    const prefix = "mirvalde " + self.registration.scope + " ";
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(prefix)).map((name) => caches.delete(name)));
    await self.registration.unregister();
    for (const client of await self.clients.matchAll({ type: "window" })) client.navigate(client.url);
  })());
});
