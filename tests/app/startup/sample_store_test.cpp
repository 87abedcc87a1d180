// The stored settings of the sample as scripts/run starts it, each start in a
// fresh process (InitAppMain with the Qt renderer on a copy of sample/), over
// starts that the vehicle's display type refuses, starts that end as usual,
// and starts that the program's own configuration refuses: the settings the
// person stored are never lost. A refusal for the vehicle resets the store
// and keeps it in a copy; every earlier copy that holds settings stays; a
// refusal for the program's own configuration (its settings file, a project
// that cannot be read, the start-up dialog cancelled) leaves the store as it
// is, and the settings files the person keeps their text.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QRadioButton>
#include <QTimer>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/ensure_application.h"
#include "app/event_loop.h"
#include "app/start_refusal.h"
#include "app/startup/power_life_cycle.h"
#include "app/store/shared_bindables.h"
#include "hmi/controller/hmi_data.h"
#include "services/aux_persistant_data_handler.h"
#include "services/hmi_services.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"
#include "support/without_root_rights.h"
#include "sample_child.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- child side

// The program as scripts/run starts it (sample_child.h), its standard error
// into "err.txt"; `beforeStart` runs just before.
[[noreturn]] void RunStoreChild(const std::function<void()>& beforeStart) {
    talvo::test::RunSample([beforeStart](std::uint16_t) {
        if (std::freopen("err.txt", "w", stderr) == nullptr) std::_Exit(121);
        beforeStart();
    });
}

// A start that is not refused powers off once the controls home shows.
TALVO_CHILD_TEST(SampleStoreChild, Run) {
    RunStoreChild([] {
        plix::PostToMainLoop([] {
            new talvo::test::SampleWhen(
                [] { return Data_TICK_COUNTER.value() >= 3 && talvo::test::SampleShown("6001"); },
                [] { PowerOffOnRequest(); });
        });
    });
}

// As Run, with the store's file taken by a folder just before the power-off:
// its save fails.
TALVO_CHILD_TEST(SampleStoreChild, RunWithTheStoreTakenAtPowerOff) {
    RunStoreChild([] {
        plix::PostToMainLoop([] {
            new talvo::test::SampleWhen(
                [] { return Data_TICK_COUNTER.value() >= 3 && talvo::test::SampleShown("6001"); },
                [] {
                    fs::remove("RtosHmiData.txt");
                    fs::create_directories("RtosHmiData.txt/kept");
                    PowerOffOnRequest();
                });
        });
    });
}

// Once the controls home is up: `act`, without root's rights when the tests
// have them (a person's program cannot read a file of mode 000).
[[noreturn]] void RunWithoutRootRightsOnHome(std::function<void()> act) {
    RunStoreChild([act] {
        if (!talvo::test::DropRootRights()) std::_Exit(122);
        plix::PostToMainLoop([act] {
            new talvo::test::SampleWhen(
                [] { return Data_TICK_COUNTER.value() >= 3 && talvo::test::SampleShown("6001"); }, act);
        });
    });
}

// A language and a theme chosen, then the power-off.
TALVO_CHILD_TEST(SampleStoreChild, ChooseALanguageAndATheme) {
    RunWithoutRootRightsOnHome([] {
        DisplayLang.set(static_cast<plix::eLanguageType>(2));
        vz::csm::HmiServices::instance().setThemeIdAndType(1, 0);
        PowerOffOnRequest();
    });
}

// The factory reset chosen on the "Susd Simulation" tab; the power-off once
// the reset's steps on the main loop have run.
TALVO_CHILD_TEST(SampleStoreChild, FactoryReset) {
    RunWithoutRootRightsOnHome([] {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* button = qobject_cast<QRadioButton*>(widget))
                if (button->text().startsWith(QLatin1String("SUSD_PLC_STATE_RTOS_FACTORY_RESET "))) button->click();
        new talvo::test::SampleWhen(
            [] {
                return vz::csm::CurrentThemeId.value() == 0 &&
                       Data_VIRTUAL_CONTROLS_UPDATED_AUX2_NAME.value().empty() && !fs::exists("PPSAuxSwitches");
            },
            [] { PowerOffOnRequest(); });
    });
}

// A theme chosen while the theme's store cannot be written (a folder in its
// place), then the power-off.
TALVO_CHILD_TEST(SampleStoreChild, ChooseAThemeThatCannotBeStored) {
    RunWithoutRootRightsOnHome([] {
        fs::remove("ThemesReminderData.txt");
        fs::create_directories("ThemesReminderData.txt/kept");
        vz::csm::HmiServices::instance().setThemeIdAndType(1, 0);
        PowerOffOnRequest();
    });
}

