// The process-wide pool instances as static initialisation leaves them: every
// row of the pool tables registered under its id with its initial value, the
// hook list and announcement maps filled, and the special rows (ids shared by
// two types, id 0, the unlogged position pools, the 16-bit enumeration, the
// climate levels set by id) behaving as their tables say.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/binding/pools/pools_group4.h"
#include "plix/binding/pools/vehicle_gear_pool.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"

namespace {

using vz::inc::vdata::signal_value;
using vz::inc::vdata::vdata_status;

// One row of the pool tables, with what the test found for its object.
struct Row {
    std::string kind;
    // The type exactly as the row spells it, namespaces included; the announcement names are later
    // compared with this text.
    std::string type;
    std::string name;
    std::uint32_t id;
    // The table's number for bool, int, float and enumeration rows alike, as a double so that one
    // field fits them all.
    double initial;
    bool registered;      // the registry of its kind and type maps the id to this object
    bool holdsInitial;    // the value is still the table's initial value
    bool flagsAsListed;   // id field (and, for V rows, the log flag) as listed
    // Number of pools registered for this row's kind and type, counted when the row was built.
    std::size_t typeRegistrySize;
};

template <typename Pool>
bool RegisteredAs(Pool& pool, std::uint32_t id) {
    // Uses find(), so asking for an unknown id adds nothing to the registry. Comparing addresses
    // also catches a second object that has taken over the same id.
    const auto& registry = Pool::registry();
    const auto it = registry.find(id);
    return it != registry.end() && it->second == &pool;
}

const std::vector<Row>& Rows() {
    // Built at the first call and then kept, so the flags describe the pools at that moment. Tests
    // that write to a pool must put its initial value back, or a later first call would report
    // holdsInitial as false.
    static const std::vector<Row> rows = [] {
        std::vector<Row> r;
// Each macro turns one table line of pool_rows.inc into a Row. The stringised T and pool give the
// texts, while the same tokens used as code reach the real type and object, so text and check
// cannot drift apart.
#define POOL_V(T, pool, poolId, initial, log)                                                                  \
    r.push_back({"V", #T, #pool, poolId, static_cast<double>(initial), RegisteredAs(pool, poolId),                \
                 pool.value() == static_cast<T>(initial), pool.signalId == (poolId) && pool.logChanges == (log), \
                 plix::VDataPool<T, 0>::registry().size()});
// Internal pools have no initial value column: they must hold T{}, and 0.0 is entered as their
// number.
#define POOL_I(T, pool, poolId)                                                                                \
    r.push_back({"I", #T, #pool, poolId, 0.0, RegisteredAs(pool, poolId), pool.value() == T{}, pool.id == (poolId), \
                 plix::BindableDataPool<T>::registry().size()});
// Camera manager pools carry an initial value like the V rows, but keep their number in id and
// have no log flag to compare.
#define POOL_C(T, pool, poolId, initial)                                                                       \
    r.push_back({"C", #T, #pool, poolId, static_cast<double>(initial), RegisteredAs(pool, poolId),                \
                 pool.value() == static_cast<T>(initial), pool.id == (poolId),                                   \
                 vz::csm::VPE_DataPool<T>::registry().size()});
#include "pool_rows.inc"
#undef POOL_V
#undef POOL_I
#undef POOL_C
        return r;
    }();
    return rows;
}

// Whatever is not one of these three names is treated as an enumeration by the checks on V rows.
bool IsPlainType(const std::string& type) { return type == "bool" || type == "int" || type == "float"; }

// A vehicle-data client that keeps one callback per id and names the signals
// of the pool tables; values are delivered from a thread of its own.
class RecordingClient : public vz::inc::vdata::IVDataClient {
public:
    RecordingClient() {
        // Only V rows are signals. The client interface uses 16-bit ids, hence the narrowing of
        // the 32-bit table id.
        for (const Row& row : Rows())
            if (row.kind == "V") names[static_cast<std::uint16_t>(row.id)] = row.name;
        // Installed last, when the names are complete, so that signalName() can answer from the
        // first question on.
        vz::inc::vdata::SetVDataClient(this);
    }
    // Withdraws the pointer to this object before its maps are destroyed.
    ~RecordingClient() override { vz::inc::vdata::SetVDataClient(nullptr); }

