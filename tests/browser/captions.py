#!/usr/bin/python3
"""Every caption whole, as the engine PORUKANO_BROWSER lays the page out.

Each character of each label's and each button's caption is measured where
the engine put it, through a DOM Range over it: every character that draws
(a blank draws nothing, and may hang past the end of its line) comes in the
order of the text the layout table gives it, a button's on one line. Each
of a label's lies inside its box. A button keeps the browser's button font,
whose faces differ from machine to machine, and the box of a character in
one of them is its face's line, not the glyph the player sees: a button's
caption is judged by its pixels, drawn, and drawn whole inside the button's
border (button_ink). The rule caption's first line is its text up to ルール,
as the window wraps it; 第 and 問 stand on one line left and right of the
problem-number box, and お手つき回数 and 回 left and right of the faults
box, each caption ending before the button beside it. The message line is
measured with each message the game writes into it: the rules' as a problem
is set, ten faults', and the solved board's. The captions as the page opens
are measured again at the browser's zoom and on narrow screens, where the
form is scaled down to fit, as far as the engine's window here can be made
so.
"""

import sys

from button_ink import check_drawn_whole
from page_layout import CONTROLS
from page_pixels import page_at
from page_session import NotInThisEngine, TestFailure, check, expect, run_test
from problem3 import GIVENS, SOLUTION

# A Range's rectangles are in CSS pixels, to Gecko's sixtieth of one.
SLACK = 0.02
# Each case: the device scale, and the screen's width and height in CSS
# pixels (None: a window wider than the form); the game is played in the
# first.
CASES = [
    (1, None, None),
    (1.5, None, None),
    (2, None, None),
    (1, 500, 800),
    (2, 360, 740),
]

# Each character of a control's caption with the rectangles that the engine
# gives its glyph, and the control's box; WebKit gives a character that
# starts a line an empty rectangle at the end of the line before as well.
_MEASURE = """
const control = arguments[0];
const drawn = control.querySelector('[aria-hidden]') || control;
const edges = rect => [rect.left, rect.top, rect.right, rect.bottom];
const characters = [];
const walker = document.createTreeWalker(drawn, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    for (let at = 0; at < node.data.length; at++) {
        const range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + 1);
        characters.push([node.data[at], [...range.getClientRects()].filter(r => r.width > 0).map(edges)]);
    }
}
return {box: edges(control.getBoundingClientRect()), characters};
"""

# The captions that run on either side of a box laid over their blank:
# the characters left of the box, the box, and the button the caption ends
# before.
AROUND_A_BOX = [
    ("Label1", 1, "Text1", "Command3"),
    ("Label4", 6, "Text2", "Command2"),
]


def drawn(text):
    return "".join(character for character in text if not character.isspace())


class Caption:
    """A control's caption as the engine laid it out: its box, and each
    character that draws with its one rectangle, in the text's order."""

    def __init__(self, page, name):
        self.name = name
        measured = page.driver.execute_script(_MEASURE, page.control(name))
        self.box = measured["box"]
        self.characters = []
        for character, rects in measured["characters"]:
            if character.isspace():
                continue
            expect(len(rects), 1, f"{name}: the rectangles of {character!r}")
            self.characters.append((character, rects[0]))

    def text(self):
        return "".join(character for character, _ in self.characters)

    def lines(self):
        """The characters line by line, each line those at one height."""
        lines = []
        for character, rect in self.characters:
            if lines and abs(rect[1] - lines[-1][-1][1][1]) < 1:
                lines[-1].append((character, rect))
            else:
                lines.append([(character, rect)])
        return lines


def check_inside(caption, wanted):
    """Every character of wanted that draws, in its order, inside the box."""
    expect(caption.text(), drawn(wanted), f"{caption.name}: the characters drawn")
    left, top, right, bottom = caption.box
    for character, (c_left, c_top, c_right, c_bottom) in caption.characters:
        check(c_left >= left - SLACK and c_right <= right + SLACK and c_top >= top - SLACK and c_bottom <= bottom + SLACK,
              f"{caption.name}: {character!r} at {c_left:.2f}, {c_top:.2f} to {c_right:.2f}, {c_bottom:.2f}"
              f" in {left:.2f}, {top:.2f} to {right:.2f}, {bottom:.2f}")


