"""Decoration that dresses the areas without touching their paths: palms, grass tufts, flowers
and shells (Palm_0..1, Grass, Flowers, Shell), and the plank bridges over the water between
areas (Bridge)."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def leaf(part, col, yaw, rise, droop, width=0.34, length=(0.65, 0.75)):
    """A frond: an inner blade rising out of the crown and an outer one drooping to its tip,
    each a single face drawn from both sides."""
    def at(p):
        return c.rotate(p, (0, yaw, 0))
    def out(a, d):
        return (0, -math.sin(math.radians(a)) * d, math.cos(math.radians(a)) * d)
    base = (0, 0, 0)
    mid = out(rise, length[0])
    tip = tuple(m + o for m, o in zip(mid, out(droop, length[1])))
    w = width / 2
    quad_in = [(-w * 0.6, base[1], base[2]), (w * 0.6, base[1], base[2]), (w, mid[1], mid[2]), (-w, mid[1], mid[2])]
    quad_out = [(-w, mid[1], mid[2]), (w, mid[1], mid[2]), (0.0, tip[1], tip[2])]
    for poly in (quad_in, quad_out):
        pts = [at(q) for q in poly]
        part.face(col + "/2", pts)


def palm(root, seed, height=2.6, lean=14.0, leaves=6, with_nuts=True):
    rng = random.Random(seed)
    trunk = c.Part("Trunk", root)
    segs = 3
    x = 0.0
    y = 0.0
    r = 0.13
    for i in range(segs):
        h = height / segs
        tilt = lean * (i + 1) / segs
        trunk.cyl("bark" if i % 2 == 0 else "wood", r, h * 1.02, at=(x, y, 0), rot=(0, 0, -tilt), seg=5,
                  top=r * 0.85)
        x += math.sin(math.radians(tilt)) * h
        y += math.cos(math.radians(tilt)) * h
        r *= 0.85
    trunk.finish()
    crown = c.Part("Crown", root, at=(x, y, 0))
    for i in range(leaves):
        yaw = i * 360.0 / leaves + rng.uniform(-12, 12)
        shade = "leaf" if i % 2 == 0 else "leaf_light"
        leaf(crown, shade, yaw, rng.uniform(-20, -5), rng.uniform(35, 55))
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


def bridge(root):
    """Planks on posts across the water between two areas, 2.6 m along z."""
    p = c.Part("Bridge", root)
    for k in range(5):
        p.box("wood" if k % 2 else "#A3703F", (1.3, 0.07, 0.5), at=(0, -0.01, -1.04 + k * 0.52), rot=(0, (k % 3 - 1) * 2, 0))
    for z in (-0.8, 0.8):
        for x in (-0.62, 0.62):
            p.box("wood_dark", (0.1, 1.75, 0.1), at=(x, -1.2, z))
    for x in (-0.62, 0.62):
        p.box("rope", (0.05, 0.05, 1.8), at=(x, 0.5, 0))
    p.finish()


MODELS = {
    "Palm_0": (0, lambda r: palm(r, 1, with_nuts=False)),
    "Palm_1": (0, lambda r: palm(r, 2, height=2.1, lean=-20.0, leaves=5, with_nuts=False)),
    "Grass": (0, lambda r: grass(r, 3)),
    "Flowers": (0, lambda r: flowers(r, 4)),
    "Shell": (0, lambda r: shell(r, 5)),
    "Bridge": (0, bridge),
}

if __name__ == "__main__":
    c.build_all(MODELS, "decor")
