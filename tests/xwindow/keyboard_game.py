#!/usr/bin/python3
"""Plays problem 3 in the real game window without a mouse.

Usage: keyboard_game.py keys|actions PATH_TO_PORUKANO

keys: from the keyboard alone, by real key events (XTest) and no pointer
event at all: the problem number stepped in its box with Up, the problem set
with Space on its button, colours chosen with the keys 1 to 4 on a cell and
placed with Space, the focus moved with Tab and the arrow keys. On the way:
the focus frame shows on a cell the keyboard moved to, and one fault.

actions: through the accessibility bus alone, as a screen reader works the
game: the press actions of ▲, the set-problem button, the palette boxes and
the cells.

Both check, with a listener on the private accessibility bus, that the
faults box and the message line announce their changes.
"""

import os
import sys

import pyatspi

import game_window
from game_window import LIMIT_MESSAGE, SOLVED_MESSAGE, TestFailure, TextChanges, arrows_between, check
from layout import (
    COMMAND1, COMMAND3, EMPTY_GREY, PALETTE, YELLOW, cell, palette_box, pixels)
from problem3 import GIVENS, SOLUTION

FOCUS_CELL = 0  # the cell that has the focus when the window opens
FAULT_CELL = 1  # its solution is red, so yellow there is a fault
BLACK = (0, 0, 0)


def frame_corner(i):
    """A pixel of cell i's focus frame: just inside its two-pixel border."""
    left, top, _, _ = pixels(cell(i))
    return left + 4, top + 4


def announced(changes, control, what):
    """Waits until the listener has heard control announce a change since
    the listener was last emptied."""
    def probe():
        changes.pump()
        return any(source == control for source, _, _ in changes.seen), changes.seen
    game_window.wait_for(f"the {what} to announce its change", probe)


class Board:
    """Problem 3's cells still to fill, in reading order, with their colours."""

    def __init__(self):
        self.open = [i for i in range(16) if i not in GIVENS]

    def expected(self, filled):
        return {cell(i): PALETTE[SOLUTION[i] - 1] if i in filled or i in GIVENS else EMPTY_GREY
                for i in range(16)}


def play_with_keys(game):
    changes = TextChanges()
    game.take_input_focus()
    grab = game.session.grab(game.window)
    check(grab.pixel(*frame_corner(FOCUS_CELL)) != BLACK,
          "the first cell shows a focus frame as the window opens")

    # Shift+Tab four times goes back from the first cell to the problem box
    # (Picture4, Text3, Text2, Text1), where Up steps the number twice.
    for _ in range(4):
        game.key("Tab", ("Shift_L",))
    game.key("Up")
    game.wait_text("Text1", "2")
    game.key("Up")
    game.wait_text("Text1", "3")

    # Tab on past Text2, Text3, Picture4 and the sixteen cells to the
    # set-problem button, and Space presses it.
    for _ in range(3 + 16 + 1):
        game.key("Tab")
    game.key("space")
    game.wait_text("Label3", LIMIT_MESSAGE)
    game.wait_text("Text2", "0")
    board = Board()
    game.wait_boxes("problem 3's board with its givens", board.expected(set()))
    announced(changes, game.text_controls["Label3"], "message line")

    # Back to the last cell, then up and left to the first: the focus frame
    # follows the arrow keys.
    game.key("Tab", ("Shift_L",))
    at = 15
    for name in arrows_between(at, FOCUS_CELL):
        game.key(name)
    at = FOCUS_CELL
    def frame_probe():
        seen = game.session.rgb(game.window, *frame_corner(FOCUS_CELL))
        return seen == BLACK, seen
    game.wait("the focus frame on the first cell", frame_probe)

    # Yellow on the first cell is right; on the second it is a fault.
    changes.take()
    game.key("3")
    game.wait_swatch(YELLOW)
    game.key("space")
    filled = {FOCUS_CELL}
    game.wait_boxes("the first cell to take yellow", board.expected(filled))
    game.key("Right")
    at = FAULT_CELL
    game.key("space")
    game.wait_text("Text2", "1")
    announced(changes, game.text_controls["Text2"], "faults box")
    game.wait_boxes("the fault to leave the board as it was", board.expected(filled))

    for i in (i for i in board.open if i not in filled):
        for name in arrows_between(at, i):
            game.key(name)
        at = i
        game.key(str(SOLUTION[i]))
        game.wait_swatch(PALETTE[SOLUTION[i] - 1])
        game.key("Return" if i % 2 else "space")
        filled.add(i)
        game.wait_boxes(f"cell {i} to take its colour", board.expected(filled))

    finish(game, changes, faults="1")


def play_with_actions(game):
    changes = TextChanges()
    button_roles = {pyatspi.ROLE_PUSH_BUTTON}
    game.press_action(COMMAND3, button_roles, "▲ button")
    game.wait_text("Text1", "2")
    game.press_action(COMMAND3, button_roles, "▲ button")
    game.wait_text("Text1", "3")
    game.press_action(COMMAND1, button_roles, "set-problem button")
    game.wait_text("Label3", LIMIT_MESSAGE)
    board = Board()
    game.wait_boxes("problem 3's board with its givens", board.expected(set()))

    # Yellow is wrong on the second cell: one fault.
    changes.take()
    game.press_action(palette_box(2), button_roles, "yellow palette box")
    game.wait_swatch(YELLOW)
    game.press_action(cell(FAULT_CELL), button_roles, "second cell")
    game.wait_text("Text2", "1")
    announced(changes, game.text_controls["Text2"], "faults box")

    filled = set()
    for number in (1, 2, 3, 4):
        game.press_action(palette_box(number - 1), button_roles, f"palette box {number - 1}")
        game.wait_swatch(PALETTE[number - 1])
        for i in (i for i in board.open if SOLUTION[i] == number):
            game.press_action(cell(i), button_roles, f"cell {i}")
            filled.add(i)
            game.wait_boxes(f"cell {i} to take its colour", board.expected(filled))

    finish(game, changes, faults="1")


def finish(game, changes, faults):
    game.wait_text_matching("Label3", SOLVED_MESSAGE)
    announced(changes, game.text_controls["Label3"], "message line")
    check(game.text("Text2") == faults, f"the faults box reads {game.text('Text2')!r}, not {faults}")
    changes.close()
    status = game.close_and_wait()
    check(status == 0, f"the game exited with status {status} after its window was closed")


PLAYS = {"keys": play_with_keys, "actions": play_with_actions}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in PLAYS:
        sys.exit(__doc__)
    mode = sys.argv[1]
    status = game_window.run(__file__, os.path.abspath(sys.argv[2]), PLAYS[mode], f"keyboard_game_{mode}")
    if status == 0 and game_window.xsession.private_bus_session() is not None:
        print(f"problem 3 played through in the real window ({mode})")
    return status


if __name__ == "__main__":
    try:
        sys.exit(main())
    except TestFailure as failure:
        sys.exit(f"FAIL: {failure}")
