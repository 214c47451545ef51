"""The sweep's figures of a seed and its summary rows, on small hand-made traces."""

import csv
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "sweep"))

import report  # noqa: E402
from traces import Run, TraceError  # noqa: E402


def sample(t, *workers):
    return {"type": "sample", "t": t,
            "warehouses": {"Wood": {"count": int(t), "limit": 30, "reserved": 0}},
            "workers": [{"active": a, "state": s, "task": None} for a, s in workers],
            "current_task": None, "need": {}, "schedule": []}


def event(t, kind, **figures):
    return {"type": "event", "t": t, "kind": kind, "text": kind, **figures}


def summary(game_seconds, stages=2, warnings=0):
    return {"type": "summary", "game_seconds": game_seconds, "seed": 1,
            "tasks": {"100": {"name": "Boat", "max_level": stages}},
            "world": {"unlocked_areas": 2}, "log": {"errors": 0, "warnings": warnings}}


ON = "InAction"
# Two workers on the island and one not yet there (never counted).
FINISHED = [
    event(0.5, "state", state="Loading"), event(1, "state", state="Main"), event(2, "claim", task=5, name="tent"),
    sample(0, (ON, "Collecting"), ("WaitRescued", "None"), ("None", "None")),
    sample(10, (ON, "Collecting"), (ON, "Idle"), ("None", "None")),
    event(12, "rescue", worker=1),
    sample(20, (ON, "Collecting"), (ON, "ToPut"), ("None", "None")),
    event(20, "boat_stage", stage=1, stages=2), event(25, "upgrade", name="legs", level=1),
    sample(30, (ON, "Collecting"), (ON, "ToPut"), ("None", "None")),
    event(40, "boat_stage", stage=2, stages=2), event(40, "window", window="End", opened=True),
    summary(100, warnings=3),
]
UNFINISHED = [event(0, "state", state="Main"), sample(0, (ON, "Idle")), event(30, "claim"), summary(50)]


class SweepFiguresTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def trace(self, name, lines, text=None):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text if text is not None else "".join(json.dumps(line) + "\n" for line in lines))
        return path

    def test_a_seeds_figures(self):
        row = Run(self.trace("a", FINISHED), seed=1, wall_s=0.5).figures()
        self.assertEqual(row["finished"], 1)
        self.assertEqual((row["boat_s"], row["stage_1_s"], row["stage_2_s"]), (40, 20, 40))
        self.assertEqual((row["claims"], row["upgrades"], row["rescues"], row["areas"]), (1, 1, 1, 2))
        # Player actions at 2, 12 and 25 after play starts at 1; the run ends at 100.
        self.assertEqual((row["longest_dead_s"], row["longest_dead_from_s"]), (75, 25))
        shares = {k[6:]: v for k, v in row.items() if k.startswith("share_")}
        self.assertEqual(shares, {"Collecting": 0.5, "WaitRescued": 0.125, "Idle": 0.125, "ToPut": 0.25})
        self.assertEqual((row["warnings"], row["errors"], row["wall_s"]), (3, 0, 0.5))

    def test_stage_durations_and_dead_stretches(self):
        run = Run(self.trace("a", FINISHED))
        self.assertEqual(run.stage_durations(), {1: 20, 2: 20})
        self.assertEqual(run.dead_stretches()[:2], [(25, 100), (12, 25)])
        unfinished = Run(self.trace("b", UNFINISHED)).figures()
        self.assertEqual((unfinished["finished"], unfinished["boat_s"], unfinished["stage_1_s"]), (0, None, None))
        self.assertEqual(unfinished["longest_dead_s"], 30)

    def test_the_csv_has_a_row_per_seed_then_median_min_max(self):
        rows = [Run(self.trace("a", FINISHED), 1, 1.0).figures(), Run(self.trace("b", UNFINISHED), 2, 3.0).figures()]
        path = os.path.join(self.dir.name, "summary.csv")
        report.write_csv(path, rows)
        with open(path, newline="", encoding="utf-8") as f:
            table = list(csv.DictReader(f))
        self.assertEqual([r["seed"] for r in table], ["1", "2", "median", "min", "max"])
        median, lo, hi = table[2], table[3], table[4]
        self.assertEqual(table[1]["boat_s"], "")  # not finished: no boat time
        self.assertEqual((median["boat_s"], lo["boat_s"], hi["boat_s"]), ("40.0", "40.0", "40.0"))
        self.assertEqual((median["wall_s"], lo["wall_s"], hi["wall_s"]), ("2.0", "1.0", "3.0"))
        self.assertEqual(table[1]["share_Collecting"], "0.000")  # a state the seed never saw
        self.assertEqual(median["share_Collecting"], "0.250")

    def test_a_trace_of_a_run_that_did_not_end_is_refused(self):
        whole = "".join(json.dumps(line) + "\n" for line in FINISHED)
        cut = self.trace("cut", None, whole[: len(whole) // 2])
        with self.assertRaises(TraceError):
            Run(cut)
        with self.assertRaises(TraceError):
            Run(self.trace("nosummary", FINISHED[:-1]))


if __name__ == "__main__":
    unittest.main()
