#!/usr/bin/python3
"""The game under valgrind memcheck: started, played, closed, no leak.

Usage: leak_check.py PATH_TO_PORUKANO

On a private Xvfb server the game runs under memcheck and is played with
real X input: ▲ twice, problem 3 set up, one fault, the solution shown and
hidden, a number typed, every empty cell filled with its solution colour.
The board's pixels must then show the solved problem, and the window is
closed as a close button does. Passes when the game exits with status 0
and memcheck reports no memory error and no definitely lost block. The
few reports that come from the libraries beneath the game are suppressed,
by name, in valgrind.supp next to this script.
"""

import os
import subprocess
import sys
import time

import xsession
from layout import (
    CELL_COUNT, COMMAND1, COMMAND2, COMMAND3, PALETTE, TEXT1, cell, centre, palette_box)
from problem3 import GIVENS, SOLUTION

here = os.path.dirname(os.path.abspath(__file__))

# Memcheck makes everything slow: starting, each event, and the final scan.
START_SECONDS = 120
ANSWER_SECONDS = 60
EXIT_SECONDS = 120
MEMCHECK_FAILED = 99

# Problem 3 as palette boxes 0..3 in cell order.
SOLUTION_BOXES = [number - 1 for number in SOLUTION]


class LeakCheckFailure(Exception):
    pass


class Player:
    def __init__(self, session, window, game):
        self.session = session
        self.window = window
        self.game = game
        self.origin = session.origin(window)

    def click(self, rect):
        self.session.click(*centre(rect, self.origin))

    def settle(self, what):
        """Waits until the game has handled everything sent so far."""
        if self.game.poll() is not None:
            raise LeakCheckFailure(f"the game ended with status {self.game.returncode} during {what}")
        if not self.session.ping(self.window, ANSWER_SECONDS):
            raise LeakCheckFailure(f"the game stopped answering during {what}")

    def colour(self, rect):
        x, y = centre(rect)
        return self.session.rgb(self.window, x, y)

    def play(self):
        self.click(COMMAND3)
        self.click(COMMAND3)
        self.click(COMMAND1)
        self.settle("setting up problem 3")
        self.click(palette_box(0))
        self.click(cell(0))  # red on a yellow cell: a fault
        self.click(COMMAND2)
        self.click(COMMAND2)
        self.click(TEXT1)
        self.session.type("７")
        self.settle("a fault and the solution shown and hidden")
        for i in range(CELL_COUNT):
            if i not in GIVENS:
                self.click(palette_box(SOLUTION_BOXES[i]))
                self.click(cell(i))
        self.settle("filling the board")
        deadline = time.monotonic() + ANSWER_SECONDS
        while True:
            shown = [self.colour(cell(i)) for i in range(CELL_COUNT)]
            if shown == [PALETTE[k] for k in SOLUTION_BOXES]:
                return
            if time.monotonic() > deadline:
                raise LeakCheckFailure(f"the board does not show solved problem 3: {shown}")
            time.sleep(0.2)


def run(executable, workdir):
    log_path = os.path.join(workdir, "memcheck.log")
    with xsession.x_server(os.path.join(workdir, "xvfb.log")) as display_name:
        session = xsession.Session(display_name)
        session.add_characters("７")
        # Only definitely lost blocks count. "Possibly lost" here is glibc's
        # TLS block of the joined font-loading thread, kept with the stack it
        # caches for the next thread and pointed to past its first word; a
        # block the game loses every pointer to is definitely lost.
        command = ["valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
                   "--errors-for-leak-kinds=definite", f"--error-exitcode={MEMCHECK_FAILED}",
                   "--num-callers=40", "--suppressions=" + os.path.join(here, "valgrind.supp"),
                   "--log-file=" + log_path, executable]
        game = subprocess.Popen(command, env=xsession.game_environment(display_name, workdir))
        try:
            window = session.find_window(game.pid, game, START_SECONDS)
            player = Player(session, window, game)
            player.settle("start-up")
            player.play()
            status = session.close_and_wait(window, game, EXIT_SECONDS)
        finally:
            xsession.stop(game)
    with open(log_path, errors="replace") as log:
        report = log.read()
    summary = [line for line in report.splitlines()
               if "lost:" in line or "suppressed:" in line or "ERROR SUMMARY" in line]
    print("\n".join(summary))
    if status != 0:
        print(report)
        what = "memcheck found errors or leaks" if status == MEMCHECK_FAILED else f"the game ended with status {status}"
        raise LeakCheckFailure(what)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: leak_check.py PATH_TO_PORUKANO")
    try:
        with xsession.work_folder("porukano-leak-") as workdir:
            run(os.path.abspath(sys.argv[1]), workdir)
    except (LeakCheckFailure, xsession.XSessionError) as failure:
        print(f"FAIL: {failure}", flush=True)
        sys.exit(1)
    print("no memory error and no leak from the game")


if __name__ == "__main__":
    main()
