#include "plix/binding/vdata_pool.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "app/event_loop.h"
#include "app/latest_value_hand_over.h"
#include "app/log.h"

namespace plix {

namespace vdata_detail {

namespace {

// The callback the client keeps for one id: calls the pool type's
// onVehicleSignal with the id. One type for every pool type.
struct SignalCallback {
    std::uint16_t id;
    CallbackFunction callback;
    vdata_status operator()(const signal_value& value) const { return callback(id, value); }
};

// The main-loop task: the id, a copy of the whole value and the update.
struct UpdateTask {
    std::uint16_t id;
    UpdateFunction update;
    signal_value value;
    void operator()() const { update(id, value); }
};

// A callable without arguments bound to one id.
struct IdHook {
    std::uint16_t id;
    HookFunction hook;
    void operator()() const { hook(id); }
};

struct IdTextSetter {
    std::uint16_t id;
    TextFunction setter;
    void operator()(const std::string& text) const { setter(id, text); }
};

}  // namespace

void announce(std::uint16_t id, const std::string& typeName, TextFunction setter) {
    Logger("VVData").log("Detected", id, typeName);
    GetVDataTypeNameMap()[id] = typeName;
    GetVDataTypeHandlerMap()[typeName] = IdTextSetter{id, setter};
}

void appendHooks(std::uint16_t id, HookFunction registerHook) {
    GetVDataPoolInitList().emplace_back(IdHook{id, registerHook}, IdHook{id, &VDataPoolCommon::unregisterSignal});
}

void subscribe(std::uint16_t id, CallbackFunction callback) {
    const vdata_status status = register_signal_callback({id}, SignalCallback{id, callback});
    if (status != vz::inc::vdata::kVDataOk)
        Logger("VDataPool").log("register_signal_callback failed", static_cast<std::int16_t>(id), status);
}

vdata_status post(std::uint16_t id, const signal_value& value, UpdateFunction update) {
    // Coalesced by pool: a value that waits for the main loop is replaced by
    // a newer one of the same pool, so a flood never grows the loop's queue.
    struct PoolKey {
        std::uint16_t id;
        UpdateFunction update;
        bool operator==(const PoolKey& o) const { return id == o.id && update == o.update; }
    };
    struct PoolKeyHash {
        std::size_t operator()(const PoolKey& k) const {
            return std::hash<std::uint16_t>()(k.id) ^ (std::hash<const void*>()(reinterpret_cast<const void*>(k.update)) << 1);
        }
    };
    static auto* handOver = new LatestValueHandOver<PoolKey, signal_value, PoolKeyHash>(
        [](const PoolKey& key, const signal_value& latest) { UpdateTask{key.id, key.update, latest}(); }, nullptr,
        kValuesWaitingPerSignal);
    handOver->push(PoolKey{id, update}, value);
    return vz::inc::vdata::kVDataOk;
}

// A line per change. Past the log's budget the lines of each signal fold on
// their own (their kind is the head and the signal's id), so every signal's
// last value is written.
template <typename Value>
void logSignalChange(std::uint16_t id, std::uint16_t recordId, Value value) {
    const char* name = GetSignalName(recordId);
    static const Logger logger("VDataPool");
    logger.log("Signal", id, "Signal_name", name ? name : "UNKNOWN", "Value", value);
}

void logChange(std::uint16_t id, std::uint16_t recordId, long long value) { logSignalChange(id, recordId, value); }

void logChange(std::uint16_t id, std::uint16_t recordId, double value) { logSignalChange(id, recordId, value); }

std::int32_t parseInt32(const std::string& text, const char* fn) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const int savedErrno = errno;
    errno = 0;
    const long long number = std::strtoll(begin, &end, 10);
    const int error = errno;
    errno = savedErrno;
    if (end == begin) throw std::invalid_argument(std::string("invalid ") + fn + " argument");
    if (error == ERANGE || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        throw std::out_of_range(std::string(fn) + " argument out of range");
    return static_cast<std::int32_t>(number);
}

float parseFloat(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const int savedErrno = errno;
    errno = 0;
    const float number = std::strtof(begin, &end);
    const int error = errno;
    errno = savedErrno;
    if (end == begin) throw std::invalid_argument("invalid stof argument");
    if (error == ERANGE) throw std::out_of_range("stof argument out of range");
    return number;
}

}  // namespace vdata_detail

void VDataPoolCommon::unregisterSignal(std::uint16_t id) {
    const vz::inc::vdata::vdata_status status = unregister_signal_callback({id});
    if (status != vz::inc::vdata::kVDataOk)
        Logger("VDataPool").log("unregister_signal_callback failed", static_cast<std::int16_t>(id), status);
}

}  // namespace plix
