"""A private X server and the game's window on it, driven by real X input.

Shared by the tests that run the built game on Xvfb. There is no window
manager, so what one would do is done here directly: closing the window
sends it WM_DELETE_WINDOW, as a close button does (destroying it would not
let Qt close normally), and asking whether the program still answers sends
it _NET_WM_PING, which Qt answers to the root window.

A test that reads the game through the accessibility bus runs itself again
on a private session bus (run_on_private_bus), so that runs in parallel never
meet.

Run as a script it closes one window: xsession.py close DISPLAY WINDOW_ID.
"""

import contextlib
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, XK, display as xdisplay, protocol
from Xlib.ext import xtest

WAIT_SECONDS = 20
STOP_SECONDS = 5
XK.load_keysym_group("xkb")  # ISO_Left_Tab and the like


class XSessionError(Exception):
    pass


class TestFailure(Exception):
    """A check of the game that did not hold."""


def run_with_x_server(run, *arguments):
    """run(*arguments, runtime_dir, display_name) with a private runtime
    folder and X server, both gone after; returns what run returns."""
    with work_folder("porukano-x-") as runtime_dir, \
            x_server(os.path.join(runtime_dir, "xvfb.log")) as display_name:
        return run(*arguments, runtime_dir, display_name)


@contextlib.contextmanager
def work_folder(prefix):
    """A private folder (mode 0700) for logs and the runtime folder, removed after."""
    path = tempfile.mkdtemp(prefix=prefix)
    try:
        yield path
    finally:
        shutil.rmtree(path, ignore_errors=True)


@contextlib.contextmanager
def x_server(log_path, width=1280, height=1024):
    """Xvfb on a free display, stopped after; yields the display name (":N")."""
    server, display_name = start_x_server(log_path, width, height)
    try:
        yield display_name
    finally:
        stop(server)


def start_x_server(log_path, width=1280, height=1024):
    """Starts Xvfb on a free display that the server picks itself, in the
    private_environment of the log's folder, which is the test's own.

    Returns the server's process and the display name (":N").
    """
    read_end, write_end = os.pipe()
    with open(log_path, "w") as log:
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-dpi", "96", "-nolisten", "tcp", "-noreset"],
            env=private_environment(os.path.dirname(os.path.abspath(log_path))),
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=log)
    os.close(write_end)
    number = b""
    deadline = time.monotonic() + WAIT_SECONDS
    try:
        while not number.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or not select.select([read_end], [], [], remaining)[0]:
                raise XSessionError("Xvfb did not report its display")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise XSessionError("Xvfb exited before reporting its display")
            number += chunk
    except XSessionError:
        server.kill()
        server.wait()
        raise
    finally:
        os.close(read_end)
    return server, ":" + number.decode().strip()


