"""The buildings, one model per level where the tables give levels: the tent (Tent_1..4), the
workbench, the timber, stone and ore warehouses (*Warehouse_1..3, their stock in parts Pile_0..3
to be shown by count), the forge (Forge_1..3 with its chimney and anvil, and its pot and hammer),
the farm plot, the scaffold of a construction site (Tier_0..2), the fill marker and its dig sign."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def posts(p, col, w, d, h, r=0.06):
    for x in (-w / 2, w / 2):
        for z in (-d / 2, d / 2):
            p.box(col, (r * 2, h, r * 2), at=(x, 0, z))


def gable_roof(p, col, w, d, y, rise, thick=0.08, overhang=0.15):
    """Two slabs meeting at a ridge along x."""
    half = d / 2 + overhang
    ang = math.degrees(math.atan2(rise, half))
    slope = math.hypot(rise, half)
    for s in (-1, 1):
        p.box(col, (w + overhang * 2, thick, slope), at=(0, y + rise / 2, s * half / 2),
              rot=(s * ang, 0, 0), off=(0, -thick / 2, 0))


def piles(root, kind, spots):
    """Pile_0..: the stock, one part per step of fullness."""
    for i, (x, z) in enumerate(spots):
        p = c.Part("Pile_%d" % i, root, at=(x, 0, z))
        if kind == "wood":
            for k, y in enumerate((0.0, 0.2, 0.4)):
                for j in range(3 - k):
                    p.cyl("bark" if j % 2 else "wood", 0.1, 0.7, at=(-0.35, y + 0.1, (j - (2 - k) / 2) * 0.21),
                          rot=(0, 0, -90), seg=5)
        elif kind == "stone":
            for j, (dx, dz, y) in enumerate(((-0.15, -0.1, 0), (0.15, 0.05, 0), (0, 0.12, 0), (0, -0.02, 0.22))):
                p.box("stone" if j % 2 else "stone_dark", (0.3, 0.22, 0.3), at=(dx, y, dz), rot=(0, j * 23, 0))
        elif kind == "copper":
            for j, (dx, dz) in enumerate(((-0.15, 0), (0.15, 0.05), (0, 0.15))):
                p.ball("copper", 0.16, at=(dx, 0.12, dz), subdiv=0)
            p.ball("copper", 0.14, at=(0, 0.3, 0.05), subdiv=0)
        else:  # food
            p.box("wood", (0.45, 0.3, 0.45))
            for j in range(3):
                a = math.radians(j * 120)
                p.ball("coconut", 0.1, at=(math.cos(a) * 0.1, 0.38, math.sin(a) * 0.1), subdiv=1)
        p.finish()


def tent(root, level):
    p = c.Part("Tent", root)
    if level == 1:  # a lean-to of canvas over sticks
        p.box("wood_dark", (0.08, 1.3, 0.08), at=(-0.9, 0, 0.5))
        p.box("wood_dark", (0.08, 1.3, 0.08), at=(0.9, 0, 0.5))
        p.box("wood_dark", (1.9, 0.08, 0.08), at=(0, 1.26, 0.5))
        p.box("canvas", (2.0, 0.05, 1.6), at=(0, 0.65, -0.15), rot=(-52, 0, 0))
        p.box("wet_sand", (1.4, 0.06, 0.9), at=(0, 0, 0))
    elif level == 2:  # a ridge tent
        gable_roof(p, "canvas", 1.9, 1.8, 0.0, 1.4, overhang=0.0)
        p.box("wood_dark", (0.08, 1.5, 0.08), at=(-1.0, 0, 0))
        p.box("wood_dark", (0.08, 1.5, 0.08), at=(1.0, 0, 0))
        p.box("orange", (0.04, 1.2, 0.7), at=(0.98, 0, 0.1), taper=0.1)
    else:  # a hut on stilts, then a cabin with a porch
        h = 0.35 if level == 3 else 0.25
        posts(p, "wood_dark", 1.8, 1.8, h, 0.07)
        p.box("wood", (2.0, 0.1, 2.0), at=(0, h, 0))
        wall = "wood" if level == 3 else "bark"
        p.box(wall, (1.7, 1.0, 1.5), at=(0, h + 0.1, -0.15))
        p.box("wood_dark", (0.45, 0.7, 0.05), at=(0.3, h + 0.1, 0.6))
        p.box("blue", (0.35, 0.3, 0.05), at=(-0.45, h + 0.55, 0.6))
        roof = "rope" if level == 3 else "red"
        gable_roof(p, roof, 1.9, 1.6, h + 1.1, 0.55, overhang=0.2)
        if level == 4:
            p.box("stone_dark", (0.3, 0.9, 0.3), at=(-0.6, h + 1.0, -0.5))
            p.box("wood_dark", (0.1, 0.5, 0.1), at=(0.95, h, 0.95))
            p.box("yellow", (0.25, 0.15, 0.05), at=(0.95, h + 0.5, 0.97))
    p.finish()
    piles(root, "food", [(-0.95, 1.0), (-0.35, 1.05), (0.25, 1.0), (0.85, 1.05)])


def workbench(root):
    p = c.Part("Bench", root)
    posts(p, "wood_dark", 1.5, 0.9, 0.82, 0.06)
    p.box("wood", (1.8, 0.12, 1.1), at=(0, 0.82, 0))
    p.box("wood_dark", (1.5, 0.05, 0.8), at=(0, 0.3, 0))
    p.box("iron", (0.22, 0.18, 0.22), at=(-0.6, 0.94, 0.2))
    p.box("iron", (0.08, 0.2, 0.3), at=(-0.6, 0.94, 0.2))
    p.box("steel", (0.55, 0.02, 0.14), at=(0.25, 0.95, -0.15), rot=(0, 15, 0), taper_z=0.6)
    p.box("wood_dark", (0.14, 0.05, 0.1), at=(-0.05, 0.95, -0.2), rot=(0, 15, 0))
    p.box("bark", (0.5, 0.12, 0.12), at=(0.4, 0.94, 0.25), rot=(0, -10, 0))
    p.box("wood", (0.3, 0.3, 0.3), at=(0.95, 0, 0.55), rot=(0, 20, 0))
    p.finish()


def shed(root, level, wall, roof, kind, base=None):
    p = c.Part("Shed", root)
    w, d, h = 2.1, 1.6, 1.2 + 0.15 * level
    if base:
        p.box(base, (2.3, 0.12, 2.0), at=(0, 0, -0.1))
    posts(p, "wood_dark", w - 0.1, d - 0.1, h, 0.07)
    if level >= 2:
        p.box(wall, (w - 0.1, h * 0.8, 0.06), at=(0, 0, -d / 2 + 0.05))
    if level >= 3:
        for s in (-1, 1):
            p.box(wall, (0.06, h * 0.8, d - 0.1), at=(s * (w / 2 - 0.05), 0, 0))
        p.box("orange", (0.5, 0.3, 0.04), at=(0, h - 0.35, d / 2 + 0.02))
    gable_roof(p, roof, w, d, h, 0.35 + 0.05 * level, overhang=0.18)
    p.finish()
    piles(root, kind, [(-0.5, -0.35), (0.5, -0.35), (-0.5, 0.3), (0.5, 0.3)])


def forge(root, level):
    """A furnace with its pot on top (the prefab's pot and hammer stand at 1.8 m and over the
    anvil), the fire's mouth towards the camera (-z) and the anvil on the smith's side (+z)."""
    hearth = c.Part("Hearth", root)
    hearth.box("stone_dark", (1.8, 1.45, 1.6), at=(0, 0, -0.2), taper=0.85)
    hearth.box("stone", (1.6, 0.1, 1.4), at=(0, 1.45, -0.2))
    hearth.box("fire", (0.6, 0.4, 0.05), at=(0, 0.2, -1.0))
    hearth.box("iron", (0.8, 0.08, 0.08), at=(0, 0.62, -1.02))
    if level >= 2:
        hearth.box("wood_dark", (0.35, 0.5, 0.5), at=(-1.1, 0.0, -0.2))  # bellows
        hearth.box("rope", (0.37, 0.12, 0.6), at=(-1.1, 0.5, -0.2), rot=(8, 0, 0))
    if level >= 3:
        posts(hearth, "wood_dark", 2.3, 2.2, 2.1, 0.06)
        gable_roof(hearth, "red", 2.4, 2.3, 2.1, 0.35, overhang=0.1)
    hearth.finish()
    chimney = c.Part("Chimney", root, at=(-0.55, 1.45, 0.3))
    chimney.box("stone", (0.4, 1.1 + 0.25 * level, 0.4), taper=0.85)
    chimney.box("stone_dark", (0.42, 0.12, 0.42), at=(0, 1.1 + 0.25 * level, 0))
    chimney.finish()
    anvil = c.Part("Anvil", root, at=(0.8, 0, 1.4))
    anvil.box("wood_dark", (0.34, 0.4, 0.34), taper=0.85)
    anvil.box("iron", (0.18, 0.15, 0.14), at=(0, 0.4, 0))
    anvil.box("iron", (0.5, 0.14, 0.2), at=(0, 0.55, 0), taper_z=0.4)
    anvil.finish()


def cauldron(root):
    p = c.Part("Pot", root)
    p.cyl("iron", 0.3, 0.42, seg=8, top=0.4)
    p.cyl("fire", 0.34, 0.04, at=(0, 0.42, 0), seg=8)
    p.cyl("iron", 0.42, 0.06, at=(0, 0.44, 0), seg=8)
    p.finish()


def forge_hammer(root):
    p = c.Part("Hammer", root)
    p.box("wood", (0.06, 0.5, 0.06))
    p.box("iron", (0.24, 0.12, 0.12), at=(0, 0.48, 0))
    p.finish()


def farm(root):
    p = c.Part("Plot", root)
    p.box("soil", (3.0, 0.05, 3.0))
    for i in range(3):
        p.box("#5E3E25", (2.7, 0.09, 0.5), at=(0, 0.03, (i - 1) * 1.0), taper=0.6)
    for x, z in ((-1.55, -1.55), (1.55, -1.55), (-1.55, 1.55), (1.55, 1.55), (0, -1.55), (0, 1.55),
                 (-1.55, 0), (1.55, 0)):
        p.box("wood_dark", (0.08, 0.45, 0.08), at=(x, 0, z))
    for s in (-1, 1):
        p.box("wood", (3.1, 0.05, 0.04), at=(0, 0.32, s * 1.55))
        p.box("wood", (0.04, 0.05, 3.1), at=(s * 1.55, 0.32, 0))
    p.finish()


def scaffold(root):
    """Poles and boards in three tiers (Tier_0..2), so a site can rise with its making."""
    for k, (y0, y1) in enumerate(((0.0, 0.75), (0.75, 1.5), (1.5, 2.2))):
        p = c.Part("Tier_%d" % k, root, at=(0, y0, 0))
        posts(p, "wood", 2.0, 2.0, y1 - y0 + 0.02, 0.05)
        for s in (-1, 1):
            p.box("wood", (2.1, 0.06, 0.06), at=(0, y1 - y0 - 0.06, s * 1.0))
            p.box("wood", (0.06, 0.06, 2.1), at=(s * 1.0, y1 - y0 - 0.06, 0))
        if k == 0:
            p.box("rope", (0.5, 0.3, 0.4), at=(-0.4, 0, 0.5))
            p.box("wood", (0.05, 0.05, 1.6), at=(1.0, 0.35, -0.2), rot=(55, 0, 0))
        if k == 1:
            p.box("wood_dark", (2.0, 0.05, 0.5), at=(0, y1 - y0 - 0.03, -0.8))
        p.finish()


def fill_marker(root):
    p = c.Part("Post", root)
    p.box("wood_dark", (0.14, 1.55, 0.14), taper=0.8)
    p.cone("wood_dark", 0.08, 0.15, at=(0, 1.55, 0), seg=4)
    for a in (0, 120, 240):
        x, z = math.cos(math.radians(a)) * 0.35, math.sin(math.radians(a)) * 0.35
        p.box("rope", (0.05, 0.2, 0.05), at=(x, 0, z))
    p.finish()


def dig_sign(root):
    p = c.Part("Board", root)
    p.box("wood", (1.2, 0.6, 0.08), at=(0, -0.3, 0))
    p.box("wood_dark", (1.26, 0.06, 0.1), at=(0, 0.27, 0))
    p.box("wood_dark", (1.26, 0.06, 0.1), at=(0, -0.33, 0))
    # a shovel and an arrow pointing out to sea
    p.box("ink", (0.06, 0.32, 0.02), at=(-0.25, -0.2, 0.05), rot=(0, 0, 30))
    p.box("steel", (0.16, 0.16, 0.02), at=(-0.33, -0.25, 0.05), rot=(0, 0, 30), taper=0.5)
    p.box("green", (0.36, 0.08, 0.02), at=(0.15, -0.04, 0.05))
    p.cone("green", 0.12, 0.14, at=(0.33, 0.0, 0.05), rot=(0, 0, -90), seg=3, scale=(1, 1, 0.15))
    p.finish()


def facing_camera(build):
    """The game's camera looks along +z: a building built facing +z is turned to show it its
    front (its door, its open side)."""
    def turned(root):
        build(root)
        root.obj.rotation_quaternion = c.quat_game((0, 180, 0))
    return turned


MODELS = {"Tent_%d" % lv: (0.8, facing_camera((lambda lv: lambda r: tent(r, lv))(lv))) for lv in (1, 2, 3, 4)}
MODELS["Workbench"] = (0.5, facing_camera(workbench))
for lv in (1, 2, 3):
    MODELS["TimberWarehouse_%d" % lv] = (0.8, facing_camera((lambda lv: lambda r: shed(r, lv, "wood", "bark", "wood"))(lv)))
    MODELS["StoneWarehouse_%d" % lv] = (0.8, facing_camera(
        (lambda lv: lambda r: shed(r, lv, "stone", "stone_dark", "stone", "stone_dark"))(lv)))
    MODELS["OreWarehouse_%d" % lv] = (0.8, facing_camera(
        (lambda lv: lambda r: shed(r, lv, "wood_dark", "copper", "copper", "stone"))(lv)))
    MODELS["Forge_%d" % lv] = (0.9, (lambda lv: lambda r: forge(r, lv))(lv))
MODELS.update({
    "Cauldron": (0.25, cauldron),
    "ForgeHammer": (0.3, forge_hammer),
    "Farm": (0.025, farm),
    "Scaffold": (0.0, scaffold),
    "FillMarker": (0.8, fill_marker),
    "DigSign": (0.0, dig_sign),
})

if __name__ == "__main__":
    # Seen from the camera's side, as the buildings face it.
    c.build_all(MODELS, "buildings", spacing=3.4, per_row=6, preview_yaw=200)
