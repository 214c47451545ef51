"""A preview of the grown island as the game's camera frames it: every area with the models
its prefab names (the last level of each building, every boat stage), the workers at their
birth points and the sea, rendered to --preview DIR as island.png, island_close.png and island_boat.png. It
judges the art together; the game itself draws with its own renderer."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bpy  # noqa: E402
from mathutils import Matrix, Quaternion, Vector  # noqa: E402

import boat  # noqa: E402
import buildings  # noqa: E402
import characters  # noqa: E402
import common as c  # noqa: E402
import decor  # noqa: E402
import goods  # noqa: E402
import land  # noqa: E402
import nature  # noqa: E402
import tools  # noqa: E402

PREFABS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Prefab")
ALL = {}
for family in (boat, buildings, characters, decor, goods, land, nature, tools):
    ALL.update(family.MODELS)


def engine_rotation(deg):
    """The engine's Euler order (z, then x, then y) as a game-frame Blender quaternion."""
    q = c.quat_game
    return q((0, deg[1], 0)) @ q((deg[0], 0, 0)) @ q((0, 0, deg[2]))


def local(node):
    p = node.get("position") or [0, 0, 0]
    r = node.get("rotation") or [0, 0, 0]
    return Matrix.Translation(c.to_bl(p)) @ engine_rotation(r).to_matrix().to_4x4()


def place(name, matrix):
    lift, build = ALL[name]
    r = c.root(name, lift)
    build(r)
    r.obj.matrix_world = matrix @ r.obj.matrix_basis


def walk(node, parent):
    m = parent @ local(node)
    if node.get("name") in ("Trans1",):
        return
    for comp in node.get("components", []):
        if comp.get("type") == "MeshRenderer":
            path = comp.get("model") or (comp.get("models") or [None])[-1]
            if path:
                place(os.path.splitext(os.path.basename(path))[0], m)
    for ch in node.get("children", []):
        walk(ch, m)


def load(*parts):
    with open(os.path.join(PREFABS, *parts)) as f:
        return json.load(f)


def main():
    opts = c.args()
    c.reset()
    world = load("World", "World_0.json")
    mirror = Matrix.Diagonal((-1, 1, 1, 1))  # the engine is left-handed: show its view, not a mirror
    nodes = {ch["name"]: ch for ch in world["children"]}
    for i, area in enumerate(nodes["AreaRoot"]["children"]):
        walk(load("Area", "T0%d.json" % (i + 1)), mirror @ local(area))
    for i, birth in enumerate(nodes["BirthRoot"]["children"][:5]):
        place("Worker_%d" % i, mirror @ local(birth))
    place("Manager", mirror @ local(nodes["CharacterManagerPoint"]))
    place("Hired", mirror @ local(nodes["AD_CharacterPoint"]))
    sea = c.Part("Sea")
    sea.box("sea", (90, 0.02, 80), at=(-11, -0.32, -7))
    sea.box("deep_sea", (90, 0.02, 80), at=(-11, -1.2, -7))
    sea.finish()
    sea.obj.matrix_world = mirror
    # The game's camera: orthographic, half-height 15, pitched 50 degrees down looking along +z.
    env = load("Env.json")
    cam_node = next(ch for ch in env["children"] if ch["name"] == "Main Camera")
    out = opts["preview"] or "/tmp"
    for file, centre, half, w, h in (("island.png", cam_node["position"], 15, 450, 800),
                                     ("island_close.png", [-6, 0, 2], 5, 600, 600),
                                     ("island_boat.png", [-20, 0, -15.5], 6, 600, 600)):
        # The camera does not turn about y, so mirroring its place is enough.
        at = c.to_bl((-centre[0], centre[1], centre[2]))
        c.render_view(os.path.join(out, file), Matrix.Translation(at) @
                      engine_rotation(cam_node["rotation"]).to_matrix().to_4x4(), half, w, h)


if __name__ == "__main__":
    main()
