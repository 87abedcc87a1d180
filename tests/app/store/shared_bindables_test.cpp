/*
 * Checks the start values of the shared bindables, how a change of DisplayLang reaches the
 * installed store, and which language a process starts with. The write test swaps the process-wide
 * store for a recorder and drains the storage loop before each swap, so that no write lands in the
 * wrong store. The process-start tests prepare a folder and run a child test in it by name; the
 * child leaves a marker file there once its checks have passed.
 */
#include "app/store/shared_bindables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "app/store/rtos_data_persister.h"
#include "support/child_process.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"
#include "support/storage_loop.h"

using talvo::test::DrainMainLoop;
using talvo::test::InTestChild;
using talvo::test::ReadTextFile;
using talvo::test::RunTestsInChild;
using talvo::test::ScopedTempDir;
using talvo::test::WaitFor;
using talvo::test::WriteTextFile;

using talvo::test::DrainStorageLoop;

namespace {

// Entry i of threads is the thread that made entry i of writes. The storage loop calls set while
// the test reads on its own thread, so both sides take mMutex.
class RecordingPersister : public plix::IDataPersister {
public:
    std::string get(const std::string&) override { return std::string(); }
    int set(const std::string& key, const std::string& value) override {
        std::lock_guard<std::mutex> lock(mMutex);
        writes.emplace_back(key, value);
        threads.push_back(plix::ThreadUtil::currentThreadId());
        return 0;
    }
    std::mutex mMutex;
    std::vector<std::pair<std::string, std::string>> writes;
    std::vector<std::int64_t> threads;
};

}  // namespace

TEST(SharedBindables, InitialValues) {
    EXPECT_STREQ(DisplayLang.key.c_str(), "DisplayLang");
    // Asks for defaultValue and not value(), as the current language depends on the store file and
    // on earlier sets.
    EXPECT_EQ(DisplayLang.defaultValue, plix::LANG_ENGLISH_NORTH_AMERICA);
    EXPECT_EQ(DisplayBrightness.value(), 65535);
    for (auto* knob : {&Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO, &Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO,
                       &Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO, &Data_VOLUME_KNOB_CURRENT_VOLUME_INFO,
                       &Data_VOLUME_KNOB_VOLUME_STATUS_INFO})
        EXPECT_EQ(knob->value(), 0);
    EXPECT_FALSE(ParkAssistDisplayFlag.value());
    EXPECT_FALSE(UgdoFunctionEnabled.value());
    EXPECT_EQ(RegionsSetting.value(), 0);
    EXPECT_EQ(RightHandDriveLayout.value(), 0);
    EXPECT_TRUE(OutletsVisibilityFlag.value());
    EXPECT_EQ(SusdSystemState.value(), SUSD_SYS_STATE_SLEEP);
    EXPECT_EQ(SusdPreviousSystemState.value(), SUSD_SYS_STATE_SLEEP);
    EXPECT_STREQ(HomeScrollWidgetName.c_str(), "6001_VC_HomeScroll");
    EXPECT_EQ(HomeScrollWidgetName.length, 18u);
    EXPECT_EQ(SUSD_SYS_STATE_RUN, 5);
    EXPECT_EQ(SUSD_SYS_STATE_NOIVI, 19);
}

TEST(SharedBindables, QuickLanguageChangesAreWrittenInOrderOnTheStorageLoop) {
    const plix::eLanguageType saved = DisplayLang.value();
    const auto savedStore = plix::GetDataPersister();
    // Moves to a known language and lets its write finish in the old store, so that the recorder
    // sees only the three sets below.
    DisplayLang.set(plix::LANG_ENGLISH_NORTH_AMERICA);
    DrainStorageLoop();
    auto store = std::make_shared<RecordingPersister>();
    plix::SetDataPersister(store);

    // No drain between the sets: each must still give its own write, "1", "2", "3" in that order,
    // not just the last one.
    DisplayLang.set(plix::LANG_GERMAN);
    DisplayLang.set(plix::LANG_ITALIAN);
    DisplayLang.set(plix::LANG_SWEDISH);
    DrainStorageLoop();
    {
        std::lock_guard<std::mutex> lock(store->mMutex);
        EXPECT_EQ(store->writes, (std::vector<std::pair<std::string, std::string>>{
                                     {"DisplayLang", "1"}, {"DisplayLang", "2"}, {"DisplayLang", "3"}}));
        for (auto id : store->threads) EXPECT_EQ(id, plix::GetPersistentBindableStorageLoop().threadId());
    }
    // Put back while the recorder is still installed, and drained before the swap, so the saved
    // store does not receive this write.
    DisplayLang.set(saved);
    DrainStorageLoop();
    plix::SetDataPersister(savedStore);
}

// A process starts in a folder holding the application store's file: the
// display language reads the stored value before the main loop runs.
TEST(SharedBindablesAtProcessStart, LanguageComesFromTheStoreFile) {
    ScopedTempDir dir(false);
    WriteTextFile(dir.path() / "RtosHmiData.txt", "DisplayLang=3,");
    EXPECT_EQ(RunTestsInChild("SharedBindablesChild.StoredLanguage", dir.path().string()), 0);
    // A run that selected no test can exit with 0 too; the marker shows that the child's body
    // reached its end without a failure.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "child_done"));
    // Nothing saved the store: the file is as it was.
    EXPECT_EQ(ReadTextFile(dir.path() / "RtosHmiData.txt"), "DisplayLang=3,");
}

TEST(SharedBindablesAtProcessStart, LanguageIsTheDefaultWithoutFile) {
    ScopedTempDir dir(false);
    EXPECT_EQ(RunTestsInChild("SharedBindablesChild.NoStoreFile", dir.path().string()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "child_done"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "RtosHmiData.txt"));
}

TALVO_CHILD_TEST(SharedBindablesChild, StoredLanguage) {
    EXPECT_EQ(DisplayLang.value(), plix::LANG_SWEDISH);  // before the main loop ran
    auto installed = std::dynamic_pointer_cast<vz::csm::RtosDataPersister>(plix::GetDataPersister());
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->get("DisplayLang"), "3");

    int sets = 0;
    auto handle = DisplayLang.bind([&sets] { ++sets; }, false, true);
    DrainMainLoop();  // the restore's posted task sets it again
    // One call although the value was LANG_SWEDISH already: this binding hears sets that change
    // nothing, and it was not called at bind time.
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(DisplayLang.value(), plix::LANG_SWEDISH);

    // As the start-up does: a second store replaces the first, which is
    // released without saving, and the language is posted once more.
    DrainStorageLoop();  // no write task holds the first store any more
    std::weak_ptr<plix::IDataPersister> first = installed;
    // The local pointer has to go first, or it would keep the first store alive and expired()
    // below could not hold.
    installed.reset();
    plix::SetDataPersister(std::make_shared<vz::csm::RtosDataPersister>());
    EXPECT_TRUE(first.expired());
    DrainMainLoop();
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(plix::GetDataPersister()->get("DisplayLang"), "3");
    // The callback refers to the local counter, so it is unbound before that goes out of scope.
    DisplayLang.unbind(handle);
    if (!HasFailure()) WriteTextFile("child_done", "");
}

TALVO_CHILD_TEST(SharedBindablesChild, NoStoreFile) {
    EXPECT_EQ(DisplayLang.value(), plix::LANG_ENGLISH_NORTH_AMERICA);
    DrainStorageLoop();  // the start value has been written to the store in memory
    EXPECT_EQ(plix::GetDataPersister()->get("DisplayLang"), "0");
    if (!HasFailure()) WriteTextFile("child_done", "");
}
