"""The committed models against what the prefabs and the renderer expect of them: every model a
prefab names is a sound glTF binary with its parts and clips, within its triangle budget, and all
of them together stay small enough for the page."""

import glob
import gzip
import json
import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

from glb import Glb, GlbError  # noqa: E402

# The budgets `islet check` holds the models to: the first family with a prefix of the name.
with open(os.path.join(CONTENT, "Models", "budgets.json")) as f:
    BUDGETS = [(prefix, family["triangles"]) for family in json.load(f)["families"] for prefix in family["prefixes"]]
CHARACTER_PARTS = {"Hips", "Torso", "Head", "ArmL", "ArmR", "LegL", "LegR", "Trans1"}
# Played while the backpack holds goods; no Animator state names it.
EXTRA_CLIPS = {"Carry"}
TOTAL_GZIP = 400 * 1024


def budget(name):
    return next(b for prefix, b in BUDGETS if name.startswith(prefix))


def named_models():
    """(prefab file, node path, model path, Animator states of the prefab) for every model."""
    out = []
    for path in sorted(glob.glob(os.path.join(CONTENT, "Prefab", "**", "*.json"), recursive=True)):
        with open(path) as f:
            prefab = json.load(f)
        states = {}

        def find_states(node):
            for comp in node.get("components", []):
                if comp.get("type") == "Animator":
                    states.update({s["name"]: s["duration"] for s in comp["states"]})
            for ch in node.get("children", []):
                find_states(ch)

        def walk(node, trail):
            here = trail + "/" + node.get("name", "?")
            for comp in node.get("components", []):
                if comp.get("type") == "MeshRenderer":
                    for m in ([comp["model"]] if "model" in comp else []) + comp.get("models", []):
                        out.append((os.path.relpath(path, CONTENT), here, m, states))
            for ch in node.get("children", []):
                walk(ch, here)

        find_states(prefab)
        walk(prefab, "")
    return out


class CommittedModels(unittest.TestCase):
    def setUp(self):
        self.named = named_models()
        self.loaded = {}
        for _, _, m, _ in self.named:
            path = os.path.join(CONTENT, m)
            if m not in self.loaded and os.path.exists(path):
                self.loaded[m] = Glb.read(path)

    def test_every_named_model_is_a_sound_binary_with_its_root(self):
        self.assertGreater(len(self.named), 50)
        for prefab, node, m, _ in self.named:
            with self.subTest(prefab=prefab, node=node):
                self.assertTrue(m in self.loaded, "%s names %s, which is missing" % (node, m))
                g = self.loaded[m]
                name = os.path.splitext(os.path.basename(m))[0]
                self.assertEqual([r.get("name") for r in g.roots()], [name])
                self.assertFalse(g.json.get("images") or g.json.get("textures"), "models carry no textures")
                self.assertLessEqual(g.triangles(), budget(name))

    def test_characters_have_their_parts_and_a_clip_per_state_as_long_as_it(self):
        seen = 0
        for prefab, node, m, states in self.named:
            if not node.endswith("/Body"):
                continue
            seen += 1
            g = self.loaded[m]
            with self.subTest(model=m):
                self.assertLessEqual(CHARACTER_PARTS, g.node_names())
                clips = g.clips()
                self.assertLessEqual(set(states) | EXTRA_CLIPS, set(clips))
                for state, duration in states.items():
                    self.assertAlmostEqual(clips[state], duration, places=3, msg=state)
        self.assertEqual(seen, 7)

    def test_stocked_buildings_and_boat_stages(self):
        by_node = {}
        for _, node, m, _ in self.named:
            by_node.setdefault(node, []).append(m)
        for node, models in by_node.items():
            if node.endswith("warehouse/Model") or node.endswith("/tent/Model"):
                for m in models:
                    self.assertLessEqual({"Pile_%d" % i for i in range(4)}, self.loaded[m].node_names(), m)
                self.assertEqual(len(models), len(set(models)), "one look per level: " + node)
        stages = sorted(m for node, ms in by_node.items() if "/Boat/Stages/" in node for m in ms)
        self.assertEqual(stages, ["Models/Boat_%d.glb" % k for k in range(1, 6)])

    def test_all_models_together_stay_small(self):
        total = 0
        for path in glob.glob(os.path.join(CONTENT, "Models", "*.glb")):
            with open(path, "rb") as f:
                total += len(gzip.compress(f.read(), 9))
        self.assertLessEqual(total, TOTAL_GZIP)


class Reader(unittest.TestCase):
    def test_rejects_what_is_not_a_whole_glb(self):
        body = b'{"asset":{"version":"2.0"}}  '
        good = struct.pack("<4sII", b"glTF", 2, 20 + len(body)) + struct.pack("<I4s", len(body), b"JSON") + body
        Glb(good)
        cases = {
            "magic": b"gltf" + good[4:],
            "version": good[:4] + struct.pack("<I", 1) + good[8:],
            "truncated": good[:-4],
            "json": good[:20] + b"[" + good[21:],
            "asset": good.replace(b'"2.0"', b'"1.0"'),
        }
        for what, data in cases.items():
            with self.subTest(what):
                with self.assertRaises(GlbError):
                    Glb(data)


if __name__ == "__main__":
    unittest.main()