    vdata_status registerSignalCallback(const std::vector<std::uint16_t>& ids,
                                        vz::inc::vdata::SignalCallback callback) override {
        for (std::uint16_t id : ids) {
            // A second registration of an id replaces the callback here and leaves no trace in
            // this map; order and registrations still show it.
            callbacks[id] = callback;
            order.push_back(id);
        }
        // Counts calls, not ids, so a call with several ids adds one.
        ++registrations;
        return vz::inc::vdata::kVDataOk;
    }
    vdata_status unregisterSignalCallback(const std::vector<std::uint16_t>& ids) override {
        // Erasing an id that is not in the map does nothing, so unregistering twice is allowed
        // here.
        for (std::uint16_t id : ids) callbacks.erase(id);
        return vz::inc::vdata::kVDataOk;
    }
    // The returned text belongs to names, which is filled only in the constructor, so the pointer
    // stays valid as long as the client lives.
    const char* signalName(std::uint16_t id) const override {
        const auto it = names.find(id);
        return it == names.end() ? nullptr : it->second.c_str();
    }

    // Delivers the values in order on a decoder thread, then runs what they
    // posted to the main loop.
    void decode(const std::vector<signal_value>& values) {
        std::thread decoder([this, values] {
            // Each id must have a callback: at() throws for an unknown one, and an exception that
            // leaves a thread's function ends the program.
            for (const signal_value& v : values) callbacks.at(v.signal_id)(v);
        });
        // Joining first makes sure that every callback has returned, and so has posted its work,
        // before the main loop is drained.
        decoder.join();
        talvo::test::DrainMainLoop();
    }

    // Takes the value as raw 32 bits. A negative number is passed through a cast: -83 becomes
    // 4294967213 and is read back as -83 by an int pool.
    static signal_value Value(std::uint16_t id, std::uint8_t type, std::uint32_t raw,
                              std::uint8_t status = vz::inc::vdata::kStatusValid) {
        signal_value v;
        v.signal_id = id;
        v.value_type = type;
        v.status = status;
        v.setUInt32(raw);
        return v;
    }

    std::map<std::uint16_t, vz::inc::vdata::SignalCallback> callbacks;
    std::map<std::uint16_t, std::string> names;
    std::vector<std::uint16_t> order;
    int registrations = 0;
};

// Connects a recording client for one test and disconnects it afterwards.
class ConnectedPools : public ::testing::Test {
protected:
    // The client member is constructed before SetUp() runs, so the pools find it installed when
    // they register.
    void SetUp() override { RegisterVDataPools(); }
    // Runs while the client still exists, so the callbacks are taken out before its destructor
    // withdraws it.
    void TearDown() override { UnregisterVDataPools(); }
    RecordingClient client;
};

TEST(PoolInstances, EveryTableRowIsRegisteredUnderItsIdWithItsInitialValue) {
    const std::vector<Row>& rows = Rows();
    // The loop below can only judge rows that are present, so a lost row has to be caught by the
    // count, and an assertion stops the test there.
    ASSERT_EQ(rows.size(), 349u);  // 168 + 50 + 99 + 32 rows
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind + " " + row.name);
        EXPECT_TRUE(row.registered);
        EXPECT_TRUE(row.holdsInitial);
        EXPECT_TRUE(row.flagsAsListed);
        // An enumeration-typed vehicle-signal pool is the only pool of its type.
        if (row.kind == "V" && !IsPlainType(row.type)) {
            // A larger count would mean that two signals share one enumeration type.
            EXPECT_EQ(row.typeRegistrySize, 1u);
        }
    }
}

