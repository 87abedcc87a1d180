// The rear-camera overlay alerts: park-assist zone symbols, cross-traffic
// indicators and the pedestrian alert through their gates and layouts.

#include "screens/cameras/rear_view/rvc_upa_rcta_logic.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../camera_fixture.h"
#include "plix/binding/pools/pools_group2.h"

namespace {

using talvo::test::Set;

// Feeds vehicle signals and view states into global pools and reads the overlay's output pools
// back as short strings. The logic under test is never called by the tests: once constructed it
// reacts through its bindings, so it has to exist before a test changes an input. Symbols and
// indicators come in two sets, a plain one and a Vpm one for the top-down layout, and the helpers
// mark the second with a "v". Inputs and outputs are reset around each test because the pools
// outlive the logic.
plix::Bindable<bool>* const kSymbols[] = {&UpaZoneSymbol1,    &UpaZoneSymbol2,    &UpaZoneSymbol3,    &UpaZoneSymbol4,
                                          &UpaZoneSymbol1Vpm, &UpaZoneSymbol2Vpm, &UpaZoneSymbol3Vpm, &UpaZoneSymbol4Vpm};
// Runs parallel to kSymbols, so both need the same order and the eight entries that ShownSymbols
// walks: index 6 is UpaZoneSymbol3Vpm and reads "3v".
const char* const kSymbolNames[] = {"1", "2", "3", "4", "1v", "2v", "3v", "4v"};

// The symbols that are shown, as "2" or "3v".
std::string ShownSymbols() {
    std::string shown;
    for (int i = 0; i < 8; ++i)
        if (kSymbols[i]->value()) shown += std::string(shown.empty() ? "" : " ") + kSymbolNames[i];
    return shown;
}

// "L" / "Lv" / "R" / "Rv" for the indicators that are shown.
std::string ShownIndicators() {
    std::string shown;
    auto add = [&](bool on, const char* name) {
        if (on) shown += std::string(shown.empty() ? "" : " ") + name;
    };
    add(RctaLeftIndicator.value(), "L");
    add(RctaLeftIndicatorVpm.value(), "Lv");
    add(RctaRightIndicator.value(), "R");
    add(RctaRightIndicatorVpm.value(), "Rv");
    return shown;
}

class RvcAlerts : public talvo::test::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        ResetAlertInputs();
        // Built after the reset, so that its bindings first run on neutral inputs.
        logic = std::make_unique<vz::csm::RvcUpaAndRctaLogic>();
    }
    void TearDown() override {
        logic.reset();
        ResetAlertInputs();
        CameraFixture::TearDown();
    }
    static void ResetAlertInputs() {
        Set(UpaSymbols, 0);
        Set(RPCM_VISUAL_ALERT, 0);
        Set(RrPedtrnClsnMtgnVisAlrtReq, 0);
        // The neutral value of the two indicator signals is 1, not 0: a 0 shows the indicator
        // steadily.
        Set(RrCrsTrfcAlrtLftIndCtrl, 1);
        Set(RrCrsTrfcAlrtRgIndCtrl, 1);
        VwgVwprtStsTopDnVwActv.set(false);
        VGVS_TrlrActv.set(false);
        ButtonStateType.set(vz::csm::ButtonStatetypeUtility{});
        UpaDiagnosticEnabled.set(false);
        RctaLeftFlashPeriod.set(0);
        RctaRightFlashPeriod.set(0);
        // The logic leaves the level standing when the alert ends, so it has to be cleared here or
        // it would carry over into the next test.
        RearPedestrianAlertLevel.set(0);
        for (plix::Bindable<bool>* item : kSymbols) item->set(false);
    }
    std::unique_ptr<vz::csm::RvcUpaAndRctaLogic> logic;
};

