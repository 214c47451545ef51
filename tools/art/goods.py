"""The goods a worker carries on its back (Item_<Material>) and the stacks standing at a
warehouse's slots (Stack_Wood, Stack_Stone, Stack_Food, Stack_Copper), each the size of the
box it replaces."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402


def wood(p):
    for z in (-0.05, 0.05):
        p.cyl("bark", 0.05, 0.5, at=(-0.25, 0.05, z), rot=(0, 0, -90), seg=5)
    p.cyl("wood", 0.05, 0.5, at=(-0.25, 0.14, 0), rot=(0, 0, -90), seg=5)


def stone(p):
    p.ball("stone", 0.14, at=(0, 0.12, 0), subdiv=1, scale=(1, 0.85, 0.95))


def coconut(p):
    p.ball("coconut", 0.15, at=(0, 0.15, 0), subdiv=1)
    p.cone("leaf", 0.05, 0.05, at=(0, 0.28, 0), seg=3)


def carrot(p):
    p.cone("carrot", 0.06, 0.24, at=(0.12, 0.06, 0), rot=(0, 0, 90), seg=5)
    p.cone("leaf_light", 0.04, 0.1, at=(0.1, 0.06, 0), rot=(0, 0, -90), seg=3)


def cabbage(p):
    p.ball("cabbage", 0.15, at=(0, 0.14, 0), subdiv=1, scale=(1, 0.9, 1))
    p.ball("leaf", 0.09, at=(0, 0.2, 0.06), subdiv=0)


def fish(p):
    p.ball("fish", 0.08, at=(0.02, 0.075, 0), subdiv=1, scale=(2.0, 0.9, 0.55))
    p.cone("fish", 0.07, 0.09, at=(-0.1, 0.075, 0), rot=(0, 0, 90), seg=3, scale=(1, 1, 0.3))


def copper(p):
    p.ball("copper", 0.13, at=(0, 0.1, 0), subdiv=0, scale=(1.1, 0.75, 1.1), rot=(20, 30, 0))


def steel(p):
    p.box("steel", (0.4, 0.15, 0.2), taper=0.75)


def stack(kind):
    def build(root):
        p = c.Part("Stack", root)
        if kind == "Wood":
            for k, y in enumerate((0.0, 0.085, 0.17)):
                for j in range(2):
                    p.cyl("bark" if (j + k) % 2 else "wood", 0.045, 0.4, at=(-0.2, y + 0.045, (j - 0.5) * 0.18),
                          rot=(0, k * 90, -90) if k % 2 else (0, 0, -90), seg=5)
        elif kind == "Stone":
            p.box("stone", (0.4, 0.12, 0.4))
            p.box("stone_dark", (0.3, 0.13, 0.3), at=(0, 0.12, 0), rot=(0, 20, 0))
        elif kind == "Copper":
            p.box("wood_dark", (0.4, 0.1, 0.4))
            for j in range(3):
                a = math.radians(j * 120)
                p.ball("copper", 0.09, at=(math.cos(a) * 0.1, 0.16, math.sin(a) * 0.1), subdiv=0)
        else:
            p.box("wood", (0.4, 0.16, 0.4), taper=0.95)
            p.ball("coconut", 0.07, at=(-0.08, 0.2, 0), subdiv=1)
            p.ball("carrot", 0.06, at=(0.1, 0.19, 0.05), subdiv=0)
        p.finish()
    return build


def item(shape):
    def build(root):
        p = c.Part("Item", root)
        shape(p)
        p.finish()
    return build


MODELS = {
    "Item_Wood": (0.1, item(wood)), "Item_Stone": (0.125, item(stone)),
    "Item_Coconut": (0.15, item(coconut)), "Item_Carrot": (0.06, item(carrot)),
    "Item_Cabbage": (0.14, item(cabbage)), "Item_Fish": (0.075, item(fish)),
    "Item_Copper": (0.1, item(copper)), "Item_Steel": (0.075, item(steel)),
}
for kind in ("Wood", "Stone", "Food", "Copper"):
    MODELS["Stack_" + kind] = (0.125, stack(kind))

if __name__ == "__main__":
    c.build_all(MODELS, "goods", spacing=0.7, per_row=6)
