"""Where the game's controls stand in its window, and the colours its boxes show.

The places are the game's own control table, which the build writes as
JSON and names in PORUKANO_LAYOUT_TABLE. A rectangle here is (left, top,
width, height) in twips, 1/1440 inch, from the top-left corner of the
window's client area, as the table gives it; pixels() gives the same
rectangle in pixels, as the window converts it at the test server's 96
dots per inch.
"""

import json
import os


def _read_table():
    path = os.environ.get("PORUKANO_LAYOUT_TABLE")
    if not path:
        raise RuntimeError("PORUKANO_LAYOUT_TABLE names no control table (the build writes tests/layout.json)")
    with open(path, encoding="utf-8") as table:
        return json.load(table)


_TABLE = _read_table()
# Every control's rectangle in twips, and the same in pixels.
_PIXELS = {tuple(row["twips"]): tuple(row["pixels"]) for row in _TABLE["controls"]}


def _row(name, index=-1):
    for row in _TABLE["controls"]:
        if row["name"] == name and row["index"] == index:
            return row
    raise KeyError(f"the control table has no {name}({index})" if index >= 0 else f"the control table has no {name}")


def _control(name, index=-1):
    return tuple(_row(name, index)["twips"])


def _control_pixels(name, index=-1):
    return tuple(_row(name, index)["pixels"])


# Form1's left and top on the screen, in pixels.
WINDOW_POSITION = tuple(_TABLE["form"]["pixels"][:2])

TEXT1 = _control("Text1")        # the problem number
TEXT2 = _control("Text2")        # the faults
TEXT3 = _control("Text3")        # the clock
COMMAND1 = _control("Command1")  # set the problem
COMMAND2 = _control("Command2")  # show or hide the solution
COMMAND3 = _control("Command3")  # ▲, the next problem number
COMMAND4 = _control("Command4")  # ▼, the previous one
LABEL1 = _control("Label1")      # "第　　　　問" around TEXT1
LABEL2 = _control("Label2")      # "使用する色（４色）" above the palette
LABEL3 = _control("Label3")      # the message line
LABEL4 = _control("Label4")      # "お手つき回数　　　　回" around TEXT2
LABEL5 = _control("Label5")      # "　選択色" above the swatch
LABEL7 = _control("Label7")      # "時間", its right edge under TEXT3
LABEL13 = _control("Label13")    # the notice, lowest in the window
SWATCH = _control("Picture2", 4)  # Picture2(4), the colour picked
PICTURE4 = _control("Picture4")  # the decorative picture

CELL_COUNT = sum(1 for row in _TABLE["controls"] if row["name"] == "Picture1")
PALETTE_SIZE = 4


def cell(i):
    """Picture1(i), row-major on the 4 x 4 board."""
    if not 0 <= i < CELL_COUNT:
        raise ValueError(f"no cell {i}")
    return _control("Picture1", i)


def palette_box(k):
    """Picture2(k), k = 0..3: red, blue, yellow, green (the swatch is SWATCH)."""
    if not 0 <= k < PALETTE_SIZE:
        raise ValueError(f"no palette box {k}")
    return _control("Picture2", k)


def overlay_square(i):
    """Picture3(i), the answer square inside cell(i), in pixels: laid out
    from the inside of its cell's two-pixel border."""
    left, top, _, _ = pixels(cell(i))
    inset_left, inset_top, width, height = _control_pixels("Picture3", i)
    return left + 2 + inset_left, top + 2 + inset_top, width, height


def pixels(rect):
    """A control's rectangle in twips, in pixels."""
    try:
        return _PIXELS[tuple(rect)]
    except KeyError:
        raise ValueError(f"{rect} is no control's rectangle in the control table") from None


def centre(rect, origin=(0, 0)):
    """The middle pixel of rect, from the client area's corner at origin."""
    left, top, width, height = pixels(rect)
    return origin[0] + left + width // 2, origin[1] + top + height // 2


# Colours as the screen shows them (red, green, blue).
RED, BLUE, YELLOW, GREEN = (255, 0, 0), (0, 0, 255), (255, 255, 0), (0, 192, 0)
PALETTE = [RED, BLUE, YELLOW, GREEN]  # palette_box(k) shows PALETTE[k]
EMPTY_GREY = (192, 192, 192)  # an empty cell, and the swatch before a pick
DIAGONAL_GREEN = (192, 255, 192)  # the overlay squares of the diagonal cells
DIAGONAL_CELLS = {0, 3, 5, 6, 9, 10, 12, 15}


def shows_design_state(picture):
    """Whether the window is drawn as it opens: cell 0's overlay square,
    painted with the rest, shows its light green."""
    return picture.patch(centre(cell(0))) == DIAGONAL_GREEN