// The first two rows show a symbol, in the plain and in the Vpm layout. The others each close one
// gate (hitch view, trailer guidelines, viewport 7) or use a symbol, 6, that has no zone, and
// expect nothing.
TEST_F(RvcAlerts, ZoneSymbolShowsInItsLayoutThroughTheGates) {
    struct Case {
        const char* name;
        bool standard;
        int viewport;
        bool topDown;
        bool trailer;
        int hitch;
        int symbol;
        const char* shown;
    };
    const Case cases[] = {
        {"standard camera", true, 0, false, false, 0, 1, "1"},
        {"top-down layout", false, 5, true, false, 0, 3, "3v"},
        {"hitch view", true, 0, false, false, 1, 2, ""},
        {"trailer guidelines shown", true, 0, false, true, 0, 2, ""},
        {"rear overhead is no UPA view", false, 7, false, false, 0, 2, ""},
        {"unknown symbol", true, 0, false, false, 0, 6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandardRvcActive.set(c.standard);
        Set(VwgVwprtSts, c.viewport);
        VwgVwprtStsTopDnVwActv.set(c.topDown);
        VGVS_TrlrActv.set(c.trailer);
        vz::csm::ButtonStatetypeUtility buttons;
        buttons.hitchView = c.hitch;
        ButtonStateType.set(buttons);
        Set(UpaSymbols, c.symbol);
        EXPECT_EQ(ShownSymbols(), c.shown);
        // The logic is still alive here and reacts to these writes. StandardRvcActive and the
        // viewport are not part of the reset, which is why each row sets both.
        ResetAlertInputs();
    }
}

TEST_F(RvcAlerts, OverlayOffClearsEverythingAndFreezesTheSymbols) {
    Set(UpaSymbols, 2);
    Set(RrCrsTrfcAlrtLftIndCtrl, 0);
    Set(RPCM_VISUAL_ALERT, 1);
    EXPECT_EQ(ShownSymbols(), "2");
    EXPECT_EQ(ShownIndicators(), "L");
    EXPECT_TRUE(RearPedestrianAlert.value());
    RvcOverlayEnabled.set(false);
    EXPECT_EQ(ShownSymbols(), "");
    EXPECT_EQ(ShownIndicators(), "");
    EXPECT_FALSE(RearPedestrianAlert.value());
    Set(UpaSymbols, 4);
    EXPECT_EQ(ShownSymbols(), "") << "a new symbol leaves the symbols as they were";
}

// A signal of 2 flashes with period 10, 0 shows the indicator steadily with period 0, and 3 clears
// its side and shows nothing. Viewport 7 lets the indicators through although it blocks the
// park-assist symbols.
TEST_F(RvcAlerts, CrossTrafficIndicatorsSteadyOrFlashing) {
    StandardRvcActive.set(false);
    Set(VwgVwprtSts, 7);
    Set(UpaSymbols, 2);
    Set(RrCrsTrfcAlrtLftIndCtrl, 2);
    EXPECT_EQ(ShownIndicators(), "L");
    EXPECT_EQ(RctaLeftFlashPeriod.value(), 10);
    EXPECT_EQ(ShownSymbols(), "") << "no park-assist symbols in the rear overhead view";
    Set(RrCrsTrfcAlrtLftIndCtrl, 0);
    EXPECT_EQ(ShownIndicators(), "L");
    EXPECT_EQ(RctaLeftFlashPeriod.value(), 0);
    Set(RrCrsTrfcAlrtRgIndCtrl, 2);
    Set(RrCrsTrfcAlrtLftIndCtrl, 3);
    EXPECT_EQ(ShownIndicators(), "R") << "an unknown value leaves the cleared left side";
    EXPECT_EQ(RctaLeftFlashPeriod.value(), 0);
    // The lit indicator moves to the Vpm set at once, without a new traffic signal.
    VwgVwprtStsTopDnVwActv.set(true);
    EXPECT_EQ(ShownIndicators(), "Rv");
    vz::csm::ButtonStatetypeUtility hitch;
    hitch.hitchView = 1;
    ButtonStateType.set(hitch);
    EXPECT_EQ(ShownIndicators(), "");
}

// A 1 on RPCM_VISUAL_ALERT raises the alert at level 0; with both signals at 2 the level becomes
// 1. Both signals at 0 end the alert but leave the level at 1, so the level alone does not tell
// that an alert is on.
TEST_F(RvcAlerts, PedestrianAlertRedWinsAndTheLevelStays) {
    Set(RPCM_VISUAL_ALERT, 1);
    EXPECT_TRUE(RearPedestrianAlert.value());
    EXPECT_EQ(RearPedestrianAlertLevel.value(), 0);
    Set(RrPedtrnClsnMtgnVisAlrtReq, 2);
    Set(RPCM_VISUAL_ALERT, 2);
    EXPECT_EQ(RearPedestrianAlertLevel.value(), 1);
    Set(RrPedtrnClsnMtgnVisAlrtReq, 0);
    Set(RPCM_VISUAL_ALERT, 0);
    EXPECT_FALSE(RearPedestrianAlert.value());
    EXPECT_FALSE(RearPedestrianAlertVpm.value());
    EXPECT_EQ(RearPedestrianAlertLevel.value(), 1);
}

TEST_F(RvcAlerts, ConstructionRunsItsBindingsOnce) {
    // Assigning straight away would construct the new logic while the old one was still bound, and
    // the old one's log lines could be counted too.
    logic.reset();
    log.clear();
    logic = std::make_unique<vz::csm::RvcUpaAndRctaLogic>();
    EXPECT_EQ(logged("[RvcUpaAndRctaLogic] RearPedestrainVisibility"), 3);
    EXPECT_EQ(logged("[RvcUpaAndRctaLogic] sendUpaDidStatement"), 1);
    EXPECT_EQ(logged("[RvcUpaAndRctaLogic] updateDidAdjustments"), 1);
    EXPECT_EQ(static_cast<int>(RrCrsTrfcAlrtLftIndCtrl.value()), 1);
    EXPECT_EQ(RvcOverlayFlashPeriod.value(), 10);
}

TEST_F(RvcAlerts, DiagnosticAdjustmentSuppressesTheSymbols) {
    Set(UpaSymbols, 1);
    UpaAdjustmentRequest.set(false);
    EXPECT_EQ(ShownSymbols(), "1") << "without diagnostics the adjustment does nothing";
    UpaDiagnosticEnabled.set(true);
    UpaAdjustmentRequest.set(false);
    EXPECT_TRUE(UpaSymbolsSuppressed.value());
    EXPECT_EQ(ShownSymbols(), "");
    // The symbol comes back without a new UpaSymbols signal, so lifting the suppression evaluates
    // the stored value again.
    UpaAdjustmentRequest.set(true);
    EXPECT_FALSE(UpaSymbolsSuppressed.value());
    EXPECT_EQ(ShownSymbols(), "1");
}

}  // namespace
