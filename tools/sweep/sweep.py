#!/usr/bin/python3
"""Plays many seeds of the game with `islet sim`, in parallel processes, and turns their traces
into a balance report: summary.csv, PNG plots and report.html. With --compare, draws two
sweeps in the same plots with a table of differences. Run it through scripts/sweep, which
builds the program first; see the README's designer section."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor, as_completed

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import report  # noqa: E402
from traces import Run, TraceError  # noqa: E402

USAGE = """\
usage: scripts/sweep [--seeds A-B] [--jobs N] [--max-game-seconds S] [--trace-every S]
                     [--ads VALUE] [--content-dir DIR] OUT
       scripts/sweep --compare OUT_A OUT_B REPORT
  Plays seeds A to B (default 1-10) of an autoplayed game, until the boat is done or the
  game-time limit (default 7200), N at a time (default: one per core), and writes OUT/summary.csv,
  OUT/report.html with its plots, and every seed's trace under OUT/traces.
  --ads VALUE, --content-dir DIR  passed to `islet sim` as given (the content is checked first)
  --compare  draws two sweeps in the same plots, with a table of differences, into REPORT
  OUT and REPORT appear only when complete; an earlier sweep or report there is replaced.
"""

MARKERS = ("sweep.json", "comparison.json")


class Failure(Exception):
    """Ends the sweep with one line on standard error and an exit status: 2 for bad usage, 1
    for content that fails its check or a run that went wrong."""

    def __init__(self, message, status):
        super().__init__(message)
        self.status = status


def usage(message):
    return Failure(message, 2)


def parse_seeds(text):
    a, sep, b = text.partition("-")
    try:
        lo, hi = int(a), int(b) if sep else int(a)
    except ValueError:
        raise usage(f"--seeds: '{text}' is not a range A-B of whole numbers") from None
    if lo < 0 or hi > 4294967295 or lo > hi:
        raise usage(f"--seeds: '{text}' must run from a lower seed to a higher one, within 0-4294967295")
    return list(range(lo, hi + 1))


def parse_number(name, text, whole=False):
    try:
        v = int(text) if whole else float(text)
    except ValueError:
        v = 0
    if not v > 0:
        raise usage(f"{name}: '{text}' is not a positive {'whole ' if whole else ''}number")
    return v


def parse_args(argv):
    opts = {"seeds": list(range(1, 11)), "jobs": os.cpu_count() or 2, "max_game_seconds": "7200",
            "trace_every": "1", "ads": None, "content_dir": None, "islet": None, "compare": None}
    rest = []
    i = 0
    while i < len(argv):
        a = argv[i]
        if a in ("-h", "--help"):
            sys.stdout.write(USAGE)
            sys.exit(0)
        if a == "--compare":
            opts["compare"] = argv[i + 1:i + 3]
            if len(opts["compare"]) < 2:
                raise usage("--compare needs two sweeps' folders and the report's folder")
            i += 3
            continue
        if a.startswith("--"):
            if i + 1 >= len(argv):
                raise usage(f"{a} needs a value")
            v = argv[i + 1]
            if a == "--seeds":
                opts["seeds"] = parse_seeds(v)
            elif a == "--jobs":
                opts["jobs"] = parse_number(a, v, whole=True)
            elif a == "--max-game-seconds":
                parse_number(a, v)
                opts["max_game_seconds"] = v
            elif a == "--trace-every":
                parse_number(a, v)
                opts["trace_every"] = v
            elif a in ("--ads", "--content-dir", "--islet"):
                opts[a[2:].replace("-", "_")] = v
            else:
                raise usage(f"unknown option {a}")
            i += 2
            continue
        rest.append(a)
        i += 1
    if len(rest) != 1:
        raise usage("give one output folder" if not rest else f"unexpected argument {rest[1]}")
    opts["out"] = rest[0]
    if not opts["islet"] and not opts["compare"]:
        raise usage("--islet: the program to run is not given (scripts/sweep gives it)")
    if opts["content_dir"] and not os.path.isdir(opts["content_dir"]):
        raise usage(f"--content-dir: {opts['content_dir']} is not a directory")
    return opts


def player_data_folders():
    """Where the game keeps the player's save, as the islet program finds it."""
    xdg = os.environ.get("XDG_DATA_HOME", "")
    if xdg and os.path.isabs(xdg):
        return [os.path.join(xdg, "islet")]
    home = os.environ.get("HOME", "")
    return [os.path.join(home, ".local", "share", "islet")] if home else []


