#include "vehicle/link/app_channel_handler.h"

#include <mutex>
#include <utility>

#include "app/log.h"

namespace vz {

namespace {

std::mutex& FactoryMutex() {
    static std::mutex mutex;
    return mutex;
}

AppChannelPanelFactory& Factory() {
    static AppChannelPanelFactory factory;
    return factory;
}

}  // namespace

void SetAppChannelPanelFactory(AppChannelPanelFactory factory) {
    std::lock_guard<std::mutex> lock(FactoryMutex());
    Factory() = std::move(factory);
}

AppChannelHandler::AppChannelHandler(AppChannelReceive receive, int channel)
    : mReceive(std::move(receive)), mChannel(channel), mInc("AppChannel", -1) {
    AppChannelPanelFactory factory;
    {
        // The factory is copied under the lock but called after its release, so a factory that
        // itself installs another cannot deadlock on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(FactoryMutex());
        factory = Factory();
    }
    if (factory) mPanel = factory(mReceive, mChannel);
}

AppChannelHandler::~AppChannelHandler() {
    mPanel.reset();
    mReceive = nullptr;
}

// An empty message matches no log branch yet still reaches the panel.
bool AppChannelHandler::sendMessage(const std::vector<std::uint8_t>& message) {
    const std::vector<std::uint8_t> bytes = message;
    if (!bytes.empty() && bytes.size() < 4) {
        plix::Logger("AppChannel").log("Message shorter than 4 bytes not logged, length", bytes.size());
    } else if (!bytes.empty() && bytes[0] == 18) {
        plix::Logger("ThemesSendID").log("AppID", bytes[1], "Acknowledgemnt", bytes[2]);
    } else if (!bytes.empty() && bytes[0] == 67) {
        // A typed character: only its length is logged, the character masked
        // (the keyboard may be a password's).
        plix::Logger("KeyBoardInPut").log("InputKey", "*", "Length", static_cast<int>(bytes[1]));
    } else if (!bytes.empty() && bytes[0] == 69) {
        plix::Logger("KeyBoardInput").log("InputSpecial Key ", bytes[1], "Long/Short Press ", bytes[2]);
    }
    if (mPanel) mPanel->showSent(bytes);
    return true;
}

}  // namespace vz
