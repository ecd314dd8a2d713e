#!/usr/bin/python3
"""Plays problem 3 in the real game window on a private X server.

Usage: typical_game.py PATH_TO_PORUKANO

The game is driven only by real X input (xdotool, which uses XTest), the way
a player would drive it. What the window shows is read back from the X
server: cell and swatch colours from the screen's pixels; through the
accessibility bus (AT-SPI), which is what a screen reader sees, the colour
names of the cells and the swatch and the texts of the problem-number box,
the faults box, the clock box and the message line. Every wait polls for
its condition with a time limit; the one fixed pause checks that the clock
has stopped.
"""

import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

import pyatspi
from Xlib import X, display as xdisplay, protocol

TITLE_PATTERN = "ポルカノ"
WAIT_SECONDS = 20

# Layout of the window in twips (15 twips are one pixel), relative to its
# client area: (left, top, width, height).
TWIPS_PER_PIXEL = 15
WINDOW_POSITION = (2310, 1965)
TEXT1 = (4560, 720, 735, 420)
TEXT2 = (5400, 1440, 375, 375)
TEXT3 = (5400, 3240, 1935, 495)
LABEL3 = (4560, 2400, 2775, 735)
COMMAND1 = (6240, 600, 1095, 735)
COMMAND3 = (5760, 645, 255, 255)
LABEL13 = (240, 9000, 7215, 735)


def palette_box(k):
    """Picture2(k): red, blue, yellow, green, then the swatch at k = 4."""
    return (3360 if k == 4 else 480 + 600 * k, 4560, 495, 495)


