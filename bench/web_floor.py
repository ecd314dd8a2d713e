"""The least page that shows a clock: one text box whose value a timer sets
each second, in the page's own font and at the clock box's place. Beside it
the page's figures are what a browser costs for any page with a clock, and
what the page's own form costs on top."""

import contextlib
import os
import tempfile

FLOOR_PAGE = """<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>floor</title></head>
<body style="margin: 0; background: ButtonFace">
<input data-control="Text3" value="-1:-1:-1" style="position: absolute; left: 360px; top: 216px;
 width: 129px; height: 33px; font: 12px sans-serif">
<script>
function startClock() {
    let seconds = 0;
    const box = document.querySelector("input");
    const field = (value) => String(value).padStart(2);
    setInterval(() => {
        seconds += 1;
        box.value = `${field(Math.floor(seconds / 3600))}:${field(Math.floor(seconds / 60) % 60)}:${field(seconds % 60)}`;
    }, 1000);
}
</script></body></html>
"""


@contextlib.contextmanager
def floor_folder():
    """A folder holding the least page as its index.html, removed after."""
    with tempfile.TemporaryDirectory(prefix="porukano-floor-") as folder:
        with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as page_file:
            page_file.write(FLOOR_PAGE)
        yield folder
