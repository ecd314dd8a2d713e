"""Orca, the screen reader, listening to the game on the private buses, and
what it says.

Orca gets a home, configuration, data, cache and state folders of its own
inside the test's private runtime folder, and an in-memory settings store,
so it reads and writes none of the player's settings. Braille and Orca's
own sounds are off, so that it reaches no braille display nor sound device.

Orca speaks through a speech server of the test's own, started before it
and stopped after: Speech Dispatcher with a configuration, socket, logs and
home inside the runtime folder, and one voice, whose synthesis command only
writes the text down; its sound output, which it never uses, is the null
device. So whatever voices the machine has installed (espeak-ng, which waits
for a sound device), nothing is played, and an utterance is done as soon as
it is sent. Orca finds the server by its address alone and may not start
one of its own: the spawn command it would run refuses. Once Orca says it
is on, the test checks that this server was asked to say it.

What Orca says is read from its debug log, where each utterance is a SPEECH
OUTPUT line. Orca writes that log through a buffer it only empties at exit,
unless the log is a terminal: so the log goes to a pseudo-terminal, which
makes it write line by line, and a thread reads it as it comes.

Orca refuses to start while another Orca runs as the same user, so tests
that use it must not run at the same time; where it can, Orca runs in a
process namespace of its own, which keeps the user's own Orca out of sight.
"""

import contextlib
import os
import pty
import random
import re
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time
import tty

import xsession

START_SECONDS = 30
STOP_SECONDS = 5

# One utterance, as Orca 43 and 48 log it: the text in quotes, then the
# voice it is spoken in. Orca runs in the C locale, so that its own words
# (roles, "Screen reader on") are the same everywhere.
_SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*\{.*\}\s*$")


class OrcaError(xsession.XSessionError):
    pass


# The speech server's configuration: one module, and no other whatever is
# installed. Speech Dispatcher hands every output module a sound output; the
# OSS one opens the device named and nothing else (no sound library, no
# sound server), and this module never writes to it.
_SPEECH_SERVER_CONFIGURATION = """\
AudioOutputMethod "oss"
AudioOSSDevice "/dev/null"
AddModule "silent" "sd_generic" "silent.conf"
DefaultModule "silent"
"""
# The module's one voice; its synthesis command only adds the text to a file
# (the letters that its Latin-1 voice lacks as "?"), so that the test sees
# that the server was asked to speak. A command without the text in it
# would run for the first utterance alone.
_SILENT_MODULE_CONFIGURATION = """\
GenericExecuteSynth "printf '%s\\n' \\'$DATA\\' >>'{spoken}'"
GenericLanguage "en" "english" "UTF-8"
AddVoice "en" "MALE1" "silent"
"""


