// Messages of the service channels as their decoders take them: a brightness
// message of the brightness channel and a feature list of the input-method
// service, each the whole input.
//
// What must hold: a brightness value comes only from a 0xB1 message long
// enough to hold it and equals its bytes 4 and 5; a feature list reaches the
// listener only for an even, non-empty input, one feature per byte pair.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "vehicle/link/brightness_msg_handler.h"
#include "vehicle/link/ime_client.h"

namespace {

struct CheckingListener : vz::ime::IImeEventListener {
    void onImeFeatureUpdated(const std::vector<vz::ime::ImeFeature>& features) override {
        if (expected == nullptr || features.size() * 2 != expected->size()) std::abort();
        for (std::size_t i = 0; i < features.size(); ++i) {
            if (features[i].id != (*expected)[2 * i] || features[i].status != (*expected)[2 * i + 1]) std::abort();
        }
        ++calls;
    }
    const std::vector<std::uint8_t>* expected = nullptr;
    int calls = 0;
};

// Never connects and never waits: the reader thread gives up at once.
struct NoService : vz::ime::ImeServicePort {
    int open(const char*) override { return -1; }
    int exchange(int, const std::vector<std::uint8_t>&, std::uint8_t*, std::size_t) override { return -1; }
    std::chrono::milliseconds retryDelay() const override { return std::chrono::milliseconds(0); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Its own heap block, so a read past its end is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);

    const auto brightness = vz::BrightnessFromMessage(bytes.data(), bytes.size());
    if (brightness) {
        if (size < 6 || bytes[0] != 0xB1 || *brightness != (bytes[4] | (bytes[5] << 8))) std::abort();
    }

    static NoService service;
    static vz::ime::ImeClientManagerImpl* manager = [] {
        auto* m = new vz::ime::ImeClientManagerImpl(service);
        m->shutdown();  // the decoder alone: no reader thread
        return m;
    }();
    static auto listener = std::make_shared<CheckingListener>();
    manager->setListener(listener);
    listener->expected = &bytes;
    listener->calls = 0;
    manager->onFeatureData(bytes);
    if (listener->calls != ((size > 0 && size % 2 == 0) ? 1 : 0)) std::abort();
    listener->expected = nullptr;
    return 0;
}
