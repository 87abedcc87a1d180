// Routing of the renderer-interface proxy: which target each routing class
// calls and how it combines their results.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plix/screen/rhmi_proxy.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

using plix::RhmiApi;
using plix::RhmiResult;
using plix::RtosRhmiProxy;
using talvo::test::FakeRhmi;
using talvo::test::LogCapture;

// The table fixes how two optional integers become one. Only 0 counts as success and the outcome
// is 0 or -1: in AND mode a primary of 7 beside a secondary of 0 gives -1, and in OR mode -1 and 3
// give -1, not 3. With no result set at all the answer is -1 in both modes.
TEST(RhmiResult, CombinesOnlyTheResultsThatArePresent) {
    struct Case {
        bool orMode;
        // False means the setter is not called for that row, so the number beside it is only a
        // filler. The first rows carry 0 there and still expect -1, since an absent result must
        // not pass for a success.
        bool hasPrimary;
        int primary;
        bool hasSecondary;
        int secondary;
        int expected;
    };
    const std::vector<Case> cases = {
        {false, false, 0, false, 0, -1}, {true, false, 0, false, 0, -1},   // nothing called
        {false, true, 0, false, 0, 0},   {false, false, 0, true, -1, -1},  // one target
        {false, true, 0, true, 0, 0},    {false, true, 0, true, -1, -1},   // AND
        {false, true, 7, true, 0, -1},   {true, true, -1, true, 0, 0},     // OR
        {true, true, 0, true, -1, 0},    {true, true, -1, true, 3, -1},
    };
    for (const Case& c : cases) {
        RhmiResult result(c.orMode);
        if (c.hasPrimary) result.setPrimaryResult(c.primary);
        if (c.hasSecondary) result.setSecondaryResult(c.secondary);
        EXPECT_EQ(result.result(), c.expected)
            << "or=" << c.orMode << " primary=" << c.hasPrimary << "/" << c.primary << " secondary=" << c.hasSecondary
            << "/" << c.secondary;
    }
    // A primary that was never called already counts as not succeeded; setting 0 turns the
    // predicate off.
    RhmiResult notCalled(false);
    EXPECT_TRUE(notCalled.primaryNotSucceeded());
    notCalled.setPrimaryResult(0);
    EXPECT_FALSE(notCalled.primaryNotSucceeded());
}

// One routed call with the answers its targets are told to give and what must come out. Both
// routing tests use it, but the one with a shared object reads neither secondaryAnswer nor
// secondaryCalls.
struct RouteCase {
    const char* label;
    const char* operation;                     // name the fakes record
    std::function<int(RhmiApi&)> call;         // the call made on the proxy
    int primaryAnswer;
    int secondaryAnswer;
    bool listed;                               // "Sec" is a secondary screen
    int expected;
    // The counts separate classes whose results agree: with both targets answering 0, fan-out and
    // fallback both return 0, but fan-out calls the secondary once and fallback not at all.
    int primaryCalls;
    int secondaryCalls;
};

int ShowSec(RhmiApi& api) { return api.showScreen("Sec", 0); }
int ShowMain(RhmiApi& api) { return api.showScreen("Main", 0); }

