#!/usr/bin/python3
"""The page installable, kept for play without a network, and a new build
taken whole: offline.py CMAKE WEB_SOURCE_DIR.

The built page is served from a copy of its own, at a path below the
host's top, as a host that lets the browser keep its files for an hour
serves it. After one visit the server
is stopped and the page, reloaded, opens and plays from what its service
worker keeps. A new build is then put on the host, made from the copy as the
build makes one: its page, program and wasm changed, its service worker
written anew by the build's own script. Halfway through its upload a visit
is the old build, and so is the next; once it is all there, a visit is still
the old build, and so is a second tab opened beside it; the old tab closed,
a reload of the one left is the new build. Every load's page, program and
wasm are the same build's, as the browser received them, and the worker's
cache holds exactly that build's files.
"""

import base64
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

from page_session import (Page, TestFailure, browser, check, expect, free_port, run_test, site_dir,
                          static_server, wait_until)
from problem3 import SOLUTION

# As a static host that lets browsers keep its files for an hour serves them.
HEADERS = [("Cache-Control", "max-age=3600")]
PALETTE = [(255, 0, 0), (0, 0, 255), (255, 255, 0), (0, 192, 0)]
# What a load is judged by: the page, its program and the program's wasm.
LOADED = ["index.html", "porukano.js", "porukano.wasm"]
WORKER = "service-worker.js"
SUB_PATH = "games/porukano/"


def digests(folder):
    """Each file of the folder by name, as its SHA-256."""
    return {name: hashlib.sha256(open(os.path.join(folder, name), "rb").read()).hexdigest()
            for name in sorted(os.listdir(folder))}


def new_build(cmake, web_source_dir, old, new):
    """A build other than old's, in new: its page, program and wasm each
    changed, and its service worker written by the build's script."""
    shutil.copytree(old, new)
    with open(os.path.join(new, "index.html"), "a", encoding="utf-8") as page:
        page.write("<!-- another build -->\n")
    with open(os.path.join(new, "porukano.js"), "a", encoding="utf-8") as program:
        program.write("\n// another build\n")
    # A custom section, which the wasm's reader passes over.
    name, payload = b"build", b"another"
    body = bytes([len(name)]) + name + payload
    with open(os.path.join(new, "porukano.wasm"), "ab") as wasm:
        wasm.write(bytes([0, len(body)]) + body)
    files = [name for name in sorted(os.listdir(new)) if name != WORKER]
    subprocess.run([cmake, f"-DSITE_DIR={new}", f"-DFILES={';'.join(files)}",
                    f"-DTEMPLATE={os.path.join(web_source_dir, 'site', WORKER)}",
                    "-P", os.path.join(web_source_dir, "service_worker.cmake")], check=True)


def upload(source, host, names):
    for name in names:
        shutil.copyfile(os.path.join(source, name), os.path.join(host, name))


