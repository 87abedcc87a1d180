#pragma once
// The control icon tables: by control icon id, the normal, pressed and
// focused pictures of the icon and the widget that shows it. Image paths go
// through GetVehicleTypeImage (the picture for the configured vehicle body);
// widget names do not. An id without a row gives "" (image paths: "" through
// GetVehicleTypeImage). The tables are built on first use; any thread.

#include <string>

namespace vz::csm {

std::string ControlIconNormalImage(int iconId);
std::string ControlIconPressedImage(int iconId);
std::string ControlIconFocusedImage(int iconId);
std::string ControlIconWidgetName(int iconId);

// Puts the icon's normal picture on its widget (renderer state 0); main
// thread only.
void SetIconNormalImage(int iconId);
// The same, then its pressed picture as the widget's focus picture (state 1).
void SetIconNormalAndFocusImage(int iconId);

}  // namespace vz::csm