// The start-up dialog, shown as on a screen: RunChecks unticked, then Cancel.
TALVO_CHILD_TEST(SampleStoreChild, CancelTheStartUpDialog) {
    RunStoreChild([] {
        plix::SetHeadless(false);
        plix::EnsureApplication("HmiApp");
        new talvo::test::SampleWhen(
            [] {
                const QWidget* modal = QApplication::activeModalWidget();
                return modal != nullptr && modal->isVisible() && modal->inherits("StartUpDialog");
            },
            [] {
                QWidget* dialog = QApplication::activeModalWidget();
                dialog->findChild<QAbstractButton*>(QStringLiteral("mChbkRunChecks"))->click();
                dialog->findChild<QAbstractButton*>(QStringLiteral("mPbCancel"))->click();
            });
    });
}

// ---------------------------------------------------------------------- parent

class SampleStore : public ::testing::Test {
protected:
    void SetUp() override {
        if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
        fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
    }

    // Starts the program; its exit code.
    int start(const char* child = "Run") {
        ++starts;
        return talvo::test::RunTestsInChild(std::string("SampleStoreChild.") + child, run.string(),
                                            std::chrono::seconds(180));
    }
    // The line of standard error that refuses the start; empty when none.
    std::string refusal() const {
        std::istringstream errors(talvo::test::ReadTextFile(run / "err.txt"));
        for (std::string line; std::getline(errors, line);)
            if (line.rfind("talvo: start refused", 0) == 0) return line;
        return std::string();
    }
    std::string out() const {
        const std::string all = talvo::test::ReadTextFile(run / "out.txt");
        return all.substr(all.size() > 6000 ? all.size() - 6000 : 0);
    }
    std::string file(const char* name) const { return talvo::test::ReadTextFile(run / name); }
    // Whether the program's output holds the text, anywhere.
    bool logged(const std::string& text) const { return file("out.txt").find(text) != std::string::npos; }
    // The vehicle's display type: 5, for which the sample has no display set.
    void refusedType(bool refused) {
        if (refused) {
            fs::create_directories(run / "calibration/display_type");
            talvo::test::WriteTextFile(run / "calibration/display_type/display.override",
                                       "DISPLAY_CONFIGURATION_MAPPING : 24\n");
        } else {
            fs::remove_all(run / "calibration/display_type");
        }
    }
    std::string kept(const char* copy) const { return (fs::canonical(run) / copy).string(); }
    // The stores as a person's program finds them: given to the user the
    // program runs as, `unreadable` ones of mode 000.
    void storesOfAPerson(const std::vector<std::pair<const char*, std::string>>& stores,
                         const std::vector<const char*>& unreadable) {
        for (const auto& [name, content] : stores) talvo::test::WriteTextFile(run / name, content);
        talvo::test::GiveToUnprivilegedUser(dir.path());
        for (const char* name : unreadable) fs::permissions(run / name, fs::perms::none);
    }

    talvo::test::ScopedTempDir dir{false};
    fs::path run = dir.path() / "run";
    int starts = 0;
};

// Bytes that are no settings file and no project, the same in every run.
std::string Garbage(std::size_t size) {
    std::mt19937 random(144);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
    return bytes;
}

