"""The hand tools, each with its origin at the grip: Axe, Pickaxe, Shovel, FishingRod (each
in three levels: the file without a number is level 1, then _2 and _3) and the Hammer. The
handle runs up the +y axis, the working end faces +z. Level 1 is what a castaway lashes
together (a stone head, rope), level 2 is iron, level 3 steel on a dark, banded handle."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402

# (head, binding, handle) per level
LOOKS = {1: ("stone", "rope", "wood"), 2: ("iron", "iron", "wood"), 3: ("steel", "yellow", "wood_dark")}


def handle(p, length, look, below=0.12):
    p.box(look[2], (0.045, length, 0.045), at=(0, -below, 0))


def axe(root, level=1):
    look = LOOKS[level]
    p = c.Part("Axe", root)
    handle(p, 0.7, look)
    p.box(look[0], (0.03 + 0.01 * (level == 1), 0.18, 0.22), at=(0, 0.42, 0.1), taper_z=1.6)
    p.box(look[1], (0.06, 0.08, 0.07), at=(0, 0.47, 0))
    p.finish()


def pickaxe(root, level=1):
    look = LOOKS[level]
    p = c.Part("Pickaxe", root)
    handle(p, 0.72, look)
    p.box(look[0], (0.06, 0.07, 0.55), at=(0, 0.5, 0), taper_z=0.3)
    p.box(look[0], (0.06, 0.07, 0.2), at=(0, 0.5, -0.1), rot=(0, 180, 0), taper_z=0.3)
    p.box(look[1], (0.07, 0.09, 0.08), at=(0, 0.49, 0))
    p.finish()


def shovel(root, level=1):
    look = LOOKS[level]
    blade = "wood" if level == 1 else look[0]
    p = c.Part("Shovel", root)
    handle(p, 0.75, look, below=0.3)
    p.box(look[2], (0.16, 0.04, 0.04), at=(0, -0.3, 0))
    p.box(blade, (0.2, 0.26, 0.03), at=(0, 0.45, 0))
    p.cone(blade, 0.14, 0.12, at=(0, 0.71, 0), seg=4, scale=(1, 1, 0.15))
    p.box(look[1], (0.07, 0.06, 0.05), at=(0, 0.42, 0))
    p.finish()


def fishing_rod(root, level=1):
    look = LOOKS[level]
    p = c.Part("FishingRod", root)
    p.cyl(look[2] if level > 1 else "wood_dark", 0.03, 0.3, at=(0, -0.15, 0), seg=5)
    p.cyl("wood" if level < 3 else "bark", 0.02, 1.1 + 0.1 * level, at=(0, 0.15, 0), seg=4, top=0.008)
    if level > 1:
        p.cyl(look[1], 0.045, 0.05, at=(0.04, 0.0, 0), rot=(0, 0, 90), seg=6)
    p.box("foam", (0.005, 0.9, 0.005), at=(0, 0.35, 0.03), rot=(8, 0, 0))
    p.ball("red", 0.035, at=(0, 0.3, 0.08), subdiv=1)
    p.finish()


def hammer(root):
    p = c.Part("Hammer", root)
    handle(p, 0.45, LOOKS[2])
    p.box("iron", (0.08, 0.09, 0.2), at=(0, 0.3, 0.02))
    p.finish()


MODELS = {"Hammer": (0, hammer)}
for name, build in (("Axe", axe), ("Pickaxe", pickaxe), ("Shovel", shovel), ("FishingRod", fishing_rod)):
    MODELS[name] = (0, build)
    for level in (2, 3):
        MODELS["%s_%d" % (name, level)] = (0, (lambda b, lv: lambda r: b(r, lv))(build, level))

if __name__ == "__main__":
    c.build_all(MODELS, "tools", spacing=0.6, per_row=7)
