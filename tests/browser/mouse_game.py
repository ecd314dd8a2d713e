#!/usr/bin/python3
"""A whole game on the page by mouse, in the engine PORUKANO_BROWSER names.

▲ twice, problem 3 set up, a colour picked by a press and a click, a right
colour placed, a fault, the solution shown and hidden, a press released
elsewhere, ten faults, then the problem set again and solved: each step
checked by what the page shows, says through its live region and sounds.
"""

import sys

from selenium.webdriver.common.action_chains import ActionChains

from page_session import check, expect, run_on_page, wait_until
from problem3 import GIVENS, SOLUTION

RED, BLUE, YELLOW, GREEN = (255, 0, 0), (0, 0, 255), (255, 255, 0), (0, 192, 0)
GREY = (192, 192, 192)
PALETTE = [RED, BLUE, YELLOW, GREEN]


def pick(page, box):
    page.click("Picture2", box)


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
    page.click("Command2")
    check(not page.control("Picture3", 1).is_displayed(), "the overlay after a second 解答を見る")

    # A press on green released on red: the swatch stays, and the next
    # placement paints green, judged by the swatch.
    ActionChains(page.driver).click_and_hold(page.control("Picture2", 3)).move_to_element(
        page.control("Picture2", 0)).release().perform()
    expect(page.back_colour("Picture2", 4), PALETTE[SOLUTION[0] - 1], "the swatch after a press released elsewhere")
    # A press with another button records the box too, and makes no click.
    page.context_click("Picture2", 1)
    expect(page.back_colour("Picture2", 4), PALETTE[SOLUTION[0] - 1], "the swatch after a right press")
    yellow_cell = 6
    expect(SOLUTION[yellow_cell], SOLUTION[0], "cell 6's colour in the solution")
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
    # The last cell has the focus the click gave it: a screen reader says its
    # new colour from its description, and the live region the message alone.
    spoken = page.spoken()
    described = page.driver.execute_script("return arguments[0].getAttribute('aria-description')",
                                           page.control("Picture1", 14))
    check(spoken.startswith("せいかいです じかん ") and described and described not in spoken,
          f"what the live region says when solved: {spoken!r} (the cell: {described!r})")
    expect(page.errors(), [], "errors in the browser's console")


if __name__ == "__main__":
    sys.exit(run_on_page(play))
