// The time display keeps the time-of-day text while shown: on show and on
// every 12th tick, in the form that the format file chooses, set through the
// main loop.

#include "services/time_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"

namespace {

using talvo::test::DrainMainLoop;
using vz::csm::ics_time_display;

// Seconds of the day in UTC.
std::time_t At(int hour, int minute) { return static_cast<std::time_t>(((24 * 365 + hour) * 60 + minute) * 60); }

// TimeOfDayText is global and outlives each test, so the fixture clears it on both sides. No test
// can then pass on a text left by the one before.
class TimeDisplayTest : public ::testing::Test {
protected:
    // At() counts UTC seconds, while the expected texts are hours of the day. Pinning the zone
    // keeps 21:05 at 21:05 on a host in any other zone, and tzset() makes the C library take up
    // the new TZ value.
    static void SetUpTestSuite() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void SetUp() override { TimeOfDayText.set(std::string()); }
    // Draining comes before clearing: an update still queued on the main loop would otherwise run
    // later and write its text over the cleared value.
    void TearDown() override {
        DrainMainLoop();
        TimeOfDayText.set(std::string());
    }

    // Calls within one test share the same path, so the previous file is removed first. Otherwise
    // a null content would leave the earlier case's file in place instead of giving no file.
    std::string formatFile(const char* content) const {
        const std::string path = (dir.path() / "TOD_TimeFormat").string();
        std::remove(path.c_str());
        if (content != nullptr) talvo::test::WriteTextFile(path, content);
        return path;
    }

    talvo::test::ScopedTempDir dir{false};
};

TEST_F(TimeDisplayTest, TwentyFourOrTwelveHourForm) {
    struct Case {
        int hour, minute;
        const char* twentyFour;
        const char* twelve;
    };
    // The twelve-hour form drops the leading zero and carries no morning or afternoon mark: 9:07
    // and 21:07 would read the same. Hour 0 wraps to 12, so 0:30 gives "12:30", while 12:00 stays
    // 12.
    for (const Case& c : {Case{21, 5, "21:05", "9:05"}, Case{9, 7, "09:07", "9:07"}, Case{0, 30, "00:30", "12:30"},
                          Case{12, 0, "12:00", "12:00"}, Case{23, 59, "23:59", "11:59"}}) {
        SCOPED_TRACE(c.twentyFour);
        EXPECT_EQ(ics_time_display::FormatTime(At(c.hour, c.minute), true), c.twentyFour);
        EXPECT_EQ(ics_time_display::FormatTime(At(c.hour, c.minute), false), c.twelve);
    }
}

TEST_F(TimeDisplayTest, TheFormatFileChoosesTwentyFourHoursOnlyWhenItHoldsTrue) {
    struct Case {
        const char* content;  // null: no file
        const char* shown;
    };
    // Only lower-case "true" selects 24 hours, with a trailing newline tolerated. "TRUE", an empty
    // file and a missing file fall back to the twelve-hour form.
    for (const Case& c : {Case{"true", "21:05"}, Case{"true\n", "21:05"}, Case{"false", "9:05"}, Case{"", "9:05"},
                          Case{"TRUE", "9:05"}, Case{nullptr, "9:05"}}) {
        SCOPED_TRACE(c.content ? c.content : "no file");
        TimeOfDayText.set(std::string());
        ics_time_display display(formatFile(c.content), [] { return At(21, 5); });
        display.show();
        EXPECT_EQ(TimeOfDayText.value(), "") << "set through the main loop";
        DrainMainLoop();
        EXPECT_EQ(TimeOfDayText.value(), c.shown);
        display.hide("9011");
    }
}

TEST_F(TimeDisplayTest, UpdatesOnEveryTwelfthTickWhileShown) {
    std::time_t now = At(10, 5);
    // The clock lambda holds a reference to now, so each later assignment moves the display's time
    // without building a new display.
    ics_time_display display(formatFile("true"), [&] { return now; });
    display.show();
    DrainMainLoop();
    EXPECT_EQ(TimeOfDayText.value(), "10:05");

    now = At(10, 6);
    // Eleven ticks stay one short of an update, so the text keeps 10:05 although the clock already
    // says 10:06. The single tick after them is the twelfth and brings the new text.
    for (int tick = 1; tick <= 11; ++tick) Data_TICK_20MS_INT.set(Data_TICK_20MS_INT.value() + 1);
    DrainMainLoop();
    EXPECT_EQ(TimeOfDayText.value(), "10:05");
    Data_TICK_20MS_INT.set(Data_TICK_20MS_INT.value() + 1);
    DrainMainLoop();
    EXPECT_EQ(TimeOfDayText.value(), "10:06");

    display.hide("9011");
    now = At(10, 7);
    // Twenty-four ticks would make two updates on a shown display. The text staying at 10:06 shows
    // that a hidden one no longer follows the ticks.
    for (int tick = 1; tick <= 24; ++tick) Data_TICK_20MS_INT.set(Data_TICK_20MS_INT.value() + 1);
    DrainMainLoop();
    EXPECT_EQ(TimeOfDayText.value(), "10:06");

    // Shown again, it starts from the show.
    display.show();
    DrainMainLoop();
    EXPECT_EQ(TimeOfDayText.value(), "10:07");
    display.hide("9011");
}

}  // namespace
