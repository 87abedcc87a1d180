#!/usr/bin/env python3
"""The screen writer refuses a camera screen it cannot close safely: a camera
view or button bar of screen_files.tsv with close events must have a close
control that its binding table hides while the camera must stay (in
reverse), a bound X or an exit group, or no X would be drawn that reverse
could hide. Each camera row of the table with close events, given the
widgets its screen binds less those close controls, is refused, naming the
row; with them, and without close events, it is written."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import screen_files  # noqa: E402
import screen_inventory as inventory  # noqa: E402

CLOSE_CONTROLS = set(screen_files.CLOSE_IMAGES) | set(screen_files.EXIT_GROUPS)


def camera_rows():
    return [row for row in screen_files.rows() if row["kind"] in ("camera", "bar")]


def frame(row, names):
    """The row's frame as screen_file() draws it, with the bound widgets given."""
    size = screen_files.VIEWS[row["view"]][1]
    lists = sorted(n for n in names if n.endswith("_list"))
    close_name = next((n for n in screen_files.CLOSE_IMAGES if n in names), "img_close")
    return screen_files.frame(row, size, lists[0] if lists else None, close_name, names)


class CameraScreenCloses(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.logic = inventory.logic_widgets()

    def test_a_camera_screen_with_close_events_and_no_hideable_close_control_is_refused(self):
        closing = [row for row in camera_rows() if row["close"]]
        self.assertTrue(closing, "the table has camera screens with close events")
        for row in closing:
            with self.subTest(row["id"]):
                names = screen_files.bound(row["id"], self.logic)
                self.assertTrue(CLOSE_CONTROLS & set(names), "the sample's screen binds its close control")
                # As written: accepted.
                frame(row, names)
                bare = {name: entry for name, entry in names.items() if name not in CLOSE_CONTROLS}
                with self.assertRaises(SystemExit) as refused:
                    frame(row, bare)
                self.assertIn(f"{row['id']}: a camera screen's close events need a close control",
                              str(refused.exception))

    def test_a_camera_screen_without_close_events_needs_no_close_control(self):
        for kind in ("camera", "bar"):
            with self.subTest(kind):
                row = {"id": "8999", "view": "camera_views_view" if kind == "camera" else "camera_top_bar_view",
                       "kind": kind, "file": "camera_8999.xml", "title": "Test view", "close": []}
                frame(row, {})
                with self.assertRaises(SystemExit):
                    frame(dict(row, close=[11]), {})


if __name__ == "__main__":
    unittest.main()
