#!/usr/bin/python3
"""Plays problem 3 on the page from the keyboard with the real screen
reader, Orca, listening beside the browser of the engine PORUKANO_BROWSER
names (chromium, webkit, firefox), and checks what Orca says.

Usage: orca_page.py LOCALE

The browser has a window of its own on the test's own X server (not
headless), so that it shows the page on the test's own accessibility bus,
where Orca reads it; the keys are real X keys, which Orca hears before the
page does. The game's words are matched in the order the game says them;
Orca's own role words ("push button") may come anywhere among them.

On the way, as a blind player hears it, with Orca's say-all on load turned
off as a game's player has it: the page entered and the keys made the
page's as a player of that browser does (orca_browser.py); the first cell
with what is drawn there before any problem; a fault before any problem (the
count and the message, once each); the problem set (the rules and the
count); a right colour in the focused cell (its name, once), and again after
a step away and straight back; a wrong colour (the count alone); every
other right colour (its name); the last cell (the message with the time);
then the swatch's and a palette box's colours and the clock box's time as
the focus comes to them; and the problem set afresh and ten faults, which
end the attempt. The clock is never read out while the focus is on the
board.

Where an engine tells an Orca of no change the page makes (UNHEARD), the
game is played as far as Orca can hear it there: the test then says what
it could not hear, and why, and counts as skipped.
"""

import os
import re
import sys
import time

import orca
import orca_browser
import xsession
from game_window import (CLOCK, COLOUR_NAMES, HEARD_TIME, LIMIT_MESSAGE, SOLVED_MESSAGE, TOO_MANY_FAULTS_MESSAGE,
                         UNSET_SOLVED_MESSAGE, arrows_between, check, faults, place, said_once)
from layout import EMPTY_GREY, PALETTE, YELLOW
from page_session import PAGE_PRELUDE, TestFailure, Page, browser, engine, site_dir, static_server, wait_until
from page_layout import accessible_name
from problem3 import GIVENS, SOLUTION

FAULT_CELL = 1  # its solution is red, so yellow there is a fault
SWATCH_NAME = accessible_name("Picture2", 4)
CLOCK_NAME = accessible_name("Text3")
# Faults in a row, and a colour placed after it is picked, come at a human
# pace (Orca 48 drops an event of one kind that comes within 0.1 s of the one
# before).
HUMAN_PACE_SECONDS = 0.25
# How long a second utterance of the same change is waited for; long
# enough too for Orca 48 to stop reusing what it said of a cell just before.
REPEAT_SECONDS = 2.5
# The speech server hears nothing for this long once Orca has read the page
# through.
QUIET_SECONDS = 1.0
READ_THROUGH_SECONDS = 60
# How long Chromium still shows a tab as sounding once its sound has stopped;
# as it stops, Chromium says the page loaded again.
AUDIBLE_HOLD_SECONDS = 3.0
# What the tests' runner counts as a test skipped.
SKIPPED = 77

# What an engine cannot be made to tell an Orca, by the engine and Orca's
# major version: docs/accessibility.md shows the evidence, the engine's
# accessibility events and Orca's log. WebKitGTK sends no event for a change
# of a name, a description or a live region's text, so neither Orca hears the
# faults count, the messages or the colour put into the focused cell; Orca 43
# reads WebKitGTK with a script of its own that keeps each name it has read,
# so it names a cell with its colours as the page opened, where Orca 48 reads
# the name the cell has.
UNHEARD = {
    ("webkit", 43): ({"changes", "new names"},
                     "WebKitGTK tells Orca 43 of no change the page makes: the faults count, the messages and "
                     "the colour put into the focused cell are not heard, and a box is named with its colours "
                     "as the page opened"),
    ("webkit", 48): ({"changes"},
                     "WebKitGTK tells Orca 48 of no change the page makes: the faults count, the messages and "
                     "the colour put into the focused cell are not heard"),
}


class Unheard(Exception):
    """What the engine cannot be made to tell this Orca, once the game has
    been played through without hearing it."""


