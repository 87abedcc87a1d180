#pragma once
// Vehicle-signal pools: the bindable value of one vehicle signal, named by its
// 16-bit catalogue id. A pool enters itself in the registry of its value type
// and leaves a register/unregister hook pair in GetVDataPoolInitList; once the
// vehicle-data client has connected, the register hook subscribes the signal.
// The client's callback only copies the decoded value and posts it: every
// change that comes from the vehicle happens on the main loop, in decoding
// order.
//
// Defining a pool (in exactly one .cpp; declare it `extern` in a header):
//
//     PLIX_VDATA_POOL(vz::inc::vdata::DM1Name, DM1Name_Pool, 950, 0, true);
//
// The pool object itself is constant-initialised, so any other process-wide
// object may read or bind it whatever the order of static initialisation; the
// registrar that the macro defines beside it does the registration before
// main. A pool with id 0 is never registered.

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/event_loop.h"
#include "plix/binding/bindable.h"
#include "plix/binding/pool_registry.h"
#include "plix/binding/vdata_client.h"
#include "plix/binding/vdata_type_name.h"

// ---------------------------------------------------------------------------
// Registries and connection hooks shared by every pool type (vdata_hooks.cpp).
// They are filled while the globals are built and only read afterwards.

// One entry per vehicle-signal pool: first its register entry, then its
// unregister entry.
using VDataPoolInitEntry = std::pair<std::function<void()>, std::function<void()>>;
using VDataPoolInitList = std::vector<VDataPoolInitEntry>;
VDataPoolInitList& GetVDataPoolInitList();

// Runs every register entry, front to back (once the vehicle-data link is up).
void RegisterVDataPools();
// Runs every unregister entry, front to back (shutdown-prepare).
void UnregisterVDataPools();

// Signal id -> type name of the pool registered under it.
using VDataTypeNameMap = std::map<std::uint16_t, std::string>;
VDataTypeNameMap& GetVDataTypeNameMap();

// Type name -> text setter of the pool of that type announced last.
using VDataTextSetter = std::function<void(const std::string&)>;
using VDataTypeHandlerMap = std::map<std::string, VDataTextSetter>;
VDataTypeHandlerMap& GetVDataTypeHandlerMap();

namespace plix {

namespace vdata_detail {

using vz::inc::vdata::signal_value;
using vz::inc::vdata::vdata_status;

// The non-template work of the pools (vdata_pool.cpp); the template only adds
// what depends on the value type.
using UpdateFunction = void (*)(std::uint16_t, const signal_value&);
using CallbackFunction = vdata_status (*)(std::uint16_t, const signal_value&);
using TextFunction = void (*)(std::uint16_t, const std::string&);
using HookFunction = void (*)(std::uint16_t);

// Logs "Detected" and records the type name and the text setter of the id.
void announce(std::uint16_t id, const std::string& typeName, TextFunction setter);
// Appends the hook pair of the id to GetVDataPoolInitList.
void appendHooks(std::uint16_t id, HookFunction registerHook);
// Subscribes the id with a callback that calls `callback` with the id and the
// decoded value; logs a refusal.
void subscribe(std::uint16_t id, CallbackFunction callback);
// Values of one signal that may wait for the main loop at once; beyond, a
// newer value replaces the newest waiting one, so a flood never grows the
// main loop's queue past this many per signal.
constexpr std::size_t kValuesWaitingPerSignal = 8;
// Posts `update` with the id and a copy of the value to the main loop,
// coalesced by pool as above.
vdata_status post(std::uint16_t id, const signal_value& value, UpdateFunction update);
// The change line: Signal, <id>, Signal_name, <name>, Value, <value>.
void logChange(std::uint16_t id, std::uint16_t recordId, long long value);
void logChange(std::uint16_t id, std::uint16_t recordId, double value);
// Decimal text as std::stol / std::stoi parse it (whitespace, sign, digits,
// rest ignored), limited to the signed 32-bit range; throws
// std::invalid_argument "invalid <fn> argument" or std::out_of_range
// "<fn> argument out of range", <fn> being "stol" or "stoi".
std::int32_t parseInt32(const std::string& text, const char* fn);
// As std::stof; throws "invalid stof argument" / "stof argument out of range".
float parseFloat(const std::string& text);

// The value bytes, little-endian.
inline std::uint32_t low32(const signal_value& v) {
    return static_cast<std::uint32_t>(v.value[0]) | (static_cast<std::uint32_t>(v.value[1]) << 8) |
           (static_cast<std::uint32_t>(v.value[2]) << 16) | (static_cast<std::uint32_t>(v.value[3]) << 24);
}

}  // namespace vdata_detail

// What every vehicle-signal pool type shares.
class VDataPoolCommon {
public:
    // The unregister hook of every pool type: unsubscribes the id; logs
    // "unregister_signal_callback failed" with the id and the status.
    static void unregisterSignal(std::uint16_t id);
};

template <typename T, int N = 0>
class VDataPool : public Bindable<T>, public VDataPoolCommon {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_enum_v<T>,
                  "a vehicle-signal pool holds bool, int, float or an enumeration");

public:
    using Registry = PoolRegistry<std::uint16_t, VDataPool>;
    using signal_value = vz::inc::vdata::signal_value;
    using vdata_status = vz::inc::vdata::vdata_status;

