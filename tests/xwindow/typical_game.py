#!/usr/bin/python3
"""Plays problem 3 in the real game window on a private X server.

Usage: typical_game.py PATH_TO_PORUKANO

The game is driven only by real X input (XTest), the way a player would
drive it. What the window shows is read back from the X server: cell and swatch colours from the screen's pixels; through the
accessibility bus (AT-SPI), which is what a screen reader sees, the colour
names of the cells and the swatch and the texts of the problem-number box,
the faults box, the clock box and the message line. Every wait polls for
its condition with a time limit; the one fixed pause checks that the clock
has stopped.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

sys.dont_write_bytecode = True  # leaves the source tree as it is
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
import xsession  # noqa: E402
from layout import (  # noqa: E402
    BLUE, COMMAND1, COMMAND3, DIAGONAL_CELLS, DIAGONAL_GREEN, EMPTY_GREY, GREEN, LABEL3, LABEL13,
    PALETTE, RED, SWATCH, TEXT1, TEXT2, TEXT3, WINDOW_POSITION, YELLOW, cell, centre, palette_box,
    pixels)
from problem3 import GIVENS, SOLUTION  # noqa: E402

TITLE_PATTERN = "ポルカノ"
WAIT_SECONDS = xsession.WAIT_SECONDS

# The colour names that cells and the swatch give screen readers.
COLOUR_NAMES = {RED: "赤", BLUE: "青", YELLOW: "黄", GREEN: "緑", EMPTY_GREY: "灰"}

LIMIT_MESSAGE = "お手つきは１０回までです。"
CLOCK = r"(?: \d+):(?: \d+):(?: \d+)"


class TestFailure(Exception):
    pass


def wait_for(description, probe, timeout=WAIT_SECONDS):
    """Polls probe() until it returns (True, value); returns the value.

    probe returns (done, seen); on timeout the last thing seen is reported.
    """
    deadline = time.monotonic() + timeout
    while True:
        done, seen = probe()
        if done:
            return seen
        if time.monotonic() > deadline:
            raise TestFailure(f"timed out waiting for {description}; last seen: {seen!r}")
        time.sleep(0.05)


class Accessibility:
    """Finds the game's controls on the accessibility bus by their place."""

    TEXT_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}

    def __init__(self, pid):
        self.frame = wait_for("the game on the accessibility bus",
                              lambda: self._find_frame(pid))
        self.controls = []
        self._collect(self.frame)

    @staticmethod
    def _find_frame(pid):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is None or application.get_process_id() != pid:
                continue
            for child in range(application.childCount):
                frame = application.getChildAtIndex(child)
                if frame is not None and TITLE_PATTERN in (frame.name or ""):
                    return True, frame
        return False, f"{desktop.childCount} applications, none with the game's window"

    def _collect(self, node):
        for index in range(node.childCount):
            child = node.getChildAtIndex(index)
            if child is None:
                continue
            self.controls.append(child)
            self._collect(child)

    @staticmethod
    def _extents(accessible):
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (box.x, box.y, box.width, box.height)

    def control_at(self, rect, roles, what):
        """The control of one of roles (None: any) whose rectangle is rect (twips)."""
        frame_x, frame_y, _, _ = self._extents(self.frame)
        left, top, width, height = pixels(rect)
        wanted = (frame_x + left, frame_y + top, width, height)
        for control in self.controls:
            if (roles is None or control.getRole() in roles) and self._extents(control) == wanted:
                return control
        raise TestFailure(f"no accessible {what} at {wanted} (screen pixels)")

    @staticmethod
    def text_of(control):
        """The text a screen reader reads: the text interface, else the name."""
        control.clear_cache()
        try:
            text = control.queryText()
        except NotImplementedError:
            return control.name
        return text.getText(0, -1)

    @staticmethod
    def description_of(control):
        control.clear_cache()
        return control.description