class Player:
    """Keys to the page, and what Orca says after them."""

    def __init__(self, page, session, reader, locale):
        self.page, self.session, self.reader, self.locale = page, session, reader, locale
        self.at = 0  # the cell with the focus, while a cell has it
        self.unheard, self.why_unheard = UNHEARD.get((page.engine, orca.major_version()), (set(), ""))
        self.passed_over = []  # what the engine could not have this Orca say

    def key(self, name, modifiers=()):
        self.session.key(name, modifiers)

    def hear(self, description, pattern, mark):
        return self.reader.wait_for(description, pattern, mark)

    def hear_change(self, description, pattern, mark):
        """What the page says as it changes, where the engine tells this
        Orca of it."""
        if "changes" in self.unheard:
            self.passed_over.append(description)
            return []
        return self.hear(description, pattern, mark)

    def said_once(self, speech, text, description):
        if "changes" not in self.unheard:
            said_once(speech, text, description)

    def heard_anew(self, pattern):
        """pattern, what a control's name has said since it changed, where
        this Orca hears the name it has; None where it does not."""
        return None if "new names" in self.unheard else pattern

    def wait_read_through(self):
        """Waits until Orca has read the page through and stays quiet."""
        server = self.reader.speech_server
        deadline = time.monotonic() + READ_THROUGH_SECONDS
        heard = len(server.texts())
        quiet_since = time.monotonic()
        while time.monotonic() - quiet_since < QUIET_SECONDS:
            check(time.monotonic() < deadline, "Orca never stopped reading the page")
            time.sleep(0.1)
            now = len(server.texts())
            if now != heard:
                heard, quiet_since = now, time.monotonic()

    def wait_beep_over(self):
        """Waits until the page's audio has rested after a beep, the
        browser has stopped showing the tab as sounding and Orca has said
        what it says then: Chromium tells it the page loaded again, and Orca
        reads again where the focus is, the cell with its colours among the
        rest of its row. A player hears that out too."""
        wait_until(lambda: all(state == "suspended" for state in self.page.audio_states()),
                   "the audio at rest after the beep")
        time.sleep(AUDIBLE_HOLD_SECONDS)
        self.wait_read_through()

    def enter_page(self):
        orca_browser.enter_page(self.page, self.session)

    def keys_to_page(self):
        orca_browser.keys_to_page(self.page, self.session, self.reader, self.locale)

    def focus_cell(self, i, colours=None):
        """Arrows to cell i; Orca names each cell on the way, and cell i
        with colours when they are given."""
        for name in arrows_between(self.at, i):
            mark = self.reader.mark()
            self.key(name)
            self.at += {"Up": -4, "Down": 4, "Left": -1, "Right": 1}[name]
            with_colours = colours and self.at == i and self.heard_anew(colours)
            self.hear(f"cell {self.at}", re.escape(place(self.at)) + (".*" + re.escape(colours) if with_colours else ""),
                      mark)

    def tab_order(self):
        """The controls Tab reaches now, in the page's order: the answer
        squares only while they show."""
        return self.page.driver.execute_script(
            "return [...document.querySelectorAll('[data-control]')]"
            ".filter(e => e.tabIndex > 0 && getComputedStyle(e).visibility !== 'hidden')"
            ".sort((a, b) => a.tabIndex - b.tabIndex).map(e => e.dataset.control)")

    def tab_to(self, control, name, then=None):
        """Tab or Shift+Tab from the focused control to control (a
        data-control name), along the page's own order, which leaves the page
        at either end; Orca names the control reached, and says the pattern
        then after its name where it is given."""
        here = self.page.driver.execute_script("return document.activeElement.dataset.control")
        order = self.tab_order()
        steps = order.index(control) - order.index(here)
        mark = self.reader.mark()
        for _ in range(abs(steps)):
            self.key("Tab", ("Shift_L",) if steps < 0 else ())
        self.hear(f"the focus on {name}", re.escape(name) + (".*" + then if then else ""), mark)
        if control.startswith("Picture1("):
            self.at = int(control[len("Picture1("):-1])

    def place_colour(self, i, colour_number):
        """Picks a colour with its key and puts it into the focused cell i
        with Space; returns the mark before Space."""
        self.key(str(colour_number))
        wait_until(lambda: self.page.back_colour("Picture2", 4) == PALETTE[colour_number - 1], "the swatch")
        time.sleep(HUMAN_PACE_SECONDS)
        mark = self.reader.mark()
        self.key("space")
        return mark


