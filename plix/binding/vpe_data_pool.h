#pragma once
// Camera-manager data pools: bindable values registered under the id of the
// camera-manager message that carries them. The message handler sets them by
// id; each set is logged.
//
// Defining a pool (in exactly one .cpp; declare it `extern` in a header):
//
//     VZ_VPE_DATA_POOL(bool, Data_RTC_ALIGNMENT_DRIVING_STRAIGHT, 1055, true);
//
// The pool is constant-initialised, so other process-wide objects may bind it
// whatever the order of static initialisation; the registrar that the macro
// defines beside it enters it in the registry before main.
//
// Threads: the camera-manager messages arrive on their own delivery thread;
// it uses postSetValue so that the set and its callbacks run on the main loop.

#include <cstdint>
#include <string>
#include <utility>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/binding/bindable.h"
#include "plix/binding/pool_registry.h"

namespace vz::csm {

template <typename T>
class VPE_DataPool : public plix::Bindable<T> {
public:
    using Registry = plix::PoolRegistry<std::uint32_t, VPE_DataPool>;

    // Constant-initialised: registers nothing (see Registrar).
    constexpr VPE_DataPool(std::uint32_t poolId, T initial) : plix::Bindable<T>(initial), id(poolId) {}

    class Registrar {
    public:
        explicit Registrar(VPE_DataPool& pool) { pool.registerPool(); }
    };

    // The pools of type T by message id; entries are added or replaced, never removed.
    static Registry& registry() {
        static Registry pools;
        return pools;
    }

    void registerPool() { registry().set(id, this); }

    // Sets the pool registered under the id on the calling thread and logs
    // "Signal , <id>,  Value , <value>"; an id without a pool is ignored
    // silently.
    static void setValue(std::uint32_t id, T value) {
        VPE_DataPool* pool = registry().lookup(id);
        if (pool == nullptr) return;
        pool->set(value);
        plix::Logger("VPE_DataPool").log("Signal ", id, " Value ", value);
    }

    // The same set, posted to the main loop: for the camera-manager delivery thread.
    static void postSetValue(std::uint32_t id, T value) {
        plix::PostToMainLoop([id, value]() { setValue(id, value); }, std::string());
    }

    std::uint32_t id;
};

}  // namespace vz::csm

// Defines a constant-initialised camera-manager pool and its registrar (in one .cpp only).
#define VZ_VPE_DATA_POOL(ValueType, name, id, initial)                                 \
    ::vz::csm::VPE_DataPool<ValueType> name{(id), static_cast<ValueType>(initial)};           \
    static const ::vz::csm::VPE_DataPool<ValueType>::Registrar name##_registrar_{name}
