#pragma once
// Collects what a TLV link's receive callback is handed, from any thread.

#include <cstdint>
#include <mutex>
#include <vector>

namespace talvo::test {

struct RecordSink {
    using Bytes = std::vector<std::uint8_t>;

    // A receive callback whose context is the sink.
    static bool callback(Bytes bytes, void* context) {
        auto* self = static_cast<RecordSink*>(context);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->messages.push_back(std::move(bytes));
        return true;
    }
    std::vector<Bytes> all() {
        std::lock_guard<std::mutex> lock(mutex);
        return messages;
    }
    Bytes joined() {
        Bytes out;
        for (const Bytes& m : all()) out.insert(out.end(), m.begin(), m.end());
        return out;
    }

    std::mutex mutex;
    std::vector<Bytes> messages;
};

}  // namespace talvo::test
