#!/usr/bin/python3
"""The form's first frame, in the engine PORUKANO_BROWSER names: the page
paints the whole form from its own markup before its program has come, and
the program's taking hold of that markup changes no pixel of it.

For each look of a table (light and dark, at a device scale of 1 and 2, and
on a screen narrower than the form, which fits it), the page is opened with
its program held back by the test's server (held_page.py), shot once its
fonts have loaded, then shot again once the program has taken hold: the two
are the same pixel for pixel, with no flash, shift or change of font. Where
they differ, both shots are saved beside the test.

Two things the markup cannot know before the program comes:
- the width of the screen: on one narrower than the form, the form is not
  drawn at all until the program has fitted it, so that it never shows at a
  size it leaves;
- the engine's own button face (WebKitGTK's and Gecko's are not the
  layout's): where an inner line of a box's sunken border would not stand
  apart from it, the program moves that line as it takes hold. Only those
  boxes' border lines may change, to the lines the program gives them.
"""

import contextlib
import os
import sys

from colour_settings import DARK, LIGHT, apply, launch_options
from held_page import REPORTED, expect_same_pixels, held_page
from page_pixels import screenshot
from page_session import NotInThisEngine, Page, TestFailure, browser, check, engine, expect, run_test

# Each box's sunken border's lines as they stand, and where the box stands
# in device pixels, with the width of a line.
BOX_LINES = """
const dpr = devicePixelRatio;
return [...document.querySelectorAll('#Form1 > .box')].map(box => {
    const style = getComputedStyle(box), r = box.getBoundingClientRect();
    return {name: box.dataset.control, lines: [style.getPropertyValue('--shadow'), style.getPropertyValue('--midlight')],
            rect: [r.left * dpr, r.top * dpr, r.right * dpr, r.bottom * dpr],
            line: parseFloat(style.getPropertyValue('--line')) * dpr};
});
"""


def moved_lines(before, after):
    """The rings of device pixels, a sunken border's two lines wide, of each
    box whose lines the program moved: (x0, y0, x1, y1, width)."""
    rings = []
    for old, new in zip(before, after):
        if old["lines"] != new["lines"]:
            x0, y0, x1, y1 = (round(value) for value in new["rect"])
            rings.append((x0, y0, x1, y1, 2 * round(new["line"])))
    return rings


def in_ring(x, y, ring):
    x0, y0, x1, y1, width = ring
    return x0 <= x < x1 and y0 <= y < y1 and not (x0 + width <= x < x1 - width and y0 + width <= y < y1 - width)


def without(shot, other, rings):
    """shot with each pixel of the rings taken from other."""
    data = bytearray(shot.data)
    for ring in rings:
        x0, y0, x1, y1, _ = ring
        for y in range(max(0, y0), min(shot.height, y1)):
            for x in range(max(0, x0), min(shot.width, x1)):
                if in_ring(x, y, ring):
                    offset = 3 * (y * shot.width + x)
                    data[offset:offset + 3] = other.data[offset:offset + 3]
    return type(shot)(shot.width, shot.height, bytes(data))

# Each look: its name, the device scale, the colour style, and the screen's
# width and height in CSS pixels (None: a window wider than the form).
LOOKS = [
    ("light", 1, LIGHT, None),
    ("light-2x", 2, LIGHT, None),
    ("dark", 1, DARK, None),
    ("narrow", 1, LIGHT, (500, 800)),
]


@contextlib.contextmanager
def browser_in(scale, scheme, screen):
    """The engine's browser in the look from its start, before any page:
    Chromium's emulated style and screen (a headless Chromium window is
    never narrower than some 500 pixels) hold through its next loads; the
    other engines' screen is their window."""
    width, height = screen or (800, 900)
    window = {} if screen is None or engine() == "chromium" else {"width": width, "height": height}
    with browser(scale=scale, **launch_options(scheme), **window) as driver:
        if driver.engine == "chromium":
            apply(Page(driver, None), scheme)
            if screen is not None:
                # 0: the scale stays the browser's own.
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 0, "mobile": True})
        yield driver


def run_look(name, scale, scheme, screen):
    with browser_in(scale, scheme, screen) as driver, held_page(driver) as page:
        before = screenshot(driver)
        lines_before = driver.execute_script(BOX_LINES)
        page.take_hold()
        after = screenshot(driver)
        # Once the program has fitted the form: a mobile viewport grows to
        # a form too wide for it.
        seen = driver.execute_script("return innerWidth")
        if screen is not None and seen != screen[0]:
            raise NotInThisEngine(f"{driver.engine}'s window here is never narrower than {seen} CSS pixels")
        if screen is not None:
            face = before.pixel(0, 0)
            drawn = [(x, y) for y in range(before.height) for x in range(before.width) if before.pixel(x, y) != face]
            if drawn:
                path = os.path.abspath(f"first_frame-{driver.engine}-{name}-before.png")
                before.save(path)
                xs, ys = [x for x, _ in drawn], [y for _, y in drawn]
                first = ", ".join(f"({x}, {y}) {before.pixel(x, y)}" for x, y in drawn[:REPORTED])
                raise TestFailure(f"pixels of the form drawn in the {name} look before its program fitted it: "
                                  f"{len(drawn)} on the face {face}, within ({min(xs)}, {min(ys)}) to "
                                  f"({max(xs)}, {max(ys)}), first {first}; saved as {path}")
            print(f"{name}: nothing of the form drawn before the program fitted it")
            return
        rings = moved_lines(lines_before, driver.execute_script(BOX_LINES))
        for x0, y0, x1, y1, _ in rings:
            print(f"{name}: the program moved the border lines of the box at {(x0, y0)}-{(x1, y1)} for the engine's face")
        expect_same_pixels(before, without(after, before, rings),
                           f"the form in the {name} look, before and after its program took hold, "
                           f"its {len(rings)} boxes' moved lines aside", f"first_frame-{driver.engine}-{name}")
        expect(page.errors(), [], "errors in the browser's console")
    print(f"{name}: the form's first frame is the program's, {before.width} x {before.height} pixels")


def main():
    """Every look, each told; the failures together."""
    failures = []
    for look in LOOKS:
        try:
            run_look(*look)
        except NotInThisEngine as reason:
            print(f"skipped the {look[0]} look: {reason}", file=sys.stderr)
        except TestFailure as failure:
            print(f"FAIL: {failure}", file=sys.stderr)
            failures.append(look[0])
    check(not failures, f"the looks whose first frame is not the program's: {', '.join(failures)}")


if __name__ == "__main__":
    sys.exit(run_test(main))
