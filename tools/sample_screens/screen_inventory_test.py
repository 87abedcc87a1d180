#!/usr/bin/env python3
"""The screen-id, widget-name, row-text and word checks catch what they are
for: a copy of the sample's displays, screens, strings and themes passes them,
and each fault put into the copy (an id-map entry gone, a file gone, a bound
widget gone, a run-time list named as the loader files it, a widget whose
state is set drawn without states, a touched image drawing one picture in
all its states, a row text under its row's card, a label
showing an id or a "State <n>", a translated label giving its English text, a button whose words lie outside it, a focus frame over the
camera exit's X, that X stretched, a list row element's focus picture of
another size than the element) is reported by the check
that owns it, naming the screen and where its id or widget comes from."""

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
        for folder in ("displays", "screens", "strings", "themes"):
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
        self.assertEqual(inventory.screen_word_faults(), [])
        self.assertEqual(inventory.unchanging_state_pictures(), [])
        self.assertEqual(inventory.snack_bars_over_popup(), [])
        (self.project / "assets").symlink_to(self.saved / "assets")
        self.assertEqual(inventory.misfit_focus_pictures(), [])

    def test_a_snack_bar_over_the_smart_controls_popup_is_reported(self):
        # The pop-up stays open while a row's request brings a snack bar:
        # the one-pedal snack bar lay over the pop-up's lower slots, and the
        # pop-up's panel reached down into the band every snack bar takes.
        over = " lies over the smart-controls pop-up's panel (screens/vc_smart_controls_popup.xml)"
        cases = [
            ("the one-pedal snack bar in the pop-up's lower part", "vc_opd_snackbar.xml",
             "<Location><LocationX>432</LocationX><LocationY>568</LocationY></Location>",
             "<Location><LocationX>432</LocationX><LocationY>440</LocationY></Location>",
             "screens/vc_opd_snackbar.xml (6089): img_snackbar_bg" + over),
            ("a snack bar of the table raised", "vc_6047_traction_control_unavailable.xml",
             "<Location><LocationX>432</LocationX><LocationY>568</LocationY></Location>",
             "<Location><LocationX>432</LocationX><LocationY>500</LocationY></Location>",
             "screens/vc_6047_traction_control_unavailable.xml (6047): img_panel" + over),
            ("the pop-up's panel down into the snack bars' band", "vc_smart_controls_popup.xml",
             "<Size><SizeW>1048</SizeW><SizeH>398</SizeH></Size>",
             "<Size><SizeW>1048</SizeW><SizeH>480</SizeH></Size>",
             "screens/vc_6082_lane_keep_assist.xml (6082): lbl_title" + over),
        ]
        for name, file, old, new, report in cases:
            with self.subTest(name):
                path = self.project / "screens" / file
                saved = path.read_text(encoding="utf-8")
                self.assertEqual(saved.count(old), 1, old)
                path.write_text(saved.replace(old, new), encoding="utf-8")
                self.assertIn(report, inventory.snack_bars_over_popup())
                path.write_text(saved, encoding="utf-8")

    def test_a_focus_picture_of_another_size_than_its_row_element_is_reported(self):
        # A list draws a row element's picture at the picture's own size: the
        # lights page's card focused by the knob showed a small frame, and its
        # option's frame lay over the radio button and was cut at the bottom.
        (self.project / "assets").symlink_to(self.saved / "assets")
        path = self.project / "screens/vc_lights.xml"
        saved = path.read_text(encoding="utf-8")
        cases = [
            ("a card", "<NormalURL>row_focus_844x130.png</NormalURL>", "<NormalURL>row_focus.png</NormalURL>",
             "screens/vc_lights.xml virtual_lights_list_view: img_card_control's focus picture row_focus.png "
             "is 360x64, the element 844x130"),
            ("an option", "<NormalURL>row_frame_338x60.png</NormalURL>", "<NormalURL>row_focus.png</NormalURL>",
             "screens/vc_lights.xml virtual_lights_list_view: img_Off_transparent's focus picture row_focus.png "
             "is 360x64, the element 338x60"),
            ("a focus URL", "<ID>img_launcher</ID>", "<ID>img_launcher</ID>\n              <FocusURL>row_frame_199x120.png"
             "</FocusURL>", "screens/vc_lights.xml virtual_lights_list_view: img_launcher's focus picture "
             "row_frame_199x120.png is 199x120, the element 180x56"),
        ]
        # The warning card of the doors and windows kept its warning picture
        # as its focused look: the card the knob stood on looked as it did
        # unframed.
        cases_elsewhere = [
            ("a warning card's own picture", "screens/vc_doors_windows.xml",
             "<SelectorState><DataValue>1</DataValue><NormalURL>row_focus_822x120.png</NormalURL></SelectorState>\n"
             "              <InputWidgetMapping><UserInput>78</UserInput><WidgetCallback>rowEventWarning",
             "<SelectorState><DataValue>1</DataValue><NormalURL>11/card_control_binary_warning.png</NormalURL>"
             "</SelectorState>\n              <InputWidgetMapping><UserInput>78</UserInput><WidgetCallback>"
             "rowEventWarning",
             "screens/vc_doors_windows.xml virtual_child_safety_list: img_card_control_warning's focus picture "
             "11/card_control_binary_warning.png is no frame of the knob"),
        ]
        for name, file, old, new, report in cases_elsewhere:
            with self.subTest(name):
                other = self.project / file
                text = other.read_text(encoding="utf-8")
                self.assertIn(old, text)
                other.write_text(text.replace(old, new, 1), encoding="utf-8")
                self.assertIn(report, inventory.misfit_focus_pictures())
                other.write_text(text, encoding="utf-8")
        for name, old, new, report in cases:
            with self.subTest(name):
                text = saved.replace(old, new, 1)
                self.assertNotEqual(text, saved, old)
                path.write_text(text, encoding="utf-8")
                self.assertIn(report, inventory.misfit_focus_pictures())

    def edit(self, old, new, name="vc_child_safety_locks.xml"):
        path = self.project / "screens" / name
        text = path.read_text(encoding="utf-8")
        self.assertEqual(text.count(old), 1, old)
        path.write_text(text.replace(old, new), encoding="utf-8")

    def test_scaffolding_in_the_words_is_reported(self):
        # The child-lock page: its title, description and buttons' words are
        # text ids with English texts; each button's words lie on it.
        page = "screens/vc_child_safety_locks.xml"
        description = ("<ID>virtualcontrols_1_2_0_1_child_csm</ID>\n"
                       "          <Location><LocationX>56</LocationX><LocationY>204</LocationY></Location>\n"
                       "          <Size><SizeW>1712</SizeW><SizeH>40</SizeH></Size>\n"
                       "          <Font var=\"body\"/>\n"
                       "          <Value><Encoding>UTF-8</Encoding></Value>")
        button = ("<ID>img_radio_button_off</ID>\n"
                  "          <Location><LocationX>56</LocationX><LocationY>276</LocationY></Location>\n"
                  "          <Size><SizeW>360</SizeW>")
        words = "<Location><LocationX>68</LocationX><LocationY>304</LocationY></Location>"
        cases = [
            ("a label showing its own id",
             [(description, description.replace("<Value><Encoding>UTF-8</Encoding></Value>",
                                                 "<Value><Text>virtualcontrols_1_2_0_1_child_csm</Text></Value>"))],
             f"{page}: label virtualcontrols_1_2_0_1_child_csm shows the id virtualcontrols_1_2_0_1_child_csm"),
            ("a text id without an English text",
             [(description, description.replace("1_2_0_1_child_csm", "9_9_9_missing_csm"))],
             f"{page}: label virtualcontrols_9_9_9_missing_csm has no English text (it shows nothing)"),
            ("a state shown by its number",
             [("<ID>virtualcontrols_1_2_card_child_csm</ID>",
               "<ID>virtualcontrols_1_2_card_child_csm</ID>\n          <SelectorState><DataValue>7</DataValue>"
               "<LiteralValue>State 7</LiteralValue></SelectorState>")],
             f"{page}: label virtualcontrols_1_2_card_child_csm shows \"State 7\" in state 7"),
            ("words under their button",
             [(words, "<Location><LocationX>68</LocationX><LocationY>380</LocationY></Location>")],
             f"{page}: the words virtualcontrols_1_2_0_1_ChildOff_csm of the button img_radio_button_off lie outside it"),
            ("a button without words",
             [(words, "<Location><LocationX>68</LocationX><LocationY>700</LocationY></Location>")],
             f"{page}: the button img_radio_button_off has no words"),
            ("words wider than their button",
             [(button, button.replace("<SizeW>360", "<SizeW>60")),
              (words + "\n          <Size><SizeW>336", words + "\n          <Size><SizeW>20")],
             f"{page}: \"Off\" on the button img_radio_button_off is 36 pixels wide, its label "
             "virtualcontrols_1_2_0_1_ChildOff_csm 20"),
        ]
        path = self.project / page
        saved = path.read_text(encoding="utf-8")
        for name, edits, report in cases:
            with self.subTest(name):
                path.write_text(saved, encoding="utf-8")
                for old, new in edits:
                    self.edit(old, new)
                self.assertIn(report, inventory.screen_word_faults())

    def test_a_translated_label_giving_its_own_text_is_reported(self):
        # Exit is German and Hebrew in their strings files; a page that gives
        # the English word itself shows it in every language.
        exit_label = ("<ID>virtualcontrols_1_1_exitBtn_csm</ID>\n"
                      "          <Location><LocationX>1556</LocationX><LocationY>40</LocationY></Location>\n"
                      "          <Size><SizeW>140</SizeW><SizeH>40</SizeH></Size>\n"
                      "          <Value><Encoding>UTF-8</Encoding></Value>")
        self.edit(exit_label, exit_label.replace("<Value><Encoding>UTF-8</Encoding></Value>",
                                                 "<Value><Text>Exit</Text></Value>"), "vc_doors_windows.xml")
        self.assertIn("screens/vc_doors_windows.xml: label virtualcontrols_1_1_exitBtn_csm gives its English text in "
                      "place of its translated one", inventory.screen_word_faults())

    def test_a_translation_wider_than_its_button_is_reported(self):
        # "More controls" fits a label 200 wide; its German words do not.
        label = ("<ID>virtualcontrols_1_0_SeeMoreControls_csm</ID>\n"
                 "          <Location><LocationX>1162</LocationX><LocationY>50</LocationY></Location>\n"
                 "          <Size><SizeW>246</SizeW>")
        self.edit(label, label.replace("<SizeW>246", "<SizeW>200"), "vc_home.xml")
        faults = inventory.screen_word_faults()
        self.assertIn("screens/vc_home.xml: \"Weitere Funktionen\" on the button img_see_more_controls is 236 pixels "
                      "wide, its label virtualcontrols_1_0_SeeMoreControls_csm 200", faults)
        self.assertFalse([f for f in faults if "More controls" in f])

    def test_a_busy_indicator_drawn_as_a_picture_is_reported(self):
        # The connecting screen's spinner, which its table starts and stops.
        path = self.project / "screens/apa_7013_connecting_to_the_phone_app.xml"
        text = path.read_text(encoding="utf-8")
        start = text.index("        <ActivityIndicatorWidget>\n          <ID>img_progress_activity</ID>")
        end = text.index("        </ActivityIndicatorWidget>\n", start) + len("        </ActivityIndicatorWidget>\n")
        picture = ("        <ImageWidget>\n          <ID>img_progress_activity</ID>\n"
                   "          <Location><LocationX>56</LocationX><LocationY>292</LocationY></Location>\n"
                   "          <Size><SizeW>48</SizeW><SizeH>48</SizeH></Size>\n"
                   "          <NormalURL>icon_light.png</NormalURL>\n        </ImageWidget>\n")
        path.write_text(text[:start] + picture + text[end:], encoding="utf-8")
        self.assertIn("7013: img_progress_activity is not a busy indicator (bound as one by its generated table)",
                      inventory.missing_widgets())

    def test_a_run_time_list_named_with_its_screens_id_is_reported(self):
        # The loader files it under "6042_" and its id: the renderer knows no
        # list of the name the table binds.
        self.edit("<ListID>ics_vc_options_auto_selected_list</ListID>",
                  "<ListID>6042_ics_vc_options_auto_selected_list</ListID>", "vc_remote_auto.xml")
        self.assertIn("6042: 6042_ics_vc_options_auto_selected_list (bound by its generated table)",
                      inventory.missing_widgets())

    def test_a_state_set_on_a_widget_without_states_is_reported(self):
        # The remotes' title, whose state follows the driving side.
        self.edit("          <SelectorState><DataValue>0</DataValue></SelectorState>\n"
                  "          <SelectorState><DataValue>1</DataValue></SelectorState>\n"
                  "          <SelectorState><DataValue>2</DataValue></SelectorState>\n"
                  "          <SelectorState><DataValue>3</DataValue></SelectorState>\n"
                  "          <SelectorState><DataValue>4</DataValue></SelectorState>\n"
                  "          <LayoutOverride>",
                  "          <LayoutOverride>", "vc_remotes_start.xml")
        self.assertIn("6028: virtualcontrols_1_5_F_UGDOTitle_csm has no selector states "
                      "(its state is set by its generated table)", inventory.missing_widgets())

    def test_a_touched_image_drawing_one_picture_in_every_state_is_reported(self):
        # The headlights' reminder check box drew its frame unchosen while
        # the reminder was on.
        self.edit("<DataValue>1</DataValue><NormalURL>btn_pressed.png</NormalURL></SelectorState>\n"
                  "          <SelectorState><DataValue>2</DataValue><NormalURL>btn_normal.png</NormalURL></SelectorState>\n"
                  "          <SelectorState><DataValue>3</DataValue><NormalURL>btn_normal.png</NormalURL></SelectorState>\n"
                  "          <SelectorState><DataValue>4</DataValue><NormalURL>btn_normal.png</NormalURL></SelectorState>\n"
                  "        </ImageWidget>\n        <LabelWidget>\n"
                  "          <ID>virtualcontrols_1_4_0_2_HeadlightsReminder_csm</ID>",
                  "<DataValue>1</DataValue><NormalURL>btn_normal.png</NormalURL></SelectorState>\n"
                  "          <SelectorState><DataValue>2</DataValue><NormalURL>btn_normal.png</NormalURL></SelectorState>\n"
                  "          <SelectorState><DataValue>3</DataValue><NormalURL>btn_normal.png</NormalURL></SelectorState>\n"
                  "          <SelectorState><DataValue>4</DataValue><NormalURL>btn_normal.png</NormalURL></SelectorState>\n"
                  "        </ImageWidget>\n        <LabelWidget>\n"
                  "          <ID>virtualcontrols_1_4_0_2_HeadlightsReminder_csm</ID>", "vc_headlights.xml")
        self.assertIn("screens/vc_headlights.xml: img_checkbox draws btn_normal.png in each of its states",
                      inventory.unchanging_state_pictures())

    def test_pictures_hiding_or_bending_the_camera_exit_are_reported(self):
        # The camera's exit button: its focus frame lies under the X; over it
        # the button reads as an empty box. Its X stretched is an oval.
        frame = "<ID>img_exit_btn_mfc_camera</ID>\n          <Location>"
        cases = [
            ("the focus frame over the X",
             ("          <ZOrder>0</ZOrder>\n          <NormalURL>row_focus.png</NormalURL>",
              "          <ZOrder>2</ZOrder>\n          <NormalURL>row_focus.png</NormalURL>"),
             "screens/camera_exit_button.xml: the picture row_focus.png of img_exit_btn_mfc_camera lies over img_exit"),
            ("the X stretched",
             ("<ID>img_exit</ID>\n          <Location><LocationX>1682</LocationX><LocationY>22</LocationY></Location>\n"
              "          <Size><SizeW>80</SizeW>",
              "<ID>img_exit</ID>\n          <Location><LocationX>1682</LocationX><LocationY>22</LocationY></Location>\n"
              "          <Size><SizeW>140</SizeW>"),
             "screens/camera_exit_button.xml: the icon icon_close.png of img_exit is drawn 140x80, out of its square"),
        ]
        path = self.project / "screens/camera_exit_button.xml"
        saved = path.read_text(encoding="utf-8")
        self.assertIn(frame, saved)
        for name, (old, new), report in cases:
            with self.subTest(name):
                path.write_text(saved, encoding="utf-8")
                self.edit(old, new, "camera_exit_button.xml")
                self.assertIn(report, inventory.screen_word_faults())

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