def stop(process):
    """Ends a process this test started, if it still runs: asked first, so
    that an X server removes its lock file, then killed."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=STOP_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
    process.wait()


# What a desktop session sets that would have a program under test take the
# player's own look, input method, sound server or braille display.
DESKTOP_VARIABLES = (
    "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
    "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
    "QT_IM_MODULE", "QT_IM_MODULES", "GTK_IM_MODULE", "XMODIFIERS", "IBUS_ADDRESS", "XCOMPOSEFILE",
    "PULSE_SINK", "PULSE_COOKIE", "PULSE_PROP", "BRLAPI_HOST", "BRLAPI_AUTH", "SPEECHD_ADDRESS",
)


def private_environment(runtime_dir):
    """The environment a test runs its programs in, the game and the desktop
    services it needs alike, none of which may read the player's settings
    or make a sound on the player's device.

    A home and XDG folders inside the runtime folder stand for the player's,
    with an in-memory settings store (GSettings) in place of the player's.
    The bell has no sound theme (no such libcanberra driver), so the game
    rings the X bell of the private X server, which sounds nowhere; and no
    sound server is reachable, so none is found or started either.
    """
    home = os.path.join(runtime_dir, "home")
    folders = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
               "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
               "XDG_CACHE_HOME": os.path.join(home, ".cache"),
               "XDG_STATE_HOME": os.path.join(home, ".local", "state")}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)
    environment = dict(os.environ, **folders, XDG_RUNTIME_DIR=runtime_dir, GSETTINGS_BACKEND="memory",
                       CANBERRA_DRIVER="none", PULSE_SERVER="unix:" + os.path.join(runtime_dir, "no-sound-server"))
    for variable in DESKTOP_VARIABLES:
        environment.pop(variable, None)
    return environment


# On top of the game's environment: GNOME's dark style, as a GNOME desktop
# set to dark shows the game, through Qt's GTK 3 platform theme (package
# qt6-gtk-platformtheme).
GNOME_DARK = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}


def game_environment(display_name, runtime_dir, accessibility=False):
    """The environment to run the game in: private_environment, this display
    and the xcb platform.

    Without accessibility the game gets no session bus, so that none is
    started on the display's behalf; with it, the game keeps the private bus
    of run_on_private_bus and shows itself on the accessibility bus.
    """
    environment = dict(private_environment(runtime_dir), DISPLAY=display_name, QT_QPA_PLATFORM="xcb")
    if accessibility:
        environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    else:
        environment["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
    for variable in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_ENABLE_HIGHDPI_SCALING", "QT_FONT_DPI", "WAYLAND_DISPLAY"):
        environment.pop(variable, None)
    return environment


_RUNTIME_VARIABLE = "PORUKANO_X_RUNTIME"
_DISPLAY_VARIABLE = "PORUKANO_X_DISPLAY"


def run_on_private_bus(command, runtime_dir, display_name):
    """Runs command on a session bus of its own and returns its status.

    The accessibility bus puts its socket in the runtime folder, so a private
    runtime folder and session bus keep parallel runs apart. The command
    finds both again with private_bus_session(). The bus and its services
    (the accessibility bus and registry) run in private_environment, and get
    no DISPLAY: they would outlive the X server by a moment and complain.
    """
    environment = private_environment(runtime_dir)
    environment[_RUNTIME_VARIABLE] = runtime_dir
    environment[_DISPLAY_VARIABLE] = display_name
    for variable in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
        environment.pop(variable, None)
    return subprocess.run(["dbus-run-session", "--", *command], env=environment, check=False).returncode


def private_bus_session():
    """(runtime folder, display name) inside run_on_private_bus, else None."""
    if _RUNTIME_VARIABLE not in os.environ:
        return None
    return os.environ[_RUNTIME_VARIABLE], os.environ[_DISPLAY_VARIABLE]


def report_failure(failure, picture, name):
    """Says why a test failed, keeping its last screen grab, if it has one,
    in NAME_failure.png."""
    if picture is not None:
        path = f"{name}_failure.png"
        picture.save(path)
        print(f"the last screen grab is in {path}", file=sys.stderr)
    print(f"FAIL: {failure}", file=sys.stderr)


class Picture:
    """Pixels of a window as the X server holds them: 32 bits a pixel,
    blue-green-red-unused (the visual Session checks for)."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def pixel(self, x, y):
        """The colour (red, green, blue) at x, y from the picture's corner."""
        offset = 4 * (y * self.width + x)
        blue, green, red = self.data[offset:offset + 3]
        return red, green, blue

    def patch(self, point, radius=3):
        """The one colour of the square around point, or the colours found."""
        x, y = point
        colours = {self.pixel(x + dx, y + dy)
                   for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1)}
        return colours.pop() if len(colours) == 1 else sorted(colours)

    def save(self, path):
        """Writes the picture as a PNG file, so that a failure leaves a picture."""
        rows = []
        for y in range(self.height):
            row = self.data[4 * y * self.width:4 * (y + 1) * self.width]
            rows.append(bytes(b for x in range(self.width)
                              for b in (row[4 * x + 2], row[4 * x + 1], row[4 * x])))
        _write_png(path, self.width, self.height, rows)


def _write_png(path, width, height, rgb_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = b"".join(b"\0" + row for row in rgb_rows)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw)))
        out.write(chunk(b"IEND", b""))


