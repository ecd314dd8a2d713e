#!/usr/bin/python3
"""A whole game on the page by mouse, in the engine PORUKANO_BROWSER names.

▲ twice, problem 3 set up, a colour picked by a press and a click, a right
colour placed, a fault, the solution shown and hidden, a press released
elsewhere, ten faults, then the problem set again and solved: each step
checked by what the page shows, says through its live region and sounds.
A press on a palette box, a cell, an overlay square's cell or a button
released over another control clicks neither, as on the desktop: a click
is a press and a release on the same control.
"""

import sys

from selenium.webdriver.common.action_chains import ActionChains

from page_layout import heard_colours
from page_session import check, expect, run_on_page, wait_until
from problem3 import GIVENS, SOLUTION

RED, BLUE, YELLOW, GREEN = (255, 0, 0), (0, 0, 255), (255, 255, 0), (0, 192, 0)
GREY = (192, 192, 192)
PALETTE = [RED, BLUE, YELLOW, GREEN]


def pick(page, box):
    page.click("Picture2", box)


def press_and_release(page, pressed, released):
    """A real press of the primary button on one control and its release on
    another, each (name, index, offset from the middle)."""
    (name, index, offset), (to_name, to_index, to_offset) = pressed, released
    ActionChains(page.driver).move_to_element_with_offset(page.control(name, index), *offset).click_and_hold() \
        .move_to_element_with_offset(page.control(to_name, to_index), *to_offset).release().perform()


