"""A button's caption as the player sees it, read from the page's pixels.

A button keeps the browser's button font, whose face for a character (▲ and
▼ among them) is whichever the machine has: the box a DOM Range gives such a
character is that face's line, which may reach past a small button even
where the glyph itself lies well inside. What the player sees is the glyph,
which the button clips at the inside of its border. So the page is shot
around the button three times: as it is, with that clip lifted, and with
the caption's ink made clear. What lifting the clip adds is what the
button cuts off, where the caption's ink lies; what the clear ink takes
away is the caption as drawn. An engine may raster an edge again as the
button changes, a shade apart: the button's own border as the clip is
lifted, or another control's edge in all three shots. So a pixel is the
caption's only where its ink changes it, and, past the button's own box,
not inside another control.
"""

import math

from page_pixels import VIEWPORT_RECT, screenshot
from page_session import check

# The button's box and the inside its caption is clipped to, in CSS pixels
# of the viewport, and the device scale. A border's computed width is in
# the button's own pixels, which the form's zoom scales.
_GEOMETRY = VIEWPORT_RECT + """
const control = arguments[0];
const box = rectOf(control);
const style = getComputedStyle(control);
const side = name => parseFloat(style.getPropertyValue(`border-${name}-width`)) * zoom;
return {
    box: [box.left, box.top, box.right, box.bottom],
    inside: [box.left + side('left'), box.top + side('top'), box.right - side('right'), box.bottom - side('bottom')],
    scale: devicePixelRatio,
    others: [...document.querySelectorAll('#Form1 > [data-control]')].filter(other => other !== control)
        .map(rectOf).map(r => [r.left, r.top, r.right, r.bottom]),
};
"""

# The button restyled for one shot, then given back its own style.
_RESTYLE = "arguments[0].style.setProperty(arguments[1], arguments[2])"
_OWN_STYLE = "arguments[0].style.cssText = arguments[1]"


def _differing(first, second):
    """The device pixels (x, y) where two pictures of one size differ."""
    pixels = []
    for y in range(first.height):
        if first.row(y) == second.row(y):
            continue
        pixels.extend((x, y) for x in range(first.width) if first.pixel(x, y) != second.pixel(x, y))
    return pixels


def _span(pixels):
    xs = [x for x, _ in pixels]
    ys = [y for _, y in pixels]
    return f"{min(xs)}, {min(ys)} to {max(xs) + 1}, {max(ys) + 1}"


def check_drawn_whole(page, name, caption):
    """The caption of the button name is drawn, and drawn whole inside the
    button: nothing of it lies in a device pixel wholly past the inside's
    edge (one the edge runs through may hold a glyph's last shade)."""
    driver = page.driver
    control = page.control(name)
    geometry = driver.execute_script(_GEOMETRY, control)
    scale = geometry["scale"]
    left, top, right, bottom = geometry["box"]
    # Around the button by its own size on each side, in device pixels, so
    # that a caption pushed well out of it is still seen to be drawn.
    width, height = right - left, bottom - top
    region = [math.floor((left - width) * scale), math.floor((top - height) * scale),
              math.ceil((right + width) * scale), math.ceil((bottom + height) * scale)]
    own_style = control.get_attribute("style") or ""

    def shot():
        picture = screenshot(driver)
        x0, y0 = max(region[0], 0), max(region[1], 0)
        x1, y1 = min(region[2], picture.width), min(region[3], picture.height)
        return (x0, y0), picture.crop(x0, y0, x1 - x0, y1 - y0)

    try:
        origin, as_seen = shot()
        driver.execute_script(_RESTYLE, control, "overflow", "visible")
        _, unclipped = shot()
        driver.execute_script(_RESTYLE, control, "color", "transparent")
        _, clear = shot()
    finally:
        driver.execute_script(_OWN_STYLE, control, own_style)

    box = [edge * scale for edge in geometry["box"]]
    others = [[edge * scale for edge in rect] for rect in geometry["others"]]

    def within(x, y, rect):
        return rect[0] <= x + 0.5 < rect[2] and rect[1] <= y + 0.5 < rect[3]

    def in_screen(pixels):
        return [(x + origin[0], y + origin[1]) for x, y in pixels]

    # The caption's ink, but what another control holds past the button's box.
    ink = [(x, y) for x, y in in_screen(_differing(unclipped, clear))
           if within(x, y, box) or not any(within(x, y, other) for other in others)]
    check(ink, f"{name}: {caption!r} draws nothing near its button")
    inside = [edge * scale for edge in geometry["inside"]]
    # Lifting the clip may shade the button's own border a little apart too:
    # what it adds is the caption's only where the caption's ink lies.
    drawn = set(ink)
    cut = [(x, y) for x, y in in_screen(_differing(as_seen, unclipped))
           if (x, y) in drawn and (x + 1 <= inside[0] or x >= inside[2] or y + 1 <= inside[1] or y >= inside[3])]
    if cut:
        edges = ", ".join(f"{edge:.2f}" for edge in inside)
        check(False, f"{name}: {caption!r} cut off at its button's inside ({edges} in device pixels):"
                     f" {len(cut)} device pixels of it past that, at {_span(cut)}; drawn at {_span(ink)}")
