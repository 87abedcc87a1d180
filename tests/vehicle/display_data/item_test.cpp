/*
 * Sends display-data records through the process-wide function register, which routes them by
 * group and index to the matching item, and checks the item's value, validity, callbacks and log
 * lines. Items keep their state between tests, so a check on a first value or first request holds
 * only for an item that no earlier test has used. Callbacks and the request hook point into a
 * test's local objects and must be removed before those go out of scope. The last test calls the
 * record logger directly.
 */
#include "vehicle/display_data/fu_dyn_data.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "support/log_capture.h"
#include "support/wait_for.h"
#include "vehicle/display_data/fu_dyn_data_logger.h"

// Catalogue items the tests drive through the register; each test uses items
// of its own, since items keep their state for the life of the process.
namespace odi::catalogue {
// The numbers in an item's name are the group and index its records carry: Record(21, 22, ...)
// reaches Item_21_22.
extern FuDynData<int> Item_21_22;
extern FuDynData<int> Item_21_24;
extern FuDynData<int> Item_21_25;
extern FuDynData<int> Item_176_10;
extern FuDynData<int> Item_21_26;
extern FuDynData<vz::odi::eRearSeatBelt> Item_252_5;
extern FuDynData<vz::odi::eRearSeatBeltConfiguration> Item_252_2;
extern FuDynData<vz::odi::ASMType> Item_214_2;
extern FuDynData<float> Item_217_11;
extern FuDynData<vz::odi::DynRangeData<int, 0, 350>> Item_190_1;
extern FuDynData<vz::odi::Type::SetSpeed> Item_232_15;
extern FuDynData<vz::odi::IndicatedGearset> Item_213_2;
extern FuDynData<vz::odi::ManeuverType> Item_22_1;
extern FuDynData<int> Item_21_27;
}  // namespace odi::catalogue