def play(page):
    expect(page.value("Text3"), "-1:-1:-1", "the clock before any problem")
    expect(page.driver.title, "hoshizu8ギャラリー　ポルカノ　", "the document's title")
    page.click("Command3")
    page.click("Command3")
    expect(page.value("Text1"), "3", "the problem number after ▲ twice")

    page.click("Command1")
    expect(page.message(), "お手つきは１０回までです。", "the message after set-up")
    expect(page.value("Text2"), "0", "the faults after set-up")
    expect(page.value("Text3"), " 0: 0: 0", "the clock after set-up")
    for cell in range(16):
        wanted = PALETTE[GIVENS[cell] - 1] if cell in GIVENS else GREY
        expect(page.back_colour("Picture1", cell), wanted, f"cell {cell} after set-up")
    check(not page.control("Picture3", 0).is_displayed(), "the overlay is hidden after set-up")
    wait_until(lambda: page.value("Text3") == " 0: 0: 1", "the clock's first tick", timeout=5)

    # A right colour, then a wrong one.
    pick(page, SOLUTION[0] - 1)
    expect(page.back_colour("Picture2", 4), PALETTE[SOLUTION[0] - 1], "the swatch")
    page.click("Picture1", 0)
    expect(page.back_colour("Picture1", 0), PALETTE[SOLUTION[0] - 1], "cell 0 placed")
    expect(page.beeps(), 0, "beeps after a right colour")
    page.click("Picture1", 1)
    expect(page.value("Text2"), "1", "the faults after a wrong colour")
    expect(page.back_colour("Picture1", 1), GREY, "cell 1 after a wrong colour")
    expect(page.beeps(), 1, "beeps after a fault")
    # Heard, the sound rests: a running audio context keeps the browser busy.
    wait_until(lambda: page.audio_states() == ["suspended"], "the audio context to rest after the beep", timeout=5)
    expect(page.spoken(), "おてつきかいすう 1かい", "what the live region says of the fault")

    # The solution shown: a click in a cell's middle is the square's, one
    # on its rim the cell's.
    page.click("Command2")
    check(page.control("Picture3", 1).is_displayed(), "the overlay after 解答を見る")
    expect(page.back_colour("Picture3", 1), PALETTE[SOLUTION[1] - 1], "overlay square 1")
    page.click("Picture1", 1)  # the middle, where its square is
    expect(page.value("Text2"), "1", "the faults after a click on an overlay square")
    page.click("Picture1", 1, offset=(-24, -24))
    expect(page.value("Text2"), "2", "the faults after a click on a cell's rim")
    # A press on the cell's rim released on its square, and the other way
    # round: no click on the cell, whose colour would be a fault.
    rim, square = ("Picture1", 1, (-24, -24)), ("Picture3", 1, (0, 0))
    press_and_release(page, rim, square)
    expect(page.value("Text2"), "2", "the faults after a press on a cell's rim released on its square")
    press_and_release(page, square, rim)
    expect(page.value("Text2"), "2", "the faults after a press on a square released on its cell's rim")
    press_and_release(page, ("Command2", None, (0, 0)), ("Command1", None, (0, 0)))
    check(page.control("Picture3", 1).is_displayed(), "the overlay after a press on 解答を見る released elsewhere")
    expect(page.value("Text2"), "2", "the faults after a press on 解答を見る released on 問題セット")
    page.click("Command2")
    check(not page.control("Picture3", 1).is_displayed(), "the overlay after a second 解答を見る")
    press_and_release(page, ("Command3", None, (0, 0)), ("Command4", None, (0, 0)))
    expect(page.value("Text1"), "3", "the problem number after a press on ▲ released on ▼")

    # A press on green released on red: the swatch stays, and the next
    # placement paints green, judged by the swatch.
    press_and_release(page, ("Picture2", 3, (0, 0)), ("Picture2", 0, (0, 0)))
    expect(page.back_colour("Picture2", 4), PALETTE[SOLUTION[0] - 1], "the swatch after a press released elsewhere")
    # A press with another button records the box too, and makes no click.
    page.context_click("Picture2", 1)
    expect(page.back_colour("Picture2", 4), PALETTE[SOLUTION[0] - 1], "the swatch after a right press")
    yellow_cell = 6
    expect(SOLUTION[yellow_cell], SOLUTION[0], "cell 6's colour in the solution")
    # A press on a cell the colour is right for, released on one it is
    # wrong for: neither a placement nor a fault.
    press_and_release(page, ("Picture1", yellow_cell, (0, 0)), ("Picture1", yellow_cell - 1, (0, 0)))
    expect(page.back_colour("Picture1", yellow_cell), GREY, "the cell pressed and released elsewhere")
    expect(page.back_colour("Picture1", yellow_cell - 1), GREY, "the cell released on")
    expect(page.value("Text2"), "2", "the faults after a press on a cell released on another")
    page.click("Picture1", yellow_cell)
    expect(page.back_colour("Picture1", yellow_cell), BLUE, "a placement after a right press on blue")
    expect(page.value("Text2"), "2", "the faults after that placement")

    for fault in range(3, 11):
        page.click("Picture1", 0)  # filled: always a fault
    expect(page.value("Text2"), "10", "the faults after the tenth")
    expect(page.message(), "お手つきを１０回したのでやり直しです。", "the message after ten faults")
    stopped = page.value("Text3")
    beeps = page.beeps()
    page.click("Picture1", 2)
    expect(page.beeps(), beeps, "beeps after a click past ten faults")

    # Set again and solved.
    page.click("Command1")
    expect(page.value("Text2"), "0", "the faults after setting the problem again")
    for cell, colour in enumerate(SOLUTION):
        if cell in GIVENS:
            continue
        pick(page, colour - 1)
        page.click("Picture1", cell)
    message = page.message()
    check(message.startswith("正解です。時間は") and message.endswith("でした。"), f"the solved message: {message!r}")
    expect(message, "正解です。時間は" + page.value("Text3") + "でした。", "the solved message's time")
    check(stopped != "", "the clock at ten faults")
    for cell, colour in enumerate(SOLUTION):
        expect(page.back_colour("Picture1", cell), PALETTE[colour - 1], f"cell {cell} solved")
    expect(page.beeps(), beeps + 1, "beeps: the solved board's one")
    # The last cell has the focus the click gave it: the live region says its
    # new colour, once, then the message; its name goes on with the colour
    # once the focus has left it.
    last = max(cell for cell in range(16) if cell not in GIVENS)
    colours = heard_colours(PALETTE[SOLUTION[last] - 1])
    spoken = page.spoken()
    check(spoken.startswith(colours + " せいかいです じかん "), f"what the live region says when solved: {spoken!r}")
    page.click("Text1")
    named = page.driver.execute_script("return arguments[0].getAttribute('aria-label')", page.control("Picture1", last))
    check(named.endswith(" " + colours), f"the last cell's name once the focus has left it: {named!r}")
    expect(page.errors(), [], "errors in the browser's console")


if __name__ == "__main__":
    sys.exit(run_on_page(play))
