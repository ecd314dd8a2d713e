#!/usr/bin/python3
"""A whole game on the page by touch, at a phone's width, in headless Chromium.

Chromium emulates a phone 360 CSS pixels wide (twice as many device pixels)
with a touch screen, and every move is a tap: a touch start and a touch end
through the DevTools protocol at the middle of the control as the page lays
it out, scaled to fit. The whole form fits the screen's width in its design
proportions, with nothing to scroll sideways; the problem-number box asks
for the phone's number pad with a decimal point; ▲ twice and 問題セット set
problem 3; a tap on a palette box presses it as the finger comes down and
clicks it as it lifts, so the swatch takes its colour then; cells take their
colours, a wrong one is a fault, two quick taps are two clicks and no zoom,
a tap on a cell's rim beside its answer square places there, and the board
is solved.
"""

import sys

from page_session import (FORM_HEIGHT, FORM_WIDTH, Page, browser, check, expect, run_test, site_dir,
                          static_server, wait_until)
from problem3 import GIVENS, SOLUTION

PHONE = {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True}
RED, BLUE, YELLOW, GREEN = (255, 0, 0), (0, 0, 255), (255, 255, 0), (0, 192, 0)
GREY = (192, 192, 192)
PALETTE = [RED, BLUE, YELLOW, GREEN]
FAULT_CELL = 1  # red in the solution


# Each pointer event and click that reaches a control, in order.
_RECORD_EVENTS = """
window.porukanoEvents = [];
for (const type of ['pointerdown', 'pointerup', 'click', 'dblclick'])
    document.addEventListener(type, event => {
        const control = event.target.closest('[data-control]');
        window.porukanoEvents.push([type, event.pointerType || '', control ? control.dataset.control : '']);
    }, true);
"""


class Finger:
    """Taps on the page through the DevTools protocol's touch events."""

    def __init__(self, page):
        self.page = page
        self.driver = page.driver

    def rect(self, control):
        return self.driver.execute_script(
            "const r = document.querySelector(`[data-control=\"${arguments[0]}\"]`).getBoundingClientRect();"
            "return {left: r.left, top: r.top, width: r.width, height: r.height}", control)

    def centre(self, control):
        rect = self.rect(control)
        return rect["left"] + rect["width"] / 2, rect["top"] + rect["height"] / 2

    def touch(self, kind, point=None):
        points = [] if point is None else [{"x": point[0], "y": point[1], "radiusX": 4, "radiusY": 4}]
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def events(self):
        """The events recorded since the last call."""
        return self.driver.execute_script("const seen = window.porukanoEvents; window.porukanoEvents = []; return seen")

    def tap(self, control, point=None, what=None):
        """A tap on control, at its middle or at point; waits for its click
        and returns the events it made."""
        point = point or self.centre(control)
        hit = self.driver.execute_script(
            "const e = document.elementFromPoint(arguments[0], arguments[1]);"
            "const c = e && e.closest('[data-control]'); return c ? c.dataset.control : null", *point)
        expect(hit, control, f"what lies at the point tapped for {what or control}")
        self.events()
        self.touch("touchStart", point)
        self.touch("touchEnd")
        seen = []

        def clicked():
            seen.extend(self.events())
            return any(event[0] == "click" for event in seen)
        wait_until(clicked, f"the click of a tap on {control}")
        return seen


def check_fit(page):
    driver = page.driver
    width = driver.execute_script("return document.documentElement.clientWidth")
    expect(width, PHONE["width"], "the page's width on the phone")
    form = driver.execute_script(
        "const r = document.getElementById('Form1').getBoundingClientRect();"
        "return {left: r.left, right: r.right, width: r.width, height: r.height}")
    check(form["left"] >= 0 and form["right"] <= PHONE["width"] + 0.5,
          f"the form lies {form['left']}..{form['right']}, not within the screen's 0..{PHONE['width']}")
    check(form["width"] >= PHONE["width"] - 1, f"the form is {form['width']} wide: it does not fill the screen")
    ratio = form["width"] / form["height"]
    check(abs(ratio - FORM_WIDTH / FORM_HEIGHT) < 0.005,
          f"the form is {form['width']} x {form['height']}, not in its design proportions {FORM_WIDTH}:{FORM_HEIGHT}")
    scroll = driver.execute_script("return document.documentElement.scrollWidth")
    check(scroll <= PHONE["width"], f"the page scrolls sideways: {scroll} wide")
    expect(driver.execute_script("return visualViewport.scale"), 1, "the phone's zoom")


