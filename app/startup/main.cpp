#include "app/startup/init_app_main.h"
#include "app/startup/rhmi_loader.h"
#include "renderer/rhmi_factory.h"
#include "vehicle/link/image_display_desktop.h"

int main(int argc, char* argv[]) {
    // The program draws its screens with the Qt renderer of this executable.
    SetRhmiWidgetFactory([](int displayType, void* data) {
        return CreateRhmiWidget(static_cast<unsigned>(displayType), data);
    });
    // The safety icon is drawn on the renderer's display windows.
    SetDisplayWindowLookup([](int displayIndex) { return GetDisplayWidget(static_cast<quint64>(displayIndex)); });
    return InitAppMain(argc, argv, nullptr);
}