TEST_F(SampleStore, NoRefusalOrResetLosesTheSettingsThePersonStored) {
    const std::string settings = "DisplayLang=1,";
    talvo::test::WriteTextFile(run / "RtosHmiData.txt", settings);

    // The vehicle's display type has no display set: the store is reset,
    // its settings kept aside, and the line says so and where.
    refusedType(true);
    ASSERT_EQ(start(), static_cast<int>(StartRefusal::NoRenderer)) << out();
    EXPECT_NE(refusal().find("; the stored settings were reset, and the ones this start found are kept in " +
                             kept("RtosHmiData.txt.bak")),
              std::string::npos)
        << refusal();
    EXPECT_FALSE(fs::exists(run / "RtosHmiData.txt"));
    EXPECT_EQ(file("RtosHmiData.txt.bak"), settings);

    // The mapping mended: a start and a stop, which store the settings of a
    // new vehicle.
    refusedType(false);
    ASSERT_EQ(start(), 0) << out();
    ASSERT_TRUE(fs::exists(run / "RtosHmiData.txt"));
    const std::string newVehicle = file("RtosHmiData.txt");

    // The program's own configuration refuses the start: neither the store
    // nor the copy changes, and the line names the file at fault.
    const std::string project = (run / "project/project.xml").string();
    const std::string projectText = file("project/project.xml");
    const std::string zermText = file("ZermSettings.ini");
    struct Fault {
        const char* what;
        std::function<void()> make;
        const char* named;
    };
    const Fault faults[] = {
        {"ZermSettings.ini of random bytes",
         [&] { talvo::test::WriteTextFile(run / "ZermSettings.ini", Garbage(4000)); },
         "no project configuration: ZermSettings.ini is not a well-formed settings file, so it names none"},
        {"ZermSettings.ini of many megabytes",
         [&] { talvo::test::WriteTextFile(run / "ZermSettings.ini", Garbage(8 << 20)); },
         "no project configuration: ZermSettings.ini cannot be read (too large: 8388608 bytes, at most 1048576 are "
         "read), so it names none"},
        {"project.xml missing", [&] { fs::remove(project); },
         "the project configuration project/project.xml is missing"},
        {"project.xml a folder", [&] { fs::remove(project), fs::create_directory(project); },
         "the project configuration project/project.xml cannot be read (Is a directory)"},
        {"project.xml a FIFO", [&] { fs::remove(project), ::mkfifo(project.c_str(), 0600); },
         "the project configuration project/project.xml cannot be read (a FIFO, not a regular file)"},
        {"project.xml empty", [&] { talvo::test::WriteTextFile(project, ""); },
         "the project configuration project/project.xml is not a project configuration (XML error at line 1, "
         "column 0: Premature end of document.)"},
        {"project.xml of random bytes", [&] { talvo::test::WriteTextFile(project, Garbage(4000)); },
         "the project configuration project/project.xml is not a project configuration (XML error at line 1, "},
    };
    for (const std::string& store : {newVehicle, settings}) {
        for (const Fault& fault : faults) {
            SCOPED_TRACE(std::string(fault.what) + ", store " + store);
            talvo::test::WriteTextFile(run / "RtosHmiData.txt", store);
            fault.make();
            EXPECT_EQ(start(), static_cast<int>(StartRefusal::NoRenderer)) << out();
            EXPECT_EQ(refusal().rfind(std::string("talvo: start refused (exit code 1): ") + fault.named, 0), 0u)
                << refusal();
            EXPECT_EQ(refusal().find("stored settings"), std::string::npos) << refusal();
            EXPECT_EQ(file("RtosHmiData.txt"), store);
            EXPECT_EQ(file("RtosHmiData.txt.bak"), settings);
            fs::remove_all(project);
            talvo::test::WriteTextFile(project, projectText);
            talvo::test::WriteTextFile(run / "ZermSettings.ini", zermText);
        }
    }

    // The start-up dialog's Cancel ends the start: its own code, the store
    // as it was, and the settings file keeps its comment while the box
    // unticked is written into its line.
    talvo::test::WriteTextFile(run / "ZermSettings.ini",
                               "[General]\nZermSourcePath=project/project.xml\nkRunChecks=2\n"
                               "; the developer's note\nShowStartUpDialog=true\n");
    EXPECT_EQ(start("CancelTheStartUpDialog"), static_cast<int>(StartRefusal::Cancelled)) << out();
    EXPECT_EQ(refusal(), "talvo: start refused (exit code 3): the start was cancelled in the start-up dialog");
    EXPECT_EQ(file("RtosHmiData.txt"), settings);
    EXPECT_EQ(file("ZermSettings.ini"), "[General]\nZermSourcePath=project/project.xml\nkRunChecks=0\n"
                                        "; the developer's note\nShowStartUpDialog=true\n");
    talvo::test::WriteTextFile(run / "ZermSettings.ini", zermText);

    // The refused display type again, with settings chosen since in the
    // store: they are kept too, and the earlier copy moves aside.
    talvo::test::WriteTextFile(run / "RtosHmiData.txt", "DisplayLang=2,");
    refusedType(true);
    ASSERT_EQ(start(), static_cast<int>(StartRefusal::NoRenderer)) << out();
    const std::vector<std::string> copies = {file("RtosHmiData.txt.bak"), file("RtosHmiData.txt.bak.1")};
    EXPECT_EQ(copies, (std::vector<std::string>{"DisplayLang=2,", settings}));
}

// A store that a hand edit damaged (the comma after the language lost) is
// named and kept beside it before the power-off writes the settings in use
// over it.
TEST_F(SampleStore, AStoreThatCouldNotBeReadIsKeptBeforeThePowerOffWritesIt) {
    talvo::test::WriteTextFile(run / "RtosHmiData.txt", "DisplayLang=1");
    ASSERT_EQ(start(), 0) << out();
    EXPECT_EQ(file("RtosHmiData.txt.bak"), "DisplayLang=1");
    ASSERT_TRUE(fs::exists(run / "RtosHmiData.txt"));
    EXPECT_NE(file("RtosHmiData.txt"), "DisplayLang=1");  // written by the power-off
    EXPECT_NE(out().find(kept("RtosHmiData.txt") + ": the file as it was read is kept in " +
                         kept("RtosHmiData.txt.bak") + " before it is written anew"),
              std::string::npos)
        << out();
}

