#pragma once
// The request state of the vehicle-request service for tests: one pending
// signal-set request whose "no action" (the set written with no values) goes
// out once the time-out, counted on a test-owned 20 ms tick counter, has
// passed. Header only; the test program links the vehicle-data link.

#include <cstdint>
#include <map>

#include "app/log.h"
#include "plix/binding/bindable.h"
#include "vehicle/link/signal_set_writer.h"

namespace talvo::test {

class FakeSignalSetRequests : public vz::csm::ISignalSetRequestState {
public:
    explicit FakeSignalSetRequests(plix::Bindable<std::uint32_t>& ticks) : mTicks(ticks) {}
    ~FakeSignalSetRequests() override { ClearScreenTimer(); }

    void setPendingSignalSet(std::uint16_t setId, std::uint32_t timeOutTicks) override {
        mSetId = setId;
        mTimeOut = timeOutTicks;
    }

    void ClearScreenTimer() override {
        if (mHandle == nullptr) return;
        mTicks.unbind(mHandle);
        mHandle = nullptr;
    }

    void startRequestTimer() override {
        mStart = mTicks.value();
        mHandle = mTicks.bind([this] { onTick(); });
    }

    bool pending() const { return mHandle != nullptr; }

private:
    void onTick() {
        const std::uint64_t elapsed = static_cast<std::uint64_t>(mTicks.value()) - mStart;
        if (elapsed < mTimeOut) return;
        if (WriteSignalSet(mSetId, std::map<std::uint16_t, std::uint16_t>{}) != kWriteSetOk) {
            plix::Logger("VDataHelper").log("sendSignalSetNoAction::Send Signal: Sending signal failed");
        }
        ClearScreenTimer();
    }

    plix::Bindable<std::uint32_t>& mTicks;
    std::uint32_t mStart = 0;
    std::uint32_t mTimeOut = 0;
    std::uint16_t mSetId = 0;
    plix::Bindable<std::uint32_t>::Handle mHandle = nullptr;
};

}  // namespace talvo::test
