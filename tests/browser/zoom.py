#!/usr/bin/python3
"""The page at the browser's zoom and on a phone's narrow screen, in the engine
PORUKANO_BROWSER names.

For each case of a table of device scales (the browser's zoom, or a screen
of that density) and screen widths:
- the form and every control stand at the layout's places times the form's
  scale, to a device pixel: at full size in a wide window, and scaled down
  to fit a narrow screen in the design's proportions, with nothing to
  scroll sideways;
- every visible side of every box's sunken border is sharp: each edge on a
  whole device pixel, its two lines each one colour, the border's own, the
  same whole number of device pixels wide (the screen's pixels to the
  form's pixel, rounded down, and never none);
- the decorative picture is drawn from a whole device pixel, and cut off at
  the inside of its box's border, a whole device pixel too.
"""

import math
import sys

from page_pixels import VIEWPORT_RECT, control_places, page_at, parse_colour, screenshot
from page_session import FORM_HEIGHT, FORM_WIDTH, NotInThisEngine, TestFailure, check, engine, run_test

# Each case: the device scale, and the screen's width and height in CSS
# pixels (None: a window wider than the form).
CASES = [
    (1, None, None),
    (1.25, None, None),
    (1.5, None, None),
    (2, None, None),
    (1, 360, 740),
    (2, 360, 740),
    (3, 360, 740),
    (1.5, 480, 800),
    # Narrower than the form, in a window every engine's can be.
    (1, 500, 800),
    (2, 500, 800),
]
SNAP = 0.02  # how far from a whole device pixel an edge may be, in device pixels

# Every box's element with its side's colours and the rectangle it covers,
# in CSS pixels of the viewport, with what shows at each side's middle.
BOXES = VIEWPORT_RECT + """
const boxes = [];
for (const box of document.querySelectorAll('#Form1 > .box')) {
    const r = rectOf(box);
    const style = getComputedStyle(box);
    if (style.visibility !== 'visible') continue;
    const line = name => style.getPropertyValue(name).trim();
    // Whether the box itself shows at the middle of its outermost device
    // pixel on each side: hit at that pixel's centre, as every engine rounds.
    const inset = 0.5 / devicePixelRatio;
    const shows = (x, y) => document.elementFromPoint(x, y) === box;
    boxes.push({
        name: box.dataset.control, rect: [r.left, r.top, r.width, r.height],
        light: line('--light'), dark: line('--dark'), midlight: line('--midlight'), shadow: line('--shadow'),
        left: shows(r.left + inset, r.top + r.height / 2), top: shows(r.left + r.width / 2, r.top + inset),
        right: shows(r.right - inset, r.top + r.height / 2), bottom: shows(r.left + r.width / 2, r.bottom - inset)});
}
return boxes;
"""

PLACES = VIEWPORT_RECT + """
return [...document.querySelectorAll('#Form1 > [data-control]')].map(control => {
    const r = rectOf(control);
    return [control.dataset.control, [r.left, r.top, r.width, r.height]];
});
"""

PICTURE = VIEWPORT_RECT + """
const box = document.querySelector('[data-control="Picture4"]');
const picture = box.querySelector('svg');
const [r, b] = [rectOf(picture), rectOf(box)];
return [[r.left, r.top, r.width, r.height], [b.left, b.top, b.width, b.height]];
"""


def applied_zoom(driver, fitting):
    """The form's zoom as the engine applies it, where fitting would fit it
    to the screen exactly: no more, and not so much less that the form
    leaves a strip of the screen unused (Gecko 140 keeps a zoom in 64ths)."""
    applied = float(driver.execute_script("return getComputedStyle(document.getElementById('Form1')).zoom"))
    check(fitting - 1 / 64 <= applied <= fitting, f"the form's zoom is {applied}, to fit {fitting}")
    return applied


def check_places(driver, scale, dpr, width, height):
    """The form fits in its proportions; each control at its place times scale."""
    left, top, form_width, form_height = driver.execute_script(
        VIEWPORT_RECT + "const r = rectOf(document.getElementById('Form1')); return [r.left, r.top, r.width, r.height]")
    check((left, top) == (0, 0), f"the form stands at {left}, {top}")
    check(abs(form_width - FORM_WIDTH * scale) * dpr <= 1 and abs(form_height - FORM_HEIGHT * scale) * dpr <= 1,
          f"the form is {form_width} x {form_height} CSS pixels, not {FORM_WIDTH} x {FORM_HEIGHT} times {scale}")
    scroll_width, client_width = driver.execute_script(
        "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
    check(scroll_width <= client_width, f"the page scrolls sideways: {scroll_width} CSS pixels in {client_width}")
    if width is not None:
        check(width - FORM_WIDTH / 64 <= form_width <= width,
              f"the form is {form_width} CSS pixels wide on a screen of {width}")
    places = dict(control_places())
    for name, rect in driver.execute_script(PLACES):
        wanted = [value * scale for value in places[name]]
        edges = [rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]]
        wanted_edges = [wanted[0], wanted[1], wanted[0] + wanted[2], wanted[1] + wanted[3]]
        check(all(abs(seen - place) * dpr <= 1 for seen, place in zip(edges, wanted_edges)),
              f"{name} stands at {rect}, not at {wanted}")


