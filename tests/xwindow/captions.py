#!/usr/bin/python3
"""The captions around the problem-number and faults boxes, in the real window.

Usage: captions.py PATH_TO_PORUKANO

"第　　　　問" runs around Text1 and "お手つき回数　　　　回" around Text2,
each on one line: read from the screen's pixels on a private X server, the
caption's ink left of the box, and the last character wholly between the box
and the control to its right, level with the rest and nothing on a second
line.
"""

import os
import subprocess
import sys

import xsession
from xsession import TestFailure
from layout import (
    COMMAND2, COMMAND3, COMMAND4, LABEL1, LABEL4, TEXT1, TEXT2, pixels, shows_design_state)

# Each caption: its label, the box in its blank, the controls over the label,
# and the columns (in window pixels, both ends included) its last
# character must keep to: right of the box, left of the next control.
CAPTIONS = [
    ("Label1", LABEL1, TEXT1, (TEXT1, COMMAND3, COMMAND4), (353, 383)),
    ("Label4", LABEL4, TEXT2, (TEXT2, COMMAND2), (386, 415)),
]
SAME_LINE_SLACK = 2  # pixels the last character's top or bottom may differ by


def ink_of(picture, label, covers):
    """The pixels of the label that differ from its back colour, leaving
    out those of the controls that lie over it."""
    left, top, width, height = pixels(label)
    hidden = [pixels(rect) for rect in covers]

    def seen(x, y):
        return not any(l <= x < l + w and t <= y < t + h for l, t, w, h in hidden)

    points = [(x, y) for y in range(top, top + height) for x in range(left, left + width) if seen(x, y)]
    counts = {}
    for point in points:
        colour = picture.pixel(*point)
        counts[colour] = counts.get(colour, 0) + 1
    back = max(counts, key=counts.get)
    return [point for point in points if picture.pixel(*point) != back]


def extent(points):
    xs = [x for x, _ in points]
    ys = [y for _, y in points]
    return min(xs), min(ys), max(xs), max(ys)


def check_caption(picture, name, label, box, covers, allowed):
    ink = ink_of(picture, label, covers)
    box_left, _, box_width, _ = pixels(box)
    head = [(x, y) for x, y in ink if x < box_left]
    tail = [(x, y) for x, y in ink if x >= box_left + box_width]
    under = [(x, y) for x, y in ink if box_left <= x < box_left + box_width]
    if not head or not tail:
        raise TestFailure(f"{name}: no ink {'left' if not head else 'right'} of its box; ink at {ink and extent(ink)}")
    if under:
        raise TestFailure(f"{name}: ink below its box at {extent(under)}, a second line")
    head_box, tail_box = extent(head), extent(tail)
    if head_box[2] >= box_left - 1:
        raise TestFailure(f"{name}: the caption before the box runs into it, to x = {head_box[2]}")
    low, high = allowed
    if tail_box[0] < low or tail_box[2] > high:
        raise TestFailure(f"{name}: the last character spans x = {tail_box[0]}..{tail_box[2]}, not within {low}..{high}")
    if abs(head_box[1] - tail_box[1]) > SAME_LINE_SLACK or abs(head_box[3] - tail_box[3]) > SAME_LINE_SLACK:
        raise TestFailure(f"{name}: the two ends are not on one line: rows {head_box[1]}..{head_box[3]} "
                          f"and {tail_box[1]}..{tail_box[3]}")
    _, label_top, _, _ = pixels(label)
    print(f"{name}: caption x {head_box[0]}..{head_box[2]}, last character x {tail_box[0]}..{tail_box[2]}, "
          f"rows {head_box[1] - label_top}..{head_box[3] - label_top} of the label")


def run(executable, runtime_dir, display_name):
    session = xsession.Session(display_name)
    process = subprocess.Popen([executable], env=xsession.game_environment(display_name, runtime_dir))
    picture = None
    try:
        window = session.find_window(process.pid, process)
        picture = session.settled_grab(window, shows_design_state, process)
        for caption in CAPTIONS:
            check_caption(picture, *caption)
    except (TestFailure, xsession.XSessionError) as failure:
        xsession.report_failure(failure, picture, "captions")
        return 1
    finally:
        xsession.stop(process)
    print("both captions run on one line around their boxes")
    return 0


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    return xsession.run_with_x_server(run, os.path.abspath(sys.argv[1]))


if __name__ == "__main__":
    sys.exit(main())
