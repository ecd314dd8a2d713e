"""WebKit, the engine of Safari and of every browser on an iPhone: WebKitGTK's
MiniBrowser (package libwebkit2gtk-4.1-0), driven through WebKitWebDriver
(package webkit2gtk-driver) by python3-selenium's plain W3C client, which
Debian 12's Selenium 4.8 and Debian 13's 4.24 construct alike.

MiniBrowser is a GTK program with a window of its own: it runs on an X
server of the browser's own (Xvfb), at 96 dots an inch, whose pixels are
CSS pixels at a device scale of 1; or, for a screen reader, on the test's
own X server and accessibility bus, where the screen reader reads it.
"""

import contextlib
import glob
import os
import shutil
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.common import utils
from selenium.webdriver.webkitgtk.options import Options

import xsession
from page_session import NotInThisEngine, TestFailure, end_process_group, fit_viewport, free_port, user_namespaces_possible

START_SECONDS = 30


def minibrowser_path():
    """MiniBrowser from PORUKANO_MINIBROWSER, else the one of Debian's package."""
    path = os.environ.get("PORUKANO_MINIBROWSER")
    if path:
        return path
    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser"))
    if not found:
        raise TestFailure("no MiniBrowser (Debian's package libwebkit2gtk-4.1-0)")
    return found[0]


def webdriver_path():
    path = os.environ.get("PORUKANO_WEBKITWEBDRIVER") or shutil.which("WebKitWebDriver")
    if not path:
        raise TestFailure("no WebKitWebDriver (Debian's package webkit2gtk-driver)")
    return path


def wait_for_port(port, process, what):
    deadline = time.monotonic() + START_SECONDS
    while not utils.is_connectable(port, "127.0.0.1"):
        if process.poll() is not None:
            raise TestFailure(f"{what} ended before it listened")
        if time.monotonic() > deadline:
            raise TestFailure(f"{what} did not listen on port {port}")
        time.sleep(0.05)


@contextlib.contextmanager
def own_x_server():
    """A runtime folder and an X server of the browser's own, with no
    accessibility bus to look for: (runtime folder, display name, variables)."""
    with tempfile.TemporaryDirectory(prefix="porukano-webkit-") as runtime_dir, \
            xsession.x_server(os.path.join(runtime_dir, "xvfb.log")) as display_name:
        yield runtime_dir, display_name, {"NO_AT_BRIDGE": "1", "GTK_A11Y": "none",
                                          "DBUS_SESSION_BUS_ADDRESS": "disabled:"}


@contextlib.contextmanager
def shared_x_server(runtime_dir, display_name):
    """The test's own X server and buses (xsession.run_on_private_bus's),
    where MiniBrowser shows its pages on the accessibility bus."""
    with tempfile.TemporaryDirectory(prefix="porukano-webkit-", dir=runtime_dir) as browser_dir:
        yield browser_dir, display_name, {}


@contextlib.contextmanager
def browser(width=800, height=900, scale=1, environment=None, windowed_on=None):
    """MiniBrowser with a fresh profile (automation mode keeps none), its
    inside width x height CSS pixels at a device scale of scale, a whole
    one (GTK's own, GDK_SCALE), on an X server of its own, or with
    windowed_on, a (runtime folder, display name) pair, on the test's own X
    server and accessibility bus; environment adds to the browser's.
    Yields a Selenium driver."""
    if scale != int(scale):
        raise NotInThisEngine(f"WebKitGTK takes only a whole device scale from its X server, not {scale}")
    with (shared_x_server(*windowed_on) if windowed_on else own_x_server()) as (runtime_dir, display_name, bus):
        variables = dict(xsession.private_environment(runtime_dir), DISPLAY=display_name, **bus)
        variables.pop("WAYLAND_DISPLAY", None)
        variables["GDK_SCALE"] = str(int(scale))
        if not user_namespaces_possible():
            # WebKit's processes sandbox themselves in namespaces of their
            # own; without any (a chroot) it shows only the built page on
            # loopback.
            variables["WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS"] = "1"
        variables.update(environment or {})
        port = free_port()
        with open(os.path.join(runtime_dir, "webdriver.log"), "w") as log:
            service = subprocess.Popen([webdriver_path(), f"--port={port}", "--host=127.0.0.1"], env=variables,
                                       stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        try:
            wait_for_port(port, service, "WebKitWebDriver")
            options = Options()
            options.binary_location = minibrowser_path()
            options.add_argument("--automation")
            driver = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}", options=options)
            driver.display_name = display_name
            try:
                driver.set_window_rect(0, 0, width, height)
                fit_viewport(driver, width, height)
                yield driver
            finally:
                driver.quit()
        finally:
            end_process_group(service)

