#!/usr/bin/env python3
"""The figures bench/show-compare computes from a run's frame times."""
import importlib.machinery
import importlib.util
import unittest
from pathlib import Path

_path = Path(__file__).resolve().parent / "show-compare"
_loader = importlib.machinery.SourceFileLoader("show_compare", str(_path))
_spec = importlib.util.spec_from_loader("show_compare", _loader)
sc = importlib.util.module_from_spec(_spec)
_loader.exec_module(sc)


class Figures(unittest.TestCase):
    def test_longest_run_over_a_limit(self):
        cases = [
            ([], 0),
            ([10, 20, 24.9], 0),
            ([26, 10, 26, 26, 10], 2),
            ([25, 25.1, 30, 40, 20, 26], 3),  # 25 itself is not over
            ([30] * 5, 5),
        ]
        for times, want in cases:
            with self.subTest(times=times):
                self.assertEqual(sc.longest_run_over(times, 25.0), want)

    def test_quantile_is_the_nearest_rank(self):
        values = list(range(1, 101))
        self.assertEqual(sc.quantile(values, 0.5), 50)
        self.assertEqual(sc.quantile(values, 0.99), 99)
        self.assertEqual(sc.quantile([7.0], 0.99), 7.0)
        self.assertEqual(sc.quantile([], 0.5), 0.0)

    def test_frames_go_to_their_scenes_in_order(self):
        self.assertEqual(sc.split_by_scene([1, 2, 3, 4, 5, 6], [2, 3, 1]), [[1, 2], [3, 4, 5], [6]])
        self.assertEqual(sc.split_by_scene([1, 2, 3], [2, 2]), [[1, 2], [3]])

    def test_late_frames_leave_out_the_shows_first(self):
        wall = [120.0, 10.0, 40.0, 34.0, 33.0]
        self.assertEqual(sc.scene_figures(wall, wall, True)["over33"], 2)
        self.assertEqual(sc.scene_figures(wall, wall, False)["over33"], 3)

    def test_stats_give_the_scenes_frame_counts_and_the_start(self):
        text = """scene  frames  median ms  p99 ms
    0    1352       4.18   52.16
    1    1921      44.03  184.07
start to first frame: 1.953 s
slowest frames per scene (frame number @ scene seconds: ms)
    0: 0@0.000:1199.4 1020@17.000:178.1
"""
        self.assertEqual(sc.parse_stats(text), ([1352, 1921], 1.953))


if __name__ == "__main__":
    unittest.main()
