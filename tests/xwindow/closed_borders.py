#!/usr/bin/python3
"""Every side of every box's and text box's border, in the real window under
a desktop's look, read from the screen's pixels.

Usage: closed_borders.py THEME PATH_TO_PORUKANO PATH_TO_QTPATHS SCREENSHOT

THEME is one of:
  fusion         the toolkit's own look, without a platform theme: the
                 boxes and the text boxes' borders are also those of
                 SCREENSHOT (the README's), pixel for pixel;
  gnome-light    GNOME's Adwaita through Qt's GTK 3 platform theme
                 (qt6-gtk-platformtheme), as apt installs the game on GNOME;
  gnome-dark     the same in GNOME's dark style;
  high-contrast  GNOME's High Contrast theme through the same;
  kde-breeze     KDE's Breeze style with KDE's platform theme (packages
                 kde-style-breeze and plasma-integration, for Qt 6 from
                 Debian 13 on); skipped, with status 77, where the
                 toolkit's plugin folder, as its qtpaths tells, lacks them.

The board's cells, the answer squares, the palette, the swatch, the picture
and the three text boxes lie on the window's face. Each side of each border
must show a line that stands apart from the face beside it, the box's own or
the window's, by at least 1.4:1: the toolkit's own look keeps its weakest
line, #cacaca on #efefef, just over that. The boxes' colours are the
layout's own whatever the look.
"""

import os
import subprocess
import sys

import xsession
from layout import (
    CELL_COUNT, DIAGONAL_CELLS, DIAGONAL_GREEN, EMPTY_GREY, PALETTE, PALETTE_SIZE, PICTURE4, SWATCH, TEXT1,
    TEXT2, TEXT3, cell, overlay_square, palette_box, pixels, shows_design_state)
from colour_marks import screenshot_pixels
from desktop_theme import contrast, luminance, most_common
from xsession import TestFailure

SKIPPED = 77

