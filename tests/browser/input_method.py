#!/usr/bin/python3
"""Keys an input method takes while it composes, on the page.

A Japanese input method composing in the problem-number box takes Up,
Down, Space, Return and the digits to choose among its candidates: the
page must leave them to it. Each engine marks such a key its own way, and
each way is sent here in every engine, as the engine would dispatch it
around a composition (compositionstart, the key, compositionend):
Chromium and Gecko say isComposing with keyCode 229; Safari's WebKit sends
the real key with keyCode 229 alone; and a key may carry isComposing with
its own key code. None steps the problem number, moves the focus, picks a
colour or clicks a cell; the same key sent without a composition does.
"""

import sys

from layout import PALETTE
from page_session import expect, run_on_page

# The ways an engine marks a key that belongs to the composition.
COMPOSING = {
    "isComposing with keyCode 229 (Chromium, Gecko)": {"isComposing": True, "keyCode": 229},
    "keyCode 229 alone (Safari)": {"isComposing": False, "keyCode": 229},
    "isComposing with the key's own code": {"isComposing": True, "keyCode": None},
}

# (the control with the focus, the key, its code and legacy key code, what
# the same key does without a composition)
CASES = [
    ("Text1", "ArrowUp", "ArrowUp", 38, "number"),
    ("Text1", "ArrowDown", "ArrowDown", 40, "number"),
    ("Picture1(0)", "ArrowRight", "ArrowRight", 39, "focus"),
    ("Picture1(5)", "ArrowUp", "ArrowUp", 38, "focus"),
    ("Picture1(0)", "2", "Digit2", 50, "swatch"),
    ("Picture1(11)", " ", "Space", 32, "faults"),
    ("Picture1(11)", "Enter", "Enter", 13, "faults"),
    ("Picture2(0)", "ArrowRight", "ArrowRight", 39, "focus"),
    ("Picture2(1)", " ", "Space", 32, "swatch"),
    ("Picture2(0)", "3", "Digit3", 51, "swatch"),
    ("Picture3(0)", "ArrowDown", "ArrowDown", 40, "focus"),
]

_FOCUS = """
document.querySelector(`[data-control="${arguments[0]}"]`).focus({focusVisible: false, preventScroll: true});
"""

# Sends the key to the control: with a composition's events around it when
# composing is given, the key marked as that engine marks it.
_SEND = """
const [name, key, code, keyCode, composing] = arguments;
const target = document.querySelector(`[data-control="${name}"]`);
const keyEvent = (type) => {
    const event = new KeyboardEvent(type, {key, code, bubbles: true, cancelable: true,
        isComposing: composing ? composing.isComposing : false});
    const legacy = composing && composing.keyCode !== null ? composing.keyCode : keyCode;
    Object.defineProperty(event, 'keyCode', {get: () => legacy});
    return event;
};
if (composing) target.dispatchEvent(new CompositionEvent('compositionstart', {bubbles: true, data: ''}));
target.dispatchEvent(keyEvent('keydown'));
if (composing) target.dispatchEvent(new CompositionEvent('compositionupdate', {bubbles: true, data: 'あ'}));
target.dispatchEvent(keyEvent('keyup'));
if (composing) target.dispatchEvent(new CompositionEvent('compositionend', {bubbles: true, data: 'あ'}));
"""

_SHOWN = """
const box = (name) => document.querySelector(`[data-control="${name}"]`);
const active = document.activeElement;
return {
    number: box('Text1').value,
    faults: box('Text2').value,
    swatch: getComputedStyle(box('Picture2(4)')).backgroundColor,
    focus: active ? active.getAttribute('data-control') : null,
};
"""


def shown(page):
    return page.driver.execute_script(_SHOWN)


def send(page, control, key, code, key_code, composing=None):
    page.driver.execute_script(_SEND, control, key, code, key_code, composing)


def play(page):
    # Problem 3 set, its answer squares shown, with red picked: Space on a
    # given cell is a fault, and any other colour's key changes the swatch.
    page.click("Command3")
    page.click("Command3")
    page.click("Command1")
    page.click("Command2")
    page.click("Picture2", 0)
    expect(page.back_colour("Picture2", 4), PALETTE[0], "the swatch after red is picked")
    for control, key, code, key_code, effect in CASES:
        case = f"{key!r} on {control}"
        for way, composing in COMPOSING.items():
            page.driver.execute_script(_FOCUS, control)
            before = shown(page)
            send(page, control, key, code, key_code, composing)
            expect(shown(page), before, f"what the page shows after {case} in a composition, marked by {way}")
        # The same key with no composition does what the key table says.
        page.driver.execute_script(_FOCUS, control)
        before = shown(page)
        send(page, control, key, code, key_code)
        after = shown(page)
        expect(after[effect] != before[effect], True, f"{case} without a composition changes the {effect}")
        if effect == "swatch":
            page.click("Picture2", 0)
    expect(page.errors(), [], "errors in the browser's console")


if __name__ == "__main__":
    sys.exit(run_on_page(play))
