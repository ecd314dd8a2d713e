"""The time from a navigation to the page's first contentful paint and to its
settled form in one engine, and to the least page's first paint beside them.

The first contentful paint is the engine's own paint-timing entry
(first-contentful-paint), whatever the page shows by then. The form is
settled once all 59 controls exist, the game has started (the clock box
reads -1:-1:-1) and the program has taken hold of the form (#Form1 no longer
carries data-loading, which the program removes last where the markup comes
with it); the figure is the first frame painted after that: the first
contentful paint where it came after, else the frame after it (its
requestAnimationFrame, then a message: its main-thread work done). Both from
the navigation's start. The least page's settled state is its first paint:
its clock box is its only content, in its markup. A script of the
benchmark's own, run before the page's, marks the times on the way (the
WebAssembly module instantiated, the form settled, the frame after it) from
performance.now(), whose origin is the navigation's start: Chromium adds it to each new document through DevTools
(Page.addScriptToEvaluateOnNewDocument), which leaves the page's files as
they are; WebKit and Firefox have it served first in the page's <head> by the
static server. Loads with a fresh profile each (a first visit: nothing
cached), and loads in one browser after a first (the HTTP cache warm). A
browser's first navigation waits until its own start is over (some seconds:
a browser a player visits the page in is running already), which Firefox's
fresh profile needs most, its first seconds spent on its own start.
"""

import time

import page_session
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.support.ui import WebDriverWait

import web_floor

CONTROLS = 59

# The form is settled by the program, in the task that instantiates the
# module; the mutation observer's callback comes after that task's script, so
# "built" is the end of that task. The attribute is watched too: where the
# form's markup comes with the page, taking data-loading off is the last change.
MARKS = """
(() => {
    const marks = window.porukanoBench = {};
    for (const name of ["instantiateStreaming", "instantiate"]) {
        const original = WebAssembly[name];
        WebAssembly[name] = function (...args) {
            const result = original.apply(this, args);
            result.then(() => { marks.instantiated ??= performance.now(); }, () => {});
            return result;
        };
    }
    const settled = () => {
        if (document.querySelectorAll("[data-control]").length !== %d) return false;
        const clock = document.querySelector('[data-control="Text3"]');
        const form = document.getElementById("Form1");
        return clock !== null && clock.value === "-1:-1:-1" && form !== null && !form.hasAttribute("data-loading");
    };
    new MutationObserver((records, observer) => {
        if (!settled()) return;
        observer.disconnect();
        marks.built = performance.now();
        requestAnimationFrame(() => {
            marks.frame = performance.now();
            const channel = new MessageChannel();
            channel.port1.onmessage = () => { marks.painted = performance.now(); };
            channel.port2.postMessage(0);
        });
    }).observe(document, {childList: true, subtree: true, attributes: true, attributeFilter: ["data-loading"]});
})();
""" % CONTROLS

_READ_LOAD = """
if (!PerformanceObserver.supportedEntryTypes.includes("paint")) return {unsupported: true};
const marks = window.porukanoBench || {};
const paint = performance.getEntriesByName("first-contentful-paint")[0];
if (marks.painted === undefined || paint === undefined) return null;
const navigation = performance.getEntriesByType("navigation")[0];
const resources = {};
for (const entry of performance.getEntriesByType("resource")) {
    const name = entry.name.split("/").pop();
    if (!(name in resources)) resources[name] = [entry.responseEnd, entry.transferSize];
}
// The step of the engine's clock, which rounds every figure to it.
const start = performance.now();
let step = start;
while (step === start) step = performance.now();
return {marks, paint: paint.startTime, html: navigation.responseEnd,
        loaded: navigation.loadEventEnd, resources, step: step - start,
        entries: performance.getEntriesByType("paint").map(entry => entry.name)};
"""

# The least page has its first paint once its one text box shows.
_READ_FLOOR = """
if (!PerformanceObserver.supportedEntryTypes.includes("paint")) return {unsupported: true};
const paint = performance.getEntriesByName("first-contentful-paint")[0];
return paint === undefined ? null : {paint: paint.startTime};
"""


def devtools_metrics(driver):
    return {m["name"]: m["value"] for m in driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}


def read_paint(driver, script):
    """What script reads once the engine has given its first contentful paint.
    WebKitWebDriver now and then cannot pass a result back: it is read again."""
    reading = WebDriverWait(driver, page_session.WAIT_SECONDS, ignored_exceptions=(WebDriverException,)).until(
        lambda d: d.execute_script(script))
    if reading.get("unsupported"):
        raise page_session.TestFailure(f"{driver.engine} gives no paint-timing entries")
    return reading


def load_once(driver, address):
    """One navigation to the page; its first contentful paint and the marks
    of its settled form."""
    driver.get(address)
    reading = read_paint(driver, _READ_LOAD)
    metrics = devtools_metrics(driver) if driver.engine == "chromium" else {}
    marks = reading["marks"]
    painted_after_form = marks["built"] <= reading["paint"]
    resources = reading["resources"]
    nan = float("nan")
    return {
        "html": reading["html"],
        "js": resources.get("porukano.js", [nan])[0],
        "wasm": resources.get("porukano.wasm", [nan])[0],
        "instantiated": marks.get("instantiated", nan),
        "built": marks["built"],
        "frame": marks["frame"],
        "painted": marks["painted"],
        "fcp": reading["paint"],
        "clock_step": reading["step"],
        "paint_entries": reading["entries"],
        # A first paint before the form was built has none of it: the frame after it is taken.
        "settled": reading["paint"] if painted_after_form else marks["painted"],
        "paint_before_form": not painted_after_form,
        "load_event": reading["loaded"],
        "script_ms": metrics.get("ScriptDuration", nan) * 1000,
        "style_ms": metrics.get("RecalcStyleDuration", nan) * 1000,
        "layout_ms": metrics.get("LayoutDuration", nan) * 1000,
        "task_ms": metrics.get("TaskDuration", nan) * 1000,
        "transfer": {name: value[1] for name, value in resources.items()},
    }


def floor_once(driver, address):
    """One navigation to the least page: its first paint, which is its settled state too."""
    driver.get(address)
    paint = read_paint(driver, _READ_FLOOR)["paint"]
    return {"fcp": paint, "settled": paint}


def prepared(driver):
    if driver.engine == "chromium":
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": MARKS})
        driver.execute_cdp_cmd("Performance.enable", {})
    return driver


def _fresh_and_warm(engine, address, count, once, idle):
    fresh, warm = [], []
    for _ in range(count):
        with page_session.browser(engine_name=engine) as driver:
            prepared(driver)
            time.sleep(idle)
            fresh.append(once(driver, address))
    with page_session.browser(engine_name=engine) as driver:
        prepared(driver)
        time.sleep(idle)
        once(driver, address)
        for _ in range(count):
            driver.get("about:blank")
            warm.append(once(driver, address))
    return fresh, warm


def loads(engine, site, count, idle):
    """count loads of the page with a fresh profile each, and count with a
    warm cache, in engine, each browser idle seconds after its start; then
    the same of the least page."""
    with page_session.static_server(site, inject=None if engine == "chromium" else MARKS) as address:
        fresh, warm = _fresh_and_warm(engine, address, count, load_once, idle)
    with web_floor.floor_folder() as folder, page_session.static_server(folder) as address:
        floor_fresh, floor_warm = _fresh_and_warm(engine, address, count, floor_once, idle)
    return {"fresh": fresh, "warm": warm, "floor_fresh": floor_fresh, "floor_warm": floor_warm}