def play(page):
    driver = page.driver
    finger = Finger(page)
    check(driver.execute_script("return navigator.maxTouchPoints") > 0, "no touch screen emulated")
    check_fit(page)
    # The keyboard a phone shows for the problem number: digits and a point.
    expect(driver.execute_script("return arguments[0].inputMode", page.control("Text1")), "decimal",
           "the keyboard the problem-number box asks for")
    for name in ("Text2", "Text3"):
        expect(driver.execute_script("return arguments[0].inputMode", page.control(name)), "",
               f"the keyboard {name} asks for")

    for number in ("2", "3"):
        finger.tap("Command3")
        expect(page.value("Text1"), number, "the problem number after a tap on ▲")
    finger.tap("Command1")
    expect(page.message(), "お手つきは１０回までです。", "the message after a tap on 問題セット")
    expect(page.value("Text2"), "0", "the faults after set-up")
    for cell in range(16):
        wanted = PALETTE[GIVENS[cell] - 1] if cell in GIVENS else GREY
        expect(page.back_colour("Picture1", cell), wanted, f"cell {cell} after set-up")

    # A tap on a palette box: the finger down presses it, the finger up
    # clicks it, and the swatch takes the colour only then.
    finger.events()
    finger.touch("touchStart", finger.centre("Picture2(1)"))
    wait_until(lambda: any(event[0] == "pointerdown" for event in driver.execute_script(
        "return window.porukanoEvents")), "the press of a finger on the blue box")
    expect(page.back_colour("Picture2", 4), GREY, "the swatch while a finger is down on the blue box")
    finger.touch("touchEnd")
    wait_until(lambda: page.back_colour("Picture2", 4) == BLUE, "the swatch to turn blue as the finger lifts")
    seen = [event for event in finger.events() if event[0] in ("pointerdown", "click")]
    expect(seen, [["pointerdown", "touch", "Picture2(1)"], ["click", "touch", "Picture2(1)"]],
           "the events of a tap on the blue box")

    # A right colour, then a wrong one.
    finger.tap("Picture2(%d)" % (SOLUTION[0] - 1))
    expect(page.back_colour("Picture2", 4), PALETTE[SOLUTION[0] - 1], "the swatch after a tap")
    finger.tap("Picture1(0)")
    expect(page.back_colour("Picture1", 0), PALETTE[SOLUTION[0] - 1], "cell 0 after a tap")
    expect(page.value("Text2"), "0", "the faults after a right colour")
    finger.tap(f"Picture1({FAULT_CELL})")
    expect(page.value("Text2"), "1", "the faults after a tap with a wrong colour")
    expect(page.back_colour("Picture1", FAULT_CELL), GREY, "the cell after a wrong colour")
    expect(page.beeps(), 1, "beeps after the fault")

    # Two quick taps on a filled cell: two clicks, two faults, no zoom.
    point = finger.centre("Picture1(0)")
    for _ in range(2):
        finger.touch("touchStart", point)
        finger.touch("touchEnd")
    wait_until(lambda: page.value("Text2") == "3", "two faults from two quick taps")
    expect(driver.execute_script("return visualViewport.scale"), 1, "the zoom after two quick taps")

    # The answer shown: a tap on a cell's rim, beside its square, is the cell's.
    finger.tap("Command2")
    check(page.control("Picture3", 2).is_displayed(), "the answer after a tap on 解答を見る")
    cell, square = finger.rect("Picture1(2)"), finger.rect("Picture3(2)")
    rim = ((cell["left"] + square["left"]) / 2, cell["top"] + cell["height"] / 2)
    finger.tap("Picture2(%d)" % (SOLUTION[2] - 1))
    finger.tap("Picture1(2)", point=rim, what="cell 2's rim")
    expect(page.back_colour("Picture1", 2), PALETTE[SOLUTION[2] - 1], "cell 2 after a tap on its rim")
    finger.tap("Picture3(5)")
    expect(page.back_colour("Picture1", 5), GREY, "cell 5 after a tap on its answer square")
    expect(page.value("Text2"), "3", "the faults after a tap on an answer square")
    finger.tap("Command2")
    check(not page.control("Picture3", 2).is_displayed(), "the answer after a second tap on 解答を見る")

    for cell, colour in enumerate(SOLUTION):
        if cell in GIVENS or cell in (0, 2):
            continue
        finger.tap("Picture2(%d)" % (colour - 1))
        finger.tap(f"Picture1({cell})")
    message = page.message()
    expect(message, "正解です。時間は" + page.value("Text3") + "でした。", "the solved message")
    for cell, colour in enumerate(SOLUTION):
        expect(page.back_colour("Picture1", cell), PALETTE[colour - 1], f"cell {cell} solved")
    expect(page.value("Text2"), "3", "the faults when solved")
    expect(page.beeps(), 4, "beeps: three faults' and the solved board's")
    check_fit(page)
    expect(page.errors(), [], "errors in the browser's console")


def main():
    with static_server(site_dir()) as address, browser() as driver:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": _RECORD_EVENTS})
        play(Page(driver, address).open())


if __name__ == "__main__":
    sys.exit(run_test(main))
