// Vehicle-signal pools: registration, delivery through the client's decoder
// thread to the main loop, conversion, change log and text setters.
//
// The registries, the hook list and the main loop are process-wide: every
// pool here uses an id of its own, outside the catalogue range where other
// pools of the program may live, except the two pools that show the catalogue
// names; those are registered last, so their callbacks are the ones the
// client keeps.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "plix/binding/vdata_pool.h"
#include "support/fake_vdata_client.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"

namespace vz::inc::vdata {
enum TestAutoHold : std::int32_t {};
enum TestStaticEnum : std::int32_t {};
}  // namespace vz::inc::vdata
namespace vz::csm {
enum TestShortAllowed : std::int16_t {};
}  // namespace vz::csm

using talvo::test::FakeVDataClient;
using talvo::test::LogCapture;
using vz::inc::vdata::signal_value;
using vz::inc::vdata::TestAutoHold;
using vz::csm::TestShortAllowed;

template <typename T>
using Pool = plix::VDataPool<T, 0>;

// Built before main by the registrar, as the program's pools are.
PLIX_VDATA_POOL(vz::inc::vdata::TestStaticEnum, gStaticPool, 30030, 2, true);

namespace {

// Constant-initialised; registered by the fixture while the tests run.
Pool<TestAutoHold> gAutoHold{5385, TestAutoHold(0), true};
Pool<TestShortAllowed> gShortAllowed{6782, TestShortAllowed(1), true};
Pool<bool> gBool{30001, false, true};
Pool<int> gInt{30002, 0, true};
Pool<float> gFloat{30003, 0.0f, true};
Pool<float> gQuietFloat{30004, 0.0f, false};
Pool<int> gRefused{30020, 0, true};

constexpr std::uint8_t kInt = vz::inc::vdata::kValueInteger;
constexpr std::uint8_t kBool = vz::inc::vdata::kValueBoolean;
constexpr std::uint8_t kEnum = vz::inc::vdata::kValueEnumerated;

signal_value Value(std::uint16_t id, std::uint8_t code, std::uint64_t raw,
                   std::uint8_t status = vz::inc::vdata::kStatusValid) {
    return FakeVDataClient::makeValue(id, code, raw, status);
}

// Counts the two kinds of callbacks of one pool while it lives.
template <typename P>
struct Watch {
    explicit Watch(P& p) : pool(p) {
        changeHandle = pool.bind([this] {
            values.push_back(pool.value());
            threads.push_back(std::this_thread::get_id());
        });
        everyHandle = pool.bind([this] { ++everySet; }, false, true);
    }
    ~Watch() {
        pool.unbind(changeHandle);
        pool.unbind(everyHandle);
    }
    P& pool;
    plix::FunctionTable::Handle changeHandle;
    plix::FunctionTable::Handle everyHandle;
    std::vector<typename P::ValueType> values;
    std::vector<std::thread::id> threads;
    int everySet = 0;
};

class VDataPoolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gBool.registerPool();
        gInt.registerPool();
        gFloat.registerPool();
        gQuietFloat.registerPool();
        gRefused.registerPool();
        gAutoHold.registerPool();
        gShortAllowed.registerPool();
    }

    void SetUp() override {
        client.install();
        talvo::test::DrainMainLoop();
        log.clear();
    }

    void TearDown() override {
        UnregisterVDataPools();
        client.waitIdle();
        talvo::test::DrainMainLoop();
    }

    // Delivers values through the client and runs what they posted.
    void deliver(const std::vector<signal_value>& values) {
        client.decode(values);
        ASSERT_TRUE(client.waitIdle());
        talvo::test::DrainMainLoop();
    }

    std::size_t countLines(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& line : log.lines())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }

    LogCapture log;
    FakeVDataClient client;
};

