"""The interface's icons, rendered from the models at 128 px and packed into one atlas
(content/Atlas/Icons.png + Icons.json, sprites by name in pixels from the top left): the
materials, every task, the shop's packs, the offers and the settings' symbols."""
import json
import math
import os
import sys
from array import array

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy  # noqa: E402

import boat  # noqa: E402
import buildings  # noqa: E402
import characters  # noqa: E402
import common as c  # noqa: E402
import goods  # noqa: E402
import nature  # noqa: E402
import tools  # noqa: E402

SIZE = 128
COLUMNS = 8


def model(family, name, at=(0, 0, 0), yaw=0.0, scale=1.0, tilt=0.0):
    """One of a family's models placed in the icon's scene, standing on y = 0 (a tool leaning
    by `tilt` degrees to fill the square)."""
    def build():
        lift, fn = family.MODELS[name]
        r = c.Node(name, at=at)
        fn(r)
        r.obj.rotation_quaternion = c.quat_game((0, yaw, tilt)) @ r.obj.rotation_quaternion
        r.obj.scale = (scale, scale, scale)
    return build


def hourglass(at=(0.0, 0.0, 0.0), s=1.0):
    def build():
        p = c.Part("Hourglass", c.Node("Badge", at=at))
        p.cyl("wood_dark", 0.22 * s, 0.06 * s, seg=6)
        p.cone("yellow", 0.18 * s, 0.25 * s, at=(0, 0.31 * s, 0), rot=(180, 0, 0), seg=6)
        p.cone("#CFE8EF", 0.18 * s, 0.25 * s, at=(0, 0.31 * s, 0), seg=6)
        p.cyl("wood_dark", 0.22 * s, 0.06 * s, at=(0, 0.56 * s, 0), seg=6)
        for a in (0, 120, 240):
            x, z = math.cos(math.radians(a)) * 0.17 * s, math.sin(math.radians(a)) * 0.17 * s
            p.box("wood_dark", (0.04 * s, 0.5 * s, 0.04 * s), at=(x, 0.06 * s, z))
        p.finish()
    return build


def flat(name, shapes):
    """A symbol standing upright facing the camera, built from extruded outlines."""
    def build():
        p = c.Part(name, c.Node(name))
        for col, pts, depth, *back in shapes:
            p.poly(col, pts, depth, at=(0, 0, back[0] if back else 0.0), rot=(-90, 0, 0))
        p.finish()
    return build


def ring(cx, cz, r, n, phase=0.0):
    return [(cx + math.cos(phase + 2 * math.pi * i / n) * r, cz + math.sin(phase + 2 * math.pi * i / n) * r)
            for i in range(n)]


def gear():
    pts = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        r = 1.0 if i % 2 == 0 else 0.75
        for da in (-0.12, 0.12):
            pts.append((math.cos(a + da) * r, math.sin(a + da) * r))
    hub = ring(0, 0, 0.32, 10)
    return [("stone_dark", pts, 0.3, 0.0), ("panel", hub, 0.36, -0.03)]


def speaker():
    body = [(-0.9, -0.35), (-0.45, -0.35), (0.1, -0.8), (0.1, 0.8), (-0.45, 0.35), (-0.9, 0.35)]
    waves = []
    for r in (0.45, 0.8):
        arc = [(0.2 + math.cos(a) * r, math.sin(a) * r) for a in [(-0.9 + 1.8 * i / 6) for i in range(7)]]
        inner = [(0.2 + math.cos(a) * (r - 0.14), math.sin(a) * (r - 0.14)) for a in [(0.9 - 1.8 * i / 6) for i in range(7)]]
        waves.append(("blue", arc + inner, 0.2))
    return [("ink", body, 0.3)] + waves


