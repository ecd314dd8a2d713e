#!/usr/bin/python3
"""The colours' names on the page at an address ending in #marks, as the
window's --marks draws them, in the engine PORUKANO_BROWSER names.

- Read from the page's pixels at 1x and at 2x, played with real clicks: the
  palette boxes name their colours as the page opens, the swatch and a
  filled cell take a name as they take a colour, the given cells show
  theirs in their tag, the answer squares theirs with 解答を見る, and each
  cell's tag stays as it was over its answer square. Each name is its
  colour's (赤, 青, 黄, 緑), in white on red and blue and black on yellow
  and green, red's outlined in black; a box of any other colour shows that
  colour alone.
- The marks are drawn only: hidden from a screen reader, every box's name
  and description what the page without marks says; the page without
  #marks has none, nor at any other address (#mark, #marks?, ?marks), and
  it keeps nothing in its storage or cookies.
- Under red- and green-blind sight (deuteranopia, protanopia), simulated on
  the page's own pixels, the four palette boxes stand apart with their
  names, where without them red and green nearly meet.
- A whole game by mouse (mouse_game.py) and one from the keyboard
  (keyboard_game.py) play on the marked page as on the plain one.
"""

import math
import sys

import keyboard_game
import mouse_game
from layout import BLUE, EMPTY_GREY, GREEN, PALETTE, RED, YELLOW
from page_colours import shown_controls
from page_pixels import screenshot
from page_session import NotInThisEngine, check, expect, opened_page, run_test, wait_until
from problem3 import GIVENS, SOLUTION

WHITE, BLACK = (255, 255, 255), (0, 0, 0)
INK = {RED: WHITE, BLUE: WHITE, YELLOW: BLACK, GREEN: BLACK}  # light on red and blue, dark on yellow and green
NAMES = {RED: "赤", BLUE: "青", YELLOW: "黄", GREEN: "緑"}
BORDER = 2  # a box's sunken border
TAG = 18  # a cell's tag, square, at the top-left of its inside
OVERLAY_INSET = 8  # an answer square from its cell's inside
FIRST_ROW = (2, 0, 1, 3)  # problem 3's first row: yellow, red, blue, green
MARKS = "#marks"


class Boxes:
    """The page's boxes, read from its pixels at its device scale."""

    def __init__(self, page):
        self.page = page
        self.scale = page.driver.execute_script("return devicePixelRatio")
        self.rects = dict(shown_controls(page, ".box"))

    def shot(self):
        return screenshot(self.page.driver)

    def region(self, rect, shot=None):
        """rect's pixels (CSS pixels of the page), as the screen shows them."""
        shot = shot or self.shot()
        left, top, width, height = (round(value * self.scale) for value in rect)
        return [shot.pixel(x, y) for y in range(top, top + height) for x in range(left, left + width)]

    def inside(self, name):
        left, top, width, height = self.rects[name]
        return left + BORDER, top + BORDER, width - 2 * BORDER, height - 2 * BORDER

    def tag(self, cell):
        left, top, _, _ = self.inside(f"Picture1({cell})")
        return left, top, TAG, TAG

    def square(self, cell):
        """An answer square's inside, less the corner its cell's tag may cover."""
        left, top, width, height = self.inside(f"Picture3({cell})")
        covered = TAG - OVERLAY_INSET - BORDER
        return left + covered, top + covered, width - covered, height - covered

    def named(self, rect, colour, shot=None):
        """Whether rect shows colour with a name on it: the colour more than
        any other, strokes of its ink (pixels nearer to the ink than to the
        colour, an engine's antialiasing being its own) over a twentieth of
        it, and for red the dark of its outline (each channel under a
        quarter) over a fiftieth."""
        colours = self.region(rect, shot)
        counts = {}
        for seen in colours:
            counts[seen] = counts.get(seen, 0) + 1
        commonest = max(counts, key=counts.get)
        ink = INK[colour]
        strokes = sum(math.dist(seen, ink) < math.dist(seen, colour) for seen in colours)
        outline = sum(max(seen) < 64 for seen in colours) if colour == RED else len(colours)
        return (commonest == colour and strokes >= len(colours) // 20 and outline >= len(colours) // 50,
                (commonest, strokes, outline, len(colours)))

    def plain(self, rect, colour, shot=None):
        colours = set(self.region(rect, shot))
        return colours == {colour}, sorted(colours)[:4]

    def wait_named(self, what, rect, colour):
        wait_until(lambda: self.named(rect, colour)[0], f"{what} to show its name")

    def wait_plain(self, what, rect, colour):
        wait_until(lambda: self.plain(rect, colour)[0], f"{what} to show {colour} alone")


