#include "services/aux_persistant_data_handler.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/log_capture.h"

namespace {

using vz::csm::AuxSwitchInfo;

TEST(AuxPersistantDataHandlerTest, UpdateCopiesTheSixSwitchesInOrder) {
    vz::csm::AuxPersistantDataHandler store;
    EXPECT_TRUE(store.hasStoredAuxInfo());
    EXPECT_TRUE(store.mAuxInfo.empty());

    Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME.set("Winch");
    Data_VIRTUAL_CONTROLS_AUX2_ICON.set(6);
    Data_VIRTUAL_CONTROLS_AUX2_HELD.set(1);
    Data_VIRTUAL_CONTROLS_AUX6_LIGHTBAR.set(1);
    Data_VIRTUAL_CONTROLS_AUX6_ICON.set(16);
    talvo::test::LogCapture log;
    EXPECT_TRUE(store.updateAuxReminder());
    const std::vector<AuxSwitchInfo> expected = {
        {"", 1, 0, 0}, {"Winch", 6, 1, 0}, {"", 1, 0, 0}, {"", 1, 0, 0}, {"", 1, 0, 0}, {"", 16, 0, 1},
    };
    EXPECT_EQ(store.mAuxInfo, expected);
    EXPECT_TRUE(log.contains("[AuxPersistantDataHandler::updateAuxReminder] updateAuxReminder"));
    EXPECT_TRUE(log.contains("[AuxPersistantDataHandler::updateAuxReminder] mAuxInfo, 6"));

    // A second update replaces the records; it never appends.
    Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME.set("");
    EXPECT_TRUE(store.updateAuxReminder());
    ASSERT_EQ(store.mAuxInfo.size(), 6u);
    EXPECT_EQ(store.mAuxInfo[1].name, "");
    for (const auto& items : vz::csm::AuxSwitches()) {
        items.name->set("");
        items.icon->set(1);
        items.held->set(0);
        items.lightbar->set(0);
    }
}

}  // namespace