// Each row runs on new fakes and a new proxy, so neither call counts nor the list of secondary
// screens carry over from the row before.
TEST(RtosRhmiProxy, RoutesEachClassToDistinctTargets) {
    const auto label = [](RhmiApi& api) { return api.setLabelText("lbl", 0, "Hi"); };
    const auto dimming = [](RhmiApi& api) { return api.setDimmingViewAlpha("dim", 50); };
    const auto remote = [](RhmiApi& api) { return api.showRemoteScreen(1, nullptr); };
    const auto focus = [](RhmiApi& api) { return api.setInitialFocus("Sec", 1, 1); };
    const auto input = [](RhmiApi& api) { return api.handleUserInput(7); };
    const auto version = [](RhmiApi& api) { return api.queryVersionString(0); };
    const auto hideByName = [](RhmiApi& api) { return api.hideScreen("Main", "Fade"); };

    // Two calls with the same answers, -1 from the primary and 0 from the secondary, show the
    // difference between fallback and screen routing. showRemoteScreen returns 0, as the secondary
    // makes up for the failure. showScreen("Main") also tries the secondary, yet keeps the
    // primary's -1. queryVersionString returns 0 although both targets answer -1, so its result
    // says nothing about success.
    const std::vector<RouteCase> cases = {
        {"fan-out AND, both fine", "setLabelText", label, 0, 0, false, 0, 1, 1},
        {"fan-out AND, secondary fails", "setLabelText", label, 0, -1, false, -1, 1, 1},
        {"fan-out OR, secondary fails", "setDimmingViewAlpha", dimming, 0, -1, false, 0, 1, 1},
        {"fan-out OR, both fail", "setDimmingViewAlpha", dimming, -1, -1, false, -1, 1, 1},
        {"fallback OR, primary fine", "showRemoteScreen", remote, 0, 0, false, 0, 1, 0},
        {"fallback OR, primary fails", "showRemoteScreen", remote, -1, 0, false, 0, 1, 1},
        {"fallback OR, both fail", "showRemoteScreen", remote, -1, -1, false, -1, 1, 1},
        {"screen-routed, primary fine", "showScreen", ShowMain, 0, 0, false, 0, 1, 0},
        {"screen-routed, primary -1 stays -1", "showScreen", ShowMain, -1, 0, false, -1, 1, 1},
        {"screen-routed, hide by animation name", "hideScreen", hideByName, -1, 0, false, -1, 1, 1},
        {"screen-routed, secondary screen", "showScreen", ShowSec, 0, -1, true, -1, 0, 1},
        {"screen-routed, secondary screen fine", "showScreen", ShowSec, -1, 0, true, 0, 0, 1},
        {"screen-routed fan-out, not listed", "setInitialFocus", focus, 0, 0, false, 0, 1, 1},
        {"screen-routed fan-out, listed", "setInitialFocus", focus, -1, 0, true, 0, 0, 1},
        {"primary only, fine", "handleUserInput", input, 0, 0, false, 0, 1, 0},
        {"primary only, fails", "handleUserInput", input, -1, 0, false, -1, 1, 0},
        {"fan-out result 0", "queryVersionString", version, -1, -1, false, 0, 1, 1},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.label);
        FakeRhmi primary;
        FakeRhmi secondary;
        primary.setResult(c.operation, c.primaryAnswer);
        secondary.setResult(c.operation, c.secondaryAnswer);
        RtosRhmiProxy proxy;
        proxy.update(&primary, &secondary);
        if (c.listed) proxy.addSecondaryScreen("Sec");

        EXPECT_EQ(c.call(proxy), c.expected);
        EXPECT_EQ(primary.count(c.operation), c.primaryCalls);
        EXPECT_EQ(secondary.count(c.operation), c.secondaryCalls);
    }
}

// With one renderer in both roles a call must not arrive twice. The rows reuse the routing
// classes, but fan-out and fallback now stop after the first call and its answer comes back
// unchanged, -1 as -1, in the OR classes too.
TEST(RtosRhmiProxy, ReachesOneObjectUsedTwiceExactlyOnce) {
    const auto label = [](RhmiApi& api) { return api.setLabelText("lbl", 0, "Hi"); };
    const auto image = [](RhmiApi& api) { return api.setImageURL("img", "a.png", 0, 0); };
    const auto remote = [](RhmiApi& api) { return api.hideRemoteScreen(2); };
    const auto focus = [](RhmiApi& api) { return api.setInitialFocus("Main", 1, 1); };

    const std::vector<RouteCase> cases = {
        {"fan-out AND passes the result through", "setLabelText", label, -1, 0, false, -1, 1, 0},
        {"fan-out AND success", "setLabelText", label, 0, 0, false, 0, 1, 0},
        {"fan-out OR", "setImageURL", image, -1, 0, false, -1, 1, 0},
        {"fallback OR", "hideRemoteScreen", remote, -1, 0, false, -1, 1, 0},
        {"screen-routed, failing", "showScreen", ShowMain, -1, 0, false, -1, 1, 0},
        {"screen-routed, secondary screen", "showScreen", ShowSec, 0, 0, true, 0, 1, 0},
        {"screen-routed fan-out", "setInitialFocus", focus, 0, 0, false, 0, 1, 0},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.label);
        FakeRhmi renderer;
        renderer.setResult(c.operation, c.primaryAnswer);
        RtosRhmiProxy proxy;
        proxy.update(&renderer, &renderer);
        if (c.listed) proxy.addSecondaryScreen("Sec");

        EXPECT_EQ(c.call(proxy), c.expected);
        // primaryCalls is the total for the shared object here, so a second delivery through the
        // secondary role would show as 2.
        EXPECT_EQ(renderer.count(c.operation), c.primaryCalls);
    }

    // A secondary screen is routed through the secondary step only.
    RtosRhmiProxy proxy;
    FakeRhmi renderer;
    proxy.update(&renderer, &renderer);
    proxy.addSecondaryScreen("Sec");
    // For each of the two names exactly one predicate holds, even though both roles are the same
    // object: routing goes by the name, not by the target.
    EXPECT_FALSE(proxy.routesToPrimary("Sec"));
    EXPECT_TRUE(proxy.routesToSecondary("Sec"));
    EXPECT_TRUE(proxy.routesToPrimary("Main"));
    EXPECT_FALSE(proxy.routesToSecondary("Main"));
}

