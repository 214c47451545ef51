#!/usr/bin/env python3
"""Hangs the models on the prefabs: sets the `model` (or per-level `models`) property of the
MeshRenderers that stand for them, and writes each area's `Decor` node (palms, grass, flowers,
shells on its border, bridges over its links), placed clear of everything the game uses.
Run by scripts/art with the system's python3; rerunning it rewrites the same files."""
import json
import math
import os
import random
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Prefab")

LEVELS = {"tent": ("Tent", 4), "Timber warehouse": ("TimberWarehouse", 3),
          "Stone warehouse": ("StoneWarehouse", 3), "ore warehouse": ("OreWarehouse", 3),
          "Forging factory": ("Forge", 3)}
SINGLE = {"Task/Workbench/Model": "Workbench", "Task/Farm/Model": "Farm",
          "Task/Forging factory/cauldron_LOD_group": "Cauldron",
          "Task/Forging factory/hammer_metal": "ForgeHammer", "FishingPoint": "FishingSpot"}
LOOSE = {"OneWood": ["Log"], "WoodTree": ["Tree_0", "Tree_1", "Tree_2"],
         "FoodTree": ["FruitTree_0", "FruitTree_1"], "OneStone": ["Stone"],
         "Mineral": ["Rock_0", "Rock_1"], "OneCopper": ["CopperOre"]}
CHARACTERS = {"Character_Ad": "Hired", "Character_Speed": "Manager"}
TOOLS = ("Axe", "Pickaxe", "Shovel", "FishingRod", "Hammer")
LEVELLED_TOOLS = ("Axe", "Pickaxe", "Shovel", "FishingRod")
STACKS = {"Warehouse_Wood": "Stack_Wood", "Warehouse_Stone": "Stack_Stone",
          "Warehouse_Food": "Stack_Food", "Warehouse_Copper": "Stack_Copper"}


def path_of(name):
    return "Models/%s.glb" % name


def area_model(area, rel):
    """The model for the MeshRenderer at `rel` (a path under the area's root), or None."""
    if rel == "Ground":
        return path_of("Land_" + area)
    if rel in SINGLE:
        return path_of(SINGLE[rel])
    m = re.fullmatch(r"Task/([^/]+)/Model", rel)
    if m and m.group(1) in LEVELS:
        base, n = LEVELS[m.group(1)]
        return [path_of("%s_%d" % (base, lv)) for lv in range(1, n + 1)]
    m = re.fullmatch(r"Task/Boat/Stages/Stage_(\d+)/Model", rel)
    if m:
        return path_of("Boat_" + m.group(1))
    m = re.fullmatch(r"Task/Farm/Farm/(Carrot|Cabbage)_\d+/Model", rel)
    if m:
        return path_of(m.group(1))
    m = re.fullmatch(r"MaterialsRoot/(\w+)/\w+_(\d+)/Model", rel)
    if m and m.group(1) in LOOSE:
        names = LOOSE[m.group(1)]
        return path_of(names[int(m.group(2)) % len(names)])
    m = re.fullmatch(r"reclamation_\d+/(Model|Sign)", rel)
    if m:
        return path_of("FillMarker" if m.group(1) == "Model" else "DigSign")
    return None


def character_model(prefab, rel):
    if rel.endswith("/Body"):
        m = re.fullmatch(r"Character_(\d)", prefab)
        return path_of("Worker_" + m.group(1) if m else CHARACTERS[prefab])
    tool = rel.rsplit("/", 1)[-1]
    if "/Trans1/" not in rel or tool not in TOOLS:
        return None
    # The tools the workbench makes look better with each level; the hammer has none.
    if tool in LEVELLED_TOOLS:
        return [path_of(tool)] + [path_of("%s_%d" % (tool, lv)) for lv in (2, 3)]
    return path_of(tool)


def attach(node, rel, choose):
    for comp in node.get("components", []):
        if comp.get("type") != "MeshRenderer":
            continue
        comp.pop("model", None)
        comp.pop("models", None)
        model = choose(rel)
        if isinstance(model, list):
            comp["models"] = model
        elif model:
            comp["model"] = model
    for ch in node.get("children", []):
        attach(ch, (rel + "/" if rel else "") + ch["name"], choose)


def world_points(node, at=(0.0, 0.0), out=None, margin=0.0):
    """Every node's place in the area's frame (x, z, extra clearance): the spots decoration
    keeps clear of, the buildings under Task with a wider berth."""
    out = [] if out is None else out
    p = node.get("position") or [0, 0, 0]
    here = (at[0] + p[0], at[1] + p[2])
    if node.get("name") not in ("Decor", "Ground"):
        out.append((here[0], here[1], margin))
    for comp in node.get("components", []):
        if comp.get("type") == "NavLink":
            out.extend([(comp["start"][0], comp["start"][2], 0.0), (comp["end"][0], comp["end"][2], 0.0)])
    for ch in node.get("children", []):
        if ch.get("name") != "Decor":
            if node.get("name") == "Task":
                margin = BOAT_MARGIN if ch.get("name") == "Boat" else BUILDING_MARGIN
            world_points(ch, here, out, margin)
    return out


