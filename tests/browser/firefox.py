"""Gecko, Firefox's engine: Debian's Firefox ESR (package firefox-esr),
headless, or windowed on the test's own X server and accessibility bus for a
screen reader, with a fresh profile, driven through marionette.FirefoxDriver.
"""

import contextlib
import json
import os
import shutil
import subprocess
import tempfile
import time

import xsession
from marionette import FirefoxDriver
from page_session import TestFailure, end_process_group, fit_viewport

START_SECONDS = 60

# What a test's Firefox is set to, before anything a test adds: Marionette
# on a free port, which Firefox writes into the profile; the page's language;
# sound without a gesture, so that a test's clicks need none; and nothing of
# Firefox's own that would reach a network this machine may not have.
PREFERENCES = {
    "marionette.port": 0,
    "intl.accept_languages": "ja",
    "media.autoplay.default": 0,
    "media.autoplay.blocking_policy": 0,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.page": 0,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "extensions.update.enabled": False,
    "browser.aboutwelcome.enabled": False,
}


def firefox_path():
    path = os.environ.get("PORUKANO_FIREFOX") or shutil.which("firefox-esr") or shutil.which("firefox")
    if not path:
        raise TestFailure("no firefox-esr on PATH (Debian's package firefox-esr)")
    return path


def write_preferences(profile_dir, preferences):
    with open(os.path.join(profile_dir, "user.js"), "w", encoding="utf-8") as user:
        for name, value in preferences.items():
            user.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")


def marionette_port(profile_dir, process):
    path = os.path.join(profile_dir, "MarionetteActivePort")
    deadline = time.monotonic() + START_SECONDS
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise TestFailure("Firefox ended before serving Marionette")
        with contextlib.suppress(OSError, ValueError):
            with open(path, encoding="ascii") as port:
                return int(port.read())
        time.sleep(0.05)
    raise TestFailure("Firefox did not serve Marionette")


def shown_variables(windowed_on, runtime_dir):
    """Where Firefox shows itself: headless, or with windowed_on, a (runtime
    folder, display name) pair, windowed on the test's own X server, its
    pages on the accessibility bus from the start, as a desktop with a
    screen reader on has them."""
    variables = dict(xsession.private_environment(runtime_dir), MOZ_CRASHREPORTER_DISABLE="1")
    for variable in ("DISPLAY", "WAYLAND_DISPLAY"):
        variables.pop(variable, None)
    if windowed_on is None:
        return dict(variables, MOZ_HEADLESS="1"), ["--headless"]
    return dict(variables, DISPLAY=windowed_on[1], GDK_BACKEND="x11", GNOME_ACCESSIBILITY="1"), []


@contextlib.contextmanager
def browser(width=800, height=900, scale=1, preferences=None, windowed_on=None):
    """Headless Firefox with a fresh profile, its inside width x height CSS
    pixels at a device scale of scale, set to preferences on top of the
    test's own; with windowed_on (shown_variables), windowed. Yields a
    Selenium driver."""
    with tempfile.TemporaryDirectory(prefix="porukano-firefox-",
                                     dir=windowed_on[0] if windowed_on else None) as runtime_dir:
        profile_dir = os.path.join(runtime_dir, "profile")
        os.makedirs(profile_dir)
        write_preferences(profile_dir, {**PREFERENCES, "layout.css.devPixelsPerPx": str(scale),
                                        **(preferences or {})})
        variables, shown = shown_variables(windowed_on, runtime_dir)
        with open(os.path.join(runtime_dir, "firefox.log"), "w") as log:
            # Marionette's chrome context, with which a test changes a
            # preference while the page is open (colour_settings.py), is
            # served only to a Firefox started to allow it.
            process = subprocess.Popen(
                [firefox_path(), *shown, "--marionette", "-remote-allow-system-access", "--no-remote",
                 "--profile", profile_dir, "--width", str(width), "--height", str(height), "about:blank"],
                env=variables, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        try:
            driver = FirefoxDriver(marionette_port(profile_dir, process))
            try:
                fit_viewport(driver, width, height)
                yield driver
            finally:
                driver.quit()
        finally:
            end_process_group(process)

