/*
 * Checks a lookup that turns a mapping number into a display type with feature flags, and a
 * persister that keeps one display type in a small text file. The persister is a singleton, so its
 * value outlives a test and has to be set before a check relies on it. Restoring and saving are
 * judged by the value in memory, the exact file text, the log and the copy kept beside the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "hmi/controller/rtos_display_persister.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

using vz::csm::DisplayConfiguration;
using vz::csm::DisplayConfigurationForMapping;
using vz::csm::RtosDisplayPersister;

namespace {

TEST(DisplayConfiguration, MappingGivesTypeAndFlags) {
    struct Case {
        int mapping;
        int type;
        bool hud;
        bool mfc;
        bool variant;
        bool seat;
    };
    // The first four mappings have a type; 257 has one without any flag. The last three have none,
    // which shows as type -1 with all flags off.
    for (const Case& c : {Case{24, 5, true, false, false, true}, Case{29, 9, false, true, false, false},
                          Case{23, 14, false, false, true, false}, Case{257, 7, false, false, false, false},
                          Case{0, -1, false, false, false, false}, Case{102, -1, false, false, false, false},
                          Case{121, -1, false, false, false, false}}) {
        SCOPED_TRACE(c.mapping);
        const DisplayConfiguration d = DisplayConfigurationForMapping(c.mapping);
        EXPECT_EQ(d.displayType, c.type);
        EXPECT_EQ(d.hudSupported, c.hud);
        EXPECT_EQ(d.mfcEnabled, c.mfc);
        // There is no column for this flag because it has to equal mfcEnabled: 29 sets both, the
        // other mappings neither.
        EXPECT_EQ(d.brightnessOnRequest, c.mfc);
        EXPECT_EQ(d.variantFlag, c.variant);
        EXPECT_EQ(d.seatRequestVariant, c.seat);
    }
}

TEST(RtosDisplayPersister, SavesAndRestoresTheStoredType) {
    // The persister is given no path, yet its file is looked for in this directory, so the
    // directory must be set up before the first restore or save.
    talvo::test::ScopedTempDir dir;
    RtosDisplayPersister& persister = RtosDisplayPersister::instance();
    EXPECT_FALSE(persister.restore());
    persister.setStoredDisplayType(-1);
    persister.save();
    EXPECT_EQ(talvo::test::ReadTextFile(dir.path() / "Rtos_DisplayType"), "DisplayType=-1,");
    // A different value in memory shows that the -1 below comes from the file.
    persister.setStoredDisplayType(9);
    ASSERT_TRUE(persister.restore());
    EXPECT_EQ(persister.getStoredDisplayType(), -1);
}

TEST(RtosDisplayPersister, GarbageInTheFileNeverFailsTheRestore) {
    talvo::test::ScopedTempDir dir;
    RtosDisplayPersister& persister = RtosDisplayPersister::instance();
    struct Case {
        const char* content;
        int stored;
    };
    // No number, a number in part only, or one beyond 16 bits (65543 would
    // wrap to 7): refused whole, the type kept, and the file named.
    for (const Case& c : {Case{"DisplayType=abc,", 3}, Case{"DisplayType=12x,", 3}, Case{"Other=5,", 3},
                          Case{"DisplayType=65543,", 3}, Case{"DisplayType=-32769,", 3},
                          Case{"DisplayType=-32768,", -32768}}) {
        SCOPED_TRACE(c.content);
        // This is the value a refused file has to leave. -32768 is the lowest 16-bit number and is
        // taken; -32769 is one too low.
        persister.setStoredDisplayType(3);
        talvo::test::WriteTextFile(dir.path() / "Rtos_DisplayType", c.content);
        talvo::test::LogCapture log;
        // The result is true even for a refused number; it is false when there is no file, as in
        // the test before.
        EXPECT_TRUE(persister.restore());
        EXPECT_EQ(persister.getStoredDisplayType(), c.stored);
        // rfind from position 0 tests for a prefix. The message is expected only for a DisplayType
        // that was refused, so neither for Other=5, which lacks the key, nor for -32768, which is
        // taken.
        EXPECT_EQ(log.containsSubstring("[RtosDisplayPersister] DisplayType in Rtos_DisplayType is "),
                  c.stored == 3 && std::string(c.content).rfind("DisplayType", 0) == 0);
    }
}

// The type stored alone replaces a file that held a type refused or pairs
// of other keys only after the file is kept beside it.
TEST(RtosDisplayPersister, AFileNotReadWholeIsKeptBeforeTheTypeIsStored) {
    talvo::test::ScopedTempDir dir;
    RtosDisplayPersister& persister = RtosDisplayPersister::instance();
    // The last two contents differ only in the final comma: without it the pair does not count as
    // whole, and the file is kept.
    for (const auto& [content, kept] : {std::pair<const char*, bool>{"DisplayType=abc,", true},
                                        {"DisplayType=9,Other=5,", true},
                                        {"DisplayType=9", true},
                                        {"DisplayType=9,", false}}) {
        SCOPED_TRACE(content);
        // Without this the last case, which must leave no copy, would find the one made by the
        // case before.
        std::filesystem::remove("Rtos_DisplayType.bak");
        talvo::test::WriteTextFile("Rtos_DisplayType", content);
        persister.restore();
        persister.setStoredDisplayType(7);
        persister.save();
        EXPECT_EQ(talvo::test::ReadTextFile("Rtos_DisplayType"), "DisplayType=7,");
        EXPECT_EQ(talvo::test::ReadTextFile("Rtos_DisplayType.bak"), kept ? content : "");
    }
}

}  // namespace
