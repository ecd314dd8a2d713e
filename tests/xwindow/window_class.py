#!/usr/bin/python3
"""The installed game's X11 window names the class its installed menu entry
names as StartupWMClass.

Usage: window_class.py BUILD_DIR WORK_DIR

A desktop that matches an X11 window to its menu entry by the window's class
(GNOME 43 through XWayland, docks and window managers that read WM_CLASS
alone) shows the game's name and icon only while the two agree. The build is
installed into a folder of the test's own, the installed game started from
the entry's Exec line on a private X server, and its window's class read
back; then again from a program file of another name, as a packager or a
player's launcher may call it.
"""

import configparser
import os
import shutil
import subprocess
import sys

import xsession
from xsession import TestFailure

ENTRY = "usr/share/applications/org.example.porukano.desktop"


def install(build_dir, work_dir):
    """The root of a fresh installation of the build under /usr."""
    root = os.path.join(work_dir, "root")
    shutil.rmtree(work_dir, ignore_errors=True)
    os.makedirs(work_dir)
    with open(os.path.join(work_dir, "install.log"), "w") as log:
        subprocess.run(["cmake", "--install", build_dir, "--prefix", "/usr"], env=dict(os.environ, DESTDIR=root),
                       stdout=log, stderr=subprocess.STDOUT, check=True)
    return root


def read_entry(path):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str  # keys are case-sensitive
    entry.read(path, encoding="utf-8")
    return entry["Desktop Entry"]


def window_class(program, runtime_dir, display_name):
    """WM_CLASS (instance, class) of the program's window."""
    session = xsession.Session(display_name)
    process = subprocess.Popen([program], env=xsession.game_environment(display_name, runtime_dir))
    try:
        return session.find_window(process.pid, process).get_wm_class()
    finally:
        xsession.stop(process)


def run(build_dir, work_dir, runtime_dir, display_name):
    root = install(build_dir, work_dir)
    entry = read_entry(os.path.join(root, ENTRY))
    expected = entry.get("StartupWMClass")
    installed_game = root + entry["Exec"].split()[0]
    renamed_game = os.path.join(work_dir, "porukano-renamed")
    os.symlink(installed_game, renamed_game)
    try:
        if not expected:
            raise TestFailure(f"the installed menu entry names no StartupWMClass: {dict(entry)}")
        for program in (installed_game, renamed_game):
            classes = window_class(program, runtime_dir, display_name)
            if classes is None or classes[1] != expected:
                raise TestFailure(f"{os.path.basename(program)}: the window's WM_CLASS is {classes}, "
                                  f"the entry's StartupWMClass {expected!r}")
            print(f"{os.path.basename(program)}: WM_CLASS {classes}, StartupWMClass {expected!r}")
    except (TestFailure, xsession.XSessionError) as failure:
        xsession.report_failure(failure, None, "window_class")
        return 1
    return 0


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    return xsession.run_with_x_server(run, os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))


if __name__ == "__main__":
    sys.exit(main())
