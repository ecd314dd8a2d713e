#!/usr/bin/python3
"""The toolkit's own texts in the player's language, in the real window.

Usage: toolkit_texts.py LOCALE PATH_TO_PORUKANO

The game is started in LOCALE as a player's desktop starts it, and a right
click in the problem-number box opens that box's own menu. Its items, read
through the accessibility bus as a screen reader reads them, are Qt's
Japanese texts in ja_JP.UTF-8 and Qt's English ones in C.UTF-8. Qt takes
the language from the environment, so the system need not have the locale
made.
"""

import contextlib
import os
import sys

import pyatspi

import game_window
from game_window import check
from layout import TEXT1, centre

ENGLISH_ITEMS = ["Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"]


def is_japanese(character):
    """Kana and the common CJK ideographs."""
    return "\u3040" <= character <= "\u30ff" or "\u4e00" <= character <= "\u9fff"


class MenuShown(game_window.Listener):
    """The menus shown, as a screen reader hears of them: a menu window is
    none of the application's top-level objects. It listens from before the
    game starts."""

    def __init__(self):
        super().__init__("object:state-changed:showing")

    def note(self, event):
        return event.source if event.detail1 == 1 else None

    def items(self, game):
        """The items of the menu shown, once it has any: each name without
        the shortcut after the tab."""
        def probe():
            self.pump()
            menus = [source for source in self.seen if source.getRole() == pyatspi.ROLE_POPUP_MENU]
            if not menus:
                return False, "no menu shown"
            menu = menus[-1]
            menu.clear_cache()  # its items may come after the menu
            items = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
            names = [item.name.split("\t")[0] for item in items if item.getRole() == pyatspi.ROLE_MENU_ITEM]
            return bool(names), names
        return game.wait("the text box's menu", probe)


@contextlib.contextmanager
def menu_listener(runtime_dir, display_name):
    shown = MenuShown()
    try:
        yield shown
    finally:
        shown.close()


def play(game, shown, language):
    game.take_input_focus()
    game.session.click(*centre(TEXT1, game.origin), button=3)
    items = shown.items(game)
    print(f"the problem-number box's menu in {os.environ['LC_ALL']}: {items}")
    if language == "ja":
        check(len(items) == len(ENGLISH_ITEMS), f"the menu has {len(items)} items, not {len(ENGLISH_ITEMS)}: {items}")
        english = [item for item in items if not any(is_japanese(c) for c in item)]
        check(not english, f"items not in Japanese: {english}")
    else:
        check(items == ENGLISH_ITEMS, f"the menu reads {items}, not {ENGLISH_ITEMS}")
    game.key("Escape")
    status = game.close_and_wait()
    check(status == 0, f"the game exited with status {status} after its window was closed")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    locale = sys.argv[1]
    if game_window.xsession.private_bus_session() is not None:
        # The game's locale, whatever the caller's: LC_ALL outranks LANG and
        # LC_MESSAGES, and LANGUAGE would outrank all of them.
        os.environ["LC_ALL"] = locale
        os.environ.pop("LANGUAGE", None)
    language = locale.split("_")[0].split(".")[0]
    status = game_window.run(__file__, os.path.abspath(sys.argv[2]), lambda game, shown: play(game, shown, language),
                             f"toolkit_texts_{language}", companion=menu_listener)
    if status == 0 and game_window.xsession.private_bus_session() is not None:
        print(f"the text box's own menu follows {locale}")
    return status


if __name__ == "__main__":
    sys.exit(main())
