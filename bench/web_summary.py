"""The benchmark's closing table: in each engine, each figure of the page
beside the least page's with a clock, measured in the same run, their ratio,
and the target the figure is held to."""

FIRST_PAINT_RATIO = 2.0
SETTLED_MS = 100
TICK_RATIO = 2.0


def _ratio(page, floor):
    return page / floor if floor > 0 else float("nan")


def load_rows(fcp, settled):
    """Rows of the first contentful paint and the settled form, each a
    {"fresh": (page, floor), "warm": (page, floor)} of medians in ms."""
    rows = []
    for way in ("fresh", "warm"):
        page, floor = fcp[way]
        rows.append((f"first contentful paint, {way}", "ms", page, floor,
                     f"<= {FIRST_PAINT_RATIO:g} x least", page <= FIRST_PAINT_RATIO * floor))
    for way in ("fresh", "warm"):
        page, floor = settled[way]
        rows.append((f"settled form, {way}", "ms", page, floor, f"<= {SETTLED_MS} ms", page <= SETTLED_MS))
    return rows


def tick_rows(content_title, content, everything):
    """Rows of a tick's CPU: (page, floor) of the content process and of all
    the engine's processes, in ms."""
    return [(f"tick, {title}", "ms CPU", page, floor, f"<= {TICK_RATIO:g} x least",
             page <= TICK_RATIO * max(floor, 0.0))
            for title, (page, floor) in (("all processes", everything), (content_title, content))]


def print_table(engines):
    """engines: [(engine's title, rows)], in the order measured."""
    print("== summary: the page beside the least page with a clock, the same engine and run; medians")
    print(f"{'engine':10} {'figure':40} {'unit':>6} {'page':>8} {'least':>8} {'ratio':>6}  target")
    for engine, rows in engines:
        for number, (figure, unit, page, floor, target, met) in enumerate(rows):
            digits = 2 if unit == "ms CPU" else 1  # a tick is a few ms, some of it under one
            print(f"{engine if number == 0 else '':10} {figure:40} {unit:>6} {page:8.{digits}f} {floor:8.{digits}f} "
                  f"{_ratio(page, floor):6.2f}  {target}: {'met' if met else 'MISSED'}")
    print()
