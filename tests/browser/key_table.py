#!/usr/bin/python3
"""The README's key table on the page, in headless Chromium.

Each key on each kind of control, as real key events where the focus is,
against what the game then shows: the key's operation changes what it
should and nothing else. Then the arrow keys' focus moves, a held key, and
the arrow keys that are spent on a palette box rather than scroll the page.
Each case starts from a freshly opened page.
"""

import sys
from dataclasses import dataclass, field

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from key_input import focus, focused, framed, hold, press
from layout import BLUE, EMPTY_GREY, GREEN, PALETTE, RED, YELLOW
from page_session import TestFailure, opened_page, wait_until
from problem3 import GIVENS, SOLUTION

SPACE, RETURN, ENTER = Keys.SPACE, Keys.RETURN, Keys.ENTER  # ENTER: the keypad's
UP, DOWN, LEFT, RIGHT = Keys.UP, Keys.DOWN, Keys.LEFT, Keys.RIGHT
KEY_NAMES = {SPACE: "Space", RETURN: "Return", ENTER: "the keypad's Enter",
             UP: "Up", DOWN: "Down", LEFT: "Left", RIGHT: "Right"}
LIMIT_MESSAGE = "お手つきは１０回までです。"
PROBLEM3_BOARD = [PALETTE[GIVENS[i] - 1] if i in GIVENS else EMPTY_GREY for i in range(16)]


def cell(i):
    return ("Picture1", i)


def palette_box(k):
    return ("Picture2", k)


def overlay(i):
    return ("Picture3", i)


SWATCH = palette_box(4)
TEXT1, TEXT2, PICTURE4 = ("Text1", None), ("Text2", None), ("Picture4", None)
COMMAND1, COMMAND2, COMMAND3, COMMAND4 = (("Command1", None), ("Command2", None),
                                          ("Command3", None), ("Command4", None))


def colour(number):
    """A colour of the solution's numbering, 1 to 4."""
    return PALETTE[number - 1]


# What the page shows that a key may change. The clock and the live region
# are left out: the clock ticks on its own, the live region has its own test.
_SNAPSHOT = """
const box = (name) => document.querySelector(`[data-control="${name}"]`);
const rgb = (e) => getComputedStyle(e).backgroundColor.match(/\\d+/g).slice(0, 3).map(Number);
const active = document.activeElement;
return {
    number: box('Text1').value, faults: box('Text2').value,
    message: box('Label3').firstChild.textContent,
    swatch: rgb(box('Picture2(4)')),
    cells: [...Array(16).keys()].map(i => rgb(box(`Picture1(${i})`))),
    overlay: getComputedStyle(box('Picture3(0)')).visibility,
    focus: active ? active.getAttribute('data-control') : null,
    beeps: window.porukanoBeepCount || 0,
};
"""


def snapshot(page):
    shown = page.driver.execute_script(_SNAPSHOT)
    shown["swatch"] = tuple(shown["swatch"])
    shown["cells"] = [tuple(c) for c in shown["cells"]]
    return shown


# Set-ups, each on a freshly opened page, by mouse.
def fresh(page):
    """the page as it opens: problem 1 in the box, the solution shown"""


def number3(page):
    """problem number 3 in the box"""
    page.click(*COMMAND3)
    page.click(*COMMAND3)


def problem3(picked=None):
    """Problem 3 set up, and the palette box picked (0 to 3) if one is given."""
    def set_up(page):
        number3(page)
        page.click(*COMMAND1)
        if picked is not None:
            page.click(*palette_box(picked))
    set_up.__doc__ = f"problem 3{'' if picked is None else f', palette box {picked} picked'}"
    return set_up


def red_then_green_pressed_off(page):
    """problem 3 with red picked, then green pressed and released on red: the
    swatch stays red, and green is the box last pressed"""
    problem3(0)(page)
    ActionChains(page.driver).click_and_hold(page.control(*palette_box(3))).move_to_element(
        page.control(*palette_box(0))).release().perform()


@dataclass
class Case:
    name: str
    set_up: object
    # (control, key) in turn: the control takes the focus, then the key is
    # pressed there; ("held", key) as the key holds a key down a while.
    steps: list
    # What the steps change, beyond the focus staying where it was put:
    # fields of the snapshot; "cells" maps a cell to its new colour, "beeps"
    # counts new beeps.
    changes: dict = field(default_factory=dict)


