/*
 * Checks the names and display settings that BrandModel derives from calibration values. Most
 * tests write NAME:value lines into the fixture's fresh folder and then call the getters, which
 * look the values up through the shared calibration table. The table keeps a value once found, so
 * a test that rewrites a name has to clear the cache before reading again. Two flags set through
 * free functions decide which suffixes the program name gets. The last test exercises the caching
 * item alone, with a loader of its own and no folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/calibration/brand_model.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "test_paths.h"

namespace BM = vz::BrandModel;
using talvo::test::LogCapture;

namespace {

// The flags are not part of the fixture and outlive a test, so both ends set the same starting
// state: regional off, trim on. A test may change them freely without affecting the next one.
class BrandModelTest : public talvo::test::CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        SetRegionalVariantFlag(false);
        SetTrimThemeFlag(true);
    }
    void TearDown() override {
        SetRegionalVariantFlag(false);
        SetTrimThemeFlag(true);
    }
};

// No override file is written, so the lookups find nothing. Reading zero does not mean returning
// zero: the display type and field 5 then come out as 65535.
TEST_F(BrandModelTest, WithoutOverridesEverythingReadsZero) {
    BM::VehicleInfo info;
    EXPECT_EQ(info.programName(), "Default");
    EXPECT_EQ(info.appName(), "My Brand");
    EXPECT_EQ(BM::getConfiguredDisplayType(), 65535);
    EXPECT_FALSE(BM::hasDisplayConfigField0());
    EXPECT_EQ(BM::getDisplayConfigField5(), 65535);
    EXPECT_EQ(BM::getDisplayConfigField6(), 0);
    EXPECT_EQ(BM::getBrand(), 0);
    EXPECT_EQ(BM::getModel(), 0);
    // The initial values 3 and 49 are not what an absent calibration gives.
    EXPECT_EQ(BM::getPropulsionType(), 0);
    EXPECT_FALSE(BM::isCountryCode92());
}

TEST_F(BrandModelTest, RegionalAndTrimSuffixesFollowTheFlags) {
    // The file stays the same throughout; only the flags change between the checks, and the same
    // info object follows them because the name is worked out at each call.
    write("vehicle.override", "VZBrand:3\nVZModel:6\nCOUNTRY_CODE:92\nVZTrim:49\n");
    BM::VehicleInfo info;
    EXPECT_EQ(info.programName(), "Marav_VNightfall");
    SetRegionalVariantFlag(true);
    // The regional suffix goes before the trim suffix. The app name further down carries neither,
    // although the regional flag is still set.
    EXPECT_EQ(info.programName(), "Marav_VELTO_VNightfall");
    SetTrimThemeFlag(false);
    EXPECT_EQ(info.programName(), "Marav_VELTO");
    EXPECT_EQ(info.appName(), "myMaravelle");
    EXPECT_TRUE(BM::isCountryCode92());
}

TEST_F(BrandModelTest, TrimFortySevenGivesShortSuffix) {
    write("vehicle.override", "VZModel:24\nCOUNTRY_CODE:92\nVZTrim:47\n");
    SetRegionalVariantFlag(true);
    // No VZBrand is written, so brand 0 matches what the lookup gives. Models 24 and 62 share a
    // base name, and makeProgramName adds the suffixes itself, so the two sides agree with both
    // flags on.
    EXPECT_EQ(BM::VehicleInfo().programName(), BM::makeProgramName(vz::VzBrand{0}, vz::VzModel{62}));
    SetTrimThemeFlag(false);
    SetRegionalVariantFlag(false);
    // Taken with both flags off, this is the bare name, so the check below tests only the
    // suffixes: trim 47 adds "_V" where trim 49 adds "_VNightfall".
    const std::string base = BM::VehicleInfo().programName();
    SetTrimThemeFlag(true);
    SetRegionalVariantFlag(true);
    EXPECT_EQ(BM::VehicleInfo().programName(), base + "_VELTO_V");
}

// With no trim or country code written, no suffix is added and the bare names can be compared.
// Model 6 depends on the brand as well: brand 3 gives "Marav", brand 4 "Default".
TEST_F(BrandModelTest, BaseNameComesFromTheModelOrTheBrand) {
    EXPECT_EQ(BM::makeProgramName(vz::VzBrand{3}, vz::VzModel{6}), "Marav");
    EXPECT_EQ(BM::makeProgramName(vz::VzBrand{4}, vz::VzModel{6}), "Default");
    const std::string shared = BM::makeProgramName(vz::VzBrand{1}, vz::VzModel{24});
    EXPECT_EQ(BM::makeProgramName(vz::VzBrand{1}, vz::VzModel{62}), shared);
    EXPECT_EQ(BM::makeProgramName(vz::VzBrand{1}, vz::VzModel{25}), shared + "_PHEV");
    EXPECT_EQ(BM::makeProgramName(vz::VzBrand{1}, vz::VzModel{46}), BM::makeProgramName(vz::VzBrand{1}, vz::VzModel{47}));
    EXPECT_EQ(BM::makeProgramName(vz::VzBrand{3}, vz::VzModel{43}), "Lumbrae");
    EXPECT_EQ(BM::makeProgramName(vz::VzBrand{3}, vz::VzModel{45}), "Lumbrae");
    // Every model with a row has a name of its own kind: not a fallback.
    for (int model : {1, 2, 3, 4, 5, 8, 13, 15, 18, 22, 40, 42, 44, 47, 62})
        EXPECT_NE(BM::makeProgramName(vz::VzBrand{3}, vz::VzModel{model}), "Marav") << model;
}

TEST_F(BrandModelTest, ProgramNameReadsModelBrandTrimCountryInOrder) {
    write("vehicle.override", "VZBrand:2\nVZModel:9\n");
    BM::VehicleInfo info;
    LogCapture capture;
    info.programName();
    SetTrimThemeFlag(false);
    info.programName();
    // One line is logged per lookup, repeated ones included. The first call gives four lines; the
    // second gives three, because VZTrim is not looked up while the trim flag is off. COUNTRY_CODE
    // is read even with the regional flag off.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "[CALW] Enum, VZModel, 9",
                                   "[CALW] Enum, VZBrand, 2",
                                   "[CALW] Enum, VZTrim, 0",
                                   "[CALW] Enum, COUNTRY_CODE, 0",
                                   "[CALW] Enum, VZModel, 9",
                                   "[CALW] Enum, VZBrand, 2",
                                   "[CALW] Enum, COUNTRY_CODE, 0",
                               }));
}

TEST_F(BrandModelTest, AppNameByBrand) {
    struct Case {
        const char* brand;
        const char* appName;
    };
    for (const Case& c : {Case{"1", "myPelso"}, Case{"10", "My KT4"}, Case{"13", "My Omburi"}, Case{"14", "My Brand"},
                          Case{"-1", "My Brand"}}) {
        // Without this the brand found in the first round, 1, would be kept and answer the later
        // rounds too.
        table().clearCache();
        write("vehicle.override", QByteArray("VZBrand:") + c.brand + "\n");
        EXPECT_EQ(BM::makeAppName(), c.appName) << c.brand;
    }
}

TEST_F(BrandModelTest, DisplayConfigurationUsesTheLowEightBits) {
    struct Case {
        const char* value;
        std::uint16_t displayType;
        bool field0;
        std::uint16_t field5;
        std::uint16_t field6;
    };
    // Only the low byte selects the record: 300 is 256 + 44 and reads as 44, 256 reads as 0, and
    // -1 reads as 255. 255 and 121 give the same fields as 0.
    for (const Case& c : {Case{"300", 9, false, 65535, 0},  // record 44
                          Case{"44", 9, false, 65535, 0}, Case{"256", 65535, false, 65535, 0},
                          Case{"-1", 65535, false, 65535, 0}, Case{"121", 65535, false, 65535, 0},
                          Case{"1", 21, true, 65535, 0}, Case{"53", 14, false, 31, 0},
                          Case{"85", 8, false, 65535, 1}, Case{"90", 8, false, 31, 1},
                          Case{"100", 34, true, 65535, 0}}) {
        table().clearCache();
        write("display.override", QByteArray("DISPLAY_CONFIGURATION_MAPPING:") + c.value + "\n");
        EXPECT_EQ(BM::getConfiguredDisplayType(), c.displayType) << c.value;
        EXPECT_EQ(BM::hasDisplayConfigField0(), c.field0) << c.value;
        EXPECT_EQ(BM::getDisplayConfigField5(), c.field5) << c.value;
        EXPECT_EQ(BM::getDisplayConfigField6(), c.field6) << c.value;
    }
    // Compares addresses, so an index without a record of its own must yield record 0 itself, not
    // an equal copy.
    EXPECT_EQ(&BM::displayConfigRecord(200), &BM::displayConfigRecord(0));
}

TEST_F(BrandModelTest, DriverPositionAndPropulsion) {
    // The two values differ, so a getter reading the other one's name would fail.
    write("vehicle.override", "K_DRIVER_POSITION:1\nKeOCD_int_VEHICLE_PROPULSION_TYPE:2\n");
    EXPECT_EQ(BM::getDriverPosition(), 1);
    EXPECT_EQ(BM::getPropulsionType(), 2);
}

// The desktop sample starts without asking for a folder and with a display
// configuration that the start-up accepts.
TEST_F(BrandModelTest, SampleSettingsNameAnAcceptedDisplayConfiguration) {
    const QString sample = QStringLiteral(TALVO_SAMPLE_DIR);
    QSettings settings(sample + "/HmiApp.ini", QSettings::IniFormat);
    EXPECT_TRUE(settings.value("AutoCalibration").toBool());
    const QString calibrationFolder = settings.value("CalibrationFolder").toString();
    ASSERT_FALSE(calibrationFolder.isEmpty());
    // A relative folder in the sample's settings is resolved against the sample directory, so the
    // result does not depend on where the test program runs.
    table().setCalibrationFolder(QDir(sample).absoluteFilePath(calibrationFolder));
    // 21 is the type that mapping value 1 gives in the display test above; a folder without the
    // setting would give 65535.
    EXPECT_EQ(BM::getConfiguredDisplayType(), 21);
    EXPECT_EQ(BM::VehicleInfo().programName(), "Default");
}

TEST(CashedItem, ThrowingLoaderKeepsTheLastValue) {
    LogCapture capture;
    int calls = 0;
    // The loader runs at each get. Call 1 throws and leaves the initial 49, call 2 returns 7, and
    // call 3 throws and leaves that 7. Hence two log lines for three calls.
    BM::CashedItem<int> item(49, [&calls]() -> int {
        if (++calls == 2) return 7;
        throw std::runtime_error("no calibration");
    });
    EXPECT_EQ(item.get(), 49);
    EXPECT_EQ(item.get(), 7);
    EXPECT_EQ(item.get(), 7);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[BrandModel] Failed to get cal value, no calibration",
                                                         "[BrandModel] Failed to get cal value, no calibration"}));
    // With no loader at all, the initial value is what get returns.
    BM::CashedItem<std::string> empty(std::string("kept"), nullptr);
    EXPECT_EQ(empty.get(), "kept");
}

}  // namespace