def mark_text(page, name):
    """The text of a box's own mark, or None where it has none."""
    return page.driver.execute_script(
        "const mark = arguments[0].querySelector(':scope > .mark'); return mark ? mark.textContent : null",
        page.control(*split(name)))


def split(name):
    if "(" not in name:
        return name, None
    return name[:name.index("(")], int(name[name.index("(") + 1:-1])


def heard(page):
    """What a screen reader is told of every box: its name and description."""
    return page.driver.execute_script(
        "return [...document.querySelectorAll('.box')].map(e => [e.getAttribute('data-control'),"
        " e.getAttribute('aria-label'), e.getAttribute('aria-description')])")


def check_hidden_from_screen_readers(page, plain_heard):
    marks = page.driver.execute_script(
        "return [...document.querySelectorAll('.mark')].map(m => m.closest('[aria-hidden=\"true\"]') === m)")
    check(len(marks) == 16 + 16 + 5 + 16 and all(marks),
          f"{len(marks)} marks, {marks.count(False)} of them not hidden from a screen reader")
    expect(heard(page), plain_heard, "what a screen reader is told of the boxes with marks")


def play_with_marks(page):
    boxes = Boxes(page)
    for k in range(4):
        boxes.wait_named(f"palette box {k}", boxes.inside(f"Picture2({k})"), PALETTE[k])
        expect(mark_text(page, f"Picture2({k})"), NAMES[PALETTE[k]], f"palette box {k}'s name")
    boxes.wait_plain("the grey swatch", boxes.inside("Picture2(4)"), EMPTY_GREY)

    # Problem 3: the givens take their colours and names, the rest none.
    for button in ("Command3", "Command3", "Command1"):
        page.click(button)
    shot = boxes.shot()
    for cell in range(16):
        if cell in GIVENS:
            named, seen = boxes.named(boxes.tag(cell), PALETTE[GIVENS[cell] - 1], shot)
            check(named, f"given cell {cell} shows no name in its tag: {seen}")
        else:
            plain, seen = boxes.plain(boxes.tag(cell), EMPTY_GREY, shot)
            check(plain, f"empty cell {cell}'s tag shows {seen}")

    # A palette click names the swatch, a filled cell its colour.
    for cell, k in enumerate(FIRST_ROW):
        page.click("Picture2", k)
        boxes.wait_named("the swatch", boxes.inside("Picture2(4)"), PALETTE[k])
        page.click("Picture1", cell)
        boxes.wait_named(f"cell {cell}", boxes.tag(cell), PALETTE[k])
        expect(mark_text(page, f"Picture1({cell})"), NAMES[PALETTE[k]], f"cell {cell}'s name")

    # 解答を見る: every answer square names its colour; the tags stay.
    filled = [*range(4), *GIVENS]
    before = boxes.shot()
    tags = {cell: boxes.region(boxes.tag(cell), before) for cell in filled}
    page.click("Command2")
    for cell in range(16):
        boxes.wait_named(f"answer square {cell}", boxes.square(cell), PALETTE[SOLUTION[cell] - 1])
    shown = boxes.shot()
    for cell in filled:
        check(boxes.region(boxes.tag(cell), shown) == tags[cell], f"cell {cell}'s tag changed with the answer shown")
    # Hidden again, the answer squares take their names with them.
    page.click("Command2")
    for cell in range(4, 8):
        if cell not in GIVENS:
            boxes.wait_plain(f"cell {cell} without its answer square", boxes.inside(f"Picture1({cell})"), EMPTY_GREY)
    return boxes


# Addresses that are not the one that asks for the marks.
OTHER_ADDRESSES = ("#mark", "#marks?", "?marks")