DECOR = (("Palm_0", "Cylinder", [0.3, 2.4, 0.3], "#6A994E"), ("Palm_1", "Cylinder", [0.3, 2.0, 0.3], "#6A994E"),
         ("Grass", "Cone", [0.3, 0.3, 0.3], "#A7C957"), ("Flowers", "Sphere", [0.25, 0.25, 0.25], "#F28DB2"),
         ("Shell", "Sphere", [0.15, 0.06, 0.15], "#F28DB2"))
# How many of each per area, and how far the decoration stays from anything the game places.
COUNTS = {"Palm_0": 2, "Palm_1": 2, "Grass": 5, "Flowers": 3, "Shell": 4}
CLEAR = {"Palm_0": 2.4, "Palm_1": 2.4}
CLEAR_DEFAULT = 1.6
# The buildings are wide, the boat on its slipway wider: decoration keeps this much further
# from them.
BUILDING_MARGIN = 1.0
BOAT_MARGIN = 3.0


def decor(area, prefab, seed):
    ground = next(ch for ch in prefab["children"] if ch["name"] == "Ground")
    half = next(cp for cp in ground["components"] if cp["type"] == "MeshRenderer")["size"][0] / 2
    taken = world_points(prefab)
    rng = random.Random(seed)
    children = []
    for name, shape, size, col in DECOR:
        if shape == "Cone":
            shape = "Cylinder"
        placed = 0
        for _ in range(400):
            if placed == COUNTS[name]:
                break
            # A band along the border: palms and grass just inside it, shells on the beach.
            side = rng.randrange(4)
            along = rng.uniform(-half + 0.4, half - 0.4)
            depth = rng.uniform(half + 0.15, half + 0.35) if name == "Shell" else rng.uniform(half - 0.9, half - 0.35)
            x, z = [(depth, along), (-depth, along), (along, depth), (along, -depth)][side]
            clear = CLEAR.get(name, CLEAR_DEFAULT)
            if any(math.hypot(x - px, z - pz) < clear + m for px, pz, m in taken):
                continue
            taken.append((x, z, 0.0))
            placed += 1
            y = -0.08 if name == "Shell" else 0
            children.append({"name": "%s_%d" % (name, placed - 1),
                             "position": [round(x, 2), y, round(z, 2)],
                             "rotation": [0, rng.randrange(0, 360, 15), 0],
                             "components": [{"type": "MeshRenderer", "shape": shape, "size": size,
                                             "color": col, "model": path_of(name)}]})
    links = next((ch for ch in prefab["children"] if ch["name"] == "Links"), None)
    for link in (links or {}).get("children", []):
        for comp in link.get("components", []):
            if comp.get("type") != "NavLink":
                continue
            s, e = comp["start"], comp["end"]
            mid = [round((s[i] + e[i]) / 2, 3) for i in range(3)]
            yaw = round(math.degrees(math.atan2(e[0] - s[0], e[2] - s[2])), 3)
            children.append({"name": "Bridge_" + link["name"], "position": mid, "rotation": [0, yaw, 0],
                             "components": [{"type": "MeshRenderer", "shape": "Cube", "size": [1.3, 0.1, 2.6],
                                             "color": "#B07D4F", "model": path_of("Bridge")}]})
    return {"name": "Decor", "children": children}


def rewrite(path, change):
    with open(path) as f:
        text = f.read()
    data = json.loads(text)
    change(data)
    out = json.dumps(data, indent=1) + ("\n" if text.endswith("\n") else "")
    if out != text:
        with open(path, "w") as f:
            f.write(out)


def main():
    for i, area in enumerate(("T01", "T02", "T03", "T04")):
        def change(d, area=area, i=i):
            attach(d, "", lambda rel: area_model(area, rel))
            d["children"] = [ch for ch in d["children"] if ch["name"] != "Decor"] + [decor(area, d, 80 + i)]
        rewrite(os.path.join(ROOT, "Area", area + ".json"), change)
    for name in sorted(os.listdir(os.path.join(ROOT, "Character"))):
        prefab = name[:-5]
        rewrite(os.path.join(ROOT, "Character", name),
                lambda d, prefab=prefab: attach(d, "", lambda rel: character_model(prefab, rel)))
    for name in sorted(os.listdir(os.path.join(ROOT, "Material"))):
        item = path_of("Item_" + name[:-5])
        rewrite(os.path.join(ROOT, "Material", name),
                lambda d, item=item: attach(d, "", lambda rel: item if rel == "Model" else None))
    for prefab, stack in STACKS.items():
        rewrite(os.path.join(ROOT, "Warehouse", prefab + ".json"),
                lambda d, stack=stack: attach(d, "", lambda rel: path_of(stack) if rel == "Model" else None))


if __name__ == "__main__":
    sys.exit(main())