def cell(i):
    """Picture1(i), row-major on the 4 x 4 board."""
    return (480 + 840 * (i % 4), 360 + 840 * (i // 4), 855, 855)


def to_pixels(rect):
    return tuple(t // TWIPS_PER_PIXEL for t in rect)


def centre(rect):
    left, top, width, height = to_pixels(rect)
    return (left + width // 2, top + height // 2)


# Colours as the screen shows them (red, green, blue).
RED, BLUE, YELLOW, GREEN = (255, 0, 0), (0, 0, 255), (255, 255, 0), (0, 192, 0)
PALETTE = [RED, BLUE, YELLOW, GREEN]
EMPTY_GREY = (192, 192, 192)
DIAGONAL_GREEN = (192, 255, 192)
# The colour names that cells and the swatch give screen readers.
COLOUR_NAMES = {RED: "赤", BLUE: "青", YELLOW: "黄", GREEN: "緑", EMPTY_GREY: "灰"}
DIAGONAL_CELLS = {0, 3, 5, 6, 9, 10, 12, 15}

# Problem 3, as ColourNumbers 1..4 (red, blue, yellow, green) in cell order.
SOLUTION = [int(c) for c in "3124" "2431" "4213" "1342"]
GIVENS = {11: 3, 12: 1, 15: 2}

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


def start_x_server(workdir):
    """Starts Xvfb on a free display chosen by the server itself."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
         "-dpi", "96", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL,
        stderr=open(os.path.join(workdir, "xvfb.log"), "w"))
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + WAIT_SECONDS
    while not number.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([read_end], [], [], remaining)[0]:
            server.kill()
            raise TestFailure("Xvfb did not report its display")
        chunk = os.read(read_end, 16)
        if not chunk:
            raise TestFailure("Xvfb exited before reporting its display")
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


def run_xdotool(*arguments):
    try:
        result = subprocess.run(["xdotool", *arguments], capture_output=True, text=True,
                                timeout=WAIT_SECONDS)
    except subprocess.TimeoutExpired:
        raise TestFailure(f"xdotool {' '.join(arguments)} did not finish") from None
    if result.returncode != 0:
        raise TestFailure(f"xdotool {' '.join(arguments)} failed: {result.stderr.strip()}")
    return result.stdout


def write_png(path, width, height, rgb_rows):
    """Writes rows of RGB bytes as a PNG file, so a failure leaves a picture."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + row for row in rgb_rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw)))
        out.write(chunk(b"IEND", b""))


class Screen:
    """Reads the pixels of the game window from the X server."""

    def __init__(self, display_name, window_id):
        self.display = xdisplay.Display(display_name)
        self.window = self.display.create_resource_object("window", window_id)
        screen = self.display.screen()
        visual = next(v for d in screen.allowed_depths if d.depth == screen.root_depth
                      for v in d.visuals if v.visual_id == screen.root_visual)
        if (visual.red_mask, visual.green_mask, visual.blue_mask) != (0xFF0000, 0xFF00, 0xFF):
            raise TestFailure("the X server's visual is not 24-bit RGB")

    def grab(self):
        geometry = self.window.get_geometry()
        image = self.window.get_image(0, 0, geometry.width, geometry.height,
                                      X.ZPixmap, 0xFFFFFFFF)
        return Picture(geometry.width, geometry.height, image.data)

    def close_window(self):
        """Asks the window to close, as a window manager's close button does."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        if delete not in (self.window.get_wm_protocols() or []):
            raise TestFailure("the window does not take part in WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=self.window, client_type=protocols,
            data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(event, event_mask=X.NoEventMask)
        self.display.flush()


class Picture:
    """One grab of the window: 32 bits a pixel, blue-green-red-unused."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        offset = 4 * (y * self.width + x)
        blue, green, red = self.data[offset:offset + 3]
        return (red, green, blue)

    def patch(self, point, radius=3):
        """The one colour of the square around point, or the colours found."""
        x, y = point
        colours = {self.pixel(x + dx, y + dy)
                   for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1)}
        return colours.pop() if len(colours) == 1 else sorted(colours)

    def save(self, path):
        rows = []
        for y in range(self.height):
            row = self.data[4 * y * self.width:4 * (y + 1) * self.width]
            rows.append(bytes(b for x in range(self.width)
                              for b in (row[4 * x + 2], row[4 * x + 1], row[4 * x])))
        write_png(path, self.width, self.height, rows)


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
        left, top, width, height = to_pixels(rect)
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

    def __init__(self, executable, display_name, workdir):
        environment = dict(os.environ, DISPLAY=display_name, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           XDG_RUNTIME_DIR=workdir)
        for variable in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                         "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI"):
            environment.pop(variable, None)
        self.process = subprocess.Popen([executable], env=environment)
        found = run_xdotool("search", "--sync", "--onlyvisible", "--name", TITLE_PATTERN)
        self.window_id = int(found.split()[0])
        self.screen = Screen(display_name, self.window_id)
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
        self.boxes[palette_box(4)] = find(palette_box(4), None, "swatch")
        self.last_picture = None

    def wait(self, description, probe):
        """wait_for, failing at once if the game has ended meanwhile."""
        def probe_while_running():
            status = self.process.poll()
            if status is not None:
                raise TestFailure(f"the game ended with status {status} while waiting for {description}")
            return probe()
        return wait_for(description, probe_while_running)

    def window_position(self):
        geometry = self.screen.window.get_geometry()
        root = self.screen.display.screen().root
        origin = self.screen.window.translate_coords(root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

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
            self.last_picture = self.screen.grab()
            seen = {point: self.last_picture.patch(point) for point in expected}
            wrong = {point: colour for point, colour in seen.items() if colour != expected[point]}
            return not wrong, wrong
        self.wait(description, probe)

    def wait_boxes(self, description, expected):
        """Waits until each box of expected {rect: colour} shows its colour
        on the screen and names it to screen readers."""
        def probe():
            self.last_picture = self.screen.grab()
            wrong = {}
            for rect, colour in expected.items():
                pixel = self.last_picture.patch(centre(rect))
                name = Accessibility.description_of(self.boxes[rect])
                if (pixel, name) != (colour, COLOUR_NAMES[colour]):
                    wrong[to_pixels(rect)] = (pixel, name)
            return not wrong, wrong
        self.wait(description, probe)

    def wait_cell(self, i, colour):
        self.wait_boxes(f"cell {i} to show {colour}", {cell(i): colour})

    def wait_swatch(self, colour):
        self.wait_boxes(f"the swatch to show {colour}", {palette_box(4): colour})

    def click(self, rect):
        x, y = centre(rect)
        run_xdotool("mousemove", "--window", str(self.window_id), str(x), str(y), "click", "1")

    def press_and_release(self, rect):
        x, y = centre(rect)
        run_xdotool("mousemove", "--window", str(self.window_id), str(x), str(y),
                    "mousedown", "1", "mouseup", "1")

    def close_and_wait(self):
        self.screen.close_window()
        try:
            return self.process.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise TestFailure("the game did not end after its window was closed") from None


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def play(game):
    # Step 1: the design state, before any event.
    left, top, width, height = game.window_position()
    expected_position = tuple(t // TWIPS_PER_PIXEL for t in WINDOW_POSITION)
    check((left, top) == expected_position,
          f"the window opened at {(left, top)}, not {expected_position}")
    label_left, label_top, label_width, label_height = to_pixels(LABEL13)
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
    game.press_and_release(palette_box(2))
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
        game.press_and_release(palette_box(number - 1))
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


RUNTIME_VARIABLE = "PORUKANO_XWINDOW_RUNTIME"
DISPLAY_VARIABLE = "PORUKANO_XWINDOW_DISPLAY"


def run_inside_session(executable):
    """Plays the game; runs on the private session bus started by main."""
    workdir = os.environ[RUNTIME_VARIABLE]
    os.environ["DISPLAY"] = os.environ[DISPLAY_VARIABLE]
    game = None
    try:
        game = Game(executable, os.environ["DISPLAY"], workdir)
        play(game)
    except TestFailure as failure:
        if game is not None and game.last_picture is not None:
            game.last_picture.save("typical_game_failure.png")
            print("the last screen grab is in typical_game_failure.png", file=sys.stderr)
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if game is not None and game.process.poll() is None:
            game.process.send_signal(signal.SIGTERM)
            try:
                game.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                game.process.kill()
                game.process.wait()
    print("the typical game of problem 3 played through in the real window")
    return 0


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    executable = os.path.abspath(sys.argv[1])
    if RUNTIME_VARIABLE in os.environ:
        return run_inside_session(executable)

    # A private X server, runtime folder and session bus, so that runs in
    # parallel never meet: the accessibility bus puts its socket in the
    # runtime folder. The bus's services get no DISPLAY: they would outlive
    # the X server by a moment and complain.
    workdir = tempfile.mkdtemp(prefix="porukano-x-")
    os.chmod(workdir, 0o700)
    server, display_name = start_x_server(workdir)
    try:
        environment = dict(os.environ, XDG_RUNTIME_DIR=workdir)
        environment[RUNTIME_VARIABLE] = workdir
        environment[DISPLAY_VARIABLE] = display_name
        environment.pop("DISPLAY", None)
        environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
        environment.pop("AT_SPI_BUS_ADDRESS", None)
        session = subprocess.run(
            ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), executable],
            env=environment, check=False)
        return session.returncode
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