// Compares whole maps, so a value missing from the tables, one too many and one with a different
// number all fail.
TEST(PoolInstances, NonZeroInitialValuesAreExactlyTheListedOnes) {
    const std::map<std::string, double> listed = {
        {"RTC_ALIGNMENT_DRIVING_STRAIGHT", 1}, {"RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT", 1},
        {"RTC_ALIGNMENT_STATUS", 1},           {"NtVsnVidBrghtnsSts", 4},
        {"NtVsnVidCntrstSts", 4},              {"VCAHBS_CurrSeltnVal", 2},
        {"RrCrsTrfcAlrtLftIndCtrl", 1},        {"RrCrsTrfcAlrtRgIndCtrl", 1},
        {"CurbVwFtrActvReq", 1},               {"VCCLS_AllCrgLmpUsrCtlAllwd", 1},
        {"VehStbCompMdCurStat", 1},            {"TCSCurStat", 1},
        {"VehStbEnhcmntCurStat", 1},           {"PwrRrClsrCstCurrSetVal", 1},
        {"ChrgPortDrCurrStat", 2},             {"VCCSLS_CurrSeltnVal", 2},
        {"VCPWLS_CurrSeltnVal", 2},            {"RrStrgModeDispIndReq", 2},
        {"AuxAlrmSnsCurrSeltnVal", 1},         {"PsngrAirbgCtfVirtCtlSts", 1},
        {"RrVirtBmpUserCtlAllwd", 1},          {"RrAirHandlingDrActrPwrReq", 1},
    };
    // Filled from the table's initial column, not from the objects; the checks further down read
    // some of the pools themselves.
    std::map<std::string, double> found;
    for (const Row& row : Rows())
        if (row.initial != 0) found[row.name] = row.initial;
    EXPECT_EQ(found, listed);

    // The objects themselves, by name.
    EXPECT_TRUE(RTC_ALIGNMENT_DRIVING_STRAIGHT.value());
    EXPECT_EQ(RTC_ALIGNMENT_STATUS.value(), vpehmi::RtcAlignment_Succeeded);
    EXPECT_EQ(NtVsnVidBrghtnsSts.value(), 4);
    EXPECT_EQ(ChrgPortDrCurrStat.value(), 2);
    EXPECT_EQ(RrAirHandlingDrActrPwrReq.value(), 1);
    EXPECT_EQ(RrVirtBmpUserCtlAllwd.value(), 1);
}

// The list and the name map have one entry per V row, which is 168 + 50 = 218 from the first two
// groups. The handler map has one per type, which is 137 + 3 = 140.
TEST(PoolInstances, HookListAndAnnouncementMapsHoldEveryVehicleSignalPool) {
    EXPECT_EQ(GetVDataPoolInitList().size(), 218u);
    EXPECT_EQ(GetVDataTypeNameMap().size(), 218u);
    // One handler per value type: 137 enumerations, bool, int and float.
    EXPECT_EQ(GetVDataTypeHandlerMap().size(), 140u);

    std::map<std::string, int> vByType;
    for (const Row& row : Rows()) {
        if (row.kind != "V") continue;
        ++vByType[IsPlainType(row.type) ? row.type : "enum"];
        // Enumerations are announced with the word enum before the qualified type name, plain
        // types by their bare name.
        const std::string expectedName = IsPlainType(row.type) ? row.type : "enum " + row.type;
        // For an id without an entry, operator[] yields an empty name, which then fails the
        // comparison.
        EXPECT_EQ(GetVDataTypeNameMap()[static_cast<std::uint16_t>(row.id)], expectedName) << row.name;
    }
    // 68 + 8 + 5 + 137 gives the 218 entries expected above.
    EXPECT_EQ(vByType, (std::map<std::string, int>{{"bool", 68}, {"int", 8}, {"float", 5}, {"enum", 137}}));

    // The camera enumerations that only the type table names have pools too.
    for (const char* type : {"CurbVwFtrActvReq", "RrCrsTrfcAlrtLftIndCtrl", "RrCrsTrfcAlrtRgIndCtrl", "VwgVwprtSts"})
        EXPECT_EQ(GetVDataTypeHandlerMap().count(std::string("enum vz::inc::vdata::") + type), 1u) << type;
    EXPECT_EQ(GetVDataTypeNameMap()[6782], "enum vz::csm::eVirtualControlsUserControlAllowed");
    // These two enumerations come from vz::csm, not from the vz::inc::vdata namespace of the four
    // camera types.
    EXPECT_EQ(GetVDataTypeNameMap()[7082], "enum vz::csm::ePAMonitoringSignalStatus");
}

