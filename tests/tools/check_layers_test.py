#!/usr/bin/env python3
"""The layer check fails on an include that runs up or sideways, and on a known one that grows;
it passes a tree whose arrows all point down, and one whose known arrows only shrank."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
CHECKER = ROOT / "tools" / "check_layers.py"


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="check-layers-"))
        (self.root / "tools").mkdir()
        self.write("engine/Node.h", "")
        self.write("save/GameDB.h", '#include "engine/Node.h"\n')
        self.write("core/GameController.h", '#include "save/GameDB.h"\n')
        self.write("features/shop/ShopWindow.h", '#include "core/GameController.h"\n')
        self.write("features/levelup/LevelupWindow.h", '#include "core/GameController.h"\n')

    def tearDown(self):
        shutil.rmtree(self.root, ignore_errors=True)

    def write(self, path, text):
        file = self.root / "src" / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)

    def known(self, text):
        (self.root / "tools" / "layers-known.txt").write_text(text)

    def run_check(self):
        result = subprocess.run([sys.executable, str(CHECKER), str(self.root)], capture_output=True, text=True)
        return result.returncode, result.stdout

    def test_arrows_that_point_down_pass_and_are_printed(self):
        code, out = self.run_check()
        self.assertEqual(code, 0, out)
        self.assertIn("core -> save: 1", out)
        self.assertIn("features/shop -> core: 1", out)

    def test_each_wrong_arrow_fails(self):
        cases = {
            "up": ("save/GameDB.cpp", '#include "core/GameController.h"\n', "save -> core: 1"),
            "feature to feature": ("features/shop/ShopBox.h", '#include "features/levelup/LevelupWindow.h"\n',
                                   "features/shop -> features/levelup: 1"),
            "data beside platform": ("data/Table.h", '#include "platform/Web.h"\n', "data -> platform: 1"),
        }
        self.write("platform/Web.h", "")
        for name, (path, text, arrow) in cases.items():
            with self.subTest(name):
                self.write(path, text)
                code, out = self.run_check()
                self.assertEqual(code, 1, out)
                self.assertIn(arrow + "  <- NEW ARROW UP", out)
                (self.root / "src" / path).unlink()

    def test_a_known_arrow_may_shrink_but_not_grow(self):
        self.write("core/GameControllerShop.cpp", '#include "features/shop/ShopWindow.h"\n')
        self.known("core -> features/shop: 2\n")
        code, out = self.run_check()
        self.assertEqual(code, 0, out)
        self.assertIn("down from 2", out)
        self.known("core -> features/shop: 0\n")
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        self.assertIn("GREW from 0", out)


if __name__ == "__main__":
    unittest.main()
