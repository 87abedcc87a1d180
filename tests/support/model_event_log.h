#pragma once
// Keeps the event ids the system model reports to its listener while it lives.

#include <string>
#include <vector>

#include "statechart/runtime/null_system_zerm.h"
#include "statechart/runtime/system_model.h"

namespace talvo::test {

class ModelEventLog : public NullSystemZerm {
public:
    ModelEventLog() { GetSystemModel().setListener(this); }
    ~ModelEventLog() override { GetSystemModel().setListener(nullptr); }
    void logModelText(const char* text) override { events.emplace_back(text); }
    std::vector<std::string> events;
};

}  // namespace talvo::test
