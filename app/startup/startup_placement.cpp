/*
 * Adjusts renderer content to the vehicle's display through the renderer interface. View locations
 * come from a fixed table filtered by display type, icon positions are read back from the renderer
 * and shifted, and widget alphas are looked up by theme name. The three jobs share no data, and
 * each hands its renderer results to inspectResult with the name of the call.
 */
#include "app/startup/startup_placement.h"

#include <stdexcept>
#include <utility>

#include "app/log.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/screen/rhmi_api.h"

// With display type 9 every view here except ics_hvac_bottom_bar_time_view is placed; with 14 that
// view is the only one.
const ViewLocationMap ViewLocationTable = {
    {"animation_view", {{"9", {5010, 0}}}},
    {"ics_apa_park_view_3950_1320", {{"9", {5010, 0}}}},
    {"ics_apa_park_view_bg_3950_1320", {{"9", {5010, 0}}}},
    {"ics_camera_single_image_vpm_view", {{"9", {4542, 0}}}},
    {"ics_camera_smart_control_view", {{"9", {4537, 1137}}}},
    {"ics_camera_upa_symbols_view", {{"9", {5010, 0}}}},
    {"ics_dev_bottom_view", {{"9", {5010, 0}}}},
    {"ics_generic_keyboard_view", {{"9", {5010, 0}}}},
    {"ics_hvac_bottom_bar_time_view", {{"14", {2607, 1021}}}},
    {"ics_keyboard_popup_view", {{"9", {5010, 0}}}},
    {"ics_notification_simple_dialog_dissmiss_view", {{"9", {3831, 482}}}},
    {"ics_notification_view_2138_602", {{"9", {3831, 482}}}},
    {"ics_notification_view_2138_820", {{"9", {3831, 256}}}},
    {"ics_persistent_smart_controls_pop_up_view", {{"9", {5010, 0}}}},
    {"ics_ppm_smart_controls_camera_view", {{"9", {4500, 1118}}}},
    {"ics_ppm_smart_controls_view", {{"9", {4411, 1158}}}},
    {"ics_pts_view", {{"9", {5010, 0}}}},
    {"ics_snackbar_1line_view_2138_184", {{"9", {3831, 900}}}},
    {"ics_snackbar_2line_view_2138_294", {{"9", {3831, 850}}}},
    {"ics_snackbar_3line_view", {{"9", {3811, 681}}}},
    {"ics_vc_statusbar_notification_view", {{"9", {4930, 1094}}}},
    {"ics_virtual_china_regulation_view", {{"9", {4537, 1137}}}},
    {"ics_virtual_controls_opd_view", {{"9", {5010, 0}}}},
    {"main_view_34", {{"9", {5010, 0}}}},
    {"virtual_controls_full_notification_view", {{"9", {5010, 0}}}},
    {"virtual_controls_scroll_view_2930_1320", {{"9", {5010, 0}}}},
    {"virtual_controls_view_3950_1320", {{"9", {5010, 0}}}},
    {"virtual_controls_view_bg_3950_1320", {{"9", {5010, 0}}}},
};

void ApplyViewLocations() { ApplyViewLocations(vz::csm::VehicleDisplayHandler::instance().getDisplayType()); }

void ApplyViewLocations(std::int16_t displayType) {
    const ViewLocationMap table = ViewLocationTable;
    for (const auto& [view, displays] : table) {
        if (displays.empty()) continue;
        // Only a view's first entry is considered, and the ids sort as text: "14" would come
        // before "9", so a view listing both would be placed on 14 alone.
        const auto& [displayId, location] = *displays.begin();
        int id = 0;
        try {
            // Throws when the id does not start with a number or is out of range for an int; the
            // catch then skips this view and the rest are still placed.
            id = std::stoi(displayId);
        } catch (const std::exception& e) {
            plix::Logger("ApplyViewLocations").log(view, displayId, e.what());
            continue;
        }
        if (id != displayType) continue;
        plix::RhmiApi* api = GetRhmiApi();
        api->inspectResult(api->setViewLocation(view.c_str(), location.location, 0), "setViewLocation", "Failed");
    }
}

// The shift starts from the current position, so it is not repeatable: a second call would leave
// an icon 780 and 212 from where it began.
void PlaceHomeIconsForRhd() {
    for (int i = 0; i < 27; ++i) {
        const std::string name = "img_home_icon_mfc_" + std::to_string(i);
        plix::RhmiApi* api = GetRhmiApi();
        std::int16_t x = 0;
        std::int16_t y = 0;
        const int read = api->getWidgetPos(name.c_str(), &x, &y, nullptr, nullptr);
        api->inspectResult(read, "getWidgetPos", "failed");
        // Without a position the icon would land where the previous one was.
        if (read != 0) continue;
        // The sum is cut to 16 bits and read back as signed, so negative positions work: -100
        // becomes 65436, plus 390 is 65826, which wraps to 290.
        const auto newX = static_cast<std::uint16_t>(static_cast<std::uint16_t>(x) + 390);
        const auto newY = static_cast<std::uint16_t>(static_cast<std::uint16_t>(y) + 106);
        api->inspectResult(api->setWidgetPos(name.c_str(), static_cast<std::int16_t>(newX), static_cast<std::int16_t>(newY)),
                           "setWidgetPos", "failed");
    }
}

namespace {

std::map<std::string, std::pair<std::string, std::int32_t>>& ThemeWidgetAlphaTable() {
    static std::map<std::string, std::pair<std::string, std::int32_t>> table;
    return table;
}

}  // namespace

void ApplyThemeWidgetAlphas(std::string theme) {
    for (const auto& [name, alpha] : ThemeWidgetAlphaTable()) {
        // Theme names must match exactly, and as map keys are unique, a call sets at most one
        // widget's alpha; an unknown theme changes nothing.
        if (name != theme) continue;
        plix::RhmiApi* api = GetRhmiApi();
        api->inspectResult(api->setWidgetAlpha(alpha.first.c_str(), alpha.second), "setWidgetAlpha", "Failed");
    }
}
