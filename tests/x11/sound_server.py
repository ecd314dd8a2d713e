"""A sound server of the test's own, and the sounds played on it.

The bell tests count what a fault makes heard, so the game and the
compositor must reach a sound server; every other test keeps the
unreachable one of xsession.private_environment. This one is PulseAudio,
started with none of the user's configuration (-n, and the modules given
here): its native protocol on a socket inside the test's runtime folder,
open to any client there, and a null sink as the speakers, so nothing
reaches the user's own sound server or a sound device. It runs in the
foreground, never exits when idle, and is stopped after.

Each sound a client plays is a new playback stream (a sink input), which
`pactl subscribe` reports as it opens. Who played it the sample cache tells:
libcanberra's PulseAudio driver uploads an event's sound to the server once,
with the uploading program's own properties (its process id and binary),
and plays it from there.
"""

import os
import re
import shutil
import subprocess
import threading
import time

import xsession

START_SECONDS = 20

_EVENT = re.compile(r"Event '(\w+)' on ([\w-]+) #(\d+)")


class SoundServerError(xsession.XSessionError):
    pass


def audible(environment, address):
    """environment (a private one), changed so that libcanberra plays
    through the sound server at address: its driver is no longer kept from
    playing."""
    environment = dict(environment, PULSE_SERVER=address)
    environment.pop("CANBERRA_DRIVER", None)
    return environment


class SoundServer:
    """PulseAudio on a socket in folder, with a null sink as the speakers,
    and a log of every stream and sample that appears on it."""

    def __init__(self, folder, environment):
        """Starts the server in environment (the test's private one) and
        waits until it answers."""
        if shutil.which("pulseaudio") is None or shutil.which("pactl") is None:
            raise SoundServerError("pulseaudio and pactl (packages pulseaudio, pulseaudio-utils) are not installed")
        os.makedirs(folder, mode=0o700, exist_ok=True)
        socket = os.path.join(folder, "native")
        self.address = "unix:" + socket
        self.log_path = os.path.join(folder, "pulseaudio.log")
        # The clients: this address, none of the user's cookies or sinks, and
        # pactl's output in English, which is what is read here.
        self.environment = dict(environment, PULSE_SERVER=self.address, LC_ALL="C.UTF-8")
        for variable in ("PULSE_SINK", "PULSE_COOKIE", "PULSE_PROP", "PULSE_CLIENTCONFIG"):
            self.environment.pop(variable, None)
        self._events = []
        self._heard = threading.Condition()
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(
                ["pulseaudio", "-n", "--daemonize=no", "--system=no", "--exit-idle-time=-1",
                 "--use-pid-file=no", "--high-priority=no", "--realtime=no", "--log-target=stderr",
                 "-L", f"module-native-protocol-unix socket={socket} auth-anonymous=1",
                 "-L", "module-null-sink sink_name=speakers"],
                env=self.environment, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        self._subscriber = None
        try:
            self._wait_ready()
            self._subscribe()
        except BaseException:
            self.stop()
            raise

    def _wait_ready(self):
        deadline = time.monotonic() + START_SECONDS
        while True:
            if self.process.poll() is not None:
                raise SoundServerError(f"pulseaudio ended with status {self.process.returncode}: {self.log_tail()}")
            if self._pactl("info", check=False).returncode == 0:
                return
            if time.monotonic() > deadline:
                raise SoundServerError(f"pulseaudio did not answer within {START_SECONDS} s: {self.log_tail()}")
            time.sleep(0.1)

    def _subscribe(self):
        """Starts the event log, and waits until it hears a client of its own
        connect: from then on no stream goes unheard."""
        self._subscriber = subprocess.Popen(["pactl", "subscribe"], env=self.environment, stdout=subprocess.PIPE,
                                            stderr=subprocess.DEVNULL, text=True)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        deadline = time.monotonic() + START_SECONDS
        while not any(kind == "client" for _, kind, _ in self._events):
            self._pactl("info")
            if time.monotonic() > deadline:
                raise SoundServerError("pactl subscribe heard no client connect")
            with self._heard:
                self._heard.wait(0.2)

    def _read(self):
        for line in self._subscriber.stdout:
            found = _EVENT.search(line)
            if found:
                with self._heard:
                    self._events.append((found[1], found[2], int(found[3])))
                    self._heard.notify_all()

    def _pactl(self, *arguments, check=True):
        done = subprocess.run(["pactl", *arguments], env=self.environment, capture_output=True, text=True,
                              timeout=START_SECONDS, check=False)
        if check and done.returncode != 0:
            raise SoundServerError(f"pactl {' '.join(arguments)} failed: {done.stderr.strip()}")
        return done

    def mark(self):
        """A point in the event log, to count from."""
        with self._heard:
            return len(self._events)

    def streams_since(self, mark):
        """The indexes of the playback streams opened since mark."""
        with self._heard:
            return [index for event, kind, index in self._events[mark:] if event == "new" and kind == "sink-input"]

    def samples_since(self, mark):
        """The samples uploaded since mark: for each, its name (the event's
        id) and the properties of the program that uploaded it."""
        with self._heard:
            new = {index for event, kind, index in self._events[mark:] if event == "new" and kind == "sample-cache"}
        return [sample for sample in self.samples() if sample["index"] in new]

    def samples(self):
        """Every sample in the server's cache, as `pactl list samples` gives them."""
        samples = []
        for line in self._pactl("list", "samples").stdout.splitlines():
            header = re.match(r"Sample #(\d+)", line)
            if header:
                samples.append({"index": int(header[1])})
                continue
            field = re.match(r"\s+(?:Name: (.*)|([\w.-]+) = \"(.*)\")$", line)
            if field and samples:
                if field[1] is not None:
                    samples[-1]["name"] = field[1]
                else:
                    samples[-1][field[2]] = field[3]
        return samples

    def log_tail(self, lines=5):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return " | ".join(log.read().splitlines()[-lines:])
        except FileNotFoundError:
            return ""

    def stop(self):
        if self._subscriber is not None:
            xsession.stop(self._subscriber)
            self._reader.join(timeout=xsession.STOP_SECONDS)
            self._subscriber.stdout.close()
            self._subscriber = None
        xsession.stop(self.process)