// The sizes add up to the table: 81 plain and 137 enumeration signal pools, 127 internal ones and
// 4 of the camera manager make 349. The vehicle gear pool has a type of its own and is counted in
// its own test.
TEST(PoolInstances, RegistriesHoldThePoolsOfEachKindAndType) {
    EXPECT_EQ(plix::VDataPool<bool>::registry().size(), 68u);
    EXPECT_EQ(plix::VDataPool<int>::registry().size(), 8u);
    EXPECT_EQ(plix::VDataPool<float>::registry().size(), 5u);
    EXPECT_EQ(plix::VDataPool<vz::csm::eVirtualControlsUserControlAllowed>::registry().size(), 1u);

    // Internal pools: the 35 int pools of the service channels live elsewhere.
    EXPECT_EQ(plix::BindableDataPool<int>::registry().size(), 67u);
    EXPECT_EQ(plix::BindableDataPool<bool>::registry().size(), 47u);
    EXPECT_EQ(plix::BindableDataPool<float>::registry().size(), 6u);
    EXPECT_EQ(plix::BindableDataPool<vpehmi::VisualAlert>::registry().size(), 2u);
    EXPECT_EQ(plix::BindableDataPool<vz::csm::eCameraInputAppType>::registry().size(), 1u);
    EXPECT_EQ(plix::BindableDataPool<vz::csm::eRVCCameraSupportView>::registry().size(), 1u);
    EXPECT_EQ(plix::BindableDataPool<vz::csm::eRVCUPASymbols>::registry().size(), 1u);
    EXPECT_EQ(plix::BindableDataPool<vz::csm::ButtonStatetypeUtility>::registry().size(), 1u);
    EXPECT_EQ(plix::BindableDataPool<vz::csm::RearCrossTrafficAlertUtility>::registry().size(), 1u);

    EXPECT_EQ(vz::csm::VPE_DataPool<bool>::registry().size(), 2u);
    EXPECT_EQ(vz::csm::VPE_DataPool<int>::registry().size(), 1u);
    EXPECT_EQ(vz::csm::VPE_DataPool<vpehmi::RtcAlignmentStatus>::registry().size(), 1u);

    // The two internal pools with id 0 are registered like any other.
    EXPECT_EQ(plix::BindableDataPool<int>::registry().at(0), &ParkAssistScreenValue);
    // The id is a key within one registry only, so the int pool and the bool pool can both sit
    // under 0 without displacing each other.
    EXPECT_EQ(plix::BindableDataPool<bool>::registry().at(0), &TrailerCameraScreenFlag);
}

// Writing by id looks only in the registry of the named type. A write through the wrong type must
// therefore leave the pool with that id as it was.
TEST(PoolInstances, IdsSharedAcrossTypesReachOnlyThePoolOfTheirOwnType) {
    // 16643 carries two internal pools of different types.
    plix::BindableDataPool<vz::csm::ButtonStatetypeUtility>::setById(16643, {1, 2, 0});
    EXPECT_EQ(ButtonStateType.value(), (vz::csm::ButtonStatetypeUtility{1, 2, 0}));
    EXPECT_EQ(RearCrossTrafficAlert.value(), vz::csm::RearCrossTrafficAlertUtility{});
    // An empty value is the initial one, so this undoes the first write for later tests.
    plix::BindableDataPool<vz::csm::ButtonStatetypeUtility>::setById(16643, {});

    // Bool internal pools whose signals the catalogue types otherwise, and an
    // int one whose signal is boolean: only their own registry finds them.
    plix::BindableDataPool<int>::setById(4615, 1);
    plix::BindableDataPool<int>::setById(4614, 1);
    // The mirror case: 6627 is an int pool, so a bool write must miss it.
    plix::BindableDataPool<bool>::setById(6627, true);
    EXPECT_FALSE(TrfSgnMemSpdLmChgChmCstCurSetVl.value());
    EXPECT_FALSE(TrfSgnMemSpdLmChgChmCstChgSetRq.value());
    EXPECT_EQ(SUM_VSADP_VehSpdAvgDrvnAuth_LcFA.value(), 0);
    // The same ids through the matching type do arrive, which shows that the writes above missed
    // because of the type and not because of the id.
    plix::BindableDataPool<bool>::setById(4615, true);
    plix::BindableDataPool<int>::setById(6627, 7);
    EXPECT_TRUE(TrfSgnMemSpdLmChgChmCstCurSetVl.value());
    EXPECT_EQ(SUM_VSADP_VehSpdAvgDrvnAuth_LcFA.value(), 7);
    // The pools are process-wide, so both go back to their initial values.
    TrfSgnMemSpdLmChgChmCstCurSetVl.set(false);
    SUM_VSADP_VehSpdAvgDrvnAuth_LcFA.set(0);
}

