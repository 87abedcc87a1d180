#!/usr/bin/env python3
"""The screen-id, widget-name and row-text checks catch what they are for: a
copy of the sample's displays and screens passes them, and each fault put into
the copy (an id-map entry gone, a file gone, a bound widget gone, a row text
under its row's card) is reported by the check that owns it, naming the screen
and where its id or widget comes from."""

import pathlib
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import screen_inventory as inventory  # noqa: E402


def drop_map_entry(project, screen):
    ini = project / "displays/center.ini"
    text = ini.read_text(encoding="utf-8")
    index = re.search(rf"ScreenIdToFilename\\(\d+)\\ScreenId={screen}\n", text).group(1)
    text = re.sub(rf"ScreenIdToFilename\\{index}\\\w+=.*\n", "", text)
    ini.write_text(text, encoding="utf-8")


def drop_widget(project, screen, widget, tag="ID"):
    path = project / inventory.id_maps()[screen][1]
    text = path.read_text(encoding="utf-8")
    renamed = text.replace(f"<{tag}>{widget}</{tag}>", f"<{tag}>{widget}_gone</{tag}>")
    assert renamed != text, f"{widget} is not in {path}"
    path.write_text(renamed, encoding="utf-8")


class ScreenInventory(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory(prefix="talvo_inventory_")
        self.project = pathlib.Path(self.temp.name) / "project"
        for folder in ("displays", "screens"):
            shutil.copytree(inventory.PROJECT / folder, self.project / folder)
        self.saved = inventory.PROJECT
        inventory.PROJECT = self.project

    def tearDown(self):
        inventory.PROJECT = self.saved
        self.temp.cleanup()

    def test_the_sample_passes_the_checks(self):
        self.assertEqual([s for s, _ in inventory.missing_ids()], [])
        self.assertEqual(inventory.missing_widgets(), [])
        self.assertEqual(inventory.covered_row_texts(), [])

    def test_a_row_text_under_a_picture_of_its_row_is_reported(self):
        # The lights rows' texts lie above the row card; dropped to its level
        # the card covers them.
        path = self.project / "screens/vc_lights.xml"
        text = path.read_text(encoding="utf-8")
        path.write_text(text.replace("<ZOrder>3</ZOrder>\n            </LabelElements>",
                                     "<ZOrder>0</ZOrder>\n            </LabelElements>"), encoding="utf-8")
        self.assertIn("screens/vc_lights.xml virtual_lights_list_view: primary under img_card_control",
                      inventory.covered_row_texts())

    def test_every_source_of_screen_ids_is_read(self):
        ids = inventory.all_ids()
        for screen, source in [(6036, "charts"),      # the snack-bar table of the virtual-controls chart
                               (9073, "charts"),      # the flyout table of the view manager
                               (6145, "logic"),       # a quoted id of a screen logic
                               (8021, "logic"),       # a camera smart-controls page the logic computes
                               (9033, "generated"),   # an "also" id of a binding table
                               (6034, "generated")]:
            with self.subTest(screen=screen):
                self.assertIn(source, ids.get(screen, {}))

    def test_a_screen_without_a_file_is_reported(self):
        cases = [(6036, lambda: drop_map_entry(self.project, 6036)),
                 (9033, lambda: (self.project / inventory.id_maps()[9033][1]).unlink())]
        for screen, fault in cases:
            with self.subTest(screen=screen):
                fault()
                self.assertIn(screen, [s for s, _ in inventory.missing_ids()])

    def test_a_bound_widget_missing_from_its_file_is_reported(self):
        cases = [(6034, "img_close", "ID", "6034: img_close (bound by its generated table)"),
                 (8028, "ics_camera_top_bar_list", "ListID",
                  "8028: ics_camera_top_bar_list (bound by screens/cameras/bars_and_notices/camera_top_bar.cpp)")]
        for screen, widget, tag, report in cases:
            with self.subTest(widget=widget):
                drop_widget(self.project, screen, widget, tag)
                self.assertIn(report, inventory.missing_widgets())


if __name__ == "__main__":
    unittest.main()
