#!/usr/bin/python3
"""The page's pixels at 100 % against the desktop window's, the built game on
a private X server beside the page in the engine of PORUKANO_BROWSER
(Chromium, WebKit or Firefox).

Usage: pixels.py PATH_TO_PORUKANO

In three states, reached by the same clicks on both: as they open, problem 3
set up (▲ twice, 問題セット), and its solution shown (解答を見る). In each,
the form's 520 x 661 pixels are the window's, pixel for pixel, wherever both
draw no text: the cells, the palette, the swatch, the overlay squares, the
picture box, every sunken border, the labels' back colours and the form's
face. Text is each engine's own, so a label's pixels near the window's text
are left out, and the page's labels are shot with their text hidden (it
stays inside the label: the page shot as it is differs only there). The text
boxes and buttons are each toolkit's own look: their places are checked, not
their pixels; beside them the two match again, so nothing of theirs spills.
The beads of the picture are drawn antialiased, where Chromium's edges and
the toolkit's may differ a little, and another engine's are its own.

The form's face is each engine's own ButtonFace: where it is not the
window's, the window's face is held to the page's, and the inner lines of
each box's sunken border, which stand apart from the face around them, to
the lines the page drew there, in the window's places.
"""

import os
import subprocess
import sys

import screenshot as screenshot_window
import xsession
from layout import COMMAND1, COMMAND2, COMMAND3, centre, cell, overlay_square, shows_design_state
from page_pixels import BORDER, Shot, control_places, form_rect, page_at, parse_colour, screenshot
from page_session import FORM_HEIGHT, FORM_WIDTH, TestFailure, check, engine
from problem3 import GIVENS, SOLUTION

PALETTE = [(255, 0, 0), (0, 0, 255), (255, 255, 0), (0, 192, 0)]
EMPTY_GREY = (192, 192, 192)
TEXT_MARGIN = 2  # pixels about the window's text left out of a label's
EDGE_TOLERANCE = 16  # per channel, at an antialiased edge of the picture
# Chromium's antialiasing is near the toolkit's; each other engine's edge of
# a disc is its own (Gecko's covers a pixel by a third more or less; WebKit's
# reaches a pixel further in, a few levels), left out as text is.
EDGES_OWN = engine() != "chromium"
OWN_EDGE_REACH = 1 if EDGES_OWN else 0
REPORTED = 6  # differences told for each control


CONTROLS = control_places()
LABELS = [(name, rect) for name, rect in CONTROLS if name.startswith("Label")]
TOOLKIT_DRAWN = [(name, rect) for name, rect in CONTROLS if name.startswith(("Text", "Command"))]
# From the lowest to the highest.
STACKED = LABELS + [(name, rect) for name, rect in CONTROLS if not name.startswith("Label")]
PICTURE_BOX = next(rect for name, rect in CONTROLS if name == "Picture4")


def inside(rect, x, y):
    left, top, width, height = rect
    return left <= x < left + width and top <= y < top + height


def shown_at(x, y):
    """The control that shows at x, y: labels lie beneath every other."""
    for name, rect in reversed(STACKED):
        if inside(rect, x, y):
            return name
    return "Form1"


# What each pixel of the form is held to.
EXACT, LEFT_OUT, NEAR = 0, 1, 2


def edges(shot):
    """The pixels where the colour changes from the one on the right or below."""
    found = set()
    for y in range(shot.height):
        row, below = shot.row(y), shot.row(y + 1) if y + 1 < shot.height else None
        for x in range(shot.width):
            here = row[3 * x:3 * x + 3]
            if (x + 1 < shot.width and row[3 * x + 3:3 * x + 6] != here) or \
                    (below is not None and below[3 * x:3 * x + 3] != here):
                found.add((x, y))
    return found


def held_to(window):
    """Each pixel's rule, from the window's picture: the toolkit's controls
    left out, the window's text in a label left out with a margin, and the
    picture's edges held to near its colours."""
    rules = bytearray(FORM_WIDTH * FORM_HEIGHT)
    for _, (left, top, width, height) in TOOLKIT_DRAWN:
        for y in range(top, top + height):
            rules[y * FORM_WIDTH + left:y * FORM_WIDTH + left + width] = bytes([LEFT_OUT]) * width
    left, top, width, height = PICTURE_BOX
    picture_inside = (left + BORDER, top + BORDER, width - 2 * BORDER, height - 2 * BORDER)
    for x, y in edges(window):
        if inside(picture_inside, x, y):
            for dy in range(-OWN_EDGE_REACH, OWN_EDGE_REACH + 1):
                for dx in range(-OWN_EDGE_REACH, OWN_EDGE_REACH + 1):
                    if inside(picture_inside, x + dx, y + dy):
                        rules[(y + dy) * FORM_WIDTH + x + dx] = NEAR
            continue
        if not shown_at(x, y).startswith("Label"):
            continue
        for dy in range(-TEXT_MARGIN, TEXT_MARGIN + 1):
            for dx in range(-TEXT_MARGIN, TEXT_MARGIN + 1):
                if 0 <= x + dx < FORM_WIDTH and 0 <= y + dy < FORM_HEIGHT and \
                        shown_at(x + dx, y + dy).startswith("Label") and rules[(y + dy) * FORM_WIDTH + x + dx] == EXACT:
                    rules[(y + dy) * FORM_WIDTH + x + dx] = LEFT_OUT
    return rules


