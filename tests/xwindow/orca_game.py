#!/usr/bin/python3
"""Plays problem 3 from the keyboard with the real screen reader, Orca,
listening, and checks what Orca says.

Usage: orca_game.py LOCALE PATH_TO_PORUKANO

The game and Orca run in LOCALE: C.UTF-8, or a Japanese player's ja_JP.UTF-8,
where Orca says its own words in Japanese where it has them.

On the way, as a blind player hears it: the window and the first cell with
what is drawn there; a fault before any problem (the count and the message,
once each); the problem set (the rules and the count); a right colour in the
focused cell (its name, once), and again after a step away and straight
back; a wrong colour (the count alone); every other right colour (its name);
the last cell (the message with the time); the clock box (its time); a cell
with the answer shown; the labels, read line by line by Orca's flat review;
and the problem set afresh and ten faults, which end the attempt. The clock
is never read out while the focus is elsewhere.
Every part of what Orca says that is the game's own is then run through
Debian's default Japanese voice, which must read it all in Japanese.
"""

import os
import re
import sys
import time

import game_window
import japanese_voice
import orca
from game_window import (CLOCK, COLOUR_NAMES, LIMIT_MESSAGE, SOLVED_MESSAGE, TOO_MANY_FAULTS_MESSAGE,
                         UNSET_SOLVED_MESSAGE, TestFailure, arrows_between, check, faults, place, said_once)
from layout import PALETTE, YELLOW, cell
from problem3 import GIVENS, SOLUTION

UNSET_SOLVED = UNSET_SOLVED_MESSAGE
# What the labels say, as Orca's flat review reads them; the rules above all.
LABELS = [
    "ポルカノ ぜん 10もん ルール 4かける4の 16の コマの たて よこ たいかくせんの 4コマに "
    "4しょくの いろが ちょうふく しないように 1しょくずつ はいります",
    "だい もん", "おてつきかいすう かい", "じかん", "しようする いろ 4しょく", "せんたくしょく",
    "ほしず 8 ギャラリー パズルコーナー", "ごいけん ごかんそうを こちらまで",
]
FLAT_REVIEW_LINES = 40
FAULT_CELL = 1  # its solution is red, so yellow there is a fault
ORCA_REUSE_SECONDS = 2.5
# Orca 48 drops an application's event of one kind that comes within 0.1 s
# of the one before, as Orca receives them: faults in a row (announcements)
# come at a human pace, and so does a colour placed after it is picked (the
# swatch's description change, then the cell's).
HUMAN_PACE_SECONDS = 0.25
# How long a second utterance of the same change is waited for.
REPEAT_SECONDS = 1.0


class Player:
    """Keys to the game, and what Orca says after them."""

    def __init__(self, game, reader):
        self.game, self.reader = game, reader
        self.at = 0  # the cell with the focus, while a cell has it
        self.heard_of_the_game = []  # the game's own parts of what Orca said

    def key(self, name, modifiers=()):
        self.game.key(name, modifiers)

    def hear(self, description, pattern, mark, *game_parts):
        """Waits for pattern; game_parts, the game's own words in it, are
        kept to be judged by the Japanese voice."""
        self.heard_of_the_game.extend(game_parts)
        return self.reader.wait_for(description, pattern, mark)

    def focus_cell(self, i, colours=None):
        """Arrows to cell i; Orca names each cell on the way, and cell i
        with colours when they are given."""
        for name in arrows_between(self.at, i):
            mark = self.reader.mark()
            self.key(name)
            self.at += {"Up": -4, "Down": 4, "Left": -1, "Right": 1}[name]
            with_colours = colours and self.at == i
            self.hear(f"cell {self.at}", re.escape(place(self.at)) + (".*" + re.escape(colours) if with_colours else ""),
                      mark, place(self.at), *([colours] if with_colours else []))

    def tab_to(self, name, count, backwards=False):
        """Tab (or Shift+Tab) count times; Orca names the control reached."""
        mark = self.reader.mark()
        for _ in range(count):
            self.key("Tab", ("Shift_L",) if backwards else ())
        self.hear(f"the focus on {name}", re.escape(name), mark, name)


