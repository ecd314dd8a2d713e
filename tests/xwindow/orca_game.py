#!/usr/bin/python3
"""Plays problem 3 from the keyboard with the real screen reader, Orca,
listening, and checks what Orca says.

Usage: orca_game.py PATH_TO_PORUKANO

On the way, as a blind player hears it: the window and the first cell with
what is drawn there; a fault before any problem (the count and the message,
once each); the problem set (the rules and the count); a right colour in the
focused cell (its name, once), and again after a step away and straight
back; a wrong colour (the count alone); every other right colour (its name);
the last cell (the message with the time); and a cell with the answer shown.
The clock is never read out.
"""

import os
import re
import sys
import time

import game_window
import orca
from game_window import CLOCK, COLOUR_NAMES, LIMIT_MESSAGE, SOLVED, TestFailure, arrows_between, check, solved_message
from layout import PALETTE, YELLOW, cell
from problem3 import GIVENS, SOLUTION

UNSET_SOLVED = solved_message("-1:-1:-1")
FAULT_CELL = 1  # its solution is red, so yellow there is a fault
ORCA_REUSE_SECONDS = 2.5
# How long a second utterance of the same change is waited for.
REPEAT_SECONDS = 1.0


def faults(count):
    """What the window has Orca say of a new fault count."""
    return f"お手つき回数 {count}回。"


def said_once(speech, text, what):
    """text is in exactly one utterance of speech."""
    count = sum(utterance.count(text) for utterance in speech)
    check(count == 1, f"Orca said {what} {count} times, not once: {speech!r}")


class Player:
    """Keys to the game, and what Orca says after them."""

    def __init__(self, game, reader):
        self.game, self.reader = game, reader
        self.at = 0  # the cell with the focus, while a cell has it

    def key(self, name, modifiers=()):
        self.game.key(name, modifiers)

    def hear(self, description, pattern, mark):
        return self.reader.wait_for(description, pattern, mark)

    def focus_cell(self, i, colours=None):
        """Arrows to cell i; Orca names each cell on the way, and cell i
        with colours when they are given."""
        for name in arrows_between(self.at, i):
            mark = self.reader.mark()
            self.key(name)
            self.at += {"Up": -4, "Down": 4, "Left": -1, "Right": 1}[name]
            place = rf"マス {self.at // 4 + 1}行{self.at % 4 + 1}列"
            self.hear(f"cell {self.at}", place + (".*" + re.escape(colours) if colours and self.at == i else ""),
                      mark)

    def tab_to(self, name, count, backwards=False):
        """Tab (or Shift+Tab) count times; Orca names the control reached."""
        mark = self.reader.mark()
        for _ in range(count):
            self.key("Tab", ("Shift_L",) if backwards else ())
        self.hear(f"the focus on {name}", re.escape(name), mark)