namespace {

using namespace odi::catalogue;

// Builds an inline record; tests that need a pointer record clear isInline and set data
// afterwards. Type 3 has bit 1 set, the bit the safety item looks for.
odi::DynamicData Record(std::int32_t group, std::uint8_t index, std::int32_t value, bool invalid = false) {
    odi::DynamicData record;
    record.groupId = static_cast<std::uint32_t>(group);
    record.signalIndex = index;
    record.type = 3;
    record.invalid = invalid;
    // The cast keeps the bit pattern, so a negative number such as -7 comes back unchanged when
    // the item reads it as signed.
    record.value = static_cast<std::uint32_t>(value);
    return record;
}

void Send(const odi::DynamicData& record) {
    // The routing key is taken from the record itself, so address and content cannot disagree.
    plix::FunctionRegister::getInstance().callFunction(static_cast<std::int32_t>(record.groupId), record.signalIndex,
                                                       record);
}

// Counts the change and every-set callbacks of an item while it lives.
template <typename Item>
struct Calls {
    explicit Calls(Item& item) : item(item) {
        // This form also runs for invalid and refused records.
        change = item.bind([this]() { ++changed; });
        // With these flags the callback runs for accepted records only, so the two counters differ
        // by the number of rejected ones.
        every = item.bind([this]() { ++everySet; }, false, true);
    }
    // The items outlive this object and the callbacks capture this, so both must be unbound here.
    ~Calls() {
        item.unbind(change);
        item.unbind(every);
    }
    Item& item;
    typename Item::Handle change;
    typename Item::Handle every;
    int changed = 0;
    int everySet = 0;
};

std::size_t DynLines(const talvo::test::LogCapture& log) {
    std::size_t n = 0;
    for (const auto& line : log.lines())
        if (line.rfind("[ODI] DYN, ", 0) == 0) ++n;
    return n;
}

// The record logger is process-wide and its thread writes a line as it
// starts. It is built, and that line written, before the first test, so the
// line never lands in a test's own capture.
class StartedLogger : public ::testing::Environment {
public:
    // The wait is needed because the start line comes from another thread; returning earlier could
    // let it reach the first test's capture.
    void SetUp() override {
        talvo::test::LogCapture capture;
        plix::FuDynDataLogHelper::getInstance();
        ASSERT_TRUE(talvo::test::WaitFor(
            [&] { return capture.contains("[ThreadLoop] Default priority is set already"); }));
    }
};
// Registered during static initialisation, so it is in place before the tests run. GoogleTest
// takes ownership of the object and deletes it.
[[maybe_unused]] ::testing::Environment* const kStartedLogger =
    ::testing::AddGlobalTestEnvironment(new StartedLogger);

TEST(FuDynDataTest, AcceptedRecordsStoreNotifyAndLogOnChangeOrFirstValue) {
    talvo::test::LogCapture log;
    Calls<odi::FuDynData<int>> calls(Item_21_22);

    // The first accepted value is logged even when it equals the initial one.
    Send(Record(21, 22, 0));
    EXPECT_TRUE(Item_21_22.valid());
    // The flag that forces the first log line is used up by the first accepted record.
    EXPECT_FALSE(Item_21_22.forceLog());
    EXPECT_TRUE(log.contains("[ODI] DYN, 21,22=0 "));

    // An equal value notifies without a log line; a new one logs.
    Send(Record(21, 22, 0));
    EXPECT_EQ(DynLines(log), 1u);
    Send(Record(21, 22, -7));
    EXPECT_EQ(Item_21_22.value(), -7);
    EXPECT_TRUE(log.contains("[ODI] DYN, 21,22=-7 "));
    EXPECT_EQ(DynLines(log), 2u);
    // One call per accepted record: 0, 0 again and -7. The repeated 0 counts although the value
    // did not change.
    EXPECT_EQ(calls.changed, 3);
    EXPECT_EQ(calls.everySet, 3);
}

TEST(FuDynDataTest, InvalidRecordsKeepTheValueRunChangeCallbacksAndLogOnlyTheChange) {
    talvo::test::LogCapture log;
    Calls<odi::FuDynData<int>> calls(Item_21_24);

    // Never valid: no line.
    Send(Record(21, 24, 9, true));
    EXPECT_FALSE(Item_21_24.valid());
    EXPECT_FALSE(Item_21_24.forceLog());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(calls.changed, 1);
    EXPECT_EQ(calls.everySet, 0);

    // The invalid record cleared forceLog: an equal value is not logged.
    Send(Record(21, 24, 0));
    EXPECT_TRUE(Item_21_24.valid());
    EXPECT_EQ(DynLines(log), 0u);

    Send(Record(21, 24, 5));
    // Drops the line written for 5, so only the output of the two invalid records is compared.
    log.clear();
    Send(Record(21, 24, 8, true));
    Send(Record(21, 24, 8, true));
    // The first invalid record turns the item from valid to invalid and is logged; the second
    // changes nothing and stays silent. The 8 appears in the line but is not stored.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[ODI] DYN, 21, 24, 8, Invalid"});
    EXPECT_EQ(Item_21_24.value(), 5);
    // Five records were sent in this test, three of them invalid, which leaves two for the
    // every-set counter.
    EXPECT_EQ(calls.changed, 5);
    EXPECT_EQ(calls.everySet, 2);
}

TEST(FuDynDataTest, Group176IsNeverLogged) {
    talvo::test::LogCapture log;
    Send(Record(176, 10, 4));
    // 5 differs from 4, so an item of another group would log this record.
    Send(Record(176, 10, 5));
    EXPECT_EQ(Item_176_10.value(), 5);
    EXPECT_EQ(DynLines(log), 0u);
}

TEST(FuDynDataTest, BoundedEnumerationsRefuseValuesPastTheirLimitWhicheverWayTheyCome) {
    talvo::test::LogCapture log;
    Calls<odi::FuDynData<vz::odi::eRearSeatBelt>> calls(Item_252_5);
    // 6 is the highest value this enumeration accepts; the one in item 252,2 goes up to 7.
    Send(Record(252, 5, 6));
    EXPECT_EQ(static_cast<int>(Item_252_5.value()), 6);

    Send(Record(252, 5, 7));
    EXPECT_TRUE(log.contains("[ODI] FU dyn data convertion failed, 7"));
    EXPECT_EQ(static_cast<int>(Item_252_5.value()), 6);
    // A refused value is treated like an invalid record: the old value stays, validity is lost and
    // the change callbacks run.
    EXPECT_FALSE(Item_252_5.valid());
    EXPECT_EQ(calls.changed, 2);

    // A byte by pointer is bounded too.
    const std::uint8_t byte = 200;
    odi::DynamicData pointed = Record(252, 5, 0);
    pointed.isInline = false;
    pointed.data = &byte;
    Send(pointed);
    EXPECT_TRUE(log.contains("[ODI] FU dyn data convertion failed, 200"));
    EXPECT_EQ(static_cast<int>(Item_252_5.value()), 6);

    Send(Record(252, 2, 7));
    EXPECT_EQ(static_cast<int>(Item_252_2.value()), 7);
    Send(Record(252, 2, 8));
    EXPECT_EQ(static_cast<int>(Item_252_2.value()), 7);
    EXPECT_FALSE(Item_252_2.valid());
}

TEST(FuDynDataTest, PlainFamiliesDecodeInlineAndPointerValues) {
    const std::int32_t minusThree = -3;
    // The 99 in the value field is a decoy: with isInline cleared the item must read -3 through
    // the pointer.
    odi::DynamicData pointed = Record(217, 11, 99);
    pointed.isInline = false;
    pointed.data = &minusThree;
    Send(pointed);
    EXPECT_EQ(Item_217_11.value(), -3.0f);
    Send(Record(217, 11, 1024));
    // The plain float item converts the number without scaling, unlike the ranged types further
    // down.
    EXPECT_EQ(Item_217_11.value(), 1024.0f);

    Send(Record(213, 2, 0x10203));
    // 0x10203 needs more than one byte, so this enumeration is read at its full width.
    EXPECT_EQ(static_cast<std::int32_t>(Item_213_2.value()), 0x10203);
    // One-byte enumerations take the low byte.
    Send(Record(22, 1, 0x1FF));
    EXPECT_EQ(static_cast<int>(Item_22_1.value()), 0xFF);

    Send(Record(190, 1, 1024));
    // The item's type decides the scaling: here 1024 / 1024 gives 1, while the set speed below
    // takes 1024 as it stands and clamps it to 350.
    EXPECT_EQ(Item_190_1.value().value, 1);
    Send(Record(232, 15, 1024));
    EXPECT_EQ(Item_232_15.value().value, 350);

    // A pointer record without a pointer is refused, not read.
    talvo::test::LogCapture log;
    odi::DynamicData broken = Record(21, 25, 4);
    broken.isInline = false;
    Send(broken);
    EXPECT_FALSE(Item_21_25.valid());
    EXPECT_EQ(Item_21_25.value(), 0);
}

TEST(FuDynDataTest, SafetyStateReadsTypeBitOneAndTheLowValueBitsOnly) {
    talvo::test::LogCapture log;
    Calls<odi::FuDynData<vz::odi::ASMType>> calls(Item_214_2);
    // The rows build on each other. With type bit 1 clear, as in types 1 and 0, a record is
    // ignored and the previous icon stays. Otherwise value bit 0 gives FirstIcon, else bit 1 gives
    // SecondIcon, else NoIcon: 3 gives the first icon and 4 none. The invalid flag has no effect,
    // as the second row shows.
    const struct {
        std::uint8_t type;
        std::int32_t value;
        bool invalid;
        vz::odi::ASMType expected;
    } cases[] = {{2, 3, false, vz::odi::ASMType::FirstIcon},  {3, 2, true, vz::odi::ASMType::SecondIcon},
                 {1, 1, false, vz::odi::ASMType::SecondIcon}, {2, 0, false, vz::odi::ASMType::NoIcon},
                 {27, 5, false, vz::odi::ASMType::FirstIcon}, {6, 4, false, vz::odi::ASMType::NoIcon},
                 {0, 1, true, vz::odi::ASMType::NoIcon}};
    int notified = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << "/" << c.value);
        odi::DynamicData record = Record(214, 2, c.value, c.invalid);
        record.type = c.type;
        Send(record);
        // An accepted record notifies even when the icon stays the same; an ignored one does not.
        if (c.type & 2) ++notified;
        EXPECT_EQ(Item_214_2.value(), c.expected);
        EXPECT_EQ(calls.changed, notified);
    }
    EXPECT_EQ(DynLines(log), 0u);
}

