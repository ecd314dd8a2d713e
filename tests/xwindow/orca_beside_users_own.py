#!/usr/bin/python3
"""The tests' Orca beside the user's own: while a process that Orca takes
for another Orca runs as this user, as a contributor's own screen reader
does, the tests' Orca starts and speaks to the test's speech server; the
other process runs on, the same process, and a speech server of the user's
own, at the address the user's session gives, is sent nothing.

Usage: orca_beside_users_own.py

Orca takes a process for another Orca when `pgrep -u UID -x orca` finds it:
one of the same user named orca (Orca 43 and 48 alike). The user's Orca is
stood in for by a program run under that name, which waits and does nothing.

Skipped, with status 77 and the reason, where the system allows the tests'
Orca no process namespace of its own: there it cannot start beside another.
"""

import os
import shutil
import subprocess
import sys

import orca
import process_namespace
import xsession
from game_window import check
from speech_server import SpeechServer
from xsession import TestFailure

SKIPPED = 77
NAME = "orca_beside_users_own"


def taken_for_another_orca():
    """The processes Orca takes for other Orcas, by its own test."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True,
                           timeout=xsession.WAIT_SECONDS, check=False)
    return {int(pid) for pid in found.stdout.split()}


def start_users_orca(folder):
    """A process named orca that waits: the kernel names a process after the
    file it runs, here a link named orca to sleep."""
    link = os.path.join(folder, "orca")
    os.symlink(shutil.which("sleep"), link)
    return subprocess.Popen([link, "infinity"], stdin=subprocess.DEVNULL, start_new_session=True)


def beside_users_own():
    """The user's Orca and speech server, then the test's Orca on a private
    X server and bus; returns the exit status."""
    with xsession.work_folder("porukano-users-") as users_folder:
        # Where a user's own speech-dispatcher listens, which a client finds
        # without SPEECHD_ADDRESS, and the address given, too.
        users_runtime = os.path.join(users_folder, "runtime")
        users_speech = SpeechServer(os.path.join(users_runtime, "speech-dispatcher"))
        os.environ.update(XDG_RUNTIME_DIR=users_runtime, SPEECHD_ADDRESS=users_speech.address)
        users_orca = None
        try:
            users_orca = start_users_orca(users_folder)
            check(users_orca.pid in taken_for_another_orca(),
                  f"Orca would not take the stand-in (pid {users_orca.pid}) for another Orca")
            with xsession.work_folder("porukano-x-") as runtime_dir, \
                    xsession.x_server(os.path.join(runtime_dir, "xvfb.log")) as display_name:
                status = xsession.run_on_private_bus([sys.executable, os.path.abspath(__file__)],
                                                     runtime_dir, display_name)
            check(users_orca.poll() is None, f"the user's Orca ended, with status {users_orca.returncode}")
            check(users_orca.pid in taken_for_another_orca(),
                  f"the user's Orca (pid {users_orca.pid}) is no longer the process it was")
            check(not users_speech.texts(), f"the user's speech server was sent {users_speech.texts()!r}")
        finally:
            if users_orca is not None:
                xsession.stop(users_orca)
            users_speech.stop()
    return status


def speaks_on_private_bus(runtime_dir, display_name):
    """The test's Orca starts and says so to the test's speech server."""
    with orca.running(runtime_dir, display_name, f"{NAME}_orca.log", f"{NAME}_speech.log"):
        pass


def main():
    if len(sys.argv) != 1:
        sys.exit(__doc__)
    inside = xsession.private_bus_session()
    try:
        if inside is not None:
            speaks_on_private_bus(*inside)
            print("the tests' Orca started and spoke beside the user's own")
            return 0
        reason = process_namespace.unavailable_reason()
        if reason is not None:
            print(f"SKIP: the tests' Orca cannot start beside another: {reason}")
            return SKIPPED
        return beside_users_own()
    except (TestFailure, xsession.XSessionError) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
