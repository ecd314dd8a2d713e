#!/usr/bin/python3
"""The form as a screen reader has it before and after its program takes hold
of the page's markup, in the engine PORUKANO_BROWSER names: the same.

With the program held back by the test's server (held_page.py), then once it
has taken hold:
- in every engine, the markup a screen reader is given, control by control
  in reading order: each control's element, role, aria-label, the text of
  what aria-describedby points to, aria-hidden, its own text and value, the
  parts of it hidden from a reader, and each live region with its settings,
  its text and the control it lies in;
- in Chromium, the accessibility tree it gives a screen reader
  (accessibility_tree.py): each control's role, name and description, and
  whether it is in the tree, and the live regions with what they say.
Whether a control takes the focus is left out: it takes none until the
program holds the form.
"""

import sys

from accessibility_tree import Tree, controls_by_node
from held_page import held_page
from page_session import browser, check, run_test

HEARD_MARKUP = """
const texts = ids => (ids || '').split(/\\s+/).filter(Boolean)
    .map(id => document.getElementById(id)?.textContent ?? null);
const elements = [...document.querySelectorAll('[data-control]')];
const controls = Object.fromEntries(elements.map(element => [element.dataset.control, {
    element: element.localName, type: element.getAttribute('type'),
    role: element.getAttribute('role'), label: element.getAttribute('aria-label'),
    described: texts(element.getAttribute('aria-describedby')), hidden: element.getAttribute('aria-hidden'),
    text: element.id === 'Form1' ? null : element.textContent, value: element.value ?? null,
    unheard: [...element.querySelectorAll('[aria-hidden="true"]')]
        .filter(part => part.closest('[data-control]') === element).map(part => part.textContent)}]));
const regions = [...document.querySelectorAll('[aria-live]')].map(region => ({
    live: region.getAttribute('aria-live'), atomic: region.getAttribute('aria-atomic'),
    relevant: region.getAttribute('aria-relevant'), role: region.getAttribute('role'), text: region.textContent,
    within: region.parentElement?.closest('[data-control]')?.dataset.control ?? null}));
return {title: document.title, lang: document.documentElement.lang,
        order: elements.map(element => element.dataset.control), controls, regions};
"""


def heard_markup(driver):
    return driver.execute_script(HEARD_MARKUP)


def heard_tree(driver):
    """Chromium's tree: each control's role, name and description, a control
    left out of the tree as None, and each live region's settings and texts."""
    nodes = controls_by_node(driver)
    tree = Tree(driver, nodes)
    controls = {}
    for control in nodes.values():
        node = tree.by_control.get(control)
        controls[control] = None if node is None else {
            part: Tree.field(node, part) for part in ("role", "name", "description")}
    regions = [{**{part: Tree.properties(region).get(part) for part in ("live", "atomic", "relevant")},
                "texts": tree.texts(region)} for region in tree.live_regions()]
    return {"controls": controls, "regions": regions}


def differences(before, after, where=""):
    """Where the two differ, each told with both values."""
    if isinstance(before, dict) and isinstance(after, dict):
        parts = list(before) + [part for part in after if part not in before]
    elif isinstance(before, list) and isinstance(after, list) and len(before) == len(after):
        parts = range(len(before))
    else:
        if before != after:
            yield f"{where or 'all'}: {before!r}, then {after!r}"
        return
    for part in parts:
        yield from differences(before.get(part) if isinstance(before, dict) else before[part],
                               after.get(part) if isinstance(after, dict) else after[part], f"{where}[{part!r}]")


def expect_same(before, after, what):
    told = list(differences(before, after))
    check(not told, f"{what} differs before and after the program took hold: " + "; ".join(told[:6]))


def main():
    with browser() as driver:
        chromium = driver.engine == "chromium"
        if chromium:
            driver.execute_cdp_cmd("Accessibility.enable", {})
        with held_page(driver) as page:
            markup, tree = heard_markup(driver), heard_tree(driver) if chromium else None
            page.take_hold()
            expect_same(markup, heard_markup(driver), "the markup a screen reader is given")
            if chromium:
                expect_same(tree, heard_tree(driver), "the accessibility tree")
    told = "markup and accessibility tree" if chromium else "markup"
    print(f"the {told} of {len(markup['order'])} controls heard alike before and after the program took hold")


if __name__ == "__main__":
    sys.exit(run_test(main))