def play(page, session, reader, locale):
    player = Player(page, session, reader, locale)

    # The page opens with the first cell focused, which Orca names.
    player.enter_page()
    player.hear("the first cell and its colours", r"マス 1ぎょう 1れつ.*じいろ なかに うすみどり", 0)
    player.wait_read_through()
    player.keys_to_page()
    mark = reader.mark()
    player.key("Right")
    player.at = 1
    player.hear("the second cell and its colours", r"マス 1ぎょう 2れつ.*じいろ なかに じいろ", mark)

    # Space before any problem: a fault, and the board counts as solved.
    mark = reader.mark()
    player.key("space")
    wait_until(lambda: page.value("Text2") == "1", "the first fault")
    player.hear_change("the fault count and the message", re.escape(faults(1) + " " + UNSET_SOLVED_MESSAGE), mark)
    player.wait_beep_over()

    # To the problem number, up to 3, on to 問題セット and Space.
    player.tab_to("Text1", "もんだいばんごう")
    speech = reader.since(mark)
    player.said_once(speech, faults(1), "the first fault count")
    player.said_once(speech, UNSET_SOLVED_MESSAGE, "the message of the fault before any problem")
    for number in ("2", "3"):
        player.key("Up")
        wait_until(lambda: page.value("Text1") == number, f"problem number {number}")
    player.tab_to("Command1", "もんだいセット")
    mark = reader.mark()
    player.key("space")
    wait_until(lambda: page.value("Text2") == "0", "the count set to 0")
    player.hear_change("the rules and the new count", re.escape(faults(0) + " " + LIMIT_MESSAGE), mark)

    # Back to the board: yellow is right on the first cell, a fault on the
    # second.
    player.tab_to("Picture1(0)", place(0))
    speech = reader.since(mark)
    player.said_once(speech, LIMIT_MESSAGE, "the rules")
    player.said_once(speech, faults(0), "the count of no fault")
    playing = reader.mark()
    mark = player.place_colour(0, SOLUTION[0])
    wait_until(lambda: page.back_colour("Picture1", 0) == YELLOW, "cell 0 yellow")
    player.hear_change("the colour put into the focused cell", COLOUR_NAMES[YELLOW], mark)
    time.sleep(REPEAT_SECONDS)
    player.said_once(reader.since(mark), COLOUR_NAMES[YELLOW], "the colour put into the focused cell")
    # A step away and straight back: the cell names its new colour.
    player.focus_cell(FAULT_CELL)
    player.focus_cell(0, COLOUR_NAMES[YELLOW])
    player.focus_cell(FAULT_CELL)
    mark = reader.mark()
    player.key("space")
    wait_until(lambda: page.value("Text2") == "1", "the fault")
    player.hear_change("the count of the fault", re.escape(faults(1)), mark)
    player.wait_beep_over()

    # Every other cell with its colour; the last one ends the game.
    filled = {0}
    last = max(i for i in range(16) if i not in GIVENS)
    for i in (i for i in range(16) if i not in GIVENS and i not in filled):
        player.focus_cell(i, COLOUR_NAMES[EMPTY_GREY])
        colour = PALETTE[SOLUTION[i] - 1]
        last_mark = player.place_colour(i, SOLUTION[i])
        filled.add(i)
        wait_until(lambda: page.back_colour("Picture1", i) == colour, f"cell {i} coloured")
        player.hear_change(f"the colour put into cell {i}", COLOUR_NAMES[colour], last_mark)
    # The last colour is said first, then the message.
    wait_until(lambda: re.search(SOLVED_MESSAGE + "$", page.spoken() or "") is not None,
               "the solved message in the live region")
    message = re.search(SOLVED_MESSAGE + "$", page.spoken()).group(0)
    speech = player.hear_change("the message with the time", re.escape(message), last_mark)
    check(not any(faults(n) in u for u in speech for n in range(11)),
          f"Orca said a fault count at the last cell: {speech!r}")
    time.sleep(REPEAT_SECONDS)
    player.said_once(reader.since(last_mark), message, "the message with the time")
    ticks = [u for u in reader.since(playing) if re.search(CLOCK, u)]
    check(not ticks, f"Orca read the clock out: {ticks!r}")

    # The swatch and a palette box say their colours, and the clock box, its
    # clock stopped, its time after its figures.
    player.tab_to("Picture2(4)", SWATCH_NAME, player.heard_anew(re.escape(COLOUR_NAMES[PALETTE[SOLUTION[last] - 1]])))
    player.tab_to("Picture2(0)", COLOUR_NAMES[PALETTE[0]])
    player.tab_to("Text3", CLOCK_NAME, player.heard_anew(CLOCK + ".*" + HEARD_TIME))

    ten_faults(player)
    check(page.errors() == [], f"errors in the browser's console: {page.errors()!r}")
    if player.passed_over:
        raise Unheard(f"{player.why_unheard}; not heard: {', '.join(player.passed_over[:3])} and "
                      f"{len(player.passed_over) - 3} more")


