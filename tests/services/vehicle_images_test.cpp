/*
 * Checks how image ids and vehicle types turn into element names and picture paths, and how list
 * rows use those answers. The first two tests call the lookups directly, the second with a small
 * table of its own. The last one installs the lookups as callbacks of the list widget, fills a row
 * over a fake screen API and reads back the element states the row built. The callbacks and the
 * API pointer are shared by the whole process, so that test sets them at its start and clears them
 * at its end.
 */
#include "services/vehicle_images.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "plix/screen/list_widget.h"
#include "plix/screen/rhmi_api.h"
#include "support/fake_rhmi.h"

namespace {

using namespace vz::csm;

// An empty string means that the lookup has nothing to give, either because the row has no such
// picture or because the id has no row.
struct ImageCase {
    int id;
    const char* name;
    const char* normal;
    const char* pressed;
};

TEST(VehicleImagesTest, ImageIdsGiveTheirElementAndPictures) {
    const ImageCase cases[] = {
        {717, "", "", ""},  // the empty element
        {732, "img_standard_button", "11/btn_camera_overhead_front_selected.png",
         "11/btn_camera_overhead_front_pressed.png"},
        {817, "img_vpm_row_transparent_primary", "11/list_transparent_camera_small.png", ""},
        {843, "img_row_transparent_primary", "11/list_transparent_primary.png", ""},
        {851, "img_divider", "11/icn_camera_list_divider.png", ""},
        {868, "img_aux_cell_A", "11/btn_icn_aux_ambient_lighting_selected.png", ""},
        {883, "img_aux_cell_D", "11/btn_icn_aux_snow_plow_0_selected.png", ""},
        {924, "img_icon", "11/icn_controls_driver_seat_massage_normal.png", ""},
        {932, "img_icon", "11/btn_icn_ugdo1_normal.png", "11/btn_icn_ugdo1_pressed.png"},
        {953, "img_radio_button_X", "11/icn_radio_button_selected.png", ""},
        {954, "img_radio_button_Y", "11/icn_radio_button_selected.png", ""},
        {968, "img_radio_button_C", "11/icn_radio_button_normal.png", ""},
        {969, "img_radio_button_C", "11/icn_radio_button_selected.png", ""},
        {994, "img_radio_button_X", "11/icn_tick_large.png", "11/icn_sqaure_large.png"},
        {998, "img_card_control", "11/img_virtual_controls_card_small.png", "11/card_control_pressed_small.png"},
        {1016, "img_full_transparent_C", "11/789_200.png", ""},
        {1024, "img_forward_arrow_x", "11/icn_right_alert.png", ""},
        // Ids without a row, inside and outside the range.
        {766, "", "", ""},
        {1028, "", "", ""},
        {716, "", "", ""},
        {1029, "", "", ""},
        {-1, "", "", ""},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.id);
        // The three lookups are separate calls that must agree on an id. An id without a row gets
        // empty strings rather than an error, the same answer as 717, whose element is empty, so a
        // caller cannot tell the two apart.
        EXPECT_EQ(ImageNameById(c.id), c.name);
        EXPECT_EQ(ImagePathNormalById(c.id), c.normal);
        EXPECT_EQ(ImagePathPressedById(c.id), c.pressed);
    }
}

TEST(VehicleImagesTest, BodyVariantIsTheFirstRowOfTheVehicleType) {
    // The order of the rows matters: the third repeats the path and type of the first with another
    // picture, and must never be chosen.
    const VehicleBodyVariant rows[] = {
        {2, "11/a.png", "11/a_van.png"},
        {3, "11/a.png", "11/a_pickup.png"},
        {2, "11/a.png", "11/a_later.png"},
        {2, "11/b.png", "11/b_van.png"},
    };
    struct Case {
        const char* path;
        int vehicleType;
        const char* expected;
    } cases[] = {
        {"11/a.png", 2, "11/a_van.png"},  // first of its type wins
        {"11/a.png", 3, "11/a_pickup.png"},
        {"11/a.png", 1, "11/a.png"},  // no picture for this body
        {"11/b.png", 3, "11/b.png"},
        {"11/c.png", 2, "11/c.png"},  // no pictures at all
        {"", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.vehicleType));
        // Path and type must both match. For "11/b.png" with type 3, the last row has the path but
        // type 2, so the search finds nothing and the given path comes back unchanged.
        EXPECT_EQ(VehicleBodyVariantOf(c.path, c.vehicleType, rows, std::size(rows)), c.expected);
    }
    EXPECT_EQ(GetVehicleTypeImage("11/icn_right.png"), "11/icn_right.png");
}

// The list is enabled in its constructor, so the test can ask for rows as soon as the object
// exists.
class RowList : public plix::ListWidget {
public:
    RowList() : ListWidget(false) { enable("6017", "images"); }
};

// A card row's image elements take their names and pictures from the tables.
TEST(VehicleImagesTest, ListRowsTakeTheirImageElementsFromTheTables) {
    // The fake is declared outside the inner block, so it outlives the list, which is destroyed
    // while the fake is still the installed API.
    talvo::test::FakeRhmi fake;
    SetRhmiApi(&fake, false);
    // Empty callbacks remove lookups that an earlier test may have installed. Without any, even id
    // 1000 gives an empty name.
    plix::ListWidget::setImageCallbacks({}, {}, {});
    EXPECT_EQ(plix::ListWidget::imageResourceName(1000), "");
    InstallImageLookups();
    EXPECT_EQ(plix::ListWidget::imageResourceName(2000), "");
    {
        RowList list;
        plix::ListWidget::Row& row = list.rowAt(0, "two_row_normal_layout");
        // The elements are kept in the order of these calls, so the i-th expected entry below
        // belongs to the i-th id: 998 first, 983 last.
        for (int id : {998, 1003, 1002, 994, 983}) row.setImageElement(id, false, false);
        const auto& elements = row.context()->elements;
        ASSERT_EQ(elements.size(), 5u);
        // Id 998 passes its pressed picture on as the focused one. Id 994 has a pressed picture in
        // the table too, yet its focused entry is empty here.
        struct Expected {
            const char* name;
            const char* normal;
            const char* focused;
        } expected[] = {
            {"img_card_control", "11/img_virtual_controls_card_small.png", "11/card_control_pressed_small.png"},
            {"img_binary_line", "11/icn_line_divider.png", ""},
            {"img_forward_arrow_x", "11/icn_right.png", ""},
            // A check box, ticked: pressed or framed it stays ticked (its
            // pressed picture in the table is the empty box).
            {"img_radio_button_X", "11/icn_tick_large.png", ""},
            {"img_radio_button_Y", "11/icn_tick_large.png", ""},
        };
        for (std::size_t i = 0; i < elements.size(); ++i) {
            SCOPED_TRACE(i);
            // The states pointer carries no type of its own. The cast holds because each element
            // of this row was made by setImageElement().
            const auto* state = static_cast<const plix::RhmiListImageState*>(elements[i].states);
            EXPECT_STREQ(elements[i].name, expected[i].name);
            EXPECT_STREQ(state->normalUrl, expected[i].normal);
            // The string comparison treats null and "" as different, so an element without a
            // focused picture must carry an empty string, not a null pointer.
            EXPECT_STREQ(state->focusedUrl, expected[i].focused);
        }
    }
    // Both are reset before the fake goes out of scope; otherwise later code in this process would
    // reach a destroyed object through the API pointer.
    plix::ListWidget::setImageCallbacks({}, {}, {});
    SetRhmiApi(nullptr, false);
}

}  // namespace
