#pragma once
// Stands in for the Android side of the app channel: installs a panel
// factory whose panels record every message the HMI sends and can deliver
// messages to the channel's receive callback, and records the statechart
// events the system model reports while it lives.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "statechart/runtime/null_system_zerm.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/app_channel_handler.h"

namespace talvo::test {

class AppChannelRecorder : public NullSystemZerm {
public:
    using Message = std::vector<std::uint8_t>;

    AppChannelRecorder() {
        vz::SetAppChannelPanelFactory([this](vz::AppChannelReceive receive, int channel) {
            {
                std::lock_guard<std::mutex> lock(mMutex);
                mReceive = receive;
                mChannel = channel;
            }
            return std::unique_ptr<vz::AppChannelPanel>(new Panel(this));
        });
        GetSystemModel().setListener(this);
    }
    ~AppChannelRecorder() override {
        GetSystemModel().setListener(nullptr);
        vz::SetAppChannelPanelFactory(nullptr);
    }

    std::vector<Message> sent() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mSent;
    }
    std::vector<std::string> events() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mEvents;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mMutex);
        mSent.clear();
        mEvents.clear();
    }
    int channel() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mChannel;
    }
    // Hands bytes to the receive callback of the last channel made, as the
    // desktop panel does; 0xFF when no callback was given.
    std::uint8_t deliver(const Message& bytes) {
        vz::AppChannelReceive receive;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            receive = mReceive;
        }
        if (!receive) return 0xFF;
        return receive(bytes.empty() ? nullptr : bytes.data(), static_cast<std::uint16_t>(bytes.size()));
    }

    void logModelText(const char* text) override {
        std::lock_guard<std::mutex> lock(mMutex);
        mEvents.emplace_back(text);
    }

private:
    class Panel : public vz::AppChannelPanel {
    public:
        explicit Panel(AppChannelRecorder* owner) : mOwner(owner) {}
        void showSent(const Message& message) override {
            std::lock_guard<std::mutex> lock(mOwner->mMutex);
            mOwner->mSent.push_back(message);
        }

    private:
        AppChannelRecorder* mOwner;
    };

    mutable std::mutex mMutex;
    std::vector<Message> mSent;
    std::vector<std::string> mEvents;
    vz::AppChannelReceive mReceive;
    int mChannel = 0;
};

}  // namespace talvo::test
