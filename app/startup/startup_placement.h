#pragma once
// Start-up placement of renderer content for the vehicle at hand: view
// locations on left-hand-drive vehicles, the home icons on right-hand-drive
// ones, and per-theme widget alphas. Main thread, after the renderer is
// initialised.

#include <cstdint>
#include <map>
#include <string>

struct ViewLocation {
    std::int32_t location;  // sent
    std::int32_t second;    // held, not sent
};

// View name -> display id (the display type in decimal) -> location.
using ViewLocationMap = std::map<std::string, std::map<std::string, ViewLocation>>;
extern const ViewLocationMap ViewLocationTable;

// Places every view of the table whose display id is the display type
// (the display handler's, or the one given).
void ApplyViewLocations();
void ApplyViewLocations(std::int16_t displayType);
// Moves the 27 home icons by (390, 106); an icon whose position cannot be
// read stays where it is.
void PlaceHomeIconsForRhd();
// Applies the widget alphas of the theme (the table is empty in this build).
void ApplyThemeWidgetAlphas(std::string theme);