def play(game, reader):
    player = Player(game, reader)
    game.take_input_focus()

    # The window opens: its title, then the first cell and what is drawn
    # there before any problem, the face with a light green square.
    player.hear("the window's title", "ポルカノ", 0)
    player.hear("the first cell and its colours", r"マス 1ぎょう 1れつ.*じいろ なかに うすみどり", 0,
                place(0), "じいろ なかに うすみどり")
    mark = reader.mark()
    player.key("Right")
    player.at = 1
    player.hear("the second cell and its colours", r"マス 1ぎょう 2れつ.*じいろ なかに じいろ", mark,
                place(1), "じいろ なかに じいろ")

    # Space before any problem: a fault, and the board counts as solved.
    mark = reader.mark()
    player.key("space")
    game.wait_text("Text2", "1")
    game.wait_text("Label3", UNSET_SOLVED)
    player.hear("the fault count and the message", re.escape(faults(1) + " " + UNSET_SOLVED), mark,
                faults(1) + " " + UNSET_SOLVED)

    # To the problem number, up to 3, on to 問題セット and Space.
    player.tab_to("もんだいばんごう", 5, backwards=True)
    speech = reader.since(mark)
    said_once(speech, faults(1), "the first fault count")
    said_once(speech, UNSET_SOLVED, "the message of the fault before any problem")
    for number in ("2", "3"):
        player.key("Up")
        game.wait_text("Text1", number)
    player.tab_to("もんだいセット", 3 + 16 + 1)
    mark = reader.mark()
    player.key("space")
    game.wait_text("Label3", LIMIT_MESSAGE)
    game.wait_text("Text2", "0")
    player.hear("the rules and the new count", re.escape(faults(0) + " " + LIMIT_MESSAGE), mark,
                faults(0) + " " + LIMIT_MESSAGE)

    # Back to the board: yellow is right on the first cell, a fault on the
    # second.
    player.tab_to(place(15), 1, backwards=True)
    speech = reader.since(mark)
    said_once(speech, LIMIT_MESSAGE, "the rules")
    said_once(speech, faults(0), "the count of no fault")
    player.at = 15
    playing = reader.mark()
    player.focus_cell(0)
    player.key("3")
    game.wait_swatch(YELLOW)
    time.sleep(HUMAN_PACE_SECONDS)
    mark = reader.mark()
    player.key("space")
    game.wait_cell(0, YELLOW)
    player.hear("the colour put into the focused cell", COLOUR_NAMES[YELLOW], mark, COLOUR_NAMES[YELLOW])
    # Long enough for a second utterance of it to come, and for Orca 48 to
    # stop reusing what it said of the cell as grey just before.
    time.sleep(max(REPEAT_SECONDS, ORCA_REUSE_SECONDS))
    said_once(reader.since(mark), COLOUR_NAMES[YELLOW], "the colour put into the focused cell")
    # A step away and straight back: the cell names its new colour.
    player.focus_cell(FAULT_CELL)
    player.focus_cell(0, COLOUR_NAMES[YELLOW])
    player.focus_cell(FAULT_CELL)
    mark = reader.mark()
    player.key("space")
    game.wait_text("Text2", "1")
    player.hear("the count of the fault", re.escape(faults(1)), mark, faults(1))

    # Every other cell with its colour; the last one ends the game.
    filled = {0}
    for i in (i for i in range(16) if i not in GIVENS and i not in filled):
        player.focus_cell(i, COLOUR_NAMES[game_window.EMPTY_GREY])
        colour = PALETTE[SOLUTION[i] - 1]
        player.key(str(SOLUTION[i]))
        game.wait_swatch(colour)
        time.sleep(HUMAN_PACE_SECONDS)
        last_mark = reader.mark()
        player.key("space")
        filled.add(i)
        game.wait_cell(i, colour)
        player.hear(f"the colour put into cell {i}", COLOUR_NAMES[colour], last_mark, COLOUR_NAMES[colour])
    message = game.wait_text_matching("Label3", SOLVED_MESSAGE)
    speech = player.hear("the message with the time", re.escape(message), last_mark, message)
    check(not any(faults(n) in u for u in speech for n in range(11)),
          f"Orca said a fault count at the last cell: {speech!r}")
    # While the clock ran, with the focus on the board, it was never read.
    ticks = [u for u in reader.since(playing) if re.search(CLOCK, u) and message not in u]
    check(not ticks, f"Orca read the clock out: {ticks!r}")

    # The answer shown: a cell names its colour and its square's.
    # The clock box, stopped: its time as heard, the message's.
    player.focus_cell(0)
    heard_time = message[len("せいかいです じかん "):]
    mark = reader.mark()
    player.tab_to("じかん", 2, backwards=True)
    player.hear("the clock box's time", re.escape(heard_time), mark, heard_time)
    player.tab_to("かいとうをみる", 5, backwards=True)
    player.key("space")
    game.wait_description(cell(0), "きいろ なかに きいろ")  # the squares are shown before the Tabs go
    # Orca 48 reuses what it said of an object for up to two seconds, and it
    # read this cell a moment ago: a player comes back to it at a human pace.
    time.sleep(ORCA_REUSE_SECONDS)
    player.tab_to(place(0), 7)
    player.hear("the first cell with its answer square", r"マス 1ぎょう 1れつ.*きいろ なかに きいろ", 0,
                "きいろ なかに きいろ")
    said_once(reader.since(0), message, "the message with the time")

    review_labels(player)
    ten_faults(player)

    unread = japanese_voice.unread(player.heard_of_the_game)
    check(not unread, f"the Japanese voice cannot read what Orca said of the game: {unread!r}")
    status = game.close_and_wait()
    check(status == 0, f"the game exited with status {status} after its window was closed")


