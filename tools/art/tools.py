"""The hand tools, each with its origin at the grip: Axe, Pickaxe, Shovel, FishingRod, Hammer.
The handle runs up the +y axis, the working end faces +z."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def handle(p, length, below=0.12):
    p.box("wood", (0.045, length, 0.045), at=(0, -below, 0))


def axe(root):
    p = c.Part("Axe", root)
    handle(p, 0.7)
    p.box("steel", (0.03, 0.18, 0.22), at=(0, 0.42, 0.1), taper_z=1.6)
    p.box("iron", (0.06, 0.08, 0.07), at=(0, 0.47, 0))
    p.finish()


def pickaxe(root):
    p = c.Part("Pickaxe", root)
    handle(p, 0.72)
    p.box("iron", (0.06, 0.07, 0.55), at=(0, 0.5, 0), taper_z=0.3)
    p.box("iron", (0.06, 0.07, 0.2), at=(0, 0.5, -0.1), rot=(0, 180, 0), taper_z=0.3)
    p.finish()


def shovel(root):
    p = c.Part("Shovel", root)
    handle(p, 0.75, below=0.3)
    p.box("wood_dark", (0.16, 0.04, 0.04), at=(0, -0.3, 0))
    p.box("steel", (0.2, 0.26, 0.03), at=(0, 0.45, 0), taper=1.0)
    p.cone("steel", 0.14, 0.12, at=(0, 0.71, 0), seg=4, scale=(1, 1, 0.15))
    p.finish()


def fishing_rod(root):
    p = c.Part("FishingRod", root)
    p.cyl("wood_dark", 0.03, 0.3, at=(0, -0.15, 0), seg=5)
    p.cyl("wood", 0.02, 1.1, at=(0, 0.15, 0), seg=4, top=0.008)
    p.cyl("iron", 0.04, 0.05, at=(0.04, 0.0, 0), rot=(0, 0, 90), seg=6)
    p.box("foam", (0.005, 0.9, 0.005), at=(0, 0.35, 0.03), rot=(8, 0, 0))
    p.ball("red", 0.035, at=(0, 0.3, 0.08), subdiv=1)
    p.finish()


def hammer(root):
    p = c.Part("Hammer", root)
    handle(p, 0.45)
    p.box("iron", (0.08, 0.09, 0.2), at=(0, 0.3, 0.02))
    p.finish()


MODELS = {"Axe": (0, axe), "Pickaxe": (0, pickaxe), "Shovel": (0, shovel),
          "FishingRod": (0, fishing_rod), "Hammer": (0, hammer)}

if __name__ == "__main__":
    c.build_all(MODELS, "tools", spacing=0.6, per_row=5)
