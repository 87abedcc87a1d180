// The element style tables of list rows: label names, the image tables with
// their kinds, empty rows and fixed rows, and the application's lookups.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plix/screen/list_widget.h"
#include "plix/screen/rhmi_api.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

using plix::ListWidget;
using talvo::test::FakeRhmi;
using talvo::test::LogCapture;
using Texts = std::vector<std::string>;

// Both ends are included, so Range(0, 322) has 323 kinds; a first above last gives an empty set.
std::set<int> Range(int first, int last) {
    std::set<int> kinds;
    for (int k = first; k <= last; ++k) kinds.insert(k);
    return kinds;
}

std::set<int> Union(std::initializer_list<std::set<int>> parts) {
    std::set<int> all;
    for (const auto& part : parts) all.insert(part.begin(), part.end());
    return all;
}

// Works on its own copy of the first set. Removing a kind that is not there changes nothing, so a
// wrong entry in a removed list would go unnoticed here.
std::set<int> Minus(std::set<int> all, const std::set<int>& removed) {
    for (int k : removed) all.erase(k);
    return all;
}

// The image callbacks are static in ListWidget and shared by all lists, so they are cleared both
// before and after each test; otherwise one test's lookups would answer for kinds outside the
// tables in the next.
class ListStyleTables : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);  // applyImageUrl answers the name unchanged
        ListWidget::setImageCallbacks(nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        ListWidget::setImageCallbacks(nullptr, nullptr, nullptr);
        SetRhmiApi(nullptr, false);
    }

    // The URL lookups take a row, so this one exists with a context of its own and belongs to no
    // list.
    ListWidget::Row row{std::make_shared<ListWidget::Row::Context>()};
    FakeRhmi fake;
};

// Kinds without a name of their own, such as 78, 93 and -1, fall back to "default" instead of
// failing. Two kinds may share a name, as 64 and 65 do, and then they address the same element
// within a row.
TEST_F(ListStyleTables, LabelNames) {
    const std::map<int, std::string> expected = {
        {0, "default"},           {2, "primary"},
        {36, "Label_A"},          {44, "Label_A_Bold"},
        {64, "lbl_dyn_show_less"}, {65, "lbl_dyn_show_less"},
        {77, "settings_2_7_normal_csm"}, {78, "default"},
        {79, "dyn_zone1_icon1_normal"}, {92, "pab_on_normal"},
        {93, "default"},          {-1, "default"},
    };
    for (const auto& [kind, name] : expected) EXPECT_EQ(ListWidget::labelElementName(kind), name) << kind;
}