class Game:
    """The running game: its process, its window, its pixels and texts."""

    def __init__(self, executable, display_name, runtime_dir):
        self.session = xsession.Session(display_name)
        self.last_picture = None
        self.process = subprocess.Popen(
            [executable], env=xsession.game_environment(display_name, runtime_dir, accessibility=True))
        try:
            self._find_controls()
        except BaseException:
            xsession.stop(self.process)
            raise

    def _find_controls(self):
        self.window = self.session.find_window(self.process.pid, self.process)
        self.wait(f"the window's title to hold {TITLE_PATTERN}", self._title_probe)
        self.origin = self.session.origin(self.window)
        self.accessibility = Accessibility(self.process.pid)
        find = self.accessibility.control_at
        text_roles = Accessibility.TEXT_ROLES
        self.text_controls = {
            "Text1": find(TEXT1, text_roles, "problem-number box Text1"),
            "Text2": find(TEXT2, text_roles, "faults box Text2"),
            "Text3": find(TEXT3, text_roles, "clock box Text3"),
            "Label3": find(LABEL3, {pyatspi.ROLE_LABEL}, "message line Label3"),
        }
        self.boxes = {cell(i): find(cell(i), None, f"cell {i}") for i in range(16)}
        self.boxes[SWATCH] = find(SWATCH, None, "swatch")

    def _title_probe(self):
        title = self.session.title(self.window)
        return TITLE_PATTERN in title, title

    def wait(self, description, probe):
        """wait_for, failing at once if the game has ended meanwhile."""
        def probe_while_running():
            status = self.process.poll()
            if status is not None:
                raise TestFailure(f"the game ended with status {status} while waiting for {description}")
            return probe()
        return wait_for(description, probe_while_running)

    def window_position(self):
        geometry = self.window.get_geometry()
        return (*self.session.origin(self.window), geometry.width, geometry.height)

    def text(self, name):
        return Accessibility.text_of(self.text_controls[name])

    def wait_text(self, name, expected):
        def probe():
            seen = self.text(name)
            return seen == expected, seen
        self.wait(f"{name} to read {expected!r}", probe)

    def wait_text_matching(self, name, pattern):
        def probe():
            seen = self.text(name)
            return re.fullmatch(pattern, seen) is not None, seen
        return self.wait(f"{name} to match {pattern!r}", probe)

    def wait_colours(self, description, expected):
        """Waits until every point of expected {point: colour} shows its colour."""
        def probe():
            self.last_picture = self.session.grab(self.window)
            seen = {point: self.last_picture.patch(point) for point in expected}
            wrong = {point: colour for point, colour in seen.items() if colour != expected[point]}
            return not wrong, wrong
        self.wait(description, probe)

    def wait_boxes(self, description, expected):
        """Waits until each box of expected {rect: colour} shows its colour
        on the screen and names it to screen readers."""
        def probe():
            self.last_picture = self.session.grab(self.window)
            wrong = {}
            for rect, colour in expected.items():
                pixel = self.last_picture.patch(centre(rect))
                name = Accessibility.description_of(self.boxes[rect])
                if (pixel, name) != (colour, COLOUR_NAMES[colour]):
                    wrong[pixels(rect)] = (pixel, name)
            return not wrong, wrong
        self.wait(description, probe)

    def wait_cell(self, i, colour):
        self.wait_boxes(f"cell {i} to show {colour}", {cell(i): colour})

    def wait_swatch(self, colour):
        self.wait_boxes(f"the swatch to show {colour}", {SWATCH: colour})

    def click(self, rect):
        """Presses and releases the first button on the middle of rect."""
        self.session.click(*centre(rect, self.origin))

    def close_and_wait(self):
        return self.session.close_and_wait(self.window, self.process)


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def play(game):
    # Step 1: the design state, before any event.
    left, top, width, height = game.window_position()
    expected_position = pixels(WINDOW_POSITION)
    check((left, top) == expected_position,
          f"the window opened at {(left, top)}, not {expected_position}")
    label_left, label_top, label_width, label_height = pixels(LABEL13)
    check(width >= label_left + label_width and height >= label_top + label_height,
          f"the window's {width} x {height} client area cuts off Label13")
    game.wait_colours("the board in its design state", {
        **{centre(cell(i)): DIAGONAL_GREEN for i in DIAGONAL_CELLS},
        **{centre(palette_box(k)): PALETTE[k] for k in range(4)},
    })
    game.wait_swatch(EMPTY_GREY)
    game.wait_text("Text3", "-1:-1:-1")
    game.wait_text("Text1", "1")
    game.wait_text("Text2", "")
    game.wait_text("Label3", "")

    # Step 2: the up button twice.
    game.click(COMMAND3)
    game.wait_text("Text1", "2")
    game.click(COMMAND3)
    game.wait_text("Text1", "3")

    # Step 3: set the problem; the overlay goes, the givens appear.
    game.click(COMMAND1)
    game.wait_text("Text2", "0")
    game.wait_text("Label3", LIMIT_MESSAGE)
    board = {cell(i): PALETTE[GIVENS[i] - 1] if i in GIVENS else EMPTY_GREY for i in range(16)}
    game.wait_boxes("problem 3's board with its givens", board)
    game.wait_text_matching("Text3", CLOCK)

    # Step 4: the clock runs.
    game.wait_text_matching("Text3", r" 0: 0: [1-9]\d*")

    # Step 5: press and release on the yellow palette box.
    game.click(palette_box(2))
    game.wait_swatch(YELLOW)

    # Step 6: cell 0 takes yellow; cell 1 (red) is a fault.
    game.click(cell(0))
    game.wait_cell(0, YELLOW)
    game.click(cell(1))
    game.wait_text("Text2", "1")
    game.wait_boxes("cell 1 to stay grey and cell 0 yellow", {cell(1): EMPTY_GREY, cell(0): YELLOW})

    # Step 7: fill the rest, one palette colour at a time.
    open_cells = [i for i in range(1, 16) if i not in GIVENS]
    for number in (3, 1, 2, 4):
        colour = PALETTE[number - 1]
        game.click(palette_box(number - 1))
        game.wait_swatch(colour)
        for i in (i for i in open_cells if SOLUTION[i] == number):
            check(game.text("Label3") == LIMIT_MESSAGE,
                  f"the message changed before the board was full: {game.text('Label3')!r}")
            game.click(cell(i))
            game.wait_cell(i, colour)

    message = game.wait_text_matching("Label3", f"正解です。時間は{CLOCK}でした。")
    game.wait_boxes("the solved board", {cell(i): PALETTE[SOLUTION[i] - 1] for i in range(16)})
    game.wait_swatch(GREEN)
    check(game.text("Text2") == "1", f"the faults box reads {game.text('Text2')!r}, not 1")
    clock = message[len("正解です。時間は"):-len("でした。")]
    check(game.text("Text3") == clock,
          f"the clock box reads {game.text('Text3')!r}, the message {clock!r}")
    # The clock has stopped: it still reads the same a tick and a half later.
    time.sleep(1.5)
    check(game.text("Text3") == clock,
          f"the clock went on after the board was full: {game.text('Text3')!r}")

    # Closing the window ends the program normally.
    status = game.close_and_wait()
    check(status == 0, f"the game exited with status {status} after its window was closed")


def run_inside_session(executable, runtime_dir, display_name):
    """Plays the game; runs on the private session bus started by main."""
    os.environ["DISPLAY"] = display_name
    game = None
    try:
        game = Game(executable, display_name, runtime_dir)
        play(game)
    except (TestFailure, xsession.XSessionError) as failure:
        if game is not None and game.last_picture is not None:
            game.last_picture.save("typical_game_failure.png")
            print("the last screen grab is in typical_game_failure.png", file=sys.stderr)
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if game is not None:
            xsession.stop(game.process)
    print("the typical game of problem 3 played through in the real window")
    return 0


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    executable = os.path.abspath(sys.argv[1])
    inside = xsession.private_bus_session()
    if inside is not None:
        return run_inside_session(executable, *inside)
    # A private X server, runtime folder and session bus, so that runs in
    # parallel never meet.
    with xsession.work_folder("porukano-x-") as runtime_dir, \
            xsession.x_server(os.path.join(runtime_dir, "xvfb.log")) as display_name:
        return xsession.run_on_private_bus(
            [sys.executable, os.path.abspath(__file__), executable], runtime_dir, display_name)


if __name__ == "__main__":
    sys.exit(main())
