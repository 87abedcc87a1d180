/*
 * Checks how plix::Singleton records the registered instance of a type and what it logs as
 * instances come and go. Two tests compare the log lines in order, so where their LogCapture is
 * created decides which calls are covered. The record belongs to the type and outlives a test, so
 * both Service tests destroy the instances they make.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/singleton.h"
#include "support/log_capture.h"

namespace demo {
struct Service : plix::Singleton<Service> {};
struct Lazy : plix::Singleton<Lazy> {
    static Lazy& instance() {
        static Lazy lazy;
        return lazy;
    }
};
}  // namespace demo

TEST(Singleton, SecondInstanceIsReportedAndFirstKeepsTheRecord) {
    talvo::test::LogCapture capture;
    {
        auto first = std::make_unique<demo::Service>();
        auto second = std::make_unique<demo::Service>();
        EXPECT_EQ(demo::Service::registered(), first.get());
        second.reset();  // the second going first must not clear the first's record
        EXPECT_EQ(demo::Service::registered(), first.get());
    }
    EXPECT_EQ(demo::Service::registered(), nullptr);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "[Singleton] constructor called, demo::Service",
                                   "[Singleton] ERROR: Multiple Singleton constructor called, demo::Service",
                                   "[Singleton] destructor called, demo::Service",
                                   "[Singleton] destructor called, demo::Service",
                               }));
}

TEST(Singleton, DestroyedTwiceAfterOneRegistration) {
    auto first = std::make_unique<demo::Service>();
    auto second = std::make_unique<demo::Service>();
    talvo::test::LogCapture capture;
    first.reset();
    // The registered instance went first and its record with it, so this one finds none and logs
    // the error; in the test above the reverse order gives two plain lines.
    second.reset();
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "[Singleton] destructor called, demo::Service",
                                   "[Singleton] ERROR: Multiple Singleton destructor called, demo::Service",
                               }));
}

TEST(Singleton, AccessorFromTwoThreadsBuildsOnce) {
    talvo::test::LogCapture capture;
    demo::Lazy* a = nullptr;
    demo::Lazy* b = nullptr;
    std::thread t1([&] { a = &demo::Lazy::instance(); });
    std::thread t2([&] { b = &demo::Lazy::instance(); });
    t1.join();
    t2.join();
    EXPECT_EQ(a, b);
    // Equal pointers do not prove a single construction, as a static built twice would keep its
    // address; this count does.
    EXPECT_EQ(capture.count("[Singleton] constructor called, demo::Lazy"), 1u);
}
