#!/usr/bin/python3
"""One fault in the real game window, or the board solved, and the one bell
it rings, as heard on a sound server of the test's own.

Usage: bell.py CASE PATH_TO_PORUKANO

The game's beep is the desktop's bell wherever the desktop renders one, so
that the player's alert sound, its "none" and Visual Alerts apply to it; and
the sound theme's bell, played by the game, where nothing renders the bell.
Each case runs the game where one of these holds, makes one fault through
the accessibility bus (as a screen reader does, which works on Wayland and
on X alike), and counts the playback streams opened on the sound server in
the QUIET_SECONDS after it; the sample cache tells who played each. The
-solved cases solve the board instead, whose beep takes the same path.

xwayland, xwayland-bell-off, xwayland-event-sounds-off: under mutter,
  through its Xwayland. mutter renders every X bell itself (it turns the X
  server's own bell off), so the one sound is mutter's alert sound,
  "bell-window-system"; with the system bell off in the desktop's settings
  (org.gnome.desktop.wm.preferences audible-bell), none; with its event
  sounds off (org.gnome.desktop.sound event-sounds), none.
wayland, wayland-bell-off, wayland-event-sounds-off: under mutter, natively
  on Wayland. Where mutter offers xdg_system_bell_v1 (mutter 47 and later,
  so Debian 13's 48), the same as through Xwayland. Where it does not
  (Debian 12's mutter 43), nothing renders a Wayland client's bell: the game
  plays the sound theme's bell itself, and none when the settings portal
  says event sounds are off; the system bell's setting cannot reach it
  there, so the bell-off case skips.
x-server, x-server-event-sounds-off, x-server-sound-theme: on a bare X
  server with no window manager, whose own bell is on and sounds nowhere:
  the sound theme's bell, played by the game; nothing when an XSETTINGS
  manager says the desktop's event sounds are off (Net/EnableEventSounds
  0); and the bell of the theme the XSETTINGS manager names
  (Net/SoundThemeName), a theme of the test's own.

The desktop's settings are mutter's (from a keyfile) and, for the game on
Wayland, a settings portal's of the test's own serving the same.

Nothing may play before the beep: the problem is set first, since a click
on a cell before that is a fault that rings twice, and the streams are
counted from a moment when none has played yet.
"""

import collections
import contextlib
import os
import shutil
import sys
import time

import pyatspi

import compositor
import game_window
import settings_portal
import sound_server
import xsession
import xsettings
from game_window import COLOUR_NAMES, LIMIT_MESSAGE, SOLVED_MESSAGE, TestFailure, check
from layout import COMMAND1, COMMAND3, PALETTE, SWATCH, YELLOW, cell, palette_box
from problem3 import GIVENS, SOLUTION

SKIP = 77
# How long after the fault shows a bell's sound may still start, and a
# second one after the first.
QUIET_SECONDS = 3
FAULT_CELL = 1  # its solution is red, so yellow there is a fault
FAULT_COLOUR = YELLOW
AUDIBLE_BELL = ("org.gnome.desktop.wm.preferences", "audible-bell")
EVENT_SOUNDS = ("org.gnome.desktop.sound", "event-sounds")
SYSTEM_BELL = "xdg_system_bell_v1"
# A sound theme of the test's own, in the private data folder.
OWN_THEME = "porukano-test"
THEME_SOUND = "/usr/share/sounds/freedesktop/stereo/bell.oga"

# Who plays the one sound of a fault, and the sound theme's event each plays.
MUTTER, GAME, NOBODY = "mutter", "the game", "nobody"
EVENT = {MUTTER: "bell-window-system", GAME: "bell"}

# where: "xwayland", "wayland" (under mutter) or "x-server" (a bare Xvfb);
# desktop: the desktop's settings under mutter, {(schema, key): GVariant
# text}; xsettings: {name: value} of the test's own XSETTINGS manager (None:
# no manager); theme: the sound theme the sound must come from (None: any);
# beep: what rings the bell, a fault or the board solved (BEEPS).
Case = collections.namedtuple("Case", "where desktop xsettings theme beep", defaults=({}, None, None, "fault"))
CASES = {
    "xwayland": Case("xwayland"),
    "xwayland-solved": Case("xwayland", beep="solved"),
    "xwayland-bell-off": Case("xwayland", {AUDIBLE_BELL: "false"}),
    "xwayland-event-sounds-off": Case("xwayland", {EVENT_SOUNDS: "false"}),
    "wayland": Case("wayland"),
    "wayland-solved": Case("wayland", beep="solved"),
    "wayland-bell-off": Case("wayland", {AUDIBLE_BELL: "false"}),
    "wayland-event-sounds-off": Case("wayland", {EVENT_SOUNDS: "false"}),
    "x-server": Case("x-server"),
    "x-server-solved": Case("x-server", beep="solved"),
    "x-server-event-sounds-off": Case("x-server", xsettings={"Net/EnableEventSounds": 0}),
    "x-server-sound-theme": Case("x-server", xsettings={"Net/SoundThemeName": OWN_THEME}, theme=OWN_THEME),
}


