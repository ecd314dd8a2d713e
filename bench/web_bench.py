#!/usr/bin/python3
"""Measures the page in three engines, Debian's headless Chromium, WebKitGTK's
MiniBrowser and headless Firefox ESR: what a first visit downloads, the time
from the navigation to the settled form, and the CPU of a clock tick, each
beside the least page with a clock.

    /usr/bin/python3 bench/web_bench.py [--site DIR] [--engine E]... [--loads N]
                                        [--idle S] [--seconds S] [--settle S]
                                        [--warmup S] [--desktop-tick MS]
                                        [--skip size|load|tick]

The site folder (build/web/site by default, `./scripts/build.sh web`) is
served by the browser tests' own static server on loopback, and each engine
starts as the browser tests start it (tests/browser/page_session.py: a fresh
profile, no network; WebKit on an X server of its own).

- Size: every file of the site folder, as it is and compressed as a static
  host sends it: gzip -9, and brotli -q 11 where Debian's brotli is installed.
- Load: the navigation to the first contentful paint (the engine's own
  paint-timing entry) and to the settled form (web_load.py), medians of N
  loads with a fresh profile each and of N with a warm cache; the least
  page's first paint the same way, which is its settled state too.
- Tick: the CPU of the engine's processes a clock tick, the median second of
  a window with the clock running less that of one with it stopped
  (web_tick.py, engine_cpu.py); the same for the least page.

A closing table gives each engine's figures beside the least page's and
their ratio (web_summary.py). Nothing here is a test: it prints figures
beside the targets and fails only when the page cannot be measured.
"""

import argparse
import datetime
import os
import re
import shutil
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path[:0] = [os.path.join(ROOT, "tests", "browser"), os.path.join(ROOT, "tests", "x11")]

import page_session  # noqa: E402  (the browser tests' harness)

import engine_cpu  # noqa: E402
import web_load  # noqa: E402
import web_summary  # noqa: E402
import web_tick  # noqa: E402

SIZE_TARGET_KB = 150
# A tick of the page against one of the least page, in the same engine.
TICK_TARGET_RATIO = web_summary.TICK_RATIO
ENGINE_NAMES = {"chromium": "Chromium", "webkit": "WebKit", "firefox": "Firefox"}


def median(values):
    values = [value for value in values if value == value]
    return statistics.median(values) if values else float("nan")


def load_average():
    return "load average %.1f %.1f %.1f" % os.getloadavg()


def engine_version(engine):
    try:
        if engine == "chromium":
            command = [page_session.chromium_path(), "--version"]
        elif engine == "firefox":
            command = [shutil.which("firefox-esr") or "firefox", "--version"]
        else:
            command = ["dpkg-query", "-W", "-f", "WebKitGTK ${Version}", "libwebkit2gtk-4.1-0"]
        out = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                             timeout=30).stdout
        return re.sub(r"\s+", " ", out).strip() or ENGINE_NAMES[engine]
    except (OSError, subprocess.SubprocessError, page_session.TestFailure):
        return ENGINE_NAMES[engine]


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

def spread(values):
    return f"{min(values):.1f}–{max(values):.1f}"


