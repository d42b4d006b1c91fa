"""The document names check, over a small tree of its own."""

import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-doc-names.py"

BASE = """\
#pragma once
namespace qz {
class Catalogue {
public:
    bool hasEnough() const;
};
}  // namespace qz
"""

HEADER = """\
#pragma once
#include "qzkivolibrary/economy/Catalogue.hpp"
namespace qz {
/// A shop that pays() its way.
class Shop final : public Catalogue {
public:
    void buy();
    enum class Mode { Quick, Slow };
};
}  // namespace qz
"""

SOURCE = """\
#include "qzkivolibrary/economy/Shop.hpp"
// The old Shop::sell is gone; so is Ledger.
namespace qz {
void Shop::buy() { write(fmt::format("clocks{}.json", 1)); write("tables.db"); write(fmt::format("{}.json", 2)); }
}  // namespace qz
"""


class CheckDocNamesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)
        economy = self.root / "src" / "qzkivolibrary" / "economy"
        economy.mkdir(parents=True)
        (economy / "Catalogue.hpp").write_text(BASE)
        (economy / "Shop.hpp").write_text(HEADER)
        (economy / "Shop.cpp").write_text(SOURCE)
        (self.root / "tools").mkdir()

    def tearDown(self):
        self.folder.cleanup()

    def check(self, names):
        document = self.root / "doc.md"
        document.write_text("".join(f"`{name}`\n" for name in names))
        run = subprocess.run([sys.executable, "-B", str(SCRIPT), "--root", str(self.root), str(document)],
                             capture_output=True, text=True)
        missing = [line.split("`")[1] for line in run.stdout.splitlines() if line.count("`") == 2]
        return run.returncode, missing

    def test_each_form_of_name(self):
        present = ["Shop::buy", "qz::Shop::buy", "Shop::Mode::Quick", "Shop", "Mode", "Shop::hasEnough",
                   "Catalogue<Shop>", "economy/", "economy/Shop.cpp", "qzkivolibrary/economy/Shop.hpp",
                   "tables.db", "clocks3.json", "clocks*.json", "make check-format", "--full-redraw",
                   "floor(a × b)", "std::thread"]
        absent = ["Shop::sell", "Ledger", "Register::open", "Shop::pays", "ui/", "economy/Till.cpp",
                  "ledger.json"]
        code, missing = self.check(present + absent)
        self.assertEqual(missing, absent)
        self.assertEqual(code, 1)

    def test_passes_when_every_name_is_there(self):
        self.assertEqual(self.check(["Shop::buy", "tables.db"]), (0, []))

    def test_fenced_blocks_are_not_read(self):
        document = self.root / "doc.md"
        document.write_text(textwrap.dedent("""\
            ```
            `Ledger`
            ```
            `Shop`
            """))
        run = subprocess.run([sys.executable, "-B", str(SCRIPT), "--root", str(self.root), str(document)],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout)


if __name__ == "__main__":
    unittest.main()
