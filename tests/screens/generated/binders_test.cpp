// The binders: one log line, one renderer call and one result check each;
// the bind helpers' flags.

#include "screens/generated/binders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "screens/data/screen_enums.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

using talvo::test::FakeRhmi;
using talvo::test::LogCapture;

// Checks what the binder objects and bind helpers send to a recording renderer and to the log. The
// fixture installs the fake renderer before a test and takes it out afterwards, with a log capture
// beside it, so a test acts and then reads both records. The table test calls binders directly
// with one value; later tests bind to an item, where the bind can push at once and set() pushes
// again, and they unbind from that same item before it goes out of scope.
class BindersTest : public ::testing::Test {
protected:
    void SetUp() override { SetRhmiApi(&fake, false); }
    // TearDown runs before the fixture's members are destroyed, so the installed pointer is taken
    // back while fake still exists.
    void TearDown() override { SetRhmiApi(nullptr, false); }

    FakeRhmi fake;
    LogCapture capture;
};

TEST_F(BindersTest, EachBinderLogsCallsAndChecksItsOperation) {
    // One row: call builds a temporary binder and runs it once, log is the single line expected,
    // and calls is the whole renderer record in order, result check included.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* log;
        std::vector<std::string> calls;
    };
    // The wheel-angle rows pin the narrowing to a signed 16-bit value: 70000 - 65536 = 4464 is
    // pushed and logged, while -1 fits and stays -1. An activity value of 0 calls stop instead of
    // start but logs under the same tag.
    const Case cases[] = {
        {"visibility false", [] { rhmi_helpers::VisibilityBinder("img_close")(false); },
         "[setWidgetAlpha] img_close, Invisible",
         {"setWidgetAlpha(img_close, 0)", "inspectResult(0, setWidgetAlpha, Failed, null)"}},
        {"visibility true", [] { rhmi_helpers::VisibilityBinder("img_close")(true); },
         "[setWidgetAlpha] img_close, Visible", {"setWidgetAlpha(img_close, 100)", "inspectResult(0, setWidgetAlpha, Failed, null)"}},
        {"state of a 16-bit enumeration",
         [] { rhmi_helpers::StateBinder<vz::csm::ePinStatus>("pin")(static_cast<vz::csm::ePinStatus>(-1)); },
         "[setStateSelector] pin, -1", {"setStateSelector(pin, -1)", "inspectResult(0, setStateSelector, Failed, null)"}},
        {"state of an 8-bit enumeration",
         [] {
             // A one-byte value has to reach the log as a number; streaming a char-sized integer
             // unconverted would print a character instead of -2.
             rhmi_helpers::StateBinder<vz::csm::eVirtualControlTraction>("tcs")(
                 static_cast<vz::csm::eVirtualControlTraction>(-2));
         },
         "[setStateSelector] tcs, -2", {"setStateSelector(tcs, -2)", "inspectResult(0, setStateSelector, Failed, null)"}},
        {"state of a bool", [] { rhmi_helpers::StateBinder<bool>("flag")(true); }, "[setStateSelector] flag, 1",
         {"setStateSelector(flag, 1)", "inspectResult(0, setStateSelector, Failed, null)"}},
        {"element state", [] { rhmi_helpers::GroupElementStateBinder<int>("grp", "img")(7); },
         "[setGroupElementStateSelector] grp, img, 7",
         {"setGroupElementStateSelector(grp, img, 7)", "inspectResult(0, setGroupElementStateSelector, Failed, null)"}},
        {"element visibility", [] { rhmi_helpers::GroupElementVisibilityBinder("grp", "img")(false); },
         "[setGroupElementAlpha] grp, img, Invisible",
         {"setGroupElementAlpha(grp, img, 0)", "inspectResult(0, setGroupElementAlpha, Failed, null)"}},
        {"group label", [] { rhmi_helpers::GroupElementLabelTextBinder("grp", "lbl")(std::string("Hi")); },
         "[setGroupLabelText] grp, lbl, 0, Hi",
         {"setGroupLabelText(grp, lbl, 0, Hi)", "inspectResult(0, setGroupLabelText, Failed, null)"}},
        {"label", [] { rhmi_helpers::LabelBinder("dyn_name")(std::string("Garage")); }, "[setLabelText] dyn_name, Garage",
         {"setLabelText(dyn_name, 0, Garage)", "inspectResult(0, setLabelText, Failed, null)"}},
        {"progress", [] { rhmi_helpers::ProgressValueBinder("bar")(42); }, "[setProgressBar] bar, 42",
         {"setProgressBar(bar, 42)", "inspectResult(0, setProgressBar, Failed, null)"}},
        {"frame number", [] { rhmi_helpers::FrameNumberBinder("audio_progress")(500); }, "[FrameNumber] audio_progress, 500",
         {"setAnimFrame(audio_progress, 500)", "inspectResult(0, setAnimFrame, Failed, null)"}},
        {"activity started", [] { rhmi_helpers::ActivityIndicatorBinder("busy")(5); },
         "[startStopActivityIndicator] busy, 5",
         {"startActivityIndicator(busy, 5)", "inspectResult(0, startActivityIndicator, Failed, null)"}},
        {"activity stopped", [] { rhmi_helpers::ActivityIndicatorBinder("busy")(0); },
         "[startStopActivityIndicator] busy, 0",
         {"stopActivityIndicator(busy)", "inspectResult(0, stopActivityIndicator, Failed, null)"}},
        {"wheel angle keeps the low 16 bits", [] { rhmi_helpers::WheelAngleBinder("guides")(70000); },
         "[setRvcAngle] guides, 4464, 0", {"setRvcAngle(guides, 4464, 0)", "inspectResult(0, setRvcAngle, Failed, null)"}},
        {"wheel angle negative", [] { rhmi_helpers::WheelAngleBinder("guides")(-1); }, "[setRvcAngle] guides, -1, 0",
         {"setRvcAngle(guides, -1, 0)", "inspectResult(0, setRvcAngle, Failed, null)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both records are emptied per row because the checks below compare for equality and would
        // otherwise see the previous row's entries.
        fake.clearCalls();
        capture.clear();
        c.call();
        EXPECT_EQ(fake.callTexts(), c.calls);
        EXPECT_EQ(capture.lines(), std::vector<std::string>{c.log});
    }
}

TEST_F(BindersTest, AFailedCallIsReportedAndTheBindingStays) {
    fake.setResult("setWidgetAlpha", -1);
    plix::Bindable<bool> item{true};
    const rhmi_helpers::Handle handle = rhmi_helpers::bindVisibility("img_close", item);
    item.set(false);
    // Two failures are expected: the bind pushes the initial true at once, and set(false) pushes
    // again. The second shows that the first failure did not drop the binding.
    EXPECT_EQ(fake.callsTo("inspectResult"),
              (std::vector<std::string>{"-1, setWidgetAlpha, Failed, null", "-1, setWidgetAlpha, Failed, null"}));
    EXPECT_EQ(capture.count("[setWidgetAlpha] img_close, Invisible"), 1u);
    item.unbind(handle);
}

// Off the main thread the binder reaches the do-nothing renderer: it still
// logs its line, and GetRhmiApi logs its own.
TEST_F(BindersTest, OffTheMainThreadNothingReachesTheRenderer) {
    fake.clearCalls();
    // join() waits for the thread to end, so the records are complete when read and are not used
    // by two threads at once.
    std::thread([] { rhmi_helpers::VisibilityBinder("img_close")(true); }).join();
    EXPECT_TRUE(fake.calls().empty());
    EXPECT_TRUE(capture.contains("[setWidgetAlpha] img_close, Visible"));
    EXPECT_TRUE(capture.containsSubstring("[GetRhmiApi] Rhmi Api called from a different thread than expected"));
}

TEST_F(BindersTest, BindFunctionFlagsChooseTheImmediateRunAndTheTable) {
    plix::Bindable<int> item{4};
    std::vector<int> seen;
    auto note = [&](const int& v) { seen.push_back(v); };
    const auto now = rhmi_helpers::bindFunction<int>(item, note, 0x0001);
    EXPECT_EQ(seen, std::vector<int>{4});
    EXPECT_EQ(item.callBacks.count, 1u);
    // With 0x0100 the function does not run during the bind and is stored in
    // noDataChangeCallBacks, which set() runs even when the value stays the same.
    const auto later = rhmi_helpers::bindFunction<int>(item, note, 0x0100);
    EXPECT_EQ(item.noDataChangeCallBacks.count, 1u);
    item.set(4);  // unchanged: only the every-set binding runs
    item.set(6);
    // The first 4 comes from binding now, the second from set(4) through later alone, and the two
    // 6s from set(6), which runs both. A run while binding later would have added another 4.
    EXPECT_EQ(seen, (std::vector<int>{4, 4, 6, 6}));
    item.unbind(now);
    item.unbind(later);
    EXPECT_TRUE(item.callBacks.empty());
    EXPECT_TRUE(item.noDataChangeCallBacks.empty());
}

// The label helper reads the widget's name through the handle at each call.
TEST_F(BindersTest, BindHelpersPushTheCurrentValueAtOnce) {
    plix::Bindable<std::string> text{std::string("A")};
    plix::Bindable<int> frame{3};
    plix::Bindable<vz::csm::ePinStatus> pin{vz::csm::ePinStatus_Filled};
    const char* const label = "dyn_label";
    // Positions matter: the unbinds at the end pair indexes 0 and 1 with text, 2 with frame, and 3
    // and 4 with pin, so each handle goes back to the item that was bound.
    const rhmi_helpers::Handle handles[] = {
        rhmi_helpers::bindLabel(label, text),
        rhmi_helpers::bindGroupLabel("grp", "lbl", text),
        rhmi_helpers::bindFrameNumber("anim", frame),
        rhmi_helpers::bindState("pin", pin),
        rhmi_helpers::GroupElementStateBinder<vz::csm::ePinStatus>::bind("grp", "pin", pin),
    };
    EXPECT_EQ(fake.count("setLabelText"), 1);
    EXPECT_EQ(fake.count("setGroupLabelText"), 1);
    EXPECT_EQ(fake.callsTo("setAnimFrame"), std::vector<std::string>{"anim, 3"});
    EXPECT_EQ(fake.callsTo("setStateSelector"), std::vector<std::string>{"pin, 2"});
    EXPECT_EQ(fake.callsTo("setGroupElementStateSelector"), std::vector<std::string>{"grp, pin, 2"});
    text.set("B");
    // The record has not been cleared since the binds, so the initial push of A still stands in
    // front of B.
    EXPECT_EQ(fake.callsTo("setLabelText"), (std::vector<std::string>{"dyn_label, 0, A", "dyn_label, 0, B"}));
    text.unbind(handles[0]);
    text.unbind(handles[1]);
    frame.unbind(handles[2]);
    pin.unbind(handles[3]);
    pin.unbind(handles[4]);
}

}  // namespace
