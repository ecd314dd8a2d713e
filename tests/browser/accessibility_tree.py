#!/usr/bin/python3
"""The page's accessibility tree, as Chromium gives it to a screen reader.

Read through the DevTools protocol's full tree (Accessibility.getFullAXTree),
each node matched to its control by the DOM node it stands for: every
control has its role and the accessible name the layout table gives it
(cells and answer squares with their row and column), the boxes' names go
on with their colours as the desktop says them (a cell with the answer
square inside it while that shows) and they carry no description, the clock
box describes its time as heard, the labels are heard as their text for the ear and not
as the drawn kanji, the document is Japanese, and the live region (polite,
read whole) says the fault count and the messages as the desktop's announcer
merges them: at set-up, after a fault, with the answer shown, and the
colours put into the focused cell. Every heard
word comes from the game's own tables through the layout table the build
writes (PORUKANO_LAYOUT_TABLE), not from copies here.
"""

import re
import sys

from game_window import HEARD_TIME
from layout import DIAGONAL_CELLS, DIAGONAL_GREEN, EMPTY_GREY, PALETTE
from page_layout import (CONTROLS, TABLE, accessible_name, heard_colours, heard_faults, heard_message,
                         heard_untimed, key)
from page_session import check, expect, run_on_page
from problem3 import GIVENS, SOLUTION

# The role each kind of control has in the tree; the boxes by their array.
KIND_ROLES = {"text_box": "textbox", "button": "button", "picture_box": "image"}
BOX_ROLES = {"Picture1": "button", "Picture2": "button", "Picture3": "image"}
FAULT_CELL = 1  # red in the solution
FAULT_COLOUR = 3


class Tree:
    """The full accessibility tree at one moment, by control."""

    def __init__(self, driver, controls_by_node):
        self.nodes = {node["nodeId"]: node for node in driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]}
        self.by_control = {}
        for node in self.nodes.values():
            control = controls_by_node.get(node.get("backendDOMNodeId"))
            if control and not node.get("ignored"):
                self.by_control[control] = node

    @staticmethod
    def field(node, name):
        return node.get(name, {}).get("value")

    @staticmethod
    def properties(node):
        return {prop["name"]: prop["value"].get("value") for prop in node.get("properties", [])}

    def control(self, control):
        node = self.by_control.get(control)
        check(node is not None, f"{control} is not in the accessibility tree")
        return node

    def texts(self, node):
        """The names of the static texts under node, as a reader reads them."""
        found = []
        for child in node.get("childIds", []):
            # An ignored node (a plain span) may hold texts that are heard;
            # what aria-hidden hides is ignored all the way down.
            child = self.nodes.get(child)
            if child is None:
                continue
            if self.field(child, "role") == "StaticText" and not child.get("ignored"):
                found.append(self.field(child, "name"))
            else:
                found.extend(self.texts(child))
        return found

    def live_regions(self):
        return [node for node in self.nodes.values()
                if not node.get("ignored") and self.properties(node).get("live")]


def controls_by_node(driver):
    """Each DOM node's data-control, by its backend node id."""
    found = {}

    def walk(node):
        attributes = node.get("attributes", [])
        names = dict(zip(attributes[::2], attributes[1::2]))
        if "data-control" in names:
            found[node["backendNodeId"]] = names["data-control"]
        for child in node.get("children", []):
            walk(child)
    walk(driver.execute_cdp_cmd("DOM.getDocument", {"depth": -1})["root"])
    return found


def spoken(tree):
    """What the one live region says now, and its node."""
    regions = tree.live_regions()
    expect(len(regions), 1, "the live regions on the page")
    region = regions[0]
    expect(tree.properties(region).get("live"), "polite", "the live region's politeness")
    expect(tree.properties(region).get("atomic"), True, "the live region read whole")
    # The no-break space that every other utterance ends with is not heard.
    return " ".join(tree.texts(region)).rstrip("\u00a0")


def check_controls(tree):
    """Role and name of every control that takes the focus, as the table has
    them; a box's name goes on with its colours, which check_board checks."""
    for row in CONTROLS:
        # The answer squares are left out of the tree while they are hidden.
        if row["tab_index"] < 0 or (row["name"] == "Picture3" and key(row) not in tree.by_control):
            continue
        node = tree.control(key(row))
        wanted = BOX_ROLES[row["name"]] if row["kind"] == "box" else KIND_ROLES[row["kind"]]
        expect(tree.field(node, "role"), wanted, f"{key(row)}'s role")
        name = tree.field(node, "name")
        place = accessible_name(row["name"], row["index"])
        if row["kind"] == "box":
            check(name == place or name.startswith(place + " "), f"{key(row)}'s name {name!r} does not start with {place!r}")
            expect(tree.field(node, "description"), None, f"{key(row)}'s description")
        else:
            expect(name, place, f"{key(row)}'s name")
        check(tree.properties(node).get("focusable"), f"{key(row)} is not focusable in the tree")
    form = tree.control("Form1")
    expect(tree.field(form, "role"), "application", "the form's role")
    expect(tree.field(form, "name"), TABLE["form"]["accessible_name"], "the form's name")