TEST(PoolInstances, ClimateLevelsAreSetThroughTheIntRegistryBySignalId) {
    struct Level {
        std::uint32_t id;
        // A reference to the process-wide pool, so the test reads the very object that the id
        // should lead to.
        plix::BindableDataPool<int>::Type& pool;
    };
    const Level levels[] = {{1994, IndBlwStngLvlFrt}, {2064, IndTmpStngLvlFL}, {2065, IndTmpStngLvlFR},
                            {2066, IndTmpStngLvlRL}};
    int changes = 0;
    std::vector<plix::Bindable<int>::Handle> handles;
    for (const Level& level : levels) handles.push_back(level.pool.bind([&changes] { ++changes; }));
    // The pools receive 10, 11, 12 and 13 in turn. Each number differs from the initial 0, so each
    // write is a change, and a write that landed in the wrong pool would show.
    int value = 10;
    for (const Level& level : levels) {
        plix::BindableDataPool<int>::setById(level.id, value);
        EXPECT_EQ(level.pool.value(), value) << level.id;
        ++value;
    }
    // One notification per write: a pool reached by two ids, or not at all, would give another
    // total.
    EXPECT_EQ(changes, 4);
    // 2000 is the bool vehicle-signal pool IndFrtHVAC_On, another kind: untouched.
    plix::BindableDataPool<int>::setById(2000, 1);
    // Tried through both internal registries, because even the bool one does not hold a
    // vehicle-signal pool.
    plix::BindableDataPool<bool>::setById(2000, true);
    EXPECT_FALSE(IndFrtHVAC_On.value());
    // handles was filled in the order of levels, so the same index fits both. Unbinding comes
    // before the reset, and before the counter that the callbacks refer to goes out of scope.
    for (std::size_t i = 0; i < handles.size(); ++i) {
        levels[i].pool.unbind(handles[i]);
        levels[i].pool.set(0);
    }
}

// Two of these pools are bool, under 1055 and 1056. Writing 1056 must change only the speed limit
// pool, so the other one is checked as well.
TEST(PoolInstances, CameraManagerPoolsAreSetByMessageIdAndLogged) {
    talvo::test::LogCapture log;
    vz::csm::VPE_DataPool<vpehmi::RtcAlignmentStatus>::setValue(1058, vpehmi::RtcAlignment_Failed);
    vz::csm::VPE_DataPool<bool>::setValue(1056, false);
    EXPECT_EQ(RTC_ALIGNMENT_STATUS.value(), vpehmi::RtcAlignment_Failed);
    EXPECT_FALSE(RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT.value());
    EXPECT_TRUE(RTC_ALIGNMENT_DRIVING_STRAIGHT.value());
    // The status is logged as a number: RtcAlignment_Failed appears as 2.
    EXPECT_TRUE(log.contains("[VPE_DataPool] Signal , 1058,  Value , 2"));
    // Puts back the initial values, which are not zero for these pools.
    RTC_ALIGNMENT_STATUS.set(vpehmi::RtcAlignment_Succeeded);
    RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT.set(true);
}

