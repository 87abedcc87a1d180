/*
 * Checks how a numeric message from the camera service ends up as a value in a data pool. The
 * first test reads the name table, which gives a message type its name, pool kind and signal id.
 * The second sends messages through onMessageFromService and then looks up the pool each should
 * have changed, along with the log line for some of them. The pools are declared at file scope, so
 * they are shared by the tests and keep what a message set.
 */
#include <gtest/gtest.h>

#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pools/camera_pool_types.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/vdata_pool.h"
#include "plix/binding/vpe_data_pool.h"
#include "support/log_capture.h"
#include "vehicle/link/vpe_messages.h"

namespace {

using vz::inc::vdata::VwgVwprtSts;
using ViewportPool = plix::VDataPool<VwgVwprtSts, 0>;
using FlagPool = plix::VDataPool<bool, 0>;

// The pools the messages below land in (the program's own when it links them).
PLIX_VDATA_POOL(VwgVwprtSts, TestViewportStatus, 5197, VwgVwprtSts(0), false);
PLIX_VDATA_POOL(VwgVwprtSts, TestDynamicGuidelines, 4971, VwgVwprtSts(0), false);
PLIX_VDATA_POOL(bool, TestFrontPerspective, 5168, false, false);
PLIX_DATA_POOL(bool, TestTrailerFlag, 1010);
PLIX_DATA_POOL(vz::csm::eRVCCameraSupportView, TestSupportView, 16642);
// Starts true, so the 0 sent below makes a visible change.
VZ_VPE_DATA_POOL(bool, TestDrivingStraight, 1055, true);
VZ_VPE_DATA_POOL(int, TestAlignmentProgress, 1057, 0);

TEST(VpeMessages, NameTableRowsAndFallback) {
    EXPECT_STREQ(vz::csm::GetVpeMessageInfo(1047).name, "VIEWING_VIEWPORT_STATUS");
    EXPECT_EQ(vz::csm::GetVpeMessageInfo(1047).poolKind, 5);
    EXPECT_EQ(vz::csm::GetVpeMessageInfo(1047).signalId, 5197);
    EXPECT_EQ(vz::csm::GetVpeMessageInfo(1000).poolKind, 4);
    // Type 1010 has no row here, yet the test below shows that its message still sets a pool.
    for (std::int32_t type : {16, 16640, 1010}) {
        SCOPED_TRACE(type);
        EXPECT_STREQ(vz::csm::GetVpeMessageInfo(type).name, "INVALID");
        EXPECT_EQ(vz::csm::GetVpeMessageInfo(type).signalId, 0);
    }
}

TEST(VpeMessages, ServiceMessagesSetTheirPools) {
    talvo::test::LogCapture log;
    // Gives the pool a known earlier value: the log line expected for message 16642 is "3, 2", the
    // new value and then this one.
    plix::BindableDataPool<vz::csm::eRVCCameraSupportView>::setById(16642, vz::csm::eRVCCameraSupportView(2));

    vz::csm::onMessageFromService(1047, 23);
    EXPECT_EQ(ViewportPool::registry().lookup(5197)->value(), 23);
    EXPECT_TRUE(log.contains("[VpeHmi] Recieved Message From Service, VIEWING_VIEWPORT_STATUS, 23"));

    // The table leads type 1000 to signal 5168, a bool pool, where 7 counts as true like any
    // nonzero value.
    vz::csm::onMessageFromService(1000, 7);
    EXPECT_TRUE(FlagPool::registry().lookup(5168)->value());

    vz::csm::onMessageFromService(14, 1);  // a four-byte row, whatever the signal's width
    EXPECT_EQ(ViewportPool::registry().lookup(4971)->value(), 1);

    // From here on the pool is looked up by the message type itself, not by a separate signal id.
    vz::csm::onMessageFromService(1055, 0);
    EXPECT_FALSE(vz::csm::VPE_DataPool<bool>::registry().lookup(1055)->value());
    EXPECT_TRUE(log.contains("[VPE_DataPool] Signal , 1055,  Value , 0"));

    vz::csm::onMessageFromService(1057, 40);
    EXPECT_EQ(vz::csm::VPE_DataPool<int>::registry().lookup(1057)->value(), 40);

    vz::csm::onMessageFromService(16642, 3);
    EXPECT_EQ(plix::BindableDataPool<vz::csm::eRVCCameraSupportView>::registry().lookup(16642)->value(), 3);
    EXPECT_TRUE(log.contains("[VpeHmi] RES_CAMERA_SUPPORT_VIEW, 3, 2"));

    // With no table row, 1010 is logged by number on the same line as the unknown 9999 below; only
    // 1010 has a pool to set.
    vz::csm::onMessageFromService(1010, 1);
    EXPECT_TRUE(plix::BindableDataPool<bool>::registry().lookup(1010)->value());
    EXPECT_TRUE(log.contains("[VpeHmi] TRAILER_SIGNAL_TYPE & VALUE: , 1010, 1"));

    vz::csm::onMessageFromService(9999, 1);  // no pool: logged, nothing set
    EXPECT_TRUE(log.contains("[VpeHmi] TRAILER_SIGNAL_TYPE & VALUE: , 9999, 1"));
}

}  // namespace
