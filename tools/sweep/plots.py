"""The report's plots. Each takes one sweep or two (a comparison) as [(label, runs)] and draws
them in the same axes, in the colours below, so a change reads as a shift between colours."""

import os
import warnings

import matplotlib

matplotlib.use("Agg")
import matplotlib.lines  # noqa: E402
import matplotlib.patches  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

from traces import WAREHOUSES, WORKER_STATES, binned, on_grid  # noqa: E402

# Past the end of every seed of a sweep a grid column is all NaN: drawn as a gap, not a warning.
warnings.filterwarnings("ignore", message="All-NaN slice", category=RuntimeWarning)
warnings.filterwarnings("ignore", message="Mean of empty slice", category=RuntimeWarning)

SWEEP_COLOURS = ("#1f77b4", "#e6550d")
STATE_COLOURS = {
    "Collecting": "#2ca02c", "ToCollect": "#98df8a", "ToWarehouse": "#aec7e8", "ToPut": "#1f77b4",
    "Building": "#9467bd", "ToForging": "#c5b0d5", "ToFillIsland": "#8c564b", "IslandFilling": "#c49c94",
    "WaitBuild": "#ffbb78", "WaitMaterial": "#ff7f0e", "WaitFillIsland": "#e377c2", "Idle": "#d62728",
    "WaitRescued": "#7f7f7f", "None": "#c7c7c7",
}
EVENT_MARKS = (  # kind, label, marker, colour
    ("claim", "claimed", "|", "#1f77b4"),
    ("complete", "completed", "o", "#2ca02c"),
    ("upgrade", "upgrade bought", "^", "#9467bd"),
    ("rescue", "worker rescued", "P", "#ff7f0e"),
    ("fill", "fill started", "s", "#8c564b"),
    ("area_unlocked", "area unlocked", "D", "#17becf"),
    ("boat_stage", "boat stage done", "*", "#000000"),
    ("ad", "ad offer taken", "x", "#e377c2"),
)
DPI = 100


def _grid(runs, points=600):
    end = max((r.game_s for r in runs), default=0.0)
    step = max(1.0, end / points)
    return np.arange(0.0, end + step, step)


def _finish(fig, path):
    fig.tight_layout()
    fig.savefig(path, dpi=DPI)
    plt.close(fig)


def _legend_title(sweeps):
    return " vs ".join(f"{label} ({len(runs)} seeds)" for label, runs in sweeps)


def stock(sweeps, path):
    """Each warehouse's stock over time: the median line and the min–max band over the seeds, and
    the median limit dashed."""
    fig, axes = plt.subplots(2, 2, figsize=(12, 7), sharex=True)
    grid = _grid([r for _, runs in sweeps for r in runs])
    minutes = grid / 60
    for ax, m in zip(axes.flat, WAREHOUSES):
        for (label, runs), colour in zip(sweeps, SWEEP_COLOURS):
            counts = np.array([on_grid(r.times, r.stock[m], grid) for r in runs])
            limits = np.array([on_grid(r.times, r.limits[m], grid) for r in runs])
            med, lo, hi = np.nanmedian(counts, 0), np.nanmin(counts, 0), np.nanmax(counts, 0)
            lim = np.nanmedian(limits, 0)
            ax.fill_between(minutes, lo, hi, color=colour, alpha=0.2, linewidth=0)
            ax.plot(minutes, med, color=colour, linewidth=1.5, label=f"{label}: median, band min–max")
            ax.plot(minutes, lim, color=colour, linewidth=1, linestyle="--", label=f"{label}: limit")
        ax.set_title(m)
        ax.set_ylabel("units in the warehouse")
        ax.grid(alpha=0.3)
    for ax in axes[1]:
        ax.set_xlabel("game minutes")
    axes.flat[0].legend(fontsize=8, loc="upper left")
    fig.suptitle(f"Warehouse stock over time — {_legend_title(sweeps)}")
    _finish(fig, path)


def _state_order(sweeps):
    seen = set()
    for _, runs in sweeps:
        for r in runs:
            for sample in r.workers:
                seen.update(sample)
    return [s for s in WORKER_STATES if s in seen] + sorted(seen - set(WORKER_STATES))


def worker_states(sweeps, path, bins=150):
    """How many workers are in each state over time, stacked: the mean over stretches of a
    150th of the longest run and over the seeds still running; one panel per sweep."""
    states = _state_order(sweeps)
    end = max((r.game_s for _, runs in sweeps for r in runs), default=0.0)
    step = max(1.0, end / bins)
    minutes = (np.arange(bins) + 0.5) * step / 60
    fig, axes = plt.subplots(len(sweeps), 1, figsize=(12, 3.6 * len(sweeps) + 0.8), sharex=True, squeeze=False)
    top = 0.0
    for ax, (label, runs) in zip(axes[:, 0], sweeps):
        layers = []
        for s in states:
            per_run = np.array([binned(r.times, [w.get(s, 0) for w in r.workers], step, bins) for r in runs])
            layers.append(np.nan_to_num(np.nanmean(per_run, 0)))
        ax.stackplot(minutes, layers, labels=states, colors=[STATE_COLOURS.get(s, "#bcbd22") for s in states],
                     linewidth=0)
        top = max(top, float(np.max(np.sum(layers, 0))) if layers else 0.0)
        ax.set_title(f"{label} ({len(runs)} seeds)")
        ax.set_ylabel("workers (mean)")
        ax.grid(alpha=0.3)
    for ax in axes[:, 0]:
        ax.set_ylim(0, max(1.0, top * 1.05))
    axes[-1, 0].set_xlabel("game minutes")
    handles, labels = axes[0, 0].get_legend_handles_labels()
    fig.legend(handles[::-1], labels[::-1], loc="center right", fontsize=9, title="worker state")
    fig.suptitle("Worker states over time")
    fig.tight_layout(rect=(0, 0, 0.85, 1))
    fig.savefig(path, dpi=DPI)
    plt.close(fig)