// The callback map keeps one entry per id and would hide a repeated subscription, so the number of
// calls is checked beside the set of ids.
TEST_F(ConnectedPools, EveryVehicleSignalPoolSubscribesItsOwnIdOnce) {
    EXPECT_EQ(client.registrations, 218);
    std::set<std::uint16_t> expected;
    for (const Row& row : Rows())
        if (row.kind == "V") expected.insert(static_cast<std::uint16_t>(row.id));
    std::set<std::uint16_t> subscribed;
    for (const auto& entry : client.callbacks) subscribed.insert(entry.first);
    // Comparing sets finds both a pool that did not subscribe and an id that belongs to no V row.
    EXPECT_EQ(subscribed, expected);

    // Called here so that its effect can be seen; TearDown() calls it a second time, when nothing
    // is left to erase.
    UnregisterVDataPools();
    EXPECT_TRUE(client.callbacks.empty());
}

// Only the order among these ids counts; other pools may subscribe in between.
TEST_F(ConnectedPools, ClimateAndSeatPoolsSubscribeInTheOrderOfTheirTypeTable) {
    const std::vector<std::uint16_t> climate = {1996, 1999, 2008, 2009, 1986, 4172, 4164, 2068,
                                                2056, 4168, 4304, 4312, 4176, 2069, 1467, 1466,
                                                1468, 5123, 1997, 2061, 3678, 2070, 4300, 4308};
    std::vector<std::uint16_t> seen;
    // Picks the listed ids out of the full sequence without sorting. Repeats are kept, so an id
    // subscribed twice would fail too.
    for (std::uint16_t id : client.order)
        if (std::find(climate.begin(), climate.end(), id) != climate.end()) seen.push_back(id);
    EXPECT_EQ(seen, climate);
}

// Follows values from a decoder thread through the main loop into the pools, with one batch that
// mixes changes, repeats of the initial value, a wide enumeration and an invalid status. The same
// pools are set back at the end.
TEST_F(ConnectedPools, DeliveredValuesReachTheNamedPoolsOnTheMainLoop) {
    talvo::test::LogCapture log;
    int latChanges = 0;
    auto latHandle = GPSC_PPSLat.bind([&latChanges] { ++latChanges; });
    int tcsChanges = 0;
    auto tcsHandle = TCSCurStat.bind([&tcsChanges] { ++tcsChanges; });

    using RC = RecordingClient;
    // decode() returns only after the main loop has been drained, so the checks below need no
    // waiting.
    client.decode({
        RC::Value(5385, vz::inc::vdata::kValueEnumerated, 1),
        RC::Value(1505, vz::inc::vdata::kValueInteger, 42),
        RC::Value(1506, vz::inc::vdata::kValueInteger, static_cast<std::uint32_t>(-83)),
        RC::Value(3678, vz::inc::vdata::kValueEnumerated, 1),  // equal to its initial value
        RC::Value(4370, vz::inc::vdata::kValueEnumerated, 1),  // equal to its initial value
        RC::Value(6782, vz::inc::vdata::kValueEnumerated, 0x00010002u),
        RC::Value(2784, vz::inc::vdata::kValueEnumerated, 6, vz::inc::vdata::kStatusInvalid),
    });

    EXPECT_EQ(AutoVehHldVirtCtlAval.value(), 1);
    EXPECT_TRUE(log.contains("[VDataPool] Signal, 5385, Signal_name, AutoVehHldVirtCtlAval, Value, 1"));

    // The position pools change and notify without a log line.
    EXPECT_EQ(GPSC_PPSLat.value(), 42);
    // The raw value 4294967213 is taken as a signed 32-bit number.
    EXPECT_EQ(GPSC_PPSLong.value(), -83);
    // Turning the log off for a pool must not turn off its notifications.
    EXPECT_EQ(latChanges, 1);
    EXPECT_FALSE(log.containsSubstring("Signal, 1505,"));
    EXPECT_FALSE(log.containsSubstring("Signal, 1506,"));

    // A first delivery equal to the initial value changes nothing.
    EXPECT_EQ(RrAirHandlingDrActrPwrReq.value(), 1);
    EXPECT_FALSE(log.containsSubstring("Signal, 3678,"));
    // The initial value counts as already held, so even the first delivery is no change if it
    // brings the same number.
    EXPECT_EQ(tcsChanges, 0);

    // The 16-bit enumeration keeps the low 16 bits.
    EXPECT_EQ(RrVirtBmpUserCtlAllwd.value(), 2);
    // 0x00010002 loses its upper half 0x0001 and leaves 0x0002, and the log line shows the kept 2,
    // not the raw number.
    EXPECT_TRUE(log.contains("[VDataPool] Signal, 6782, Signal_name, RrVirtBmpUserCtlAllwd, Value, 2"));

    // A value flagged invalid is taken like any other.
    EXPECT_EQ(NtVsnVidBrghtnsSts.value(), 6);

    // Now the value really changes from 1 to 0 and is logged. The silence before thus came from
    // the equal value, not from a pool with its log turned off.
    client.decode({RC::Value(3678, vz::inc::vdata::kValueEnumerated, 0)});
    EXPECT_TRUE(log.contains("[VDataPool] Signal, 3678, Signal_name, RrAirHandlingDrActrPwrReq, Value, 0"));

    // The callbacks refer to local counters, so they must be gone before the test ends; here they
    // also miss the resetting deliveries.
    GPSC_PPSLat.unbind(latHandle);
    TCSCurStat.unbind(tcsHandle);
    // Brings back the initial values by the same route: 1 for 3678 and 6782, 4 for 2784 and 0 for
    // the rest. 4370 is absent because its value never changed.
    client.decode({
        RC::Value(5385, vz::inc::vdata::kValueEnumerated, 0),
        RC::Value(1505, vz::inc::vdata::kValueInteger, 0),
        RC::Value(1506, vz::inc::vdata::kValueInteger, 0),
        RC::Value(3678, vz::inc::vdata::kValueEnumerated, 1),
        RC::Value(6782, vz::inc::vdata::kValueEnumerated, 1),
        RC::Value(2784, vz::inc::vdata::kValueEnumerated, 4),
    });
}

}  // namespace

