#!/usr/bin/python3
"""The set-problem button and the texts the desktop colours, in the real
window under a desktop's look, read from the screen's pixels.

Usage: desktop_theme.py THEME PATH_TO_PORUKANO

THEME is one of:
  fusion      the toolkit's own light look, without a platform theme;
  gnome-dark  GNOME's dark style through Qt's GTK 3 platform theme
              (package qt6-gtk-platformtheme), as a GNOME desktop set to
              dark shows the game.

Inside the style's one-pixel frame, Command1's face is the layout's red
through and through, but for the frame's rounded corners. Every text whose
colour the layout leaves to the desktop reads at least 3:1 on what is drawn
behind it, pixel by pixel: Command1's caption at rest, held down by the
mouse and with the keyboard focus. Holding the mouse down on Command1 and giving it the keyboard focus
each change how it looks. The mouse is released away from the button, so
the game is never played.
"""

import os
import subprocess
import sys

import xsession
from xsession import TestFailure
from layout import (
    COMMAND1, COMMAND2, COMMAND3, COMMAND4, LABEL1, LABEL2, LABEL4, LABEL5, LABEL7, PICTURE4, RED, SWATCH,
    TEXT1, TEXT2, TEXT3, CELL_COUNT, PALETTE_SIZE, cell, centre, palette_box, pixels, shows_design_state)

# The environment of each look, on top of the game's, which leaves the
# desktop's own look and settings out.
THEMES = {
    "fusion": {},
    "gnome-dark": xsession.GNOME_DARK,
}
# Whether the window's face (left of cell 0) is light, so that a theme that
# failed to load is seen.
LIGHT_FACE = {"fusion": True, "gnome-dark": False}

READABLE = 3.0
FRAME = 1          # the style's frame around a button's face, in pixels
TEXT_INSET = 2     # past the frame of a button or text box, to its text

# The texts shown at the start whose colour the layout leaves to the
# desktop: the control, and how far in from its edge its text lies.
DEFAULT_COLOURED_TEXTS = [
    ("Text1", TEXT1, TEXT_INSET), ("Text3", TEXT3, TEXT_INSET),
    ("Command1", COMMAND1, TEXT_INSET), ("Command2", COMMAND2, TEXT_INSET),
    ("Command3", COMMAND3, TEXT_INSET), ("Command4", COMMAND4, TEXT_INSET),
    ("Label1", LABEL1, 0), ("Label2", LABEL2, 0), ("Label4", LABEL4, 0), ("Label5", LABEL5, 0),
    ("Label7", LABEL7, 0),
]
# The controls that lie over labels.
ABOVE_LABELS = [TEXT1, TEXT2, TEXT3, COMMAND1, COMMAND2, COMMAND3, COMMAND4, PICTURE4, SWATCH,
                *(cell(i) for i in range(CELL_COUNT)), *(palette_box(k) for k in range(PALETTE_SIZE))]


def luminance(colour):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(c) for c in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(first, second):
    a, b = luminance(first), luminance(second)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def most_common(colours):
    counts = {}
    for colour in colours:
        counts[colour] = counts.get(colour, 0) + 1
    return max(counts, key=counts.get)


def inset(rect_pixels, by):
    left, top, width, height = rect_pixels
    return left + by, top + by, width - 2 * by, height - 2 * by


def text_contrast(picture, rect, text_inset, hidden=()):
    """(ratio, ink, back) of the text pixel that stands out most from its
    back, the commonest colour of its row (a style's face may shade from
    row to row); None where the control shows no text."""
    left, top, width, height = inset(pixels(rect), text_inset)
    covered = [pixels(r) for r in hidden]

    def seen(x, y):
        return not any(l <= x < l + w and t <= y < t + h for l, t, w, h in covered)

    best = None
    for y in range(top, top + height):
        row = [picture.pixel(x, y) for x in range(left, left + width) if seen(x, y)]
        if not row:
            continue
        back = most_common(row)
        for colour in set(row) - {back}:
            ratio = contrast(colour, back)
            if best is None or ratio > best[0]:
                best = (ratio, colour, back)
    return best


def check_readable(picture, name, rect, text_inset, state=""):
    hidden = [r for r in ABOVE_LABELS if r != rect] if name.startswith("Label") else []
    found = text_contrast(picture, rect, text_inset, hidden)
    if found is None:
        raise TestFailure(f"{name}{state}: no text to be seen")
    ratio, ink, back = found
    print(f"{name}{state}: text {ink} on {back}, {ratio:.2f}:1")
    if ratio < READABLE:
        raise TestFailure(f"{name}{state} reads {ratio:.2f}:1, under {READABLE}:1: {ink} on {back}")


def face_ring(rect_pixels):
    """The outermost pixels of the face, just inside the frame, but for the
    four corners that the frame's rounding reaches into."""
    left, top, width, height = inset(rect_pixels, FRAME)
    right, bottom = left + width - 1, top + height - 1
    corners = {(left, top), (right, top), (left, bottom), (right, bottom)}
    return [point for point in ring(left, top, right, bottom) if point not in corners]


