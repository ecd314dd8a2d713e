"""The layout table the build writes (PORUKANO_LAYOUT_TABLE), as the browser
tests read it: the focus order, each control's accessible name, and the
spoken forms of the colours and the fault count, all as the game's own
tables in layout/ and core/ have them, so that no test keeps a copy.
"""

import json
import os

from page_session import TestFailure


def _read_table():
    path = os.environ.get("PORUKANO_LAYOUT_TABLE")
    if not path or not os.path.isfile(path):
        raise TestFailure(f"no control table in PORUKANO_LAYOUT_TABLE ({path!r}); the build writes tests/layout.json")
    with open(path, encoding="utf-8") as table:
        return json.load(table)


TABLE = _read_table()
CONTROLS = TABLE["controls"]
SPOKEN = TABLE["spoken"]
BOARD_SIDE = 4


def key(row):
    """The control's data-control on the page: Picture1(3), Command1."""
    return row["name"] if row["index"] < 0 else f"{row['name']}({row['index']})"


def row(name, index=-1):
    for control in CONTROLS:
        if control["name"] == name and control["index"] == index:
            return control
    raise TestFailure(f"the control table has no {name}({index})")


def focus_order(without=()):
    """The controls that take the focus, in the table's order, as
    data-control names, leaving out those of the arrays named in without."""
    rows = [control for control in CONTROLS if control["tab_index"] >= 0 and control["name"] not in without]
    return [key(control) for control in sorted(rows, key=lambda control: control["tab_index"])]


def accessible_name(name, index=-1):
    """The control's accessible name, a cell's or an overlay square's with
    its row and column counted from 1."""
    text = row(name, index)["accessible_name"]
    if index >= 0:
        text = text.replace("%1", str(index // BOARD_SIDE + 1)).replace("%2", str(index % BOARD_SIDE + 1))
    return text


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(rgb)


def heard_colour(rgb):
    """A colour's name as heard, by its (r, g, b); None for the system face."""
    return SPOKEN["colours"][_hex(rgb) if rgb is not None else "system"]


def heard_colours(back, *inside):
    """What a box is heard to show: its colour, then each inside it."""
    return SPOKEN["inside"].join([heard_colour(back)] + [heard_colour(colour) for colour in inside])


def heard_untimed():
    """What the clock box says it shows before any problem: no time kept."""
    return SPOKEN["untimed"]


def heard_faults(count):
    return f"{SPOKEN['faults']} {count}{SPOKEN['faults_unit']}"


def heard_message(drawn):
    return SPOKEN["messages"][drawn]