// These getters return data, not a success code, so nothing is combined: the first target present
// answers and its value is returned as it is. 73 would count as a failure in the combining
// classes.
TEST(RtosRhmiProxy, FirstPresentPassesValuesThrough) {
    FakeRhmi primary;
    FakeRhmi secondary;
    primary.setResult("getWidgetAlpha", 73);
    primary.setResult("getStateSelector", 3);
    primary.setResult("getDynamicListElementVisible", 1);
    primary.setVersion({100, 1, 0});
    primary.setLocalizedText("TXT_OK", "Okay");
    secondary.setResult("getWidgetAlpha", 5);

    RtosRhmiProxy proxy;
    proxy.update(&primary, &secondary);
    EXPECT_EQ(proxy.getWidgetAlpha("w"), 73);
    EXPECT_EQ(proxy.getStateSelector("w"), 3);
    EXPECT_EQ(proxy.getDynamicListElementVisible("list", 1, "el"), 1);
    EXPECT_EQ(plix::RhmiVersionText(proxy.version()), "100.1.0");
    EXPECT_STREQ(proxy.getLocalizedText("TXT_OK"), "Okay");
    EXPECT_EQ(proxy.applyImageUrl("a.png"), "a.png");
    EXPECT_EQ(secondary.calls().size(), 0u);

    // Without a primary the secondary answers.
    proxy.update(nullptr, &secondary);
    EXPECT_EQ(proxy.getWidgetAlpha("w"), 5);
    // The secondary alone also takes screen-routed calls.
    EXPECT_EQ(proxy.showScreen("Main", 0), 0);
    EXPECT_TRUE(secondary.isVisible("Main"));
}

// update() is never called here, and each call must still return a defined value: -1 for
// operations that report success, 0 for the version query and the two reserved ones, null for
// texts and the unchanged argument for an image URL. Callers therefore have to handle a null text.
TEST(RtosRhmiProxy, WithoutTargetsGivesTheFixedAnswers) {
    LogCapture log;
    RtosRhmiProxy proxy;
    EXPECT_EQ(proxy.setLabelText("lbl", 0, "x"), -1);
    EXPECT_EQ(proxy.showScreen("Main", 0), -1);
    EXPECT_EQ(proxy.showRemoteScreen(0, nullptr), -1);
    EXPECT_EQ(proxy.handleUserInput(3), -1);
    EXPECT_EQ(proxy.getWidgetAlpha("w"), -1);
    EXPECT_EQ(proxy.queryVersionString(0), 0);
    EXPECT_EQ(proxy.reservedOperationA(), 0);
    EXPECT_EQ(proxy.reservedOperationB(), 0);
    EXPECT_EQ(plix::RhmiVersionText(proxy.version()), "0.0.0");
    EXPECT_EQ(proxy.getLocalizedText("TXT"), nullptr);
    EXPECT_EQ(proxy.getLocalizedTextPlural("TXT", 2), nullptr);
    EXPECT_EQ(proxy.applyImageUrl("img/a.png"), "img/a.png");

    proxy.inspectResult(-1, "setFocus", "failed");
    // Compares the complete capture, which started before the proxy was built: the calls above log
    // nothing and only inspectResult() reports the absent target.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[RhmiProxy] ERROR: RhmiApi is not initialized"});
}

