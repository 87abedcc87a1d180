// The recording renderer that the screen tests use.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fake_rhmi.h"

namespace {

using talvo::test::FakeRhmi;

// RecordCallback is a plain function and can capture nothing, so its notes go to a global. It
// keeps its content between tests, which is why each user clears it first.
std::vector<std::string> gRaised;

// Notes one raise as type:name:flag, for example "6:6001:0"; a null name becomes "null" and the
// data pointer is ignored.
void RecordCallback(const char* name, plix::RhmiCallbackType type, int flag, void*) {
    gRaised.push_back(std::to_string(type) + ":" + (name != nullptr ? name : "null") + ":" + std::to_string(flag));
}

// Pins the text form that other tests compare with: null pointers read "null", a region is
// bracketed, and a callback is "function" rather than an address, which would differ between runs.
TEST(FakeRhmi, RecordsCallsAsText) {
    FakeRhmi fake;
    plix::RhmiApi& api = fake;
    api.setLabelText("lbl", 0, nullptr);
    api.setImageURL("img", "a.png", 1, 0);
    api.setProgressBar("bar", 42.5f);
    // Called with three arguments but recorded with four: the last one defaults to null.
    api.inspectResult(-1, "setFocus", "failed");
    api.registerCallback(9, &RecordCallback);
    api.setListFocusRow("list", -2);
    api.screenShot("shot", 1, plix::RhmiScreenRegion{-1, 0, 800, 480}, nullptr);
    api.flushRHMI();
    api.setThemeMode(40);  // the other name of the touch deadband's slot
    EXPECT_EQ(fake.callTexts(), (std::vector<std::string>{
                                    "setLabelText(lbl, 0, null)",
                                    "setImageURL(img, a.png, 1, 0)",
                                    "setProgressBar(bar, 42.5)",
                                    "inspectResult(-1, setFocus, failed, null)",
                                    "registerCallback(9, function)",
                                    "setListFocusRow(list, -2)",
                                    "screenShot(shot, 1, [-1 0 800 480], null)",
                                    "flushRHMI()",
                                    "setTouchDeadband(40)",
                                }));
    EXPECT_EQ(fake.count("setImageURL"), 1);
    fake.clearCalls();
    EXPECT_TRUE(fake.calls().empty());
}

TEST(FakeRhmi, KeepsVisibleScreensAndAnswersSetResults) {
    FakeRhmi fake;
    gRaised.clear();
    fake.registerCallback(5, &RecordCallback);
    fake.registerCallback(6, &RecordCallback);
    fake.registerCallback(7, &RecordCallback);

    EXPECT_EQ(fake.showScreen("70000", 0), 0);
    EXPECT_EQ(fake.showScreen("6001", "AlphaAnimationShow"), 0);
    // The result does not follow the order of showing, since 70000 was shown first.
    EXPECT_EQ(fake.visibleScreens(), (std::vector<std::string>{"6001", "70000"}));
    EXPECT_TRUE(gRaised.empty());  // screen callbacks are off by default

    fake.setRaiseScreenCallbacks(true);
    // Hiding raises type 6 and then type 7, both with the screen id as the name.
    EXPECT_EQ(fake.hideScreen("6001"), 0);
    EXPECT_FALSE(fake.isVisible("6001"));
    EXPECT_EQ(gRaised, (std::vector<std::string>{"6:6001:0", "7:6001:0"}));

    // A set failure is returned and also leaves the visible screens as they were, for showing and
    // hiding alike.
    fake.setResult("showScreen", -1);
    EXPECT_EQ(fake.showScreen("7015", 0), -1);
    EXPECT_FALSE(fake.isVisible("7015"));
    fake.setResult("hideScreen", -1);
    EXPECT_EQ(fake.hideScreen("70000", 3), -1);
    EXPECT_TRUE(fake.isVisible("70000"));

    fake.setResult("getStateSelector", 4);
    EXPECT_EQ(fake.getStateSelector("w"), 4);
    // Without a set result the answer is 0.
    EXPECT_EQ(fake.getWidgetAlpha("w"), 0);
}

TEST(FakeRhmi, RaisesRegisteredCallbacksAndAnswersReady) {
    FakeRhmi fake;
    gRaised.clear();
    // raise reports whether a callback was there to call; registering null, as further down, takes
    // it away again.
    EXPECT_FALSE(fake.raise(0, "6001_btn_Press"));
    fake.registerCallback(0, &RecordCallback);
    EXPECT_TRUE(fake.raise(0, "6001_btn_Press", 1));
    EXPECT_EQ(fake.callback(0), &RecordCallback);

    fake.registerCallback(37, &RecordCallback);  // not ready yet: nothing
    EXPECT_EQ(fake.initRHMI(), 0);               // ready now: type 37 at its end
    fake.registerCallback(37, &RecordCallback);  // and at once on registration
    EXPECT_EQ(gRaised, (std::vector<std::string>{"0:6001_btn_Press:1", "37:null:0", "37:null:0"}));

    fake.registerCallback(0, nullptr);
    EXPECT_FALSE(fake.raise(0, "x"));

    // A failed result reaches the message callback as the renderer's report.
    static std::string message;
    // A lambda converts to a function pointer only without captures, so message has to be static
    // to be reachable here.
    fake.registerCallback(9, [](const char*, plix::RhmiCallbackType, int, void* data) {
        message = static_cast<const char*>(data);
    });
    // A result of 0 is no failure and raises nothing.
    fake.inspectResult(0, "setFocus", "failed");
    EXPECT_EQ(message, "");
    fake.inspectResult(-1, "setFocus", "failed");
    EXPECT_EQ(message, "[setFocus] failed, -1");
}

// A hook gets the caller's own pointer and its return value becomes the answer, yet the call is
// still recorded.
TEST(FakeRhmi, HooksSeeRawArgumentsAndAnswerInstead) {
    FakeRhmi fake;
    int rows[2] = {5, 6};
    int seenFirst = 0;
    fake.hooks.updateDynamicListData = [&](const char*, int rowCount, int, void* data) {
        seenFirst = static_cast<int*>(data)[0];
        return rowCount == 2 ? 0 : -1;
    };
    EXPECT_EQ(fake.updateDynamicListData("6001_list", 2, 2, rows), 0);
    EXPECT_EQ(seenFirst, 5);
    // The address changes from run to run, so the expected text is built with the recorder's own
    // formatting.
    EXPECT_EQ(fake.callsTo("updateDynamicListData"),
              std::vector<std::string>{"6001_list, 2, 2, " + FakeRhmi::pointerText(rows)});

    fake.setLocalizedText("TXT_OK", "OK");
    EXPECT_STREQ(fake.getLocalizedText("TXT_OK"), "OK");
    const char* unknown = "TXT_NONE";
    // EXPECT_EQ compares the pointers here: an unknown key comes back as the very argument, not as
    // a copy.
    EXPECT_EQ(fake.getLocalizedTextPlural(unknown, 2), unknown);
    EXPECT_EQ(plix::RhmiVersionText(fake.version()), "100.1.0");
}

}  // namespace
