#!/usr/bin/python3
"""Writes a picture of the page with the colours' names for the README, from
the built page in headless Chromium.

Usage: marks_screenshot.py FOLDER

It writes FOLDER/screenshot-page-marks.png: the form of the page opened at
an address ending in #marks, at a device scale of 1, problem 3 set up and
its first row filled as the window's screenshot-marks.png shows it, so that
the board, the palette and the swatch all show their colours' names; the
clock at " 0: 0: 5", which the clicks are sure to be done by. The page is the one
PORUKANO_SITE_DIR holds; the picture is written by ImageMagick without a
date, so that the same page always makes the same file.
"""

import os
import subprocess
import sys
import tempfile

from page_pixels import form_rect, screenshot
from page_session import TestFailure, check, opened_page, wait_until

PICTURE = "screenshot-page-marks.png"
FIRST_ROW = (2, 0, 1, 3)  # problem 3's first row: yellow, red, blue, green
CLOCK = " 0: 0: 5"  # a time the clicks are sure to be done by


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = os.path.join(os.path.abspath(sys.argv[1]), PICTURE)
    try:
        with opened_page(fragment="#marks") as page:
            for button in ("Command3", "Command3", "Command1"):
                page.click(button)
            for cell, box in enumerate(FIRST_ROW):
                page.click("Picture2", box)
                page.click("Picture1", cell)
            check(page.value("Text3") < CLOCK, f"the first row took until {page.value('Text3')!r}")
            wait_until(lambda: page.value("Text3") == CLOCK, f"the clock at {CLOCK!r}", timeout=5)
            check(not page.errors(), f"the page logged errors: {page.errors()}")
            shot = screenshot(page.driver, form_rect(page.driver))
    except TestFailure as failure:
        print(f"marks_screenshot.py: {failure}", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="porukano-marks-") as work:
        grab = os.path.join(work, "grab.png")
        shot.save(grab)
        subprocess.run(["convert", grab, "-strip", "-define", "png:exclude-chunks=date,time", path], check=True)
    size = subprocess.run(["identify", "-format", "%wx%h", path], capture_output=True, text=True, check=True).stdout
    print(f"wrote {os.path.relpath(path)} ({size})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
