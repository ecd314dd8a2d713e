#!/usr/bin/python3
"""A whole game on the page from the keyboard alone, in the engine PORUKANO_BROWSER names.

Real key events through WebDriver and no pointer event until the game is
solved: the focus taken through the whole focus order with Tab and back with
Shift+Tab, the arrows along the board, the palette and the answer squares
(stopping at the edges), problem 3 stepped with Up and Down in the number
box and set with Enter on 問題セット, colours chosen with 1 to 4 on a cell
and on a palette box (a press as the key goes down, a click as it comes up)
and with Space on a palette box, cells clicked with Space and Return, a
fault, Space held on a cell as one click, the answer shown with Space and hidden with Return, the board solved.
The focus the keyboard moved shows as a frame inside the box's border, the
first cell's focus at load shows none, and a mouse click on a box takes the
frame away: each read from the box's computed outline.
"""

import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from page_layout import focus_order
from page_session import check, expect, run_on_page
from problem3 import GIVENS, SOLUTION

RED, BLUE, YELLOW, GREEN = (255, 0, 0), (0, 0, 255), (255, 255, 0), (0, 192, 0)
GREY = (192, 192, 192)
PALETTE = [RED, BLUE, YELLOW, GREEN]
SWATCH = "Picture2(4)"
FAULT_CELL = 1  # red in the solution: yellow there is a fault
FAULT_COLOUR = 3


class Keyboard:
    """The page played by key presses sent to whatever has the focus."""

    def __init__(self, page):
        self.page = page
        self.driver = page.driver

    def press(self, key, *modifiers):
        chain = ActionChains(self.driver)
        for modifier in modifiers:
            chain.key_down(modifier)
        chain.send_keys(key)
        for modifier in reversed(modifiers):
            chain.key_up(modifier)
        chain.perform()

    def down(self, key):
        ActionChains(self.driver).key_down(key).perform()

    def up(self, key):
        ActionChains(self.driver).key_up(key).perform()

    def held_space(self):
        """Space held down long enough to repeat: one press, a repeat, the
        release. Chromium's are the browser's own key events; WebKit's real
        X input held on its X server, which repeats it. WebDriver's keys
        never repeat, and headless Firefox has no X server to hold a key
        on: there it is None, not done."""
        if self.page.engine == "chromium":
            event = {"key": " ", "code": "Space", "windowsVirtualKeyCode": 32, "nativeVirtualKeyCode": 32}
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyDown", "text": " ", **event})
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                        {"type": "keyDown", "text": " ", "autoRepeat": True, **event})
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", **event})
            return True
        if self.page.engine == "webkit":
            self.page.hold_key("space", repeats=2)
            return True
        return None

    def focused(self):
        """The data-control of the element with the focus, else its tag."""
        return self.driver.execute_script(
            "const a = document.activeElement; return a.getAttribute('data-control') || a.tagName")

    def frame(self):
        """The focused element's outline: (style, offset in px)."""
        style, offset = self.driver.execute_script(
            "const s = getComputedStyle(document.activeElement); return [s.outlineStyle, s.outlineOffset]")
        return style, float(offset.removesuffix("px"))

    def expect_focus(self, control, what, framed=True):
        expect(self.focused(), control, f"the focus {what}")
        style, offset = self.frame()
        if framed:
            check(style not in ("none", "hidden"), f"{control} shows no focus frame {what}")
            if control.startswith("Picture"):
                # Inside the two-pixel border, not around the box.
                check(style == "solid" and offset <= -2, f"{control}'s frame {what}: {style} at {offset}px")
        else:
            expect(style, "none", f"{control}'s outline {what}")

    def tab_to(self, control, order, what):
        """With Tab or Shift+Tab along order, each step checked."""
        at = order.index(self.focused())
        to = order.index(control)
        while at != to:
            step = 1 if to > at else -1
            self.press(Keys.TAB, *(() if step > 0 else (Keys.SHIFT,)))
            at += step
            self.expect_focus(order[at], what)

    def cell(self):
        control = self.focused()
        check(control.startswith("Picture1("), f"the focus is on {control}, not a cell")
        return int(control[len("Picture1("):-1])

    def go_to_cell(self, target):
        """Along the board with the arrows, each step checked."""
        at = self.cell()
        while at != target:
            row, column = divmod(at, 4)
            if target // 4 > row:
                key, at = Keys.ARROW_DOWN, at + 4
            elif target // 4 < row:
                key, at = Keys.ARROW_UP, at - 4
            elif target % 4 > column:
                key, at = Keys.ARROW_RIGHT, at + 1
            else:
                key, at = Keys.ARROW_LEFT, at - 1
            self.press(key)
            self.expect_focus(f"Picture1({at})", "after an arrow on the board")