def differences(page, window, rules):
    """{control: [(x, y, page's colour, window's colour)]} where the rules do not hold."""
    found = {}
    for y in range(FORM_HEIGHT):
        if page.row(y) == window.row(y):
            continue
        for x in range(FORM_WIDTH):
            rule = rules[y * FORM_WIDTH + x]
            seen, wanted = page.pixel(x, y), window.pixel(x, y)
            if rule == LEFT_OUT or seen == wanted:
                continue
            if rule == NEAR and (EDGES_OWN or max(abs(a - b) for a, b in zip(seen, wanted)) <= EDGE_TOLERANCE):
                continue
            found.setdefault(shown_at(x, y), []).append((x, y, seen, wanted))
    return found


def differences_outside_labels(page, textless):
    """Where the labels' text changes a pixel outside every label (the text
    boxes' own may change between the shots: the clock runs)."""
    found = []
    for y in range(FORM_HEIGHT):
        if page.row(y) == textless.row(y):
            continue
        found += [(x, y) for x in range(FORM_WIDTH)
                  if page.pixel(x, y) != textless.pixel(x, y)
                  and not any(inside(r, x, y) for _, r in LABELS + TOOLKIT_DRAWN)]
    return found


HIDE_LABEL_TEXT = """
const hide = document.createElement('style');
hide.id = 'porukano-test-no-label-text';
hide.textContent = '.label { color: transparent !important; }';
document.head.append(hide);
"""
SHOW_LABEL_TEXT = "document.getElementById('porukano-test-no-label-text').remove()"


class Pages:
    """The page's two shots of a state: as it is, and with its labels' text hidden."""

    def __init__(self, page):
        self.page = page

    def shots(self):
        driver = self.page.driver
        rect = form_rect(driver)
        check(rect == (0, 0, FORM_WIDTH, FORM_HEIGHT), f"the page's form stands at {rect}")
        plain = screenshot(driver, rect)
        driver.execute_script(HIDE_LABEL_TEXT)
        try:
            textless = screenshot(driver, rect)
        finally:
            driver.execute_script(SHOW_LABEL_TEXT)
        check((plain.width, plain.height) == (FORM_WIDTH, FORM_HEIGHT),
              f"the page's form shot is {plain.width} x {plain.height}")
        return plain, textless

    def face(self):
        """The form's face as the engine draws it, (red, green, blue)."""
        css = self.page.driver.execute_script(
            "return getComputedStyle(document.getElementById('Form1')).backgroundColor")
        return tuple(int(part) for part in css[css.index("(") + 1:css.index(")")].split(",")[:3])

    def border_lines(self):
        """Each shown box's inner border lines, {name: (shadow, midlight)}."""
        lines = self.page.driver.execute_script(
            "return [...document.querySelectorAll('#Form1 > .box')]"
            ".filter(box => getComputedStyle(box).visibility === 'visible').map(box => {"
            " const style = getComputedStyle(box);"
            " return [box.dataset.control, style.getPropertyValue('--shadow'), style.getPropertyValue('--midlight')]; })")
        return {name: (parse_colour(shadow), parse_colour(midlight)) for name, shadow, midlight in lines}

    def check_places(self):
        """The text boxes and buttons stand where the table puts them."""
        for name, rect in TOOLKIT_DRAWN:
            seen = tuple(round(value) for value in self.page.driver.execute_script(
                "const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.width, r.height]",
                self.page.control(name)))
            check(seen == rect, f"{name} stands at {seen} on the page, at {rect} in the window")


class Window(screenshot_window.Window):
    """The game's real window, clicked as the screenshots' script clicks it."""

    def settled(self, ready):
        return Shot.from_x_picture(self.session.settled_grab(self.window, ready, self.process))


def overlay_centre(i):
    left, top, width, height = overlay_square(i)
    return left + width // 2, top + height // 2


