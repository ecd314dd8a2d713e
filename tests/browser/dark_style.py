#!/usr/bin/python3
"""The page in the dark style (prefers-color-scheme: dark), in the engine
PORUKANO_BROWSER names: Chromium emulates it and Firefox takes it from its
preferences, both while the page is open; WebKitGTK follows its GTK theme
from its start (colour_settings.py).

- The page draws as the window does on a dark desktop
  (docs/screenshot-dark.png): the form's face and the text boxes' field are
  the window's there, and the sunken border of a cell of the face the
  window's lines; every box's four sides stand apart from the face around
  it or its own colour.
- Every colour the layout gives is shown as it is; every text reads at 3:1
  at least, or as well as in the light look where that reads less (the
  browser's own buttons are its own dark look). The addresses (Label11),
  whose dark green would read 2.5:1 on the dark face, keep the light face
  the layout was drawn on, as in the window; the notice (Label13), the
  feedback line (Label12) and 問題セット (Command1) read 3:1 on their own.
- The page follows the setting as it changes, without loading again: dark,
  light again, as it was, and dark; then a whole game by mouse
  (mouse_game.py) plays in the dark style.
"""

import os
import subprocess
import sys

import mouse_game
from colour_settings import DARK, LIGHT, apply, in_settings, page_in
from page_colours import computed, contrast_ratio, expect_readable, face, shown_controls, sides
from page_pixels import screenshot
from page_session import check, engine, expect, run_test, wait_until

WINDOW_DARK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "screenshot-dark.png")
# The texts that must read 3:1 whatever the light look gives them.
READABLE = ("Label11", "Label13", "Label12", "Command1")
VISIBLE_LINE = 1.4  # the least contrast of a line that stands apart (layout/line_contrast.h)
CELL = "Picture1(1)"  # a cell of the face, with its answer square of the face too, as the form opens


class WindowDark:
    """The window on a dark desktop, as the README shows it, laid where the
    page's form is: pixel(x, y) at the page's x, y."""

    def __init__(self, origin=(0, 0)):
        size = subprocess.run(["identify", "-format", "%w %h", WINDOW_DARK], capture_output=True, text=True,
                              check=True).stdout
        self.width = int(size.split()[0])
        self.data = subprocess.run(["convert", WINDOW_DARK, "-depth", "8", "rgb:-"], capture_output=True,
                                   check=True).stdout
        self.origin = origin

    def pixel(self, x, y):
        offset = 3 * ((y - self.origin[1]) * self.width + x - self.origin[0])
        return tuple(self.data[offset:offset + 3])

    def face(self):
        return self.pixel(*self.origin)


def text_controls(page):
    return page.driver.execute_script(
        "return [...document.querySelectorAll('.label, .text-box, .button')].map(e => e.getAttribute('data-control'))")


def look(page):
    """What the settings change: the form's face and each text's (fore, back)."""
    return {"face": face(page), "texts": {name: computed(page, name) for name in text_controls(page)}}


def form_origin(page):
    return page.driver.execute_script(
        "const r = document.getElementById('Form1').getBoundingClientRect(); return [r.left, r.top]")


def check_dark(page, light):
    """The dark style, against the page's light look as it was."""
    check(in_settings(page, DARK), "the page does not see the dark style")
    window = WindowDark(tuple(round(value) for value in form_origin(page)))
    expect(face(page), window.face(), "the form's face, against the window's on a dark desktop")
    boxes = dict(shown_controls(page, ".box"))
    left, top, width, height = dict(shown_controls(page, ".text-box"))["Text2"]  # empty as the form opens
    expect(computed(page, "Text2")[1], window.pixel(left + width // 2, top + height // 2),
           "the text boxes' field, against the window's")

    shot = screenshot(page.driver)
    for depth in (0, 1):
        for side in ("left", "top"):
            expect(sides(shot, boxes[CELL], depth)[side], sides(window, boxes[CELL], depth)[side],
                   f"{CELL}'s sunken border at its {side}, {depth} pixels in, against the window's")
    dark_face = face(page)
    closed = 0
    for name, rect in boxes.items():
        inside = sides(shot, rect, 3)
        for side in ("left", "top", "right", "bottom"):
            lines = [sides(shot, rect, depth)[side] for depth in (0, 1)]
            apart = max(max(contrast_ratio(line, dark_face), contrast_ratio(line, inside[side])) for line in lines)
            check(apart >= VISIBLE_LINE, f"{name}'s {side} side: its lines {lines} stand {apart:.2f}:1 apart "
                                         f"from the face {dark_face} and its inside {inside[side]}")
            closed += 1
    check(closed == 4 * len(boxes) and len(boxes) == 16 + 16 + 5 + 1, f"{closed} sides of {len(boxes)} boxes")

    dark = look(page)
    # The light look's own colours: its face, a text box's field and text, a
    # label's text, a button's text and face. Any other is the layout's.
    texts = light["texts"]
    light_own = {light["face"], *texts["Text2"], texts["Label7"][0], *texts["Command2"]}
    for name, (fore, back) in dark["texts"].items():
        light_fore, light_back = texts[name]
        for part, seen, was in (("text", fore, light_fore), ("back", back, light_back)):
            if was not in light_own:
                expect(seen, was, f"{name}'s own {part} colour in the dark style")
        if name.startswith("Command") and {light_fore, light_back} <= light_own:
            # The browser's own button, drawn as its dark look draws one
            # (WebKit's computed face is not the one it draws).
            continue
        least = 3 if name in READABLE else min(3, contrast_ratio(light_fore, light_back))
        expect_readable(f"{name} in the dark style", fore, back, least)
    left, top, _, _ = dict(shown_controls(page, ".label"))["Label11"]
    expect(dark["texts"]["Label11"][1], window.pixel(left + 1, top + 1), "the addresses' back, against the window's")
    check(dark["texts"]["Label13"][1] == dark_face, "the notice keeps the dark face, on which it reads 3:1")
    return dark


def switch(page, scheme, wanted_face, what):
    apply(page, scheme)
    wait_until(lambda: face(page) == wanted_face, what)


def live(dark_face):
    """Chromium and Firefox: the setting changed while the page is open."""
    with page_in(LIGHT) as page:
        light = look(page)
        page.driver.execute_script("window.porukanoSameDocument = true")
        switch(page, DARK, dark_face, "the form's face to turn dark")
        dark = check_dark(page, light)
        switch(page, LIGHT, light["face"], "the form's face to turn light again")
        expect(look(page), light, "the page in its light look again")
        switch(page, DARK, dark_face, "the form's face to turn dark again")
        expect(look(page), dark, "the page in the dark style again")
        check(page.driver.execute_script("return window.porukanoSameDocument === true"),
              "the page was loaded again as the setting changed")
        print("the dark style followed as it changed: dark, light, dark")
        mouse_game.play(page)


def from_start():
    """WebKit: the page opened light, then opened dark."""
    with page_in(LIGHT) as page:
        light = look(page)
    print("skipped: the setting changed while the page is open, as WebKit takes its GTK theme only as it starts",
          file=sys.stderr)
    with page_in(DARK) as page:
        check_dark(page, light)
        mouse_game.play(page)


def main():
    if engine() == "webkit":
        from_start()
    else:
        live(WindowDark().face())
    print("a game played by mouse in the dark style")


if __name__ == "__main__":
    sys.exit(run_test(main))
