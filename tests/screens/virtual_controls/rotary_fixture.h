#pragma once
// A virtual-controls screen seen from outside: the renderer is a recording
// fake, the vehicle requests are recorded as the link sees them
// (RequestFixture), the Android side and the statechart model are recorded
// by the app-channel peer. Rotary mode starts on a rotary display with the
// controls active.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm_services.h"
#include "plix/screen/screen_base.h"
#include "support/request_fixture.h"
#include "screens/data/data_items.h"
#include "support/app_channel_recorder.h"
#include "support/fake_rhmi.h"
#include "support/main_loop_runner.h"
#include "support/set_item.h"
#include "vehicle/link/app_channel_adapter.h"

namespace talvo::test {

class RotaryFixture : public RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        SetRhmiApi(&fake, false);
        adapter.init(nullptr);
        MFC_ENABLED.set(true);
        MFC_KEYPRESS.set(true);
        DIALOG_MFC_KEYPRESS.set(false);
        ControlsActive.set(true);
        DrainMainLoop();
        peer.clear();
        fake.clearCalls();
        take();
    }
    void TearDown() override {
        for (const std::string& id : shownIds) plix::BindableScreenLogic::onScreenHidden(id);
        adapter.unInit();
        MFC_KEYPRESS.set(false);
        DIALOG_MFC_KEYPRESS.set(false);
        MFC_ENABLED.set(false);
        ControlsActive.set(true);
        vz::csm::ResetServices();
        DrainMainLoop();
        SetRhmiApi(nullptr, false);
        RequestFixture::TearDown();
    }

    void show(const std::string& id) {
        plix::BindableScreenLogic::onScreenShown(id);
        shownIds.push_back(id);
    }
    void hide(const std::string& id) {
        plix::BindableScreenLogic::onScreenHidden(id);
        shownIds.erase(std::remove(shownIds.begin(), shownIds.end(), id), shownIds.end());
    }
    // One event of the screen, as the renderer's callback hands it over.
    static void event(const std::string& id, int eventId) {
        plix::ScreenBase::dispatchUserInput(id.c_str(), "", std::to_string(eventId));
    }

    // The renderer calls since the last look, result checks left out.
    std::vector<std::string> drawn() {
        std::vector<std::string> calls;
        for (const std::string& call : fake.callTexts())
            if (call.rfind("inspectResult", 0) != 0) calls.push_back(call);
        fake.clearCalls();
        return calls;
    }
    // What the statecharts and the Android side received since the last look.
    std::vector<std::string> modelEvents() {
        DrainMainLoop();
        std::vector<std::string> events = peer.events();
        peer.clear();
        return events;
    }

    FakeRhmi fake;
    AppChannelRecorder peer;
    vz::csm::AppChannelAdapter& adapter = vz::csm::AppChannelAdapter::getInstance();
    std::vector<std::string> shownIds;
};

// The lights-settings id: the event-action dispatcher hands it to the
// Android side ([2, 1, 3, 4]) and not to the statecharts, so it tells the
// dispatcher from the model.
constexpr int kDispatcherOnlyId = 27736;

}  // namespace talvo::test
