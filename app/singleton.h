#pragma once
// Base of the process's services: records the first instance of its type and
// reports, without preventing it, a second construction.

#include <atomic>
#include <string>
#include <typeinfo>

#include "app/log.h"

namespace plix {

// Readable name of a type (demangled where the compiler mangles).
std::string TypeName(const std::type_info& type);

template <typename T>
class Singleton {
public:
    Singleton() {
        Singleton* expected = nullptr;
        if (record().compare_exchange_strong(expected, this)) {
            Logger("Singleton").log("constructor called", TypeName(typeid(T)));
        } else {
            Logger("Singleton").log("ERROR: Multiple Singleton constructor called", TypeName(typeid(T)));
        }
    }

    ~Singleton() {
        Singleton* current = record().load();
        if (current == nullptr) {
            Logger("Singleton").log("ERROR: Multiple Singleton destructor called", TypeName(typeid(T)));
            return;
        }
        // Only the registered instance clears the record; a second instance
        // going away first must not make the first look unregistered.
        if (current == this) record().store(nullptr);
        Logger("Singleton").log("destructor called", TypeName(typeid(T)));
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The registered instance of T, or null.
    static T* registered() { return static_cast<T*>(record().load()); }

private:
    static std::atomic<Singleton*>& record() {
        static std::atomic<Singleton*> instance{nullptr};
        return instance;
    }
};

}  // namespace plix