def set_up(picture):
    return all(picture.pixel(*centre(cell(i))) == (PALETTE[GIVENS[i] - 1] if i in GIVENS else EMPTY_GREY)
               for i in range(16))


def solution_shown(picture):
    return all(picture.pixel(*overlay_centre(i)) == PALETTE[SOLUTION[i] - 1] for i in range(16))


# Each state: its name, the buttons clicked from the last one, and what the
# window shows once it is drawn.
STATES = [
    ("as it opens", [], shows_design_state),
    ("problem 3 set up", [COMMAND3, COMMAND3, COMMAND1], set_up),
    ("the solution shown", [COMMAND2], solution_shown),
]
BUTTON_NAMES = {COMMAND1: "Command1", COMMAND2: "Command2", COMMAND3: "Command3"}


def in_face(window_shot, face, lines):
    """The window's picture with its face, the colour at the form's corner,
    in face: each engine draws the form's face as its own ButtonFace (WebKit
    the classic grey, Firefox a light one), and the window as the desktop's.
    The inner lines of each box's sunken border then stand apart from that
    face: lines gives each box's (shadow, midlight) as the page drew them,
    which take the place of the window's in its border."""
    window_face = bytes(window_shot.pixel(0, 0))
    if window_face == bytes(face):
        return window_shot
    data = bytearray(window_shot.data)
    for at in range(0, len(data), 3):
        if data[at:at + 3] == window_face:
            data[at:at + 3] = bytes(face)
    for name, (shadow, midlight) in lines.items():
        left, top, width, height = next(rect for control, rect in CONTROLS if control == name)
        # The window's own inner lines, at the middle of the left and right side.
        window_lines = {window_shot.pixel(left + 1, top + height // 2): shadow,
                        window_shot.pixel(left + width - 2, top + height // 2): midlight}
        for y in range(top, top + height):
            for x in range(left, left + width):
                in_border = min(x - left, y - top, left + width - 1 - x, top + height - 1 - y) < BORDER
                at = 3 * (y * window_shot.width + x)
                seen = tuple(window_shot.data[at:at + 3])
                if in_border and shown_at(x, y) == name and seen in window_lines:
                    data[at:at + 3] = bytes(window_lines[seen])
    return Shot(window_shot.width, window_shot.height, bytes(data))


def compare(state, page, window_shot):
    plain, textless = page.shots()
    check((window_shot.width, window_shot.height) == (FORM_WIDTH, FORM_HEIGHT),
          f"{state}: the window is {window_shot.width} x {window_shot.height}")
    window_shot = in_face(window_shot, page.face(), page.border_lines())
    rules = held_to(window_shot)
    found = differences(textless, window_shot, rules)
    spilt = differences_outside_labels(plain, textless)
    if found or spilt:
        stem = "pixels_" + state.replace(" ", "_")
        for shot, kind in ((plain, "page"), (textless, "page_without_label_text"), (window_shot, "window")):
            shot.save(f"{stem}_{kind}.png")
        told = [f"{name}: {len(seen)} pixels, " + ", ".join(
            f"at {x}, {y} the page {a}, the window {b}" for x, y, a, b in seen[:REPORTED])
            for name, seen in sorted(found.items())][:REPORTED]
        if len(found) > REPORTED:
            told.append(f"and {len(found) - REPORTED} more controls")
        if spilt:
            told.append(f"the page's text shows outside its labels at {spilt[:REPORTED]}")
        raise TestFailure(f"{state}: the page differs from the window (pictures in {stem}_*.png):\n  "
                          + "\n  ".join(told))
    compared = sum(1 for rule in rules if rule != LEFT_OUT)
    print(f"{state}: {compared} of the form's {FORM_WIDTH * FORM_HEIGHT} pixels are the window's")


def run(executable, runtime_dir, display_name):
    session = xsession.Session(display_name)
    process = subprocess.Popen([executable], env=xsession.game_environment(display_name, runtime_dir))
    try:
        window = Window(session, session.find_window(process.pid, process), process)
        with page_at(scale=1) as page:
            pages = Pages(page)
            pages.check_places()
            for state, buttons, ready in STATES:
                for button in buttons:
                    window.click(button)
                    page.click(BUTTON_NAMES[button])
                compare(state, pages, window.settled(ready))
            check(page.errors() == [], f"the page logged errors: {page.errors()}")
        status = session.close_and_wait(window.window, process)
        check(status == 0, f"the game exited with status {status}")
    finally:
        xsession.stop(process)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    executable = os.path.abspath(sys.argv[1])
    try:
        xsession.run_with_x_server(run, executable)
    except (TestFailure, xsession.XSessionError, xsession.TestFailure) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