def check_button(page, name, wanted):
    """Every character of wanted that draws, in its order, on one line, and
    the whole caption drawn inside the button."""
    caption = Caption(page, name)
    expect(caption.text(), drawn(wanted), f"{name}: the characters drawn")
    expect(len(caption.lines()), 1, f"{name}'s lines")
    check_drawn_whole(page, name, wanted)


def check_rules_first_line(page, text):
    caption = Caption(page, "Label6")
    lines = caption.lines()
    check(len(lines) >= 2, f"Label6 on {len(lines)} line")
    first = "".join(character for character, _ in lines[0])
    expect(first, drawn(text[:text.index("ルール") + len("ルール")]), "Label6's first line")


def box_of(page, name):
    """A control's box: its left, top, right and bottom."""
    return page.driver.execute_script(
        "const r = arguments[0].getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]",
        page.control(name))


def check_around_a_box(page, name, before, box, beyond):
    caption = Caption(page, name)
    expect(len(caption.lines()), 1, f"{name}'s lines")
    box_left, _, box_right, _ = box_of(page, box)
    beyond_left = box_of(page, beyond)[0]
    for character, rect in caption.characters[:before]:
        check(rect[2] <= box_left + SLACK,
              f"{name}: {character!r} ends at {rect[2]:.2f}, {box} begins at {box_left:.2f}")
    for character, rect in caption.characters[before:]:
        check(rect[0] >= box_right - SLACK,
              f"{name}: {character!r} begins at {rect[0]:.2f}, {box} ends at {box_right:.2f}")
    last, rect = caption.characters[-1]
    check(rect[2] <= beyond_left + SLACK, f"{name}: {last!r} ends at {rect[2]:.2f}, {beyond} begins at {beyond_left:.2f}")


def check_message(page, what):
    message = page.message()
    check(message != "", f"a message {what}")
    check_inside(Caption(page, "Label3"), message)


def check_captions(page):
    """The captions of the table as the page opens."""
    captions = [row for row in CONTROLS if row["kind"] in ("label", "button") and row["text"]]
    check(len(captions) > 10, f"the table's captions: {len(captions)}")
    for row in captions:
        if row["kind"] == "button":
            check_button(page, row["name"], row["text"])
        else:
            check_inside(Caption(page, row["name"]), row["text"])
    texts = {row["name"]: row["text"] for row in captions}
    check_rules_first_line(page, texts["Label6"])
    for name, before, box, beyond in AROUND_A_BOX:
        check_around_a_box(page, name, before, box, beyond)


def check_messages(page):
    """Problem 3 set, ten faults, set again and solved."""
    page.click("Command3")
    page.click("Command3")
    page.click("Command1")
    check_message(page, "as a problem is set")
    given = next(iter(GIVENS))
    for _ in range(10):
        page.click("Picture1", given)  # filled: always a fault
    expect(page.value("Text2"), "10", "the faults")
    check_message(page, "after ten faults")
    page.click("Command1")
    for cell, colour in enumerate(SOLUTION):
        if cell not in GIVENS:
            page.click("Picture2", colour - 1)
            page.click("Picture1", cell)
    check(page.message().startswith("正解です。"), f"the solved message: {page.message()!r}")
    check_message(page, "when solved")


def main():
    for at, (scale, width, height) in enumerate(CASES):
        where = "a wide window" if width is None else f"a screen {width} x {height} CSS pixels"
        try:
            with page_at(scale=scale, width=width, height=height) as page:
                check_captions(page)
                if at == 0:
                    check_messages(page)
                check(page.errors() == [], f"the page logged errors: {page.errors()}")
        except NotInThisEngine as reason:
            print(f"skipped at {scale}x in {where}: {reason}", file=sys.stderr)
            continue
        except TestFailure as failure:
            raise TestFailure(f"at {scale}x in {where}: {failure}") from failure
        print(f"at {scale}x in {where}: every caption whole")


if __name__ == "__main__":
    sys.exit(run_test(main))
