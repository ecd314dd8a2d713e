"""The page opened with its program held back, as a slow network delivers it:
the form as the browser paints it from the page's own markup, then the
program let in to take hold of it.

The test's server holds porukano.wasm back (page_session.HeldBack): the page
loads whole, porukano.js with it, and asks for the program, which cannot
start until the test releases it. Until the program has taken hold, #Form1
carries data-loading; taking it away is the program's last step.
"""

import contextlib
import os

from page_session import PAGE_PRELUDE, HeldBack, Page, TestFailure, check, site_dir, static_server, wait_until

PROGRAM = "/porukano.wasm"
REPORTED = 8  # differing pixels told

LOADING = "return document.getElementById('Form1')?.hasAttribute('data-loading') ?? false"
# The controls' markup inside the form, the form's own data-control aside.
CONTROLS_IN_FORM = "return document.querySelectorAll('#Form1 [data-control]').length"


def settle(driver):
    """Once the page's fonts have loaded and two frames have come, the one
    that paints the last change and one after."""
    driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        " document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => done())))")


def loading(driver):
    return driver.execute_script(LOADING)


class HeldPage(Page):
    """The page whose program the test's server holds back until take_hold."""

    def __init__(self, driver, address, held):
        super().__init__(driver, address)
        self.held = held

    def open(self):
        self.driver.get(self.address)
        wait_until(self.held.asked.is_set, "the page to ask for its program")
        check(loading(self.driver), "#Form1 carries no data-loading before its program has run")
        controls = self.driver.execute_script(CONTROLS_IN_FORM)
        check(controls > 0, "#Form1 holds no control's markup before its program has run")
        settle(self.driver)
        return self

    def take_hold(self):
        """The program let in, and waited for until it has taken hold."""
        self.held.release()
        wait_until(lambda: not loading(self.driver), "the program to take hold of the form (data-loading gone)")
        settle(self.driver)


def prelude(driver):
    """What the server puts into the page: the prelude, which Chromium runs
    itself."""
    return None if driver.engine == "chromium" else PAGE_PRELUDE


@contextlib.contextmanager
def held_page(driver):
    """The page opened in driver with its program held back, at an address of
    its own, which no service worker of an earlier page answers; yields a
    HeldPage."""
    held = HeldBack(PROGRAM)
    with static_server(site_dir(), inject=prelude(driver), held=held) as address:
        yield HeldPage(driver, address, held).open()


@contextlib.contextmanager
def normal_page(driver):
    """The page opened in driver as it loads on a fast network, once its
    program has taken hold; yields a Page."""
    with static_server(site_dir(), inject=prelude(driver)) as address:
        page = Page(driver, address).open()
        settle(driver)
        yield page


def differing_pixels(before, after):
    """Each pixel where the two shots differ, as (x, y), row by row."""
    for y in range(before.height):
        row, other = before.row(y), after.row(y)
        if row == other:
            continue
        for x in range(before.width):
            if row[3 * x:3 * x + 3] != other[3 * x:3 * x + 3]:
                yield x, y


def expect_same_pixels(before, after, what, name):
    """The two shots pixel for pixel the same; else both saved beside the
    test, as name-before.png and name-after.png, and the first differing
    pixels told."""
    if (before.width, before.height) == (after.width, after.height) and before.data == after.data:
        return
    paths = [os.path.abspath(f"{name}-{when}.png") for when in ("before", "after")]
    before.save(paths[0])
    after.save(paths[1])
    if (before.width, before.height) != (after.width, after.height):
        raise TestFailure(f"{what}: {before.width} x {before.height} pixels, then {after.width} x {after.height}; "
                          f"saved as {paths[0]} and {paths[1]}")
    pixels = list(differing_pixels(before, after))
    xs, ys = [x for x, _ in pixels], [y for _, y in pixels]
    first = ", ".join(f"({x}, {y}) {before.pixel(x, y)} then {after.pixel(x, y)}" for x, y in pixels[:REPORTED])
    raise TestFailure(f"{what}: {len(pixels)} pixels differ, within ({min(xs)}, {min(ys)}) to ({max(xs)}, {max(ys)}), "
                      f"first {first}; saved as {paths[0]} and {paths[1]}")
