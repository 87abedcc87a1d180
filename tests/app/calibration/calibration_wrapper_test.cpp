/*
 * Checks that calibration reads return values from override files written by the test, and that
 * reads reach an observer and, through the wrapper, the log. The fixture installs an observer that
 * collects reports; each test writes its files first, then reads and compares. The last test
 * removes the observer and reads from four threads at once.
 */
#include <gtest/gtest.h>

#include <QString>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include "support/calibration_setup.h"
#include "app/calibration/calibration_wrapper.h"
#include "support/log_capture.h"

using plix::CalibrationWrapper;
using plix::calibrations::CalibrationKind;
using talvo::test::LogCapture;

namespace {

// Records what the wrapper reports to the observer.
class ReadsTest : public talvo::test::CalibrationFolderTest {
protected:
    using Report = std::tuple<CalibrationKind, QString, std::int32_t>;

    void SetUp() override {
        CalibrationFolderTest::SetUp();
        // The callback captures this, so it must not outlive the fixture; TearDown clears it.
        plix::calibrations::SetReadObserver([this](CalibrationKind kind, const QString& name, std::int32_t value) {
            std::lock_guard<std::mutex> lock(mutex);
            reports.emplace_back(kind, name, value);
        });
    }
    void TearDown() override { plix::calibrations::SetReadObserver(nullptr); }

    std::mutex mutex;
    std::vector<Report> reports;
};

TEST_F(ReadsTest, EachReadIsLoggedAndReported) {
    write("a.override", "COUNTRY_CODE:92\nFLAG:1\nMINUS:-1\n");
    CalibrationWrapper& calibrations = CalibrationWrapper::instance();
    LogCapture capture;

    for (int i = 0; i < 3; ++i) EXPECT_EQ(calibrations.getEnum("COUNTRY_CODE"), 92);
    EXPECT_TRUE(calibrations.getBool("FLAG"));
    // The stored -1 wraps modulo 2^32, giving 4294967295.
    EXPECT_EQ(calibrations.getUnsignedInt("MINUS"), 4294967295u);
    EXPECT_EQ(calibrations.getInt("MINUS"), -1);
    // A name that no file sets reads as 0 or false, yet is still logged and reported.
    EXPECT_EQ(calibrations.getEnum("NOT_SET"), 0);
    EXPECT_FALSE(calibrations.getBool("NOT_SET_EITHER"));

    // The whole list is compared, so order counts and repeated reads must each leave a line.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "[CALW] Enum, COUNTRY_CODE, 92",
                                   "[CALW] Enum, COUNTRY_CODE, 92",
                                   "[CALW] Enum, COUNTRY_CODE, 92",
                                   "[CALW] Bool, FLAG, 1",
                                   "[CALW] UnsignedInt, MINUS, 4294967295",
                                   "[CALW] Int, MINUS, -1",
                                   "[CALW] Enum, NOT_SET, 0",
                                   "[CALW] Bool, NOT_SET_EITHER, 0",
                               }));
    // Report holds a signed 32-bit value, so the unsigned read of MINUS arrives here as -1
    // although its log line shows 4294967295.
    EXPECT_EQ(reports, (std::vector<Report>{
                           {CalibrationKind::Enum, "COUNTRY_CODE", 92},
                           {CalibrationKind::Enum, "COUNTRY_CODE", 92},
                           {CalibrationKind::Enum, "COUNTRY_CODE", 92},
                           {CalibrationKind::Bool, "FLAG", 1},
                           {CalibrationKind::UnsignedInt, "MINUS", -1},
                           {CalibrationKind::Int, "MINUS", -1},
                           {CalibrationKind::Enum, "NOT_SET", 0},
                           {CalibrationKind::Bool, "NOT_SET_EITHER", 0},
                       }));
}

TEST_F(ReadsTest, OwnReaderIsReportedButNotLogged) {
    write("a.override", "VCU_RVS_PRESENT:2\n");
    plix::calibrations::CalibrationReader reader;
    LogCapture capture;
    EXPECT_EQ(reader.readEnum("VCU_RVS_PRESENT", 0), 2);
    // With no entry for the name, the caller's default 17 is returned, and that same value is
    // reported.
    EXPECT_EQ(reader.readInt("ABSENT", 17), 17);
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(reports, (std::vector<Report>{{CalibrationKind::Enum, "VCU_RVS_PRESENT", 2},
                                            {CalibrationKind::Int, "ABSENT", 17}}));
}

TEST_F(ReadsTest, ReadsFromSeveralThreadsAgree) {
    // With the observer left in, each read would take the fixture's mutex, which would partly
    // serialise the threads, and 600 reports would pile up.
    plix::calibrations::SetReadObserver(nullptr);
    write("a.override", "SHARED_ONE:11\n");
    write("b/b.override", "SHARED_TWO:22\n");
    CalibrationWrapper& calibrations = CalibrationWrapper::instance();
    std::vector<std::thread> threads;
    // Each thread counts mismatches in its own element, so the counters need no lock.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while earlier threads run.
        threads.emplace_back([&, t]() {
            for (int i = 0; i < 50; ++i) {
                if (calibrations.getEnum("SHARED_ONE") != 11) ++wrong[t];
                if (calibrations.getInt("SHARED_TWO") != 22) ++wrong[t];
                if (calibrations.getEnum("SHARED_ABSENT") != 0) ++wrong[t];
            }
        });
    }
    // Joining first makes the counts complete and visible to this thread before they are compared.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
