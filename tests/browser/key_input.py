"""Keys on the page, as the player's keyboard sends them.

Each key goes to the control with the focus as the browser's own input
(WebDriver's key actions, and the DevTools protocol for a held key's
repeats), so the page sees trusted events, as from a keyboard. Selenium's
Keys.RETURN is the main Return key, Keys.ENTER the keypad's Enter.
"""

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

# What the DevTools protocol needs to send a key that the browser repeats
# while it is held: its key, its code, its key code and the text it types.
_HELD = {
    Keys.SPACE: {"key": " ", "code": "Space", "windowsVirtualKeyCode": 32, "text": " "},
    Keys.RETURN: {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"},
}


def press(page, *keys):
    """Each key pressed and released in turn where the focus is."""
    actions = ActionChains(page.driver)
    for key in keys:
        actions.send_keys(key)
    actions.perform()


def shift_tab(page, times=1):
    actions = ActionChains(page.driver)
    for _ in range(times):
        actions.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
    actions.perform()


def hold(page, key, repeats):
    """key held down while the browser repeats it, then released."""
    event = _HELD[key]
    for repeated in [False] + [True] * repeats:
        page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {**event, "type": "keyDown", "autoRepeat": repeated})
    up = {name: value for name, value in event.items() if name != "text"}
    page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {**up, "type": "keyUp"})


def focus(page, name, index=None):
    """Gives the control the focus as a script does: no game operation, no
    frame, no scrolling."""
    page.driver.execute_script("arguments[0].focus({focusVisible: false, preventScroll: true})",
                               page.control(name, index))


def focused(page):
    """The control with the focus, as its data-control name ("Picture1(3)")."""
    return page.driver.execute_script(
        "const a = document.activeElement; return a ? a.getAttribute('data-control') : null")


def framed(page):
    """The boxes that show the keyboard focus frame, with its outline drawn.
    (A button or a text box shows the browser's own focus ring.)"""
    return page.driver.execute_script("""
        return [...document.querySelectorAll('.box[data-control]')]
            .filter(e => getComputedStyle(e).outlineStyle !== 'none')
            .map(e => e.getAttribute('data-control'));""")


def arrows_between(from_cell, to_cell, side=4):
    """The arrow keys that move the focus from one cell to another."""
    rows = to_cell // side - from_cell // side
    columns = to_cell % side - from_cell % side
    return ([Keys.DOWN] * rows if rows > 0 else [Keys.UP] * -rows) + \
        ([Keys.RIGHT] * columns if columns > 0 else [Keys.LEFT] * -columns)
