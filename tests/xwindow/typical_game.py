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
import sys
import time

import game_window
from game_window import CLOCK, LIMIT_MESSAGE, SOLVED_MESSAGE, check, clock_seconds, heard_seconds
from layout import (
    COMMAND1, COMMAND3, DIAGONAL_CELLS, DIAGONAL_GREEN, EMPTY_GREY, GREEN, LABEL13, PALETTE, WINDOW_POSITION,
    YELLOW, cell, centre, palette_box, pixels)
from problem3 import GIVENS, SOLUTION


def play(game):
    # Step 1: the design state, before any event.
    left, top, width, height = game.window_position()
    check((left, top) == WINDOW_POSITION,
          f"the window opened at {(left, top)}, not {WINDOW_POSITION}")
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

    message = game.wait_text_matching("Label3", SOLVED_MESSAGE)
    game.wait_boxes("the solved board", {cell(i): PALETTE[SOLUTION[i] - 1] for i in range(16)})
    game.wait_swatch(GREEN)
    check(game.text("Text2") == "1", f"the faults box reads {game.text('Text2')!r}, not 1")
    clock = game.text("Text3")
    heard_time = message[len("せいかいです じかん "):]
    check(clock_seconds(clock) == heard_seconds(heard_time),
          f"the clock box reads {clock!r}, the message {heard_time!r}")
    # The clock has stopped: it still reads the same a tick and a half later.
    time.sleep(1.5)
    check(game.text("Text3") == clock,
          f"the clock went on after the board was full: {game.text('Text3')!r}")

    # Closing the window ends the program normally.
    status = game.close_and_wait()
    check(status == 0, f"the game exited with status {status} after its window was closed")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    status = game_window.run(__file__, os.path.abspath(sys.argv[1]), play, "typical_game")
    if status == 0 and game_window.xsession.private_bus_session() is not None:
        print("the typical game of problem 3 played through in the real window")
    return status


if __name__ == "__main__":
    sys.exit(main())