TEST(FuDynDataTest, RequestHookGetsOneBindRequestPerItemAndSafetyRequestsFollowTheChangeTable) {
    std::vector<std::tuple<std::int32_t, int, int>> requests;
    // The hook captures the local vector by reference, so it has to be removed before this test
    // returns.
    odi::SetFuDynDataRequestHook([&requests](std::int32_t g, std::uint8_t i, std::uint16_t code) {
        requests.emplace_back(g, i, code);
    });
    auto first = Item_21_26.bind([]() {});
    auto second = Item_21_26.bind([]() {});
    EXPECT_TRUE(Item_21_26.requested());
    Item_21_26.unbind(first);
    Item_21_26.unbind(second);
    // Two binds lead to a single request with code 5, and unbinding an ordinary item sends
    // nothing.
    EXPECT_EQ(requests, (std::vector<std::tuple<std::int32_t, int, int>>{{21, 26, 5}}));

    requests.clear();
    auto a = Item_214_2.bind([]() {});
    auto b = Item_214_2.bind([]() {});
    auto everySet = Item_214_2.bind([]() {}, false, true);
    Item_214_2.unbind(everySet);
    Item_214_2.unbind(a);
    Item_214_2.unbind(b);
    // Three binds and three unbinds produce one 5 and one 6. The safety item, unlike the ordinary
    // one, also reports when its callbacks go away.
    EXPECT_EQ(requests, (std::vector<std::tuple<std::int32_t, int, int>>{{214, 2, 5}, {214, 2, 6}}));
    odi::SetFuDynDataRequestHook(nullptr);

    // Without a hook nothing is requested and nothing is marked.
    auto c = Item_21_27.bind([]() {});
    Item_21_27.unbind(c);
    EXPECT_FALSE(Item_21_27.requested());
}

TEST(FuDynDataLoggerTest, WritesEachRecordAtOnceWithItsValueField) {
    plix::FuDynDataLogHelper& logger = plix::FuDynDataLogHelper::getInstance();
    talvo::test::LogCapture log;
    logger.log(Record(21, 5, 3));
    const std::int32_t pointed = 77;
    // The value field and the pointed number differ on purpose: the expected line shows -12, so
    // the logger prints the field and does not follow the pointer.
    odi::DynamicData byPointer = Record(200, 9, -12);
    byPointer.isInline = false;
    byPointer.data = &pointed;
    logger.log(byPointer);
    // Has to come before the captured lines are read, so that both records are in them.
    logger.flush();
    // The logger's own thread may still be logging its start as it goes.
    std::vector<std::string> written;
    for (const std::string& line : log.lines())
        if (line.rfind("[ODI]", 0) == 0) written.push_back(line);
    EXPECT_EQ(written, (std::vector<std::string>{"[ODI] DYN, 21,5=3 ", "[ODI] DYN, 200,9=-12 "}));
}

}  // namespace