    // Constant-initialised: registers nothing (see Registrar).
    constexpr VDataPool(std::uint16_t id, T initial, bool logChangesFlag = true)
        : Bindable<T>(initial), signalId(id), logChanges(logChangesFlag) {}

    // Registers the pool before main: registry entry, announcement, hook
    // pair. Nothing for id 0.
    class Registrar {
    public:
        explicit Registrar(VDataPool& pool) { pool.registerPool(); }
    };

    // The pools of type T by signal id; entries are added or replaced, never removed.
    static Registry& registry() {
        static Registry pools;
        return pools;
    }

    void registerPool() {
        if (signalId == 0) return;
        registry().set(signalId, this);
        registerVVData(signalId);
        vdata_detail::appendHooks(signalId, &VDataPool::registerSignal);
    }

    static void registerVVData(std::uint16_t id) {
        vdata_detail::announce(id, VDataTypeName<T>::text(), &VDataPool::setFromText);
    }

    // Register hook: the client's callback for the id becomes one that calls
    // onVehicleSignal with the id.
    static void registerSignal(std::uint16_t id) { vdata_detail::subscribe(id, &VDataPool::onVehicleSignal); }

    // The vehicle-data callback, on the client's decoding thread under its
    // decoder lock: copies and posts, nothing else. Always 0.
    static vdata_status onVehicleSignal(std::uint16_t id, const signal_value& value) {
        return vdata_detail::post(id, value, &VDataPool::onSignal);
    }

    // The main-loop update: converts, logs a change, sets (every delivery).
    static void onSignal(std::uint16_t id, const signal_value& value) {
        const T newValue = valueOf(value);
        VDataPool* pool = registry().lookup(id);
        if (pool == nullptr) return;
        if (pool->logChanges && differs(pool->value(), newValue))
            vdata_detail::logChange(id, value.signal_id, logged(newValue));
        pool->set(newValue);
    }

    // Sets the pool registered under the id on the calling thread (no change
    // log); an id without a pool is ignored.
    static void setById(std::uint16_t id, const T& newValue) {
        if (VDataPool* pool = registry().lookup(id)) pool->set(newValue);
    }

    // The same set posted to the main loop: for callers on other threads (the
    // camera-manager message handler).
    static void postSetById(std::uint16_t id, T newValue) {
        PostToMainLoop([id, newValue]() { setById(id, newValue); }, std::string());
    }

    // Sets the pool of the id from a decimal text, at once on the calling
    // thread; throws on a text without digits or out of range.
    static void setFromText(std::uint16_t id, const std::string& text) {
        const T newValue = parse(text);
        if (VDataPool* pool = registry().lookup(id)) pool->set(newValue);
    }

    // The pool's value taken from a decoded value: bool from code 4, int from
    // code 1 and float from code 3 (anything else gives false, 0, 0.0); an
    // enumeration takes the low bits of its width whatever the code.
    static T valueOf(const signal_value& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return v.value_type == vz::inc::vdata::kValueBoolean && v.value[0] != 0;
        } else if constexpr (std::is_same_v<T, int>) {
            return v.value_type == vz::inc::vdata::kValueInteger ? static_cast<int>(vdata_detail::low32(v)) : 0;
        } else if constexpr (std::is_same_v<T, float>) {
            if (v.value_type != vz::inc::vdata::kValueFloat) return 0.0f;
            const std::uint32_t bits = vdata_detail::low32(v);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return f;
        } else {
            using U = std::underlying_type_t<T>;
            return static_cast<T>(static_cast<U>(vdata_detail::low32(v)));
        }
    }

    std::uint16_t signalId;
    bool logChanges;

private:
    static bool differs(const T& current, const T& next) {
        return !(current == next);  // a NaN on either side differs
    }

    static auto logged(const T& v) {
        if constexpr (std::is_same_v<T, float>) {
            return static_cast<double>(v);
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<long long>(static_cast<std::underlying_type_t<T>>(v));
        } else {
            return static_cast<long long>(v);
        }
    }

    static T parse(const std::string& text) {
        if constexpr (std::is_same_v<T, float>) {
            return vdata_detail::parseFloat(text);
        } else if constexpr (std::is_same_v<T, int>) {
            return vdata_detail::parseInt32(text, "stoi");
        } else if constexpr (std::is_same_v<T, bool>) {
            return vdata_detail::parseInt32(text, "stol") != 0;
        } else {
            using U = std::underlying_type_t<T>;
            return static_cast<T>(static_cast<U>(vdata_detail::parseInt32(text, "stol")));
        }
    }
};

}  // namespace plix

// Defines a constant-initialised pool and its registrar (in one .cpp only).
#define PLIX_VDATA_POOL(ValueType, name, id, initial, logChanges)                    \
    ::plix::VDataPool<ValueType, 0> name{(id), static_cast<ValueType>(initial), (logChanges)}; \
    static const ::plix::VDataPool<ValueType, 0>::Registrar name##_registrar_{name}
