"""The built page served on loopback and opened in a real browser.

Shared by the tests that play the page in a real browser. The page's folder
(PORUKANO_SITE_DIR) is served by a static server of the test's own on
127.0.0.1 at a free port, as any static host would serve it, and opened in
the engine PORUKANO_BROWSER names: Debian's headless Chromium through its
chromedriver, WebKitGTK's MiniBrowser through WebKitWebDriver (webkit.py), or
headless Firefox ESR through its own Marionette (firefox.py, marionette.py),
each with a fresh profile of its own and driven by python3-selenium: no
network beyond loopback, nothing downloaded, nothing of the user's profile.
"""

import contextlib
import functools
import http.server
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common import utils
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

WAIT_SECONDS = 20
# The form's inside, as the layout gives it: 7800 x 9915 twips.
FORM_WIDTH = 520
FORM_HEIGHT = 661


class TestFailure(Exception):
    """A check of the page that did not hold."""


class NotInThisEngine(Exception):
    """What a test asked of the browser that its engine cannot be driven to
    do here: the test says so and goes on without it."""


def check(condition, what):
    if not condition:
        raise TestFailure(what)


def expect(actual, wanted, what):
    check(actual == wanted, f"{what}: {actual!r}, not {wanted!r}")


def run_test(body, *arguments):
    """body(*arguments) as a test's whole run: its exit status, 1 with the
    failure said where a check did not hold."""
    try:
        body(*arguments)
    except TestFailure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


def site_dir():
    path = os.environ.get("PORUKANO_SITE_DIR")
    if not path or not os.path.isfile(os.path.join(path, "index.html")):
        raise TestFailure(f"no built page in PORUKANO_SITE_DIR ({path!r})")
    return path


def chromium_path():
    """Chromium from PORUKANO_CHROMIUM, else the one on PATH."""
    path = os.environ.get("PORUKANO_CHROMIUM") or shutil.which("chromium")
    if not path:
        raise TestFailure("no chromium on PATH (Debian's package chromium)")
    return path


def chromedriver_path():
    path = os.environ.get("PORUKANO_CHROMEDRIVER") or shutil.which("chromedriver") or "/usr/bin/chromedriver"
    if not os.path.exists(path):
        raise TestFailure("no chromedriver (Debian's package chromium-driver)")
    return path


class LoopbackService(Service):
    """chromedriver reached at 127.0.0.1 rather than by the name localhost,
    which a bare system (a fresh chroot, a container) may not resolve."""

    @property
    def service_url(self):
        return f"http://127.0.0.1:{self.port}"

    def is_connectable(self):
        return utils.is_connectable(self.port, "127.0.0.1")


class HeldBack:
    """Files the test's server answers only once the test releases them, as
    a slow network would deliver them late: their paths, each from the
    site's root ("/porukano.wasm")."""

    def __init__(self, *paths):
        self.paths = frozenset(paths)
        self.asked = threading.Event()  # whether the browser has asked for one
        self._released = threading.Event()

    def release(self):
        self._released.set()

    def wait(self, path):
        if path in self.paths:
            self.asked.set()
            self._released.wait()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".svg": "image/svg+xml"}
    sent_headers = ()
    # A script put first into the page's <head>, as it is served.
    injected = None
    held = None  # a HeldBack, or none

    def do_GET(self):
        if self.held is not None:
            self.held.wait(self.path.split("?")[0])
        if self.injected is None or self.path.split("?")[0] not in ("/", "/index.html"):
            super().do_GET()
            return
        with open(os.path.join(self.directory, "index.html"), encoding="utf-8") as page:
            html = page.read().replace("<head>", "<head>\n<script>" + self.injected + "</script>", 1).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(html)))
        self.end_headers()
        self.wfile.write(html)

    def end_headers(self):
        for name, value in self.sent_headers:
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, *arguments):
        pass


