#pragma once
// The sample project in the Qt renderer with the screen logic attached: the
// logic reaches the renderer through the interface, and the renderer's
// callbacks (user input, the screens shown and hidden) come back through the
// screen dispatcher. deliverToApplication() lets posted work and queued
// widget callbacks reach the logic. The including file defines
// TALVO_SAMPLE_DIR.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plix/screen/bindable_logic.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/rhmi_callbacks.h"
#include "renderer/sample_project_fixture.h"
#include "test_paths.h"

namespace talvo::test {

class SampleLogicTest : public SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        if (HasFatalFailure()) return;
        SetRhmiApi(&renderer, false);
        for (int type : callbackTypes) ASSERT_EQ(renderer.registerCallback(type, &plix::RhmiCallbacks::dispatch), 0);
    }
    void TearDown() override {
        for (int type : callbackTypes) renderer.registerCallback(type, nullptr);
        SetRhmiApi(nullptr, false);
        SampleProjectTest::TearDown();
    }

    // The callback types the screen dispatcher takes: set in the test's
    // constructor when a screen needs more than the usual three.
    std::vector<int> callbackTypes{0, 5, 6};
};

// Binds nothing: only lets the renderer's show and hide of a screen reach
// the dispatcher, so a test can see the screen's state there.
class ShownProbe : public plix::BindableScreenLogic {
public:
    explicit ShownProbe(const std::string& id) : plix::BindableScreenLogic(id) {}
    void onScreenShow() override {}
    void onScreenHide() override {}
};

}  // namespace talvo::test