def walk_focus_order(keys, order, what):
    """From the control with the focus, Tab to the last control of order,
    Shift+Tab back to its first, and Tab again to where the walk began."""
    start = order.index(keys.focused())
    for control in order[start + 1:]:
        keys.press(Keys.TAB)
        keys.expect_focus(control, f"after Tab ({what})")
    for control in reversed(order[:-1]):
        keys.press(Keys.TAB, Keys.SHIFT)
        keys.expect_focus(control, f"after Shift+Tab ({what})")
    for control in order[1:start + 1]:
        keys.press(Keys.TAB)
        keys.expect_focus(control, f"after Tab ({what})")


def check_arrows(keys, name, columns, count, rows):
    """From element 0 of an array, every arrow: at an edge the focus stays."""
    def at(index):
        return f"{name}({index})"
    keys.expect_focus(at(0), f"on {name}(0)")
    for key in [Keys.ARROW_LEFT] + ([Keys.ARROW_UP] if rows else []):
        keys.press(key)
        keys.expect_focus(at(0), f"after an arrow past the edge of {name}")
    index = 0
    while index % columns < columns - 1 and index + 1 < count:
        keys.press(Keys.ARROW_RIGHT)
        index += 1
        keys.expect_focus(at(index), f"after Right along {name}")
    keys.press(Keys.ARROW_RIGHT)
    keys.expect_focus(at(index), f"after Right past the end of {name}")
    if rows:
        while index + columns < count:
            keys.press(Keys.ARROW_DOWN)
            index += columns
            keys.expect_focus(at(index), f"after Down along {name}")
        keys.press(Keys.ARROW_DOWN)
        keys.expect_focus(at(index), f"after Down past the bottom of {name}")
        keys.press(Keys.ARROW_UP)
        index -= columns
        keys.expect_focus(at(index), f"after Up along {name}")
    while index % columns > 0:
        keys.press(Keys.ARROW_LEFT)
        index -= 1
        keys.expect_focus(at(index), f"after Left along {name}")
    while index >= columns:
        keys.press(Keys.ARROW_UP)
        index -= columns
        keys.expect_focus(at(index), f"after Up along {name}")