def note():
    """Two beamed quavers."""
    return [("purple", ring(-0.45, -0.6, 0.28, 8, 0.3), 0.25), ("purple", ring(0.5, -0.4, 0.28, 8, 0.3), 0.25),
            ("purple", [(-0.25, -0.6), (-0.13, -0.6), (-0.13, 0.7), (-0.25, 0.7)], 0.25),
            ("purple", [(0.7, -0.4), (0.82, -0.4), (0.82, 0.9), (0.7, 0.9)], 0.25),
            ("purple", [(-0.25, 0.6), (0.82, 0.8), (0.82, 1.02), (-0.25, 0.82)], 0.25)]


def bolt():
    return [("yellow", [(0.15, -1.0), (-0.55, 0.15), (-0.05, 0.15), (-0.25, 1.0), (0.55, -0.2), (0.05, -0.2),
                        (0.35, -1.0)], 0.3)]


def backpack():
    def build():
        p = c.Part("Backpack", c.Node("Backpack"))
        p.box("orange", (0.8, 0.95, 0.45), taper=0.85)
        p.box("#D88A3E", (0.6, 0.4, 0.12), at=(0, 0.1, 0.25))
        p.box("wood_dark", (0.82, 0.25, 0.47), at=(0, 0.78, 0), taper=0.8)
        p.box("wood_dark", (0.06, 0.5, 0.04), at=(-0.2, 0.5, 0.27))
        p.box("wood_dark", (0.06, 0.5, 0.04), at=(0.2, 0.5, 0.27))
        p.box("yellow", (0.1, 0.08, 0.04), at=(0, 0.35, 0.32))
        p.finish()
    return build


def boot():
    def build():
        p = c.Part("Boot", c.Node("Boot"))
        p.box("wood_dark", (0.4, 0.8, 0.45))
        p.box("wood_dark", (0.42, 0.25, 0.9), at=(0, 0, 0.22))
        p.box("ink", (0.44, 0.06, 0.92), at=(0, 0, 0.22))
        for s in (-1, 1):
            for k in range(3):
                p.box("white", (0.05, 0.14, 0.5 - k * 0.12), at=(s * 0.23, 0.45 + k * 0.14, -0.2 - k * 0.05),
                      rot=(0, s * 15, s * 20))
        p.finish()
    return build