// Stores that the program cannot read (mode 000) are kept as they are
// beside them before the power-off writes the language and the theme chosen
// over them, and the log says where.
TEST_F(SampleStore, StoresThatCannotBeReadAreKeptBeforeThePowerOffWritesOverThem) {
    const std::string settings = "DisplayLang=1,Zzz=7,";
    const std::string theme = "Themes_Reminder=0,Themes_type=1,";
    storesOfAPerson({{"RtosHmiData.txt", settings}, {"ThemesReminderData.txt", theme}},
                    {"RtosHmiData.txt", "ThemesReminderData.txt"});
    ASSERT_EQ(start("ChooseALanguageAndATheme"), 0) << out();
    EXPECT_EQ(file("RtosHmiData.txt.bak"), settings);
    EXPECT_EQ(file("ThemesReminderData.txt.bak"), theme);
    EXPECT_NE(file("RtosHmiData.txt").find("DisplayLang=2,"), std::string::npos) << file("RtosHmiData.txt");
    EXPECT_EQ(file("ThemesReminderData.txt"), "Themes_Reminder=1,Themes_type=0,");
    for (const char* store : {"RtosHmiData.txt", "ThemesReminderData.txt"}) {
        const std::string copy = std::string(store) + ".bak";
        EXPECT_TRUE(logged(kept(store) + " cannot be read (Permission denied): the file is kept as it is in " +
                           kept(copy.c_str()) + " before it is written anew"))
            << store;
    }
}

// A factory reset keeps what it deletes and could not read (mode 000) beside
// it and says so; it clears what the person set: the theme, the auxiliary
// switches, the remotes, the controls home's order, the head-up display's
// settings and the application store.
TEST_F(SampleStore, AFactoryResetKeepsWhatItCouldNotReadAndClearsWhatThePersonSet) {
    const std::vector<std::pair<const char*, std::string>> unreadable = {
        {"RtosHmiData.txt", "DisplayLang=1,Zzz=7,"},
        {"PPSRemotes", "1,0,0,Garage\n"},
        {"QuickControls", "0=3,1=1,2=2,"},
        {"hudControls", "A=90,B=50,C=50,D=0,"},
    };
    std::vector<std::pair<const char*, std::string>> stores = unreadable;
    std::string switches;
    for (int n = 1; n <= 6; ++n) switches += n == 2 ? "6,1,0,Winch\n" : "1,0,0,\n";
    stores.emplace_back("PPSAuxSwitches", switches);
    stores.emplace_back("ThemesReminderData.txt", "Themes_Reminder=1,Themes_type=0,");
    std::vector<const char*> names;
    for (const auto& store : unreadable) names.push_back(store.first);
    storesOfAPerson(stores, names);
    ASSERT_EQ(start("FactoryReset"), 0) << out();
    for (const auto& [name, content] : unreadable) {
        const std::string copy = std::string(name) + ".bak";
        EXPECT_EQ(file(copy.c_str()), content) << name;
        EXPECT_TRUE(logged(kept(name) + " cannot be read (Permission denied): the file is kept as it is in " +
                           kept(copy.c_str()) + " before it is deleted"))
            << name;
    }
    EXPECT_FALSE(fs::exists(run / "ThemesReminderData.txt"));
    EXPECT_FALSE(fs::exists(run / "PPSAuxSwitches"));
    EXPECT_FALSE(fs::exists(run / "PPSRemotes"));
}

// A theme store that cannot be written ends the power-off as the
// application store's does: its own code and a line that names it, the
// store as it was.
TEST_F(SampleStore, AThemeThatCannotBeStoredEndsThePowerOffWithItsCode) {
    talvo::test::GiveToUnprivilegedUser(dir.path());
    EXPECT_EQ(start("ChooseAThemeThatCannotBeStored"), kPowerOffSaveFailedExitCode) << out();
    EXPECT_NE(talvo::test::ReadTextFile(run / "err.txt")
                  .find("talvo: powered off without saving the stored settings (exit code 4): ThemesReminderData.txt "
                        "cannot be written (Is a directory); the file is left as it was\n"),
              std::string::npos)
        << talvo::test::ReadTextFile(run / "err.txt");
    EXPECT_TRUE(fs::is_directory(run / "ThemesReminderData.txt/kept"));
}

// A power-off whose save fails says so on standard error and ends with its
// own code.
TEST_F(SampleStore, APowerOffWhoseSaveFailedSaysSoAndEndsWithItsCode) {
    EXPECT_EQ(start("RunWithTheStoreTakenAtPowerOff"), kPowerOffSaveFailedExitCode) << out();
    EXPECT_NE(talvo::test::ReadTextFile(run / "err.txt")
                  .find("talvo: powered off without saving the stored settings (exit code 4): RtosHmiData.txt cannot "
                        "be written (Is a directory); the file is left as it was\n"),
              std::string::npos)
        << talvo::test::ReadTextFile(run / "err.txt");
    EXPECT_NE(out().find("Saving Language Calibration failed"), std::string::npos) << out();
}

}  // namespace
