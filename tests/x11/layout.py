"""Where the game's controls stand in its window, and the colours its boxes show.

The window is laid out in twips, 1/1440 inch: at the 96 dots per inch of the
test server 15 twips make one pixel. A rectangle here is (left, top, width,
height) in twips from the top-left corner of the window's client area, as the
game lays its controls out; pixels() turns one into pixels the way the window
does, to the nearest pixel.
"""

TWIPS_PER_PIXEL = 15

# Form1's left and top on the screen.
WINDOW_POSITION = (2310, 1965)

TEXT1 = (4560, 720, 735, 420)      # the problem number
TEXT2 = (5400, 1440, 375, 375)     # the faults
TEXT3 = (5400, 3240, 1935, 495)    # the clock
COMMAND1 = (6240, 600, 1095, 735)  # set the problem
COMMAND2 = (6240, 1440, 1095, 615)  # show or hide the solution
COMMAND3 = (5760, 645, 255, 255)   # ▲, the next problem number
COMMAND4 = (5760, 945, 255, 255)   # ▼, the previous one
LABEL1 = (4200, 765, 1695, 495)    # "第　　　　問" around TEXT1
LABEL2 = (480, 4200, 2295, 255)    # "使用する色（４色）" above the palette
LABEL3 = (4560, 2400, 2775, 735)   # the message line
LABEL4 = (3960, 1500, 2295, 495)   # "お手つき回数　　　　回" around TEXT2
LABEL5 = (3120, 4200, 975, 255)    # "　選択色" above the swatch
LABEL7 = (4560, 3350, 855, 495)    # "時間", its right edge under TEXT3
LABEL13 = (240, 9000, 7215, 735)   # the notice, lowest in the window
SWATCH = (3360, 4560, 495, 495)    # Picture2(4), the colour picked
PICTURE4 = (5760, 4080, 1455, 1935)  # the decorative picture

CELL_COUNT = 16
PALETTE_SIZE = 4


def cell(i):
    """Picture1(i), row-major on the 4 x 4 board."""
    if not 0 <= i < CELL_COUNT:
        raise ValueError(f"no cell {i}")
    return (480 + 840 * (i % 4), 360 + 840 * (i // 4), 855, 855)


def palette_box(k):
    """Picture2(k), k = 0..3: red, blue, yellow, green (the swatch is SWATCH)."""
    if not 0 <= k < PALETTE_SIZE:
        raise ValueError(f"no palette box {k}")
    return (480 + 600 * k, 4560, 495, 495)


def overlay_square(i):
    """Picture3(i), the answer square inside cell(i), in pixels: laid out
    from the inside of its cell's two-pixel border."""
    left, top, _, _ = pixels(cell(i))
    inset, size = to_pixels(120), to_pixels(615)
    return left + 2 + inset, top + 2 + inset, size, size


def to_pixels(twips):
    """Twips to pixels, to the nearest pixel, as the window converts them."""
    return (2 * twips + TWIPS_PER_PIXEL) // (2 * TWIPS_PER_PIXEL)


def pixels(twips_values):
    """A rectangle or point in twips, in pixels."""
    return tuple(to_pixels(t) for t in twips_values)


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