def review_labels(player):
    """Orca's flat review, from the window's top line down: every label is
    read in its heard form."""
    mark = player.reader.mark()
    player.key("KP_Home", ("Insert",))  # to the top line
    for _ in range(FLAT_REVIEW_LINES):
        player.key("KP_Prior")  # the next line
    for label in LABELS:
        player.hear(f"the label {label!r} in flat review", re.escape(label), mark, label)
    player.key("Escape")  # out of flat review; the focus stays where it was


def ten_faults(player):
    """The problem set afresh, then ten faults on a given cell: the count
    each time, and at the tenth the end of the attempt with it."""
    game = player.game
    player.at = 0
    player.tab_to("もんだいセット", 16)
    mark = player.reader.mark()
    player.key("space")
    game.wait_text("Text2", "0")
    player.hear("the rules afresh", re.escape(LIMIT_MESSAGE), mark, LIMIT_MESSAGE)
    player.tab_to(place(15), 1, backwards=True)
    player.at = 15
    given = min(GIVENS)
    player.focus_cell(given)
    for count in range(1, 11):
        time.sleep(HUMAN_PACE_SECONDS)
        mark = player.reader.mark()
        player.key("space")
        game.wait_text("Text2", str(count))
        player.hear(f"fault {count}", re.escape(faults(count)), mark, faults(count))
    game.wait_text("Label3", TOO_MANY_FAULTS_MESSAGE)
    player.hear("the end of the attempt", re.escape(faults(10) + " " + TOO_MANY_FAULTS_MESSAGE), mark,
                TOO_MANY_FAULTS_MESSAGE)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    locale = sys.argv[1]
    # The game's locale as Orca's, whatever the caller's: LC_ALL outranks LANG.
    os.environ["LC_ALL"] = locale
    os.environ.pop("LANGUAGE", None)
    name = f"orca_game_{locale.split('.')[0]}"
    def with_orca(runtime_dir, display_name):
        return orca.running(runtime_dir, display_name, f"{name}_orca.log", f"{name}_speech.log", locale)
    status = game_window.run(__file__, os.path.abspath(sys.argv[2]), play, name, companion=with_orca)
    if status == 0 and game_window.xsession.private_bus_session() is not None:
        print(f"problem 3 played through with Orca listening in {locale}")
    return status


if __name__ == "__main__":
    try:
        sys.exit(main())
    except TestFailure as failure:
        sys.exit(f"FAIL: {failure}")
