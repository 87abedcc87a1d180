#include "app/startup/rhmi_loader.h"

#include <QCoreApplication>

#include "app/log.h"
#include "plix/screen/rhmi_stub.h"

namespace {

// The stand-in while the executable has no renderer: every operation succeeds
// without effect and the ready callback runs at once when it is registered,
// as a renderer does once it has been initialised. Its update processes the
// main thread's pending window events, as a renderer's update does, so the
// simulator window stays live.
class ReadyNoOpRenderer : public plix::RhmiStubWrapper {
public:
    int updateRHMI(int) override {
        if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
        return 0;
    }
    int registerCallback(plix::RhmiCallbackType type, plix::RhmiCallbackFunction function) override {
        constexpr plix::RhmiCallbackType kReady = 37;
        if (type == kReady && function != nullptr) function(nullptr, kReady, 0, nullptr);
        return 0;
    }
};

RhmiWidgetFactory& Factory() {
    static RhmiWidgetFactory factory;
    return factory;
}

}  // namespace

void SetRhmiWidgetFactory(RhmiWidgetFactory factory) { Factory() = std::move(factory); }

namespace plix {

std::unique_ptr<RhmiApi> RhmiStaticApiLoader::loadImpl() {
    Logger("RhmiStaticApiLoader").log("loadImpl loading library static RhmiWidget");
    const RhmiWidgetFactory& factory = Factory();
    if (!factory) return std::make_unique<ReadyNoOpRenderer>();
    return std::unique_ptr<RhmiApi>(factory(mDisplayType, mData));
}

}  // namespace plix

plix::IRhmiLoader* CreateRhmiLoader(int displayType) { return new plix::RhmiStaticApiLoader(displayType, nullptr); }