def key_cases():
    nothing = {}
    cases = [
        Case("Space on a cell, with its colour picked", problem3(SOLUTION[5] - 1), [(cell(5), SPACE)],
             {"cells": {5: colour(SOLUTION[5])}}),
        Case("Return on a cell, with its colour picked", problem3(SOLUTION[14] - 1), [(cell(14), RETURN)],
             {"cells": {14: colour(SOLUTION[14])}}),
        Case("Space on a cell, with no colour picked", problem3(), [(cell(5), SPACE)],
             {"faults": "1", "beeps": 1}),
        Case("the keypad's Enter on a cell", problem3(SOLUTION[5] - 1), [(cell(5), ENTER)], nothing),
        Case("1 on a cell", fresh, [(cell(0), "1")], {"swatch": RED}),
        Case("2 on a cell", fresh, [(cell(7), "2")], {"swatch": BLUE}),
        Case("3 on a cell", fresh, [(cell(9), "3")], {"swatch": YELLOW}),
        Case("4 on a cell", fresh, [(cell(12), "4")], {"swatch": GREEN}),
        Case("5 on a cell", fresh, [(cell(12), "5")], nothing),
        Case("0 on a cell", fresh, [(cell(12), "0")], nothing),
        Case("a letter on a cell", fresh, [(cell(3), "a")], nothing),
        Case("Space on red", fresh, [(palette_box(0), SPACE)], {"swatch": RED}),
        Case("Return on green", fresh, [(palette_box(3), RETURN)], {"swatch": GREEN}),
        Case("the keypad's Enter on green", fresh, [(palette_box(3), ENTER)], nothing),
        Case("3 on blue", fresh, [(palette_box(1), "3")], {"swatch": YELLOW}),
        Case("1 on the swatch", fresh, [(SWATCH, "1")], {"swatch": RED}),
        # The swatch pressed: the next placement paints its red, not the
        # green pressed before it.
        Case("Space on the swatch", red_then_green_pressed_off, [(SWATCH, SPACE), (cell(1), SPACE)],
             {"cells": {1: RED}}),
        Case("a cell after green pressed off the box", red_then_green_pressed_off, [(cell(1), SPACE)],
             {"cells": {1: GREEN}}),
        Case("Space on an overlay square", fresh, [(overlay(6), SPACE)], nothing),
        Case("Return on an overlay square", fresh, [(overlay(6), RETURN)], nothing),
        Case("2 on an overlay square", fresh, [(overlay(6), "2")], nothing),
        Case("Space on the picture", fresh, [(PICTURE4, SPACE)], nothing),
        Case("Up in the problem box", fresh, [(TEXT1, UP)], {"number": "2"}),
        Case("Down in the problem box", number3, [(TEXT1, DOWN)], {"number": "2"}),
        # There is no default button: Return in a box presses none.
        Case("Return in the problem box", number3, [(TEXT1, RETURN)], nothing),
        Case("the keypad's Enter in the problem box", number3, [(TEXT1, ENTER)], nothing),
        Case("Up in the faults box", fresh, [(TEXT2, UP)], nothing),
        Case("a letter on a button", number3, [(COMMAND1, "a")], nothing),
        Case("a digit on a button", fresh, [(COMMAND3, "1")], nothing),
        Case("Space held on a cell", problem3(), [(cell(1), ("held", SPACE))], {"faults": "1", "beeps": 1}),
        Case("Return held on a cell", problem3(), [(cell(1), ("held", RETURN))], {"faults": "1", "beeps": 1}),
        Case("Space held on ▲", fresh, [(COMMAND3, ("held", SPACE))], {"number": "2"}),
    ]
    # Space, Return and the keypad's Enter each press a button, every time.
    for key in (SPACE, RETURN, ENTER):
        name = KEY_NAMES[key]
        cases += [
            Case(f"{name} on the set-problem button", number3, [(COMMAND1, key)],
                 {"message": LIMIT_MESSAGE, "faults": "0", "overlay": "hidden", "cells": dict(enumerate(PROBLEM3_BOARD))}),
            Case(f"{name} on the solution button", fresh, [(COMMAND2, key)], {"overlay": "hidden"}),
            Case(f"{name} twice on the solution button", fresh, [(COMMAND2, key), (COMMAND2, key)], nothing),
            Case(f"{name} twice on ▲", fresh, [(COMMAND3, key), (COMMAND3, key)], {"number": "3"}),
            Case(f"{name} twice on ▼", number3, [(COMMAND4, key), (COMMAND4, key)], {"number": "1"}),
        ]
    return cases


