"""summary.csv and report.html of a sweep, and the comparison report of two sweeps."""

import csv
import html
import statistics

from traces import WORKER_STATES

STAT_ROWS = ("median", "min", "max")

# The figures the comparison's table of differences shows, with their labels.
COMPARED = (
    ("finished", "share of seeds that finished the boat"),
    ("boat_s", "boat done (game s)"),
    ("upgrades", "upgrades bought"),
    ("claims", "buildings claimed"),
    ("rescues", "workers rescued"),
    ("longest_dead_s", "longest stretch without a player action (s)"),
)


def columns(rows):
    """Every column the rows have, in the CSV's order."""
    seen = set()
    for r in rows:
        seen.update(r)
    stages = sorted((c for c in seen if c.startswith("stage_")), key=lambda c: int(c.split("_")[1]))
    shares = [f"share_{s}" for s in WORKER_STATES if f"share_{s}" in seen]
    shares += sorted(c for c in seen if c.startswith("share_") and c not in shares)
    head = ["seed", "finished", "boat_s"] + stages
    body = ["game_s", "claims", "upgrades", "rescues", "areas", "longest_dead_s", "longest_dead_from_s"]
    return head + body + shares + ["warnings", "errors", "wall_s"]


def complete(rows, cols):
    """The rows with every column: a worker state a seed never saw has the share 0, any other
    missing figure is empty."""
    return [{c: r.get(c, 0.0 if c.startswith("share_") else None) for c in cols} for r in rows]


def stat_rows(rows, cols):
    """The median, min and max rows over the seeds (a column's empty cells left out)."""
    rows = complete(rows, cols)
    out = []
    for name, fn in zip(STAT_ROWS, (statistics.median, min, max)):
        row = {"seed": name}
        for c in cols[1:]:
            values = [r[c] for r in rows if r[c] is not None]
            row[c] = fn(values) if values else None
        out.append(row)
    return out


def cell(col, v):
    if v is None:
        return ""
    if isinstance(v, str):
        return v
    if col.startswith("share_"):
        return f"{v:.3f}"
    if col.endswith("_s") or (isinstance(v, float) and not v.is_integer()):
        return f"{v:.1f}"  # game and wall seconds; a count's median between two seeds
    return str(int(v))


def write_csv(path, rows):
    cols = columns(rows)
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f)
        w.writerow(cols)
        for r in complete(rows, cols) + stat_rows(rows, cols):
            w.writerow([cell(c, r[c]) for c in cols])


def minutes(seconds):
    if seconds is None:
        return "–"
    m, s = divmod(round(seconds), 60)
    return f"{m}:{s:02d}"


def _table(head, body):
    out = ["<table><tr>" + "".join(f"<th>{html.escape(h)}</th>" for h in head) + "</tr>"]
    for row in body:
        out.append("<tr>" + "".join(f"<td>{html.escape(str(c))}</td>" for c in row) + "</tr>")
    return "\n".join(out) + "</table>"


STYLE = """
body { font-family: sans-serif; margin: 2em; color: #222; max-width: 1300px; }
table { border-collapse: collapse; margin: 1em 0; font-size: 0.9em; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.6em; text-align: right; }
th { background: #f0f0f0; }
td:first-child, th:first-child { text-align: left; }
img { max-width: 100%; border: 1px solid #ddd; margin: 0.5em 0 1.5em; }
.note { color: #666; }
.worse { color: #b00; } .better { color: #070; }
"""


def _page(title, parts):
    return (f"<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>{html.escape(title)}</title>"
            f"<style>{STYLE}</style></head><body>\n<h1>{html.escape(title)}</h1>\n" + "\n".join(parts)
            + "\n</body></html>\n")


def _images(plots):
    return [f"<h2>{html.escape(caption)}</h2>\n<img src=\"{html.escape(name)}\" alt=\"{html.escape(caption)}\">"
            for name, caption in plots]


def write_report(path, label, settings, rows, plots):
    """report.html of one sweep: the headline figures, the plots, every seed's row."""
    cols = columns(rows)
    stats = dict(zip(STAT_ROWS, stat_rows(rows, cols)))
    med = stats["median"]
    finished = sum(1 for r in rows if r["finished"])
    parts = [
        f"<p class=\"note\">{html.escape(settings)}</p>",
        "<h2>At a glance</h2>",
        _table(["", "median", "min", "max"], [
            ["boat done (m:s)"] + [minutes(stats[k]["boat_s"]) for k in STAT_ROWS],
            ["longest stretch without a player action (m:s)"] + [minutes(stats[k]["longest_dead_s"]) for k in STAT_ROWS],
            ["upgrades bought"] + [cell("upgrades", stats[k]["upgrades"]) for k in STAT_ROWS],
            ["buildings claimed"] + [cell("claims", stats[k]["claims"]) for k in STAT_ROWS],
            ["areas unlocked"] + [cell("areas", stats[k]["areas"]) for k in STAT_ROWS],
        ]),
        f"<p>{finished} of {len(rows)} seeds finished the boat; errors logged: {cell('errors', med['errors'])} "
        f"(median), warnings: {cell('warnings', med['warnings'])} (median). "
        f"Every figure of every seed: <a href=\"summary.csv\">summary.csv</a>.</p>",
    ]
    parts += _images(plots)
    parts.append("<h2>Every seed</h2>")
    every = complete(rows, cols) + list(stats.values())
    parts.append(_table(cols, [[cell(c, r[c]) for c in cols] for r in every]))
    with open(path, "w", encoding="utf-8") as f:
        f.write(_page(f"Balance report: {label}", parts))


def differences(rows_a, rows_b):
    """The table of differences: (label, median A, median B, change) per compared figure, then
    each boat stage."""
    cols = columns(rows_a + rows_b)
    med_a = stat_rows(rows_a, cols)[0]
    med_b = stat_rows(rows_b, cols)[0]
    keys = list(COMPARED) + [(c, f"boat stage {c.split('_')[1]} done (game s)") for c in cols if c.startswith("stage_")]
    out = []
    for key, label in keys:
        a, b = med_a.get(key), med_b.get(key)
        if key == "finished":
            a = sum(r["finished"] for r in rows_a) / len(rows_a)
            b = sum(r["finished"] for r in rows_b) / len(rows_b)
        if a is None or b is None:
            change = "–"
        else:
            change = f"{b - a:+.1f}" + (f" ({(b - a) / a * 100:+.0f} %)" if a else "")
        out.append((label, cell(key, a), cell(key, b), change))
    return out


def write_comparison(path, label_a, label_b, rows_a, rows_b, plots):
    diffs = differences(rows_a, rows_b)
    parts = [
        f"<p class=\"note\">A: {html.escape(label_a)} ({len(rows_a)} seeds) — "
        f"B: {html.escape(label_b)} ({len(rows_b)} seeds). Medians over the seeds; change is B − A.</p>",
        "<h2>What changed</h2>",
        _table(["", "A", "B", "change"], diffs),
    ]
    parts += _images(plots)
    with open(path, "w", encoding="utf-8") as f:
        f.write(_page(f"Balance comparison: {label_a} vs {label_b}", parts))