class Visits:
    """One tab's loads of the page, each judged by what the browser received."""

    def __init__(self, driver, address, builds):
        self.driver = driver
        self.address = address
        self.builds = builds

    def drain(self):
        self.driver.get_log("performance")

    def received(self):
        """The responses to the loads since the last drain: the last one
        for each of the page's files, and the files whose load failed."""
        responses, failed, urls = {}, [], {}
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            parameters = message["params"]
            if message["method"] == "Network.requestWillBeSent":
                urls[parameters["requestId"]] = parameters["request"]["url"]
            elif message["method"] == "Network.responseReceived":
                url = parameters["response"]["url"]
                if url.startswith(self.address):
                    name = url[len(self.address):] or "index.html"
                    responses[name] = (parameters["requestId"], parameters["response"])
            elif message["method"] == "Network.loadingFailed":
                # Only those of the page: a request sent before the drain is another's.
                url = urls.get(parameters["requestId"], "")
                if url.startswith(self.address):
                    failed.append(f"{url}: {parameters.get('errorText')}"
                                  + (" (cancelled)" if parameters.get("canceled") else ""))
        return responses, failed

    def build_of_load(self, what, from_worker=True):
        """The build that the page, program and wasm of the load came from,
        one for all three; with from_worker, all three from the worker."""
        responses, failed = self.received()
        expect(failed, [], f"{what}: loads that failed")
        found = set()
        for name in LOADED:
            check(name in responses, f"{what}: no {name} received")
            request_id, response = responses[name]
            expect(response["status"], 200, f"{what}: the status of {name}")
            if from_worker:
                check(response.get("fromServiceWorker"), f"{what}: {name} not from the service worker")
            body = self.driver.execute_cdp_cmd("Network.getResponseBody", {"requestId": request_id})
            data = base64.b64decode(body["body"]) if body["base64Encoded"] else body["body"].encode()
            digest = hashlib.sha256(data).hexdigest()
            builds = [build for build, files in self.builds.items() if files[name] == digest]
            check(builds, f"{what}: {name} is of no build")
            found.update(builds)
        check(len(found) == 1, f"{what}: the page, program and wasm of more than one build: {sorted(found)}")
        return found.pop()

    def visit(self, what, wanted, reload=False, from_worker=True):
        """A visit, or a reload, of the page; plays it and checks its build."""
        self.drain()
        page = Page(self.driver, self.address)
        if reload:
            self.driver.execute_script("window.replaced = false")
            self.driver.refresh()
        else:
            self.driver.execute_script("window.replaced = false")
            self.driver.get(self.address)
        # WebDriver waits for no load (a reload answered by a new build loads
        # twice, which it may miss): the test waits for the page itself.
        wait_until(lambda: self.driver.execute_script(
            "return window.replaced === undefined && document.readyState === 'complete'"
            " && document.querySelectorAll('[data-control]').length > 1"), "the page loaded")
        wait_opened(page)
        expect(self.build_of_load(what, from_worker), wanted, f"{what}: the build loaded")
        play(page, what)
        return page


def wait_opened(page):
    wait_until(lambda: page.driver.execute_script(
        "return document.querySelectorAll('[data-control]').length > 1") and page.value("Text3") != "",
        "the page's controls")


def play(page, what):
    """Problem 3 set up and a right colour placed."""
    page.click("Command3")
    page.click("Command3")
    page.click("Command1")
    expect(page.value("Text1"), "3", f"{what}: the problem number")
    page.click("Picture2", SOLUTION[0] - 1)
    page.click("Picture1", 0)
    expect(page.back_colour("Picture1", 0), PALETTE[SOLUTION[0] - 1], f"{what}: cell 0 placed")
    expect(page.errors(), [], f"{what}: errors in the browser's console")


_CONTROLLED = "return navigator.serviceWorker.controller !== null"
_ACTIVE = """const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then(r => done(r?.active?.state === "activated"));"""

# Asks for the newest worker at once, and tells how its install ends:
# "installed" (waiting) or "redundant" (failed).
_UPDATE = """
const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then(async registration => {
    await registration.update();
    const worker = registration.installing || registration.waiting;
    if (!worker) return done("no new worker");
    const settled = () => ["installed", "redundant"].includes(worker.state) && done(worker.state);
    worker.addEventListener("statechange", settled);
    settled();
}).catch(error => done(String(error)));
"""

# The worker's caches: each with its files by address, as their SHA-256.
_CACHES = """
const done = arguments[arguments.length - 1];
const hex = bytes => Array.from(new Uint8Array(bytes), b => b.toString(16).padStart(2, "0")).join("");
caches.keys().then(names => Promise.all(names.map(async name => {
    const cache = await caches.open(name);
    const files = {};
    for (const request of await cache.keys())
        files[request.url] = hex(await crypto.subtle.digest("SHA-256", await (await cache.match(request)).arrayBuffer()));
    return [name, files];
}))).then(done, error => done(String(error)));
"""


