#include "screens/virtual_controls/quick_controls/quick_controls_order.h"

#include <sys/stat.h>

#include <bitset>
#include <map>
#include <mutex>

#include "app/log.h"
#include "app/regular_file.h"
#include "app/text_util.h"

namespace vz::csm {

const char kQuickControlsFileName[] = "QuickControls";

namespace {

std::mutex& OrderFileLock() {
    static std::mutex lock;
    return lock;
}

// What a file looked like right after this process stored an order in it.
struct StoredFile {
    bool known = false;
    struct stat seen {};
    QuickControlsOrder order;
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// The last store by file name; guarded by OrderFileLock().
std::map<std::string, StoredFile>& LastStores() {
    static auto* stores = new std::map<std::string, StoredFile>();
    return *stores;
}

}  // namespace

PersistantData::Map QuickControlsPairs(const QuickControlsOrder& order) {
    PersistantData::Map pairs;
    for (std::size_t p = 0; p < order.size(); ++p)
        pairs[std::string(1, static_cast<char>(65 + p))] = std::to_string(order[p]);
    return pairs;
}

QuickControlsOrder QuickControlsOrderFromPairs(const PersistantData::Map& pairs) {
    QuickControlsOrder order;
    order.reserve(pairs.size());
    for (const auto& [key, value] : pairs) order.push_back(static_cast<std::uint8_t>(ParseInt(value.c_str()) & 0xFF));
    return order;
}

std::size_t DropRepeatedCodes(QuickControlsOrder& order) {
    std::bitset<256> seen;
    std::size_t kept = 0;
    for (const std::uint8_t code : order) {
        if (seen.test(code)) continue;
        seen.set(code);
        order[kept++] = code;
    }
    const std::size_t dropped = order.size() - kept;
    order.resize(kept);
    return dropped;
}

bool StoreQuickControlsOrder(const std::string& fileName, const QuickControlsOrder& order) {
    const std::lock_guard<std::mutex> hold(OrderFileLock());
    // The home stores its order at every hide: a file that still holds the
    // same order, untouched since this process wrote it, is not written again.
    StoredFile& last = LastStores()[fileName];
    struct stat now {};
    if (last.known && last.order == order && ::stat(fileName.c_str(), &now) == 0 && SameFile(now, last.seen))
        return true;
    last.known = false;
    if (!PersistantData(fileName).store(QuickControlsPairs(order))) return false;
    if (::stat(fileName.c_str(), &last.seen) == 0) {
        last.known = true;
        last.order = order;
    }
    return true;
}

QuickControlsOrder RestoreQuickControlsOrder(const std::string& fileName) {
    PersistantData::Map pairs;
    bool restored = false;
    {
        const std::lock_guard<std::mutex> hold(OrderFileLock());
        restored = PersistantData(fileName).restore(pairs);
    }
    if (!restored) {
        // A file that cannot be read is named by the store; the home reads
        // the order at every show, and says once that it has none.
        if (CheckRegularFile(fileName) != FileRead::Unreadable &&
            NameFileFaultOnce(PersistantData(fileName).faultKey(), "no stored order"))
            plix::Logger("ics_virtual_controls_controls_home")
                .log("restoreOrder: no stored order in " + fileName + ", the initial order is used");
        return {};
    }
    QuickControlsOrder order = QuickControlsOrderFromPairs(pairs);
    // The next store writes the order as it is used: a file that held codes
    // that are none (no number from 0 to 255, as the store writes it) or a
    // code twice is kept in a copy first.
    bool whole = true;
    for (const auto& pair : pairs) {
        std::int64_t code = 0;
        whole = whole && TryStoredNumber(pair.second, 0, 255, code) && std::to_string(code) == pair.second;
    }
    if (const std::size_t dropped = DropRepeatedCodes(order)) {
        plix::Logger("ics_virtual_controls_controls_home").log("restoreOrder: repeated tile codes dropped", dropped);
        whole = false;
    }
    if (!whole) PersistantData(fileName).noteNotReadWhole();
    return order;
}

bool RemoveQuickControlsOrder(const PersistantData& store, std::string* error) {
    const std::lock_guard<std::mutex> hold(OrderFileLock());
    return store.removeFileIfAny(error);
}

}  // namespace vz::csm
