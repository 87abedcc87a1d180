// Internal and camera-manager pools: registries by id, set by id, the posting
// setters for owners on other threads, and the camera-manager set's log line.
// The registries are process-wide: the ids here are used by these tests only.

#include <gtest/gtest.h>

#include <thread>

#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/vpe_data_pool.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"

namespace vz::csm {
enum TestAlignment : std::int32_t {};
}  // namespace vz::csm

template <typename T>
using DataPool = plix::BindableDataPool<T>;

// Built before main by the registrars, as the program's pools are.
PLIX_DATA_POOL(int, gIntA, 31001);
PLIX_DATA_POOL(bool, gBoolA, 31001);
VZ_VPE_DATA_POOL(vz::csm::TestAlignment, gAlignment, 1058, 1);
VZ_VPE_DATA_POOL(bool, gStraight, 31055, true);

namespace {

template <typename P>
struct Counter {
    explicit Counter(P& p) : pool(p) {
        change = pool.bind([this] {
            ++changes;
            thread = std::this_thread::get_id();
        });
        every = pool.bind([this] { ++everySet; }, false, true);
    }
    ~Counter() {
        pool.unbind(change);
        pool.unbind(every);
    }
    P& pool;
    plix::FunctionTable::Handle change;
    plix::FunctionTable::Handle every;
    int changes = 0;
    int everySet = 0;
    std::thread::id thread;
};

TEST(BindableDataPoolTest, SetsByIdInTheRegistryOfItsOwnType) {
    EXPECT_EQ(gIntA.value(), 0);
    EXPECT_FALSE(gBoolA.value());
    EXPECT_EQ(DataPool<int>::registry().at(31001), &gIntA);

    DataPool<int>::setById(31001, 7);
    EXPECT_EQ(gIntA.value(), 7);
    EXPECT_FALSE(gBoolA.value());
    DataPool<bool>::setById(31001, true);
    EXPECT_TRUE(gBoolA.value());
    EXPECT_EQ(gIntA.value(), 7);

    // An id without a pool: nothing, no line, no entry made.
    talvo::test::LogCapture log;
    DataPool<int>::setById(31999, 1);
    EXPECT_EQ(DataPool<int>::registry().count(31999), 0u);
    EXPECT_TRUE(log.lines().empty());

    // Id 0 is registered; a later pool with the same id takes the entry over.
    static DataPool<float>::Type zero{0};
    static DataPool<float>::Type earlier{31002};
    static DataPool<float>::Type later{31002};
    zero.registerPool();
    earlier.registerPool();
    later.registerPool();
    DataPool<float>::setById(0, 1.5f);
    EXPECT_EQ(zero.value(), 1.5f);
    DataPool<float>::setById(31002, 2.5f);
    EXPECT_EQ(later.value(), 2.5f);
    EXPECT_EQ(earlier.value(), 0.0f);
    DataPool<int>::setById(31001, 0);
    DataPool<bool>::setById(31001, false);
}

TEST(BindableDataPoolTest, PostedSetsRunOnTheMainLoop) {
    talvo::test::DrainMainLoop();
    Counter counter(gIntA);
    std::thread owner([] { DataPool<int>::postSetById(31001, 42); });
    owner.join();
    EXPECT_EQ(gIntA.value(), 0);
    EXPECT_EQ(counter.changes, 0);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(gIntA.value(), 42);
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(counter.thread, std::this_thread::get_id());
    DataPool<int>::setById(31001, 0);
}

TEST(VpeDataPoolTest, SetByIdLogsEverySetOfARegisteredPool) {
    talvo::test::LogCapture log;
    Counter counter(gAlignment);
    EXPECT_EQ(gAlignment.value(), 1);

    vz::csm::VPE_DataPool<vz::csm::TestAlignment>::setValue(1058, vz::csm::TestAlignment(2));
    EXPECT_EQ(gAlignment.value(), 2);
    vz::csm::VPE_DataPool<vz::csm::TestAlignment>::setValue(1058, vz::csm::TestAlignment(2));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[VPE_DataPool] Signal , 1058,  Value , 2",
                                                     "[VPE_DataPool] Signal , 1058,  Value , 2"}));
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(counter.everySet, 2);

    // Another type's registry, or an id without a pool: nothing, no line.
    log.clear();
    vz::csm::VPE_DataPool<int>::setValue(1058, 5);
    vz::csm::VPE_DataPool<bool>::setValue(31056, false);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(gAlignment.value(), 2);

    // From the camera-manager thread the set is posted to the main loop.
    talvo::test::DrainMainLoop();
    std::thread delivery([] { vz::csm::VPE_DataPool<bool>::postSetValue(31055, false); });
    delivery.join();
    EXPECT_TRUE(gStraight.value());
    talvo::test::DrainMainLoop();
    EXPECT_FALSE(gStraight.value());
    EXPECT_TRUE(log.contains("[VPE_DataPool] Signal , 31055,  Value , 0"));
    vz::csm::VPE_DataPool<vz::csm::TestAlignment>::setValue(1058, vz::csm::TestAlignment(1));
    vz::csm::VPE_DataPool<bool>::setValue(31055, true);
}

}  // namespace