TEST(RtosRhmiProxy, MapsImageUrlsOncePerCall) {
    FakeRhmi primary;
    FakeRhmi secondary;
    RtosRhmiProxy proxy;
    proxy.update(&primary, &secondary);

    int mapperRuns = 0;
    // Runs before the fan-out, so both targets get the same mapped text from one run. Mapping per
    // target would raise the count to 2.
    proxy.setUrlMapper([&mapperRuns](std::string url) {
        ++mapperRuns;
        return url + "?v=2";
    });
    EXPECT_EQ(proxy.setImageURL("img", "icons/a.png", 1, 0), 0);
    EXPECT_EQ(mapperRuns, 1);
    EXPECT_EQ(primary.callsTo("setImageURL"), std::vector<std::string>{"img, icons/a.png?v=2, 1, 0"});
    EXPECT_EQ(secondary.callsTo("setImageURL"), std::vector<std::string>{"img, icons/a.png?v=2, 1, 0"});

    // A null URL counts as empty; the mapper still sees it.
    proxy.setImageURL("img", nullptr, 0, 0);
    EXPECT_EQ(mapperRuns, 2);
    // Null reaches the mapper as an empty text, so only the suffix arrives at the renderer.
    EXPECT_EQ(primary.callsTo("setImageURL").back(), "img, ?v=2, 0, 0");

    // The mapper is the proxy's own: it is never forwarded, and an empty one clears it.
    EXPECT_EQ(primary.count("setUrlMapper"), 0);
    proxy.setUrlMapper(nullptr);
    proxy.setImageURL("img", "b.png", 0, 0);
    EXPECT_EQ(primary.callsTo("setImageURL").back(), "img, b.png, 0, 0");

    // Fan-out OR: one renderer that takes the image is enough.
    primary.setResult("setImageURL", -1);
    EXPECT_EQ(proxy.setImageURL("img", "c.png", 0, 0), 0);
}

// "Cluster2" and "Clust" rule out a prefix match in either direction. No target is installed, so
// the list belongs to the proxy and can be filled before update().
TEST(RtosRhmiProxy, SecondaryScreenNamesMatchWholeAndCaseSensitive) {
    RtosRhmiProxy proxy;
    proxy.addSecondaryScreen("Cluster");
    EXPECT_TRUE(proxy.isSecondaryScreen("Cluster"));
    EXPECT_FALSE(proxy.isSecondaryScreen("cluster"));
    EXPECT_FALSE(proxy.isSecondaryScreen("Cluster2"));
    EXPECT_FALSE(proxy.isSecondaryScreen("Clust"));
    EXPECT_FALSE(proxy.isSecondaryScreen(""));
}

TEST(RtosRhmiProxy, ForwardsArgumentsUnchanged) {
    FakeRhmi primary;
    FakeRhmi secondary;
    RtosRhmiProxy proxy;
    proxy.update(&primary, &secondary);
    int rows[3] = {1, 2, 3};
    proxy.updateDynamicListData("6001_list", 3, 3, rows);
    proxy.setWidgetPos("6001_VC_HomeScroll", 629, 245);
    proxy.configureValues(4, 3, 12);
    // The text of the address, not of the elements: the targets must be handed the caller's own
    // array, not a copy of it.
    const std::string rowsText = FakeRhmi::pointerText(rows);
    for (const FakeRhmi* target : {&primary, &secondary}) {
        // Both targets are compared with the whole list, so order matters and an extra call fails
        // too. The parentheses keep the macro from splitting the braced list at its commas.
        EXPECT_EQ(target->callTexts(), (std::vector<std::string>{
                                           "updateDynamicListData(6001_list, 3, 3, " + rowsText + ")",
                                           "setWidgetPos(6001_VC_HomeScroll, 629, 245)",
                                           "configureValues(4, 3, 12)",
                                       }));
    }
}

}  // namespace