// The vehicle-gear item of the camera manager: an internal pool of its own
// type, entered under 16644 and starting at 0 (parked).
TEST(PoolInstances, VehicleGearPoolIsRegisteredUnder16644) {
    using Gear = plix::BindableDataPool<vpe_hmi_contract::VehicleGearState>;
    EXPECT_TRUE(RegisteredAs(RES_VEHICLEGEAR_INFO, 16644));
    // With one pool in this registry, the address check above and the writes by id below all
    // concern the same object.
    EXPECT_EQ(Gear::registry().size(), 1u);
    EXPECT_EQ(RES_VEHICLEGEAR_INFO.value(), vpe_hmi_contract::VehicleGearState_Parked);
    Gear::setById(16644, vpe_hmi_contract::VehicleGearState_Reverse);
    // Compared with the bare number, so a renumbered enumeration would be noticed.
    EXPECT_EQ(RES_VEHICLEGEAR_INFO.value(), 3);
    // Returns the process-wide pool to its initial state for tests that run later.
    Gear::setById(16644, vpe_hmi_contract::VehicleGearState_Parked);
}

// Rows typed by hand from the documented pool tables, one or more of each
// kind, value type and special case, so that a fault of the generator
// (which also writes pool_rows.inc) does not go unseen.
struct Found {
    // The three flags mean the same as in Row, but are worked out from values written in this
    // source.
    bool registered;
    bool holdsInitial;
    bool flagsAsListed;
};

// T is deduced from the pool and from the initial value, and the two must agree. A pool declared
// with another value type therefore fails to compile, which is why a float row needs 0.0f and an
// enumeration row a cast.
template <typename T>
Found CheckV(plix::VDataPool<T, 0>& pool, std::uint32_t id, T initial, bool logs) {
    return {RegisteredAs(pool, id), pool.value() == initial, pool.signalId == id && pool.logChanges == logs};
}
// The parameter is a nested type, from which T cannot be deduced, so each call has to name it. No
// initial value is passed because these pools start at T{}.
template <typename T>
Found CheckI(typename plix::BindableDataPool<T>::Type& pool, std::uint32_t id) {
    return {RegisteredAs(pool, id), pool.value() == T{}, pool.id == id};
}
// Deduces T from both arguments like CheckV, but compares id, as this kind has no log flag.
template <typename T>
Found CheckC(vz::csm::VPE_DataPool<T>& pool, std::uint32_t id, T initial) {
    return {RegisteredAs(pool, id), pool.value() == initial, pool.id == id};
}

