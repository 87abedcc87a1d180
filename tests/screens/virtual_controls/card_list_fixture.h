#pragma once
// A two-list card screen seen from outside (RotaryFixture): the rows each list
// received, the display type the screen lays out for, touches of row
// elements, rotary turns and the focused stop.

#include <cstdint>
#include <memory>
#include <string>

#include "list_rows.h"
#include "rotary_fixture.h"
#include "screens/virtual_controls/base/two_list_card_screen.h"

namespace talvo::test {

template <typename Logic>
class CardListFixture : public RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        rows.attach(fake);
        displayType(1);
        Data_IS_OVERLAY.set(false);
        FullHmiMode.set(true);
    }
    void build() { logic = std::make_unique<Logic>(); }
    void TearDown() override {
        if (logic && logic->shown) hide(logic->screenId);
        logic.reset();
        vz::csm::SetListScreenDisplayTypeSource(nullptr);
        RotaryFixture::TearDown();
    }

    static void displayType(int type) {
        vz::csm::SetListScreenDisplayTypeSource([type] { return type; });
    }
    void touch(const char* list, int row, const std::string& element) {
        logic->onListRowElementEvent(list, row, "", element);
    }
    static void rotate(int steps) {
        Set(MfcRotarySteps, steps);
        Set(MfcRotarySteps, 0);
    }
    // The focused stop as "<list> <row> <text>", or "(none)".
    std::string focused() {
        std::string list, text;
        std::uint16_t row = 0;
        if (logic->focusModel()->getFocusedItem(list, row, text) < 0) return "(none)";
        return list + " " + std::to_string(row) + " " + text;
    }
    // Every stop in order, walked with the rotary from the first.
    Texts walk() {
        Texts stops;
        const std::size_t count = logic->focusModel()->getStopCount();
        logic->focusModel()->setInitialFocus();
        for (std::size_t i = 0; i < count; ++i) {
            stops.push_back(focused());
            logic->focusModel()->handleRotary(1);
        }
        return stops;
    }

    ListRowRecorder rows;
    std::unique_ptr<Logic> logic;
};

// An id the event-action dispatcher hands on to the statecharts.
constexpr int kModelEvent = 27653;

}  // namespace talvo::test
