// The fixture of the generated-screen tests: a recording renderer, a log
// capture and the generated screen set; after each test every screen is hidden
// again and the family's items are put back to a fresh program's values.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screens/generated/generated_screen_set.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace talvo::test {

// The renderer calls a screen made, without the results it inspected.
inline std::vector<std::string> Pushes(const FakeRhmi& fake) {
    std::vector<std::string> out;
    for (const std::string& call : fake.callTexts())
        if (call.rfind("inspectResult(", 0) != 0) out.push_back(call);
    return out;
}

template <void (*ResetItems)()>
class GeneratedScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        ResetItems();
        fake.clearCalls();
    }
    void TearDown() override {
        for (const char* id : vz::csm::GeneratedScreenSet::kScreenIds) plix::BindableScreenLogic::onScreenHidden(id);
        ResetItems();
        SetRhmiApi(nullptr, false);
    }

    std::vector<std::string> show(const char* id) {
        fake.clearCalls();
        plix::BindableScreenLogic::onScreenShown(id);
        return Pushes(fake);
    }

    std::vector<std::string> pushesAfter(const std::function<void()>& change) {
        fake.clearCalls();
        change();
        return Pushes(fake);
    }

    // One change of the items on a shown screen and exactly the renderer
    // calls it makes, in binding order.
    struct ChangeCase {
        const char* screen;
        std::function<void()> change;
        std::vector<std::string> pushes;
    };
    // Each case on its screen freshly shown; the screen is hidden and the
    // items are put back after each.
    void expectChanges(const std::vector<ChangeCase>& cases) {
        for (const ChangeCase& c : cases) {
            SCOPED_TRACE(c.screen);
            show(c.screen);
            EXPECT_EQ(pushesAfter(c.change), c.pushes);
            plix::BindableScreenLogic::onScreenHidden(c.screen);
            ResetItems();
        }
    }

    FakeRhmi fake;
    LogCapture capture;
    vz::csm::GeneratedScreenSet screens;
};

}  // namespace talvo::test
