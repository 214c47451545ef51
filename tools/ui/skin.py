#!/usr/bin/env python3
"""The interface skin: panels, buttons, badges, the guide's finger and the sparkle of a
completion, drawn from shapes into one PNG atlas (content/Atlas/Skin.png) and its
description (content/Atlas/Skin.json, the image-atlas format the client loads).

The pictures are light grey on transparent so that a UI image's colour tints them; the
shadows are black with soft edges. Everything is computed from signed distances with plain
floats, so the same source gives the same pixels on every machine.

usage: skin.py [OUT_DIR]        (default: content/Atlas beside this tree)
       skin.py --check DIR      (exit 1 when DIR's Skin.png / Skin.json differ from what this makes)
"""
import json
import math
import os
import struct
import sys
import zlib

SIZE = 256


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def smooth(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def rounded_box(px, py, cx, cy, hw, hh, r):
    """Signed distance from a point to a rounded box centred at (cx, cy)."""
    qx = abs(px - cx) - (hw - r)
    qy = abs(py - cy) - (hh - r)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def capsule(px, py, ax, ay, bx, by, r):
    """Signed distance to a segment from a to b thickened by r."""
    vx, vy = bx - ax, by - ay
    t = clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy))
    return math.hypot(px - ax - vx * t, py - ay - vy * t) - r


def over(dst, src):
    """Straight-alpha 'over' of two (r, g, b, a) colours in 0..1."""
    sa, da = src[3], dst[3]
    a = sa + da * (1 - sa)
    if a <= 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((src[i] * sa + dst[i] * da * (1 - sa)) / a for i in range(3)) + (a,)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [(0.0, 0.0, 0.0, 0.0)] * (size * size)

    def paint(self, x0, y0, w, h, shade):
        """shade(x, y) gives the colour at a pixel centre in the cell's own coordinates."""
        for y in range(h):
            for x in range(w):
                c = shade(x + 0.5, y + 0.5)
                if c[3] > 0:
                    i = (y0 + y) * self.size + x0 + x
                    self.px[i] = over(self.px[i], c)

    def rows(self):
        out = []
        for y in range(self.size):
            row = bytearray([0])  # filter: none
            for x in range(self.size):
                r, g, b, a = self.px[y * self.size + x]
                row += bytes(int(round(clamp(v) * 255)) for v in (r, g, b, a))
            out.append(bytes(row))
        return b"".join(out)


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def panel_like(w, h, radius, shadow_dy, shadow_blur, shadow_alpha, top, bottom, inset=0.0):
    """A rounded body with a vertical light-to-dark gradient over a soft shadow."""
    margin = shadow_blur + 1
    hw, hh = w / 2 - margin, h / 2 - margin - shadow_dy / 2
    cx, cy = w / 2, h / 2 - shadow_dy / 2

    def shade(x, y):
        c = (0.0, 0.0, 0.0, 0.0)
        if shadow_alpha > 0:
            d = rounded_box(x, y, cx, cy + shadow_dy, hw, hh, radius)
            c = (0.0, 0.0, 0.0, shadow_alpha * (1 - smooth(-shadow_blur, shadow_blur, d)))
        d = rounded_box(x, y, cx, cy + inset, hw, hh, radius)
        cover = clamp(0.5 - d)
        if cover > 0:
            # Flat over the upper part (the tint shows as it is there), shading below it.
            t = clamp(((y - (cy - hh)) / (2 * hh) - 0.4) / 0.6)
            v = top + (bottom - top) * t
            # A thin lighter rim along the top edge reads as a bevel.
            rim = 1 - smooth(0.0, 2.5, -d) if y < cy else 0.0
            v = min(1.0, v + 0.08 * rim)
            c = over(c, (v, v, v, cover))
        return c

    return shade


def badge(w, h):
    r = min(w, h) / 2 - 1

    def shade(x, y):
        d = rounded_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, r)
        cover = clamp(0.5 - d)
        ring = clamp(0.5 - abs(d + 1.5) + 0.75)
        v = 1.0 - 0.12 * ring
        return (v, v, v, cover)

    return shade


def dot(w, h):
    def shade(x, y):
        d = math.hypot(x - w / 2, y - h / 2) - (w / 2 - 1)
        return (1.0, 1.0, 1.0, clamp(0.5 - d))

    return shade


def sparkle(w, h):
    cx, cy = w / 2, h / 2

    def shade(x, y):
        dx, dy = abs(x - cx), abs(y - cy)
        # A four-pointed star (an astroid, its points reaching the cell's edge) with a soft glow.
        k = (dx ** (2 / 3) + dy ** (2 / 3)) ** 1.5
        cover = clamp((cx - 1.5 - k) / 2.5)
        glow = 0.4 * (1 - smooth(0, cx * 0.8, math.hypot(dx, dy)))
        return over((1.0, 1.0, 1.0, glow), (1.0, 1.0, 1.0, cover))

    return shade


