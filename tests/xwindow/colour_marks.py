#!/usr/bin/python3
"""The command line and the colour marks of the built game, on private X servers.

Usage: colour_marks.py PATH_TO_PORUKANO PATH_TO_SCREENSHOT

- The command line: --help answers even without a display; an unknown option
  or an argument is refused with a message on the standard error and status
  2, and no window is mapped; Qt's own options (-platform, -display) are
  Qt's, before the game reads the rest.
- Without --marks every box of the window as it opens (the cells with their
  answer squares, the palette, the swatch and the picture box) is, pixel for
  pixel, what the README's screenshot shows: the boxes are where marks would
  be drawn.
- With --marks, at 1x and at 2x, played with real clicks: the palette boxes
  and the given cells show their names in the ink of their colour, the swatch
  and a filled cell take a name as they take a colour, the answer squares
  show theirs with 解答を見る, and each cell's tag stays as it was.
"""

import os
import subprocess
import sys

import xsession
from game_window import TestFailure, check, wait_for
from layout import (
    BLUE, COMMAND1, COMMAND2, COMMAND3, EMPTY_GREY, GREEN, PALETTE, PICTURE4, RED, SWATCH, YELLOW, cell, centre,
    palette_box, pixels, shows_design_state)
from problem3 import GIVENS, SOLUTION

WHITE, BLACK = (255, 255, 255), (0, 0, 0)
INK = {RED: WHITE, BLUE: WHITE, YELLOW: BLACK, GREEN: BLACK}  # light on red and blue, dark on yellow and green
BORDER = 2  # a box's sunken border, in pixels
TAG = 18  # a cell's tag, square, at the top-left of its inside
OVERLAY_INSET = 8  # an answer square from its cell's inside
OVERLAY_SIZE = 41
USAGE_NAMES = "--marks"


# The command line