class _QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser drops a request it no longer wants (one its service
        # worker made again, say): nothing of the test's.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


@contextlib.contextmanager
def static_server(folder, port=0, headers=(), inject=None, held=None):
    """Serves folder on 127.0.0.1 at port, a free one by default, with the
    headers given as (name, value) pairs, the script inject, if any, run
    first in the page, and the files of held, a HeldBack, answered once it
    is released, as it is at the end at the latest; yields the base address."""
    handler = functools.partial(
        type("Handler", (_QuietHandler,), {"sent_headers": tuple(headers), "injected": inject, "held": held}),
        directory=folder)
    server = _QuietServer(("127.0.0.1", port), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        if held is not None:
            held.release()
        server.shutdown()
        server.server_close()


@functools.cache
def user_namespaces_possible():
    """Whether the kernel gives this user a namespace of its own, which a
    browser's sandbox is made of: none inside a chroot, nor where
    unprivileged user namespaces are turned off."""
    try:
        return subprocess.run(["unshare", "--user", "true"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=10, check=False).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def sandbox_possible():
    """Whether Chromium can start with its sandbox here: never as root, which
    it refuses, and only with user namespaces. The tests' Chromium shows
    nothing but the built page."""
    return os.geteuid() != 0 and user_namespaces_possible()


def chromium_options(profile_dir, width=800, height=900, scale=1, arguments=(), headless=True,
                     logs=("browser",), page_load_strategy="normal"):
    options = webdriver.ChromeOptions()
    if not headless:
        # No bar saying the browser is driven, which a screen reader would
        # read and Tab would reach.
        options.add_experimental_option("excludeSwitches", ["enable-automation"])
    # "none": WebDriver waits for no page to load, the test itself does.
    options.page_load_strategy = page_load_strategy
    options.binary_location = chromium_path()
    flags = [
        *(["--headless=new"] if headless else []),
        "--disable-gpu", "--no-first-run", "--no-default-browser-check",
        # The machine may reach no network: nothing of Chromium's own reaches out.
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--disable-quic", "--disable-features=Translate,MediaRouter",
        f"--user-data-dir={profile_dir}", f"--window-size={width},{height}",
        f"--force-device-scale-factor={scale}", "--lang=ja",
        # chromedriver speaks to Chromium through a pipe, not a port on localhost.
        "--remote-debugging-pipe",
        # The page may sound before a gesture, so that a test's clicks need none.
        "--autoplay-policy=no-user-gesture-required",
    ]
    if not sandbox_possible():
        flags.append("--no-sandbox")
    if not os.access("/dev/shm", os.W_OK):
        # A machine without a shared-memory folder this user may write in
        # (a bare chroot has the /dev one, root's alone): /tmp serves.
        flags.append("--disable-dev-shm-usage")
    for flag in list(flags) + list(arguments):
        options.add_argument(flag)
    # "performance" adds the DevTools network events, for get_log.
    options.set_capability("goog:loggingPrefs", {log: "ALL" for log in logs})
    return options


# Counts each tone the page starts, in the browser's own Web Audio, and
# keeps each audio context it makes, before any script of the page runs.
_COUNT_BEEPS = """
window.porukanoBeepCount = 0;
const start = AudioScheduledSourceNode.prototype.start;
AudioScheduledSourceNode.prototype.start = function (...when) {
    window.porukanoBeepCount += 1;
    return start.apply(this, when);
};
window.porukanoAudioContexts = [];
const PageAudioContext = AudioContext;
window.AudioContext = class extends PageAudioContext {
    constructor(...options) {
        super(...options);
        window.porukanoAudioContexts.push(this);
    }
};
"""


def windowed_arguments():
    """The flags of a Chromium with a window of its own, as a player sees it
    (not headless): on X11, whatever a Wayland session around says, and
    with no warning bar of --no-sandbox, which a screen reader would read
    and Tab would reach."""
    return ["--ozone-platform=x11", "--test-type"]


def write_preferences(profile_dir):
    """The fresh profile's preferences: no offer to translate the page,
    which Chromium makes for a Japanese page and a screen reader reads out;
    the feature flag alone does not stop it."""
    folder = os.path.join(profile_dir, "Default")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Preferences"), "w", encoding="utf-8") as preferences:
        json.dump({"translate": {"enabled": False}}, preferences)


def end_process_group(process):
    """Ends what is left of a process group this test started: Chromium's
    helpers outlive their browser's SIGTERM."""
    with contextlib.suppress(ProcessLookupError):
        os.killpg(process.pid, signal.SIGKILL)


# Each error the page throws or logs, kept for Page.errors where the
# browser's own log is not to be had.
_RECORD_ERRORS = """
window.porukanoErrors = [];
addEventListener("error", event => window.porukanoErrors.push(String(event.message)));
addEventListener("unhandledrejection", event => window.porukanoErrors.push(String(event.reason)));
const logError = console.error;
console.error = function (...parts) {
    window.porukanoErrors.push(parts.join(" "));
    return logError.apply(this, parts);
};
"""
# What the tests run before the page's own scripts.
PAGE_PRELUDE = _COUNT_BEEPS + _RECORD_ERRORS

ENGINES = ("chromium", "webkit", "firefox")


def engine():
    """The engine the tests drive: PORUKANO_BROWSER, Chromium by default."""
    name = os.environ.get("PORUKANO_BROWSER", "chromium")
    if name not in ENGINES:
        raise TestFailure(f"PORUKANO_BROWSER is {name!r}, not one of {', '.join(ENGINES)}")
    return name


def fit_viewport(driver, width, height):
    """A windowed browser's window grown by its own frame and bars, so that
    the page inside it is width x height CSS pixels."""
    inner = driver.execute_script("return [innerWidth, innerHeight]")
    outer = driver.get_window_rect()
    driver.set_window_rect(width=outer["width"] + width - inner[0], height=outer["height"] + height - inner[1])


def windowed_chromium_environment(runtime_dir, display_name):
    """Chromium on the test's X server and buses, none of the player's
    settings; it shows its pages on the accessibility bus from the start."""
    import xsession  # noqa: PLC0415 (a windowed browser's alone)
    environment = dict(xsession.private_environment(runtime_dir), DISPLAY=display_name, ACCESSIBILITY_ENABLED="1")
    environment.pop("WAYLAND_DISPLAY", None)
    return environment


@contextlib.contextmanager
def browser(environment=None, engine_name=None, width=800, height=900, scale=1, preferences=None,
            windowed_on=None, **options):
    """The engine's browser (engine()'s by default) with a fresh profile, the
    page inside it width x height CSS pixels at a device scale of scale,
    driven through WebDriver; yields a Selenium driver, whose engine names
    the engine. Chromium's chromedriver runs in environment (this one's by
    default), and options are Chromium's (chromium_options); WebKit's
    browser has environment on top of its own; Firefox is set to its
    preferences. With windowed_on, a (runtime folder, display name) pair
    (xsession.private_bus_session's), each has a window on the test's own X
    server and shows its pages on the test's accessibility bus, as a screen
    reader's player has it. In each, the engine's processes are ended after."""
    name = engine_name or engine()
    if name == "webkit":
        import webkit  # noqa: PLC0415 (the engines import this harness)
        with webkit.browser(width, height, scale, environment, windowed_on) as driver:
            driver.engine = name
            yield driver
    elif name == "firefox":
        import firefox  # noqa: PLC0415
        with firefox.browser(width, height, scale, preferences, windowed_on) as driver:
            driver.engine = name
            yield driver
    else:
        if windowed_on:
            environment = windowed_chromium_environment(*windowed_on)
            options = dict(options, headless=False, arguments=[*options.get("arguments", ()), *windowed_arguments()])
        with chromium(environment, width=width, height=height, scale=scale, **options) as driver:
            driver.engine = name
            yield driver


@contextlib.contextmanager
def chromium(environment=None, **options):
    """Chromium with a fresh profile, driven through chromedriver, which
    runs in environment (this one's by default) and in a process group of
    its own with the browser, ended after."""
    with tempfile.TemporaryDirectory(prefix="porukano-chromium-") as profile_dir:
        write_preferences(profile_dir)
        service = LoopbackService(chromedriver_path(), env=environment, popen_kw={"start_new_session": True})
        try:
            driver = webdriver.Chrome(service=service, options=chromium_options(profile_dir, **options))
        except BaseException:
            if getattr(service, "process", None) is not None:
                end_process_group(service.process)
            raise
        try:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PAGE_PRELUDE})
            yield driver
        finally:
            driver.quit()
            end_process_group(service.process)


# Whether the program has taken hold of the form and shows its clock box.
_TAKEN_HOLD = """
const form = document.getElementById('Form1');
const clock = document.querySelector('[data-control="Text3"]');
return !!form && !form.hasAttribute('data-loading') && document.querySelectorAll('[data-control]').length > 1
    && !!clock && clock.value !== '';
"""


class Page:
    """The page in one browser tab, read and played through WebDriver."""

    def __init__(self, driver, address):
        self.driver = driver
        self.address = address

    def open(self):
        """The page loaded, once its program has taken hold of the form: the
        form's markup may be painted before, with data-loading on #Form1."""
        self.driver.get(self.address)
        WebDriverWait(self.driver, WAIT_SECONDS).until(lambda d: d.execute_script(_TAKEN_HOLD))
        return self

    def reopen(self):
        """The page loaded anew, even where its address has a fragment (a
        second navigation to which would only scroll)."""
        self.driver.get("about:blank")
        return self.open()

    def control(self, name, index=None):
        key = name if index is None else f"{name}({index})"
        return self.driver.find_element(By.CSS_SELECTOR, f'[data-control="{key}"]')

    def click(self, name, index=None, offset=(0, 0)):
        """A real press and release of the mouse's primary button, at the
        control's middle or offset from it, on whatever lies there."""
        ActionChains(self.driver).move_to_element_with_offset(
            self.control(name, index), *offset).click().perform()

    def context_click(self, name, index=None):
        """A real press and release of the mouse's secondary button at the
        control's middle. WebKitWebDriver releases a secondary button as
        the primary one (a click, where real input makes an auxclick): in
        WebKit it is real X input on the browser's own X server."""
        if self.engine != "webkit":
            ActionChains(self.driver).context_click(self.control(name, index)).perform()
            return
        import xsession  # noqa: PLC0415 (WebKit's alone)
        x, y = self.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect();"
            " return [screenX + (outerWidth - innerWidth) / 2 + r.left + r.width / 2,"
            " screenY + outerHeight - innerHeight + r.top + r.height / 2]", self.control(name, index))
        # X input arrives when it arrives: the release's auxclick says it has.
        self.driver.execute_script(
            "window.porukanoReleased = false;"
            " addEventListener('auxclick', () => { window.porukanoReleased = true; }, {once: true, capture: true})")
        session = xsession.Session(self.driver.display_name)
        try:
            session.click(round(x), round(y), button=3)
        finally:
            session.display.close()
        wait_until(lambda: self.driver.execute_script("return window.porukanoReleased"), "the secondary click")

    def hold_key(self, keysym, repeats):
        """WebKit's: the key (an X keysym name) held down on the browser's
        own X server until the page has seen it repeat that many times,
        then released."""
        import xsession  # noqa: PLC0415 (WebKit's alone)
        from Xlib import X, XK  # noqa: PLC0415
        from Xlib.ext import xtest  # noqa: PLC0415
        self.driver.execute_script(
            "window.porukanoRepeats = 0;"
            " addEventListener('keydown', event => { if (event.repeat) window.porukanoRepeats += 1; }, true)")
        session = xsession.Session(self.driver.display_name)
        try:
            keycode = session.display.keysym_to_keycode(XK.string_to_keysym(keysym))
            xtest.fake_input(session.display, X.KeyPress, keycode)
            session.display.sync()
            try:
                wait_until(lambda: self.driver.execute_script("return window.porukanoRepeats") >= repeats,
                           f"{keysym} to repeat")
            finally:
                xtest.fake_input(session.display, X.KeyRelease, keycode)
                session.display.sync()
        finally:
            session.display.close()

    def value(self, name):
        return self.control(name).get_attribute("value")

    def back_colour(self, name, index=None):
        """The control's background as (r, g, b)."""
        css = self.driver.execute_script(
            "return getComputedStyle(arguments[0]).backgroundColor", self.control(name, index))
        return tuple(int(part) for part in css[css.index("(") + 1:css.index(")")].split(",")[:3])

    def message(self):
        return self.driver.execute_script(
            "return arguments[0].firstChild.textContent", self.control("Label3"))

    def spoken(self):
        """What the live region says now."""
        return self.driver.execute_script(
            "const r = document.querySelector('[aria-live]');"
            " return r ? r.textContent.replace(/\u00a0$/, '') : null")

    def beeps(self):
        """The beeps sounded so far: the tones the page started in Web Audio."""
        return self.driver.execute_script("return window.porukanoBeepCount || 0")

    def audio_states(self):
        """The state of each audio context the page made: running, suspended."""
        return self.driver.execute_script(
            "return (window.porukanoAudioContexts || []).map(context => context.state)")

    @property
    def engine(self):
        return self.driver.engine

    def errors(self):
        """What the page threw or logged as an error: from Chromium's own
        log, and elsewhere as the prelude kept it."""
        if self.engine == "chromium":
            return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        return self.driver.execute_script("return window.porukanoErrors || []")


@contextlib.contextmanager
def opened_page(fragment="", **options):
    """The built page, served and opened in browser(**options) at its
    address with fragment ("#marks", say) on its end; yields a Page.
    Chromium runs the prelude on each new document itself; the other
    engines have it served in the page."""
    chromium_engine = (options.get("engine_name") or engine()) == "chromium"
    with static_server(site_dir(), inject=None if chromium_engine else PAGE_PRELUDE) as address, \
            browser(**options) as driver:
        yield Page(driver, address + fragment).open()


def run_on_page(play):
    """play(page) on the built page, served and opened, as a test's whole
    run: its exit status (run_test's)."""
    def body():
        with opened_page() as page:
            play(page)
    return run_test(body)


def wait_until(condition, what, timeout=WAIT_SECONDS):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise TestFailure(f"timed out waiting for {what}")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]
