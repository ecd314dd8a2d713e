#!/usr/bin/python3
"""A monkey on the real game window: thousands of random X events.

Usage: monkey.py PATH_TO_PORUKANO

On a private Xvfb server it starts the game and sends it real input through
XTest: presses and releases of mouse buttons 1 to 3 at random points of the
window and on its controls, drags, double clicks, key presses with and
without modifiers, and text typed into the three text boxes (ASCII,
full-width and other characters), now and then a real problem number
set up. Then it closes the window, as a close
button does.

Passes when the game stays alive until the close, answers a ping after
every hundred events and at the end still steps the problem number with the
up button, and exits with status 0 at the close, without a word from a
sanitizer.

The events come from one seed, printed at the start:
    PORUKANO_MONKEY_SEED=N    replays a run
    PORUKANO_MONKEY_EVENTS=N  sends N events (default 3000)
"""

import os
import random
import subprocess
import sys
import time

import xsession
from layout import (
    CELL_COUNT, COMMAND1, COMMAND2, COMMAND3, COMMAND4, PALETTE_SIZE, SWATCH, TEXT1, TEXT2, TEXT3,
    cell, centre, palette_box, pixels)

DEFAULT_SEED = 20240607
DEFAULT_EVENTS = 3000
PING_EVERY = 100
# A fast player's pace, so that the clock ticks in between.
PAUSE_SECONDS = 0.01
# The sanitized game can take a while to catch up with a burst of events.
ANSWER_SECONDS = 30
CLOSE_SECONDS = 30
# How long a box must stay the same to count as drawn.
SETTLE_SECONDS = 0.5

TEXT_BOXES = [TEXT1, TEXT2, TEXT3]
CONTROLS = ([cell(i) for i in range(CELL_COUNT)] + [palette_box(k) for k in range(PALETTE_SIZE)]
            + [SWATCH, COMMAND1, COMMAND2, COMMAND3, COMMAND4] + TEXT_BOXES)

# What a player, or a cat on the keyboard, might type into a number box.
TYPED = "0123456789.-+ eE,xa" + "０１２３４５６７８９．－＋\u3000ｅ三あ\u200F\u0663"
KEYS = ["Return", "KP_Enter", "space", "Tab", "ISO_Left_Tab", "BackSpace", "Delete", "Escape",
        "Left", "Right", "Up", "Down", "Home", "End", "Page_Up", "Page_Down", "Insert", "Menu",
        "F1", "F2", "F4", "F10", "a", "z", "1", "7", "period", "minus"]
MODIFIERS = [(), (), (), ("Shift_L",), ("Control_L",), ("Alt_L",), ("Control_L", "Shift_L")]
SANITIZER_WORDS = ("AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:")


class MonkeyFailure(Exception):
    pass