def spare_the_save(out):
    """Refuses an output folder that is, holds or would sit on a file of the player's data
    folder (links and '..' seen through): replacing it would take the save with it."""
    real = os.path.realpath(out)
    for folder in player_data_folders():
        data = os.path.realpath(folder)
        own = os.path.dirname(real) == data and os.path.basename(real).startswith(("prefs.db", "analytics.jsonl"))
        if real == data or data.startswith(real.rstrip(os.sep) + os.sep) or own:
            raise usage(f"{out} would overwrite {folder}, the game's save; write it somewhere else")


class Staged:
    """The output folder, written under a temporary name beside it and renamed into place only
    when complete: a failed or interrupted sweep leaves nothing that looks finished. An earlier
    sweep's or report's folder (or an empty one) is replaced; anything else is left alone."""

    def __init__(self, out):
        self.out = os.path.abspath(out)
        spare_the_save(out)
        if os.path.lexists(self.out) and not self._replaceable():
            raise usage(f"{out} exists and is not a sweep's output; not replacing it")
        try:
            self.path = tempfile.mkdtemp(prefix=f".{os.path.basename(self.out)}.partial-",
                                         dir=os.path.dirname(self.out))
        except OSError as e:
            raise usage(f"cannot write {out}: {e.strerror}") from None

    def _replaceable(self):
        if not os.path.isdir(self.out) or os.path.islink(self.out):
            return False
        names = os.listdir(self.out)
        return not names or any(m in names for m in MARKERS)

    def __enter__(self):
        return self.path

    def __exit__(self, kind, value, tb):
        if kind is not None:
            shutil.rmtree(self.path, ignore_errors=True)
            return False
        os.chmod(self.path, 0o755)
        if os.path.lexists(self.out):
            old = tempfile.mkdtemp(prefix=f".{os.path.basename(self.out)}.old-", dir=os.path.dirname(self.out))
            os.rename(self.out, os.path.join(old, "out"))
            os.rename(self.path, self.out)
            shutil.rmtree(old, ignore_errors=True)
        else:
            os.rename(self.path, self.out)
        return False


