#!/usr/bin/python3
"""Writes a picture of the game's window for the README, from the game on a
private X server.

Usage: screenshot.py [--dark | --marks] PATH_TO_PORUKANO FOLDER

Without an option it writes FOLDER/screenshot.png: the window as it opens,
before any event. With --dark, FOLDER/screenshot-dark.png: the same window
as a GNOME desktop in dark style shows it. With --marks,
FOLDER/screenshot-marks.png: the game started with --marks, problem 3 set
up and its first row filled, so that the board, the palette and the swatch
all show their colours' names.

The picture is taken once the window is drawn and two grabs in a row are
the same, and written by ImageMagick without a date, so that the same
window always makes the same file.
"""

import os
import subprocess
import sys
import time

import xsession
from layout import COMMAND1, COMMAND3, PALETTE, cell, centre, palette_box, shows_design_state
from problem3 import GIVENS, SOLUTION

PICTURES = {None: "screenshot.png", "--dark": "screenshot-dark.png", "--marks": "screenshot-marks.png"}
ROW = range(4)  # the cells --marks fills: problem 3's first row
CLICK_PAUSE = 0.1  # seconds between clicks, so that no two make a double click
# The clock starts when the problem is set, and the picture shows it at
# " 0: 0: 2": taken half-way between that tick and the next.
CLOCK_SECONDS = 2


class Window:
    """The game's window, clicked in the middles of its controls."""

    def __init__(self, session, window, process):
        self.session, self.window, self.process = session, window, process
        self.origin = session.origin(window)

    def click(self, rect):
        self.session.click(*centre(rect, self.origin))
        time.sleep(CLICK_PAUSE)

    def wait_cells(self, description, colours):
        """Waits until each cell of colours {cell: colour} shows its colour."""
        def ready(picture):
            return all(picture.pixel(*centre(cell(i))) == colour for i, colour in colours.items())
        try:
            self.session.settled_grab(self.window, ready, self.process)
        except xsession.XSessionError:
            raise xsession.XSessionError(f"the window never showed {description}") from None


def colour_of(i):
    return PALETTE[SOLUTION[i] - 1]


def fill_first_row(window):
    """Problem 3 set up (▲ twice from problem 1), then its first row filled
    from the palette, cell by cell; returns when the clock started."""
    window.click(COMMAND3)
    window.click(COMMAND3)
    started = time.monotonic()
    window.click(COMMAND1)
    window.wait_cells("problem 3's givens", {i: colour_of(i) for i in GIVENS})
    for i in ROW:
        window.click(palette_box(SOLUTION[i] - 1))
        window.click(cell(i))
        window.wait_cells(f"cell {i} filled", {i: colour_of(i)})
    return started


def row_filled(picture):
    """Whether the last cell of the row shows its colour, the last click drawn."""
    return picture.pixel(*centre(cell(ROW[-1]))) == colour_of(ROW[-1])


def write_png(picture, path, work):
    """The picture as a PNG file, through a PPM file as ImageMagick's own
    grabs give it."""
    rgb = bytearray(3 * picture.width * picture.height)
    for channel in range(3):  # the grab's pixels are blue, green, red, unused
        rgb[channel::3] = picture.data[2 - channel::4]
    ppm = os.path.join(work, "grab.ppm")
    with open(ppm, "wb") as out:
        out.write(f"P6\n{picture.width} {picture.height}\n255\n".encode() + rgb)
    subprocess.run(["convert", ppm, "-strip", "-define", "png:exclude-chunks=date,time", path], check=True)


def take(option, executable, path, runtime_dir, display_name):
    session = xsession.Session(display_name)
    environment = xsession.game_environment(display_name, runtime_dir)
    if option == "--dark":
        environment.update(xsession.GNOME_DARK)
    process = subprocess.Popen([executable, *(["--marks"] if option == "--marks" else [])], env=environment)
    try:
        game = Window(session, session.find_window(process.pid, process), process)
        if option == "--marks":
            started = fill_first_row(game)
            time.sleep(max(0, started + CLOCK_SECONDS + 0.5 - time.monotonic()))
            picture = session.settled_grab(game.window, row_filled, process)
            if time.monotonic() - started >= CLOCK_SECONDS + 1:
                raise xsession.XSessionError(f"the window settled only after the clock had passed {CLOCK_SECONDS} s")
        else:
            picture = session.settled_grab(game.window, shows_design_state, process)
        write_png(picture, path, runtime_dir)
    except (xsession.XSessionError, subprocess.CalledProcessError) as failure:
        print(f"screenshot.py: {failure}", file=sys.stderr)
        return 1
    finally:
        xsession.stop(process)
    return 0


def main():
    arguments = sys.argv[1:]
    option = arguments.pop(0) if arguments and arguments[0].startswith("--") else None
    if option not in PICTURES or len(arguments) != 2:
        sys.exit(__doc__)
    executable, folder = (os.path.abspath(argument) for argument in arguments)
    path = os.path.join(folder, PICTURES[option])
    status = xsession.run_with_x_server(take, option, executable, path)
    if status == 0:
        size = subprocess.run(["identify", "-format", "%wx%h", path], capture_output=True, text=True,
                              check=True).stdout
        print(f"wrote {os.path.relpath(path)} ({size})")
    return status


if __name__ == "__main__":
    sys.exit(main())