def play(game, reader):
    player = Player(game, reader)
    game.take_input_focus()

    # The window opens: its title, then the first cell and what is drawn
    # there before any problem, the face with a light green square.
    player.hear("the window's title", "ポルカノ", 0)
    player.hear("the first cell and its colours", r"マス 1行1列.*地色、中に薄緑", 0)
    mark = reader.mark()
    player.key("Right")
    player.at = 1
    player.hear("the second cell and its colours", r"マス 1行2列.*地色、中に地色", mark)

    # Space before any problem: a fault, and the board counts as solved.
    mark = reader.mark()
    player.key("space")
    game.wait_text("Text2", "1")
    game.wait_text("Label3", UNSET_SOLVED)
    player.hear("the fault count and the message", re.escape(faults(1) + UNSET_SOLVED), mark)

    # To the problem number, up to 3, on to 問題セット and Space.
    player.tab_to("問題番号", 5, backwards=True)
    speech = reader.since(mark)
    said_once(speech, faults(1), "the first fault count")
    said_once(speech, UNSET_SOLVED, "the message of the fault before any problem")
    for number in ("2", "3"):
        player.key("Up")
        game.wait_text("Text1", number)
    player.tab_to("問題セット", 3 + 16 + 1)
    mark = reader.mark()
    player.key("space")
    game.wait_text("Label3", LIMIT_MESSAGE)
    game.wait_text("Text2", "0")
    player.hear("the rules and the new count", re.escape(faults(0) + LIMIT_MESSAGE), mark)

    # Back to the board: yellow is right on the first cell, a fault on the
    # second.
    player.tab_to("マス 4行4列", 1, backwards=True)
    speech = reader.since(mark)
    said_once(speech, LIMIT_MESSAGE, "the rules")
    said_once(speech, faults(0), "the count of no fault")
    player.at = 15
    playing = reader.mark()
    player.focus_cell(0)
    player.key("3")
    game.wait_swatch(YELLOW)
    mark = reader.mark()
    player.key("space")
    game.wait_cell(0, YELLOW)
    player.hear("the colour put into the focused cell", COLOUR_NAMES[YELLOW], mark)
    # Long enough for a second utterance of it to come, and for Orca 48 to
    # stop reusing what it said of the cell as grey just before.
    time.sleep(max(REPEAT_SECONDS, ORCA_REUSE_SECONDS))
    said_once(reader.since(mark), COLOUR_NAMES[YELLOW], "the colour put into the focused cell")
    # A step away and straight back: the cell names its new colour.
    player.focus_cell(FAULT_CELL)
    player.focus_cell(0, COLOUR_NAMES[YELLOW])
    player.focus_cell(FAULT_CELL)
    mark = reader.mark()
    player.key("space")
    game.wait_text("Text2", "1")
    player.hear("the count of the fault", re.escape(faults(1)), mark)

    # Every other cell with its colour; the last one ends the game.
    filled = {0}
    for i in (i for i in range(16) if i not in GIVENS and i not in filled):
        player.focus_cell(i, "灰")
        colour = PALETTE[SOLUTION[i] - 1]
        player.key(str(SOLUTION[i]))
        game.wait_swatch(colour)
        last_mark = reader.mark()
        player.key("space")
        filled.add(i)
        game.wait_cell(i, colour)
        player.hear(f"the colour put into cell {i}", COLOUR_NAMES[colour], last_mark)
    message = game.wait_text_matching("Label3", SOLVED)
    speech = player.hear("the message with the time", re.escape(message), last_mark)
    check(not any(faults(n) in u for u in speech for n in range(11)),
          f"Orca said a fault count at the last cell: {speech!r}")
    # While the clock ran, with the focus on the board, it was never read.
    ticks = [u for u in reader.since(playing) if re.search(CLOCK, u) and message not in u]
    check(not ticks, f"Orca read the clock out: {ticks!r}")

    # The answer shown: a cell names its colour and its square's.
    player.focus_cell(0)
    player.tab_to("解答を見る", 7, backwards=True)
    player.key("space")
    game.wait_description(cell(0), "黄、中に黄")  # the squares are shown before the Tabs go
    # Orca 48 reuses what it said of an object for up to two seconds, and it
    # read this cell a moment ago: a player comes back to it at a human pace.
    time.sleep(ORCA_REUSE_SECONDS)
    player.tab_to("マス 1行1列", 7)
    player.hear("the first cell with its answer square", r"マス 1行1列.*黄、中に黄", 0)

    said_once(reader.since(0), message, "the message with the time")
    status = game.close_and_wait()
    check(status == 0, f"the game exited with status {status} after its window was closed")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    name = "orca_game"
    def with_orca(runtime_dir, display_name):
        return orca.running(runtime_dir, display_name, f"{name}_orca.log", f"{name}_speech.log")
    status = game_window.run(__file__, os.path.abspath(sys.argv[1]), play, name, companion=with_orca)
    if status == 0 and game_window.xsession.private_bus_session() is not None:
        print("problem 3 played through with Orca listening")
    return status


if __name__ == "__main__":
    try:
        sys.exit(main())
    except TestFailure as failure:
        sys.exit(f"FAIL: {failure}")