ICONS = {
    "Wood": [model(goods, "Item_Wood")],
    "Stone": [model(goods, "Item_Stone", at=(-0.12, 0, 0)), model(goods, "Item_Stone", at=(0.16, 0, 0.05), yaw=70)],
    "Food": [model(goods, "Item_Coconut", at=(-0.12, 0, 0)), model(goods, "Item_Carrot", at=(0.15, 0, 0.12), yaw=-30),
             model(goods, "Item_Fish", at=(0.1, 0, -0.12), yaw=20)],
    "Copper": [model(nature, "CopperOre")],
    "Steel": [model(goods, "Item_Steel", at=(0, 0, 0.08)), model(goods, "Item_Steel", at=(0, 0.15, -0.06), yaw=8)],
    "Boat": [model(boat, n, at=(0, 0, 0), yaw=-20) for n in ("Boat_2", "Boat_3", "Boat_4", "Boat_5")],
    "tent": [model(buildings, "Tent_3", yaw=180)],
    "Workbench": [model(buildings, "Workbench", yaw=180)],
    "Axe": [model(tools, "Axe_2", yaw=-60, tilt=-40)],
    "Timber warehouse": [model(buildings, "TimberWarehouse_3", yaw=180)],
    "Pickaxe": [model(tools, "Pickaxe_2", yaw=-60, tilt=-40)],
    "Shovel": [model(tools, "Shovel_2", yaw=-20, tilt=-40)],
    "Stone warehouse": [model(buildings, "StoneWarehouse_3", yaw=180)],
    "Farm": [model(buildings, "Farm")] + [model(nature, n, at=(x, 0, z)) for n, x, z in
                                          (("Carrot", -1, -1), ("Cabbage", 0, -1), ("Carrot", 1, -1),
                                           ("Cabbage", -1, 0), ("Carrot", 0, 0), ("Cabbage", 1, 0))],
    "fishing rod": [model(tools, "FishingRod_2", yaw=-30, tilt=-40)],
    "ore warehouse": [model(buildings, "OreWarehouse_3", yaw=180)],
    "Forging factory": [model(buildings, "Forge_2", yaw=180)],
    "Speed": [boot()],
    "Backpack": [backpack()],
    "Felling time": [model(tools, "Axe_2", yaw=-60, tilt=-40), hourglass((0.45, 0, 0.4), 0.6)],
    "Digging time": [model(tools, "Pickaxe_2", yaw=-60, tilt=-40), hourglass((0.45, 0, 0.4), 0.6)],
    "Fishing time": [model(goods, "Item_Fish", scale=2.5), hourglass((0.35, 0, 0.1), 0.6)],
    "Construction time": [model(tools, "Hammer", yaw=-60, tilt=-40), hourglass((0.4, 0, 0.35), 0.55)],
    "Duration of heat": [model(buildings, "Cauldron"), hourglass((0.55, 0, 0.3), 0.7)],
    "Starter pack": [model(goods, "Stack_Food"), model(goods, "Item_Wood", at=(0, 0.17, 0.05)),
                     model(goods, "Item_Copper", at=(0.12, 0.25, -0.08))],
    "Manager": [model(characters, "Manager")],
    "CarWorker": [model(characters, "Hired")],
    "Resources": [model(goods, "Stack_Wood", at=(-0.25, 0, 0)), model(goods, "Stack_Stone", at=(0.25, 0, -0.1)),
                  model(goods, "Stack_Copper", at=(0.05, 0, 0.35))],
    "Boost": [flat("Bolt", bolt())],
    "Settings": [flat("Gear", gear())],
    "Sound": [flat("Speaker", speaker())],
    "Music": [flat("Note", note())],
}


def read_pixels(path):
    img = bpy.data.images.load(path)
    px = array("f", [0.0]) * (SIZE * SIZE * 4)
    img.pixels.foreach_get(px)
    bpy.data.images.remove(img)
    return px


def main():
    opts = c.args()
    out = opts.get("atlas") or "content/Atlas"
    tmp = os.path.join(opts.get("tmp") or "/tmp", "islet-icons")
    names = list(ICONS)
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * SIZE, rows * SIZE
    atlas = array("f", [0.0]) * (width * height * 4)
    sprites = {}
    for i, name in enumerate(names):
        c.reset()
        for build in ICONS[name]:
            build()
        path = os.path.join(tmp, "%02d.png" % i)
        c.render(path, size=SIZE, yaw=35, pitch=25, margin=1.08, samples=32)
        px = read_pixels(path)
        col, row = i % COLUMNS, i // COLUMNS
        x0, y0 = col * SIZE, row * SIZE
        sprites[name] = [x0, y0, SIZE, SIZE]
        # Blender's pixels run bottom-up; the atlas's rows are counted from the top.
        for y in range(SIZE):
            src = y * SIZE * 4
            dst = ((height - 1 - (y0 + SIZE - 1 - y)) * width + x0) * 4
            atlas[dst:dst + SIZE * 4] = px[src:src + SIZE * 4]
    c.reset()
    img = bpy.data.images.new("Icons", width, height, alpha=True)
    img.pixels.foreach_set(atlas)
    img.filepath_raw = os.path.join(out, "Icons.png")
    img.file_format = "PNG"
    img.save()
    c.strip_png_text(img.filepath_raw)
    with open(os.path.join(out, "Icons.json"), "w") as f:
        json.dump({"image": "Atlas/Icons.png", "size": [width, height], "sprites": sprites}, f, indent=1)
        f.write("\n")
    print("wrote %s (%d icons)" % (img.filepath_raw, len(sprites)))


if __name__ == "__main__":
    main()