class Monkey:
    def __init__(self, session, window, width, height, rng):
        self.session = session
        self.window = window
        self.origin = session.origin(window)
        self.width = width
        self.height = height
        self.rng = rng

    def point(self):
        x, y = self.origin
        return x + self.rng.randrange(self.width), y + self.rng.randrange(self.height)

    def point_in(self, rect):
        left, top, width, height = pixels(rect)
        x, y = self.origin
        return (x + left + self.rng.randrange(max(width, 1)), y + top + self.rng.randrange(max(height, 1)))

    def centre_of(self, rect):
        return centre(rect, self.origin)

    def button(self):
        return self.rng.choice([1, 1, 1, 2, 3])

    def event(self):
        """One random event; returns a short description for the log."""
        s = self.session
        roll = self.rng.random()
        if roll < 0.30:
            x, y = self.point()
            button = self.button()
            s.click(x, y, button)
            return f"click {button} at {x},{y}"
        if roll < 0.40:
            (x1, y1), (x2, y2) = self.point(), self.point()
            button = self.button()
            s.move(x1, y1)
            s.press(button)
            s.move((x1 + x2) // 2, (y1 + y2) // 2)
            s.move(x2, y2)
            s.release(button)
            s.display.sync()
            return f"drag {button} from {x1},{y1} to {x2},{y2}"
        if roll < 0.60:
            x, y = self.point_in(self.rng.choice(CONTROLS))
            button = self.rng.choice([1, 1, 1, 1, 2, 3])
            s.click(x, y, button)
            return f"click {button} on a control at {x},{y}"
        if roll < 0.65:
            x, y = self.point_in(self.rng.choice(CONTROLS))
            s.click(x, y)
            s.click(x, y)
            return f"double click at {x},{y}"
        if roll < 0.80:
            name = self.rng.choice(KEYS)
            modifiers = self.rng.choice(MODIFIERS)
            s.key(name, modifiers)
            return "key " + "+".join(modifiers + (name,))
        if roll < 0.83:
            # A real problem now and then, so that play gets going.
            number = str(self.rng.randrange(1, 11))
            s.click(*self.centre_of(TEXT1))
            s.key("a", ("Control_L",))
            s.type(number)
            s.click(*self.point_in(COMMAND1))
            return f"set problem {number}"
        if roll < 0.95:
            x, y = self.point_in(self.rng.choice(TEXT_BOXES))
            text = "".join(self.rng.choice(TYPED) for _ in range(self.rng.randrange(1, 7)))
            s.click(x, y)
            s.type(text)
            return f"type {text!r} at {x},{y}"
        x, y = self.point()
        s.move(x, y)
        s.display.sync()
        return f"move to {x},{y}"

    def steps_problem_number(self):
        """Whether ▲ still turns a typed 5 into 6 (seen as a changed box)."""
        s = self.session
        for _ in range(3):
            s.key("Escape")  # closes a menu that a right click may have left open
        s.release_everything()
        s.click(*self.centre_of(TEXT1))
        s.key("a", ("Control_L",))
        s.type("5")
        s.key("Tab")  # off the box, so that its blinking caret cannot pass for a change
        if not s.ping(self.window, ANSWER_SECONDS):
            return False
        # The answer to the ping can come before the typed 5 is drawn.
        before = self.settled(TEXT1)
        s.click(*self.centre_of(COMMAND3))
        deadline = time.monotonic() + ANSWER_SECONDS
        while time.monotonic() < deadline:
            if self.grab(TEXT1) != before:
                return True
            time.sleep(0.05)
        return False

    def grab(self, rect):
        return self.session.grab(self.window, *pixels(rect)).data

    def settled(self, rect):
        """The pixels of rect once they have stayed the same for SETTLE_SECONDS."""
        deadline = time.monotonic() + ANSWER_SECONDS
        seen, since = self.grab(rect), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = self.grab(rect)
            if now != seen:
                seen, since = now, time.monotonic()
            elif time.monotonic() - since >= SETTLE_SECONDS:
                return seen
        raise MonkeyFailure(f"the box at {pixels(rect)} kept changing for {ANSWER_SECONDS} s")


def read_setting(name, default):
    text = os.environ.get(name, "").strip()
    return int(text, 0) if text else default


def run(executable, workdir, seed, count):
    log_path = os.path.join(workdir, "porukano.log")
    output = ""
    try:
        with xsession.x_server(os.path.join(workdir, "xvfb.log")) as display_name:
            session = xsession.Session(display_name)
            session.add_characters(TYPED)
            with open(log_path, "w") as log:
                game = subprocess.Popen([executable], env=xsession.game_environment(display_name, workdir),
                                        stdout=log, stderr=subprocess.STDOUT)
            try:
                play(session, game, seed, count)
            finally:
                xsession.stop(game)
    finally:
        if os.path.exists(log_path):
            with open(log_path, errors="replace") as log:
                output = log.read()
            if output.strip():
                print("--- the game's output ---\n" + output + "--- end ---")
    if any(word in output for word in SANITIZER_WORDS):
        raise MonkeyFailure("a sanitizer reported a fault")


def play(session, game, seed, count):
    """The events, the checks between them, and the close."""
    window = session.find_window(game.pid, game)
    geometry = window.get_geometry()
    if not session.ping(window, ANSWER_SECONDS):
        raise MonkeyFailure("the game does not answer before the first event")

    monkey = Monkey(session, window, geometry.width, geometry.height, random.Random(seed))
    recent = []
    for number in range(1, count + 1):
        recent = (recent + [monkey.event()])[-10:]
        time.sleep(PAUSE_SECONDS)
        if number % PING_EVERY == 0 or number == count:
            trail = "\n  ".join(recent)
            if game.poll() is not None:
                raise MonkeyFailure(f"the game ended with status {game.returncode} by event {number};"
                                    f" the last events:\n  {trail}")
            if not session.ping(window, ANSWER_SECONDS):
                raise MonkeyFailure(f"the game stopped answering by event {number}; the last events:\n  {trail}")
        if number == count // 2 and not monkey.steps_problem_number():
            raise MonkeyFailure(f"halfway, event {number}, ▲ no longer changes the problem number")
    if not monkey.steps_problem_number():
        raise MonkeyFailure("after the last event ▲ no longer changes the problem number")

    session.release_everything()
    status = session.close_and_wait(window, game, CLOSE_SECONDS)
    if status != 0:
        raise MonkeyFailure(f"the game ended with status {status} at the close")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: monkey.py PATH_TO_PORUKANO")
    seed = read_setting("PORUKANO_MONKEY_SEED", DEFAULT_SEED)
    count = read_setting("PORUKANO_MONKEY_EVENTS", DEFAULT_EVENTS)
    print(f"monkey seed {seed}, {count} events (PORUKANO_MONKEY_SEED replays it)", flush=True)
    started = time.monotonic()
    try:
        with xsession.work_folder("porukano-monkey-") as workdir:
            run(os.path.abspath(sys.argv[1]), workdir, seed, count)
    except (MonkeyFailure, xsession.XSessionError) as failure:
        print(f"FAIL (seed {seed}): {failure}", flush=True)
        sys.exit(1)
    print(f"the game took {count} events and closed normally in {time.monotonic() - started:.0f} s")


if __name__ == "__main__":
    main()
