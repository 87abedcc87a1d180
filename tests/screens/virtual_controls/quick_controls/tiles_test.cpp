// The quick-control tiles: the catalogue's codes, how tiles follow their
// items, the tiles with looks of their own, and a tile that cannot keep its
// binding.

#include "screens/virtual_controls/quick_controls/tiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/binding/pools/pools_group4.h"
#include "screens/data/data_items.h"
#include "services/hmi_services.h"
#include "support/calibration_setup.h"
#include "support/set_item.h"
#include "support/log_capture.h"
#include "support/pool_nearly_full.h"
#include "text/text_front_end.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

using talvo::test::Set;

using vz::csm::GridTiles;

// Exercises single tiles without a screen: Make() builds one from the catalogue by its code, and
// the tests change data items and watch the result. A tile can be read in two ways: fillIconData()
// fills a fresh record from the current item values, while info() and available hold what the tile
// last took over from its items. The items are global and outlive a test, so reset() runs before
// and after each one.
class Tiles : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        vz::csm::HmiServices::instance();
        reset();
    }
    void TearDown() override {
        reset();
        CalibrationFolderTest::TearDown();
    }
    // Leaves the app open and the listed signals at zero or false. An item that is not listed
    // here, such as VirtOnePedDrvCtlAval, has to be put back by the test that sets it.
    static void reset() {
        DATA_VC_APP_OPEN.set(true);
        Set(VCDLS_DomeLgtAval, 0);
        Set(Data_DOME_LIGHT_STATE, 0);
        Set(PsngrAirbgCtfVirtCtlAval, 0);
        Set(Data_SPEED_LIMITER_MODE, 0);
        Set(DrvrSeltdSpdLmtrVirtCtlAval, 0);
        Set(Data_ICS_SUSD_SYSTEM_STATES, 0);
        Set(Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS, 0);
        Set(OtltsOffPwrMdSysSts, 0);
        Set(VirtCtlIntrCmptRelCtlAval, 0);
        Data_UGDO_REMOTES_USABLE.set(false);
        Data_UGDO_REMOTE_COUNT.set(0);
    }
};

// A catalogue entry puts its tile in one of two lists, depending on whether it is available when
// made, so both are searched. The lists are local and the returned pointer keeps the tile alive. A
// code without an entry gives null.
std::shared_ptr<plix::GridIcon> Make(std::uint8_t code) {
    GridTiles available;
    GridTiles unavailable;
    for (const auto& entry : vz::csm::TileCatalogue())
        if (entry.typeCode == code) entry.make(available, unavailable);
    return available.empty() ? (unavailable.empty() ? nullptr : unavailable.front()) : available.front();
}

TEST_F(Tiles, EveryCodeFrom1To38MakesOneTileOfThatCodeAndTheRemotesFollowTheirIndex) {
    std::set<int> codes;
    for (const auto& entry : vz::csm::TileCatalogue()) {
        SCOPED_TRACE(static_cast<int>(entry.typeCode));
        codes.insert(entry.typeCode);
        const auto tile = Make(entry.typeCode);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->typeCode, entry.typeCode);
        EXPECT_FALSE(tile->hasUpdateListener());
        const auto* remote = dynamic_cast<const vz::csm::UniversalRemotes*>(tile.get());
        // Code 1 is the first remote, index 0; codes 24 to 30 continue with indexes 1 to 7, hence
        // the 23 taken off.
        if (entry.typeCode == 1 || (entry.typeCode >= 24 && entry.typeCode <= 30)) {
            ASSERT_NE(remote, nullptr);
            EXPECT_EQ(remote->remoteIndex, entry.typeCode == 1 ? 0 : entry.typeCode - 23);
        } else {
            EXPECT_EQ(remote, nullptr);
        }
    }
    // 38 different whole numbers with 1 as the smallest and 38 as the largest leave no gap between
    // them.
    EXPECT_EQ(codes.size(), 38u);
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), 38);
}

