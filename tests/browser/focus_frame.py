#!/usr/bin/python3
"""The focus frame on the page's boxes, in headless Chromium.

A box the keyboard moved the focus to (Tab, Shift+Tab, an arrow key) shows
a frame inside its border, in an ink that shows on the box's colour; a
click takes it away, even from a box that keeps the focus; a key pressed on
a box the mouse focused brings none; the frame leaves with the focus.
"""

import sys

from selenium.webdriver.common.keys import Keys

from key_input import focused, framed, press, shift_tab
from layout import PALETTE
from page_session import expect, run_on_page
from problem3 import SOLUTION

RIM = (-24, -24)  # a cell's corner, clear of its overlay square
GREEN = 4  # the colour number of the top right cell of problem 3


def expect_frame(page, control, what):
    """The focus is on control, and the frame on control alone, or on none."""
    expect(framed(page), [control] if control else [], f"the boxes framed {what}")


def frame_ink(page, name, index):
    return page.driver.execute_script("return getComputedStyle(arguments[0]).outlineColor",
                                      page.control(name, index))


def play(page):
    expect(focused(page), "Picture1(0)", "the focus as the page opens")
    expect_frame(page, None, "as the page opens")

    press(page, Keys.TAB)
    expect(focused(page), "Picture1(1)", "the focus after Tab")
    expect_frame(page, "Picture1(1)", "after Tab")
    press(page, Keys.RIGHT)
    expect_frame(page, "Picture1(2)", "after Right")
    shift_tab(page)
    expect_frame(page, "Picture1(1)", "after Shift+Tab")

    # A click where the focus is keeps it there and takes the frame away.
    page.click("Picture1", 1, offset=RIM)
    expect(focused(page), "Picture1(1)", "the focus after a click on the focused cell")
    expect_frame(page, None, "after a click on the focused cell")
    # A key that moves no focus brings none back.
    press(page, "3", Keys.SPACE)
    expect_frame(page, None, "after a colour key and Space on a clicked cell")
    press(page, Keys.DOWN)
    expect_frame(page, "Picture1(5)", "after Down from a clicked cell")

    page.click("Picture2", 0)
    expect(focused(page), "Picture2(0)", "the focus after a click on red")
    expect_frame(page, None, "after a click on red")
    press(page, Keys.RIGHT)
    expect_frame(page, "Picture2(1)", "after Right from red")
    # The frame leaves with the focus, to a button: ▲, the first of the two
    # steps to problem 3.
    page.click("Command3")
    expect_frame(page, None, "after a click on ▲")

    # On problem 3 the frame keeps to its box as the box takes a colour, in
    # an ink that shows on it: white on the green placed in the last
    # column's top cell, black on a grey cell and on the given blue.
    expect(SOLUTION[3], GREEN, "problem 3's top right cell")
    page.click("Command3")
    page.click("Command1")
    shift_tab(page)
    expect(focused(page), "Picture1(15)", "the focus after Shift+Tab from the set-problem button")
    expect_frame(page, "Picture1(15)", "on problem 3's last cell")
    expect(frame_ink(page, "Picture1", 15), "rgb(0, 0, 0)", "the frame's ink on blue")
    press(page, Keys.UP, Keys.UP, Keys.UP)
    expect_frame(page, "Picture1(3)", "after Up three times")
    expect(frame_ink(page, "Picture1", 3), "rgb(0, 0, 0)", "the frame's ink on grey")
    press(page, str(GREEN), Keys.SPACE)
    expect(page.back_colour("Picture1", 3), PALETTE[GREEN - 1], "the top right cell after green is placed")
    expect_frame(page, "Picture1(3)", "after green is placed")
    expect(frame_ink(page, "Picture1", 3), "rgb(255, 255, 255)", "the frame's ink on green")
    expect(page.errors(), [], "errors in the browser's console")


if __name__ == "__main__":
    sys.exit(run_on_page(play))
