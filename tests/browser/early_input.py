#!/usr/bin/python3
"""Input before the program has taken hold of the form, in the engine
PORUKANO_BROWSER names: the form painted from the page's markup takes no
press and no key until then, visibly, and the game starts as it does on a
page loaded at once.

- With the program held back (held_page.py): a click on a cell, a palette
  box, 問題セット and the problem-number box, then Tab, Space and a digit.
  The form's pixels stay as they were, no control of the form has the
  focus; once the program has taken hold, the game is in its start state,
  that of a page loaded at once: every box's colour and name, every text,
  the focus, what the live region says, no beep. The same click then is
  taken, so the clicks did reach the form's place.
- For each control of a table: a press begun while the program is held
  back and released once it has taken hold clicks nothing.
"""

import sys

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

from held_page import expect_same_pixels, held_page, normal_page
from page_pixels import screenshot
from page_session import browser, check, expect, run_test

# Each control clicked: its name, index and the click's offset from its
# middle. What a click would change: a cell's, on its rim beside the answer
# square over its middle, makes a fault; a palette box's the swatch;
# 問題セット's sets a problem up and starts the clock; the problem-number
# box's puts the keys' digit into it.
CELL_RIM = (-24, -24)
CLICKED = [("Picture1", 5, CELL_RIM), ("Picture2", 1, (0, 0)), ("Command1", None, (0, 0)), ("Text1", None, (0, 0))]
KEYS = [Keys.TAB, Keys.SPACE, "7"]
PRESSED = CLICKED[:3]

# What the game shows and says: each control's text, colour, name and
# whether it shows, the focus, the live region and the beeps sounded.
GAME_STATE = """
const controls = [...document.querySelectorAll('#Form1 [data-control]')].map(element => {
    const style = getComputedStyle(element);
    return [element.dataset.control, element.value ?? null, element.textContent, style.backgroundColor,
            style.color, style.visibility, style.display, element.getAttribute('aria-label')];
});
const region = document.querySelector('[aria-live]');
return {controls, focus: document.activeElement?.dataset?.control ?? null,
        spoken: region ? region.textContent : null, beeps: window.porukanoBeepCount || 0};
"""


# Each press, release, click and key that reaches a control of the form, as
# "type control", in the order they came.
RECORD_FORM_INPUT = """
window.porukanoFormInput = [];
for (const type of ['pointerdown', 'mousedown', 'pointerup', 'mouseup', 'click', 'keydown', 'keyup']) {
    addEventListener(type, event => {
        const control = event.target.closest?.('#Form1 [data-control]');
        if (control) window.porukanoFormInput.push(type + ' ' + control.dataset.control);
    }, true);
}
"""
FORM_INPUT = "return window.porukanoFormInput"
# What may reach the control pressed once the program holds the form: the
# release alone, never the press nor a click.
RELEASES = ("pointerup", "mouseup")


def game_state(page):
    return page.driver.execute_script(GAME_STATE)


def shown_value(state, control):
    """The control's value in a game_state."""
    return next(shown[1] for shown in state["controls"] if shown[0] == control)


def expect_state(page, wanted, what):
    """The game shows what it does in wanted; else the controls that differ."""
    seen = game_state(page)
    if seen == wanted:
        return
    controls = [f"{now!r} not {was!r}" for now, was in zip(seen["controls"], wanted["controls"]) if now != was]
    others = {part: (seen[part], wanted[part]) for part in ("focus", "spoken", "beeps") if seen[part] != wanted[part]}
    check(False, f"{what}: controls {controls[:6]}, and (seen, wanted) {others}")


def control_name(name, index):
    return name if index is None else f"{name}({index})"


def focus_in_form(page):
    """The data-control of the form's control with the focus, or None."""
    return page.driver.execute_script(
        "return document.activeElement?.closest('#Form1') ? document.activeElement.dataset.control ?? 'Form1' : null")


def pointer_at(page, name, index, offset):
    """The mouse moved to offset from the control's middle, by its place in
    the viewport: WebKitWebDriver moves to no element that takes no pointer
    input."""
    x, y = page.driver.execute_script(
        "const r = arguments[0].getBoundingClientRect();"
        " return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)]", page.control(name, index))
    actions = ActionBuilder(page.driver)
    actions.pointer_action.move_to_location(x + offset[0], y + offset[1])
    return actions


def click(page, name, index, offset):
    actions = pointer_at(page, name, index, offset)
    actions.pointer_action.click()
    actions.perform()


def early_clicks_and_keys(driver, start):
    with held_page(driver) as page:
        driver.execute_script(RECORD_FORM_INPUT)
        before = screenshot(driver)
        for name, index, offset in CLICKED:
            click(page, name, index, offset)
            expect(focus_in_form(page), None, f"the form's control with the focus after a click on "
                                              f"{control_name(name, index)} before the program took hold")
        ActionChains(driver).send_keys(*KEYS).perform()
        expect(focus_in_form(page), None, "the form's control with the focus after keys before the program took hold")
        expect(driver.execute_script(FORM_INPUT), [], "input that reached the form before the program took hold")
        expect_same_pixels(before, screenshot(driver), "the form before and after clicks and keys while held back",
                           f"early_input-{driver.engine}")
        page.take_hold()
        expect_state(page, start, "the game once the program took hold after early clicks and keys")
        click(page, *CLICKED[0])
        check(page.value("Text2") != shown_value(start, "Text2"),
              f"a click on {control_name(*CLICKED[0][:2])} once the program holds the form is no fault")
        expect(page.errors(), [], "errors in the browser's console")
    print(f"clicks on {len(CLICKED)} controls and {len(KEYS)} keys while held back were not taken")


def press_across_take_hold(driver, start, name, index, offset):
    with held_page(driver) as page:
        driver.execute_script(RECORD_FORM_INPUT)
        actions = pointer_at(page, name, index, offset)
        actions.pointer_action.click_and_hold()
        actions.perform()
        page.take_hold()
        ActionChains(driver).release().perform()
        reached = [event for event in driver.execute_script(FORM_INPUT) if event.split()[0] not in RELEASES]
        expect(reached, [], f"input of a press on {control_name(name, index)} begun before the program took hold "
                            "that reached the form")
        expect_state(page, start,
                     f"the game after a press on {control_name(name, index)} begun before the program took hold")
        expect(page.errors(), [], "errors in the browser's console")
    print(f"a press on {control_name(name, index)} begun before the program took hold clicked nothing")


def main():
    with browser() as driver:
        with normal_page(driver) as page:
            start = game_state(page)
        early_clicks_and_keys(driver, start)
        for pressed in PRESSED:
            press_across_take_hold(driver, start, *pressed)


if __name__ == "__main__":
    sys.exit(run_test(main))
