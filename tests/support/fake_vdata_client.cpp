/*
 * Plays the part of the vehicle-data decoder: values queued by decode() are taken one at a time by
 * a single thread, which runs the callback registered for each id. Three locks split the state:
 * one for the queue and its flags, one for callbacks, refusals and the delivery count, one for the
 * names. The thread lets go of the queue lock before it takes the decoder lock, so a callback may
 * itself call decode(). Tests call waitIdle() before checking what was delivered.
 */
#include "support/fake_vdata_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

namespace talvo::test {

using vz::inc::vdata::signal_value;
using vz::inc::vdata::SignalCallback;
using vz::inc::vdata::vdata_status;

// The thread member is declared last in the class, so the locks, the queue and the flags exist
// before decoderMain can touch them.
FakeVDataClient::FakeVDataClient()
    : mNames{{950, "DM1Name"},
             {4370, "TCSCurStat"},
             {5154, "VwgCtlBtnAvlTopDnVwSts"},
             {5155, "VwgCtlBtnAvlTopDnVwActv"},
             {5385, "AutoVehHldVirtCtlAval"},
             {6782, "RrVirtBmpUserCtlAllwd"},
             {7082, "SUM_PAVirtCtlAval_Av"}},
      mThread(&FakeVDataClient::decoderMain, this) {}

FakeVDataClient::~FakeVDataClient() {
    uninstall();
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mStop = true;
    }
    // The thread leaves only once the queue is empty, so values still waiting are delivered during
    // join(); whatever their callbacks use must still exist then.
    mQueueCondition.notify_all();
    mThread.join();
}

void FakeVDataClient::install() {
    vz::inc::vdata::SetVDataClient(this);
    mInstalled = true;
}

void FakeVDataClient::uninstall() {
    // A client installed after this one stays in place.
    if (mInstalled && vz::inc::vdata::GetVDataClient() == this) vz::inc::vdata::SetVDataClient(nullptr);
    mInstalled = false;
}

vdata_status FakeVDataClient::registerSignalCallback(const std::vector<std::uint16_t>& ids, SignalCallback callback) {
    // A callback runs under the decoder lock: calling back into the client
    // from there would dead-lock the real client.
    if (std::this_thread::get_id() == mThread.get_id()) {
        ADD_FAILURE() << "register_signal_callback called from a signal callback";
        return vz::inc::vdata::kVDataNoClient;
    }
    if (ids.size() > vz::inc::vdata::kMaxSignalIdsPerCall) return vz::inc::vdata::kVDataTooManyIds;
    std::lock_guard<std::mutex> lock(mDecoderMutex);
    for (std::uint16_t id : ids) {
        // All ids are checked before any is stored, so a refusal changes nothing: with 4370
        // refused, {950, 4370} leaves 950 as it was.
        auto refused = mRefused.find(id);
        if (refused != mRefused.end()) return refused->second;
    }
    for (std::uint16_t id : ids) mCallbacks[id] = callback;
    return vz::inc::vdata::kVDataOk;
}

vdata_status FakeVDataClient::unregisterSignalCallback(const std::vector<std::uint16_t>& ids) {
    if (std::this_thread::get_id() == mThread.get_id()) {
        ADD_FAILURE() << "unregister_signal_callback called from a signal callback";
        return vz::inc::vdata::kVDataNoClient;
    }
    if (ids.size() > vz::inc::vdata::kMaxSignalIdsPerCall) return vz::inc::vdata::kVDataTooManyIds;
    std::lock_guard<std::mutex> lock(mDecoderMutex);
    // Ids without a callback are skipped. As callbacks run under this lock, none for these ids is
    // running or can start once it is released.
    for (std::uint16_t id : ids) mCallbacks.erase(id);
    return vz::inc::vdata::kVDataOk;
}

const char* FakeVDataClient::signalName(std::uint16_t id) const {
    if (id == 0) return "INVALID";
    std::lock_guard<std::mutex> lock(mNamesMutex);
    auto it = mNames.find(id);
    // The pointer leads into the stored string; renaming that id can invalidate it.
    return it == mNames.end() ? nullptr : it->second.c_str();
}

void FakeVDataClient::addSignalName(std::uint16_t id, const std::string& name) {
    std::lock_guard<std::mutex> lock(mNamesMutex);
    mNames[id] = name;
}

void FakeVDataClient::refuseRegistration(std::uint16_t id, vdata_status status) {
    std::lock_guard<std::mutex> lock(mDecoderMutex);
    // Affects later registrations only; a callback already stored stays.
    mRefused[id] = status;
}

void FakeVDataClient::decode(const signal_value& value) { decode(std::vector<signal_value>{value}); }

void FakeVDataClient::decode(const std::vector<signal_value>& values) {
    {
        std::lock_guard<std::mutex> lock(mQueueMutex);
        mQueue.insert(mQueue.end(), values.begin(), values.end());
    }
    mQueueCondition.notify_all();
}

bool FakeVDataClient::waitIdle(int limitMs) {
    std::unique_lock<std::mutex> lock(mQueueMutex);
    // An empty queue is not enough: the last value has left it while its callback still runs,
    // which mBusy covers.
    return mQueueCondition.wait_for(lock, std::chrono::milliseconds(limitMs),
                                    [this] { return mQueue.empty() && !mBusy; });
}

bool FakeVDataClient::hasCallback(std::uint16_t id) const {
    std::lock_guard<std::mutex> lock(mDecoderMutex);
    return mCallbacks.count(id) != 0;
}

std::size_t FakeVDataClient::deliveredCount() const {
    std::lock_guard<std::mutex> lock(mDecoderMutex);
    return mDelivered;
}

signal_value FakeVDataClient::makeValue(std::uint16_t id, std::uint8_t valueType, std::uint64_t raw,
                                        std::uint8_t status) {
    signal_value v;
    v.signal_id = id;
    v.value_type = valueType;
    v.status = status;
    // Lowest byte first: raw 0x0102 gives value[0] = 2, value[1] = 1 and zeros after.
    for (int i = 0; i < 8; ++i) v.value[i] = static_cast<std::uint8_t>(raw >> (8 * i));
    return v;
}

signal_value FakeVDataClient::makeFloat(std::uint16_t id, float value, std::uint8_t status) {
    std::uint32_t bits;
    // Copies the bit pattern, not the number: 1.0f becomes 0x3F800000, filling the low four bytes.
    std::memcpy(&bits, &value, sizeof bits);
    return makeValue(id, vz::inc::vdata::kValueFloat, bits, status);
}

void FakeVDataClient::decoderMain() {
    for (;;) {
        signal_value value;
        {
            std::unique_lock<std::mutex> lock(mQueueMutex);
            mQueueCondition.wait(lock, [this] { return mStop || !mQueue.empty(); });
            if (mQueue.empty()) return;  // stopping with nothing left
            value = mQueue.front();
            mQueue.pop_front();
            mBusy = true;
        }
        {
            std::lock_guard<std::mutex> lock(mDecoderMutex);
            auto it = mCallbacks.find(value.signal_id);
            // A value without a callback is dropped and not counted.
            if (it != mCallbacks.end()) {
                it->second(value);
                ++mDelivered;
            }
        }
        {
            std::lock_guard<std::mutex> lock(mQueueMutex);
            mBusy = false;
        }
        mQueueCondition.notify_all();
    }
}

}  // namespace talvo::test
