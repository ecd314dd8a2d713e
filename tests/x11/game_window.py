"""The game's window on a private X server, seen as a player and a screen
reader see it: its pixels through the X server, its controls and texts
through the accessibility bus (AT-SPI). Shared by the tests that play the
built game in a real window.

Every wait polls for its condition with a time limit.
"""

import contextlib
import os
import re
import subprocess
import sys
import time

import pyatspi

import xsession
from xsession import TestFailure
from layout import BLUE, EMPTY_GREY, GREEN, LABEL3, RED, SWATCH, TEXT1, TEXT2, TEXT3, YELLOW, cell, centre, pixels

TITLE_PATTERN = "ポルカノ"
WAIT_SECONDS = xsession.WAIT_SECONDS

# The colour names that cells and the swatch give screen readers, as heard.
COLOUR_NAMES = {RED: "あか", BLUE: "あお", YELLOW: "きいろ", GREEN: "みどり", EMPTY_GREY: "はいいろ"}

# The message line's texts as a screen reader reads them.
LIMIT_MESSAGE = "おてつき 10かいまで"
TOO_MANY_FAULTS_MESSAGE = "おてつきを 10かい したので やりなおしです"
UNSET_SOLVED_MESSAGE = "せいかいです じかんを はかっていません"
HEARD_TIME = r"(?:(\d+)じかん )?(?:(\d+)(?:ぷん|ふん) )?(\d+)びょう"
SOLVED_MESSAGE = "せいかいです じかん " + HEARD_TIME
CLOCK = r"(?: \d+):(?: \d+):(?: \d+)"


def faults(count):
    """What a screen reader is told of a new fault count."""
    return f"おてつきかいすう {count}かい"


def place(i):
    """A cell's name."""
    return f"マス {i // 4 + 1}ぎょう {i % 4 + 1}れつ"


def said_once(speech, text, what):
    """text is in exactly one utterance of speech."""
    count = sum(utterance.count(text) for utterance in speech)
    check(count == 1, f"Orca said {what} {count} times, not once: {speech!r}")


def heard_seconds(heard_time):
    """The seconds a time as heard ("1ぷん 5びょう") stands for."""
    hours, minutes, seconds = re.fullmatch(HEARD_TIME, heard_time).groups()
    return int(hours or 0) * 3600 + int(minutes or 0) * 60 + int(seconds)


def clock_seconds(clock):
    """The seconds a clock text (" 0: 1: 5") stands for."""
    hours, minutes, seconds = (int(field) for field in clock.split(":"))
    return hours * 3600 + minutes * 60 + seconds



