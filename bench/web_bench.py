#!/usr/bin/python3
"""Measures the page in Debian's headless Chromium: what a first visit
downloads, the time from the navigation to the settled form, and the CPU of
a clock tick.

    /usr/bin/python3 bench/web_bench.py [--site DIR] [--loads N] [--seconds S]
                                        [--desktop-tick MS]

The site folder (build/web/site by default, `./scripts/build.sh web`) is
served by the browser tests' own static server on loopback, and Chromium
starts with their options (tests/browser/page_session.py).

- Size: every file of the site folder, as it is and compressed as a static
  host sends it: gzip -9, and brotli -q 11 where Debian's brotli is installed.
- Load: the form is settled once all 59 controls exist and the game has
  started (the clock box reads -1:-1:-1); the figure is the first frame
  painted after that, the browser's first contentful paint (nothing before
  the form has content), from the navigation's start. A script of the
  benchmark's own, run before the page's, marks the times on the way (the
  WebAssembly module instantiated, the form built, the frame after it) from
  performance.now(), whose origin is the navigation's start. Medians of N
  loads with a fresh profile each (a first visit: nothing cached) and of N
  loads in one browser after a first (the HTTP cache warm).
- Tick: the CPU time of Chromium's processes over S seconds while a problem
  runs, less that over S seconds with the clock stopped after ten faults,
  divided by the ticks the clock box counted; also less that before any
  problem, before the page has made its audio context. The renderer's main
  thread as the DevTools protocol counts it (Performance.getMetrics), each
  kind of Chromium process from /proc (all threads, the scheduler's count).
  The same for the least page with a clock, one text box set each second.

Nothing here is a test: it prints figures beside the targets and fails only
when the page cannot be measured.
"""

import argparse
import datetime
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "browser"))

import page_session  # noqa: E402  (the browser tests' harness)
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

CONTROLS = 59
SIZE_TARGET_KB = 150
LOAD_TARGET_MS = 100

# Run before any script of the page. The form is built by main(), in the
# task that instantiates the module; the mutation observer's callback comes
# after that task's script, so "built" is the end of main().
_MARKS = """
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
        return clock !== null && clock.value === "-1:-1:-1";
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
    }).observe(document, {childList: true, subtree: true});
})();
""" % CONTROLS

_READ_LOAD = """
const marks = window.porukanoBench || {};
const paint = performance.getEntriesByName("first-contentful-paint")[0];
if (marks.painted === undefined || paint === undefined) return null;
const navigation = performance.getEntriesByType("navigation")[0];
const resources = {};
for (const entry of performance.getEntriesByType("resource")) {
    const name = entry.name.split("/").pop();
    if (!(name in resources)) resources[name] = [entry.responseEnd, entry.transferSize];
}
return {marks, paint: paint.startTime, html: navigation.responseEnd,
        loaded: navigation.loadEventEnd, resources};
"""


def median(values):
    return statistics.median(values) if values else float("nan")


def load_average():
    return "load average %.1f %.1f %.1f" % os.getloadavg()


# --- size -------------------------------------------------------------------

def compressed_size(command, path):
    with open(path, "rb") as source:
        return len(subprocess.run(command, stdin=source, stdout=subprocess.PIPE, check=True).stdout)


def sizes(site, fetched):
    has_brotli = shutil.which("brotli") is not None
    print(f"== size: the site folder, as a static host sends it (gzip -9"
          f"{', brotli -q 11' if has_brotli else '; no brotli installed'}); kB = 1000 bytes")
    print(f"{'file':24} {'bytes':>8} {'gzip -9':>8} {'brotli':>8}  a first visit loads it")
    total = [0, 0, 0]
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if not os.path.isfile(path):
            continue
        row = [os.path.getsize(path), compressed_size(["gzip", "-9", "-n", "-c"], path),
               compressed_size(["brotli", "-q", "11", "-c"], path) if has_brotli else 0]
        total = [a + b for a, b in zip(total, row)]
        seen = "-" if fetched is None else "yes" if name == "index.html" or name in fetched else "no"
        print(f"{name:24} {row[0]:8} {row[1]:8} {row[2] if has_brotli else '-':>8}  {seen}")
    print(f"{'total':24} {total[0]:8} {total[1]:8} {total[2] if has_brotli else '-':>8}")
    best = total[2] if has_brotli else total[1]
    print(f"total compressed: {best / 1000:.1f} kB ({'brotli' if has_brotli else 'gzip -9'}), "
          f"{total[1] / 1000:.1f} kB gzip -9; target <= {SIZE_TARGET_KB} kB: "
          f"{'met' if total[1] <= SIZE_TARGET_KB * 1000 else 'MISSED'}")
    print()
    return {"bytes": total[0], "gzip": total[1], "brotli": total[2] if has_brotli else None}


# --- load -------------------------------------------------------------------

