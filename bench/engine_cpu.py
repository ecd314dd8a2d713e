"""The CPU time of a browser's processes, each second, by the kind of process.

Every process the benchmark started is a descendant of its own: the browser
and its helpers, its WebDriver, and WebKit's X server. Each thread's time is
the scheduler's own count (/proc/PID/task/TID/schedstat), read once a second,
so that a thread or a process that ends between two readings loses only its
last second, and one that starts counts from its first.
"""

import os
import re
import time

# Not the engine's: what drives it.
DRIVERS = {"chromedriver", "WebKitWebDriver"}
# WebKit's X server draws its window: shown beside the engine, not in its total.
X_SERVER = "Xvfb"

# Each engine's process names (/proc/PID/comm, 15 characters at most) as kinds.
_WEBKIT_KINDS = {"MiniBrowser": "ui", "WebKitWebProces": "web", "WebKitNetworkPr": "network",
                 "WebKitGPUProces": "gpu", X_SERVER: "x-server"}
_FIREFOX_KINDS = {"firefox-esr": "main", "firefox": "main", "Isolated Web Co": "web", "Web Content": "spare",
                  "forkserver": "forkserver", "Socket Process": "socket", "RDD Process": "rdd",
                  "Utility Process": "utility", "WebExtensions": "extensions", "Privileged Cont": "privileged",
                  "Isolated Servic": "service-worker", X_SERVER: "x-server"}

# The process that runs the page's script, style, layout and paint.
CONTENT_KIND = {"chromium": "renderer", "webkit": "web", "firefox": "web"}

TITLES = {
    "chromium": {"renderer": "renderer processes", "browser": "browser process",
                 "gpu-process": "GPU process (drawing, in software)", "utility": "utility processes (audio, network)",
                 "zygote": "zygotes"},
    "webkit": {"web": "web process (WebKitWebProcess)", "ui": "UI process (MiniBrowser)",
               "network": "network process", "gpu": "GPU process", "x-server": "X server (not in the total)"},
    "firefox": {"web": "the page's content process", "main": "main process (compositor, WebRender)",
                "spare": "spare content process", "extensions": "extensions process",
                "privileged": "privileged content process", "socket": "socket process", "rdd": "RDD process",
                "utility": "utility process", "forkserver": "fork server",
                "service-worker": "service worker process"},
}


def _children():
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parents.setdefault(int(stat.read().rsplit(")", 1)[1].split()[1]), []).append(int(entry))
        except (OSError, IndexError, ValueError):
            pass
    return parents


def _read(path):
    with open(path, "rb") as source:
        return source.read()


def kind_of(engine, pid):
    """The kind of one of engine's processes, None for a driver."""
    name = _read(f"/proc/{pid}/comm").decode(errors="replace").strip()
    if name in DRIVERS:
        return None
    if engine == "chromium":
        # Chromium rewrites its processes' command lines into one.
        found = re.search(rb"--type=([\w-]+)", _read(f"/proc/{pid}/cmdline"))
        return found.group(1).decode() if found else "browser"
    kinds = _WEBKIT_KINDS if engine == "webkit" else _FIREFOX_KINDS
    return kinds.get(name, re.sub(r"\W+", "-", name.lower()))


def processes(engine):
    """The processes this benchmark started, {pid: kind}, drivers left out."""
    parents, found = _children(), {}
    queue = list(parents.get(os.getpid(), []))
    while queue:
        pid = queue.pop()
        queue.extend(parents.get(pid, []))
        try:
            kind = kind_of(engine, pid)
        except OSError:
            continue
        if kind is not None:
            found[pid] = kind
    return found


def thread_times(found):
    """{(pid, tid): (kind, ns)} for every live thread of the processes found."""
    times = {}
    for pid, kind in found.items():
        try:
            tasks = os.listdir(f"/proc/{pid}/task")
        except OSError:
            continue
        for task in tasks:
            try:
                times[(pid, task)] = (kind, int(_read(f"/proc/{pid}/task/{task}/schedstat").split()[0]))
            except (OSError, IndexError, ValueError):
                pass
    return times


def seconds_of_cpu(engine, seconds):
    """The CPU of engine's processes in each of the next seconds: a list of
    {kind: ms}, with "all" the engine's whole (its X server left out)."""
    readings = []
    start = time.monotonic()
    before = thread_times(processes(engine))
    for second in range(1, seconds + 1):
        time.sleep(max(0.0, start + second - time.monotonic()))
        now = thread_times(processes(engine))
        spent = {}
        for thread, (kind, ns) in now.items():
            if thread in before:
                spent[kind] = spent.get(kind, 0.0) + (ns - before[thread][1]) / 1e6
        spent["all"] = sum(value for kind, value in spent.items() if kind != "x-server")
        readings.append(spent)
        before = now
    return readings
