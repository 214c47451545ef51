#!/usr/bin/env python3
"""The largest classes: member functions (and how many are public) and public mutable data
members of every class declared in the given headers, largest first; with no argument the 15
largest of every header under engine/ game/ app/ client/ (run it from the checkout's root).

Counts the declarations in the class body; constructors, destructors, operators and deleted
members are left out, each overload counts. Structs are plain data and are not listed. Reads
the headers with universal-ctags (apt-get install universal-ctags): a class body is not
something a regular expression parses."""
import collections
import glob
import json
import re
import subprocess
import sys


def main(args):
    files = args or sorted(f for d in ("engine", "game", "app", "client")
                           for f in glob.glob(d + "/**/*.h", recursive=True))
    try:
        out = subprocess.run(["ctags", "--c++-kinds=+p", "--fields=+aKs", "--language-force=c++",
                              "--output-format=json", "-f", "-"] + files,
                             capture_output=True, text=True, check=True).stdout
    except FileNotFoundError:
        sys.exit("class_sizes: needs universal-ctags (apt-get install universal-ctags)")
    funcs, public, fields, where = (collections.Counter(), collections.Counter(),
                                    collections.Counter(), {})
    for line in out.splitlines():
        tag = json.loads(line)
        if tag.get("scopeKind") != "class":
            continue
        scope = tag["scope"]
        name = scope.split("::")[-1]
        where[scope] = tag["path"]
        pattern = tag.get("pattern", "")
        if tag["kind"] in ("function", "prototype"):
            if (tag["name"] in (name, "~" + name) or tag["name"].startswith("operator")
                    or "= delete" in pattern):
                continue
            funcs[scope] += 1
            public[scope] += tag.get("access") == "public"
        elif tag["kind"] == "member" and tag.get("access") == "public":
            if not re.search(r"\b(static|constexpr)\b", pattern):
                fields[scope] += 1
    ranked = sorted(funcs, key=lambda s: (-funcs[s], s))
    for scope in ranked if args else ranked[:15]:
        print(f"{funcs[scope]:4d} functions ({public[scope]:3d} public) {fields[scope]:3d} public fields"
              f"  {scope.removeprefix('islet::')}  ({where[scope]})")


if __name__ == "__main__":
    main(sys.argv[1:])