// Spot checks of the three tables, which are filled independently: kind 10 has a normal image but
// no focused one, kind 473 the reverse, and kind 695 has just a resource name.
TEST_F(ListStyleTables, FixedImageRows) {
    struct Case {
        int kind;
        const char* resource;
        const char* normal;
        const char* focused;
    };
    const Case cases[] = {
        {0, "", "", ""},
        {1, "img_radio_button_on", "11/btn_radio_on_selected.png", "11/btn_radio_on_pressed.png"},
        {3, "img_btn_check_box", "11/btn_checkbox_checked_small.png", "11/check_box_active.png"},
        {8, "img_toggle_btn_singlerow_off", "11/btn_toggle_off_normal.png", "11/btn_toggle_off_pressed.png"},
        {9, "delete", "11/btn_icn_trash_normal_small.png", "11/btn_icn_trash_normal_small.png"},
        {10, "reorder", "11/btn_icn_menu_normal_small.png", ""},
        {28, "img_arrow", "11/icn_0_md.png", "11/icn_0_md.png"},
        {52, "img_arrow", "11/icn_99_md.png", "11/icn_99_md.png"},
        {73, "img_arrow", "11/icn_0_md.png", "11/list_transparent_camera.png"},
        {98, "img_radio_button_A", "11/icn_radio_button_selected.png", "11/icn_radio_button_selected.png"},
        {111, "img_radio_button_A", "11/icn_sqaure.png", "11/icn_sqaure.png"},
        {141, "img_launcher", "11/btn_control_app_apa_normal.png", "11/btn_control_app_apa_pressed.png"},
        {146, "img_icon", "11/controls_icn_dome_normal.png", ""},
        {296, "img_check_box_am_frequency", "ThemeB/check_active_28.png", "11/list_transparent_camera.png"},
        {321, "img_checkmark", "8/img_swc_checkmark_inactive.png", "8/img_swc_checkmark_active.png"},
        {323, "", "", "14/img_checkmark_active.png"},
        {352, "img_number", "11/icn_0_xsmall.png", "11/icn_0_xsmall.png"},
        {404, "img_btn_list_row_focused", "11/btn_list_row_focused.png", "11/list_transparent_camera.png"},
        {417, "img_row_transparent", "11/list_transparent.png", "11/list_transparent.png"},
        {473, "img_aux_icon_1_pressed", "", "11/icn_aux_icon_1_pressed.png"},
        {494, "skin_one", "11/btn_auto_skin_one.png", "11/btn_auto_skin_one.png"},
        {544, "img_btn_zone1_menu_bg", "34/btn_zone1_menu_bottom_bar_normal.png", ""},
        {579, "skin_fourtyfour", "11/btn_auto_skin_fourtyfour.png", ""},
        {693, "img_list_seat_normal", "11/img_seat_list_normal.png", "11/img_list_normal_pressed.png"},
        {694, "img_list_seat_selected", "11/img_seat_list_selected.png", "11/img_list_selected_pressed.png"},
        {695, "zone_row1", "", ""},
        {700, "zone_icon3", "", ""},
        {715, "img_guage_btn_rightarrow_normal_icon", "", ""},
    };
    // Capturing starts before the lookups so that a log line from any of them would be seen at the
    // end.
    LogCapture capture;
    for (const Case& c : cases) {
        EXPECT_EQ(ListWidget::imageResourceName(c.kind), c.resource) << c.kind;
        EXPECT_EQ(ListWidget::Row::normalImageUrl(row, c.kind), c.normal) << c.kind;
        EXPECT_EQ(ListWidget::Row::focusedImageUrl(row, c.kind), c.focused) << c.kind;
    }
    // Five kinds share one resource name and differ in their URLs, so a row can switch between
    // them without gaining an element.
    for (int kind = 12; kind <= 16; ++kind) EXPECT_EQ(ListWidget::imageResourceName(kind), "img_wifi");
    EXPECT_TRUE(capture.lines().empty());  // kinds below 716 never log
}

