/*
 * Pins down the event classes and their lookup table: id ranges, names, payload fields, type tests
 * and where their memory comes from. The last test sends bare numbers through the system model,
 * which can carry no payload, and checks which of them reach the root. Allocation is watched by
 * putting a counting allocator in the framework's place for one test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "statechart/model/events/events.h"
#include "statechart/runtime/om_memory.h"
#include "support/log_capture.h"
#include "support/statechart_harness.h"

namespace {

using talvo::statechart::EventPackage;
using talvo::statechart::FindEvent;
using talvo::statechart::kEventCount;
using talvo::statechart::kEventPackages;

// Checked at compile time, so a shifted id stops the build before a test can run.
static_assert(evG_Home::kId == 21205);
static_assert(evI_Close_App::kId == 19403 && evI_ReStart_App::kId == 19404);
static_assert(evG_Apa_Manuear::kId == 14257);
static_assert(evG_NightVision::kId == 27900);

TEST(StatechartEvents, PackagesHaveTheirRangesAndTheTableHas633Events) {
    struct Row {
        EventPackage package;
        int first, last, count;
    };
    // Each count is last - first + 1, for example 21461 - 21201 + 1 = 261, so the ranges have no
    // gaps. The five counts add up to the 633 checked at the end.
    const Row rows[] = {
        {EventPackage::generic, 401, 411, 11},
        {EventPackage::application_control, 19401, 19404, 4},
        {EventPackage::park_assist, 14201, 14257, 57},
        {EventPackage::view_manager, 21201, 21461, 261},
        {EventPackage::virtual_controls, 27601, 27900, 300},
    };
    // The loop indexes both tables with one counter, so unequal lengths must end the test here.
    ASSERT_EQ(std::size(kEventPackages), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(kEventPackages[i].name);
        EXPECT_EQ(kEventPackages[i].package, rows[i].package);
        EXPECT_EQ(kEventPackages[i].firstId, rows[i].first);
        EXPECT_EQ(kEventPackages[i].lastId, rows[i].last);
        EXPECT_EQ(kEventPackages[i].count, static_cast<std::size_t>(rows[i].count));
    }
    EXPECT_EQ(kEventCount, 633u);
}

TEST(StatechartEvents, IdsNameTheirClasses) {
    struct Row {
        int id;
        const char* name;
        int fields;
    };
    // Holds the first and last id of each package, where an insertion or a lost entry would show
    // as a shift, along with the classes that carry fields.
    const Row rows[] = {
        {401, "evG_Gen_Legacy_Apps", 0},       {402, "evG_Dummy_1", 0},
        {411, "evG_Show_APA_Snackbar", 0},     {19401, "evI_Hide", 0},
        {19404, "evI_ReStart_App", 0},         {14201, "evG_Apa_AppChannel", 0},
        {14224, "evG_SetData_Apa", 2},         {14257, "evG_Apa_Manuear", 0},
        {21201, "evG_Event", 1},               {21202, "evg_Test_S", 0},
        {21203, "evGBack", 0},                 {21248, "evG_Ptos_Key_Four", 0},
        {21397, "evA_Event", 1},               {21415, "evi_unb", 0},
        {21416, "evI_Hide_Overlay", 1},        {21417, "evI_Show_Overlay", 1},
        {21418, "evAndroid_Block_HVAC_Flyouts", 0}, {21461, "evI_Brand_Anim_EnableSettingIcon", 0},
        {27601, "evG_AddRemote", 0},           {27648, "evG_HeadLightsDialog_Cancel", 0},
        {27655, "evG_NewRTOSEvent", 3},        {27690, "evG_SetData", 2},
        {27773, "evl_Speed_Limiter_Cruise_Control_Off", 0}, {27867, "evg_Peekin_Turn_Off", 0},
        {27900, "evG_NightVision", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const auto* info = FindEvent(static_cast<OMEventId>(row.id));
        // The lines after this read through the pointer, so a failed lookup has to stop the test.
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->name, row.name);
        EXPECT_EQ(info->fields, row.fields);
    }
    // The neighbours just outside each package, such as 400 and 412 around 401 to 411, plus 15801,
    // which lies between packages.
    for (int id : {400, 412, 14200, 14258, 15801, 19400, 19405, 21200, 21462, 27600, 27901}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(FindEvent(static_cast<OMEventId>(id)), nullptr);
    }
}

TEST(StatechartEvents, PayloadClassesCarryTheirFieldsInOrder) {
    // 80536 does not fit in 16 bits, so the field must be wider than an event id. The paired
    // fields get different values, some negative, so a swap or a lost sign shows up.
    evA_Event forward(80536);
    evI_Hide_Overlay hideOverlay(6058);
    evI_Show_Overlay showOverlay(6061);
    evG_SetData_Apa apa(-1, 2);
    evG_SetData data(3, -4);
    evG_NewRTOSEvent rtos(5, 6, -7);
    EXPECT_EQ(forward.eventId, 80536);
    EXPECT_EQ(forward.getId(), 21397);
    EXPECT_EQ(hideOverlay.screenId, 6058);
    EXPECT_EQ(showOverlay.screenId, 6061);
    EXPECT_EQ(apa.value1, -1);
    EXPECT_EQ(apa.value2, 2);
    EXPECT_EQ(data.value1, 3);
    EXPECT_EQ(data.value2, -4);
    EXPECT_EQ(rtos.value1, 5);
    EXPECT_EQ(rtos.value2, 6);
    EXPECT_EQ(rtos.value3, -7);
    EXPECT_TRUE(rtos.isTypeOf(27655));
    EXPECT_TRUE(rtos.isDeleteAfterConsume());
    EXPECT_EQ(rtos.getDestination(), nullptr);
    EXPECT_EQ(rtos.getPort(), nullptr);
}

TEST(StatechartEvents, ClassesAnswerWithTheirConstantWhilePlainEventsAnswerWithTheStoredId) {
    evG_Home home;
    EXPECT_EQ(home.getId(), 21205u);
    // Changing the stored id alters what getId returns but not the type: isTypeOf still compares
    // with the class constant.
    home.setId(500);
    EXPECT_EQ(home.getId(), 500u);
    EXPECT_TRUE(home.isTypeOf(21205));
    EXPECT_FALSE(home.isTypeOf(500));

    // Ids are kept in 16 unsigned bits, so -2 wraps to 65536 - 2 = 65534.
    home.setId(static_cast<OMEventId>(-2));
    EXPECT_EQ(home.getId(), 65534u);

    // A plain event has no class constant, so its type follows the stored id, here 27690 in place
    // of the 0 it was built with.
    OMEvent plain(0, nullptr);
    plain.setId(27690);
    EXPECT_TRUE(plain.isTypeOf(27690));
    EXPECT_FALSE(plain.isTypeOf(0));
}

// Counts the framework allocator's traffic and can refuse the next request.
class RecordingAllocator : public IOxfMemoryAllocator {
public:
    void* allocate(std::size_t size) override {
        // Refused requests are counted too, since the count goes up before the refusal is looked
        // at.
        ++allocations;
        if (refuseNext) {
            // The refusal clears itself, so it applies to one request and later ones succeed.
            refuseNext = false;
            return nullptr;
        }
        return ::operator new(size, std::nothrow);
    }
    void release(void* memory, std::size_t size) override {
        // Releasing null is allowed and is left out of the count.
        if (!memory) return;
        ++releases;
        lastSize = size;
        ::operator delete(memory);
    }
    int allocations = 0;
    int releases = 0;
    // Starts at a value other than 0, so the size of 0 expected in the test must have come from a
    // release.
    std::size_t lastSize = 99;
    bool refuseNext = false;
};

TEST(StatechartEvents, MemoryComesFromTheFrameworkAllocatorAndGoesBackWithSizeZero) {
    RecordingAllocator allocator;
    UninstallMemoryManager();
    ASSERT_TRUE(InstallMemoryManager(&allocator));

    OMEvent* event = new evG_SetData(1, 2);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(allocator.allocations, 1);
    // Disposing gives the memory back at once, as the release count shows, so the event must not
    // be touched after this.
    event->dispose();
    EXPECT_EQ(allocator.releases, 1);
    EXPECT_EQ(allocator.lastSize, 0u);

    allocator.refuseNext = true;
    // A refused allocation makes new yield null instead of throwing, and the constructor is then
    // skipped.
    EXPECT_EQ(new evI_Close_App(), nullptr);

    // The recorder is a local object, so the framework must let go of it before the test returns.
    UninstallMemoryManager();
}

// Numbers sent through the system model reach the root as evG_Event, except
// the ids whose payload a chart reads.
class SendByNumber : public talvo::test::ChartTest {};

TEST_F(SendByNumber, PayloadReadIdsAreRefusedWithAWarning) {
    struct Row {
        std::int32_t number;
        bool reaches;
    };
    // The refusal looks at the low 16 bits: 21397 + 65536 = 86933 is turned away like 21397. A
    // number that passes arrives whole, so 80536 reaches the root as 80536 and not as 15000.
    const Row rows[] = {
        {21205, true},          {80536, true},  // low 16 bits 15000
        {402, true},            {21201, false}, {21397, false},
        {21416, false},         {21417, false}, {21397 + 65536, false},
        {21201 - 65536, false}, {-2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.number);
        // A new capture for each row keeps one row's warning from counting for the next.
        talvo::test::LogCapture log;
        GetSystemModel().sendEvent(row.number);
        auto sent = root.takeSent();
        if (row.reaches) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], row.number);
            EXPECT_FALSE(log.containsSubstring("Warning"));
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(log.containsSubstring("Warning"));
        }
        // The number is logged whether or not it is refused, and as unsigned: -2 is written as
        // 4294967294.
        EXPECT_EQ(zerm.take(), std::vector<std::string>{"log " + std::to_string(static_cast<std::uint32_t>(row.number))});
    }
}

}  // namespace