def play(page):
    keys = Keyboard(page)
    page.driver.execute_script("window.porukanoPointerEvents = 0; for (const type of ['pointerdown', 'mousedown']) "
                               "document.addEventListener(type, () => { window.porukanoPointerEvents += 1 }, true)")

    # At load the first cell has the focus, with no frame.
    keys.expect_focus("Picture1(0)", "as the page opens", framed=False)
    check(not page.driver.execute_script("return document.activeElement.matches(':focus-visible')"),
          "the first cell's focus at load matches :focus-visible")

    # The whole focus order, the answer squares in it while they show.
    walk_focus_order(keys, focus_order(), "before any problem")
    check_arrows(keys, "Picture1", 4, 16, rows=True)

    # To the problem box: the last control, then back past the clock and
    # the faults box. Up and Down step the number.
    keys.tab_to("Picture4", focus_order(), "on the way to the last control")
    keys.tab_to("Text1", focus_order(), "back to the problem box")
    for key, number in ((Keys.ARROW_UP, "2"), (Keys.ARROW_UP, "3"), (Keys.ARROW_UP, "4"), (Keys.ARROW_DOWN, "3")):
        keys.press(key)
        expect(page.value("Text1"), number, "the problem number after an arrow in its box")
    keys.expect_focus("Text1", "after stepping the number")

    # Back to 問題セット, Enter sets the problem.
    keys.tab_to("Command1", focus_order(), "on the way back to 問題セット")
    keys.press(Keys.ENTER)
    expect(page.message(), "お手つきは１０回までです。", "the message after Enter on 問題セット")
    expect(page.value("Text2"), "0", "the faults after set-up")
    for cell in range(16):
        wanted = PALETTE[GIVENS[cell] - 1] if cell in GIVENS else GREY
        expect(page.back_colour("Picture1", cell), wanted, f"cell {cell} after set-up")
    keys.expect_focus("Command1", "after set-up")

    # The answer squares hidden, the order goes on without them.
    playing_order = focus_order(without=("Picture3",))
    walk_focus_order(keys, playing_order, "while playing")

    # The palette: along it with the arrows, a colour key, Space.
    keys.tab_to("Picture2(0)", playing_order, "on the way to the palette")
    check_arrows(keys, "Picture2", 5, 5, rows=False)
    keys.down("2")
    expect(page.back_colour("Picture2", 4), GREY, "the swatch while 2 is held on a palette box (a press alone)")
    keys.up("2")
    expect(page.back_colour("Picture2", 4), BLUE, "the swatch after 2 on the red box")
    keys.expect_focus("Picture2(0)", "after a colour key on the palette")
    keys.press(Keys.ARROW_RIGHT)
    keys.press(Keys.ARROW_RIGHT)
    keys.down(Keys.SPACE)
    expect(page.back_colour("Picture2", 4), BLUE, "the swatch while Space is held on the yellow box")
    keys.up(Keys.SPACE)
    expect(page.back_colour("Picture2", 4), YELLOW, "the swatch after Space on the yellow box")
    keys.press(Keys.ARROW_RIGHT)
    keys.press(Keys.RETURN)
    expect(page.back_colour("Picture2", 4), GREEN, "the swatch after Return on the green box")
    keys.press("1")
    expect(page.back_colour("Picture2", 4), RED, "the swatch after 1 on the green box")

    # Back to the board: its last cell, then a fault on cell 1.
    keys.tab_to("Picture1(15)", playing_order, "back to the board")
    keys.go_to_cell(FAULT_CELL)
    keys.down(str(FAULT_COLOUR))
    expect(page.back_colour("Picture2", 4), RED, "the swatch while a colour key is held on a cell (a press alone)")
    keys.up(str(FAULT_COLOUR))
    expect(page.back_colour("Picture2", 4), YELLOW, "the swatch after a colour key on a cell")
    keys.press(Keys.SPACE)
    expect(page.value("Text2"), "1", "the faults after Space with a wrong colour")
    expect(page.back_colour("Picture1", FAULT_CELL), GREY, "the cell after a wrong colour")
    expect(page.beeps(), 1, "beeps after the fault")
    keys.expect_focus(f"Picture1({FAULT_CELL})", "after the fault")
    # A held key clicks once, not once for each repeat.
    if keys.held_space():
        expect(page.value("Text2"), "2", "the faults after Space held on a cell")
        expect(page.beeps(), 2, "beeps after Space held on a cell")
    else:
        print("skipped: Space held on a cell, as Firefox here takes no held key", file=sys.stderr)
        keys.press(Keys.SPACE)

    # The answer shown with Space on 解答を見る, the arrows among its squares,
    # where Space clicks nothing, and hidden again with Return.
    keys.go_to_cell(15)
    keys.tab_to("Command2", playing_order, "on the way to 解答を見る")
    keys.press(Keys.SPACE)
    check(page.control("Picture3", 0).is_displayed(), "the answer after Space on 解答を見る")
    keys.tab_to("Picture3(15)", focus_order(), "back into the answer squares")
    keys.press(Keys.ARROW_LEFT)
    keys.expect_focus("Picture3(14)", "after Left among the answer squares")
    keys.press(Keys.ARROW_UP)
    keys.expect_focus("Picture3(10)", "after Up among the answer squares")
    for _ in range(3):
        keys.press(Keys.ARROW_UP)
    keys.expect_focus("Picture3(2)", "after Up past the top of the answer squares")
    for key in ("3", Keys.SPACE, Keys.RETURN):
        keys.press(key)
    expect(page.value("Text2"), "2", "the faults after keys on an answer square")
    expect(page.back_colour("Picture1", 2), GREY, "the cell under an answer square after keys on the square")
    keys.tab_to("Command2", focus_order(), "back to 解答を見る")
    keys.press(Keys.RETURN)
    check(not page.control("Picture3", 0).is_displayed(), "the answer after Return on 解答を見る")

    # The board solved: each open cell reached with the arrows, its colour
    # chosen with its key and placed with Space or Return in turn.
    keys.tab_to("Picture1(15)", playing_order, "back to the board")
    open_cells = [cell for cell in range(16) if cell not in GIVENS]
    for turn, cell in enumerate(open_cells):
        keys.go_to_cell(cell)
        keys.press(str(SOLUTION[cell]))
        keys.press(Keys.SPACE if turn % 2 == 0 else Keys.RETURN)
        if cell != open_cells[-1]:
            expect(page.back_colour("Picture1", cell), PALETTE[SOLUTION[cell] - 1], f"cell {cell} placed")
    message = page.message()
    expect(message, "正解です。時間は" + page.value("Text3") + "でした。", "the solved message")
    for cell, colour in enumerate(SOLUTION):
        expect(page.back_colour("Picture1", cell), PALETTE[colour - 1], f"cell {cell} solved")
    expect(page.value("Text2"), "2", "the faults when solved")
    expect(page.beeps(), 3, "beeps: the two faults' and the solved board's")
    expect(page.driver.execute_script("return window.porukanoPointerEvents"), 0, "pointer events during the game")

    # A mouse click on a box gives it the focus without a frame; the next
    # arrow brings the frame back.
    page.click("Picture1", 5)
    keys.expect_focus("Picture1(5)", "after a mouse click on a cell", framed=False)
    page.click("Picture2", 1)
    keys.expect_focus("Picture2(1)", "after a mouse click on a palette box", framed=False)
    keys.press(Keys.ARROW_RIGHT)
    keys.expect_focus("Picture2(2)", "after Right from a clicked palette box")
    expect(page.errors(), [], "errors in the browser's console")


if __name__ == "__main__":
    sys.exit(run_on_page(play))
