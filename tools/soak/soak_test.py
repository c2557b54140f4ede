#!/usr/bin/env python3
"""The soak's memory verdict on made-up resident-set curves: a release build must not grow after the first
minute; a sanitizer build, whose allocator keeps freed memory, must level off over the second half."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soak  # noqa: E402

MIB = 1024


def curve(values_mib):
    """Samples one game second apart, the game clock at the sample's index."""
    return [(float(i), int(v * MIB), float(i)) for i, v in enumerate(values_mib)]


class MemoryVerdict(unittest.TestCase):
    def test_each_curve(self):
        n = 3600
        flat = [200] * n
        # The sanitizer's quarantine fills over the first twenty minutes, then stays.
        levels_off = [200 + min(i, 1200) * 0.25 for i in range(n)]
        leaks = [200 + i * 0.05 for i in range(n)]
        cases = [
            ("flat release", flat, False, True),
            ("flat sanitizer", flat, True, True),
            ("levelling off, sanitizer", levels_off, True, True),
            ("levelling off, release", levels_off, False, False),
            ("leaking, sanitizer", leaks, True, False),
            ("leaking, release", leaks, False, False),
        ]
        for label, values, sanitizer, passes in cases:
            failure = soak.memory_verdict(curve(values), sanitizer)[4]
            self.assertEqual(failure is None, passes, f"{label}: {failure}")


if __name__ == "__main__":
    unittest.main()
