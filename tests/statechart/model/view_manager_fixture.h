#pragma once
// The view manager under test: parts that note what they are handed among
// the listener calls, a view manager that records what it dispatches, and a
// fixture that sends numbers through the system model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "statechart/model/apps/CApp.h"
#include "statechart/model/events/events.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "support/statechart_harness.h"

namespace vmtest {

using talvo::test::ChartTest;
using talvo::test::RecordingZerm;
using Lines = std::vector<std::string>;
using VM = CViewManager;

inline RecordingZerm* gNotes = nullptr;

inline const char* partName(VM::Part part) {
    switch (part) {
    case VM::Part::ParkAssist: return "apa";
    case VM::Part::Climate: return "climate";
    case VM::Part::Camera: return "camera";
    case VM::Part::VirtualControls: return "vc";
    case VM::Part::SnackBar: return "snackbar";
    }
    return "?";
}

// An application part that notes every event it is handed ("vc 19404")
// among the listener calls, after the skeleton's own handling.
class PartProbe : public CApp {
public:
    PartProbe(VM::Part part, IOxfActive* context) : CApp(context), mName(partName(part)) {}
    int rootStateDispatch() override {
        if (gNotes) gNotes->note(mName + " " + std::to_string(getCurrentEvent()->getId()));
        return CApp::rootStateDispatch();
    }
    static CApp* make(VM::Part part, IOxfActive* context) { return new PartProbe(part, context); }

private:
    std::string mName;
};

// Records every event the view manager dispatches (evA_Event with its
// number), then handles it. Unless asked for, its overlay host is a plain
// region, so that the other regions' sequences hold only their own calls
// (the overlay host's setting icon and snack-bar chart are tested on their
// own).
class ObservedViewManager : public CViewManager {
public:
    explicit ObservedViewManager(IOxfActive* context, bool withOverlayHost = false)
        : CViewManager(context, &PartProbe::make) {
        if (!withOverlayHost) setRegion(Region::OverlayHost, std::make_unique<PlainRegion>(*this));
    }
    int rootStateDispatch() override {
        const IOxfEvent* event = getCurrentEvent();
        std::string seen = std::to_string(event->getId());
        if (auto* forward = dynamic_cast<const evA_Event*>(event)) seen += "(" + std::to_string(forward->eventId) + ")";
        dispatched.push_back(seen);
        return CViewManager::rootStateDispatch();
    }
    Lines dispatched;
};

class ViewManagerTest : public ChartTest {
protected:
    ViewManagerTest() {
        gNotes = &zerm;
        for (int id : {508, 513, 514, 516}) GetSystemModel().setAttribute(id, 0);
    }
    ~ViewManagerTest() override { gNotes = nullptr; }

    // Begins the view manager and runs it to rest; forgets what it did.
    void begin() { begin(vm); }
    void begin(ObservedViewManager& chart) {
        chart.startBehavior();
        root.setTarget(&chart);
        ASSERT_TRUE(driver.runUntilIdle());
        zerm.clear();
        trace.take();
        chart.dispatched.clear();
    }
    // Sends the numbers through the system model, running to rest after each;
    // answers the listener calls (without the model's "log <id>" lines).
    Lines sendAll(std::initializer_list<int> numbers) {
        for (int number : numbers) {
            GetSystemModel().sendEvent(number);
            EXPECT_TRUE(driver.runUntilIdle());
        }
        return zerm.takeCalls();
    }
    // The same without the steering-wheel key owner's 520 calls, which follow
    // Home's claims and releases (tested on their own).
    Lines send(std::initializer_list<int> numbers) { return withoutKeyOwner(sendAll(numbers)); }
    Lines calls() { return withoutKeyOwner(zerm.takeCalls()); }
    static Lines withoutKeyOwner(Lines lines) {
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("handleEvent 520 ", 0) == 0; }),
                    lines.end());
        return lines;
    }
    // The calls without the "log <number>" line the model writes for every
    // number it is sent; the regions' own texts stay.
    static Lines withoutNumberLogs(Lines lines) {
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& l) {
                                       return l.rfind("log ", 0) == 0 && l.size() > 4 &&
                                              std::isdigit(static_cast<unsigned char>(l[4]));
                                   }),
                    lines.end());
        return lines;
    }
    // Sends the numbers one at a time, as send does, and joins the calls.
    Lines sendEach(const std::vector<int>& numbers) {
        Lines all;
        for (int number : numbers) {
            Lines step = send({number});
            all.insert(all.end(), step.begin(), step.end());
        }
        return all;
    }
    // Runs the body on a view manager of its own, begun and at rest.
    template <typename Body>
    void onFresh(Body body) {
        ObservedViewManager fresh(context());
        begin(fresh);
        body(fresh);
        root.setTarget(nullptr);
    }
    void set(int attribute, int value) { GetSystemModel().setAttribute(attribute, value); }

    ObservedViewManager vm{context()};
};

}  // namespace vmtest