def arrow_cases():
    """From, key, to, as the README's table has it: at an edge the focus stays."""
    moves = [
        ("a cell right", cell(5), RIGHT, cell(6)),
        ("a cell left", cell(5), LEFT, cell(4)),
        ("a cell up", cell(5), UP, cell(1)),
        ("a cell down", cell(5), DOWN, cell(9)),
        ("no wrap right of a row", cell(3), RIGHT, cell(3)),
        ("no wrap left of a row", cell(4), LEFT, cell(4)),
        ("the top edge", cell(2), UP, cell(2)),
        ("the bottom edge", cell(14), DOWN, cell(14)),
        ("the last cell right", cell(15), RIGHT, cell(15)),
        ("red to blue", palette_box(0), RIGHT, palette_box(1)),
        ("green to the swatch", palette_box(3), RIGHT, SWATCH),
        ("the swatch back to green", SWATCH, LEFT, palette_box(3)),
        ("past the swatch", SWATCH, RIGHT, SWATCH),
        ("before red", palette_box(0), LEFT, palette_box(0)),
        ("up in the palette", palette_box(2), UP, palette_box(2)),
        ("down in the palette", palette_box(2), DOWN, palette_box(2)),
        ("an overlay square down", overlay(6), DOWN, overlay(10)),
        ("an overlay square left", overlay(6), LEFT, overlay(5)),
        ("an overlay square's edge", overlay(12), LEFT, overlay(12)),
    ]
    # The focus the arrow moved shows its frame; one that stays shows none,
    # as the script gave it.
    return [Case(f"{name} ({KEY_NAMES[key]})", fresh, [(start, key)],
                 {} if start == to else {"focus": data_control(to), "framed": [data_control(to)]})
            for name, start, key, to in moves]


def data_control(control):
    name, index = control
    return name if index is None else f"{name}({index})"


def run(page, case):
    page.open()
    case.set_up(page)
    control, _ = case.steps[0]
    focus(page, *control)
    before = snapshot(page)
    before["framed"] = framed(page)
    for control, key in case.steps:
        if focused(page) != data_control(control):
            focus(page, *control)
        if isinstance(key, tuple):
            hold(page, key[1], repeats=3)
        else:
            press(page, key)
    after = snapshot(page)
    after["framed"] = framed(page)

    wanted = dict(before, focus=data_control(case.steps[-1][0]))
    for name, value in case.changes.items():
        if name == "cells":
            wanted["cells"] = [value.get(i, shown) for i, shown in enumerate(before["cells"])]
        elif name == "beeps":
            wanted["beeps"] = before["beeps"] + value
        else:
            wanted[name] = value
    wrong = {name: (after[name], wanted[name]) for name in wanted if after[name] != wanted[name]}
    if "cells" in wrong:
        wrong["cells"] = tuple({i: cells[i] for i in range(16) if after["cells"][i] != wanted["cells"][i]}
                               for cells in wrong["cells"])
    if wrong:
        details = "; ".join(f"{name} {seen!r}, not {expected!r}" for name, (seen, expected) in wrong.items())
        raise TestFailure(f"{case.name} ({case.set_up.__doc__}): {details}")
    errors = page.errors()
    if errors:
        raise TestFailure(f"{case.name}: errors in the browser's console: {errors}")


# Whether the page spent the last key pressed: a listener on the window
# hears it after the control's own.
_WATCH_KEYS = "addEventListener('keydown', e => { window.lastKeySpent = e.defaultPrevented; })"


def check_spent_arrows():
    """In a window too short for the form, an arrow at the edge of the
    palette or the board is spent; on the picture, which takes no arrow, it
    is the browser's and scrolls the page."""
    with opened_page(height=300) as page:
        page.driver.execute_script(_WATCH_KEYS)
        for control, key, spent in [(palette_box(2), DOWN, True), (palette_box(4), UP, True),
                                    (cell(13), DOWN, True), (PICTURE4, DOWN, False)]:
            page.driver.execute_script("scrollTo(0, 0)")
            focus(page, *control)
            press(page, key)
            if page.driver.execute_script("return window.lastKeySpent") != spent:
                raise TestFailure(f"{KEY_NAMES[key]} on {data_control(control)} was "
                                  f"{'not ' if spent else ''}spent by the page")
            if not spent:
                wait_until(lambda: page.driver.execute_script("return scrollY") > 0,
                           f"{KEY_NAMES[key]} on {data_control(control)} to scroll the page")


def main():
    failures = []
    try:
        with opened_page() as page:
            for case in key_cases() + arrow_cases():
                try:
                    run(page, case)
                except TestFailure as failure:
                    failures.append(str(failure))
        check_spent_arrows()
    except TestFailure as failure:
        failures.append(str(failure))
    for failure in failures:
        print(f"FAIL: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
