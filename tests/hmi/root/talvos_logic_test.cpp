#include "hmi/root/talvos_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/bindable_logic.h"
#include "support/calibration_setup.h"

namespace {

std::vector<std::string> ClassesUnder(const std::string& id) {
    std::vector<std::string> classes;
    for (plix::BindableScreenLogic* logic : plix::BindableScreenLogic::registeredUnder(id)) {
        auto* member = dynamic_cast<vz::csm::RegisteredScreenLogic*>(logic);
        classes.push_back(member != nullptr ? member->className() : "other");
    }
    return classes;
}

class TalvosLogicTest : public talvo::test::CalibrationFolderTest {
protected:
    void TearDown() override { DestroyTalvosLogic(); }
};

TEST_F(TalvosLogicTest, RegistersGeneratedLogicFirstThenMembersInTableOrder) {
    EXPECT_EQ(GetTalvosLogic(), nullptr);
    CreateTalvosLogic();
    vz::csm::TalvosLogic* root = GetTalvosLogic();
    ASSERT_NE(root, nullptr);
    CreateTalvosLogic();
    EXPECT_EQ(GetTalvosLogic(), root) << "a second creation changes nothing";

    struct Case {
        const char* id;
        std::vector<std::string> classes;
    };
    for (const Case& c :
         {Case{"6001", {"Screen_6001", "ics_virtual_controls_controls_home"}},
          Case{"9033", {"Screen_9025", "Hvac_Left_Seats_Flyouts"}},
          Case{"6086", {"Screen_6086", "ics_virtualcontrols_program_modes_dialog"}},
          Case{"8021", {"ics_camera_smart_controls"}}, Case{"70000", {"ics_development_home"}}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ClassesUnder(c.id), c.classes);
    }

    DestroyTalvosLogic();
    EXPECT_EQ(GetTalvosLogic(), nullptr);
    EXPECT_TRUE(ClassesUnder("6001").empty());
    DestroyTalvosLogic();
}

TEST_F(TalvosLogicTest, CountryCode92TurnsOffVehiclePositionLogging) {
    struct Case {
        const char* overrides;
        bool logged;
    };
    for (const Case& c : {Case{"COUNTRY_CODE:92\n", false}, Case{"", true}, Case{"COUNTRY_CODE:7\n", true}}) {
        SCOPED_TRACE(c.overrides);
        table().clearCache();
        write("vehicle.override", c.overrides);
        CreateTalvosLogic();
        EXPECT_EQ(GPSC_PPSLat.logChanges, c.logged);
        EXPECT_EQ(GPSC_PPSLong.logChanges, c.logged);
        DestroyTalvosLogic();
    }
}

TEST_F(TalvosLogicTest, KeyboardItemsReachTheKeyboardOnlyWhileTheRootLives) {
    std::vector<int> types;
    vz::csm::GetRootServices().setKeyboardType = [&](std::int32_t type) { types.push_back(type); };
    CreateTalvosLogic();
    KeyboardTypeItem.set(2);
    DestroyTalvosLogic();
    KeyboardTypeItem.set(3);
    EXPECT_EQ(types, std::vector<int>{2});
    vz::csm::GetRootServices().setKeyboardType = [](std::int32_t) {};
    KeyboardTypeItem.set(-1);
}

}  // namespace
