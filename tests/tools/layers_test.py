"""The include-direction check: the tree passes it, and a scratch tree with one wrong include
fails it, naming the file and the line."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TOOL = os.path.join(ROOT, "tools", "layers.py")


def run(root, command):
    return subprocess.run([sys.executable, "-B", TOOL, "--root", root, command],
                          capture_output=True, text=True)


def scratch(files):
    root = tempfile.mkdtemp()
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    return root


class LayersTest(unittest.TestCase):
    def test_the_tree_keeps_its_directions(self):
        result = run(ROOT, "check")
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_wrong_include_is_named_with_its_line(self):
        cases = [
            ("engine/core/A.cpp", '#include "game/model/world/W.h"\n', "engine/ -> game/"),
            ("game/view/world/W.cpp", '#include "client/gl/G.h"\n', "game/ -> client/"),
            ("game/model/world/W.cpp", '// x\n#include "game/view/world/V.h"\n',
             "game/model/ -> game/view/"),
            ("game/model/ui/T.h", '#include "engine/tween/Tween.h"\n', "game/model/ -> engine/tween/"),
            ("game/model/time/O.cpp", '#include "game/boot/Wiring.h"\n', "game/model/ -> game/boot/"),
            ("game/view/ui/S.cpp", '#include "game/boot/LevelMgr.h"\n', "game/view/ -> game/boot/"),
            ("game/world/W.cpp", '#include <vector>\n', "outside the layers of game/"),
            ("client/gl/G.cpp", '#include "app/Cli.h"\n', "client/ -> app/"),
        ]
        for rel, text, rule in cases:
            with self.subTest(rel=rel):
                result = run(scratch({rel: text}), "check")
                self.assertEqual(result.returncode, 1)
                line = text.count("\n")
                self.assertIn(f"{rel}:{line}:", result.stdout)
                self.assertIn(rule, result.stdout)

    def test_allowed_includes_pass(self):
        root = scratch({
            "game/view/world/V.cpp": '#include "game/model/world/W.h"\n#include "engine/ui/Text.h"\n',
            "game/model/world/W.cpp": '#include "engine/core/Node.h"\n#include <vector>\n',
            "game/boot/B.cpp": '#include "game/view/world/V.h"\n#include "game/model/world/W.h"\n',
        })
        self.assertEqual(run(root, "check").returncode, 0)

    def test_arrows_count_folder_pairs(self):
        root = scratch({
            "game/world/W.cpp": '#include "game/workers/C.h"\n#include "game/workers/D.h"\n'
                                '#include "game/world/X.h"\n',
            "game/workers/C.cpp": '#include "game/world/W.h"\n',
            "game/model/ads/A.cpp": '#include "game/model/time/T.h"\n',
        })
        out = run(root, "arrows").stdout
        self.assertIn("world -> workers: 2", out)
        self.assertIn("model/ads -> model/time: 1", out)
        self.assertIn("arrows: 3 between game/ folders, 1 pairs include each other", out)


if __name__ == "__main__":
    unittest.main()
