"""The CPU of the page's clock tick in one engine, beside the least page with
a clock.

The page's windows: the clock stopped before any problem, a problem running,
and the clock stopped again after ten faults (the page's audio context made
by then); the least page's: stopped and running. Each window reads the CPU
of every process of the engine once a second (engine_cpu.py), and a tick is
the median second of a running window less the median second of a stopped
one, over the ticks the clock box counted in it. The median leaves out what
the browser does now and then whatever the page does (a garbage collection
of its own schedule, a save of the profile every half minute), which lands
in one window or another and moved a window's mean by more than a tick; the
mean is given beside it. Before each window the pointer rests on the clock
box, as a player's rests on the page (in Chromium a layout under the pointer
makes a hover update and a few seconds of pointer tracking, each second, for
the least page as for the page), and the window begins some seconds after
the last change, once what a click or a move set going has ended; the first
window of a browser some more seconds after its start, which Firefox spends
on its own start.
"""

import statistics
import time

import page_session
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

import engine_cpu
import web_floor
import web_load

CLOCK = '[data-control="Text3"]'
_DEVTOOLS = {"main_ms": "TaskDuration", "script_ms": "ScriptDuration", "style_ms": "RecalcStyleDuration",
             "layout_ms": "LayoutDuration"}
DEVTOOLS_TITLES = {"main_ms": "renderer main thread (DevTools)", "script_ms": "  of which script",
                   "style_ms": "  of which style", "layout_ms": "  of which layout"}


def clock_text(driver):
    return driver.find_element(By.CSS_SELECTOR, CLOCK).get_attribute("value")


def clock_seconds(text):
    fields = [int(field) for field in text.split(":")]
    return fields[0] * 3600 + fields[1] * 60 + fields[2]


def rest_pointer(driver):
    ActionChains(driver).move_to_element(driver.find_element(By.CSS_SELECTOR, CLOCK)).perform()


def devtools(driver):
    if driver.engine != "chromium":
        return {}
    metrics = web_load.devtools_metrics(driver)
    return {key: metrics[name] * 1000 for key, name in _DEVTOOLS.items()}


def window(driver, seconds):
    """The CPU of each of the next seconds; the clock box's readings before
    and after; the renderer main thread's DevTools counts over it."""
    start_text, start_metrics = clock_text(driver), devtools(driver)
    readings = engine_cpu.seconds_of_cpu(driver.engine, seconds)
    end_metrics, end_text = devtools(driver), clock_text(driver)
    return {"readings": readings, "start": start_text, "end": end_text,
            "devtools": {key: end_metrics[key] - start_metrics[key] for key in end_metrics}}


def ticks_in(measured):
    return clock_seconds(measured["end"]) - clock_seconds(measured["start"])


def game_windows(engine, site, seconds, settle, warmup):
    with page_session.static_server(site) as served, page_session.browser(engine_name=engine) as driver:
        if engine == "chromium":
            driver.execute_cdp_cmd("Performance.enable", {})
        page = page_session.Page(driver, served).open()
        rest_pointer(driver)
        time.sleep(warmup)
        before = window(driver, seconds)
        if not before["start"] == before["end"] == "-1:-1:-1":
            raise page_session.TestFailure(f"the clock moved before any problem: {before['start']!r} to "
                                           f"{before['end']!r}")
        page.click("Command1")
        rest_pointer(driver)
        time.sleep(settle)
        running = window(driver, seconds)
        if ticks_in(running) <= 0:
            raise page_session.TestFailure(f"the clock did not run: {running['start']!r} to {running['end']!r}")
        for _ in range(10):  # the swatch is still grey: ten faults stop the clock
            page.click("Picture1", 0)
        time.sleep(4)  # their ten beeps, one after the other, are over
        rest_pointer(driver)
        time.sleep(settle)
        after = window(driver, seconds)
        if after["start"] != after["end"]:
            raise page_session.TestFailure(f"the clock ran after ten faults: {after['start']!r} to {after['end']!r}")
    return before, running, after


def floor_windows(engine, seconds, settle, warmup):
    with web_floor.floor_folder() as folder, page_session.static_server(folder) as served, \
            page_session.browser(engine_name=engine) as driver:
        if engine == "chromium":
            driver.execute_cdp_cmd("Performance.enable", {})
        driver.get(served)
        rest_pointer(driver)
        time.sleep(warmup)
        stopped = window(driver, seconds)
        driver.execute_script("startClock()")
        time.sleep(settle)
        running = window(driver, seconds)
        if ticks_in(running) <= 0:
            raise page_session.TestFailure("the least page's clock did not run")
    return stopped, running


def per_second(measured, kind, average):
    return average([reading.get(kind, 0.0) for reading in measured["readings"]])


def tick(running, stopped, kind, average):
    """ms a tick of kind: running less stopped, a second's average over the
    ticks counted a second."""
    seconds = len(running["readings"])
    return (per_second(running, kind, average) - per_second(stopped, kind, average)) * seconds / ticks_in(running)


def devtools_tick(running, stopped):
    count = ticks_in(running)
    scale = len(running["readings"]) / len(stopped["readings"])
    return {key: (running["devtools"][key] - stopped["devtools"][key] * scale) / count for key in running["devtools"]}


def measure(engine, site, seconds, settle, warmup):
    """The page's and the least page's windows in engine, and their ticks."""
    before, running, after = game_windows(engine, site, seconds, settle, warmup)
    floor_stopped, floor_running = floor_windows(engine, seconds, settle, warmup)
    kinds = sorted({kind for w in (before, running, after, floor_stopped, floor_running)
                    for reading in w["readings"] for kind in reading},
                   key=lambda kind: (kind == "all", kind == "x-server", kind != engine_cpu.CONTENT_KIND[engine], kind))
    result = {"engine": engine, "windows": (before, running, after, floor_stopped, floor_running), "kinds": kinds}
    for name, average in (("median", statistics.median), ("mean", statistics.mean)):
        result[name] = {kind: (tick(running, after, kind, average), tick(running, before, kind, average),
                               tick(floor_running, floor_stopped, kind, average)) for kind in kinds}
    if engine == "chromium":
        page, page_before = devtools_tick(running, after), devtools_tick(running, before)
        floor = devtools_tick(floor_running, floor_stopped)
        result["devtools"] = {key: (page[key], page_before[key], floor[key]) for key in page}
    return result
