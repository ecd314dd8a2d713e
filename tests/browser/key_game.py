#!/usr/bin/python3
"""A whole game on the page from the keyboard alone, in headless Chromium.

No pointer event at all: the focus moved with Tab, Shift+Tab and the arrow
keys, ▲ pressed with Space, the number stepped with Up in its box, the
problem set with Return on its button, colours chosen with the keys 1 to 4
on a cell and with Space on a palette box, and placed with Space and
Return; on the way one fault. Each step checked by what the page shows,
says through its live region and sounds.
"""

import sys

from selenium.webdriver.common.keys import Keys

from key_input import arrows_between, focused, press, shift_tab
from layout import EMPTY_GREY, PALETTE
from page_session import TestFailure, opened_page
from problem3 import GIVENS, SOLUTION

LIMIT_MESSAGE = "お手つきは１０回までです。"
# The focus order: the cells, the set-problem button, the palette and its
# swatch, the solution's squares while they show, the solution button, ▲,
# ▼, the problem box.
CELLS, PALETTE_BOXES = 16, 5
FAULT_CELL = 1  # its solution is red, so yellow there is a fault
GREEN = 4


def expect(actual, wanted, what):
    if actual != wanted:
        raise TestFailure(f"{what}: {actual!r}, not {wanted!r}")


def tab(page, times, to):
    press(page, *[Keys.TAB] * times)
    expect(focused(page), to, f"the focus after Tab {times} times")


def back_tab(page, times, to):
    shift_tab(page, times)
    expect(focused(page), to, f"the focus after Shift+Tab {times} times")


def expect_board(page, filled, what):
    for cell in range(16):
        wanted = PALETTE[SOLUTION[cell] - 1] if cell in filled or cell in GIVENS else EMPTY_GREY
        expect(page.back_colour("Picture1", cell), wanted, f"cell {cell} {what}")


def play(page):
    expect(focused(page), "Picture1(0)", "the focus as the page opens")
    # On past the cells, the set-problem button, the palette and the
    # solution's squares, still shown, and the solution button to ▲.
    tab(page, CELLS - 1 + 1 + PALETTE_BOXES + CELLS + 1 + 1, "Command3")
    press(page, Keys.SPACE)
    expect(page.value("Text1"), "2", "the problem number after Space on ▲")
    tab(page, 2, "Text1")
    press(page, Keys.UP)
    expect(page.value("Text1"), "3", "the problem number after Up in its box")

    back_tab(page, 3 + CELLS + PALETTE_BOXES + 1, "Command1")
    press(page, Keys.RETURN)
    expect(page.message(), LIMIT_MESSAGE, "the message after set-up")
    expect(page.value("Text2"), "0", "the faults after set-up")
    expect_board(page, set(), "after set-up")
    expect(page.control("Picture3", 0).is_displayed(), False, "the solution shown after set-up")

    # The solution's squares hide: back from the button to the last cell,
    # then up and left to the first.
    back_tab(page, 1, "Picture1(15)")
    at = 15
    press(page, *arrows_between(at, 0))
    at = 0
    expect(focused(page), "Picture1(0)", "the focus after the arrows to the first cell")

    # Yellow on the first cell is right; on the second it is a fault.
    press(page, str(SOLUTION[0]))
    expect(page.back_colour("Picture2", 4), PALETTE[SOLUTION[0] - 1], "the swatch after its colour key")
    press(page, Keys.SPACE)
    filled = {0}
    expect_board(page, filled, "after the first placement")
    press(page, Keys.RIGHT, Keys.SPACE)
    at = FAULT_CELL
    expect(page.value("Text2"), "1", "the faults after a wrong colour")
    expect(page.beeps(), 1, "beeps after the fault")
    expect(page.spoken(), "おてつきかいすう 1かい", "what the live region says of the fault")
    expect_board(page, filled, "after the fault")

    # Green from the palette: Tab on from the last cell to the set-problem
    # button and red, Right to green, Space; then Shift+Tab back along the
    # palette and past the button to the board.
    press(page, *arrows_between(at, 15))
    tab(page, 2, "Picture2(0)")
    press(page, *[Keys.RIGHT] * (GREEN - 1), Keys.SPACE)
    expect(page.back_colour("Picture2", 4), PALETTE[GREEN - 1], "the swatch after Space on green")
    back_tab(page, GREEN - 1 + 2, "Picture1(15)")
    at = 15
    open_cells = [cell for cell in range(16) if cell not in GIVENS and cell not in filled]
    for cell in (cell for cell in open_cells if SOLUTION[cell] == GREEN):
        press(page, *arrows_between(at, cell), Keys.SPACE)
        at = cell
        filled.add(cell)
    expect_board(page, filled, "after green is placed")

    for number, placing in ((1, Keys.SPACE), (2, Keys.RETURN), (3, Keys.SPACE)):
        for cell in (cell for cell in open_cells if SOLUTION[cell] == number and cell not in filled):
            press(page, *arrows_between(at, cell), str(number), placing)
            at = cell
            filled.add(cell)
    message = page.message()
    expect(message, "正解です。時間は" + page.value("Text3") + "でした。", "the solved message")
    expect_board(page, filled, "solved")
    expect(page.value("Text2"), "1", "the faults when solved")
    expect(page.beeps(), 2, "beeps: the fault's and the solved board's")
    spoken = page.spoken()
    if " せいかいです じかん " not in spoken:
        raise TestFailure(f"what the live region says when solved: {spoken!r}")
    expect(page.errors(), [], "errors in the browser's console")


def main():
    try:
        with opened_page() as page:
            play(page)
    except TestFailure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
