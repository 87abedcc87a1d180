/*
 * Keeps one flat byte list behind a mutex: an update changes it under the lock, then logs and
 * hands on a copy once the lock is released.
 */
#include "simulator/ime_features.h"

#include <mutex>

#include "app/log.h"
#include "vehicle/link/ime_client.h"

namespace {

struct FeatureList {
    std::mutex mutex;
    std::vector<std::uint8_t> bytes;
};

FeatureList& Features() {
    static FeatureList list;
    return list;
}

}  // namespace

void onIMEFeatureUpdated(std::uint8_t featureId, std::uint16_t status) {
    // Just the low byte is stored: a status of 0x0102 becomes 2.
    const std::uint8_t value = static_cast<std::uint8_t>(status & 0xFF);
    std::vector<std::uint8_t> copy;
    {
        FeatureList& list = Features();
        std::lock_guard<std::mutex> lock(list.mutex);
        bool found = false;
        // Steps by pairs, so an id is never compared with a status byte; an empty list fails 1 < 0
        // and the pair is appended.
        for (std::size_t i = 0; i + 1 < list.bytes.size(); i += 2) {
            if (list.bytes[i] == featureId) {
                list.bytes[i + 1] = value;
                found = true;
            }
        }
        if (!found) {
            list.bytes.push_back(featureId);
            list.bytes.push_back(value);
        }
        // Copied so that onFeatureData() runs unlocked; std::mutex is not recursive.
        copy = list.bytes;
    }
    plix::Logger("CreateSimulationConnections").log("onIMEFeatureUpdated ime_feature_list ", copy.size());
    vz::ime::ImeClientManagerImpl::instance().onFeatureData(copy);
}

std::vector<std::uint8_t> ImeFeatureList() {
    FeatureList& list = Features();
    std::lock_guard<std::mutex> lock(list.mutex);
    return list.bytes;
}

void ForgetImeFeatures() {
    FeatureList& list = Features();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.bytes.clear();
}