// Which kinds have a text, table by table: the kinds present less the empty rows.
TEST_F(ListStyleTables, KindsWithATextAndFolderCounts) {
    // Kinds 323, 324, 473 to 488, 691, 692 and those from 695 up are absent from the normal table.
    // The six subtracted kinds are present but have no text, which leaves 669 texts.
    const std::set<int> normal =
        Minus(Union({Range(0, 322), Range(325, 472), Range(489, 690), {693, 694}}), {0, 19, 235, 236, 351, 398});
    // The ranges hold 582 kinds and the subtracted ones number 57, so 525 focused texts remain.
    const std::set<int> focused =
        Minus(Union({Range(0, 172), Range(174, 272), Range(274, 419), Range(421, 436), Range(453, 468),
                     Range(473, 488), {490}, Range(494, 543), {600, 601}, Range(621, 657), Range(659, 673),
                     Range(684, 694)}),
              Union({{0, 10}, Range(18, 24), {82}, Range(130, 138), {143}, Range(146, 170), {178}, Range(183, 186),
                     {318, 322, 325}, Range(401, 403), {416}}));
    const std::set<int> resource = Minus(Union({Range(0, 322), Range(325, 715)}), {0, 19});

    std::map<std::string, int> folders;
    int cameraFocus = 0;
    // Starts below zero to cover kinds outside the tables as well: they are in none of the three
    // sets, and with no application callbacks set they must come back empty.
    for (int kind = -5; kind < 716; ++kind) {
        const std::string n = ListWidget::Row::normalImageUrl(row, kind);
        const std::string f = ListWidget::Row::focusedImageUrl(row, kind);
        EXPECT_EQ(!n.empty(), normal.count(kind) == 1) << "normal " << kind;
        EXPECT_EQ(!f.empty(), focused.count(kind) == 1) << "focused " << kind;
        EXPECT_EQ(!ListWidget::imageResourceName(kind).empty(), resource.count(kind) == 1) << "resource " << kind;
        // The folder is what stands before the first slash, so "11/icn_0_md.png" counts for "11".
        // A text without a slash would count under its whole name and break the comparison below.
        for (const std::string* text : {&n, &f}) {
            if (!text->empty()) ++folders[text->substr(0, text->find('/'))];
        }
        if (f == "11/list_transparent_camera.png") ++cameraFocus;
    }
    // The counts add up to 1194, the 669 normal and 525 focused texts together. When an image is
    // added or moved to another folder, the sets above and these counts have to change together.
    EXPECT_EQ(folders, (std::map<std::string, int>{
                           {"11", 1134}, {"34", 31}, {"14", 21}, {"8", 4}, {"54", 2}, {"ThemeB", 2}}));
    EXPECT_EQ(cameraFocus, 137);
}

// The tables end at 715. Outside them the application's callbacks are asked, and while none are
// set the lookup logs an error and answers an empty text.
TEST_F(ListStyleTables, KindsFrom716UpAndNegativeKindsAskTheApplication) {
    LogCapture capture;
    EXPECT_EQ(ListWidget::Row::normalImageUrl(row, 716), "");
    EXPECT_EQ(ListWidget::Row::focusedImageUrl(row, -1), "");
    EXPECT_EQ(ListWidget::imageResourceName(716), "");
    EXPECT_EQ(capture.lines(), (Texts{"[ListWidget] ERROR: Invalid Image NormalUrl specified",
                                      "[ListWidget] ERROR: Invalid Image FocusUrl specified",
                                      "[ListWidget] ERROR: Invalid Image NormalUrl specified"}));

    // The arguments are the normal URL, the focused URL and the resource name lookups, in that
    // order; the prefixes n, f and img_app_ show which one answered.
    ListWidget::setImageCallbacks([](int kind) { return "n" + std::to_string(kind) + ".png"; },
                                  [](int kind) { return "f" + std::to_string(kind) + ".png"; },
                                  [](int kind) { return "img_app_" + std::to_string(kind); });
    // Drops the three errors from above, so the later check covers just the lookups with callbacks
    // set.
    capture.clear();
    EXPECT_EQ(ListWidget::Row::normalImageUrl(row, 717), "n717.png");
    EXPECT_EQ(ListWidget::Row::focusedImageUrl(row, 717), "f717.png");
    EXPECT_EQ(ListWidget::imageResourceName(-3), "img_app_-3");
    EXPECT_EQ(ListWidget::imageResourceName(700), "zone_icon3");  // the table comes first
    EXPECT_TRUE(capture.lines().empty());

    // The URLs go through the renderer's mapping, empty ones too.
    fake.hooks.applyImageUrl = [](const std::string& name) { return "mapped:" + name; };
    EXPECT_EQ(ListWidget::Row::normalImageUrl(row, 1), "mapped:11/btn_radio_on_selected.png");
    EXPECT_EQ(ListWidget::Row::focusedImageUrl(row, 10), "mapped:");
    // A resource name is no URL and does not pass through the mapping.
    EXPECT_EQ(ListWidget::imageResourceName(1), "img_radio_button_on");

    // The no-op renderer maps every URL to an empty one.
    SetRhmiApi(nullptr, false);
    EXPECT_EQ(ListWidget::Row::normalImageUrl(row, 1), "");
}

}  // namespace
