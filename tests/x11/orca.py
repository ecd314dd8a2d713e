"""Orca, the screen reader, listening to the game on the private buses, and
what it says.

Orca gets a home, configuration, data, cache and state folders of its own
inside the test's private runtime folder, and an in-memory settings store,
so it reads and writes none of the player's settings. Braille and Orca's
own sounds are off, so that it reaches no braille display nor sound device.

Orca speaks through a speech server of the test's own (speech_server.py),
started before it and stopped after, on a socket inside the runtime folder:
it takes Speech Dispatcher's protocol, writes each text down and plays
nothing. So whatever voices and modules the machine has installed
(espeak-ng, which waits for a sound device), nothing is played, and an
utterance is done as soon as it is sent. Orca finds the server by its
address alone and may not start one of its own: the spawn command it would
run refuses. Once Orca says it is on, the test checks that this server was
asked to say it.

What Orca says is read from its debug log, where each utterance is a SPEECH
OUTPUT line. Orca writes that log through a buffer it only empties at exit,
unless the log is a terminal: so the log goes to a pseudo-terminal, which
makes it write line by line, and a thread reads it as it comes.

Orca refuses to start while another Orca runs as the same user: it looks
for another process named orca in /proc. So Orca runs in a process
namespace of its own (process_namespace.py), where the user's own Orca, or
another run's, is out of sight and untouched. Where the system allows no
such namespace, tests that use Orca must not run at the same time, and one
that meets another Orca waits for it to end.
"""

import contextlib
import gettext
import json
import os
import pty
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import tty

import process_namespace
import xsession
from speech_server import SpeechServer, SpeechServerError

START_SECONDS = 30
STOP_SECONDS = 5

# One utterance, as Orca 43 and 48 log it: the text in quotes, then the
# voice it is spoken in (in brackets for a flat review's line). Orca runs in the locale it is given, the C locale
# unless a test asks for a player's own (ja_JP.UTF-8): then its own words
# (roles, "Screen reader on") are in that language where Orca has them.
_SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?\s*\[?\{.*\}\]?\s*$")


class OrcaError(xsession.XSessionError):
    pass


def _write_preferences(folder, preferences):
    """Orca's preferences file in folder, where Orca looks for it, with the
    given settings over Orca's defaults, as a player's choices in Orca's
    preferences dialog are kept."""
    os.makedirs(folder, exist_ok=True)
    kept = {"general": {"firstStart": False, **preferences},
            "profiles": {"default": {"profile": ["Default", "default"], **preferences}},
            "pronunciations": {}, "keybindings": {}}
    with open(os.path.join(folder, "user-settings.conf"), "w", encoding="utf-8") as file:
        json.dump(kept, file, indent=4)


