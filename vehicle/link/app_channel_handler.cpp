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
    : mReceive(std::move(receive)), mChannel(channel) {
    AppChannelPanelFactory factory;
    {
        std::lock_guard<std::mutex> lock(FactoryMutex());
        factory = Factory();
    }
    if (factory) mPanel = factory(mReceive, mChannel);
}

AppChannelHandler::~AppChannelHandler() {
    mPanel.reset();
    mReceive = nullptr;
}

bool AppChannelHandler::sendMessage(const std::vector<std::uint8_t>& message) {
    const std::vector<std::uint8_t> bytes = message;
    if (bytes.size() >= 3 && bytes[0] == 18) {
        plix::Logger("ThemesSendID").log("AppID", bytes[1], "Acknowledgemnt", bytes[2]);
    } else if (bytes.size() >= 4 && bytes[0] == 67) {
        // One character in two bytes, little-endian.
        const unsigned character = static_cast<unsigned>(bytes[2]) | (static_cast<unsigned>(bytes[3]) << 8);
        plix::Logger("KeyBoardInput").log(static_cast<int>(bytes[1]));
        plix::Logger("KeyBoardInPut").log(character);
    } else if (bytes.size() >= 3 && bytes[0] == 69) {
        plix::Logger("KeyBoardInput").log("InputSpecial Key ", bytes[1], "Long/Short Press ", bytes[2]);
    }
    if (mPanel) mPanel->showSent(bytes);
    return true;
}

}  // namespace vz