def version(folder):
    """The build's version, as its service worker names it."""
    with open(os.path.join(folder, WORKER), encoding="utf-8") as worker:
        for line in worker:
            if line.startswith("const version = "):
                return line.split('"')[1]
    raise TestFailure(f"no version in {folder}'s {WORKER}")


def expect_kept(driver, address, folder, files, what, failed_install=False):
    """The worker keeps one cache, named by the build's version, with every
    file of the build but itself; after an install that failed, the cache
    it opened may be left, empty, until the next build takes over."""
    kept = dict(driver.execute_async_script(_CACHES))
    name = f"porukano {address} {version(folder)}"
    wanted = {address + name: digest for name, digest in files.items() if name != WORKER}
    wanted[address] = files["index.html"]
    expect(kept.pop(name, None), wanted, f"{what}: the files the worker keeps")
    left = {other: files for other, files in kept.items() if files or not failed_install}
    expect(left, {}, f"{what}: the worker's other caches")


def expect_installable(driver, what):
    errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
    expect(errors, [], f"{what}: what keeps the page from being installed")
    manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
    expect(manifest["errors"], [], f"{what}: the manifest's errors")
    expect(json.loads(manifest["data"])["name"], "ポルカノ", f"{what}: the manifest's name")


def run(cmake, web_source_dir):
    with tempfile.TemporaryDirectory(prefix="porukano-offline-") as scratch:
        # The host serves the page at a path of its own, below others.
        root, old, new = (os.path.join(scratch, name) for name in ("host", "old", "new"))
        host = os.path.join(root, SUB_PATH)
        shutil.copytree(site_dir(), old)
        new_build(cmake, web_source_dir, old, new)
        builds = {"old": digests(old), "new": digests(new)}
        for name in LOADED + [WORKER]:
            check(builds["old"][name] != builds["new"][name], f"the new build's {name} is the old one's")
        shutil.copytree(old, host)
        port = free_port()
        with browser(logs=("browser", "performance"), page_load_strategy="none") as driver:
            with static_server(root, port, HEADERS) as server:
                address = server + SUB_PATH
                tab = Visits(driver, address, builds)
                tab.visit("the first visit", "old", from_worker=False)
                wait_until(lambda: driver.execute_async_script(_ACTIVE), "the service worker to be active")
                tab.visit("the second visit", "old")
                check(driver.execute_script(_CONTROLLED), "the service worker controls the page")
                expect_installable(driver, "online")
                expect_kept(driver, address, old, builds["old"], "after the first visit")

            # No server: nothing but the worker can answer.
            tab.visit("offline, reloaded", "old", reload=True)
            expect_installable(driver, "offline")

            with static_server(root, port, HEADERS):
                # Halfway through an upload: the new worker, page and program, the old wasm.
                upload(new, host, [WORKER, "index.html", "porukano.js"])
                tab.visit("halfway through the upload", "old")
                expect(driver.execute_async_script(_UPDATE), "redundant", "the new worker with the old wasm")
                tab.visit("the next visit halfway through the upload", "old")
                expect_kept(driver, address, old, builds["old"], "halfway through the upload", failed_install=True)

                upload(new, host, ["porukano.wasm"])
                tab.visit("the new build on the host", "old")
                expect(driver.execute_async_script(_UPDATE), "installed", "the new worker")
                first = driver.current_window_handle
                driver.switch_to.new_window("tab")
                Visits(driver, address, builds).visit("a second tab beside the old build's", "old")
                driver.close()
                driver.switch_to.window(first)
                tab.visit("the one tab left, reloaded", "new", reload=True)
                expect_kept(driver, address, new, builds["new"], "once the new build has taken over")

            tab.visit("offline again, reloaded", "new", reload=True)
            expect_installable(driver, "offline with the new build")


def main():
    run(*sys.argv[1:3])


if __name__ == "__main__":
    sys.exit(run_test(main))
