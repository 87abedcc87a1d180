#include "simulator/head_up_display_sim.h"

#include <QString>
#include <array>

#include "renderer/host/head_up_look.h"
#include "screens/data/data_items.h"

namespace vz::csm {

namespace {

struct Bindings {
    bool installed = false;
    std::array<plix::FunctionTable::Handle, 4> handles{};
};

Bindings& Installed() {
    static Bindings bindings;
    return bindings;
}

void ShowLook() {
    host::HeadUpLook look;
    look.on = !HudSwitchedOff.value();
    look.brightness = HudBrightness.value();
    look.height = HudHeight.value();
    look.rotation = HudRotation.value();
    host::ShowHeadUpLook(QStringLiteral("hud"), look);
}

}  // namespace

void InstallHeadUpDisplaySim() {
    Bindings& bindings = Installed();
    if (bindings.installed) return;
    bindings.installed = true;
    bindings.handles = {HudSwitchedOff.bind(&ShowLook), HudBrightness.bind(&ShowLook), HudHeight.bind(&ShowLook),
                        HudRotation.bind(&ShowLook)};
    ShowLook();
}

void UninstallHeadUpDisplaySim() {
    Bindings& bindings = Installed();
    if (!bindings.installed) return;
    HudSwitchedOff.unbind(bindings.handles[0]);
    HudBrightness.unbind(bindings.handles[1]);
    HudHeight.unbind(bindings.handles[2]);
    HudRotation.unbind(bindings.handles[3]);
    bindings = Bindings{};
}

}  // namespace vz::csm