def arrows_between(from_cell, to_cell):
    """The arrow keys that move the focus from one cell to another."""
    rows = to_cell // 4 - from_cell // 4
    columns = to_cell % 4 - from_cell % 4
    return (["Down"] * rows if rows > 0 else ["Up"] * -rows) + \
        (["Right"] * columns if columns > 0 else ["Left"] * -columns)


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

    @staticmethod
    def showing_extents(accessible):
        """Where accessible is on the screen, once it shows; else None."""
        accessible.clear_cache()
        if not accessible.getState().contains(pyatspi.STATE_SHOWING):
            return None
        return Accessibility._extents(accessible)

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

    def __init__(self, executable, display_name, runtime_dir, environment=None):
        """Starts the game on the private X server display_name, in its
        game_environment.

        environment, when given, is the game's whole environment instead,
        and display_name None: the window is then found on the accessibility
        bus alone, as under a compositor, which puts an X window into a frame
        of its own and gives a Wayland window no X window at all. Only what
        the accessibility bus tells (texts, descriptions, actions) is there.
        """
        self.session = xsession.Session(display_name) if display_name is not None else None
        self.last_picture = None
        if environment is None:
            environment = xsession.game_environment(display_name, runtime_dir, accessibility=True)
        self.process = subprocess.Popen([executable], env=environment)
        try:
            self._find_controls()
        except BaseException:
            xsession.stop(self.process)
            raise

    def _find_controls(self):
        self.window = self.origin = None
        if self.session is not None:
            self.window = self.session.find_window(self.process.pid, self.process)
            self.wait(f"the window's title to hold {TITLE_PATTERN}", self._title_probe)
            self.origin = self.session.origin(self.window)
        self.accessibility = Accessibility(self.process.pid)
        if self.session is not None:
            self._find_named_controls()
            return
        # Found on the accessibility bus alone, the window may still be
        # mapped and placed by the compositor, and so move while its controls
        # are looked for: they are looked for again until the window is shown
        # and stays put while all are found.
        def probe():
            before = Accessibility.showing_extents(self.accessibility.frame)
            try:
                self._find_named_controls()
            except TestFailure as failure:
                return False, str(failure)
            after = Accessibility.showing_extents(self.accessibility.frame)
            return before is not None and before == after, (before, after)
        self.wait("the window's controls where the window shows them", probe)

    def _find_named_controls(self):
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

    def wait_description(self, rect, expected):
        """Waits until the box at rect tells screen readers expected."""
        def probe():
            seen = Accessibility.description_of(self.boxes[rect])
            return seen == expected, seen
        self.wait(f"the box at {rect} to describe itself as {expected!r}", probe)

    def wait_cell(self, i, colour):
        self.wait_boxes(f"cell {i} to show {colour}", {cell(i): colour})

    def wait_swatch(self, colour):
        self.wait_boxes(f"the swatch to show {colour}", {SWATCH: colour})

    def take_input_focus(self):
        """Gives the window the X input focus, as a window manager does when
        it activates a window; only then does the game get focus events."""
        display = self.session.display
        display.set_input_focus(self.window, xsession.X.RevertToParent, xsession.X.CurrentTime)
        display.sync()

    def key(self, name, modifiers=()):
        """One key, pressed and released, to whatever control has the focus."""
        self.session.key(name, modifiers)

    def press_action(self, rect, roles=None, what="control"):
        """Runs the press action of the control at rect through the
        accessibility bus, as a screen reader does when told to activate it."""
        control = self.accessibility.control_at(rect, roles, what)
        actions = control.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if "press" not in (name.lower() for name in names):
            raise TestFailure(f"the {what} offers no press action, only {names}")
        index = next(i for i, name in enumerate(names) if name.lower() == "press")
        if not actions.doAction(index):
            raise TestFailure(f"the {what} refused its press action")

    def click(self, rect):
        """Presses and releases the first button on the middle of rect."""
        self.session.click(*centre(rect, self.origin))

    def close_and_wait(self):
        return self.session.close_and_wait(self.window, self.process)


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def run(script, executable, play, name, companion=None):
    """Runs play(game) on a private X server, runtime folder and session bus,
    so that runs in parallel never meet; returns the exit status.

    script is the test's own file: it runs itself again, with the same
    arguments, on the private bus, where private_bus_session() finds the
    server.

    companion(runtime_dir, display_name), when given, is a context manager
    for a program that must be running before the game starts (a screen
    reader); play then gets what it yields as well: play(game, companion).
    """
    inside = xsession.private_bus_session()
    if inside is None:
        with xsession.work_folder("porukano-x-") as runtime_dir, \
                xsession.x_server(os.path.join(runtime_dir, "xvfb.log")) as display_name:
            return xsession.run_on_private_bus(
                [sys.executable, os.path.abspath(script), *sys.argv[1:]], runtime_dir, display_name)
    runtime_dir, display_name = inside
    os.environ["DISPLAY"] = display_name
    game = None
    try:
        with companion(runtime_dir, display_name) if companion else contextlib.nullcontext() as helper:
            game = Game(executable, display_name, runtime_dir)
            if companion:
                play(game, helper)
            else:
                play(game)
    except (TestFailure, xsession.XSessionError) as failure:
        xsession.report_failure(failure, game and game.last_picture, name)
        return 1
    finally:
        if game is not None:
            xsession.stop(game.process)
    return 0


class Listener:
    """Hears events of the given types on the accessibility bus, as a screen
    reader does, and keeps what note(event) makes of each (None: nothing).
    The game sends only the events that someone listens to, and learns of a
    listener that comes later only after a while: a listener is best made
    before the game starts."""

    def __init__(self, *events):
        from gi.repository import GLib
        self._context = GLib.MainContext.default()
        self._events = events
        self.seen = []
        pyatspi.Registry.registerEventListener(self._heard, *events)

    def note(self, event):
        return event

    def _heard(self, event):
        noted = self.note(event)
        if noted is not None:
            self.seen.append(noted)

    def pump(self):
        """Lets the events that have arrived reach the listener."""
        while self._context.iteration(False):
            pass

    def take(self):
        """What was heard so far; the listener starts afresh."""
        self.pump()
        seen, self.seen = self.seen, []
        return seen

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._heard, *self._events)


class TextChanges(Listener):
    """The text changes a screen reader would announce: text inserted into a
    control, or its name changed."""

    def __init__(self):
        super().__init__("object:text-changed:insert", "object:property-change:accessible-name")

    def note(self, event):
        return (event.source, event.type, event.any_data)