TEST_F(VDataPoolTest, ValuesReachThePoolOnTheMainLoopInDecodingOrder) {
    RegisterVDataPools();
    for (std::uint16_t id : {5385, 6782, 30001, 30002, 30003, 30004, 30030}) EXPECT_TRUE(client.hasCallback(id)) << id;

    Watch<Pool<TestAutoHold>> watch(gAutoHold);
    client.decode({Value(5385, kEnum, 1), Value(5385, kEnum, 0), Value(5385, kEnum, 1)});
    ASSERT_TRUE(client.waitIdle());
    EXPECT_EQ(client.deliveredCount(), 3u);
    // The decoder thread has only posted: nothing changed yet.
    EXPECT_EQ(gAutoHold.value(), 0);
    EXPECT_TRUE(watch.values.empty());
    EXPECT_EQ(countLines("[VDataPool]"), 0u);

    talvo::test::DrainMainLoop();
    EXPECT_EQ(watch.values, (std::vector<TestAutoHold>{TestAutoHold(1), TestAutoHold(0), TestAutoHold(1)}));
    for (const auto& id : watch.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(watch.everySet, 3);
    const std::vector<std::string> expected = {
        "[VDataPool] Signal, 5385, Signal_name, AutoVehHldVirtCtlAval, Value, 1",
        "[VDataPool] Signal, 5385, Signal_name, AutoVehHldVirtCtlAval, Value, 0",
        "[VDataPool] Signal, 5385, Signal_name, AutoVehHldVirtCtlAval, Value, 1",
    };
    EXPECT_EQ(log.lines(), expected);
    deliver({Value(5385, kEnum, 0)});
}

// Changes at the pace of a person or a vehicle, several pools in turn: a
// line for every change, in the order of the changes.
TEST_F(VDataPoolTest, EveryChangeOfEveryPoolIsLogged) {
    RegisterVDataPools();
    std::vector<std::string> expected;
    for (int round = 1; round <= 8; ++round) {
        const int odd = round % 2;
        deliver({Value(5385, kEnum, static_cast<std::uint64_t>(round)), Value(6782, kEnum, 10u + round),
                 Value(30001, kBool, static_cast<std::uint64_t>(odd)), Value(30002, kInt, 100u + round),
                 FakeVDataClient::makeFloat(30003, 0.5f * static_cast<float>(round))});
        const std::string value = std::to_string(round);
        expected.push_back("[VDataPool] Signal, 5385, Signal_name, AutoVehHldVirtCtlAval, Value, " + value);
        expected.push_back("[VDataPool] Signal, 6782, Signal_name, RrVirtBmpUserCtlAllwd, Value, " +
                           std::to_string(10 + round));
        expected.push_back("[VDataPool] Signal, 30001, Signal_name, UNKNOWN, Value, " + std::to_string(odd));
        expected.push_back("[VDataPool] Signal, 30002, Signal_name, UNKNOWN, Value, " + std::to_string(100 + round));
        char number[32];
        std::snprintf(number, sizeof number, "%f", 0.5 * round);
        expected.push_back(std::string("[VDataPool] Signal, 30003, Signal_name, UNKNOWN, Value, ") + number);
    }
    EXPECT_EQ(log.lines(), expected);
    deliver({Value(5385, kEnum, 0), Value(6782, kEnum, 1), Value(30001, kBool, 0), Value(30002, kInt, 0),
             FakeVDataClient::makeFloat(30003, 0.0f)});
}

// A flood faster than the main loop: what waits for it stays bounded per
// signal, and the pool ends on the last value.
TEST_F(VDataPoolTest, AFloodWaitsCoalescedAndEndsOnTheLastValue) {
    RegisterVDataPools();
    Watch<Pool<TestAutoHold>> watch(gAutoHold);
    std::vector<signal_value> flood;
    for (int i = 0; i < 10000; ++i) flood.push_back(Value(5385, kEnum, i % 2));
    flood.push_back(Value(5385, kEnum, 1));
    client.decode(flood);
    ASSERT_TRUE(client.waitIdle());
    talvo::test::DrainMainLoop();
    EXPECT_EQ(watch.everySet, static_cast<int>(plix::vdata_detail::kValuesWaitingPerSignal));
    EXPECT_EQ(gAutoHold.value(), TestAutoHold(1));
    deliver({Value(5385, kEnum, 0)});
}

TEST_F(VDataPoolTest, AnUnchangedValueRunsOnlyTheEverySetCallbacks) {
    RegisterVDataPools();
    Watch<Pool<TestShortAllowed>> watch(gShortAllowed);
    // The first delivery equals the initial value 1.
    deliver({Value(6782, kEnum, 1), Value(6782, kEnum, 1)});
    EXPECT_TRUE(watch.values.empty());
    EXPECT_EQ(watch.everySet, 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VDataPoolTest, EachValueTypeTakesItsValueByItsTypeCode) {
    RegisterVDataPools();
    struct BoolCase { std::uint8_t code; std::uint64_t raw; bool expected; };
    for (const BoolCase& c : {BoolCase{kBool, 1, true}, BoolCase{kInt, 1, false}, BoolCase{kBool, 1, true},
                              BoolCase{kBool, 0x0100, false}}) {
        deliver({Value(30001, c.code, c.raw)});
        EXPECT_EQ(gBool.value(), c.expected) << int(c.code) << " " << c.raw;
    }
    struct IntCase { std::uint8_t code; std::uint64_t raw; int expected; };
    for (const IntCase& c : {IntCase{kInt, 0x04030201, 0x04030201}, IntCase{kBool, 1, 0},
                             IntCase{kInt, 0xFFFFFFFF, -1}, IntCase{kEnum, 7, 0},
                             IntCase{kInt, 0x100000005ull, 5}}) {
        deliver({Value(30002, c.code, c.raw)});
        EXPECT_EQ(gInt.value(), c.expected) << int(c.code) << " " << c.raw;
    }
    deliver({FakeVDataClient::makeFloat(30003, 2.5f)});
    EXPECT_EQ(gFloat.value(), 2.5f);
    deliver({Value(30003, kInt, 0x40200000)});  // the bits of 2.5 under another code
    EXPECT_EQ(gFloat.value(), 0.0f);
    EXPECT_EQ(countLines("[VDataPool] Signal, 30003, Signal_name, UNKNOWN, Value, 2.500000"), 1u);
    EXPECT_EQ(countLines("[VDataPool] Signal, 30003, Signal_name, UNKNOWN, Value, 0.000000"), 1u);

    // An enumeration takes the low 32 bits whatever the code and the status.
    deliver({Value(5385, kInt, 0x100000007ull, vz::inc::vdata::kStatusInvalid)});
    EXPECT_EQ(gAutoHold.value(), 7);
    EXPECT_EQ(countLines("[VDataPool] Signal, 5385, Signal_name, AutoVehHldVirtCtlAval, Value, 7"), 1u);
    deliver({Value(5385, kEnum, 0, vz::inc::vdata::kStatusNoValue)});
    EXPECT_EQ(gAutoHold.value(), 0);

    // The 16-bit enumeration keeps the low 16 bits, in the comparison too.
    deliver({Value(6782, kEnum, 0x00010002)});
    EXPECT_EQ(gShortAllowed.value(), 2);
    EXPECT_EQ(countLines("Signal_name, RrVirtBmpUserCtlAllwd, Value, 2"), 1u);
    deliver({Value(6782, kEnum, 0x00050002)});
    EXPECT_EQ(countLines("Signal_name, RrVirtBmpUserCtlAllwd, Value, 2"), 1u);
    deliver({Value(6782, kEnum, 0xFFFF)});
    EXPECT_EQ(gShortAllowed.value(), -1);
    EXPECT_EQ(countLines("Signal_name, RrVirtBmpUserCtlAllwd, Value, -1"), 1u);
    deliver({Value(6782, kEnum, 1)});
}

TEST_F(VDataPoolTest, NaNIsAChangeOnEveryDeliveryAndQuietPoolsDoNotLog) {
    RegisterVDataPools();
    Watch<Pool<float>> watch(gFloat);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    deliver({FakeVDataClient::makeFloat(30003, nan), FakeVDataClient::makeFloat(30003, nan)});
    EXPECT_TRUE(std::isnan(gFloat.value()));
    EXPECT_EQ(watch.values.size(), 2u);
    EXPECT_EQ(countLines("[VDataPool] Signal, 30003, Signal_name, UNKNOWN, Value, nan"), 2u);

    Watch<Pool<float>> quiet(gQuietFloat);
    deliver({FakeVDataClient::makeFloat(30004, 1.0f), FakeVDataClient::makeFloat(30004, 3.0f)});
    EXPECT_EQ(gQuietFloat.value(), 3.0f);
    EXPECT_EQ(quiet.values.size(), 2u);
    EXPECT_EQ(countLines("Signal, 30004"), 0u);
    deliver({FakeVDataClient::makeFloat(30003, 0.0f)});
}

TEST_F(VDataPoolTest, SetsByIdFromOtherThreadsArePostedToTheMainLoop) {
    Watch<Pool<int>> watch(gInt);
    std::thread handler([] { Pool<int>::postSetById(30002, 77); });
    handler.join();
    EXPECT_NE(gInt.value(), 77);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(gInt.value(), 77);
    ASSERT_EQ(watch.threads.size(), 1u);
    EXPECT_EQ(watch.threads[0], std::this_thread::get_id());
    Pool<int>::setById(29999, 1);  // no pool under the id: nothing
    EXPECT_TRUE(log.lines().empty());
    Pool<int>::setById(30002, 0);
}

TEST_F(VDataPoolTest, HooksRunFromTheListAndRefusalsAreLogged) {
    // Unregistering first is a no-op at the client and logs nothing.
    UnregisterVDataPools();
    EXPECT_TRUE(log.lines().empty());

    client.refuseRegistration(30020, vz::inc::vdata::kVDataTooManyIds);
    RegisterVDataPools();
    EXPECT_TRUE(client.hasCallback(30002));
    EXPECT_FALSE(client.hasCallback(30020));
    EXPECT_TRUE(log.contains("[VDataPool] register_signal_callback failed, 30020, -4"));

    // A second run replaces the callbacks: still one task per value.
    RegisterVDataPools();
    Watch<Pool<int>> watch(gInt);
    deliver({Value(30002, kInt, 11)});
    EXPECT_EQ(watch.everySet, 1);

    // Values decoded before the unregistration still arrive.
    client.decode(Value(30002, kInt, 12));
    ASSERT_TRUE(client.waitIdle());
    UnregisterVDataPools();
    EXPECT_FALSE(client.hasCallback(30002));
    talvo::test::DrainMainLoop();
    EXPECT_EQ(gInt.value(), 12);
    deliver({Value(30002, kInt, 13)});
    EXPECT_EQ(gInt.value(), 12);

    // The client limit, and a client that refuses the unregistration.
    EXPECT_EQ(register_signal_callback(std::vector<std::uint16_t>(513, 30002), nullptr),
              vz::inc::vdata::kVDataTooManyIds);
    EXPECT_FALSE(client.hasCallback(30002));
    client.uninstall();
    Pool<int>::unregisterSignal(30002);
    EXPECT_TRUE(log.contains("[VDataPool] unregister_signal_callback failed, 30002, -1"));
}

TEST_F(VDataPoolTest, RegistrationFillsRegistryMapsAndHookList) {
    // The pool built before main.
    EXPECT_EQ(Pool<vz::inc::vdata::TestStaticEnum>::registry().at(30030), &gStaticPool);
    EXPECT_EQ(gStaticPool.value(), 2);
    EXPECT_EQ(GetVDataTypeNameMap().at(30030), "enum vz::inc::vdata::TestStaticEnum");
    ASSERT_EQ(GetVDataTypeHandlerMap().count("enum vz::inc::vdata::TestStaticEnum"), 1u);
    GetVDataTypeHandlerMap().at("enum vz::inc::vdata::TestStaticEnum")("3");
    EXPECT_EQ(gStaticPool.value(), 3);
    gStaticPool.set(vz::inc::vdata::TestStaticEnum(2));

    // Id 0: no entry anywhere, no line.
    static Pool<int> none{0, 4, true};
    const std::size_t hooks = GetVDataPoolInitList().size();
    none.registerPool();
    EXPECT_EQ(GetVDataPoolInitList().size(), hooks);
    EXPECT_EQ(Pool<int>::registry().count(0), 0u);
    EXPECT_EQ(GetVDataTypeNameMap().count(0), 0u);
    EXPECT_TRUE(log.lines().empty());

    // A pool built while the log is installed announces itself; the handler
    // of a type is bound to the pool of that type registered last.
    static Pool<int> first{30041, 0, true};
    static Pool<int> second{30042, 0, true};
    first.registerPool();
    second.registerPool();
    EXPECT_EQ(GetVDataPoolInitList().size(), hooks + 2);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[VVData] Detected, 30041, int", "[VVData] Detected, 30042, int"}));
    EXPECT_EQ(GetVDataTypeNameMap().at(30041), "int");
    EXPECT_EQ(GetVDataTypeNameMap().at(30042), "int");
    GetVDataTypeHandlerMap().at("int")("5");
    EXPECT_EQ(first.value(), 0);
    EXPECT_EQ(second.value(), 5);

    // The hook pair of the pool registers and unregisters its id.
    GetVDataPoolInitList().back().first();
    EXPECT_TRUE(client.hasCallback(30042));
    GetVDataPoolInitList().back().second();
    EXPECT_FALSE(client.hasCallback(30042));

    EXPECT_EQ(plix::VDataTypeName<bool>::text(), "bool");
    EXPECT_EQ(plix::VDataTypeName<float>::text(), "float");
    EXPECT_EQ(plix::VDataTypeName<TestShortAllowed>::text(), "enum vz::csm::TestShortAllowed");
}

template <typename E>
void ExpectThrows(void (*setter)(std::uint16_t, const std::string&), std::uint16_t id, const std::string& text,
                  const std::string& message) {
    try {
        setter(id, text);
        ADD_FAILURE() << "no exception for \"" << text << "\"";
    } catch (const E& e) {
        EXPECT_EQ(std::string(e.what()), message) << text;
    }
}

TEST_F(VDataPoolTest, TextSettersParseLikeTheStandardConversions) {
    Watch<Pool<TestAutoHold>> watch(gAutoHold);
    struct Case { const char* text; int expected; };
    for (const Case& c : {Case{"7", 7}, Case{" 7", 7}, Case{"7abc", 7}, Case{"-1", -1}, Case{"0x1F", 0},
                          Case{"2147483647", 2147483647}}) {
        Pool<TestAutoHold>::setFromText(5385, c.text);  // set at once, not posted
        EXPECT_EQ(gAutoHold.value(), c.expected) << c.text;
    }
    const std::size_t changes = watch.values.size();
    Pool<TestAutoHold>::setFromText(5385, "2147483647");
    EXPECT_EQ(watch.values.size(), changes);
    EXPECT_EQ(watch.everySet, 7);

    using Enum = Pool<TestAutoHold>;
    ExpectThrows<std::invalid_argument>(&Enum::setFromText, 5385, "", "invalid stol argument");
    ExpectThrows<std::invalid_argument>(&Enum::setFromText, 5385, "abc", "invalid stol argument");
    ExpectThrows<std::out_of_range>(&Enum::setFromText, 5385, "4294967296", "stol argument out of range");
    ExpectThrows<std::out_of_range>(&Enum::setFromText, 5385, "-2147483649", "stol argument out of range");
    ExpectThrows<std::invalid_argument>(&Pool<bool>::setFromText, 30001, "x", "invalid stol argument");
    ExpectThrows<std::invalid_argument>(&Pool<int>::setFromText, 30002, "x", "invalid stoi argument");
    ExpectThrows<std::out_of_range>(&Pool<int>::setFromText, 30002, "2147483648", "stoi argument out of range");
    ExpectThrows<std::invalid_argument>(&Pool<float>::setFromText, 30003, "q", "invalid stof argument");
    ExpectThrows<std::out_of_range>(&Pool<float>::setFromText, 30003, "1e999", "stof argument out of range");
    EXPECT_EQ(gAutoHold.value(), 2147483647);

    Pool<bool>::setFromText(30001, "5");
    EXPECT_TRUE(gBool.value());
    Pool<bool>::setFromText(30001, "0");
    EXPECT_FALSE(gBool.value());
    Pool<float>::setFromText(30003, " 2.5x");
    EXPECT_EQ(gFloat.value(), 2.5f);
    Pool<TestShortAllowed>::setFromText(6782, "65537");
    EXPECT_EQ(gShortAllowed.value(), 1);
    Pool<int>::setFromText(29999, "9");  // no pool under the id: nothing
    EXPECT_EQ(Pool<int>::registry().count(29999), 0u);
    EXPECT_TRUE(log.lines().empty());

    Pool<TestAutoHold>::setFromText(5385, "0");
    Pool<float>::setFromText(30003, "0");
}

}  // namespace