def boat_stages(sweeps, path):
    """Each boat stage's time (since the stage before; the first since the start) over the seeds:
    a box per stage and sweep, with every seed as a dot."""
    fig, ax = plt.subplots(figsize=(12, 4.5))
    stages = max((r.boat_stages()[0] for _, runs in sweeps for r in runs), default=0)
    width = 0.7 / len(sweeps)
    drawn = False
    for i, ((label, runs), colour) in enumerate(zip(sweeps, SWEEP_COLOURS)):
        offset = (i - (len(sweeps) - 1) / 2) * width
        data, places = [], []
        for k in range(1, stages + 1):
            values = [r.stage_durations()[k] / 60 for r in runs if k in r.stage_durations()]
            if values:
                data.append(values)
                places.append(k + offset)
        if not data:
            continue
        drawn = True
        box = ax.boxplot(data, positions=places, widths=width * 0.8, patch_artist=True, showfliers=False)
        for patch in box["boxes"]:
            patch.set(facecolor=colour, alpha=0.35, edgecolor=colour)
        for part in ("medians", "whiskers", "caps"):
            for line in box[part]:
                line.set(color=colour)
        rng = np.random.default_rng(0)
        for values, x in zip(data, places):
            ax.scatter(x + rng.uniform(-width / 5, width / 5, len(values)), values, s=12, color=colour, zorder=3)
        ax.plot([], [], color=colour, linewidth=8, alpha=0.35, label=f"{label} ({len(runs)} seeds)")
    if stages:
        ax.set_xticks(range(1, stages + 1), [f"stage {k}" for k in range(1, stages + 1)])
        ax.set_xlim(0.4, stages + 0.6)
    if not drawn:
        ax.text(0.5, 0.5, "no seed finished a boat stage within the game-time limit", ha="center", va="center",
                transform=ax.transAxes, fontsize=12, color="#666")
    else:
        ax.legend(fontsize=9)
    ax.set_ylabel("game minutes for the stage")
    ax.grid(alpha=0.3, axis="y")
    ax.set_title("Boat stages: game minutes each stage took (stage 1 counted from the start of the game)")
    _finish(fig, path)


def timeline(sweeps, path):
    """Every seed's events on one strip each, its longest stretch without a player action shaded."""
    rows = [(label, r) for label, runs in sweeps for r in runs]
    height = 1.9 + 0.32 * len(rows)
    fig, ax = plt.subplots(figsize=(12, height))
    for y, (label, run) in enumerate(rows):
        if len(sweeps) > 1:
            colour = SWEEP_COLOURS[[s[0] for s in sweeps].index(label)]
            ax.axhspan(y - 0.5, y + 0.5, color=colour, alpha=0.06, linewidth=0)
        ax.plot([0, run.game_s / 60], [y, y], color="#bbb", linewidth=0.8, zorder=1)
        dead = run.dead_stretches()
        if dead:
            a, b = dead[0]
            ax.broken_barh([(a / 60, (b - a) / 60)], (y - 0.4, 0.8), color="#d62728", alpha=0.25, zorder=0)
        for kind, _, marker, colour in EVENT_MARKS:
            ts = [e["t"] / 60 for e in run.of_kind(kind)]
            if ts:
                ax.scatter(ts, [y] * len(ts), marker=marker, color=colour, s=40 if marker == "*" else 22, zorder=2)
    ax.set_yticks(range(len(rows)), [f"{label} · seed {r.seed}" if len(sweeps) > 1 else f"seed {r.seed}"
                                     for label, r in rows])
    ax.set_ylim(len(rows) - 0.5, -0.5)
    ax.set_xlabel("game minutes")
    ax.grid(alpha=0.3, axis="x")
    handles = [matplotlib.lines.Line2D([], [], marker=m, color=c, linestyle="none", label=lbl)
               for kind, lbl, m, c in EVENT_MARKS]
    handles.append(matplotlib.patches.Patch(color="#d62728", alpha=0.25, label="longest stretch without a player action"))
    fig.legend(handles=handles, loc="lower center", ncol=5, fontsize=8, frameon=False)
    ax.set_title(f"Events per seed — {_legend_title(sweeps)}")
    fig.tight_layout(rect=(0, 0.5 / height, 1, 1))
    fig.savefig(path, dpi=DPI)
    plt.close(fig)


PLOTS = (
    ("stock.png", "Warehouse stock over time", stock),
    ("workers.png", "Worker states over time", worker_states),
    ("boat_stages.png", "Boat stages", boat_stages),
    ("timeline.png", "Events and dead stretches", timeline),
)


def draw_all(sweeps, folder):
    """Writes every plot into `folder`; returns [(file name, caption)]."""
    out = []
    for name, caption, draw in PLOTS:
        draw(sweeps, os.path.join(folder, name))
        out.append((name, caption))
    return out