def ring(left, top, right, bottom):
    return [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1)
            if x in (left, right) or y in (top, bottom)]


def frame_ring(rect_pixels):
    left, top, width, height = rect_pixels
    return ring(left, top, left + width - 1, top + height - 1)


def face_colours(picture):
    """The colours of Command1's face where its caption never reaches:
    just inside the frame, and the commonest of every row."""
    rect = pixels(COMMAND1)
    edge = {picture.pixel(*point) for point in face_ring(rect)}
    left, top, width, height = inset(rect, FRAME)
    rows = {most_common([picture.pixel(x, y) for x in range(left, left + width)]) for y in range(top, top + height)}
    return edge | rows


def solid_face(picture):
    """The one colour of Command1's face, or None if it has more."""
    colours = face_colours(picture)
    return colours.pop() if len(colours) == 1 else None


def wait_for_picture(session, window, process, description, ready):
    try:
        return session.settled_grab(window, ready, process)
    except xsession.XSessionError:
        raise TestFailure(f"timed out waiting for {description}") from None


class Run:
    """The steps of the test on one running game; picture is the last grab."""

    def __init__(self, session, window, process, theme):
        self.session, self.window, self.process, self.theme = session, window, process, theme
        self.picture = None

    def grab_when(self, description, ready):
        self.picture = wait_for_picture(self.session, self.window, self.process, description, ready)
        return self.picture

    def at_rest(self):
        picture = self.grab_when("the window in its design state", shows_design_state)
        face = picture.pixel(4, 4)
        if (luminance(face) > 0.5) != LIGHT_FACE[self.theme]:
            raise TestFailure(f"the window's face is {face}: the {self.theme} look did not take")
        print(f"window face {face}")
        colours = face_colours(picture)
        if colours != {RED}:
            raise TestFailure(f"Command1's face shows {sorted(colours)[:6]}, not only the layout's red {RED}")
        print(f"Command1's face inside its frame: {RED}")
        for name, rect, text_inset in DEFAULT_COLOURED_TEXTS:
            check_readable(picture, name, rect, text_inset)
        return picture

    def held_down(self):
        """Holds the mouse down on Command1, then lets go away from it."""
        x, y = centre(COMMAND1, self.session.origin(self.window))
        self.session.move(x, y)
        self.session.press(1)
        self.session.display.sync()
        try:
            def pressed(picture):
                return solid_face(picture) not in (None, RED)
            picture = self.grab_when("Command1 to show that it is held down, one colour inside its frame",
                                     pressed)
            print(f"Command1's face held down: {solid_face(picture)}")
            check_readable(picture, "Command1", COMMAND1, TEXT_INSET, " held down")
        finally:
            corner_x, corner_y = self.session.origin(self.window)
            self.session.move(corner_x + 4, corner_y + 4)  # the window's face, left of the board
            self.session.release(1)
            self.session.display.sync()

    def keyboard_focus(self, rest):
        """Command1 has the focus from the press; Tab and Backtab bring it
        back by the keyboard, which shows the focus."""
        display = self.session.display
        display.set_input_focus(self.window, xsession.X.RevertToParent, xsession.X.CurrentTime)
        display.sync()
        self.session.key("Tab")
        self.session.key("ISO_Left_Tab", ("Shift_L",))
        frame = frame_ring(pixels(COMMAND1))

        def focused(picture):
            changed = sum(picture.pixel(*p) != rest.pixel(*p) for p in frame)
            return 2 * changed > len(frame)
        picture = self.grab_when("Command1 to show the keyboard focus on its frame", focused)
        print(f"Command1's frame with the keyboard focus: {most_common([picture.pixel(*p) for p in frame])}, "
              f"at rest {most_common([rest.pixel(*p) for p in frame])}")
        check_readable(picture, "Command1", COMMAND1, TEXT_INSET, " with the keyboard focus")


def game_environment(display_name, runtime_dir, theme):
    return dict(xsession.game_environment(display_name, runtime_dir), **THEMES[theme])


def run(theme, executable, runtime_dir, display_name):
    session = xsession.Session(display_name)
    process = subprocess.Popen([executable], env=game_environment(display_name, runtime_dir, theme))
    test = None
    try:
        window = session.find_window(process.pid, process)
        test = Run(session, window, process, theme)
        rest = test.at_rest()
        test.held_down()
        test.grab_when("Command1 to come up again", lambda picture: solid_face(picture) == RED)
        test.keyboard_focus(rest)
    except (TestFailure, xsession.XSessionError) as failure:
        xsession.report_failure(failure, test and test.picture, f"desktop_theme_{theme}")
        return 1
    finally:
        xsession.stop(process)
    print(f"{theme}: Command1 is red inside its frame, and every text the desktop colours reads at least "
          f"{READABLE}:1")
    return 0


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in THEMES:
        sys.exit(__doc__)
    return xsession.run_with_x_server(run, sys.argv[1], os.path.abspath(sys.argv[2]))


if __name__ == "__main__":
    sys.exit(main())