def run_game(executable, arguments, environment, timeout=10):
    """The status and the standard output and error of a run that must end by itself."""
    try:
        completed = subprocess.run([executable, *arguments], env=environment, capture_output=True, text=True,
                                   timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        raise TestFailure(f"{' '.join(arguments)}: the game still ran after {timeout} s") from None
    return completed.returncode, completed.stdout, completed.stderr


def windows_mapped_while(display_name, action):
    """action()'s result, and how many windows were mapped on the display meanwhile."""
    watcher = xsession.xdisplay.Display(display_name)
    try:
        watcher.screen().root.change_attributes(event_mask=xsession.X.SubstructureNotifyMask)
        watcher.sync()
        result = action()
        watcher.sync()
        mapped = 0
        while watcher.pending_events():
            if watcher.next_event().type == xsession.X.MapNotify:
                mapped += 1
        return result, mapped
    finally:
        watcher.close()


def no_display(runtime_dir):
    environment = xsession.private_environment(runtime_dir)
    for variable in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        environment.pop(variable, None)
    return environment


# Each case: arguments, whether the game has the X server, the status, and
# what the standard output and error hold (None: nothing at all).
COMMAND_LINES = [
    (["--help"], False, 0, USAGE_NAMES, None),
    (["-h"], False, 0, USAGE_NAMES, None),
    (["--marks", "--help"], False, 0, USAGE_NAMES, None),
    (["--bogus"], True, 2, None, "porukano: unknown option '--bogus'"),
    (["--marks", "problem3"], True, 2, None, "porukano: unexpected argument 'problem3'"),
    (["-marks"], True, 2, None, "porukano: unknown option '-marks'"),
    (["-platform", "offscreen", "--bogus"], False, 2, None, "porukano: unknown option '--bogus'"),
    (["-platform", "offscreen", "--help"], False, 0, USAGE_NAMES, None),
]


def check_command_lines(executable, runtime_dir, display_name, last_grab):
    for arguments, on_display, status, out, err in COMMAND_LINES:
        environment = xsession.game_environment(display_name, runtime_dir) if on_display else no_display(runtime_dir)
        (seen_status, seen_out, seen_err), mapped = windows_mapped_while(
            display_name, lambda: run_game(executable, arguments, environment))
        what = " ".join(arguments)
        check(seen_status == status, f"{what}: status {seen_status}, not {status}; stderr {seen_err!r}")
        check(mapped == 0, f"{what}: {mapped} windows were mapped")
        for stream, seen, expected in (("output", seen_out, out), ("error", seen_err, err)):
            if expected is None:
                check(seen == "", f"{what}: the standard {stream} holds {seen!r}")
            else:
                check(expected in seen, f"{what}: the standard {stream} holds {seen!r}, not {expected!r}")
        print(f"porukano {what}: status {status}")

    # Qt's own -display names the server; the game then opens its window there.
    environment = no_display(runtime_dir)
    environment["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
    session = xsession.Session(display_name)
    process = subprocess.Popen([executable, "-display", display_name, "--marks"], env=environment)
    try:
        window = session.find_window(process.pid, process)
        Marks(session, window, 1, last_grab).wait_named("palette box 0 shown by -display", palette_inside(0), RED)
        status = session.close_and_wait(window, process)
        check(status == 0, f"-display {display_name} --marks: status {status} after the window closed")
    finally:
        xsession.stop(process)
    print(f"porukano -display {display_name} --marks: the window opened with its marks")


# The pixels

def inside(rect):
    """A box's inside, past its border, in window pixels at 1x."""
    left, top, width, height = pixels(rect)
    return left + BORDER, top + BORDER, width - 2 * BORDER, height - 2 * BORDER


def palette_inside(k):
    return inside(palette_box(k))


def swatch_inside():
    return inside(SWATCH)


def tag_of(i):
    left, top, _, _ = inside(cell(i))
    return left, top, TAG, TAG


def square_inside(i):
    """An answer square's inside, less the corner its cell's tag may cover."""
    left, top, _, _ = inside(cell(i))
    square_left, square_top = left + OVERLAY_INSET + BORDER, top + OVERLAY_INSET + BORDER
    covered = TAG - OVERLAY_INSET - BORDER
    size = OVERLAY_SIZE - 2 * BORDER - covered
    return square_left + covered, square_top + covered, size, size


class LastGrab:
    """The last screen grab of the part of the test that runs, kept for its report."""

    def __init__(self):
        self.picture, self.name = None, "colour_marks"

    def keep(self, picture, name):
        self.picture, self.name = picture, name
        return picture


class Marks:
    """Reads a window's boxes at its scale."""

    def __init__(self, session, window, scale, last_grab):
        self.session, self.window, self.scale = session, window, scale
        self.last_grab = last_grab

    def grab(self):
        return self.last_grab.keep(self.session.grab(self.window), f"colour_marks_{self.scale}x")

    def region(self, rect, picture=None):
        """The colours of rect (window pixels at 1x) as the screen shows them."""
        picture = picture or self.grab()
        left, top, width, height = (value * self.scale for value in rect)
        return [picture.pixel(x, y) for y in range(top, top + height) for x in range(left, left + width)]

    def named(self, rect, colour, picture=None):
        """Whether rect shows colour with a name on it: the colour more than
        any other, and strokes of its ink over a twentieth of it."""
        colours = self.region(rect, picture)
        counts = {}
        for seen in colours:
            counts[seen] = counts.get(seen, 0) + 1
        commonest = max(counts, key=counts.get)
        strokes = counts.get(INK[colour], 0)
        return commonest == colour and strokes >= len(colours) // 20, (commonest, strokes, len(colours))

    def plain(self, rect, colour, picture=None):
        colours = set(self.region(rect, picture))
        return colours == {colour}, sorted(colours)[:4]

    def wait_named(self, description, rect, colour):
        wait_for(f"{description} to show its name", lambda: self.named(rect, colour))

    def wait_plain(self, description, rect, colour):
        wait_for(f"{description} to show {colour} alone", lambda: self.plain(rect, colour))

    def click(self, origin, rect):
        x, y = centre(rect)
        self.session.click(origin[0] + x * self.scale, origin[1] + y * self.scale)


def play_with_marks(executable, runtime_dir, display_name, scale, last_grab):
    session = xsession.Session(display_name)
    environment = xsession.game_environment(display_name, runtime_dir)
    if scale != 1:
        environment["QT_SCALE_FACTOR"] = str(scale)
    process = subprocess.Popen([executable, "--marks"], env=environment)
    try:
        window = session.find_window(process.pid, process)
        origin = session.origin(window)
        marks = Marks(session, window, scale, last_grab)
        for k in range(4):
            marks.wait_named(f"palette box {k}", palette_inside(k), PALETTE[k])
        marks.wait_plain("the grey swatch", swatch_inside(), EMPTY_GREY)

        # Problem 3: the givens take their colours and names, the rest none.
        for button in (COMMAND3, COMMAND3, COMMAND1):
            marks.click(origin, button)
        for i in range(16):
            if i in GIVENS:
                marks.wait_named(f"given cell {i}", tag_of(i), PALETTE[GIVENS[i] - 1])
            else:
                marks.wait_plain(f"empty cell {i}", tag_of(i), EMPTY_GREY)

        # A palette click names the swatch, a filled cell its colour.
        marks.click(origin, palette_box(2))
        marks.wait_named("the swatch", swatch_inside(), YELLOW)
        marks.click(origin, cell(0))
        marks.wait_named("cell 0", tag_of(0), YELLOW)
        marks.click(origin, palette_box(0))
        marks.wait_named("the swatch", swatch_inside(), RED)

        # 解答を見る: every answer square names its colour; the tags stay.
        filled = [0, *GIVENS]
        before = marks.grab()
        tags = {i: marks.region(tag_of(i), before) for i in filled}
        marks.click(origin, COMMAND2)
        for i in range(16):
            marks.wait_named(f"answer square {i}", square_inside(i), PALETTE[SOLUTION[i] - 1])
        shown = marks.grab()
        for i in filled:
            check(marks.region(tag_of(i), shown) == tags[i], f"cell {i}'s tag changed with the answer shown")
        print(f"at {scale}x: the palette, the swatch, the cells and the answer squares named their colours")
        status = session.close_and_wait(window, process)
        check(status == 0, f"the game exited with status {status}")
    finally:
        xsession.stop(process)


def screenshot_pixels(path):
    """The screenshot's size and its pixels (red, green, blue), row by row."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    width, height = (int(value) for value in size.stdout.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return width, height, [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]


def check_unmarked_boxes(executable, screenshot, runtime_dir, display_name, last_grab):
    session = xsession.Session(display_name)
    process = subprocess.Popen([executable], env=xsession.game_environment(display_name, runtime_dir))
    try:
        window = session.find_window(process.pid, process)
        picture = last_grab.keep(session.settled_grab(window, shows_design_state, process), "colour_marks_unmarked")
        width, height, expected = screenshot_pixels(screenshot)
        check((picture.width, picture.height) == (width, height),
              f"the window is {picture.width} x {picture.height}, the screenshot {width} x {height}")
        boxes = [cell(i) for i in range(16)] + [palette_box(k) for k in range(4)] + [SWATCH, PICTURE4]
        for rect in boxes:
            left, top, box_width, box_height = pixels(rect)
            for y in range(top, top + box_height):
                for x in range(left, left + box_width):
                    if picture.pixel(x, y) != expected[y * width + x]:
                        raise TestFailure(f"without --marks the box at {pixels(rect)} shows {picture.pixel(x, y)} "
                                          f"at {x}, {y}, the screenshot {expected[y * width + x]}")
        status = session.close_and_wait(window, process)
        check(status == 0, f"the game exited with status {status}")
    finally:
        xsession.stop(process)
    print(f"without --marks the window's {len(boxes)} boxes are as the screenshot shows them")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    executable = os.path.abspath(sys.argv[1])
    screenshot = os.path.abspath(sys.argv[2])
    last_grab = LastGrab()
    try:
        with xsession.work_folder("porukano-x-") as runtime_dir:
            with xsession.x_server(os.path.join(runtime_dir, "xvfb.log")) as display_name:
                check_command_lines(executable, runtime_dir, display_name, last_grab)
                check_unmarked_boxes(executable, screenshot, runtime_dir, display_name, last_grab)
                play_with_marks(executable, runtime_dir, display_name, 1, last_grab)
            # Twice the size needs a screen to hold the window at twice its place.
            with xsession.x_server(os.path.join(runtime_dir, "xvfb-2x.log"), 1600, 1700) as display_name:
                play_with_marks(executable, runtime_dir, display_name, 2, last_grab)
    except (TestFailure, xsession.XSessionError) as failure:
        xsession.report_failure(failure, last_grab.picture, last_grab.name)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
