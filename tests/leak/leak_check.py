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
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # leaves the source tree as it is
sys.path.insert(0, os.path.join(here, "..", "x11"))
import xsession  # noqa: E402

# Memcheck makes everything slow: starting, each event, and the final scan.
START_SECONDS = 120
ANSWER_SECONDS = 60
EXIT_SECONDS = 120
MEMCHECK_FAILED = 99

TWIPS_PER_PIXEL = 15
TEXT1 = (4560, 720, 735, 420)
COMMAND1 = (6240, 600, 1095, 735)
COMMAND2 = (6240, 1440, 1095, 615)
COMMAND3 = (5760, 645, 255, 255)
PALETTE = [(255, 0, 0), (0, 0, 255), (255, 255, 0), (0, 192, 0)]
# Problem 3 as palette boxes 0..3 in cell order; 11, 12 and 15 are given.
SOLUTION = [int(c) - 1 for c in "3124" "2431" "4213" "1342"]
GIVEN = {11, 12, 15}


class LeakCheckFailure(Exception):
    pass


def centre(rect):
    left, top, width, height = (t // TWIPS_PER_PIXEL for t in rect)
    return left + width // 2, top + height // 2


def cell(i):
    return (480 + 840 * (i % 4), 360 + 840 * (i // 4), 855, 855)


def palette_box(k):
    return (480 + 600 * k, 4560, 495, 495)


class Player:
    def __init__(self, session, window, game):
        self.session = session
        self.window = window
        self.game = game
        self.origin = session.origin(window)

    def click(self, rect):
        x, y = centre(rect)
        self.session.click(self.origin[0] + x, self.origin[1] + y)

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
        for i in range(16):
            if i not in GIVEN:
                self.click(palette_box(SOLUTION[i]))
                self.click(cell(i))
        self.settle("filling the board")
        deadline = time.monotonic() + ANSWER_SECONDS
        while True:
            shown = [self.colour(cell(i)) for i in range(16)]
            if shown == [PALETTE[k] for k in SOLUTION]:
                return
            if time.monotonic() > deadline:
                raise LeakCheckFailure(f"the board does not show solved problem 3: {shown}")
            time.sleep(0.2)


def run(executable, workdir):
    server, display_name = xsession.start_x_server(os.path.join(workdir, "xvfb.log"))
    log_path = os.path.join(workdir, "memcheck.log")
    game = None
    try:
        session = xsession.Session(display_name)
        session.add_characters("７")
        command = ["valgrind", "--tool=memcheck", "--leak-check=full", "--show-leak-kinds=definite",
                   "--errors-for-leak-kinds=definite", f"--error-exitcode={MEMCHECK_FAILED}",
                   "--num-callers=40", "--suppressions=" + os.path.join(here, "valgrind.supp"),
                   "--log-file=" + log_path, executable]
        game = subprocess.Popen(command, env=xsession.game_environment(display_name, workdir))
        window = session.find_window(game.pid, game, START_SECONDS)
        player = Player(session, window, game)
        player.settle("start-up")
        player.play()
        session.close(window)
        try:
            status = game.wait(timeout=EXIT_SECONDS)
        except subprocess.TimeoutExpired:
            raise LeakCheckFailure("the game did not end after its window was closed") from None
    finally:
        if game is not None:
            xsession.stop(game)
        xsession.stop(server)
    with open(log_path, errors="replace") as log:
        report = log.read()
    summary = [line for line in report.splitlines() if "lost:" in line or "ERROR SUMMARY" in line]
    print("\n".join(summary))
    if status != 0:
        print(report)
        what = "memcheck found errors or leaks" if status == MEMCHECK_FAILED else f"the game ended with status {status}"
        raise LeakCheckFailure(what)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: leak_check.py PATH_TO_PORUKANO")
    workdir = tempfile.mkdtemp(prefix="porukano-leak-")
    try:
        run(os.path.abspath(sys.argv[1]), workdir)
    except (LeakCheckFailure, xsession.XSessionError) as failure:
        print(f"FAIL: {failure}", flush=True)
        sys.exit(1)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)
    print("no memory error and no leak from the game")


if __name__ == "__main__":
    main()
