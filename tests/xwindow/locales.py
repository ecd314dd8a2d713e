#!/usr/bin/python3
"""The real window in the locales players have looks as it does in C.UTF-8.

Usage: locales.py LOCALE_FOLDER PATH_TO_PORUKANO

The game opens on a private X server in C.UTF-8 and then in ja_JP.UTF-8,
en_US.UTF-8 and de_DE.UTF-8 (compiled into LOCALE_FOLDER, which LOCPATH
names), each time on two font sets: every face installed, Noto Sans CJK JP
and VL PGothic among them, as on a Japanese desktop, and the same without the
Noto faces, as a desktop with just the IPA and VL fonts. On each set every
pixel of the window outside the four buttons must be the one it is in
C.UTF-8. The buttons keep the toolkit's own font, which the desktop resolves
for the player's language.

In ja_JP.UTF-8 fontconfig names the IPA and VL faces in Japanese first, where
a face found by its English name among the first names would be missed.
"""

import os
import subprocess
import sys

import xsession
from xsession import TestFailure
from layout import COMMAND1, COMMAND2, COMMAND3, COMMAND4, pixels, shows_design_state

REFERENCE = "C.UTF-8"
LOCALES = ("ja_JP.UTF-8", "en_US.UTF-8", "de_DE.UTF-8")
BUTTONS = [pixels(rect) for rect in (COMMAND1, COMMAND2, COMMAND3, COMMAND4)]
JAPANESE_FACE = "Noto Sans CJK JP"  # the desktop face without a Japanese name

WITHOUT_NOTO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11", "fonts-without-noto.conf")


def in_locale(environment, locale, locale_folder):
    """environment with every locale variable set to locale alone."""
    environment = {name: value for name, value in environment.items()
                   if not name.startswith("LC_") and name != "LANGUAGE"}
    environment.update(LANG=locale, LOCPATH=locale_folder)
    return environment


def families(environment):
    """The installed faces' names as fontconfig gives them in environment."""
    listing = subprocess.run(["fc-list", "--format", "%{family}\n"], env=environment, check=True,
                             stdout=subprocess.PIPE, text=True).stdout
    return {line for line in listing.splitlines() if line}


def check_font_set(environment, locale_folder, with_noto):
    """Fails unless the set has the faces it stands for, and fontconfig
    names them in Japanese first in ja_JP.UTF-8: else the test could not see
    what it is for."""
    japanese = families(in_locale(environment, "ja_JP.UTF-8", locale_folder))
    if not any(names.startswith("IPA Pゴシック,") for names in japanese):
        raise TestFailure(f"fontconfig does not name IPAPGothic in Japanese first in ja_JP.UTF-8: {sorted(japanese)}")
    noto = any(names.split(",")[0] == JAPANESE_FACE for names in japanese)
    if noto != with_noto:
        raise TestFailure(f"{JAPANESE_FACE} is {'missing from' if with_noto else 'still in'} the font set")


def outside_buttons(x, y):
    return not any(left <= x < left + width and top <= y < top + height for left, top, width, height in BUTTONS)


def differences(picture, reference):
    """The pixels outside the buttons where picture differs from reference."""
    if (picture.width, picture.height) != (reference.width, reference.height):
        raise TestFailure(f"the window is {picture.width} x {picture.height} px, "
                          f"{reference.width} x {reference.height} px in {REFERENCE}")
    if picture.data == reference.data:
        return []
    return [(x, y) for y in range(picture.height) for x in range(picture.width)
            if picture.pixel(x, y) != reference.pixel(x, y) and outside_buttons(x, y)]


def window_in(session, executable, environment):
    """The settled window of the game started in environment."""
    process = subprocess.Popen([executable], env=environment)
    try:
        window = session.find_window(process.pid, process)
        return session.settled_grab(window, shows_design_state, process)
    finally:
        xsession.stop(process)


def run(executable, locale_folder, runtime_dir, display_name):
    session = xsession.Session(display_name)
    base = xsession.game_environment(display_name, runtime_dir)
    font_sets = [("every installed face", None), ("the IPA and VL faces without Noto", WITHOUT_NOTO)]
    picture = None
    try:
        for font_set, conf in font_sets:
            environment = dict(base)
            environment.pop("FONTCONFIG_FILE", None)
            if conf:
                environment["FONTCONFIG_FILE"] = conf
            check_font_set(environment, locale_folder, with_noto=conf is None)
            reference = window_in(session, executable, in_locale(environment, REFERENCE, locale_folder))
            for locale in LOCALES:
                picture = window_in(session, executable, in_locale(environment, locale, locale_folder))
                changed = differences(picture, reference)
                if changed:
                    xs = [x for x, _ in changed]
                    ys = [y for _, y in changed]
                    reference.save("locales_reference.png")
                    raise TestFailure(f"{font_set}, {locale}: {len(changed)} pixels outside the buttons differ from "
                                      f"{REFERENCE}, within x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)} "
                                      "(the window in C.UTF-8 is in locales_reference.png)")
                print(f"{font_set}, {locale}: the same as in {REFERENCE} outside the buttons")
    except (TestFailure, xsession.XSessionError, subprocess.CalledProcessError) as failure:
        xsession.report_failure(failure, picture, "locales")
        return 1
    return 0


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    return xsession.run_with_x_server(run, os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