def ten_faults(player):
    """The problem set afresh, then ten faults on a given cell: the count
    each time, and at the tenth the end of the attempt with it."""
    page, reader = player.page, player.reader
    player.tab_to("Command1", "もんだいセット")
    mark = reader.mark()
    player.key("space")
    wait_until(lambda: page.value("Text2") == "0", "the count set to 0 afresh")
    player.hear_change("the rules afresh", re.escape(LIMIT_MESSAGE), mark)
    given = min(GIVENS)
    player.tab_to(f"Picture1({given})", place(given))
    for count in range(1, 11):
        time.sleep(HUMAN_PACE_SECONDS)
        mark = reader.mark()
        player.key("space")
        wait_until(lambda: page.value("Text2") == str(count), f"fault {count}")
        player.hear_change(f"fault {count}", re.escape(faults(count)), mark)
    player.hear_change("the end of the attempt", re.escape(faults(10) + " " + TOO_MANY_FAULTS_MESSAGE), mark)


# Orca reads a page through each time Chromium says it loaded, which Chromium
# says again as the tab starts and stops sounding, at a beep: Orca's place
# then runs along the controls, and Orca 48 moves the page's focus with it.
# A player of a game page turns that off in Orca's preferences (Web: "Automatically
# start speaking a page when first loaded"), as the test does.
ORCA_PREFERENCES = {"sayAllOnLoad": False}
# Orca 48 now and then passes over a live region's change as "not in the
# active tab", when Chromium's window still names the document it had before
# the page set its title: a whole game is played once more before the test
# fails, with a fresh Orca, browser and X server.
ATTEMPTS = 2


def run(locale, runtime_dir, display_name, page_script=""):
    """The game played in the engine's browser; page_script, if any, runs
    in the page before the page's own scripts."""
    name = f"orca_page_{locale.split('.')[0]}_{engine()}"
    prelude = "" if engine() == "chromium" else PAGE_PRELUDE  # Chromium runs it itself
    with orca.running(runtime_dir, display_name, f"{name}_orca.log", f"{name}_speech.log", locale,
                      ORCA_PREFERENCES) as reader, \
            static_server(site_dir(), inject=(prelude + page_script) or None) as address, \
            browser(windowed_on=(runtime_dir, display_name)) as driver:
        session = xsession.Session(display_name)
        orca_browser.give_keyboard(session, engine())
        page = Page(driver, address).open()
        play(page, session, reader, locale)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    locale = sys.argv[1]
    # The locale as Orca's and the browser's, whatever the caller's.
    os.environ["LC_ALL"] = locale
    os.environ.pop("LANGUAGE", None)
    inside = xsession.private_bus_session()
    if inside is None:
        for attempt in range(1, ATTEMPTS + 1):
            with xsession.work_folder("porukano-x-") as runtime_dir, \
                    xsession.x_server(os.path.join(runtime_dir, "xvfb.log")) as display_name:
                status = xsession.run_on_private_bus([sys.executable, os.path.abspath(__file__), *sys.argv[1:]],
                                                     runtime_dir, display_name)
            if status in (0, SKIPPED) or attempt == ATTEMPTS:
                return status
            print(f"attempt {attempt} of {ATTEMPTS} failed; once more with a fresh Orca and browser",
                  file=sys.stderr)
    try:
        run(locale, *inside)
    except Unheard as reason:
        print(f"SKIP: problem 3 played through in {engine()}, but Orca {orca.major_version()} cannot hear all of it: {reason}")
        return SKIPPED
    except (TestFailure, xsession.TestFailure, xsession.XSessionError) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print(f"problem 3 played through on the page with Orca listening in {locale}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
