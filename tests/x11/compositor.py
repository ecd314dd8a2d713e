"""GNOME's compositor, mutter, run headless as the test's own desktop.

A real compositor is what renders the bell on GNOME: an X bell rung on its
Xwayland, or a Wayland client's bell where mutter offers one, becomes the
desktop's alert sound (the sound theme's "bell-window-system", through
libcanberra and the sound server), a flash or nothing, as the desktop's
settings say. So mutter runs as a Wayland display server with a virtual
monitor and no GPU (--headless --wayland --virtual-monitor, the same on
mutter 43 and 48), with its Xwayland, on the session bus it is started on.

It runs in the test's private environment, with two changes: the sound
server is the test's own (sound_server.py) and libcanberra may play, and
its settings come from a keyfile inside the private home rather than from
memory, so that a test can set them before mutter starts. Its Wayland
socket is in the private runtime folder under a name of the test's own; its
X display is whichever mutter finds free, which it logs ("Using public X11
display :N", mutter 43 and 48 alike), and the X authority it writes is in
the runtime folder too.

mutter makes the folder X servers put their sockets in if it is missing, but
leaves it as the umask makes it, and then refuses it as not writable by
all; so it is made here first, as an X server makes it.
"""

import glob
import os
import re
import shutil
import subprocess
import time

from Xlib import display as xdisplay

import sound_server
import xsession

START_SECONDS = 30
WIDTH, HEIGHT = 1280, 1024
X11_SOCKET_FOLDER = "/tmp/.X11-unix"

_X_DISPLAY = re.compile(r"Using public X11 display (:\d+)")


class CompositorError(xsession.XSessionError):
    pass


def settings_keyfile(environment, settings):
    """Writes the GSettings keyfile of the home in environment: settings is
    {(schema, key): value}, each value in GVariant text ("false", "'name'")."""
    path = os.path.join(environment["XDG_CONFIG_HOME"], "glib-2.0", "settings", "keyfile")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    groups = {}
    for (schema, key), value in settings.items():
        groups.setdefault(schema.replace(".", "/"), []).append(f"{key}={value}")
    with open(path, "w", encoding="utf-8") as keyfile:
        for group, lines in groups.items():
            keyfile.write(f"[{group}]\n" + "".join(line + "\n" for line in lines) + "\n")
    return path


def _ensure_x11_socket_folder():
    try:
        os.mkdir(X11_SOCKET_FOLDER, 0o1777)
        os.chmod(X11_SOCKET_FOLDER, 0o1777)
    except FileExistsError:
        pass


class Mutter:
    """mutter on the current session bus, ready for clients; stop() ends it."""

    def __init__(self, runtime_dir, sound_server_address, settings):
        if shutil.which("mutter") is None:
            raise CompositorError("mutter is not installed")
        self.runtime_dir = runtime_dir
        environment = dict(sound_server.audible(xsession.private_environment(runtime_dir), sound_server_address),
                           GSETTINGS_BACKEND="keyfile")
        for variable in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"):
            environment.pop(variable, None)
        settings_keyfile(environment, settings)
        self.wayland_display = "porukano-wayland"
        self.log_path = os.path.join(runtime_dir, "mutter.log")
        _ensure_x11_socket_folder()
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(
                ["mutter", "--headless", "--wayland", "--virtual-monitor", f"{WIDTH}x{HEIGHT}",
                 "--wayland-display", self.wayland_display],
                env=environment, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        try:
            self.display_name = self._wait("its X display", self._x_display)
            self.xauthority = self._wait("its X authority file", self._x_authority)
            # This test's own X connections to the display need it too.
            os.environ["XAUTHORITY"] = self.xauthority
            self._wait("its Wayland socket", lambda: os.path.exists(
                os.path.join(runtime_dir, self.wayland_display)) or None)
            self._wait("it to manage its X display", self._managing)
        except BaseException:
            self.stop()
            raise

    def _wait(self, description, probe):
        deadline = time.monotonic() + START_SECONDS
        while True:
            if self.process.poll() is not None:
                raise CompositorError(f"mutter ended with status {self.process.returncode} "
                                      f"before {description} was there: {self.log_tail()}")
            found = probe()
            if found:
                return found
            if time.monotonic() > deadline:
                raise CompositorError(f"mutter gave no {description} within {START_SECONDS} s: {self.log_tail()}")
            time.sleep(0.1)

    def _x_display(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            found = _X_DISPLAY.search(log.read())
        return found and found[1]

    def _x_authority(self):
        files = glob.glob(os.path.join(self.runtime_dir, ".mutter-Xwaylandauth.*"))
        return files[0] if len(files) == 1 else None

    def _managing(self):
        """Whether mutter manages its Xwayland, as a window manager says on
        the root window; connecting starts Xwayland where mutter starts it
        on demand."""
        try:
            connection = xdisplay.Display(self.display_name)
        except Exception:  # Xwayland not answering yet
            return None
        try:
            check = connection.screen().root.get_full_property(
                connection.intern_atom("_NET_SUPPORTING_WM_CHECK"), 0)
            return bool(check and check.value)
        finally:
            connection.close()

    def client_environment(self):
        """What a client of this compositor needs on top of its environment:
        both displays, and the X authority."""
        return {"DISPLAY": self.display_name, "XAUTHORITY": self.xauthority,
                "WAYLAND_DISPLAY": self.wayland_display}

    def wayland_interfaces(self):
        """The names of the globals the compositor offers Wayland clients,
        as wayland-info (package wayland-utils) lists them."""
        if shutil.which("wayland-info") is None:
            raise CompositorError("wayland-info (package wayland-utils) is not installed")
        environment = dict(xsession.private_environment(self.runtime_dir), WAYLAND_DISPLAY=self.wayland_display)
        listed = subprocess.run(["wayland-info"], env=environment, capture_output=True, text=True,
                                timeout=START_SECONDS, check=False)
        if listed.returncode != 0:
            raise CompositorError(f"wayland-info failed: {listed.stderr.strip()}")
        return set(re.findall(r"interface: '(\w+)'", listed.stdout))

    def log_tail(self, lines=5):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            return " | ".join(log.read().splitlines()[-lines:])

    def stop(self):
        """Asks mutter to end, which stops its Xwayland and removes its
        sockets and locks; ends it if it hangs."""
        xsession.stop(self.process)
