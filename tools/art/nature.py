"""What grows and lies about: trees (Tree_0..2: Trunk, Crown), coconut palms (FruitTree_0..1:
Trunk, Crown, Fruit), loose logs, stones, rocks, copper ore with veins, the fishing spot
(Ripples, Fish, Rock) and the farm's crops (Carrot, Cabbage)."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import common as c  # noqa: E402
import decor  # noqa: E402


def tree(root, seed, kind):
    rng = random.Random(seed)
    trunk = c.Part("Trunk", root)
    crown = c.Part("Crown", root)
    if kind == "round":
        trunk.cyl("bark", 0.16, 1.3, seg=5, top=0.1)
        trunk.box("bark", (0.08, 0.45, 0.08), at=(0.05, 0.7, 0), rot=(0, 0, -40))
        crown.ball("leaf", 0.75, at=(0, 1.75, 0), subdiv=2, jitter=0.1, rng=rng, scale=(1, 0.85, 1))
        crown.ball("leaf_light", 0.45, at=(0.35, 2.2, 0.2), subdiv=2, jitter=0.1, rng=rng)
        crown.ball("leaf_dark", 0.42, at=(-0.45, 1.5, -0.15), subdiv=2, jitter=0.1, rng=rng)
    elif kind == "pine":
        trunk.cyl("bark", 0.13, 0.9, seg=5, top=0.09)
        for i, (r, y) in enumerate(((0.85, 0.6), (0.68, 1.25), (0.48, 1.85))):
            crown.cone("leaf_dark" if i % 2 == 0 else "leaf", r, 1.0 - i * 0.12, at=(0, y, 0),
                       rot=(0, rng.uniform(0, 60), 0), seg=7)
    else:
        trunk.cyl("bark", 0.15, 1.5, seg=5, top=0.09, rot=(0, 0, 4))
        for i in range(4):
            a = math.radians(i * 90 + rng.uniform(-20, 20))
            r = 0.32 + rng.uniform(0, 0.12)
            crown.ball("leaf_light" if i % 2 else "leaf", r,
                       at=(math.cos(a) * 0.35, 1.55 + rng.uniform(0, 0.5), math.sin(a) * 0.35),
                       subdiv=1, jitter=0.1, rng=rng)
        crown.ball("leaf", 0.42, at=(0, 2.15, 0), subdiv=1, jitter=0.1, rng=rng)
    trunk.finish()
    crown.finish()


def fruit_tree(root, seed, height):
    x, y = decor.palm(root, seed, height=height, lean=10.0 if seed % 2 else -12.0, with_nuts=False)
    fruit = c.Part("Fruit", root)
    rng = random.Random(seed)
    for i in range(4):
        a = math.radians(i * 90 + rng.uniform(-25, 25))
        fruit.ball("coconut", 0.12, at=(x + math.cos(a) * 0.15, y - 0.15, math.sin(a) * 0.15),
                   subdiv=1)
    fruit.finish()


def log(root):
    p = c.Part("Log", root)
    p.cyl("bark", 0.14, 0.96, at=(-0.48, 0.14, 0), rot=(0, 0, -90), seg=6)
    p.cyl("wood", 0.11, 0.02, at=(0.48, 0.14, 0), rot=(0, 0, -90), seg=6)
    p.cyl("wood", 0.11, 0.02, at=(-0.5, 0.14, 0), rot=(0, 0, -90), seg=6)
    p.finish()


def stone(root, seed):
    rng = random.Random(seed)
    p = c.Part("Stone", root)
    p.ball("stone", 0.3, at=(0, 0.2, 0), subdiv=1, jitter=0.18, rng=rng, scale=(1, 0.75, 0.9), flat_base=True)
    p.ball("stone_dark", 0.14, at=(0.26, 0.07, 0.12), subdiv=0, jitter=0.2, rng=rng)
    p.finish()


def rock(root, seed):
    rng = random.Random(seed)
    p = c.Part("Rock", root)
    p.ball("stone", 0.58, at=(0, 0.45, 0), subdiv=1, jitter=0.16, rng=rng, scale=(1, 0.85, 0.95), flat_base=True)
    p.ball("stone_dark", 0.34, at=(0.45, 0.2, 0.3), subdiv=1, jitter=0.2, rng=rng, flat_base=True)
    p.ball("stone", 0.26, at=(-0.45, 0.15, 0.35), subdiv=0, jitter=0.2, rng=rng)
    p.finish()


def copper_ore(root, seed):
    rng = random.Random(seed)
    p = c.Part("Rock", root)
    p.ball("stone_dark", 0.36, at=(0, 0.24, 0), subdiv=1, jitter=0.15, rng=rng, scale=(1, 0.75, 0.95), flat_base=True)
    p.finish()
    veins = c.Part("Veins", root)
    for i in range(5):
        a = math.radians(i * 72 + rng.uniform(-15, 15))
        y = rng.uniform(0.15, 0.4)
        veins.ball("copper", 0.1, at=(math.cos(a) * 0.3, y, math.sin(a) * 0.3), subdiv=0,
                   jitter=0.25, rng=rng, rot=(rng.uniform(0, 90), rng.uniform(0, 90), 0))
    veins.finish()


def fishing_spot(root):
    """The only fishing point stands on the sand about a metre in from the -z shore: its
    ripples and the leaping fish lie out on the water beyond, a rock marks the spot."""
    ripples = c.Part("Ripples", root, at=(-0.4, -0.29, -1.9))
    for r, col in ((0.75, "foam"), (0.6, "sea"), (0.42, "foam"), (0.3, "sea")):
        ripples.cyl(col, r, 0.02, at=(0, (0.75 - r) * 0.02, 0), seg=10)
    ripples.finish()
    fish = c.Part("Fish", root, at=(-0.3, 0.05, -1.9))
    fish.ball("fish", 0.14, scale=(1.6, 1, 0.6), subdiv=1, rot=(0, 0, 25))
    fish.cone("fish", 0.12, 0.16, at=(-0.2, -0.1, 0), rot=(0, 0, 115), seg=3, scale=(1, 1, 0.3))
    fish.finish()
    rock = c.Part("Rock", root)
    rock.ball("stone_dark", 0.2, at=(0.35, 0.06, -0.25), subdiv=0, scale=(1.3, 0.6, 1))
    rock.finish()


def carrot(root):
    p = c.Part("Crop", root)
    p.cyl("soil", 0.2, 0.05, seg=6)
    p.cone("carrot", 0.09, 0.18, at=(0, 0.18, 0), rot=(180, 0, 0), seg=5)
    for i in range(4):
        p.cone("leaf_light", 0.05, 0.28, at=(0, 0.16, 0), rot=(18, i * 90, 0), seg=3)
    p.finish()


def cabbage(root, seed):
    rng = random.Random(seed)
    p = c.Part("Crop", root)
    p.cyl("soil", 0.22, 0.05, seg=6)
    p.ball("cabbage", 0.2, at=(0, 0.22, 0), subdiv=1, jitter=0.08, rng=rng, scale=(1, 0.85, 1))
    for i in range(5):
        p.box("leaf", (0.2, 0.03, 0.26), at=(0, 0.12, 0), rot=(-30, i * 72, 0), off=(0, 0, 0.12), taper_z=0.5)
    p.finish()


MODELS = {
    "Tree_0": (1.25, lambda r: tree(r, 10, "round")),
    "Tree_1": (1.25, lambda r: tree(r, 11, "pine")),
    "Tree_2": (1.25, lambda r: tree(r, 12, "bushy")),
    "FruitTree_0": (1.4, lambda r: fruit_tree(r, 21, 2.7)),
    "FruitTree_1": (1.4, lambda r: fruit_tree(r, 22, 2.4)),
    "Log": (0.15, log),
    "Stone": (0.25, lambda r: stone(r, 30)),
    "Rock_0": (0.5, lambda r: rock(r, 40)),
    "Rock_1": (0.5, lambda r: rock(r, 41)),
    "CopperOre": (0.25, lambda r: copper_ore(r, 50)),
    "FishingSpot": (0.0, fishing_spot),
    "Carrot": (0.2, carrot),
    "Cabbage": (0.2, lambda r: cabbage(r, 60)),
}

if __name__ == "__main__":
    c.build_all(MODELS, "nature")