class Orca:
    """A running Orca and everything it has said so far, in order."""

    # The test's speech server Orca speaks through, once running() has it
    # ready: it hears what Orca's debug log leaves out, as a say-all's texts.
    speech_server = None

    def __init__(self, runtime_dir, display_name, log_path, speech_address, locale, preferences=None):
        self._home = os.path.join(runtime_dir, "orca-home")
        environment = dict(os.environ, DISPLAY=display_name, HOME=self._home,
                           XDG_CONFIG_HOME=os.path.join(self._home, "config"),
                           XDG_DATA_HOME=os.path.join(self._home, "data"),
                           XDG_CACHE_HOME=os.path.join(self._home, "cache"),
                           XDG_STATE_HOME=os.path.join(self._home, "state"),
                           GSETTINGS_BACKEND="memory", LC_ALL=locale, LANGUAGE="",
                           # The test's speech server, and a spawn command that refuses.
                           SPEECHD_ADDRESS=speech_address, SPEECHD_CMD=shutil.which("false") or "false")
        for variable in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            os.makedirs(environment[variable])
        if preferences:
            _write_preferences(os.path.join(environment["XDG_DATA_HOME"], "orca"), preferences)
        # The harness's own modules, this one among them, are no Orca's.
        environment.pop("PYTHONPATH", None)
        self._said = []
        self._heard = threading.Condition()
        self._log = open(log_path, "wb")
        self._master, self._slave = pty.openpty()
        tty.setraw(self._slave)  # the log as it is written, no line ending changed
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        command = ["orca", "--disable", "braille", "--disable", "sound", "--debug-file", os.ttyname(self._slave)]
        self.process = subprocess.Popen(
            process_namespace.in_own_namespace(command) or command, env=environment, start_new_session=True,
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


# Without a namespace of its own, another test run's Orca (in another chroot
# of the same machine, say) ends within a test's time, so a start refused for
# it is tried again until then.
TURN_SECONDS = 150


def _keep(path, kept, what):
    """Copies a log to kept, for a failed test."""
    with contextlib.suppress(FileNotFoundError):
        shutil.copyfile(path, kept)
    print(f"{what} is in {kept}", file=sys.stderr)


@contextlib.contextmanager
def _speech_server(runtime_dir, kept_log):
    """The test's own speech server, taking connections, stopped after. When
    the test fails, its log is kept as kept_log."""
    server = SpeechServer(os.path.join(runtime_dir, "speech"))
    try:
        yield server
    except BaseException:
        _keep(server.log_path, kept_log, "The speech server's log")
        raise
    finally:
        server.stop()


def major_version():
    """The major version of the Orca installed (43 on Debian 12, 48 on
    Debian 13), from its own package: isolated from the tests' path, where
    this module has Orca's name."""
    said = subprocess.run([sys.executable, "-I", "-c", "from orca import orca_platform; print(orca_platform.version)"],
                          capture_output=True, text=True, check=False)
    found = re.match(r"(\d+)\.", said.stdout)
    if found is None:
        raise OrcaError(f"Orca tells no version: {said.stdout!r} {said.stderr!r}")
    return int(found.group(1))


def own_words(locale, words):
    """Orca's own words (a message of its catalogue, in English) as Orca
    says them in locale, in its language where the catalogue has them."""
    language = locale.split(".")[0]
    return gettext.translation("orca", languages=[language], fallback=True).gettext(words)


def _screen_reader_on(locale):
    """What Orca says as it starts."""
    return re.escape(own_words(locale, "Screen reader on"))


@contextlib.contextmanager
def running(runtime_dir, display_name, kept_log, kept_speech_log, locale="C.UTF-8", preferences=None):
    """Orca, started in locale and ready to speak (it has said so, to the
    test's own speech server), stopped after, and the server with it; with
    preferences, a dict of Orca's settings, set as a player sets them.

    Where Orca can have no process namespace of its own, it refuses to start
    while another Orca of this user runs; the start is then tried again, at a
    random pace so that two waiting runs do not meet again, until
    TURN_SECONDS have passed. When the test fails, Orca's debug log is
    kept as kept_log and the speech server's as kept_speech_log.
    """
    if shutil.which("orca") is None:
        raise OrcaError("orca is not installed")
    log_path = os.path.join(runtime_dir, "orca.log")
    with _speech_server(runtime_dir, kept_speech_log) as server:
        deadline = time.monotonic() + TURN_SECONDS
        while True:
            orca = Orca(runtime_dir, display_name, log_path, server.address, locale, preferences)
            try:
                orca.wait_for("that it is on", _screen_reader_on(locale))
                break
            except OrcaError:
                orca.stop()
                with open(log_path, encoding="utf-8", errors="replace") as log:
                    refused = "Another screen reader process is already running" in log.read()
                apart = process_namespace.unavailable_reason() is None
                if not refused or apart:
                    _keep(log_path, kept_log, "Orca's debug log")
                    if refused:
                        raise OrcaError("Orca saw another Orca from a process namespace of its own") from None
                    raise
                if time.monotonic() > deadline:
                    raise OrcaError("another Orca runs as this user, and Orca will not start beside it: "
                                    f"{process_namespace.unavailable_reason()}") from None
                time.sleep(random.uniform(1.0, 3.0))
        try:
            try:
                server.wait_spoken("that Orca is on", START_SECONDS)
            except SpeechServerError as failure:
                raise OrcaError(str(failure)) from None
            orca.speech_server = server
            yield orca
        except BaseException:
            orca.stop()
            _keep(log_path, kept_log, "Orca's debug log")
            raise
        finally:
            orca.stop()
