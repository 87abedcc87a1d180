/*
 * Keeps one count per screen id in a map behind a mutex; counts only grow, so a caller compares
 * two readings to see whether input came between them.
 */
#include "app/screen_inputs.h"

#include <mutex>
#include <unordered_map>

namespace plix {

namespace {

struct InputCounts {
    std::mutex mutex;
    std::unordered_map<std::string, std::uint64_t> counts;
};

InputCounts& Counts() {
    static InputCounts counts;
    return counts;
}

}  // namespace

void CountScreenInput(const std::string& screenId) {
    InputCounts& all = Counts();
    std::lock_guard<std::mutex> lock(all.mutex);
    ++all.counts[screenId];
}

std::uint64_t ScreenInputCount(const std::string& screenId) {
    InputCounts& all = Counts();
    std::lock_guard<std::mutex> lock(all.mutex);
    const auto found = all.counts.find(screenId);
    return found == all.counts.end() ? 0 : found->second;
}

// A numeric id shares its count with its decimal text: 7 reads the count of "7".
std::uint64_t ScreenInputCount(int screenId) { return ScreenInputCount(std::to_string(screenId)); }

}  // namespace plix
