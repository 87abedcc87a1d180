#include "vehicle/link/brightness_msg_handler.h"

#include "app/log.h"

namespace vz {

namespace {

const plix::Logger& BrightnessLog() {
    static const plix::Logger logger("BrightnessMsgHandler");
    return logger;
}

}  // namespace

BrightnessMsgHandler& BrightnessMsgHandler::instance() {
    static BrightnessMsgHandler handler;
    return handler;
}

BrightnessMsgHandler::~BrightnessMsgHandler() {
    std::lock_guard<std::mutex> opening(mOpenMutex);
    finishOpening();
    std::unique_ptr<IncHandler> held;
    {
        std::lock_guard<std::mutex> lock(mSlotMutex);
        held = std::move(mChannelHandler);
    }
    // Closes its channel and stops its worker.
    held.reset();
}

void BrightnessMsgHandler::finishOpening() {
    if (mOpenLoop.isStarted()) mOpenLoop.stop(true);
}

void BrightnessMsgHandler::open(IncReceiveCallback callback, int channelId, const std::string& name) {
    std::lock_guard<std::mutex> opening(mOpenMutex);
    // The handler about to be replaced may still be opening on the worker.
    finishOpening();
    mReceiveCallback = callback;
    auto created = mPort ? std::make_unique<IncHandler>(name, -1, *mPort) : std::make_unique<IncHandler>(name, -1);
    std::unique_ptr<IncHandler> old;
    IncHandler* handler = created.get();
    {
        std::lock_guard<std::mutex> lock(mSlotMutex);
        old = std::move(mChannelHandler);
        mChannelHandler = std::move(created);
    }
    // The replaced handler closes its channel before the new one opens; a
    // sender that took the slot before the swap has finished with it then.
    old.reset();
    // The handler stays in the slot until the next open, close or the
    // destructor, each of which first waits for this task to end.
    mOpenLoop.start();
    mOpenLoop.post([handler, channelId, name, callback = std::move(callback)]() mutable {
        const std::int8_t result = handler->OpenAndReadChannel(channelId, 2, std::move(callback));
        const char* absence = handler->absence();
        if (result == -1 && absence != nullptr)
            BrightnessLog().log("Open", "fail", channelId, name, absence);
        else
            BrightnessLog().log("Open", result == -1 ? "fail" : "Success", channelId, name);
    });
}

bool BrightnessMsgHandler::sendMessage(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return true;
    std::lock_guard<std::mutex> lock(mSlotMutex);
    if (!mChannelHandler) return true;
    return mChannelHandler->send(bytes.data(), bytes.size(), 0) != 0;
}

void BrightnessMsgHandler::close() {
    std::lock_guard<std::mutex> opening(mOpenMutex);
    finishOpening();
    std::unique_ptr<IncHandler> held;
    {
        std::lock_guard<std::mutex> lock(mSlotMutex);
        held = std::move(mChannelHandler);
    }
    if (held) held->stop();
    mReceiveCallback = nullptr;
    held.reset();
    BrightnessLog().log("Closed");
}

std::optional<std::uint16_t> BrightnessFromMessage(const std::uint8_t* data, std::size_t length) {
    constexpr std::uint8_t kBrightnessMessage = 0xB1;
    if (data == nullptr || length < 6 || data[0] != kBrightnessMessage) return std::nullopt;
    return static_cast<std::uint16_t>(data[4] | (data[5] << 8));
}

}  // namespace vz