class Skip(Exception):
    """A case this desktop cannot run, and why."""


def expected_player(case, compositor_bell):
    """Who should play the beep's one sound in case; compositor_bell: whether
    the compositor offers Wayland clients its bell."""
    if case.where == "x-server":
        return NOBODY if (case.xsettings or {}).get("Net/EnableEventSounds") == 0 else GAME
    bell_off = case.desktop.get(AUDIBLE_BELL) == "false"
    event_sounds_off = case.desktop.get(EVENT_SOUNDS) == "false"
    if case.where == "wayland" and not compositor_bell:
        if bell_off:
            raise Skip(f"mutter offers no {SYSTEM_BELL} (it came in mutter 47), so the system bell's setting "
                       "does not reach a native Wayland window; the wayland case checks the game's own sound there")
        return NOBODY if event_sounds_off else GAME
    return NOBODY if bell_off or event_sounds_off else MUTTER


def own_theme(environment):
    """Installs the test's own sound theme, a copy of the freedesktop theme's
    bell, in the private data folder; returns the theme's folder."""
    folder = os.path.join(environment["XDG_DATA_HOME"], "sounds", OWN_THEME)
    os.makedirs(os.path.join(folder, "stereo"), exist_ok=True)
    with open(os.path.join(folder, "index.theme"), "w", encoding="utf-8") as index:
        index.write(f"[Sound Theme]\nName={OWN_THEME}\nDirectories=stereo\n\n[stereo]\nOutputProfile=stereo\n")
    shutil.copyfile(THEME_SOUND, os.path.join(folder, "stereo", "bell.oga"))
    return folder


BUTTON_ROLES = {pyatspi.ROLE_PUSH_BUTTON}


def set_problem(game):
    """Sets problem 3, as the player does with ▲ twice and the set button."""
    for number in ("2", "3"):
        game.press_action(COMMAND3, BUTTON_ROLES, "▲ button")
        game.wait_text("Text1", number)
    game.press_action(COMMAND1, BUTTON_ROLES, "set-problem button")
    game.wait_text("Label3", LIMIT_MESSAGE)
    for i, colour in GIVENS.items():
        game.wait_description(cell(i), COLOUR_NAMES[PALETTE[colour - 1]])


def pick(game, colour):
    game.press_action(palette_box(PALETTE.index(colour)), BUTTON_ROLES, f"{COLOUR_NAMES[colour]} palette box")
    game.wait_description(SWATCH, COLOUR_NAMES[colour])


def fault(game):
    """Sets problem 3 and picks yellow; returns the beep: yellow on
    FAULT_CELL, whose solution is red."""
    set_problem(game)
    pick(game, FAULT_COLOUR)
    check(PALETTE[SOLUTION[FAULT_CELL] - 1] != FAULT_COLOUR, "the fault cell's solution is the colour picked")
    game.wait_text("Text2", "0")

    def ring():
        game.press_action(cell(FAULT_CELL), BUTTON_ROLES, f"cell {FAULT_CELL}")
        game.wait_text("Text2", "1")
    return ring


def solved_board(game):
    """Sets problem 3 and fills every open cell but the last with its
    solution; returns the beep: the last one's colour on it, which solves
    the board."""
    set_problem(game)
    *first, last = [i for i in range(len(SOLUTION)) if i not in GIVENS]
    for number in range(1, len(PALETTE) + 1):
        cells = [i for i in first if SOLUTION[i] == number]
        if cells:
            pick(game, PALETTE[number - 1])
        for i in cells:
            game.press_action(cell(i), BUTTON_ROLES, f"cell {i}")
            game.wait_description(cell(i), COLOUR_NAMES[PALETTE[number - 1]])
    pick(game, PALETTE[SOLUTION[last] - 1])
    game.wait_text("Text2", "0")

    def ring():
        game.press_action(cell(last), BUTTON_ROLES, f"cell {last}")
        game.wait_text_matching("Label3", SOLVED_MESSAGE)
    return ring


BEEPS = {"fault": fault, "solved": solved_board}


