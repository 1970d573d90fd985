#!/usr/bin/env python3
"""Tests of check_layers.py: small fixture trees, and a back-arrow planted in a copy of ours."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
CHECKER = HERE / "check_layers.py"
REPO = HERE.parent


def run(root):
    result = subprocess.run([sys.executable, str(CHECKER), str(root)], capture_output=True, text=True)
    return result.returncode, result.stdout


def write(root, rel, text):
    path = root / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


class FixtureTree(unittest.TestCase):
    """low < high; each case adds one file and names the fault it must raise (None: clean)."""

    LAYERS = "# bottom to top\nlow\nhigh\n"
    BASE = {
        "src/low/low.hpp": '#pragma once\n#include "engine/core/object.hpp"\n#include <vector>\n',
        "src/high/high.cpp": '#include "high/high.hpp"\n#include "low/low.hpp"\n',
        "src/high/high.hpp": "#pragma once\n",
        "engine/core/object.hpp": '#pragma once\n#include "engine/base/log.hpp"\n',
        "apps/main.cpp": '#include "platform/sdl/window.hpp"\n#include "high/high.hpp"\n',
        "tests/high/high_test.cpp": '#include "high/high.hpp"\n#include "platform/headless/x.hpp"\n',
    }
    CASES = [
        ("clean tree", {}, None),
        ("include of the own folder by a bare name", {"src/low/b.cpp": '#include "low.hpp"\n'}, None),
        ("back-arrow", {"src/low/bad.cpp": '// x\n\n#include "high/high.hpp"\n'},
         "src/low/bad.cpp:3: folder low may not include folder high"),
        ("back-arrow with spaces after the hash",
         {"src/low/bad.hpp": '#pragma once\n#  include "high/high.hpp"\n'},
         "src/low/bad.hpp:2: folder low may not include folder high"),
        ("game includes a platform header", {"src/high/w.cpp": '#include "platform/sdl/window.hpp"\n'},
         "src/high/w.cpp:1: the game may not include platform/"),
        ("game includes SDL", {"src/high/s.cpp": "#include <SDL2/SDL.h>\n"},
         "src/high/s.cpp:1: the game may not include the SDL header"),
        ("engine includes the game", {"engine/ui/x.cpp": '#include "engine/core/object.hpp"\n#include "low/low.hpp"\n'},
         "engine/ui/x.cpp:2: the engine may not include low/low.hpp"),
        ("engine includes a platform header", {"engine/ui/y.cpp": '#include "platform/headless/h.hpp"\n'},
         "engine/ui/y.cpp:1: the engine may not include platform/headless/h.hpp"),
        ("folder missing from the order", {"src/other/o.cpp": "\n"},
         "src/other/o.cpp:1: folder other is not listed"),
        ("include of an unknown folder", {"src/high/u.cpp": '#include "nowhere/n.hpp"\n'},
         "src/high/u.cpp:1: nowhere/n.hpp is in no listed folder"),
    ]

    def make(self, extra, layers=None):
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        write(root, "tools/layers.txt", layers or self.LAYERS)
        for rel, text in {**self.BASE, **extra}.items():
            write(root, rel, text)
        return root

    def test_cases(self):
        for name, extra, fault in self.CASES:
            with self.subTest(name):
                code, out = run(self.make(extra))
                if fault is None:
                    self.assertEqual((code, out.strip()), (0, "layers: clean"))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(fault, out)
                    self.assertEqual(len(out.splitlines()), 1, out)

    def test_allow_list(self):
        bad = {"src/low/bad.cpp": '#include "high/high.hpp"\n'}
        allowed = self.LAYERS + "allow src/low/bad.cpp high: needed until the hook exists\n"
        self.assertEqual(run(self.make(bad, allowed))[0], 0)
        # An entry that no include needs any more is a fault, so the list cannot go stale.
        code, out = run(self.make({}, allowed))
        self.assertEqual(code, 1)
        self.assertIn("'allow src/low/bad.cpp high' is no longer needed", out)
        # An entry without a reason is refused.
        code, _ = run(self.make(bad, self.LAYERS + "allow src/low/bad.cpp high\n"))
        self.assertNotEqual(code, 0)


class OurTree(unittest.TestCase):
    """The repository itself is clean, and a back-arrow planted in a copy of it is caught."""

    def copy(self):
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        for top in ("src", "engine"):
            shutil.copytree(REPO / top, root / top)
        write(root, "tools/layers.txt", (REPO / "tools" / "layers.txt").read_text(encoding="utf-8"))
        return root

    def test_clean_and_planted(self):
        root = self.copy()
        self.assertEqual(run(root), (0, "layers: clean\n"))
        target = root / "src" / "persistence" / "crypt.cpp"
        lines = target.read_text(encoding="utf-8").splitlines()
        lines.insert(1, '#include "app/game_controller.hpp"')
        target.write_text("\n".join(lines) + "\n", encoding="utf-8")
        code, out = run(root)
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), ["src/persistence/crypt.cpp:2: folder persistence may not include folder app"])


if __name__ == "__main__":
    unittest.main(verbosity=1)
