#pragma once
// Application charts under test: a fixture that begins a chart, feeds it
// steps (event ids as the view manager forwards them, or simulated time)
// and gives back the listener calls, with the numbers the chart sent to the
// view manager noted among them as "raise N".

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "statechart/model/events/events.h"
#include "support/statechart_harness.h"

namespace apptest {

using Lines = std::vector<std::string>;

// The calls of a, then those of b.
inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A step: an event id (positive) or simulated time passing (wait(ms)).
constexpr int wait(int ms) { return -ms; }

// Stands in for the view manager on the model road: notes every number it
// is sent and drops the event.
class RaiseNotes : public OMReactive {
public:
    RaiseNotes(IOxfActive* context, talvo::test::RecordingZerm& zerm) : OMReactive(context), mZerm(zerm) {}
    bool send(IOxfEvent* event, const IOxfEventGenerationParams&) override {
        if (auto* carrier = dynamic_cast<evG_Event*>(event)) mZerm.note("raise " + std::to_string(carrier->eventId));
        event->dispose();
        return true;
    }
    using OMReactive::send;

private:
    talvo::test::RecordingZerm& mZerm;
};

template <typename Chart>
class AppChartTest : public talvo::test::ChartTest {
protected:
    AppChartTest() { root.setTarget(&notes); }
    ~AppChartTest() override { root.setTarget(nullptr); }

    // Begins the chart and runs it to rest; gives back its start calls.
    Lines begin() {
        chart.startBehavior();
        EXPECT_TRUE(driver.runUntilIdle());
        return zerm.takeCalls();
    }
    // Runs what is queued, then the steps; gives back the calls made.
    Lines run(const std::vector<int>& steps) {
        EXPECT_TRUE(driver.runUntilIdle());
        for (int step : steps) {
            if (step < 0)
                driver.advance(-step);
            else
                chart.forwardEvent(step);
            EXPECT_TRUE(driver.runUntilIdle());
        }
        return zerm.takeCalls();
    }
    // Closes and restarts the chart, letting every timeout fall due, so the
    // next row starts from the open state's default entry; forgets the calls.
    void reset() {
        chart.close();
        chart.restart();
        driver.advance(31000);
        zerm.clear();
        trace.take();
    }

    RaiseNotes notes{context(), zerm};
    Chart chart{context()};
};

}  // namespace apptest