// Every tile that names its label by text index fills it with that text,
// in English for display language 0; the speed limiter's second line too.
TEST_F(Tiles, EveryLabelledTileFillsItsEnglishLabel) {
    struct Case {
        std::uint8_t code;
        const char* label;
    };
    // Codes 1, 2 and 24 to 30 are left out: the remotes take their label from the remote store,
    // and tile 2 has an empty one.
    const Case cases[] = {
        {3, "Child Safety Locks"},
        {4, "HUD"},
        {5, "Glove Box Release"},
        {6, "Dome Light"},
        {7, "Power Window Lockout"},
        {8, "Camera"},
        {9, "Traction Control"},
        {10, "Auto High Beam"},
        {11, "Auto Park Assist"},
        {12, "Front Fog Lights"},
        {13, "Rear Fog Lights"},
        {14, "Park Assist"},
        {15, "Rear Automatic Braking"},
        {16, "Motion Sensor"},
        {17, "Hill Descent Control"},
        {18, "WattKeep"},
        {19, "Rear Control Lock"},
        {20, "Charge Port Door"},
        {21, "Seat Massage"},
        {22, "Rear Steering"},
        {31, "Blind Zone Steering Assist"},
        {32, "Lane Centering Assist"},
        {33, "Add Universal Remotes"},
        {34, "Night Vision"},
        {35, "Power Assist Steps"},
        {36, "Speed Limiter"},
        {37, "Passenger Airbag"},
        {38, "Conversation Enhance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        const auto tile = Make(c.code);
        ASSERT_NE(tile, nullptr);
        plix::GroupIconInfo info;
        tile->fillIconData(info);
        EXPECT_EQ(info.label, c.label);
    }
    const auto limiter = Make(36);
    // The mode changes while the tile exists, and the record is new each time, so the status text
    // must come from the item's value at the call.
    for (const auto& [mode, status] : {std::pair<int, const char*>{1, "Manual"}, {2, "Auto"}}) {
        Set(Data_SPEED_LIMITER_MODE, mode);
        plix::GroupIconInfo info;
        limiter->fillIconData(info);
        EXPECT_EQ(info.statusText, status) << mode;
    }
}

TEST_F(Tiles, AToggleTileFollowsItsItemsAndKeepsItsLookWhenItGoesAway) {
    const auto tile = Make(6);  // dome light
    std::vector<bool> told;
    tile->setUpdateListener([&](bool available, const plix::GroupIconInfo&) { told.push_back(available); });
    EXPECT_FALSE(tile->available);

    // Before any valid selection (0) the normal image, and a tap asks for "on".
    Set(VCDLS_DomeLgtAval, 1);
    EXPECT_TRUE(tile->available);
    EXPECT_EQ(tile->info().label, GetCatalogueText(17334));
    EXPECT_EQ(tile->info().normalImage, "11/btn_icn_lights_dome_lights_normal.png");
    EXPECT_EQ(tile->info().pressedImage, "11/btn_icn_lights_dome_lights_pressed.png");
    EXPECT_EQ(tile->info().pressId, 27632);
    // The state changes the tap event along with the picture: 27632 while the tile looks normal,
    // 27631 once it is selected.
    Set(Data_DOME_LIGHT_STATE, 1);
    EXPECT_EQ(tile->info().normalImage, "11/btn_icn_lights_dome_lights_selected.png");
    EXPECT_EQ(tile->info().pressId, 27631);

    Set(VCDLS_DomeLgtAval, 0);
    EXPECT_FALSE(tile->available);
    EXPECT_EQ(tile->info().normalImage, "11/btn_icn_lights_dome_lights_selected.png");
    // One entry for each Set above: availability on, state change, availability off. Registering
    // the listener added no entry of its own.
    EXPECT_EQ(told, (std::vector<bool>{true, true, false}));
}

TEST_F(Tiles, APassengerAirbagTileTestsTheAppItemWithoutBindingIt) {
    const auto tile = Make(37);
    int told = 0;
    tile->setUpdateListener([&](bool, const plix::GroupIconInfo&) { ++told; });
    Set(PsngrAirbgCtfVirtCtlAval, 1);
    ASSERT_EQ(told, 1);
    EXPECT_TRUE(tile->available);
    // The tile has no callback on this item, so nobody is told and available keeps its last value;
    // isAvailable() works the condition out anew and sees the closed app.
    DATA_VC_APP_OPEN.set(false);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(tile->available);
    EXPECT_FALSE(tile->isAvailable());
}

TEST_F(Tiles, ConversationEnhanceStartsSelectedAndOnePedalDriveIsNeverOffered) {
    // -1, the item's value before the first report, is not "off" (2).
    ASSERT_EQ(Data_CONVERSATION_ENHANCE_STATE.value(), -1);
    plix::GroupIconInfo info;
    // The temporary tile lasts until the end of this statement, which is long enough because the
    // result is written into the local record.
    Make(38)->fillIconData(info);
    EXPECT_EQ(info.normalImage, "11/btn_icn_conversation_enhance_selected.png");
    EXPECT_EQ(info.pressId, 27843);

    Set(VirtOnePedDrvCtlAval, 1);
    // Made after its item is already 1, so a tile that followed the item would be available from
    // the start.
    const auto onePedal = Make(2);
    EXPECT_FALSE(onePedal->available);
    EXPECT_TRUE(onePedal->info().label.empty());
    // Put back by hand, since reset() does not cover this item.
    Set(VirtOnePedDrvCtlAval, 0);
}

TEST_F(Tiles, TheSpeedLimiterShowsItsModeAndKeepsItsStatusLineForOtherModes) {
    const auto tile = Make(36);
    Set(DrvrSeltdSpdLmtrVirtCtlAval, 1);
    ASSERT_TRUE(tile->available);
    struct Case {
        int mode;
        const char* image;
        std::string status;
        const char* pressed;
    };
    // Set (on), the pressed and focus picture keeps the on colour.
    const Case cases[] = {
        {0, "11/speed_limiter_alt_home_normal.png", "", "11/speed_limiter_alt_home_pressed.png"},
        {1, "11/speed_limiter_alt_home_selected.png", GetCatalogueText(17327),
         "11/speed_limiter_alt_home_selected_pressed.png"},
        {2, "11/speed_limiter_alt_home_selected.png", GetCatalogueText(17365),
         "11/speed_limiter_alt_home_selected_pressed.png"},
        {4, "", GetCatalogueText(17365), "11/speed_limiter_alt_home_pressed.png"},
    };
    // The cases depend on their order, as one tile goes through them all. Mode 4 clears the normal
    // image but sets no status, so the text of mode 2 before it is still there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Set(Data_SPEED_LIMITER_MODE, c.mode);
        EXPECT_EQ(tile->info().normalImage, c.image);
        EXPECT_EQ(tile->info().statusText, c.status);
        EXPECT_EQ(tile->info().pressedImage, c.pressed);
        EXPECT_EQ(tile->info().pressId, 27825);
    }
}

