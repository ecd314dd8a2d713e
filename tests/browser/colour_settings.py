"""The player's colour settings that the page follows, in each engine that
has them: a dark style (prefers-color-scheme: dark) and a contrast theme
(forced-colors: active), dark or light.

- Chromium emulates both through DevTools (Emulation.setEmulatedMedia) on
  the open page, and keeps them through its next loads.
- Firefox takes them as preferences: layout.css.prefers-color-scheme.
  content-override (0 dark, 1 light), and browser.display.document_color_use
  2 (the theme's colours, never the page's) with the theme's two colours;
  from its start, or on the open page through Marionette's chrome context.
- WebKitGTK's MiniBrowser follows its GTK theme, from its start
  (GTK_THEME=Adwaita:dark), and has no forced colours.
"""

import contextlib

from page_session import NotInThisEngine, engine, opened_page

DARK, LIGHT = "dark", "light"

# A contrast theme's canvas and its text, as Chromium's emulation gives them.
THEME_COLOURS = {DARK: ((0, 0, 0), (255, 255, 255)), LIGHT: ((255, 255, 255), (0, 0, 0))}


def _hex(colour):
    return "#" + "".join(f"{channel:02x}" for channel in colour)


def firefox_preferences(scheme=LIGHT, contrast=None):
    """Firefox's preferences for a style (DARK or LIGHT) and a contrast
    theme (DARK, LIGHT or None: the page's own colours)."""
    preferences = {"layout.css.prefers-color-scheme.content-override": 0 if scheme == DARK else 1,
                   "browser.display.document_color_use": 0}
    if contrast is not None:
        canvas, text = THEME_COLOURS[contrast]
        preferences.update({"browser.display.document_color_use": 2, "browser.display.use_system_colors": False,
                            "browser.display.background_color": _hex(canvas),
                            "browser.display.foreground_color": _hex(text)})
    return preferences


def launch_options(scheme=LIGHT, contrast=None, engine_name=None):
    """opened_page's options that start the engine with the settings."""
    name = engine_name or engine()
    if name == "firefox":
        return {"preferences": firefox_preferences(scheme, contrast)}
    if name == "webkit":
        if contrast is not None:
            raise NotInThisEngine("WebKit has no forced colours")
        return {"environment": {"GTK_THEME": "Adwaita:dark"}} if scheme == DARK else {}
    return {}


def _set_firefox_preferences(driver, preferences):
    connection = driver.command_executor
    error, _ = connection.call("Marionette:SetContext", {"value": "chrome"})
    if error:
        raise NotInThisEngine(f"Firefox changes no preference while it runs here: {error.get('message')}")
    try:
        for name, value in preferences.items():
            setter = {bool: "setBoolPref", int: "setIntPref", str: "setStringPref"}[type(value)]
            error, _ = connection.call("WebDriver:ExecuteScript", {
                "script": f"Services.prefs.{setter}(arguments[0], arguments[1])", "args": [name, value]})
            if error:
                raise NotInThisEngine(f"Firefox did not take {name} = {value!r}: {error}")
    finally:
        connection.call("Marionette:SetContext", {"value": "content"})


def apply(page, scheme=LIGHT, contrast=None):
    """The settings, on the page as it is open: Chromium's and Firefox's."""
    if page.engine == "chromium":
        features = [{"name": "prefers-color-scheme", "value": scheme},
                    {"name": "forced-colors", "value": "active" if contrast is not None else "none"}]
        if contrast is not None:
            # Chromium's emulated theme is dark or light as the style is.
            features[0]["value"] = contrast
        page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": features})
    elif page.engine == "firefox":
        _set_firefox_preferences(page.driver, firefox_preferences(scheme, contrast))
    else:
        raise NotInThisEngine(f"{page.engine} takes its colour settings only as it starts")


@contextlib.contextmanager
def page_in(scheme=LIGHT, contrast=None, fragment=""):
    """The built page opened with the settings from its start (Chromium's
    set, then the page loaded again); yields a page_session.Page."""
    with opened_page(fragment=fragment, **launch_options(scheme, contrast)) as page:
        if page.engine == "chromium":
            apply(page, scheme, contrast)
            page.reopen()
        yield page


def matches(page, query):
    return page.driver.execute_script("return matchMedia(arguments[0]).matches", query)


def in_settings(page, scheme=LIGHT, contrast=None):
    """Whether the page's media queries say the settings are on."""
    dark = matches(page, "(prefers-color-scheme: dark)")
    forced = matches(page, "(forced-colors: active)")
    return forced == (contrast is not None) and (contrast is not None or dark == (scheme == DARK))