class Session:
    """One connection to the X server: finding, pinging and closing a
    window, its pixels, and XTest input."""

    def __init__(self, display_name):
        self.display = xdisplay.Display(display_name)
        screen = self.display.screen()
        self.root = screen.root
        visual = next(v for d in screen.allowed_depths if d.depth == screen.root_depth
                      for v in d.visuals if v.visual_id == screen.root_visual)
        if (visual.red_mask, visual.green_mask, visual.blue_mask) != (0xFF0000, 0xFF00, 0xFF):
            raise XSessionError("the X server's visual is not 24-bit RGB")
        # Qt answers a ping by sending it on to the root window.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.atom = {name: self.display.intern_atom(name)
                     for name in ("WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_PING", "_NET_WM_PID",
                                  "_NET_WM_NAME", "UTF8_STRING")}
        self._ping_serial = 0
        self._spare_keycodes = []
        self._unicode_keycodes = {}

    # Windows

    def find_window(self, pid, process=None, timeout=WAIT_SECONDS):
        """The viewable top-level window of process `pid`, once it is there."""
        def owned(child):
            if process is not None and process.poll() is not None:
                raise XSessionError(f"the program ended with status {process.returncode} before its window showed")
            owner = child.get_full_property(self.atom["_NET_WM_PID"], X.AnyPropertyType)
            return owner and owner.value[0] == pid
        return self.find_window_where(owned, f"of process {pid}", timeout)

    def find_window_where(self, matches, what, timeout=WAIT_SECONDS):
        """The first viewable top-level window that matches(window), once
        it is there; what names it in the failure."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for child in self.root.query_tree().children:
                try:
                    if child.get_attributes().map_state == X.IsViewable and matches(child):
                        return child
                except XSessionError:
                    raise
                except Exception:  # the window went away while we looked
                    continue
            time.sleep(0.05)
        raise XSessionError(f"no window {what} showed within {timeout} s")

    def title(self, window):
        """The window's caption, as a window manager would show it."""
        name = window.get_full_property(self.atom["_NET_WM_NAME"], self.atom["UTF8_STRING"])
        if name is None:
            return window.get_wm_name() or ""
        value = name.value
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else value

    def origin(self, window):
        """The window's top-left corner on the screen."""
        position = window.translate_coords(self.root, 0, 0)
        return -position.x, -position.y

    def ping(self, window, timeout=WAIT_SECONDS):
        """Whether the program behind `window` answers a _NET_WM_PING in time.

        Qt answers from its event loop, so the answer means the program is
        handling events, not merely that its window exists.
        """
        self._ping_serial += 1
        stamp = self._ping_serial
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom["WM_PROTOCOLS"],
            data=(32, [self.atom["_NET_WM_PING"], stamp, window.id, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.display.flush()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.display.pending_events():
                answer = self.display.next_event()
                if (answer.type == X.ClientMessage and answer.client_type == self.atom["WM_PROTOCOLS"]
                        and answer.data[1][0] == self.atom["_NET_WM_PING"] and answer.data[1][1] == stamp):
                    return True
            select.select([self.display.fileno()], [], [], 0.05)
        return False

    def close(self, window):
        """Asks the window to close, as a window manager's close button does."""
        protocols = window.get_wm_protocols() or []
        if self.atom["WM_DELETE_WINDOW"] not in protocols:
            raise XSessionError("the window does not take part in WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom["WM_PROTOCOLS"],
            data=(32, [self.atom["WM_DELETE_WINDOW"], X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.display.flush()

    def close_and_wait(self, window, process, timeout=WAIT_SECONDS):
        """Closes the window and returns the program's exit status."""
        self.close(window)
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise XSessionError("the game did not end after its window was closed") from None

    def grab(self, window, x=0, y=0, width=None, height=None):
        """A Picture of a rectangle of the window; by default the whole window."""
        if width is None or height is None:
            geometry = window.get_geometry()
            width, height = geometry.width - x, geometry.height - y
        return Picture(width, height, window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data)

    def settled_grab(self, window, ready, process=None, timeout=WAIT_SECONDS):
        """A Picture of the window once ready(picture) holds and two grabs
        in a row are the same: the window is drawn and stays so."""
        deadline = time.monotonic() + timeout
        previous = None
        while time.monotonic() < deadline:
            if process is not None and process.poll() is not None:
                raise XSessionError(f"the program ended with status {process.returncode}")
            picture = self.grab(window)
            if ready(picture) and previous is not None and picture.data == previous.data:
                return picture
            previous = picture
            time.sleep(0.1)
        raise XSessionError("the window never settled")

    def rgb(self, window, x, y):
        """The colour (red, green, blue) of one pixel of the window."""
        return self.grab(window, x, y, 1, 1).pixel(0, 0)

    # Input, through XTest: to the program it is the same as a real device.

    def move(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=x, y=y)

    def press(self, button):
        xtest.fake_input(self.display, X.ButtonPress, button)

    def release(self, button):
        xtest.fake_input(self.display, X.ButtonRelease, button)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.press(button)
        self.release(button)
        self.display.sync()

    def key(self, name, modifiers=()):
        """Presses and releases a key given by its keysym name ("Return",
        "a"), holding the modifier keys named ("Control_L", "Shift_L")."""
        keysym = XK.string_to_keysym(name)
        if keysym == 0:
            raise XSessionError(f"no keysym is called {name}")
        self._press_keysym(keysym, tuple(XK.string_to_keysym(m) for m in modifiers))

    def type(self, text):
        """Types text key by key; characters the keyboard lacks must have
        been given keys with add_characters first."""
        for character in text:
            keycode = self._unicode_keycodes.get(character)
            if keycode is not None:
                self._tap(keycode, ())
            else:
                self._press_keysym(_keysym_of(character), ())

    def add_characters(self, characters):
        """Binds each character the keyboard cannot type to an unused key.

        Do this before the program starts, so that it reads the new keyboard
        map with the rest.
        """
        if not self._spare_keycodes:
            first = self.display.display.info.min_keycode
            count = self.display.display.info.max_keycode - first + 1
            mapping = self.display.get_keyboard_mapping(first, count)
            self._spare_keycodes = [first + i for i, row in enumerate(mapping) if not any(row)]
        for character in characters:
            if character in self._unicode_keycodes or self._typeable(character):
                continue
            if not self._spare_keycodes:
                raise XSessionError("no unused key is left for " + repr(character))
            keycode = self._spare_keycodes.pop()
            keysym = _keysym_of(character)
            self.display.change_keyboard_mapping(keycode, [(keysym, keysym, keysym, keysym)])
            self._unicode_keycodes[character] = keycode
        self.display.sync()

    def release_everything(self):
        """Releases every mouse button and modifier, in case one is held."""
        for button in (1, 2, 3):
            self.release(button)
        for name in ("Shift_L", "Control_L", "Alt_L"):
            keycode = self.display.keysym_to_keycode(XK.string_to_keysym(name))
            if keycode:
                xtest.fake_input(self.display, X.KeyRelease, keycode)
        self.display.sync()

    def _typeable(self, character):
        keysym = _keysym_of(character)
        keycode = self.display.keysym_to_keycode(keysym)
        return keycode != 0 and keysym in (self.display.keycode_to_keysym(keycode, 0),
                                           self.display.keycode_to_keysym(keycode, 1))

    def _press_keysym(self, keysym, modifier_keysyms):
        keycode = self.display.keysym_to_keycode(keysym)
        if keycode == 0:
            raise XSessionError(f"no key types keysym {keysym:#x}")
        shifted = self.display.keycode_to_keysym(keycode, 0) != keysym
        modifiers = list(modifier_keysyms)
        if shifted:
            modifiers.append(XK.string_to_keysym("Shift_L"))
        self._tap(keycode, modifiers)

    def _tap(self, keycode, modifier_keysyms):
        held = [self.display.keysym_to_keycode(m) for m in modifier_keysyms]
        for modifier in held:
            xtest.fake_input(self.display, X.KeyPress, modifier)
        xtest.fake_input(self.display, X.KeyPress, keycode)
        xtest.fake_input(self.display, X.KeyRelease, keycode)
        for modifier in reversed(held):
            xtest.fake_input(self.display, X.KeyRelease, modifier)
        self.display.sync()


def _keysym_of(character):
    code = ord(character)
    if 0x20 <= code <= 0x7E or 0xA0 <= code <= 0xFF:
        return code
    return 0x01000000 | code


def main(arguments):
    if len(arguments) != 3 or arguments[0] != "close":
        sys.exit("usage: xsession.py close DISPLAY WINDOW_ID")
    session = Session(arguments[1])
    session.close(session.display.create_resource_object("window", int(arguments[2], 0)))


if __name__ == "__main__":
    main(sys.argv[1:])