TEST_F(Tiles, TheOutletsTileSendsTheFirstEventWhoseRuleApplies) {
    const auto tile = Make(18);
    struct Case {
        int moving, outlets, susd;
        std::int32_t event;
    };
    // The first row also meets the outlets and susd conditions, yet movement decides. At rest,
    // outlets 2 and 3 have events of their own, then susd 5 or 6 gives 21291. The last row meets
    // no rule and gets 27866, the same event as when moving.
    const Case cases[] = {
        {1, 2, 5, 27866}, {0, 2, 0, 21293}, {0, 3, 0, 21294}, {0, 0, 5, 21291}, {0, 0, 6, 21291}, {0, 0, 4, 27866},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.moving << " " << c.outlets << " " << c.susd);
        Set(Data_SETTINGS_VEHICLE_MOVEMENT_STATE_STATUS, c.moving);
        Set(OtltsOffPwrMdSysSts, c.outlets);
        Set(Data_ICS_SUSD_SYSTEM_STATES, c.susd);
        plix::GroupIconInfo info;
        tile->fillIconData(info);
        EXPECT_EQ(info.pressId, c.event);
        EXPECT_EQ(info.label, GetCatalogueText(17340));
    }
}

TEST_F(Tiles, RemoteTilesShowTheirChannelAndOnlyTheFirstWhileTheAppIsClosed) {
    vz::csm::UGDOPersistantDataHandler& store = vz::csm::GetUniversalRemoteStore();
    // The store may hold remotes from before, and the checks below rely on the three added here
    // having indexes 0, 1 and 2.
    store.deleteAllRemotes();
    ASSERT_TRUE(store.addRemote(3, 0, 0));
    ASSERT_TRUE(store.addRemote(5, 0, 0));
    ASSERT_TRUE(store.addRemote(8, 0, 0));
    Data_UGDO_REMOTES_USABLE.set(true);
    Data_UGDO_REMOTE_COUNT.set(3);

    std::vector<std::shared_ptr<plix::GridIcon>> remotes;
    // These codes stand for remote indexes 0 to 3. With three remotes stored, index 3 has nothing
    // to show, so code 26 is not offered.
    for (std::uint8_t code : {1, 24, 25, 26}) remotes.push_back(Make(code));
    const auto offered = [&] {
        std::vector<bool> result;
        for (const auto& tile : remotes) result.push_back(tile->available);
        return result;
    };
    EXPECT_EQ(offered(), (std::vector<bool>{true, true, true, false}));
    // The existing tiles react without being made again, so unlike the passenger airbag tile they
    // do follow this item.
    DATA_VC_APP_OPEN.set(false);
    EXPECT_EQ(offered(), (std::vector<bool>{true, false, false, false}));

    EXPECT_EQ(remotes[0]->info().label, store.getRemoteInfo(0).getRemoteName());
    // The picture is named after the channel the remote was added with, 3 here, while the press id
    // is the remote's index, 0.
    EXPECT_EQ(remotes[0]->info().normalImage, "11/btn_icn_ugdo3_normal.png");
    EXPECT_EQ(remotes[0]->info().pressedImage, "11/btn_icn_ugdo3_pressed.png");
    EXPECT_EQ(remotes[0]->info().pressId, 0);
    // Code 25 is index 2, on channel 8. Its tile is no longer available at this point but has kept
    // its look.
    EXPECT_EQ(remotes[2]->info().normalImage, "11/btn_icn_ugdo8_normal.png");
    EXPECT_EQ(remotes[2]->info().pressId, 2);
    // Empties the store again so that later tests do not find these remotes.
    store.deleteAllRemotes();
}

// With the callback pool nearly full, the item's binding takes the last node
// and the tile's unbind entry finds none: the binding is undone at once, so
// nothing of the tile stays on the item once it is gone.
TEST_F(Tiles, ABindingWhoseUnbindEntryCannotBeKeptIsUndone) {
    talvo::test::LogCapture log;
    // Taken before the pool is filled, as the number of callbacks the item must return to.
    const auto before = VirtCtlIntrCmptRelCtlAval.callBacks.count;
    {
        // Declared before the tile, so the tile is destroyed first, while the pool is still nearly
        // full.
        talvo::test::PoolNearlyFull full;
        auto tile = Make(5);
        // Checked while the tile still exists, which shows that the binding was undone during
        // making and not by the destructor.
        EXPECT_EQ(VirtCtlIntrCmptRelCtlAval.callBacks.count, before);
    }
    EXPECT_TRUE(log.contains("[GridPagesIcon] append failed"));
    // The tile is gone by now. A callback left on the item would run here on a destroyed object,
    // so these two calls need no expectation of their own; the second also restores the value.
    Set(VirtCtlIntrCmptRelCtlAval, 1);
    Set(VirtCtlIntrCmptRelCtlAval, 0);
}

}  // namespace
