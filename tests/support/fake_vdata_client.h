#pragma once
// A vehicle-data client for tests. Values handed to decode() are delivered on
// the client's own decoder thread, in order, each to the callback of its id
// while the decoder lock is held, as the real client does. Registration keeps
// one callback per id and refuses lists of more than 512 ids with 252; a small
// catalogue answers signalName.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "plix/binding/vdata_client.h"

namespace talvo::test {

class FakeVDataClient : public vz::inc::vdata::IVDataClient {
public:
    // Starts the decoder thread; install() makes it the process-wide client.
    FakeVDataClient();
    // Uninstalls itself when installed and stops the decoder thread.
    ~FakeVDataClient() override;

    FakeVDataClient(const FakeVDataClient&) = delete;
    FakeVDataClient& operator=(const FakeVDataClient&) = delete;

    void install();
    void uninstall();

    vz::inc::vdata::vdata_status registerSignalCallback(const std::vector<std::uint16_t>& ids,
                                                        vz::inc::vdata::SignalCallback callback) override;
    vz::inc::vdata::vdata_status unregisterSignalCallback(const std::vector<std::uint16_t>& ids) override;
    const char* signalName(std::uint16_t id) const override;

    // Adds or renames a catalogue entry.
    void addSignalName(std::uint16_t id, const std::string& name);
    // Registrations that list the id are refused with the status.
    void refuseRegistration(std::uint16_t id, vz::inc::vdata::vdata_status status);

    // Queues values as if the decoder had just unpacked them.
    void decode(const vz::inc::vdata::signal_value& value);
    void decode(const std::vector<vz::inc::vdata::signal_value>& values);
    // Waits until every queued value has been delivered (or the limit passes).
    bool waitIdle(int limitMs = 10000);

    bool hasCallback(std::uint16_t id) const;
    // Number of values handed to a callback so far.
    std::size_t deliveredCount() const;
    std::thread::id decoderThreadId() const { return mThread.get_id(); }

    // A decoded value: id, value-type code, the eight value bytes as a
    // little-endian number, status.
    static vz::inc::vdata::signal_value makeValue(std::uint16_t id, std::uint8_t valueType, std::uint64_t raw,
                                                  std::uint8_t status = vz::inc::vdata::kStatusValid);
    static vz::inc::vdata::signal_value makeFloat(std::uint16_t id, float value,
                                                  std::uint8_t status = vz::inc::vdata::kStatusValid);

private:
    void decoderMain();

    // The decoder lock: held while callbacks are changed or run.
    mutable std::mutex mDecoderMutex;
    std::map<std::uint16_t, vz::inc::vdata::SignalCallback> mCallbacks;
    std::map<std::uint16_t, vz::inc::vdata::vdata_status> mRefused;
    // The catalogue is read without the decoder lock, as the real one is.
    mutable std::mutex mNamesMutex;
    std::map<std::uint16_t, std::string> mNames;
    std::size_t mDelivered = 0;

    // The queue of decoded values waiting for the decoder thread.
    std::mutex mQueueMutex;
    std::condition_variable mQueueCondition;
    std::deque<vz::inc::vdata::signal_value> mQueue;
    bool mBusy = false;
    bool mStop = false;

    bool mInstalled = false;
    std::thread mThread;
};

}  // namespace talvo::test
