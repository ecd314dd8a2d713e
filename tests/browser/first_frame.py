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
"""

import contextlib
import sys

from colour_settings import DARK, LIGHT, apply, launch_options
from held_page import expect_same_pixels, held_page
from page_pixels import screenshot
from page_session import NotInThisEngine, Page, TestFailure, browser, check, engine, expect, run_test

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
        page.take_hold()
        after = screenshot(driver)
        # Once the program has fitted the form: a mobile viewport grows to
        # a form too wide for it.
        seen = driver.execute_script("return innerWidth")
        if screen is not None and seen != screen[0]:
            raise NotInThisEngine(f"{driver.engine}'s window here is never narrower than {seen} CSS pixels")
        expect_same_pixels(before, after, f"the form in the {name} look, before and after its program took hold",
                           f"first_frame-{driver.engine}-{name}")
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