def report_loads(engine, measured, version):
    fresh, warm = measured["fresh"], measured["warm"]
    floor_fresh, floor_warm = measured["floor_fresh"], measured["floor_warm"]
    print(f"== load to the first contentful paint and the settled form in {version}: {len(fresh)} loads with a "
          f"fresh profile each, {len(warm)} with a warm cache; medians in ms from the navigation's start "
          f"({load_average()})")
    rows = [
        ("index.html received", "html"),
        ("first contentful paint (paint timing)", "fcp"),
        ("porukano.js received", "js"),
        ("porukano.wasm received", "wasm"),
        ("module instantiated", "instantiated"),
        ("form settled: controls, clock, no loading", "built"),
        ("its frame begun (rAF)", "frame"),
        ("its frame's main-thread work done", "painted"),
        ("settled: first paint after it", "settled"),
        ("load event done", "load_event"),
    ]
    print(f"{'':42} {'fresh profile':>14} {'warm cache':>11}")
    for title, key in rows:
        print(f"{title:42} {median([r[key] for r in fresh]):14.1f} {median([r[key] for r in warm]):11.1f}")
    for key in ("fcp", "settled"):
        print(f"{key.replace('fcp', 'first paint') + ', spread':42} {spread([r[key] for r in fresh]):>14} "
              f"{spread([r[key] for r in warm]):>11}")
    print(f"{'the least page: first paint, its settled':42} {median([r['fcp'] for r in floor_fresh]):14.1f} "
          f"{median([r['fcp'] for r in floor_warm]):11.1f}")
    print(f"{'  spread':42} {spread([r['fcp'] for r in floor_fresh]):>14} {spread([r['fcp'] for r in floor_warm]):>11}")
    print(f"first paint: the engine's own first-contentful-paint entry, checked for in each load (its paint "
          f"entries: {', '.join(fresh[0]['paint_entries'])}); its clock's step about "
          f"{max(r['clock_step'] for r in fresh + warm):.3g} ms")
    early = sum(r["paint_before_form"] for r in fresh + warm)
    if early:
        print(f"in {early} loads of {len(fresh + warm)} the first contentful paint came before the form settled: "
              f"the frame after it was taken")
    if engine == "chromium":
        print("the renderer's main thread by then (DevTools' counts):")
        for title, key in [("script", "script_ms"), ("style", "style_ms"), ("layout", "layout_ms"),
                           ("all its tasks", "task_ms")]:
            print(f"  {title:34} {median([r[key] for r in fresh]):14.1f} {median([r[key] for r in warm]):11.1f}")
    if engine != "webkit":  # WebKit gives a file's size whether it came from its cache or not
        cached = sorted({name for r in warm for name, size in r["transfer"].items() if size == 0})
        revalidated = sorted({name for r in warm for name, size in r["transfer"].items() if 0 < size < 1000})
        print(f"warm loads: from the cache {', '.join(cached) or 'nothing'}; revalidated "
              f"{', '.join(revalidated) or 'nothing'}")
    print()
    both = {"fresh": (fresh, floor_fresh), "warm": (warm, floor_warm)}
    return {key: {way: (median([r[key] for r in page]), median([r[key] for r in floor]))
                  for way, (page, floor) in both.items()} for key in ("fcp", "settled")}


# --- tick ---------------------------------------------------------------------

def title(engine, kind):
    if kind == "all":
        return f"all of {ENGINE_NAMES[engine]}"
    return engine_cpu.TITLES[engine].get(kind, kind)


