#!/usr/bin/env python3
"""Keeps the include directions of the source tree, and counts the include arrows of game/.

    tools/layers.py [--root DIR] check    exit 1, naming file and line, on an include that
                                          points the wrong way
    tools/layers.py [--root DIR] arrows   the folder-to-folder include arrows inside game/

Directions: engine/ is the platform and includes none of game/, client/ or app/; game/ includes
neither client/ nor app/; client/ and app/ do not include each other; game/model/ (rules and
state) includes neither game/view/ (views, windows, proxies) nor game/boot/ (the wiring of the
two) nor the engine's drawing headers (UI, render, animation, tweens); game/view/ does not
include game/boot/ either. A rule names the folder
an include may not reach from a folder. Every source of game/ lies in one of its three layers,
so that no file escapes the rules by its place.
"""
import argparse
import os
import re
import sys
from collections import Counter

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

# (from, to, why) — paths are relative to the root, folders end with "/".
RULES = [
    ("engine/", "game/", "the engine is the platform under the game"),
    ("engine/", "client/", "the engine is the platform under the client"),
    ("engine/", "app/", "the engine is the platform under the programs"),
    ("game/", "client/", "the game never draws"),
    ("game/", "app/", "the game is not a program"),
    ("app/", "client/", "the headless programs load no window"),
    ("client/", "app/", "the client draws the game, not the programs"),
    ("game/model/", "game/view/", "rules tell views over the bus, never call them"),
    ("game/model/", "game/boot/", "rules are wired by the boot, never wire themselves"),
    ("game/view/", "game/boot/", "views are wired by the boot and ask it over the bus, never call it"),
    ("game/model/", "engine/ui/", "rules hold no interface"),
    ("game/model/", "engine/render/", "rules draw nothing"),
    ("game/model/", "engine/anim/", "rules play no animation"),
    ("game/model/", "engine/tween/", "rules run no tween"),
]

# Includes that cross a line today and are on their way out; each names the file and the
# folder it may still reach. Keep this list short and empty it.
PENDING = {
    ("client/web/WebMain.cpp", "app/"),
    ("app/PlayWindow.cpp", "client/"),
    # The UI check draws frames as the screenshot does (the headless draw list, the font's
    # metrics); it goes beside the screenshot when the window's code leaves app/.
    ("app/UiCheck.cpp", "client/"),
    # The model check reads each model with the window's own reader (GL-free), so that what
    # the window would refuse fails the check; it goes with the UI check.
    ("app/ModelCheck.cpp", "client/"),
}


def sources(root):
    for top in ("engine", "game", "client", "app"):
        base = os.path.join(root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_ENDINGS):
                    path = os.path.join(dirpath, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/")


def includes(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


# The layers of game/: a source anywhere else under game/ is reported.
GAME_LAYERS = ("game/model/", "game/view/", "game/boot/")


def violations(root):
    found = []
    for rel in sources(root):
        if rel.startswith("game/") and not rel.startswith(GAME_LAYERS):
            found.append(f"{rel}:1: lies outside the layers of game/ ({', '.join(GAME_LAYERS)})")
        for number, target in includes(root, rel):
            for src, dst, why in RULES:
                if rel.startswith(src) and target.startswith(dst) and (rel, dst) not in PENDING:
                    found.append(f"{rel}:{number}: includes {target} ({src} -> {dst}: {why})")
    return found


def game_folder(path):
    """The subsystem folder of a game/ path: game/model/world/X.h -> model/world."""
    parts = path.split("/")
    if len(parts) < 3 or parts[0] != "game":
        return None
    if parts[1] in ("model", "view") and len(parts) >= 4:
        return parts[1] + "/" + parts[2]
    return parts[1]


def arrows(root):
    counted = Counter()
    for rel in sources(root):
        src = game_folder(rel)
        if src is None:
            continue
        for _, target in includes(root, rel):
            dst = game_folder(target)
            if dst is not None and dst != src:
                counted[(src, dst)] += 1
    return counted


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("command", choices=["check", "arrows"])
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    if args.command == "check":
        found = violations(root)
        for line in found:
            print(line)
        if found:
            print(f"layers: {len(found)} include(s) point the wrong way or file(s) lie outside"
                  " the layers")
            return 1
        print("layers: every include points the right way")
        return 0
    counted = arrows(root)
    pairs = set(counted)
    mutual = sum(1 for a, b in pairs if (b, a) in pairs and a < b)
    for (a, b), n in sorted(counted.items()):
        print(f"{a} -> {b}: {n}")
    print(f"arrows: {len(pairs)} between game/ folders, {mutual} pairs include each other")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