def load_once(driver, address):
    """One navigation to the page; the marks of its settled form."""
    driver.get(address)
    reading = WebDriverWait(driver, page_session.WAIT_SECONDS).until(
        lambda d: d.execute_script(_READ_LOAD))
    metrics = {m["name"]: m["value"] for m in driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
    marks = reading["marks"]
    if not marks["built"] <= reading["paint"]:
        print(f"  note: the first contentful paint ({reading['paint']:.1f} ms) came before the form was "
              f"built ({marks['built']:.1f} ms); the frame after it is taken", file=sys.stderr)
    resources = reading["resources"]
    return {
        "html": reading["html"],
        "js": resources.get("porukano.js", [float("nan")])[0],
        "wasm": resources.get("porukano.wasm", [float("nan")])[0],
        "instantiated": marks.get("instantiated", float("nan")),
        "built": marks["built"],
        "frame": marks["frame"],
        "painted": marks["painted"],
        "settled": reading["paint"] if marks["built"] <= reading["paint"] else marks["painted"],
        "load_event": reading["loaded"],
        "script_ms": metrics.get("ScriptDuration", 0) * 1000,
        "style_ms": metrics.get("RecalcStyleDuration", 0) * 1000,
        "layout_ms": metrics.get("LayoutDuration", 0) * 1000,
        "task_ms": metrics.get("TaskDuration", 0) * 1000,
        "transfer": {name: value[1] for name, value in resources.items()},
    }


def prepared(driver):
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": _MARKS})
    driver.execute_cdp_cmd("Performance.enable", {})
    return driver


def loads(address, count):
    fresh, warm = [], []
    for _ in range(count):
        with page_session.browser() as driver:
            fresh.append(load_once(prepared(driver), address))
    with page_session.browser() as driver:
        prepared(driver)
        load_once(driver, address)
        for _ in range(count):
            driver.get("about:blank")
            warm.append(load_once(driver, address))
    return fresh, warm


def report_loads(fresh, warm, version):
    print(f"== load to the settled form: {len(fresh)} loads with a fresh profile each, {len(warm)} with a warm "
          f"cache; {version}; medians in ms from the navigation's start")
    rows = [
        ("index.html received", "html"),
        ("porukano.js received", "js"),
        ("porukano.wasm received", "wasm"),
        ("module instantiated", "instantiated"),
        ("form built, game started", "built"),
        ("its frame begun (rAF)", "frame"),
        ("its frame's main-thread work done", "painted"),
        ("settled: first paint after it", "settled"),
        ("load event done", "load_event"),
    ]
    print(f"{'':36} {'fresh profile':>14} {'warm cache':>11}")
    for title, key in rows:
        print(f"{title:36} {median([r[key] for r in fresh]):14.1f} {median([r[key] for r in warm]):11.1f}")
    print(f"{'settled, spread':36} {min(r['settled'] for r in fresh):6.1f}–{max(r['settled'] for r in fresh):<7.1f}"
          f" {min(r['settled'] for r in warm):5.1f}–{max(r['settled'] for r in warm):.1f}")
    print("the renderer's main thread by then (DevTools' counts):")
    for title, key in [("script", "script_ms"), ("style", "style_ms"), ("layout", "layout_ms"),
                       ("all its tasks", "task_ms")]:
        print(f"  {title:34} {median([r[key] for r in fresh]):14.1f} {median([r[key] for r in warm]):11.1f}")
    cached = sorted({name for r in warm for name, size in r["transfer"].items() if size == 0})
    revalidated = sorted({name for r in warm for name, size in r["transfer"].items() if 0 < size < 1000})
    print(f"warm loads: from the cache {', '.join(cached) or 'nothing'}; revalidated "
          f"{', '.join(revalidated) or 'nothing'}")
    settled = median([r["settled"] for r in fresh])
    print(f"settled, fresh profile: {settled:.1f} ms; target <= {LOAD_TARGET_MS} ms (on a fresh profile, a first "
          f"visit): {'met' if settled <= LOAD_TARGET_MS else 'MISSED'}; warm cache "
          f"{median([r['settled'] for r in warm]):.1f} ms")
    print()
    return settled, median([r["settled"] for r in warm])


# --- tick ---------------------------------------------------------------------

def children_of():
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parents.setdefault(int(stat.read().rsplit(")", 1)[1].split()[1]), []).append(int(entry))
        except (OSError, IndexError, ValueError):
            pass
    return parents


def chromium_processes(driver):
    """The browser's processes: {pid: kind}, kind the --type of each (browser
    for the first)."""
    parents = children_of()
    found, queue = {}, list(parents.get(driver.service.process.pid, []))
    while queue:
        pid = queue.pop()
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                # Chromium rewrites its processes' command lines into one.
                kind = re.search(rb"--type=([\w-]+)", cmdline.read())
        except OSError:
            continue
        found[pid] = kind.group(1).decode() if kind else "browser"
        queue.extend(parents.get(pid, []))
    return found


def cpu_ns(pid):
    """CPU of all of pid's live threads, in ns (the scheduler's own count)."""
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                    total += int(schedstat.read().split()[0])
            except OSError:
                pass
    except OSError:
        pass
    return total


def sample(driver, processes):
    metrics = {m["name"]: m["value"] for m in driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
    per_kind = {}
    for pid, kind in processes.items():
        per_kind[kind] = per_kind.get(kind, 0) + cpu_ns(pid)
    return {"main_ms": metrics["TaskDuration"] * 1000, "script_ms": metrics["ScriptDuration"] * 1000,
            "style_ms": metrics["RecalcStyleDuration"] * 1000, "layout_ms": metrics["LayoutDuration"] * 1000,
            **{f"{kind}_ms": value / 1e6 for kind, value in per_kind.items()}}


def clock_seconds(text):
    fields = [int(field) for field in text.split(":")]
    return fields[0] * 3600 + fields[1] * 60 + fields[2]


def window(driver, processes, seconds):
    """CPU over seconds; the clock box's readings before and after."""
    before_text = page_session.Page(driver, "").value("Text3")
    before = sample(driver, processes)
    time.sleep(seconds)
    after = sample(driver, processes)
    after_text = page_session.Page(driver, "").value("Text3")
    return {key: after.get(key, 0) - before.get(key, 0) for key in after}, before_text, after_text


# The least page that shows a clock: one text box whose value a timer sets
# each second, the page's own font; beside it the page's tick is Chromium's
# cost of redrawing a text box once a second and the page's own.
_FLOOR_PAGE = """<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>floor</title></head>
<body style="margin: 0; background: ButtonFace">
<input data-control="Text3" value="-1:-1:-1" style="position: absolute; left: 360px; top: 216px;
 width: 129px; height: 33px; font: 12px sans-serif">
<script>
function startClock() {
    let seconds = 0;
    const box = document.querySelector("input");
    const field = (value) => String(value).padStart(2);
    setInterval(() => {
        seconds += 1;
        box.value = `${field(Math.floor(seconds / 3600))}:${field(Math.floor(seconds / 60) % 60)}:${field(seconds % 60)}`;
    }, 1000);
}
</script></body></html>
"""

_MAIN_THREAD = ("main_ms", "script_ms", "style_ms", "layout_ms")
_TITLES = {"main_ms": "renderer main thread, all its tasks", "script_ms": "  of which script",
           "style_ms": "  of which style", "layout_ms": "  of which layout",
           "renderer_ms": "renderer processes, all threads", "browser_ms": "browser process",
           "gpu-process_ms": "GPU process (drawing, in software)", "utility_ms": "utility processes (audio)",
           "zygote_ms": "zygotes", "all_ms": "all of Chromium"}


def with_total(measured):
    measured["all_ms"] = sum(value for key, value in measured.items() if key not in _MAIN_THREAD)
    return measured


def game_windows(site, seconds):
    """The page's CPU with the clock stopped before any problem, with a
    problem running, and stopped again after ten faults (the page's audio
    context made by then); the ticks counted meanwhile."""
    with page_session.static_server(site) as served, page_session.browser() as driver:
        driver.execute_cdp_cmd("Performance.enable", {})
        page = page_session.Page(driver, served).open()
        time.sleep(2)
        processes = chromium_processes(driver)
        before, start, end = window(driver, processes, seconds)
        if not start == end == "-1:-1:-1":
            raise page_session.TestFailure(f"the clock moved before any problem: {start!r} to {end!r}")
        page.click("Command1")
        time.sleep(1.5)
        processes = chromium_processes(driver)
        running, start, end = window(driver, processes, seconds)
        count = clock_seconds(end) - clock_seconds(start)
        for _ in range(10):  # the swatch is still grey: ten faults stop the clock
            page.click("Picture1", 0)
        time.sleep(4)  # their ten beeps, one after the other, are over
        after, stopped_at, stopped_end = window(driver, processes, seconds)
        if stopped_at != stopped_end:
            raise page_session.TestFailure(f"the clock ran after ten faults: {stopped_at!r} to {stopped_end!r}")
    return with_total(before), with_total(running), with_total(after), count, (start, end)


def floor_windows(seconds):
    with tempfile.TemporaryDirectory(prefix="porukano-floor-") as folder:
        with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as page_file:
            page_file.write(_FLOOR_PAGE)
        with page_session.static_server(folder) as served, page_session.browser() as driver:
            driver.execute_cdp_cmd("Performance.enable", {})
            driver.get(served)
            time.sleep(2)
            processes = chromium_processes(driver)
            stopped, _, _ = window(driver, processes, seconds)
            driver.execute_script("startClock()")
            time.sleep(1.5)
            processes = chromium_processes(driver)
            running, start, end = window(driver, processes, seconds)
    return with_total(stopped), with_total(running), clock_seconds(end) - clock_seconds(start)


def ticks(site, seconds, desktop_tick):
    print(f"== CPU a clock tick: {seconds} s windows ({load_average()})")
    before, running, after, count, (start, end) = game_windows(site, seconds)
    if count <= 0:
        raise page_session.TestFailure(f"the clock did not run: {start!r} to {end!r}")
    floor_stopped, floor_running, floor_count = floor_windows(seconds)
    measured = set(before) | set(running) | set(after) | set(floor_running)
    keys = [key for key in _TITLES if key in measured and key != "zygote_ms"]
    print(f"the page: {count} ticks counted by the clock box ({start.strip()} to {end.strip()});"
          f" the least page with a clock (a text box set each second): {floor_count} ticks")
    print("CPU in ms a second:")
    print(f"{'':38} {'page: stopped':>13} {'running':>8} {'10 faults':>9} {'floor: stopped':>14} {'running':>8}")
    for key in keys:
        print(f"{_TITLES.get(key, key):38} {before.get(key, 0) / seconds:13.3f} {running.get(key, 0) / seconds:8.3f}"
              f" {after.get(key, 0) / seconds:9.3f} {floor_stopped.get(key, 0) / seconds:14.3f}"
              f" {floor_running.get(key, 0) / seconds:8.3f}")
    print("CPU in ms a tick: running less stopped, over the ticks")
    print(f"{'':38} {'page, less 10 faults':>20} {'page, less before':>17} {'floor':>8}")
    result = {}
    for key in keys:
        tick = (running.get(key, 0) - after.get(key, 0)) / count
        result[key] = (tick, (running.get(key, 0) - before.get(key, 0)) / count,
                       (floor_running.get(key, 0) - floor_stopped.get(key, 0)) / floor_count)
        print(f"{_TITLES.get(key, key):38} {result[key][0]:20.3f} {result[key][1]:17.3f} {result[key][2]:8.3f}")
    renderer, whole = result["renderer_ms"][0], result["all_ms"][0]
    line = (f"CPU a tick: renderer {renderer:.3f} ms, all of Chromium {whole:.3f} ms (floor {result['renderer_ms'][2]:.3f}"
            f" and {result['all_ms'][2]:.3f} ms); with the audio context idling, as from the first click on: "
            f"{result['all_ms'][1]:.3f} ms")
    if desktop_tick is not None:
        line += (f"; the desktop window's {desktop_tick:.3f} ms (its own process): renderer "
                 f"{'met' if renderer <= desktop_tick else 'MISSED'}")
    print(line)
    print()
    return renderer, whole


def chromium_version():
    try:
        out = subprocess.run([page_session.chromium_path(), "--version"], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True, timeout=30).stdout
        return re.sub(r"\s+", " ", out).strip()
    except (OSError, subprocess.SubprocessError):
        return "Chromium"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web", "site"),
                        help="the built page's folder (default build/web/site)")
    parser.add_argument("--loads", type=int, default=21, help="loads of each kind (default 21)")
    parser.add_argument("--seconds", type=int, default=60, help="seconds of each CPU window (default 60)")
    parser.add_argument("--desktop-tick", type=float, help="the desktop window's CPU a tick in ms, to compare")
    parser.add_argument("--skip", action="append", default=[], choices=["size", "load", "tick"],
                        help="leave out one of the measurements")
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"no built page in {args.site}: ./scripts/build.sh web")
    version = chromium_version()
    print(f"== the page in {version}, headless, on {datetime.date.today()} ({os.cpu_count()} cores, "
          f"{load_average()})")
    print()
    fetched = None
    fresh = warm = None
    if "load" not in args.skip:
        with page_session.static_server(site) as address:
            fresh, warm = loads(address, args.loads)
        fetched = {name for r in fresh for name in r["transfer"]}
    summary = []
    if "size" not in args.skip:
        size = sizes(site, fetched)
        summary.append(f"{size['gzip'] / 1000:.1f} kB gzip -9"
                       + (f", {size['brotli'] / 1000:.1f} kB brotli" if size["brotli"] else ""))
    if fresh:
        settled_fresh, settled_warm = report_loads(fresh, warm, version)
        summary.append(f"settled {settled_fresh:.1f} ms fresh, {settled_warm:.1f} ms warm")
    if "tick" not in args.skip:
        renderer, whole = ticks(site, args.seconds, args.desktop_tick)
        summary.append(f"a tick {renderer:.3f} ms renderer, {whole:.3f} ms all of Chromium")
    print(f"page: {'; '.join(summary)} ({load_average()})")


if __name__ == "__main__":
    main()