// Reads the pools directly and not through Rows(), so it does not depend on the generated list.
TEST(PoolInstances, HandPickedRowsOfThePoolTables) {
    namespace vd = vz::inc::vdata;
    struct Case {
        // Used only as the trace text of a failure; nothing parses it, so it must be kept in step
        // with the arguments by hand.
        const char* row;
        Found found;
    };
    // The checks run while this array is being built, so each found already holds its results when
    // the loop starts.
    const Case cases[] = {
        {"V bool VwgCtlBtnAvlTopDnVwActv 5155 0 on", CheckV(VwgCtlBtnAvlTopDnVwActv, 5155, false, true)},
        {"V int VwgBowlVwAngSts 5154 0 on", CheckV(VwgBowlVwAngSts, 5154, 0, true)},
        {"V int GPSC_PPSLat 1505 0 off", CheckV(GPSC_PPSLat, 1505, 0, false)},
        {"V float APAWI_MnvrPrgs 115 0.0 on", CheckV(APAWI_MnvrPrgs, 115, 0.0f, true)},
        {"V RrCrsTrfcAlrtLftIndCtrl 3696 1 on",
         CheckV(RrCrsTrfcAlrtLftIndCtrl, 3696, static_cast<vd::RrCrsTrfcAlrtLftIndCtrl>(1), true)},
        {"V CurbVwFtrActvReq 814 1 on", CheckV(CurbVwFtrActvReq, 814, static_cast<vd::CurbVwFtrActvReq>(1), true)},
        {"V IndRecircStng 2056 0 on", CheckV(IndRecircStng, 2056, static_cast<vd::IndRecircStng>(0), true)},
        {"I bool VCBA_TrlrAux2Actv 4930", CheckI<bool>(VCBA_TrlrAux2Actv, 4930)},
        {"I bool TrailerCameraScreenFlag 0", CheckI<bool>(TrailerCameraScreenFlag, 0)},
        {"I int APAPrllPrkSftBtnRqst 97", CheckI<int>(APAPrllPrkSftBtnRqst, 97)},
        {"I float OATP_OtsAirTmpCrValAuth 2790", CheckI<float>(OATP_OtsAirTmpCrValAuth, 2790)},
        {"I VisualAlert JACKKNIFE_VISUAL_ALERT 1053", CheckI<vpehmi::VisualAlert>(JACKKNIFE_VISUAL_ALERT, 1053)},
        {"I ButtonStatetypeUtility ButtonStateType 16643",
         CheckI<vz::csm::ButtonStatetypeUtility>(ButtonStateType, 16643)},
        {"I RearCrossTrafficAlertUtility RearCrossTrafficAlert 16643",
         CheckI<vz::csm::RearCrossTrafficAlertUtility>(RearCrossTrafficAlert, 16643)},
        {"I eRVCCameraSupportView RES_CAMERA_SUPPORT_VIEW 16642",
         CheckI<vz::csm::eRVCCameraSupportView>(RES_CAMERA_SUPPORT_VIEW, 16642)},
        {"C bool RTC_ALIGNMENT_DRIVING_STRAIGHT 1055 1", CheckC(RTC_ALIGNMENT_DRIVING_STRAIGHT, 1055, true)},
        {"C int RTC_ALIGNMENT_PROGRESS 1057 0", CheckC(RTC_ALIGNMENT_PROGRESS, 1057, 0)},
        {"C RtcAlignmentStatus RTC_ALIGNMENT_STATUS 1058 1",
         CheckC(RTC_ALIGNMENT_STATUS, 1058, vpehmi::RtcAlignment_Succeeded)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_TRUE(c.found.registered);
        EXPECT_TRUE(c.found.holdsInitial);
        EXPECT_TRUE(c.found.flagsAsListed);
    }
}