def check_content(islet, folder):
    r = subprocess.run([islet, "check", "--content", folder], stdin=subprocess.DEVNULL,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace")
    if r.returncode == 0:
        return
    # The first problem of the report on standard output: an indented line under its table's or
    # check's line, or a missing table.
    why, part = None, ""
    for line in r.stdout.splitlines():
        if line.startswith(" "):
            why = f"{part}: {line.strip().removeprefix('error: ')}"
            break
        part = line.split()[0].rstrip(":") if line.strip() else part
        if "MISSING" in line:
            why = " ".join(line.split())
            break
    why = why or next((line.strip() for line in r.stderr.splitlines() if line.strip()),
                      f"islet check ended with status {r.returncode}")
    raise Failure(f"the content in {folder} fails its check (islet check --content): {why}", 1)


class Progress:
    """One line on standard error: refreshed in place on a terminal, a line per seed otherwise."""

    def __init__(self, total):
        self.total, self.done, self.start = total, 0, time.monotonic()
        self.tty = sys.stderr.isatty()

    def seed_done(self, seed, status, wall):
        self.done += 1
        elapsed = time.monotonic() - self.start
        text = (f"sweep: {self.done}/{self.total} seeds done, {elapsed:.0f} s "
                f"(seed {seed}: {'boat done' if status == 0 else 'boat not done'}, {wall:.1f} s)")
        sys.stderr.write(f"\r\033[K{text}" if self.tty else text + "\n")
        if self.tty and self.done == self.total:
            sys.stderr.write("\n")
        sys.stderr.flush()


def run_seed(opts, folder, seed):
    trace = os.path.join(folder, "traces", f"seed-{seed}.jsonl")
    log = os.path.join(folder, "logs", f"seed-{seed}.txt")
    cmd = [opts["islet"], "sim", "--seed", str(seed), "--quiet", "--until", "boat-complete",
           "--max-game-seconds", opts["max_game_seconds"], "--trace", trace, "--trace-every", opts["trace_every"]]
    if opts["ads"] is not None:
        cmd += ["--ads", opts["ads"]]
    if opts["content_dir"]:
        cmd += ["--content-dir", opts["content_dir"]]
    start = time.monotonic()
    with open(log, "wb") as f:
        status = subprocess.run(cmd, stdin=subprocess.DEVNULL, stdout=f, stderr=subprocess.STDOUT).returncode
    return seed, status, time.monotonic() - start


def seed_failure(folder, seed, status):
    with open(os.path.join(folder, "logs", f"seed-{seed}.txt"), encoding="utf-8", errors="replace") as f:
        lines = [line.strip() for line in f if line.strip()]
    if status == 2:  # islet refused the options passed through
        why = next((line for line in lines if line.startswith("islet")), lines[0] if lines else "bad usage")
        return Failure(f"islet sim refused the options: {why}", 2)
    why = lines[-1] if lines else "no output"
    return Failure(f"seed {seed}: islet sim ended with status {status}: {why}", 1)


def describe(opts):
    content = opts["content_dir"] or "the shipped content"
    seeds = opts["seeds"]
    ads = f" · ads {opts['ads']}" if opts["ads"] is not None else ""
    return (f"seeds {seeds[0]}–{seeds[-1]} · until the boat is done or {opts['max_game_seconds']} game s · "
            f"{content}{ads} · made {time.strftime('%Y-%m-%d %H:%M')}")


def load_runs(folder, seeds, walls):
    runs = []
    for seed in seeds:
        try:
            runs.append(Run(os.path.join(folder, "traces", f"seed-{seed}.jsonl"), seed, walls.get(seed)))
        except (OSError, TraceError) as e:
            raise Failure(f"seed {seed}: {e}", 1) from None
    return runs


def draw(sweeps, folder):
    import plots  # matplotlib takes a while to load: not for a run that stops at its arguments
    return plots.draw_all(sweeps, folder)


def sweep(opts):
    if opts["content_dir"]:
        check_content(opts["islet"], opts["content_dir"])
    staged = Staged(opts["out"])
    label = os.path.basename(staged.out)
    with staged as folder:
        os.makedirs(os.path.join(folder, "traces"))
        os.makedirs(os.path.join(folder, "logs"))
        progress = Progress(len(opts["seeds"]))
        walls = {}
        with ThreadPoolExecutor(max_workers=min(opts["jobs"], len(opts["seeds"]))) as pool:
            futures = [pool.submit(run_seed, opts, folder, s) for s in opts["seeds"]]
            try:
                for future in as_completed(futures):
                    seed, status, wall = future.result()
                    if status not in (0, 1):
                        raise seed_failure(folder, seed, status)
                    walls[seed] = wall
                    progress.seed_done(seed, status, wall)
            except BaseException:
                for f in futures:
                    f.cancel()
                raise
        runs = load_runs(folder, opts["seeds"], walls)
        rows = [r.figures() for r in runs]
        report.write_csv(os.path.join(folder, "summary.csv"), rows)
        drawn = draw([(label, runs)], folder)
        report.write_report(os.path.join(folder, "report.html"), label, describe(opts), rows, drawn)
        settings = {k: opts[k] for k in ("seeds", "max_game_seconds", "trace_every", "ads", "content_dir")}
        settings["seeds"] = [opts["seeds"][0], opts["seeds"][-1]]
        settings["wall_s"] = walls
        with open(os.path.join(folder, "sweep.json"), "w", encoding="utf-8") as f:
            json.dump({"label": label, **settings}, f, indent=2)
    print(f"sweep: {len(runs)} seeds, report in {os.path.join(staged.out, 'report.html')}")


def read_sweep(folder):
    try:
        with open(os.path.join(folder, "sweep.json"), encoding="utf-8") as f:
            meta = json.load(f)
        lo, hi = meta["seeds"]
    except (OSError, ValueError, KeyError, TypeError):
        raise usage(f"{folder} is not a sweep's output (no readable sweep.json)") from None
    walls = {int(k): v for k, v in meta.get("wall_s", {}).items()}
    return meta.get("label", os.path.basename(os.path.abspath(folder))), load_runs(folder, range(lo, hi + 1), walls)


def compare(opts):
    a_folder, b_folder = opts["compare"]
    label_a, runs_a = read_sweep(a_folder)
    label_b, runs_b = read_sweep(b_folder)
    if label_a == label_b:
        label_a, label_b = f"A {label_a}", f"B {label_b}"
    staged = Staged(opts["out"])
    with staged as folder:
        drawn = draw([(label_a, runs_a), (label_b, runs_b)], folder)
        rows_a, rows_b = [r.figures() for r in runs_a], [r.figures() for r in runs_b]
        report.write_comparison(os.path.join(folder, "report.html"), label_a, label_b, rows_a, rows_b, drawn)
        with open(os.path.join(folder, "comparison.json"), "w", encoding="utf-8") as f:
            json.dump({"a": os.path.abspath(a_folder), "b": os.path.abspath(b_folder)}, f, indent=2)
    print(f"sweep: comparison in {os.path.join(staged.out, 'report.html')}")


def main(argv):
    try:
        opts = parse_args(argv)
        compare(opts) if opts["compare"] else sweep(opts)
        return 0
    except Failure as e:
        sys.stderr.write(f"sweep: {e}\n")
        return e.status
    except KeyboardInterrupt:
        sys.stderr.write("\nsweep: interrupted; nothing written\n")
        return 130


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