def heard(server, mark, players, expected):
    """The streams opened since mark once QUIET_SECONDS have passed without
    a new one, and who played each (a name from players {pid: name}, else
    the uploader's binary and id), from the samples uploaded meanwhile.

    Where a sound is expected, the quiet time starts at its stream, which a
    loaded machine may open late; where none is, at once."""
    if expected != NOBODY:
        with contextlib.suppress(TestFailure):
            game_window.wait_for("a stream on the sound server",
                                 lambda: (bool(server.streams_since(mark)), server.streams_since(mark)))
    streams = server.streams_since(mark)
    deadline = time.monotonic() + QUIET_SECONDS
    while time.monotonic() < deadline:
        time.sleep(0.1)
        if len(server.streams_since(mark)) != len(streams):
            streams = server.streams_since(mark)
            deadline = time.monotonic() + QUIET_SECONDS
    samples = [(players.get(sample.get("application.process.id"),
                            f"{sample.get('application.process.binary')} {sample.get('application.process.id')}"),
                sample.get("name"), sample.get("media.filename"))
               for sample in server.samples_since(mark)]
    return streams, samples


def play(game, beep, server, players, expected):
    """Rings the beep once everything before it is done, and returns what
    heard() heard of it."""
    ring = BEEPS[beep](game)
    check(not server.streams_since(0), f"a sound played before the {beep} beep")
    mark = server.mark()
    ring()
    return heard(server, mark, players, expected)


def judge(expected, streams, samples, theme_folder):
    """Checks the beep's streams and samples against who was expected to
    play; returns what was heard, in words."""
    if expected == NOBODY:
        check(not streams, f"the beep played {len(streams)} sound(s), expected none; played: {samples}")
        return "no sound"
    check(len(streams) == 1, f"the beep played {len(streams)} sound(s), expected one by {expected}; "
          f"played: {samples}")
    check(len(samples) == 1, f"the beep's sound came from {len(samples)} uploaded sample(s), expected one "
          f"by {expected}: {samples}")
    player, event, filename = samples[0]
    check(player == expected, f"the beep's sound was played by {player} ({event}), expected {expected} "
          f"({EVENT[expected]})")
    check(event == EVENT[expected], f"{player} played {event!r}, expected {EVENT[expected]!r}")
    if theme_folder is not None:
        check((filename or "").startswith(theme_folder + os.sep),
              f"the sound came from {filename}, not from the theme in {theme_folder}")
    return f"one sound, {event}, by {player}"


def run_case(name, case, executable, runtime_dir, display_name):
    environment = xsession.private_environment(runtime_dir)
    server = sound_server.SoundServer(os.path.join(runtime_dir, "sound"), environment)
    with contextlib.ExitStack() as running:
        running.callback(server.stop)
        theme_folder = own_theme(environment) if case.theme else None
        game_environment = sound_server.audible(
            xsession.game_environment(display_name or "", runtime_dir, accessibility=True), server.address)
        players = {}
        compositor_bell = False
        if case.where == "x-server":
            if case.xsettings is not None:
                running.callback(xsettings.XSettingsManager(display_name, case.xsettings).stop)
            window_display = display_name
        else:
            mutter = compositor.Mutter(runtime_dir, server.address, case.desktop)
            running.callback(mutter.stop)
            running.enter_context(settings_portal.running(case.desktop, environment))
            players[str(mutter.process.pid)] = MUTTER
            compositor_bell = SYSTEM_BELL in mutter.wayland_interfaces()
            game_environment.update(mutter.client_environment())
            if case.where == "wayland":
                game_environment["QT_QPA_PLATFORM"] = "wayland"
                game_environment.pop("DISPLAY")
            window_display = None
        expected = expected_player(case, compositor_bell)
        game = game_window.Game(executable, window_display, runtime_dir, environment=game_environment)
        running.callback(xsession.stop, game.process)
        players[str(game.process.pid)] = GAME
        streams, samples = play(game, case.beep, server, players, expected)
        outcome = judge(expected, streams, samples, theme_folder)
        where = f"{case.where}, the compositor {'offers' if compositor_bell else 'offers no'} {SYSTEM_BELL}" \
            if case.where != "x-server" else case.where
        print(f"{name} ({where}): {outcome}")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in CASES:
        sys.exit(__doc__)
    name, executable = sys.argv[1], os.path.abspath(sys.argv[2])
    case = CASES[name]
    inside = xsession.private_bus_session()
    if inside is None:
        again = [sys.executable, os.path.abspath(__file__), *sys.argv[1:]]
        with xsession.work_folder("porukano-bell-") as runtime_dir:
            if case.where != "x-server":
                return xsession.run_on_private_bus(again, runtime_dir, "")
            with xsession.x_server(os.path.join(runtime_dir, "xvfb.log")) as display_name:
                return xsession.run_on_private_bus(again, runtime_dir, display_name)
    runtime_dir, display_name = inside
    if display_name:
        os.environ["DISPLAY"] = display_name
    try:
        run_case(name, case, executable, runtime_dir, display_name or None)
    except Skip as reason:
        print(f"SKIP: {reason}")
        return SKIP
    except (TestFailure, xsession.XSessionError) as failure:
        xsession.report_failure(failure, None, f"bell_{name}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