def device(value, dpr, what):
    """A CSS length of the viewport in device pixels, which must be whole."""
    pixels = value * dpr
    snap = SNAP
    if engine() == "webkit":
        # Its rectangles, where read unzoomed and scaled (VIEWPORT_RECT),
        # carry its layout unit of a 64th of a pixel twice: a place and a
        # size.
        snap += dpr / 32
    check(abs(pixels - round(pixels)) <= snap, f"{what} falls at {pixels} device pixels, between two")
    return round(pixels)


def check_borders(driver, dpr, line):
    """Each visible side of each box: its two lines line device pixels each,
    of their own colours, and no more."""
    shot = screenshot(driver)
    sides = 0
    for box in driver.execute_script(BOXES):
        left, top, width, height = box["rect"]
        x0, y0 = device(left, dpr, f"{box['name']}'s left"), device(top, dpr, f"{box['name']}'s top")
        x1 = device(left + width, dpr, f"{box['name']}'s right")
        y1 = device(top + height, dpr, f"{box['name']}'s bottom")
        middle_x, middle_y = (x0 + x1) // 2, (y0 + y1) // 2
        outer = {"left": "dark", "top": "dark", "right": "light", "bottom": "light"}
        inner = {"left": "shadow", "top": "shadow", "right": "midlight", "bottom": "midlight"}
        # Each side's pixels from its outer edge inward.
        steps = {"left": lambda k: (x0 + k, middle_y), "top": lambda k: (middle_x, y0 + k),
                 "right": lambda k: (x1 - 1 - k, middle_y), "bottom": lambda k: (middle_x, y1 - 1 - k)}
        for side, at in steps.items():
            if not box[side]:
                continue  # beneath the box laid over it
            wanted = [parse_colour(box[outer[side]])] * line + [parse_colour(box[inner[side]])] * line
            seen = [shot.pixel(*at(k)) for k in range(2 * line + 1)]
            check(seen[:2 * line] == wanted and seen[2 * line] != wanted[-1],
                  f"{box['name']}'s {side} side, from its edge at {at(0)} inward, shows {seen}: "
                  f"not {line} device pixels of {wanted[0]}, {line} of {wanted[-1]}, then its inside")
            sides += 1
    return sides


def check_picture(driver, dpr):
    (left, top, width, height), (box_left, box_top, box_width, box_height) = driver.execute_script(PICTURE)
    x0, y0 = device(left, dpr, "the picture's left"), device(top, dpr, "the picture's top")
    x1 = x0 + device(width, dpr, "the picture's width")
    y1 = y0 + device(height, dpr, "the picture's height")
    # The border's two lines on each side, as its box's edges give them.
    bx0, by0 = device(box_left, dpr, "the picture box's left"), device(box_top, dpr, "the picture box's top")
    bx1 = device(box_left + box_width, dpr, "the picture box's right")
    by1 = device(box_top + box_height, dpr, "the picture box's bottom")
    inner = x0 - bx0
    check(inner > 0 and y0 - by0 == inner, f"the picture starts at {(x0, y0)}, not inside its box's border at {(bx0, by0)}")
    check(x1 <= bx1 - inner and y1 <= by1 - inner,
          f"the picture reaches {(x1, y1)}, past the inside of its box's border at {(bx1 - inner, by1 - inner)}")


def run_case(dpr, width, height):
    with page_at(scale=dpr, width=width, height=height) as page:
        driver = page.driver
        seen_dpr = driver.execute_script("return devicePixelRatio")
        check(seen_dpr == dpr, f"the page's devicePixelRatio is {seen_dpr}, not {dpr}")
        scale = 1 if width is None or width >= FORM_WIDTH else applied_zoom(driver, width / FORM_WIDTH)
        check_places(driver, scale, dpr, width, height)
        line = max(1, math.floor(scale * dpr + 1e-6))
        sides = check_borders(driver, dpr, line)
        check(sides > 0, "no box's side showed")
        check_picture(driver, dpr)
        check(page.errors() == [], f"the page logged errors: {page.errors()}")
    where = "a wide window" if width is None else f"a screen {width} x {height} CSS pixels"
    print(f"at {dpr}x in {where}: the form at {scale:.4f} of its size, "
          f"{sides} sides of borders in lines of {line} device pixels, the picture sharp")


def main():
    for case in CASES:
        try:
            run_case(*case)
        except NotInThisEngine as reason:
            print(f"skipped at {case[0]}x: {reason}", file=sys.stderr)


if __name__ == "__main__":
    sys.exit(run_test(main))
