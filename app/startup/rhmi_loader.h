#pragma once
// The loader of this build: it creates the renderer that is part of the same
// executable through the renderer's factory.

#include <functional>

#include "plix/screen/rhmi_loader.h"

namespace plix {

class RhmiStaticApiLoader : public IRhmiLoader {
public:
    // Stores both values; nothing is loaded yet.
    RhmiStaticApiLoader(int displayType, void* data) : mDisplayType(displayType), mData(data) {}

protected:
    // Logs and calls the renderer's factory with the display type and data.
    std::unique_ptr<RhmiApi> loadImpl() override;

private:
    int mDisplayType;
    void* mData;
};

}  // namespace plix

// The renderer's factory: makes a renderer for the display type and hands
// over its ownership (null when it cannot). The renderer installs its own at
// start-up; until then the factory makes a renderer that does nothing but
// report ready when its ready callback is registered.
using RhmiWidgetFactory = std::function<plix::RhmiApi*(int displayType, void* data)>;
void SetRhmiWidgetFactory(RhmiWidgetFactory factory);

// A loader for the display type with no factory data; the caller owns it.
plix::IRhmiLoader* CreateRhmiLoader(int displayType);