def finger(w, h):
    """A hand pointing up, its fingertip at the top centre: a warm fill, a dark brown outline
    and a soft shadow, so it reads over the world and over panels alike."""
    fill = (1.0, 0.86, 0.69)
    line = (0.24, 0.17, 0.12)
    cx = w * 0.42

    def hand(x, y):
        index = capsule(x, y, cx, h * 0.14, cx, h * 0.55, w * 0.085)
        palm = rounded_box(x, y, w * 0.52, h * 0.72, w * 0.22, h * 0.2, w * 0.12)
        knuckles = min(capsule(x, y, w * (0.42 + 0.14 * k), h * 0.5, w * (0.42 + 0.14 * k), h * 0.6, w * 0.07)
                       for k in (1, 2))
        thumb = capsule(x, y, w * 0.31, h * 0.68, w * 0.24, h * 0.56, w * 0.07)
        return min(index, palm, knuckles, thumb)

    def shade(x, y):
        c = (0.0, 0.0, 0.0, 0.3 * (1 - smooth(-3, 3, hand(x - 3, y - 4))))
        d = hand(x, y)
        outline = clamp(0.5 - (d - 2.5))
        c = over(c, line + (outline,))
        body = clamp(0.5 - (d + 1.0))
        # A little light from the top left.
        v = 1.0 - 0.1 * clamp((x + y) / (w + h))
        c = over(c, (fill[0] * v, fill[1] * v, fill[2] * v, body))
        return c

    return shade


def land(w, h):
    """The land icon: a sand island with a palm on a round patch of sea."""
    sea, deep = (0.28, 0.79, 0.89), (0.0, 0.47, 0.71)
    sand, leaf, bark = (0.91, 0.85, 0.65), (0.42, 0.6, 0.31), (0.55, 0.37, 0.2)

    def shade(x, y):
        r = math.hypot(x - w / 2, y - h / 2)
        disc = clamp(0.5 - (r - (w / 2 - 2)))
        t = clamp(r / (w / 2))
        c = (sea[0] + (deep[0] - sea[0]) * t, sea[1] + (deep[1] - sea[1]) * t, sea[2] + (deep[2] - sea[2]) * t, disc)
        island = math.hypot((x - w / 2) / 1.5, (y - h * 0.64) / 0.8) - w * 0.2
        c = over(c, sand + (clamp(0.5 - island),))
        trunk = capsule(x, y, w * 0.5, h * 0.6, w * 0.56, h * 0.34, 2.6)
        c = over(c, bark + (clamp(0.5 - trunk),))
        crown = min(capsule(x, y, w * 0.56, h * 0.32, w * (0.56 + dx), h * (0.32 + dy), 4.0)
                    for dx, dy in ((-0.2, 0.06), (0.2, 0.05), (-0.12, -0.1), (0.14, -0.1)))
        c = over(c, leaf + (clamp(0.5 - crown),))
        return c

    return shade


# name: (x, y, w, h, shade, borders [left, top, right, bottom] or None)
SPRITES = [
    ("Panel", 0, 0, 64, 64, panel_like(64, 64, 16, 4, 5, 0.32, 1.0, 0.95), [22, 20, 22, 26]),
    ("Button", 64, 0, 64, 64, panel_like(64, 64, 14, 5, 3, 0.38, 1.0, 0.82), [20, 18, 20, 24]),
    ("Button_Pressed", 128, 0, 64, 64, panel_like(64, 64, 14, 1, 2, 0.25, 0.8, 0.92, inset=3), [20, 18, 20, 24]),
    ("Button_Disabled", 192, 0, 64, 64, panel_like(64, 64, 14, 2, 2, 0.15, 0.86, 0.86), [20, 18, 20, 24]),
    ("Badge", 0, 64, 32, 32, badge(32, 32), [15, 15, 15, 15]),
    ("Sparkle", 32, 64, 32, 32, sparkle(32, 32), None),
    ("Dot", 64, 64, 32, 32, dot(32, 32), None),
    ("Finger", 96, 64, 96, 96, finger(96, 96), None),
    ("Land", 0, 160, 96, 96, land(96, 96), None),
]


def build():
    canvas = Canvas(SIZE)
    for _, x, y, w, h, shade, _ in SPRITES:
        canvas.paint(x, y, w, h, shade)
    doc = {
        "image": "Atlas/Skin.png",
        "size": [SIZE, SIZE],
        "sprites": {name: [x, y, w, h] for name, x, y, w, h, _, _ in SPRITES},
        "borders": {name: b for name, _, _, _, _, _, b in SPRITES if b},
    }
    text = json.dumps(doc, indent=1) + "\n"
    return canvas.rows(), text


def decode(path):
    """The raw scanlines of a PNG this script wrote (8-bit RGBA, filter none)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return zlib.decompress(idat)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "content", "Atlas")
    raw, text = build()
    if argv[:1] == ["--check"]:
        out = argv[1] if len(argv) > 1 else default
        try:
            same_png = decode(os.path.join(out, "Skin.png")) == raw
            with open(os.path.join(out, "Skin.json"), encoding="utf-8") as f:
                same_json = f.read() == text
        except (OSError, zlib.error) as e:
            print(f"skin: {e}")
            return 1
        if not (same_png and same_json):
            print("skin: " + ", ".join(n for n, ok in (("Skin.png", same_png), ("Skin.json", same_json)) if not ok) +
                  " differ from what tools/ui/skin.py makes; run it and commit the result")
            return 1
        return 0
    out = argv[0] if argv else default
    with open(os.path.join(out, "Skin.png"), "wb") as f:
        f.write(png(SIZE, SIZE, raw))
    with open(os.path.join(out, "Skin.json"), "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
