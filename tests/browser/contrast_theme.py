#!/usr/bin/python3
"""The page under a contrast theme (forced colours), dark or light, in the
engine PORUKANO_BROWSER names: Chromium emulates the theme, Firefox takes it
from its preferences (colour_settings.py); WebKit has none.

Usage: contrast_theme.py dark|light

- The colours that are the game keep their own, in the computed style and
  in the pixels: the cells, the palette boxes and the swatch, the answer
  squares and the picture. Everything else takes the theme's colours: each
  label's text on the theme's canvas, each text box's and button's in the
  theme's field and button colours, at the contrast the theme gives them.
- Every box and text box is framed on all four sides by the theme's text
  colour (CanvasText), which stands apart from the canvas around it as the
  theme's text does.
- The keyboard's focus frame shows, in the theme's text colour on a box of
  the theme's canvas, and in its own ink on a box of the game's colours.
- A whole game by mouse (mouse_game.py) and one from the keyboard
  (keyboard_game.py) play as they do without the theme, each on a page
  opened under it; the solved board shows the game's colours.
"""

import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import keyboard_game
import mouse_game
from colour_settings import DARK, LIGHT, THEME_COLOURS, in_settings, page_in
from layout import DIAGONAL_CELLS, DIAGONAL_GREEN, EMPTY_GREY, PALETTE
from page_colours import computed, contrast_ratio, expect_readable, face, middle, shown_controls, sides, system_colour
from page_pixels import screenshot
from page_session import check, expect, run_test
from problem3 import SOLUTION

PICTURE_PAPER = (255, 248, 231)  # the decorative picture's ground
# The theme's own pair for the text of each kind of control.
THEME_PAIRS = {"Label": ("CanvasText", "Canvas"), "Text": ("FieldText", "Field"), "Command": ("ButtonText", "ButtonFace")}
RIM = 6  # pixels in from a cell's edge: past its border and focus frame, short of its answer square
FRAME = (3, 4)  # the focus frame's two lines, in from a box's edge


def check_theme(page, theme):
    check(in_settings(page, contrast=theme), f"the page does not see the {theme} contrast theme")
    canvas, text = system_colour(page, "Canvas"), system_colour(page, "CanvasText")
    expect((canvas, text), THEME_COLOURS[theme], "the theme's canvas and text")
    expect(face(page), canvas, "the form's face")
    return canvas, text


def check_texts(page):
    """Each label, text box and button in the theme's own colours."""
    names = page.driver.execute_script(
        "return [...document.querySelectorAll('.label, .text-box, .button')].map(e => e.getAttribute('data-control'))")
    check(len(names) == 13 + 3 + 4, f"{len(names)} labels, text boxes and buttons")
    for name in names:
        fore_keyword, back_keyword = next(pair for kind, pair in THEME_PAIRS.items() if name.startswith(kind))
        wanted = (system_colour(page, fore_keyword), system_colour(page, back_keyword))
        expect(computed(page, name), wanted, f"{name}'s text and back colours")
        expect_readable(name, *wanted, least=4.5)


def check_boxes(page, canvas, text):
    """As the page opens: the game's colours in the boxes, every box and text
    box framed in the theme's text colour."""
    shot = screenshot(page.driver)
    framed = 0
    for name, rect in shown_controls(page, ".box, .text-box"):
        # A box's frame is its sunken border's two lines, a text box's one.
        for depth in ((0, 1) if not name.startswith("Text") else (0,)):
            for side, colour in sides(shot, rect, depth).items():
                expect(colour, text, f"{name}'s frame at its {side} side, {depth} pixels in")
        framed += 1
    check(framed == 16 + 16 + 5 + 1 + 3, f"{framed} boxes and text boxes framed")
    check(contrast_ratio(text, canvas) >= 4.5, f"the frames' {text} on the canvas {canvas}")

    colours = dict(shown_controls(page, ".box"))
    for k, colour in enumerate(PALETTE):
        expect(middle(shot, colours[f"Picture2({k})"]), colour, f"palette box {k}'s colour")
    expect(middle(shot, colours["Picture2(4)"]), EMPTY_GREY, "the swatch's colour")
    for cell in range(16):
        wanted = DIAGONAL_GREEN if cell in DIAGONAL_CELLS else canvas
        expect(middle(shot, colours[f"Picture3({cell})"]), wanted, f"answer square {cell}'s colour")
    left, top, _, _ = colours["Picture4"]
    expect(shot.pixel(left + 3, top + 3), PICTURE_PAPER, "the picture's ground")
    for name, back in (("Picture2(0)", PALETTE[0]), ("Picture3(0)", DIAGONAL_GREEN)):
        expect(computed(page, name)[1], back, f"{name}'s computed back colour")


def frame_pixels(page, name):
    left, top, width, height = dict(shown_controls(page, ".box"))[name]
    shot = screenshot(page.driver)
    return [shot.pixel(left + depth, top + height // 2) for depth in FRAME]


def check_focus_frames(page, canvas, text):
    """An arrow key frames the box it moves to: a cell of the theme's canvas
    and the red palette box."""
    for start, key, framed, back in (("Picture1(0)", Keys.ARROW_RIGHT, "Picture1(1)", canvas),
                                     ("Picture2(1)", Keys.ARROW_LEFT, "Picture2(0)", PALETTE[0])):
        name, index = start[:-3], int(start[-2])
        page.driver.execute_script("arguments[0].focus()", page.control(name, index))
        ActionChains(page.driver).send_keys(key).perform()
        for pixel in frame_pixels(page, framed):
            expect_readable(f"{framed}'s focus frame", pixel, back, least=3)
        if back == canvas:
            expect(frame_pixels(page, framed), [text, text], f"{framed}'s focus frame, in the theme's text colour")


def check_solved_board(page):
    shot = screenshot(page.driver)
    boxes = dict(shown_controls(page, ".box"))
    for cell, colour in enumerate(SOLUTION):
        left, top, _, height = boxes[f"Picture1({cell})"]
        expect(shot.pixel(left + RIM, top + height // 2), PALETTE[colour - 1], f"solved cell {cell}'s colour")


def main(theme):
    with page_in(contrast=theme) as page:
        canvas, text = check_theme(page, theme)
        check_texts(page)
        check_boxes(page, canvas, text)
        check_focus_frames(page, canvas, text)
        expect(page.errors(), [], "errors in the browser's console")
    print(f"the {theme} contrast theme: the game's colours kept, every box framed in {text} on {canvas}")
    with page_in(contrast=theme) as page:
        check_theme(page, theme)
        mouse_game.play(page)
        check_solved_board(page)
    print(f"the {theme} contrast theme: a game played by mouse")
    with page_in(contrast=theme) as page:
        check_theme(page, theme)
        keyboard_game.play(page)
    print(f"the {theme} contrast theme: a game played from the keyboard")


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in (DARK, LIGHT):
        sys.exit(__doc__)
    sys.exit(run_test(main, sys.argv[1]))
