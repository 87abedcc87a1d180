#pragma once
// Internal data pools: bindable values that their owners find by a numeric id
// in the registry of the pool's value type. They subscribe to nothing and log
// nothing. Id 0 is registered like any other; a later pool of the same type
// and id takes the entry over.
//
// Defining a pool (in exactly one .cpp; declare it `extern` in a header):
//
//     PLIX_DATA_POOL(int, VMMP_VehMtnMvmtStatAuth, 4983);
//
// The pool is constant-initialised (value zero), so other process-wide objects
// may bind it whatever the order of static initialisation; the registrar that
// the macro defines beside it enters it in the registry before main.
//
// Threads: screen logic binds these pools and its callbacks call the renderer,
// which works only on the main loop. Owners on other threads (the statechart
// thread, the camera-manager delivery thread) use postSetById.

#include <cstdint>
#include <string>
#include <utility>

#include "app/event_loop.h"
#include "plix/binding/bindable.h"
#include "plix/binding/pool_registry.h"

namespace plix {

template <typename T>
class BindableDataPool {
public:
    class Type : public Bindable<T> {
    public:
        using Registry = PoolRegistry<std::uint32_t, Type>;

        // Constant-initialised with T's zero value: registers nothing (see Registrar).
        constexpr explicit Type(std::uint32_t poolId) : Bindable<T>(), id(poolId) {}

        class Registrar {
        public:
            explicit Registrar(Type& pool) { pool.registerPool(); }
        };

        // The pools of type T by id; entries are added or replaced, never removed.
        static Registry& registry() {
            static Registry pools;
            return pools;
        }

        void registerPool() { registry().set(id, this); }

        std::uint32_t id;
    };

    using Registry = typename Type::Registry;

    static Registry& registry() { return Type::registry(); }

    // Sets the pool registered under the id, on the calling thread; an id
    // without a pool is ignored silently.
    static void setById(std::uint32_t id, const T& value) {
        if (Type* pool = registry().lookup(id)) pool->set(value);
    }

    // The same set, posted to the main loop: for owners on other threads.
    static void postSetById(std::uint32_t id, T value) {
        PostToMainLoop([id, value]() { setById(id, value); }, std::string());
    }
};

}  // namespace plix

// Defines a constant-initialised internal pool and its registrar (in one .cpp only).
#define PLIX_DATA_POOL(ValueType, name, id)                      \
    ::plix::BindableDataPool<ValueType>::Type name{(id)};          \
    static const ::plix::BindableDataPool<ValueType>::Type::Registrar name##_registrar_{name}
