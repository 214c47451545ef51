#!/usr/bin/env python3
"""The page's font: the Simplified Chinese face of Debian's Noto Sans CJK cut down (fontTools'
subsetter, as pyftsubset) to every character the game can show: printable ASCII and every
character of the shipped content (tables, templates, format strings) and of the game's own
sources. A missing glyph draws blank, so the build stops when the font lacks one.

usage: font_subset.py FONT OUT ROOT_FOLDER...         write the subset
       font_subset.py --check SUBSET ROOT_FOLDER...   only check that the subset covers them
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont


def shown_characters(roots):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                with open(os.path.join(folder, name), "rb") as f:
                    data = f.read()
                if b"\0" in data:  # a binary file (a sound, a model, a picture) shows no text
                    continue
                chars.update(c for c in data.decode("utf-8", errors="ignore") if ord(c) > 0x7E and c.isprintable())
    return chars


def simplified_chinese_face(path):
    if not path.endswith(".ttc"):
        return 0
    for i, font in enumerate(TTCollection(path).fonts):
        if "SC" in font["name"].getDebugName(4).split():
            return i
    return 0


def missing(font, chars):
    cmap = font.getBestCmap()
    return sorted(c for c in chars if ord(c) not in cmap)


def main(argv):
    if argv[1] == "--check":
        lacking = missing(TTFont(argv[2]), shown_characters(argv[3:]))
        if lacking:
            print("the page's font lacks %d characters: %s" % (len(lacking), "".join(lacking[:80])))
            return 1
        return 0
    source, out, roots = argv[1], argv[2], argv[3:]
    chars = shown_characters(roots)
    index = simplified_chinese_face(source)
    font = TTFont(source, fontNumber=index, lazy=False)
    lacking = missing(font, chars)
    if lacking:
        print("the font %s lacks %d characters the game shows: %s" % (source, len(lacking), "".join(lacking[:80])))
        return 1
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    # The text atlas rasterises outlines only (stb_truetype reads no hints), so the hints go and
    # the outlines are written out of their subroutines, which compresses better: the same
    # pixels, 18 KB less to download.
    options.hinting = False
    options.desubroutinize = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(font)
    font.save(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
