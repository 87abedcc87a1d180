#include "screens/virtual_controls/quick_controls/quick_controls_order.h"

#include <sys/stat.h>

#include <bitset>
#include <chrono>
#include <map>
#include <mutex>
#include <vector>

#include "app/log.h"
#include "app/repeat_log.h"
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

// The faults named last, by the file's absolute path; guarded by
// OrderFileLock().
std::map<std::string, std::string>& NamedFaults() {
    static auto* faults = new std::map<std::string, std::string>();
    return *faults;
}

// True when the faults differ from those named last for the file.
bool NameFaultsOnce(const std::string& path, const std::string& faults) {
    const std::lock_guard<std::mutex> hold(OrderFileLock());
    std::string& named = NamedFaults()[path];
    if (named == faults) return false;
    named = faults;
    return true;
}

void ForgetNamedFaults(const std::string& path) {
    const std::lock_guard<std::mutex> hold(OrderFileLock());
    NamedFaults().erase(path);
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
    const plix::Logger log("ics_virtual_controls_controls_home");
    PersistantData::Map pairs;
    bool restored = false;
    {
        const std::lock_guard<std::mutex> hold(OrderFileLock());
        restored = PersistantData(fileName).restore(pairs);
    }
    if (!restored) {
        // A file that cannot be read is named by the store, and an empty one
        // (or none) is an empty store, which says nothing; the home reads the
        // order at every show, and says once that it has none.
        if (CheckRegularFile(fileName) != FileRead::Unreadable && !NothingStoredAt(fileName) &&
            NameFileFaultOnce(PersistantData(fileName).faultKey(), "no stored order"))
            log.log("restoreOrder: no stored order in " + fileName + ", the initial order is used");
        return {};
    }
    // A pair is a position (a key of one letter from "A" on) and a tile code
    // (a number from 0 to 255, as the store writes it); any other pair is
    // noise, dropped whole, never read in part. The next store writes the
    // order as it is used: a file that held such pairs or a code twice is
    // kept in a copy first.
    PersistantData::Map codes;
    std::vector<std::string> dropped;
    for (const auto& [key, value] : pairs) {
        std::int64_t code = 0;
        const bool position = key.size() == 1 && static_cast<unsigned char>(key[0]) >= 65;
        if (position && TryWholeStoredNumber(value, 0, 255, code))
            codes.emplace(key, value);
        else
            dropped.push_back("pair " + ShownInLog(key) + "=" + ShownInLog(value));
    }
    QuickControlsOrder order = QuickControlsOrderFromPairs(codes);
    const std::size_t repeated = DropRepeatedCodes(order);
    if (dropped.empty() && repeated == 0) {
        ForgetNamedFaults(PersistantData(fileName).faultKey());
        return order;
    }
    PersistantData(fileName).noteNotReadWhole();
    // The home reads the order at every show: what it drops is named once
    // while the file stays as it is.
    std::string faults = std::to_string(repeated);
    for (const std::string& pair : dropped) faults += "," + pair;
    if (!NameFaultsOnce(PersistantData(fileName).faultKey(), faults)) return order;
    plix::RepeatLog pairLog(log, std::chrono::hours(24 * 365), PersistantData::kLoggedFailures);
    const std::string where = "restoreOrder: " + PersistantData(fileName).faultKey() + ": ";
    for (const std::string& pair : dropped) pairLog.log(where + pair + " is no position and tile code (0 to 255), dropped");
    pairLog.flush();
    if (repeated != 0) log.log("restoreOrder: repeated tile codes dropped", repeated);
    return order;
}

bool RemoveQuickControlsOrder(const PersistantData& store, std::string* error) {
    const std::lock_guard<std::mutex> hold(OrderFileLock());
    return store.removeFileIfAny(error);
}

}  // namespace vz::csm
