// Keeps the page for play without a network, one build whole at a time. The
// build writes in its version and the integrity of each of its files.
const version = "@PORUKANO_SITE_VERSION@";
const files = {@PORUKANO_SITE_FILES@};
// A cache of this copy of the page alone: another copy at another address
// of the same host keeps its own.
const prefix = `porukano ${registration.scope} `;
const kept = prefix + version;

// Every file fetched anew, past the browser's own cache, and checked against
// the build's hash: a host caught halfway through an upload is tried again
// at the next visit.
addEventListener("install", event => event.waitUntil(caches.open(kept).then(cache => cache.addAll(
    Object.entries(files).map(([file, integrity]) => new Request(file, {cache: "reload", integrity}))))));

addEventListener("activate", event => event.waitUntil(caches.keys().then(names => Promise.all(
    names.filter(name => name.startsWith(prefix) && name !== kept).map(name => caches.delete(name))))));

addEventListener("message", event => event.data === "take over" && skipWaiting());

addEventListener("fetch", event => event.respondWith(answer(event.request)));

// What a reload of the one page open is answered with while the new build
// takes over: a page that loads again once it has, from the new build alone.
// It reloads once, whichever of the two ways it learns of the take-over
// comes first, and once it has loaded itself: a second reload, or one
// before its own load has ended, would cut a load off.
const again = `<!DOCTYPE html><link rel="icon" href="icon.svg"><script>
const loaded = new Promise(done => addEventListener("load", done));
let reloading = false;
const reload = () => reloading || (reloading = true, loaded.then(() => location.reload()));
navigator.serviceWorker.oncontrollerchange = reload;
navigator.serviceWorker.getRegistration().then(registration => registration?.waiting || reload());
</script>`;

async function answer(request) {
    // A new build waits while a page of this one is open. But a reload of the
    // one page open, in front, would keep it waiting for ever: there the new
    // build takes over. (It is the one waiting as the request came: by the
    // time the pages are counted, it may have taken over already.)
    const waiting = registration.waiting;
    if (request.mode === "navigate" && waiting) {
        const open = await clients.matchAll();
        if (open.length < 2 && open.every(page => page.visibilityState === "visible")) {
            waiting.postMessage("take over");
            return new Response(again, {headers: {"Content-Type": "text/html"}});
        }
    }
    const cache = await caches.open(kept);
    return await cache.match(request, {ignoreSearch: true}) || fetch(request);
}
