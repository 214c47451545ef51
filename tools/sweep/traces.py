"""Reading one `islet sim --trace` file back: its samples as arrays, its events, its summary,
and the figures of one seed's row in summary.csv."""

import json

import numpy as np

WAREHOUSES = ("Wood", "Stone", "Food", "Copper")

# What the player does; the stretches between two of these are the game's dead stretches.
PLAYER_ACTIONS = ("claim", "upgrade", "rescue", "fill", "ad")

# Worker states in the order the plots stack them: working first, waiting last.
WORKER_STATES = (
    "Collecting", "ToCollect", "ToWarehouse", "ToPut", "Building", "ToForging",
    "ToFillIsland", "IslandFilling", "WaitBuild", "WaitMaterial", "WaitFillIsland",
    "Idle", "WaitRescued", "None",
)


class TraceError(Exception):
    """A trace that is not a whole run's trace (no summary line, a line that is not JSON)."""


def worker_state(worker):
    """The state a worker's time is counted in: its activity once it works, else why it does not."""
    return worker["state"] if worker["active"] == "InAction" else worker["active"]


class Run:
    """One seed's trace."""

    def __init__(self, path, seed=None, wall_s=None):
        self.seed = seed
        self.wall_s = wall_s
        self.times = []
        self.stock = {m: [] for m in WAREHOUSES}
        self.limits = {m: [] for m in WAREHOUSES}
        self.workers = []  # per sample: {state: number of workers}
        self.events = []
        self.summary = None
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                try:
                    item = json.loads(line)
                except json.JSONDecodeError as e:
                    raise TraceError(f"{path}:{number}: not JSON ({e.msg})") from None
                kind = item.get("type")
                if kind == "sample":
                    self._sample(item)
                elif kind == "event":
                    item["t"] = float(item["t"])  # whole seconds are written without a fraction
                    self.events.append(item)
                elif kind == "summary":
                    self.summary = item
        if self.summary is None:
            raise TraceError(f"{path}: no summary line (the run did not end)")
        if self.seed is None:
            self.seed = self.summary.get("seed")
        self.times = np.array(self.times, dtype=float)
        self.stock = {m: np.array(v, dtype=float) for m, v in self.stock.items()}
        self.limits = {m: np.array(v, dtype=float) for m, v in self.limits.items()}

    def _sample(self, item):
        self.times.append(item["t"])
        stores = item.get("warehouses", {})
        for m in WAREHOUSES:
            w = stores.get(m, {})
            self.stock[m].append(w.get("count", 0))
            self.limits[m].append(w.get("limit", 0))
        counts = {}
        for w in item.get("workers", []):
            if w["active"] == "None":
                continue  # not on the island yet
            s = worker_state(w)
            counts[s] = counts.get(s, 0) + 1
        self.workers.append(counts)

    @property
    def game_s(self):
        return float(self.summary["game_seconds"])

    def of_kind(self, *kinds):
        return [e for e in self.events if e.get("kind") in kinds]

    def boat_stages(self):
        """(number of stages, {stage: game seconds it was done})."""
        stages = 0
        for task in self.summary.get("tasks", {}).values():
            if task.get("name") == "Boat":
                stages = task.get("max_level", 0)
        done = {}
        for e in self.of_kind("boat_stage"):
            done.setdefault(e["stage"], e["t"])
            stages = max(stages, e.get("stages", 0))
        return stages, done

    def stage_durations(self):
        """{stage: game seconds since the previous stage (the first: since the start)}."""
        _, done = self.boat_stages()
        out, last = {}, 0.0
        for stage in sorted(done):
            out[stage] = done[stage] - last
            last = done[stage]
        return out

    def dead_stretches(self):
        """Stretches without a player action, longest first, as (from, to) game seconds: from
        the start of play (the first switch to Main) to the end of the run."""
        start = next((e["t"] for e in self.of_kind("state") if e.get("state") == "Main"), 0.0)
        marks = [start] + sorted(e["t"] for e in self.of_kind(*PLAYER_ACTIONS) if e["t"] >= start)
        marks.append(max(self.game_s, marks[-1]))
        spans = [(a, b) for a, b in zip(marks, marks[1:]) if b > a]
        return sorted(spans, key=lambda s: (s[0] - s[1], s[0]))

    def state_shares(self):
        """{worker state: share of all worker samples}."""
        total, counts = 0, {}
        for sample in self.workers:
            for s, n in sample.items():
                counts[s] = counts.get(s, 0) + n
                total += n
        return {s: n / total for s, n in counts.items()} if total else {}

    def figures(self):
        """The seed's row of summary.csv, by column name; None where there is no value."""
        stages, done = self.boat_stages()
        dead = self.dead_stretches()
        row = {
            "seed": self.seed,
            "finished": 1 if stages and stages in done else 0,
            "boat_s": done.get(stages) if stages else None,
        }
        for k in range(1, stages + 1):
            row[f"stage_{k}_s"] = done.get(k)
        world = self.summary.get("world", {})
        log = self.summary.get("log", {})
        row.update({
            "game_s": self.game_s,
            "claims": len(self.of_kind("claim")),
            "upgrades": len(self.of_kind("upgrade")),
            "rescues": len(self.of_kind("rescue")),
            "areas": world.get("unlocked_areas", 0),
            "longest_dead_s": dead[0][1] - dead[0][0] if dead else 0.0,
            "longest_dead_from_s": dead[0][0] if dead else None,
        })
        for s, share in self.state_shares().items():
            row[f"share_{s}"] = share
        row.update({
            "warnings": log.get("warnings", 0),
            "errors": log.get("errors", 0),
            "wall_s": self.wall_s,
        })
        return row


def on_grid(times, values, grid):
    """The values at each grid time (the last sample at or before it); NaN past the run's end."""
    out = np.full(len(grid), np.nan)
    if len(times) == 0:
        return out
    idx = np.searchsorted(times, grid, side="right") - 1
    ok = (idx >= 0) & (grid <= times[-1] + 1e-9)
    out[ok] = np.asarray(values, dtype=float)[idx[ok]]
    return out


def binned(times, values, step, bins):
    """The mean of the values sampled in each stretch [k*step, (k+1)*step); NaN where none was."""
    idx = np.floor(np.asarray(times) / step).astype(int)
    keep = (idx >= 0) & (idx < bins)
    weights = np.asarray(values, dtype=float)[keep]
    total = np.bincount(idx[keep], weights=weights, minlength=bins)
    count = np.bincount(idx[keep], minlength=bins)
    with np.errstate(invalid="ignore", divide="ignore"):
        return np.where(count > 0, total / np.maximum(count, 1), np.nan)
