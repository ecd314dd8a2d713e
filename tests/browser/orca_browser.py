"""The browser beside Orca as a blind player has it, in each engine: its
window given the keyboard on the test's own X server, the page entered and
the keys made the page's, each the way a player of that browser does with
Orca.

- Chromium keeps the focus in its address bar after a navigation now and
  then (Debian 12's Chromium 150 did; 156 moves it into the page): F6 takes
  it into the page. Orca's web script reads the page in browse mode, where
  the arrows and the colour keys are Orca's own; Orca+A twice makes focus
  mode sticky, so that the keys reach the game whatever Orca reads.
- Firefox has the focus in the page after the navigation, and F6 too moves
  it between the address bar and the page; Orca's web script enters focus
  mode on the game's application by itself, and Orca+A twice makes it
  sticky as in Chromium.
- WebKitGTK's MiniBrowser has the focus in the page after the navigation.
  Orca 43 reads it with a script of its own without browse or focus mode,
  whose structural navigation keys (1 to 6 for the headings, among others)
  are on: Orca+Z turns them off, so that the colour keys reach the game.
  Orca 48 reads it with its web script, as it reads Chromium and Firefox.
"""

import re
import time

import orca
import xsession
from page_session import TestFailure

# How long a player takes to go on after Orca has said its mode changed:
# Orca 48 lets go of the arrow keys, its own in browse mode, only after it
# has said so, and a key at once would still be Orca's.
MODE_CHANGE_SECONDS = 0.5
# Between a player's tries at a key that Orca did not take as its command.
RETRY_SECONDS = 3.0
TRIES = 3
KEY_PACE_SECONDS = 0.25

# The Orca that reads WebKitGTK with a script of its own (Debian 12's);
# Debian 13's Orca 48 reads it with its web script.
OWN_WEBKIT_SCRIPT_ORCA = 43
# The word in each engine's top-level window's class.
WINDOW_CLASSES = {"chromium": "chromium", "webkit": "minibrowser", "firefox": "firefox"}
# The key that takes the focus from the browser's bars into the page.
ENTER_PAGE_KEYS = {"chromium": "F6", "firefox": "F6"}


def browser_window(session, engine):
    """The engine's viewable top-level window, once it is there."""
    word = WINDOW_CLASSES[engine]
    return session.find_window_where(lambda window: word in " ".join(window.get_wm_class() or ()).lower(),
                                     f"of {engine}")


def give_keyboard(session, engine):
    """The X keyboard's focus to the engine's window, as a window manager
    gives it to the window a player opened; there is none on the test's X
    server."""
    window = browser_window(session, engine)
    session.display.set_input_focus(window, xsession.X.RevertToParent, xsession.X.CurrentTime)
    session.display.sync()


def enter_page(page, session):
    """Brings the keyboard's focus into the page, with the engine's own key
    where the focus is in the browser's bars."""
    focused = lambda: page.driver.execute_script("return document.hasFocus()")  # noqa: E731
    key = ENTER_PAGE_KEYS.get(page.engine)
    for _ in range(TRIES if key else 0):
        if focused():
            return
        session.key(key)
        time.sleep(KEY_PACE_SECONDS)
    if not focused():
        raise TestFailure(f"the focus never came into the page ({key or 'the page had it not'})")


def _command(session, reader, keys, words, locale, description):
    """Presses keys, an Orca command, until Orca says its words: a key
    pressed with Orca's modifier as Orca starts reading may reach it as a
    plain key, which a player hears and presses again."""
    pattern = re.escape(orca.own_words(locale, words))
    for attempt in range(1, TRIES + 1):
        mark = reader.mark()
        for name, modifiers in keys:
            session.key(name, modifiers)
            time.sleep(KEY_PACE_SECONDS)
        try:
            reader.wait_for(description, pattern, mark, timeout=RETRY_SECONDS)
            break
        except orca.OrcaError:
            if attempt == TRIES:
                raise
    time.sleep(MODE_CHANGE_SECONDS)


def keys_to_page(page, session, reader, locale):
    """Makes the game's keys the page's rather than Orca's, as a player of
    the engine does. Focus mode is made sticky, not only entered: where
    Orca reads the page through again (as Chromium tells it the page loaded
    again at each beep), a focus change while it reads would turn a focus
    mode that is not sticky back to browse mode, where Orca takes the arrows
    and the colour keys for its own commands."""
    if page.engine == "webkit" and orca.major_version() <= OWN_WEBKIT_SCRIPT_ORCA:
        _command(session, reader, [("z", ("Insert",))], "Structural navigation keys off.", locale,
                 "structural navigation off")
    else:
        _command(session, reader, [("a", ("Insert",)), ("a", ("Insert",))], "Focus mode is sticky.", locale,
                 "sticky focus mode")