def check_plain_page(page):
    """Without #marks: no mark at all, the palette boxes their colour alone."""
    count = page.driver.execute_script("return document.querySelectorAll('.mark').length")
    expect(count, 0, f"marks on the page at {page.address}")
    boxes = Boxes(page)
    for k in range(4):
        plain, seen = boxes.plain(boxes.inside(f"Picture2({k})"), PALETTE[k])
        check(plain, f"palette box {k} without marks shows {seen}")


# Red- and green-blind sight (Machado, Oliveira and Fernandes 2009, full
# severity) on linear RGB, clipped, compared in CIELAB (D65, the 1976
# difference): as the window's own test of its marks sees them.
SIGHTS = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
}
MARGIN = 25  # the least mean difference between two marked boxes
SHARE = 0.25  # the least share of them clearly apart
CLEARLY_APART = 20


def seen_as(colour, sight, known={}):  # noqa: B006 (the few colours seen, kept)
    key = (colour, sight)
    if key in known:
        return known[key]

    def linear(channel):
        value = channel / 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4

    rgb = [linear(channel) for channel in colour]
    seen = [min(1.0, max(0.0, sum(row[j] * rgb[j] for j in range(3)))) for row in SIGHTS[sight]]
    x = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2]
    y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2]
    z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2]

    def f(t):
        return math.cbrt(t) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    fx, fy, fz = f(x / 0.95047), f(y), f(z / 1.08883)
    known[key] = (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))
    return known[key]


def compare(first, second, sight):
    """Two boxes' pixels as one sight sees them: the mean difference, and
    the share of pixels clearly apart."""
    differences = [math.dist(seen_as(p, sight), seen_as(q, sight)) for p, q in zip(first, second)]
    return sum(differences) / len(differences), sum(d > CLEARLY_APART for d in differences) / len(differences)


def palette_pixels(page):
    boxes = Boxes(page)
    return [boxes.region(boxes.inside(f"Picture2({k})")) for k in range(4)]


def check_sight(marked, plain):
    for sight in SIGHTS:
        for p in range(4):
            for q in range(p + 1, 4):
                plain_mean, plain_share = compare(plain[p], plain[q], sight)
                mean, share = compare(marked[p], marked[q], sight)
                print(f"{sight:12} {NAMES[PALETTE[p]]}/{NAMES[PALETTE[q]]}: without marks {plain_mean:5.1f} "
                      f"({100 * plain_share:3.0f} % clearly apart), with marks {mean:5.1f} ({100 * share:3.0f} %)")
                check(mean >= MARGIN and share >= SHARE,
                      f"{sight}: {NAMES[PALETTE[p]]} and {NAMES[PALETTE[q]]} are {mean:.1f} apart, "
                      f"{100 * share:.0f} % clearly, with marks")
    # Without marks, red and green are all but one colour to a green-blind eye.
    red_green, _ = compare(plain[0], plain[3], "deuteranopia")
    check(red_green < MARGIN / 3, f"without marks red and green stand {red_green:.1f} apart to deuteranopia")


def check_other_addresses(page):
    base = page.address
    for suffix in OTHER_ADDRESSES:
        page.address = base + suffix
        check_plain_page(page.reopen())
    page.address = base


def check_nothing_kept(page):
    kept = page.driver.execute_script("return [localStorage.length, sessionStorage.length, document.cookie]")
    expect(kept, [0, 0, ""], "what the page keeps in its storage and cookies")


def main():
    with opened_page() as page:
        check_other_addresses(page)
    for scale in (1, 2):
        try:
            with opened_page(scale=scale) as page:
                check_plain_page(page)
                plain_heard = heard(page)
                plain = palette_pixels(page)
                page.address += MARKS
                page.reopen()
                check_hidden_from_screen_readers(page, plain_heard)
                check_sight(palette_pixels(page), plain)
                play_with_marks(page)
                check_nothing_kept(page)
                expect(page.errors(), [], "errors in the browser's console")
        except NotInThisEngine as reason:
            print(f"skipped at {scale}x: {reason}", file=sys.stderr)
            continue
        print(f"at {scale}x: the palette, the swatch, the cells and the answer squares named their colours")
    for play in (mouse_game.play, keyboard_game.play):
        with opened_page(fragment=MARKS) as page:
            play(page)
    print("with marks: a game by mouse and one from the keyboard played as without")


if __name__ == "__main__":
    sys.exit(run_test(main))