def report_ticks(measured, version, seconds, settle, warmup, desktop_tick):
    engine = measured["engine"]
    before, running, after, floor_stopped, floor_running = measured["windows"]
    # Processes that did nothing a tick's worth in any window are left out.
    kinds = [kind for kind in measured["kinds"] if kind == "all"
             or any(web_tick.per_second(w, kind, statistics.median) > 0 for w in measured["windows"])
             or any(abs(value) >= 0.1 for value in measured["mean"][kind])]
    print(f"== CPU a clock tick in {version}: {seconds} s windows, each {settle} s after the last change (the "
          f"first {warmup} s after the browser's start), the pointer resting on the clock box ({load_average()})")
    print(f"the page: {web_tick.ticks_in(running)} ticks counted by the clock box ({running['start'].strip()} to "
          f"{running['end'].strip()}); the least page with a clock: {web_tick.ticks_in(floor_running)} ticks")
    print("CPU in ms a second, the median second of each window:")
    print(f"{'':40} {'page: stopped':>13} {'running':>8} {'10 faults':>9} {'floor: stopped':>14} {'running':>8}")
    for kind in kinds:
        print(f"{title(engine, kind):40}" + "".join(
            f" {web_tick.per_second(w, kind, statistics.median):{width}.3f}"
            for w, width in zip(measured["windows"], (13, 8, 9, 14, 8))))
    print("CPU in ms a tick, running less stopped over the ticks: from the median seconds; the windows' means in "
          "brackets")
    print(f"{'':40} {'page, less 10 faults':>22} {'page, less before':>20} {'floor':>18} {'page / floor':>12}")
    for kind in kinds:
        middle, mean = measured["median"][kind], measured["mean"][kind]
        ratio = middle[0] / middle[2] if middle[2] > 0 else float("nan")
        print(f"{title(engine, kind):40}" + "".join(
            f" {m:{width - 9}.3f} ({a:6.3f})" for m, a, width in zip(middle, mean, (22, 20, 18))) + f" {ratio:12.2f}")
    for key, values in measured.get("devtools", {}).items():
        print(f"{web_tick.DEVTOOLS_TITLES[key]:40}" + "".join(
            f" {'':{width - 9}} ({value:6.3f})" for value, width in zip(values, (22, 20, 18))))
    content = engine_cpu.CONTENT_KIND[engine]
    page_content, _, floor_content = measured["median"][content]
    page_all, _, floor_all = measured["median"]["all"]
    verdict = all(page <= TICK_TARGET_RATIO * max(floor, 0.0) for page, floor in
                  ((page_content, floor_content), (page_all, floor_all)))
    line = (f"CPU a tick in {ENGINE_NAMES[engine]}: {title(engine, content)} {page_content:.3f} ms, all of it "
            f"{page_all:.3f} ms; the least page {floor_content:.3f} and {floor_all:.3f} ms; target <= "
            f"{TICK_TARGET_RATIO:g} x the least page's: {'met' if verdict else 'MISSED'}")
    if desktop_tick is not None:
        line += (f"; the desktop window's {desktop_tick:.3f} ms (its own process): "
                 f"{'met' if page_content <= desktop_tick else 'MISSED'}")
    print(line)
    print()
    return page_content, page_all, floor_content, floor_all


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web", "site"),
                        help="the built page's folder (default build/web/site)")
    parser.add_argument("--engine", action="append", choices=page_session.ENGINES,
                        help="an engine to measure in (default all three)")
    parser.add_argument("--loads", type=int, default=21, help="loads of each kind (default 21)")
    parser.add_argument("--seconds", type=int, default=60, help="seconds of each CPU window (default 60)")
    parser.add_argument("--settle", type=int, default=10,
                        help="seconds from a change to the CPU window after it (default 10)")
    parser.add_argument("--warmup", type=int, default=30,
                        help="seconds from a browser's start to its first CPU window (default 30)")
    parser.add_argument("--idle", type=float, default=3,
                        help="seconds from a browser's start to its first load (default 3)")
    parser.add_argument("--desktop-tick", type=float, help="the desktop window's CPU a tick in ms, to compare")
    parser.add_argument("--skip", action="append", default=[], choices=["size", "load", "tick"],
                        help="leave out one of the measurements")
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"no built page in {args.site}: ./scripts/build.sh web")
    engines = args.engine or list(page_session.ENGINES)
    versions = {engine: engine_version(engine) for engine in engines}
    print(f"== the page in {', '.join(versions.values())} on {datetime.date.today()} ({os.cpu_count()} cores, "
          f"{load_average()})")
    print()
    loaded = {}
    if "load" not in args.skip:
        for engine in engines:
            loaded[engine] = web_load.loads(engine, site, args.loads, args.idle)
    summary = []
    if "size" not in args.skip:
        fetched = {name for r in next(iter(loaded.values()))["fresh"] for name in r["transfer"]} if loaded else None
        size = sizes(site, fetched)
        summary.append(f"{size['gzip'] / 1000:.1f} kB gzip -9"
                       + (f", {size['brotli'] / 1000:.1f} kB brotli" if size["brotli"] else ""))
    table = []
    for engine in engines:
        figures, rows = [], []
        if engine in loaded:
            load = report_loads(engine, loaded[engine], versions[engine])
            fcp, settled = load["fcp"], load["settled"]
            rows += web_summary.load_rows(fcp, settled)
            figures.append(f"first paint {fcp['fresh'][0]:.1f} ms fresh, {fcp['warm'][0]:.1f} ms warm, settled "
                           f"{settled['fresh'][0]:.1f} ms fresh, {settled['warm'][0]:.1f} ms warm")
        if "tick" not in args.skip:
            measured = web_tick.measure(engine, site, args.seconds, args.settle, args.warmup)
            page_content, page_all, floor_content, floor_all = report_ticks(
                measured, versions[engine], args.seconds, args.settle, args.warmup, args.desktop_tick)
            rows += web_summary.tick_rows(engine_cpu.TITLES[engine][engine_cpu.CONTENT_KIND[engine]],
                                          (page_content, floor_content), (page_all, floor_all))
            figures.append(f"a tick {page_content:.3f} ms {engine_cpu.CONTENT_KIND[engine]}, {page_all:.3f} ms all "
                           f"(least page {floor_content:.3f}, {floor_all:.3f})")
        table.append((ENGINE_NAMES[engine], rows))
        summary.append(f"{engine}: {', '.join(figures)}")
    web_summary.print_table(table)
    print(f"page: {'; '.join(summary)} ({load_average()})")


if __name__ == "__main__":
    main()