class SpeechServer:
    """Speech Dispatcher of the test's own, in a folder of the runtime
    folder, that plays nothing; clients reach it at address."""

    def __init__(self, runtime_dir):
        self.folder = os.path.join(runtime_dir, "speech")
        configuration = os.path.join(self.folder, "configuration")
        os.makedirs(os.path.join(configuration, "modules"))
        self._spoken = os.path.join(self.folder, "spoken")
        with open(os.path.join(configuration, "speechd.conf"), "w") as out:
            out.write(_SPEECH_SERVER_CONFIGURATION)
        with open(os.path.join(configuration, "modules", "silent.conf"), "w") as out:
            out.write(_SILENT_MODULE_CONFIGURATION.format(spoken=self._spoken))
        self._socket = os.path.join(self.folder, "speechd.sock")
        self.address = "unix_socket:" + self._socket
        logs = os.path.join(self.folder, "logs")
        os.makedirs(logs)
        command = ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", configuration,
                   "--communication-method", "unix_socket", "--socket-path", self._socket,
                   "--pid-file", os.path.join(self.folder, "speechd.pid"), "--log-dir", logs]
        with open(os.path.join(logs, "output.log"), "wb") as output:
            # Its own session, so that its modules end with it.
            self.process = subprocess.Popen(command, env=xsession.private_environment(self.folder),
                                            start_new_session=True, stdin=subprocess.DEVNULL,
                                            stdout=output, stderr=subprocess.STDOUT)

    def wait_ready(self, timeout=START_SECONDS):
        """Waits until the server takes connections."""
        deadline = time.monotonic() + timeout
        while True:
            if self.process.poll() is not None:
                raise OrcaError(f"the speech server ended with status {self.process.returncode}")
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
                try:
                    client.connect(self._socket)
                    return
                except OSError:
                    pass
            if time.monotonic() > deadline:
                raise OrcaError(f"the speech server took no connection within {timeout} s")
            time.sleep(0.05)

    def wait_spoken(self, what, timeout=START_SECONDS):
        """Waits until the server has been asked to speak: what a client
        said reached this server."""
        deadline = time.monotonic() + timeout
        while not os.path.exists(self._spoken):
            if time.monotonic() > deadline:
                raise OrcaError(f"the test's speech server was not asked to speak {what} within {timeout} s")
            time.sleep(0.05)

    def log_paths(self):
        """The server's output before it logs to its file, that file, and the module's log."""
        logs = os.path.join(self.folder, "logs")
        return [os.path.join(logs, name) for name in ("output.log", "speech-dispatcher.log", "silent.log")]

    def stop(self):
        """Asks the server to end, then ends it and its modules if it hangs."""
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=STOP_SECONDS)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()


class Orca:
    """A running Orca and everything it has said so far, in order."""

    def __init__(self, runtime_dir, display_name, log_path, speech_address):
        self._home = os.path.join(runtime_dir, "orca-home")
        environment = dict(os.environ, DISPLAY=display_name, HOME=self._home,
                           XDG_CONFIG_HOME=os.path.join(self._home, "config"),
                           XDG_DATA_HOME=os.path.join(self._home, "data"),
                           XDG_CACHE_HOME=os.path.join(self._home, "cache"),
                           XDG_STATE_HOME=os.path.join(self._home, "state"),
                           GSETTINGS_BACKEND="memory", LC_ALL="C.UTF-8", LANGUAGE="",
                           # The test's speech server, and a spawn command that refuses.
                           SPEECHD_ADDRESS=speech_address, SPEECHD_CMD=shutil.which("false") or "false")
        for variable in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            os.makedirs(environment[variable])
        self._said = []
        self._heard = threading.Condition()
        self._log = open(log_path, "wb")
        self._master, self._slave = pty.openpty()
        tty.setraw(self._slave)  # the log as it is written, no line ending changed
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        command = ["orca", "--disable", "braille", "--disable", "sound", "--debug-file", os.ttyname(self._slave)]
        self.process = subprocess.Popen(
            _in_own_process_namespace(command), env=environment, start_new_session=True,
            stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT)

    def _read(self):
        pending = b""
        while True:
            try:
                data = os.read(self._master, 65536)
            except OSError:  # the terminal is closed
                break
            if not data:
                break
            self._log.write(data)
            self._log.flush()
            pending += data
            *lines, pending = pending.split(b"\n")
            utterances = [m.group(1) for m in (_SPEECH.search(line.decode("utf-8", "replace"))
                                                for line in lines) if m]
            if utterances:
                with self._heard:
                    self._said.extend(utterances)
                    self._heard.notify_all()

    def mark(self):
        """Where the speech so far ends, for since() and wait_for()."""
        with self._heard:
            return len(self._said)

    def since(self, mark):
        """The utterances after mark."""
        with self._heard:
            return list(self._said[mark:])

    def wait_for(self, description, pattern, mark=0, timeout=START_SECONDS):
        """Waits until Orca has said something matching pattern after mark:
        within one utterance, or across the utterances that follow one another
        (a name, then a description). Returns the speech after mark."""
        deadline = time.monotonic() + timeout
        compiled = re.compile(pattern, re.DOTALL)
        with self._heard:
            while True:
                said = self._said[mark:]
                if compiled.search("\n".join(said)):
                    return said
                if self.process.poll() is not None:
                    raise OrcaError(f"Orca ended with status {self.process.returncode} "
                                    f"before saying {description}; it said {said!r}")
                remaining = deadline - time.monotonic()
                if remaining <= 0:
                    raise OrcaError(f"Orca did not say {description} ({pattern!r}); it said {said!r}")
                self._heard.wait(remaining)

    def stop(self):
        """Asks Orca to end as a user does (Ctrl+C), then ends it if it hangs."""
        if self._log.closed:
            return
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGINT)
            try:
                self.process.wait(timeout=STOP_SECONDS)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        os.close(self._slave)  # the reader then finds the terminal closed
        self._reader.join(timeout=STOP_SECONDS)
        os.close(self._master)
        self._log.close()
        shutil.rmtree(self._home, ignore_errors=True)


