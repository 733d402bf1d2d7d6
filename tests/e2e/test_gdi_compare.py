"""Our raster operations against GDI's own on DIB sections under Wine: gdi_compare.exe (built by
the windows preset) runs both on the same fixed-seed random input; blits and stretches must be
identical, lines and ellipses at most one pixel off."""
import re
import unittest

from vantor_e2e import Session

SUMMARY = re.compile(r"^(BitBlt|StretchBlt|LineTo|Ellipse) +(\d+) cases: +(\d+) identical, +(\d+) within one "
                     r"pixel, +(\d+) failed", re.MULTILINE)


class GdiCompareTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = Session(320, 240).__enter__()
        cls.exe = cls.session.build_dir / "gdi_compare.exe"

    @classmethod
    def tearDownClass(cls):
        cls.session.__exit__(None, None, None)

    def run_compare(self, *args):
        self.assertTrue(self.exe.is_file(), "build the windows preset first: %s" % self.exe)
        result = self.session.wine(self.exe, list(args), timeout=240)
        tallies = {m.group(1): tuple(int(g) for g in m.groups()[1:]) for m in SUMMARY.finditer(result.stdout)}
        return result, tallies

    def check(self, *args):
        result, tallies = self.run_compare(*args)
        self.assertEqual(sorted(tallies), ["BitBlt", "Ellipse", "LineTo", "StretchBlt"], result.stdout)
        for name, (cases, identical, near, failed) in tallies.items():
            with self.subTest(operation=name):
                self.assertGreater(cases, 100, result.stdout)
                self.assertEqual(failed, 0, result.stdout)
                if name in ("BitBlt", "StretchBlt"):
                    self.assertEqual(identical, cases, result.stdout)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_operations_match_gdi_on_the_default_seed(self):
        self.check()

    def test_operations_match_gdi_on_another_seed(self):
        self.check("--seed", "424242", "--cases", "600")


if __name__ == "__main__":
    unittest.main()
