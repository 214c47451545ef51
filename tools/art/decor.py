"""Decoration that dresses the areas without touching their paths: palms, grass tufts, flowers
and shells (Palm_0..1, Grass, Flowers, Shell)."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def palm(root, seed, height=2.6, lean=14.0, leaves=6, with_nuts=True):
    rng = random.Random(seed)
    trunk = c.Part("Trunk", root)
    segs = 4
    x = 0.0
    y = 0.0
    r = 0.13
    for i in range(segs):
        h = height / segs
        tilt = lean * (i + 1) / segs
        trunk.cyl("bark" if i % 2 == 0 else "wood", r, h * 1.02, at=(x, y, 0), rot=(0, 0, -tilt), seg=5,
                  top=r * 0.88)
        x += math.sin(math.radians(tilt)) * h
        y += math.cos(math.radians(tilt)) * h
        r *= 0.88
    trunk.finish()
    crown = c.Part("Crown", root, at=(x, y, 0))
    for i in range(leaves):
        yaw = i * 360.0 / leaves + rng.uniform(-12, 12)
        rise, droop = rng.uniform(-15, 0), rng.uniform(40, 60)
        shade = "leaf" if i % 2 == 0 else "leaf_light"
        crown.box(shade, (0.34, 0.05, 0.7), rot=(rise, yaw, 0), off=(0, 0, 0.3), taper_z=0.9)
        tip = c.rotate((0, 0, 0.62), (rise, yaw, 0))
        crown.box(shade, (0.3, 0.05, 0.75), at=tip, rot=(droop, yaw, 0), off=(0, 0, 0.34), taper_z=0.15)
    if with_nuts:
        for i in range(3):
            a = math.radians(i * 120 + 30)
            crown.ball("coconut", 0.09, at=(math.cos(a) * 0.12, -0.1, math.sin(a) * 0.12), subdiv=1)
    crown.finish()
    return x, y


def grass(root, seed):
    rng = random.Random(seed)
    p = c.Part("Blades", root)
    for i in range(5):
        a = i * 72 + rng.uniform(-20, 20)
        p.cone("leaf_light" if i % 2 else "leaf", 0.05, rng.uniform(0.25, 0.4), at=(0, 0, 0),
               rot=(rng.uniform(10, 25), a, 0), seg=3)
    p.finish()


def flowers(root, seed):
    rng = random.Random(seed)
    p = c.Part("Blooms", root)
    for i in range(3):
        x, z = rng.uniform(-0.15, 0.15), rng.uniform(-0.15, 0.15)
        h = rng.uniform(0.18, 0.3)
        p.cyl("leaf", 0.015, h, at=(x, 0, z), seg=3)
        p.ball(["red", "yellow", "pink"][i], 0.05, at=(x, h, z), subdiv=0 if i else 1)
    p.finish()


def shell(root, seed):
    p = c.Part("Shell", root)
    p.cone("pink", 0.09, 0.06, seg=5, scale=(1, 1, 0.8))
    p.cone("white", 0.06, 0.07, at=(0.1, 0, 0.05), rot=(0, 40, 0), seg=4)
    p.finish()


MODELS = {
    "Palm_0": (1.25, lambda r: palm(r, 1, with_nuts=False)),
    "Palm_1": (1.25, lambda r: palm(r, 2, height=2.1, lean=-20.0, leaves=5, with_nuts=False)),
    "Grass": (0.15, lambda r: grass(r, 3)),
    "Flowers": (0.15, lambda r: flowers(r, 4)),
    "Shell": (0.04, lambda r: shell(r, 5)),
}

if __name__ == "__main__":
    c.build_all(MODELS, "decor")
