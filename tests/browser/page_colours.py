"""The page's colours, as its computed style and its pixels show them, for
the tests of the player's colour settings (colour_settings.py).

Colours are (red, green, blue); places are CSS pixels of the page, which
the tests shoot at a device scale of 1.
"""

from page_pixels import parse_colour
from page_session import check


def relative_luminance(colour):
    def linear(channel):
        value = channel / 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(channel) for channel in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast_ratio(first, second):
    """From 1 (the same colour) to 21 (black on white), as the relative
    luminance of each gives it."""
    a, b = relative_luminance(first), relative_luminance(second)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def system_colour(page, keyword):
    """A CSS system colour (Canvas, CanvasText...) as the page's settings
    make it."""
    return parse_colour(page.driver.execute_script(
        "const probe = document.createElement('div'); probe.style.backgroundColor = arguments[0];"
        " document.body.append(probe); const colour = getComputedStyle(probe).backgroundColor;"
        " probe.remove(); return colour", keyword))


def computed(page, name, index=None):
    """A control's text colour and back colour, as its computed style has
    them: (fore, back)."""
    fore, back = page.driver.execute_script(
        "const s = getComputedStyle(arguments[0]); return [s.color, s.backgroundColor]", page.control(name, index))
    return parse_colour(fore), parse_colour(back)


def face(page):
    """The form's face, as its computed style has it."""
    return parse_colour(page.driver.execute_script(
        "return getComputedStyle(document.getElementById('Form1')).backgroundColor"))


def shown_controls(page, selector):
    """Each shown control that selector matches, with its rectangle: [(name
    on the page, (left, top, width, height))], whole pixels."""
    found = page.driver.execute_script(
        "return [...document.querySelectorAll(arguments[0])]"
        ".filter(e => getComputedStyle(e).visibility !== 'hidden')"
        ".map(e => { const r = e.getBoundingClientRect();"
        " return [e.getAttribute('data-control'), [r.left, r.top, r.width, r.height]]; })", selector)
    return [(name, tuple(round(value) for value in rect)) for name, rect in found]


def sides(shot, rect, depth=0):
    """The pixels depth pixels in from each side of rect, in the middle of
    that side: {"left": colour, "top": ..., "right": ..., "bottom": ...}."""
    left, top, width, height = rect
    middle_x, middle_y = left + width // 2, top + height // 2
    return {"left": shot.pixel(left + depth, middle_y), "top": shot.pixel(middle_x, top + depth),
            "right": shot.pixel(left + width - 1 - depth, middle_y),
            "bottom": shot.pixel(middle_x, top + height - 1 - depth)}


def middle(shot, rect):
    left, top, width, height = rect
    return shot.pixel(left + width // 2, top + height // 2)


def expect_readable(what, fore, back, least):
    ratio = contrast_ratio(fore, back)
    check(ratio >= least, f"{what}: {fore} on {back} reads {ratio:.2f}:1, under {least}:1")
    return ratio
