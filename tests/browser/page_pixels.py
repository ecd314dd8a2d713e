"""The page's pixels, as Chromium draws them, at a scale and a window's width.

Chromium gives its screenshots as PNG files; ImageMagick (package
imagemagick) reads them here into plain red, green and blue bytes, as the
real-window tests read the README's screenshot.

A device scale is Chromium's own (--force-device-scale-factor), as a screen
of that density or the browser's zoom give it: the page lays itself out in
device pixels then. A width the window cannot take (a headless window is
never narrower than some 500 pixels) is the width of an emulated screen, on
top of that scale: a phone's, whose browser lays the page out at the
screen's width as its viewport tag asks.
"""

import base64
import contextlib
import json
import os
import subprocess

from page_session import FORM_WIDTH, NotInThisEngine, TestFailure, engine, opened_page


BORDER = 2  # a box's sunken border at full size, in pixels

# An element's rectangle in CSS pixels of the viewport. Debian 12's
# WebKitGTK gives the rectangle of an element inside one with a CSS zoom in
# that one's unzoomed pixels, the zoom of before its standard (Debian 13's
# does not): the form then measures its full width under a zoom below 1,
# and every rectangle is scaled by the form's zoom, to lie where the engine
# draws and hits it.
VIEWPORT_RECT = """
const form = document.getElementById('Form1');
const zoom = parseFloat(getComputedStyle(form).zoom) || 1;
const unzoomed = zoom !== 1 && Math.abs(form.getBoundingClientRect().width - %d) < 0.5;
const rectOf = element => {
    const r = element.getBoundingClientRect();
    const k = unzoomed ? zoom : 1;
    return {left: r.left * k, top: r.top * k, width: r.width * k, height: r.height * k,
            right: r.right * k, bottom: r.bottom * k};
};
""" % FORM_WIDTH


def control_places():
    """Every control of the layout's table (PORUKANO_LAYOUT_TABLE) with its
    place in the form: (name on the page, (left, top, width, height) in
    pixels), in table order, which is the order they lie in, one above the
    next, labels beneath them all; a timer has none. A box inside a box is
    measured from inside that one's border."""
    with open(os.environ["PORUKANO_LAYOUT_TABLE"], encoding="utf-8") as table:
        rows = json.load(table)["controls"]
    places = []
    for row in rows:
        left, top, width, height = row["pixels"]
        if width == 0 or height == 0:
            continue
        if row["inside_of"]:
            outer = next(o for o in rows if o["name"] == row["inside_of"] and o["index"] == row["index"])
            left, top = left + outer["pixels"][0] + BORDER, top + outer["pixels"][1] + BORDER
        name = f"{row['name']}({row['index']})" if row["index"] >= 0 else row["name"]
        places.append((name, (left, top, width, height)))
    return places


class Shot:
    """A picture's pixels: width x height, three bytes (red, green, blue) a
    pixel, row by row."""

    def __init__(self, width, height, data, png=None):
        self.width, self.height, self.data, self.png = width, height, data, png

    @classmethod
    def from_png(cls, png):
        size = subprocess.run(["identify", "-format", "%w %h", "png:-"], input=png, capture_output=True,
                              check=True)
        width, height = (int(value) for value in size.stdout.split())
        data = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png, capture_output=True,
                              check=True).stdout
        return cls(width, height, data, png)

    @classmethod
    def from_x_picture(cls, picture):
        """An xsession.Picture's pixels, which the X server holds as blue,
        green, red and a byte unused."""
        data = bytearray(3 * picture.width * picture.height)
        for channel in range(3):
            data[channel::3] = picture.data[2 - channel::4]
        return cls(picture.width, picture.height, bytes(data))

    def pixel(self, x, y):
        """The colour (red, green, blue) at x, y from the picture's corner."""
        offset = 3 * (y * self.width + x)
        return tuple(self.data[offset:offset + 3])

    def crop(self, x, y, width, height):
        """The rectangle width x height from x, y of the picture."""
        rows = [self.data[3 * (row * self.width + x):3 * (row * self.width + x + width)]
                for row in range(y, y + height)]
        return Shot(width, height, b"".join(rows))

    def row(self, y):
        return self.data[3 * y * self.width:3 * (y + 1) * self.width]

    def save(self, path):
        """Writes the picture as a PNG file, for a failure's report."""
        if self.png is not None:
            with open(path, "wb") as out:
                out.write(self.png)
            return
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-", path],
                       input=self.data, check=True)


def screenshot(driver, clip=None):
    """The page in its window, or the rectangle clip (x, y, width, height, in
    CSS pixels of the page) of it, in device pixels: Chromium's own clip, or
    the engine's shot of its viewport, cut to the clip. That is of what the
    engine last painted, so it is taken once two frames have come since the
    page last changed: the one that paints the change, and one after."""
    if driver.engine != "chromium":
        driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            " requestAnimationFrame(() => requestAnimationFrame(() => done()))")
        shot = Shot.from_png(driver.get_screenshot_as_png())
        if clip is None:
            return shot
        dpr = driver.execute_script("return devicePixelRatio")
        return shot.crop(*(round(value * dpr) for value in clip))
    command = {"format": "png"}
    if clip is not None:
        x, y, width, height = clip
        command["clip"] = {"x": x, "y": y, "width": width, "height": height, "scale": 1}
    return Shot.from_png(base64.b64decode(driver.execute_cdp_cmd("Page.captureScreenshot", command)["data"]))


def parse_colour(css):
    """'#abc', '#aabbcc' or 'rgb(1, 2, 3)' as (red, green, blue)."""
    css = css.strip()
    if css.startswith("#") and len(css) == 4:
        return tuple(int(digit, 16) * 17 for digit in css[1:])
    if css.startswith("#") and len(css) == 7:
        return tuple(int(css[at:at + 2], 16) for at in (1, 3, 5))
    if css.startswith("rgb"):
        return tuple(int(float(part)) for part in css[css.index("(") + 1:css.index(")")].split(",")[:3])
    raise TestFailure(f"an unknown colour {css!r}")


def form_rect(driver):
    """#Form1's rectangle on the page, in CSS pixels."""
    rect = driver.execute_script("const r = document.getElementById('Form1').getBoundingClientRect();"
                                 "return [r.left, r.top, r.width, r.height]")
    return tuple(rect)


@contextlib.contextmanager
def page_at(scale=1, width=None, height=None):
    """The built page opened at a device scale, in a window wide enough for
    the form, or in a screen width x height CSS pixels that holds the page
    as a phone's browser does; yields a page_session.Page. Chromium's
    narrow screen is an emulated phone's (a headless Chromium window is never
    narrower than some 500 pixels); the other engines' is their window's."""
    if engine() != "chromium":
        with opened_page(width=width or 800, height=height or 900, scale=scale) as page:
            seen = page.driver.execute_script("return innerWidth")
            if width is not None and seen != width:
                raise NotInThisEngine(f"{engine()}'s window here is never narrower than {seen} CSS pixels, not {width}")
            yield page
        return
    with opened_page(width=800, height=900, scale=scale) as page:
        if width is not None:
            # 0: the scale stays the browser's own.
            page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 0, "mobile": True})
            page.open()  # loaded again, as it is on a phone, at that width from the start
        yield page