def _in_own_process_namespace(command):
    """command in a process namespace of its own where the system allows one
    (as root, outside a chroot): there Orca sees no other Orca of the same
    user, such as the user's own screen reader. Elsewhere command as it is."""
    wrapper = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    try:
        allowed = subprocess.run([*wrapper, "true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 timeout=STOP_SECONDS, check=False).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        allowed = False
    return [*wrapper, *command] if allowed else command


# Another test run's Orca (in another chroot of the same machine, say) ends
# within a test's time, so a start refused for it is tried again until then.
TURN_SECONDS = 150


def _keep(path_or_paths, kept, what):
    """Copies a log (or several, one after the other) to kept, for a failed test."""
    paths = [path_or_paths] if isinstance(path_or_paths, str) else path_or_paths
    with open(kept, "wb") as out:
        for path in paths:
            with contextlib.suppress(FileNotFoundError), open(path, "rb") as log:
                shutil.copyfileobj(log, out)
    print(f"{what} is in {kept}", file=sys.stderr)


@contextlib.contextmanager
def _speech_server(runtime_dir, kept_log):
    """The test's own speech server, taking connections, stopped after. When
    the test fails, its logs are kept as kept_log."""
    if shutil.which("speech-dispatcher") is None:
        raise OrcaError("speech-dispatcher is not installed")
    server = SpeechServer(runtime_dir)
    try:
        server.wait_ready()
        yield server
    except BaseException:
        _keep(server.log_paths(), kept_log, "The speech server's log")
        raise
    finally:
        server.stop()


@contextlib.contextmanager
def running(runtime_dir, display_name, kept_log, kept_speech_log):
    """Orca, started and ready to speak (it has said so, to the test's own
    speech server), stopped after, and the server with it.

    While another Orca of this user runs, Orca refuses to start; the start is
    tried again, at a random pace so that two waiting runs do not meet again,
    until TURN_SECONDS have passed. When the test fails, Orca's debug log is
    kept as kept_log and the speech server's as kept_speech_log.
    """
    if shutil.which("orca") is None:
        raise OrcaError("orca is not installed")
    log_path = os.path.join(runtime_dir, "orca.log")
    with _speech_server(runtime_dir, kept_speech_log) as server:
        deadline = time.monotonic() + TURN_SECONDS
        while True:
            orca = Orca(runtime_dir, display_name, log_path, server.address)
            try:
                orca.wait_for("that it is on", r"Screen reader on")
                break
            except OrcaError:
                orca.stop()
                with open(log_path, encoding="utf-8", errors="replace") as log:
                    refused = "Another screen reader process is already running" in log.read()
                if not refused:
                    _keep(log_path, kept_log, "Orca's debug log")
                    raise
                if time.monotonic() > deadline:
                    raise OrcaError("another Orca runs as this user, and Orca will not start beside it") from None
                time.sleep(random.uniform(1.0, 3.0))
        try:
            server.wait_spoken("that Orca is on")
            yield orca
        except BaseException:
            orca.stop()
            _keep(log_path, kept_log, "Orca's debug log")
            raise
        finally:
            orca.stop()
