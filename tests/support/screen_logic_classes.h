#pragma once
// The classes of the screen logic registered under a screen id, in
// registration order: a stand-in's class name, or the class of a built logic
// without its namespace.

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "plix/screen/bindable_logic.h"
#include "plix/screen/registered_screen_logic.h"

namespace talvo::test {

inline std::string ClassOf(plix::BindableScreenLogic* logic) {
    if (auto* member = dynamic_cast<plix::RegisteredScreenLogic*>(logic)) return member->className();
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*logic).name(), nullptr, nullptr, &status);
    std::string name = status == 0 ? demangled : "other";
    std::free(demangled);
    return name.substr(name.rfind(':') + 1);
}

inline std::vector<std::string> ClassesUnder(const std::string& id) {
    std::vector<std::string> classes;
    for (plix::BindableScreenLogic* logic : plix::BindableScreenLogic::registeredUnder(id)) classes.push_back(ClassOf(logic));
    return classes;
}

}  // namespace talvo::test