def check_labels(tree):
    """Each label is heard as its text for the ear alone; the message line
    is heard through the live region only."""
    for row in CONTROLS:
        if row["kind"] != "label":
            continue
        if not row["accessible_name"]:
            check(key(row) not in tree.by_control, f"{key(row)}, empty, is in the tree")
            continue
        texts = tree.texts(tree.control(key(row)))
        expect(texts, [row["accessible_name"]], f"what {key(row)} ({row['text']!r}) is heard as")


def name(tree, control):
    return tree.field(tree.control(control), "name")


def box_name(control, index, colours):
    """A box's name: its place, then the colours it shows, said once where
    the place is the colour (a palette box's)."""
    place = accessible_name(control, index)
    return place if place == colours else f"{place} {colours}"


def check_board(tree, cells, overlay=None):
    """Each cell's name: its place and colour, and its answer square's inside
    it while the squares show."""
    for cell in range(16):
        inside = () if overlay is None else (overlay[cell],)
        expect(name(tree, f"Picture1({cell})"), box_name("Picture1", cell, heard_colours(cells[cell], *inside)),
               f"cell {cell}'s name")
        if overlay is None:
            check(f"Picture3({cell})" not in tree.by_control, f"the hidden answer square {cell} is in the tree")
        else:
            expect(name(tree, f"Picture3({cell})"), box_name("Picture3", cell, heard_colours(overlay[cell])),
                   f"answer square {cell}'s name")


def run(page):
    driver = page.driver
    driver.execute_cdp_cmd("Accessibility.enable", {})
    expect(driver.execute_script("return document.documentElement.lang"), "ja", "the document's language")
    nodes = controls_by_node(driver)

    def tree():
        return Tree(driver, nodes)

    # As the page opens: before any problem, the window's ground colour,
    # with the light green squares on the diagonals.
    now = tree()
    check_controls(now)
    check_labels(now)
    ground = None  # the system face colour, heard じいろ
    starting = [DIAGONAL_GREEN if cell in DIAGONAL_CELLS else ground for cell in range(16)]
    check_board(now, [ground] * 16, starting)
    for box in range(4):
        expect(name(now, f"Picture2({box})"), heard_colours(PALETTE[box]), f"palette box {box}'s name")
    expect(name(now, "Picture2(4)"), box_name("Picture2", 4, heard_colours(EMPTY_GREY)), "the swatch's name")
    expect(spoken(now), "", "the live region as the page opens")
    expect(Tree.field(now.control("Text3"), "description"), heard_untimed(), "the clock box's description")
    check(Tree.properties(now.control("Picture1(0)")).get("focused"), "the first cell has no focus in the tree")

    # Set-up: the count and the rules said as one.
    page.click("Command3")
    page.click("Command3")
    page.click("Command1")
    now = tree()
    expect(spoken(now), heard_faults(0) + " " + heard_message("お手つきは１０回までです。"),
           "the live region after set-up")
    board = [PALETTE[GIVENS[cell] - 1] if cell in GIVENS else EMPTY_GREY for cell in range(16)]
    check_board(now, board)
    check_controls(now)

    # A fault.
    page.click("Picture2", FAULT_COLOUR - 1)
    expect(name(tree(), "Picture2(4)"), box_name("Picture2", 4, heard_colours(PALETTE[FAULT_COLOUR - 1])),
           "the swatch's name")
    page.click("Picture1", FAULT_CELL)
    now = tree()
    expect(spoken(now), heard_faults(1), "the live region after a fault")
    check_board(now, board)

    # The answer shown: each cell heard with its square inside.
    page.click("Command2")
    now = tree()
    check_board(now, board, [PALETTE[colour - 1] for colour in SOLUTION])
    check_controls(now)
    # A right colour into the focused cell (the click focuses it) is said by
    # the live region; the cell's name, which a screen reader may or may not
    # say again as it changes, goes on with it once the focus leaves it.
    cell = next(cell for cell in range(16) if cell not in GIVENS and SOLUTION[cell] == FAULT_COLOUR)
    page.click("Picture1", cell, offset=(-24, -24))  # its rim, beside the square
    was = name(now, f"Picture1({cell})")
    board[cell] = PALETTE[FAULT_COLOUR - 1]
    now = tree()
    expect(spoken(now), heard_colours(board[cell], board[cell]), "the live region after a right colour")
    expect(name(now, f"Picture1({cell})"), was, "the placed cell's name while it has the focus")
    page.click("Picture2", 0)
    expect(name(tree(), f"Picture1({cell})"), box_name("Picture1", cell, heard_colours(board[cell], board[cell])),
           "the placed cell's name once the focus has left it")
    # The clock box describes its time as heard.
    described = Tree.field(now.control("Text3"), "description")
    check(re.fullmatch(HEARD_TIME, described or "") is not None, f"the clock box's description {described!r}")
    page.click("Command2")
    check_board(tree(), board)
    expect(page.errors(), [], "errors in the browser's console")


if __name__ == "__main__":
    sys.exit(run_on_page(run))
