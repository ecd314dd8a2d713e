#!/usr/bin/python3
"""Writes a picture of the page at a phone's width for the README, from the
built page in headless Chromium.

Usage: phone_screenshot.py FOLDER

It writes FOLDER/screenshot-phone.png: the page as it opens on a screen 360 x
740 CSS pixels wide and high at a device scale of 2, as a phone's browser
shows it, the form scaled down to the screen's width. The page is the one
PORUKANO_SITE_DIR holds; the picture is written by ImageMagick without a
date, so that the same page always makes the same file.
"""

import os
import subprocess
import sys
import tempfile

from page_pixels import page_at, screenshot
from page_session import TestFailure

PICTURE = "screenshot-phone.png"
SCREEN = (360, 740)  # CSS pixels
SCALE = 2


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = os.path.join(os.path.abspath(sys.argv[1]), PICTURE)
    try:
        with page_at(scale=SCALE, width=SCREEN[0], height=SCREEN[1]) as page:
            # As the page opened: the clock shows no time yet.
            if page.value("Text3") != "-1:-1:-1" or page.errors():
                raise TestFailure(f"the page did not open as it should: {page.value('Text3')!r}, {page.errors()}")
            shot = screenshot(page.driver)
    except TestFailure as failure:
        print(f"phone_screenshot.py: {failure}", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="porukano-phone-") as work:
        grab = os.path.join(work, "grab.png")
        shot.save(grab)
        subprocess.run(["convert", grab, "-strip", "-define", "png:exclude-chunks=date,time", path], check=True)
    size = subprocess.run(["identify", "-format", "%wx%h", path], capture_output=True, text=True, check=True).stdout
    print(f"wrote {os.path.relpath(path)} ({size})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