# The environment of each look, on top of the game's, and the plugins (under
# the toolkit's plugin folder) it needs.
THEMES = {
    "fusion": ({}, []),
    "gnome-light": ({"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita"}, ["platformthemes/libqgtk3.so"]),
    "gnome-dark": ({"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}, ["platformthemes/libqgtk3.so"]),
    "high-contrast": ({"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "HighContrast"},
                      ["platformthemes/libqgtk3.so"]),
    "kde-breeze": ({"QT_QPA_PLATFORMTHEME": "kde"},
                   ["platformthemes/KDEPlasmaPlatformTheme6.so", "styles/breeze6.so"]),
}
OPTIONAL = {"kde-breeze"}  # a look some releases lack
LIGHT_FACE = {"fusion": True, "gnome-light": True, "gnome-dark": False, "high-contrast": True,
              "kde-breeze": True}
TOOLKIT_FACE = (239, 239, 239)  # the toolkit's own, which Breeze's differs from

VISIBLE = 1.4
BOX_BORDER = 2    # a box's sunken border, in pixels
TEXT_BORDER = 3   # how far in a text box's border is looked for

# Each box or text box: its name, its rectangle in pixels, how deep its border is.
BORDERED = [
    *((f"Picture1({i})", pixels(cell(i)), BOX_BORDER) for i in range(CELL_COUNT)),
    *((f"Picture3({i})", overlay_square(i), BOX_BORDER) for i in range(CELL_COUNT)),
    *((f"Picture2({k})", pixels(palette_box(k)), BOX_BORDER) for k in range(PALETTE_SIZE)),
    ("Picture2(4)", pixels(SWATCH), BOX_BORDER),
    ("Picture4", pixels(PICTURE4), BOX_BORDER),
    ("Text1", pixels(TEXT1), TEXT_BORDER), ("Text2", pixels(TEXT2), TEXT_BORDER),
    ("Text3", pixels(TEXT3), TEXT_BORDER),
]
# The layout's own colours inside boxes, whatever the look.
OWN_COLOURS = [*((pixels(palette_box(k)), PALETTE[k]) for k in range(PALETTE_SIZE)), (pixels(SWATCH), EMPTY_GREY),
               *((overlay_square(i), DIAGONAL_GREEN) for i in sorted(DIAGONAL_CELLS))]


def line_of(picture, rect, side, depth, border):
    """The commonest colour of the line depth pixels in from side of rect,
    leaving out its ends, where the border's corners lie."""
    left, top, width, height = rect
    right, bottom = left + width - 1, top + height - 1
    if side in ("top", "bottom"):
        y = top + depth if side == "top" else bottom - depth
        return most_common([picture.pixel(x, y) for x in range(left + border, right - border + 1)])
    x = left + depth if side == "left" else right - depth
    return most_common([picture.pixel(x, y) for y in range(top + border, bottom - border + 1)])


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def weakest_side(picture, rect, border, window_face):
    """(ratio, side, lines, face) of the side whose best line stands apart
    least from the faces beside it."""
    weakest = None
    for side in ("top", "left", "bottom", "right"):
        lines = [line_of(picture, rect, side, depth, border) for depth in range(border)]
        face = line_of(picture, rect, side, border, border)
        best = max(max(contrast(line, face), contrast(line, window_face)) for line in lines)
        if weakest is None or best < weakest[0]:
            weakest = (best, side, lines, face)
    return weakest


def check_borders(picture):
    window_face = picture.pixel(4, 4)
    weakest_overall = None
    for name, rect, border in BORDERED:
        ratio, side, lines, face = weakest_side(picture, rect, border, window_face)
        if ratio < VISIBLE:
            raise TestFailure(
                f"{name}'s {side} side looks open: its lines {', '.join(map(hex_colour, lines))} stand apart "
                f"from its face {hex_colour(face)} and the window's {hex_colour(window_face)} by {ratio:.2f}:1 "
                f"at most, under {VISIBLE}:1")
        if weakest_overall is None or ratio < weakest_overall[0]:
            weakest_overall = (ratio, name, side)
    ratio, name, side = weakest_overall
    print(f"every side of {len(BORDERED)} borders shows a line at {VISIBLE}:1 or more; the weakest, "
          f"{name}'s {side}, {ratio:.2f}:1")


def check_own_colours(picture):
    for rect, colour in OWN_COLOURS:
        left, top, width, height = rect
        middle = picture.pixel(left + width // 2, top + height // 2)
        if middle != colour:
            raise TestFailure(f"the box at {rect} shows {middle}, not the layout's {colour}")


def compared_points(name, rect, border):
    """A box whole; of a text box, only its border, since the text in it is
    drawn as the release's font renderer draws it."""
    left, top, width, height = rect
    right, bottom = left + width - 1, top + height - 1
    return [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1)
            if name.startswith("Picture") or min(x - left, y - top, right - x, bottom - y) < border]


def check_design_look(picture, screenshot):
    width, height, expected = screenshot_pixels(screenshot)
    if (picture.width, picture.height) != (width, height):
        raise TestFailure(f"the window is {picture.width} x {picture.height}, the screenshot {width} x {height}")
    for name, rect, border in BORDERED:
        for x, y in compared_points(name, rect, border):
            if picture.pixel(x, y) != expected[y * width + x]:
                raise TestFailure(f"{name} shows {picture.pixel(x, y)} at {x}, {y}, "
                                  f"the screenshot {expected[y * width + x]}")
    print(f"the {len(BORDERED)} boxes and text boxes' borders are the screenshot's, pixel for pixel")


def run(theme, executable, screenshot, runtime_dir, display_name):
    session = xsession.Session(display_name)
    environment = dict(xsession.game_environment(display_name, runtime_dir), **THEMES[theme][0])
    process = subprocess.Popen([executable], env=environment)
    picture = None
    try:
        window = session.find_window(process.pid, process)
        picture = session.settled_grab(window, shows_design_state, process)
        face = picture.pixel(4, 4)
        if (luminance(face) > 0.5) != LIGHT_FACE[theme] or (theme == "kde-breeze" and face == TOOLKIT_FACE):
            raise TestFailure(f"the window's face is {face}: the {theme} look did not take")
        print(f"{theme}: window face {hex_colour(face)}")
        check_own_colours(picture)
        check_borders(picture)
        if theme == "fusion":
            check_design_look(picture, screenshot)
    except (TestFailure, xsession.XSessionError) as failure:
        xsession.report_failure(failure, picture, f"closed_borders_{theme}")
        return 1
    finally:
        xsession.stop(process)
    return 0


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in THEMES:
        sys.exit(__doc__)
    theme, executable, qtpaths, screenshot = sys.argv[1], *map(os.path.abspath, sys.argv[2:])
    plugins = subprocess.run([qtpaths, "--plugin-dir"], capture_output=True, text=True, check=True).stdout.strip()
    missing = [plugin for plugin in THEMES[theme][1] if not os.path.exists(os.path.join(plugins, plugin))]
    if missing:
        print(f"{'SKIP' if theme in OPTIONAL else 'FAIL'}: the toolkit has no {', '.join(missing)} in {plugins}")
        return SKIPPED if theme in OPTIONAL else 1
    with xsession.work_folder("porukano-x-") as runtime_dir, \
            xsession.x_server(os.path.join(runtime_dir, "xvfb.log")) as display_name:
        return run(theme, executable, screenshot, runtime_dir, display_name)


if __name__ == "__main__":
    sys.exit(main())
