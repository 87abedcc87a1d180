#include "app/store_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using talvo::test::ReadTextFile;
using talvo::test::WriteTextFile;

bool ListedNotSaved(const std::string& line) {
    const std::vector<std::string> lines = StoresNotSaved();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A store whose write or reset failed is among the stores not saved, with
// its reason, until a later write or reset of its file succeeds; the file
// stays as it was meanwhile. Stores of one name in two folders are two.
TEST(StoreFile, AStoreWhoseLastWriteOrResetFailedIsNotSavedUntilOneSucceeds) {
    talvo::test::ScopedTempDir dir;
    talvo::test::LogCapture capture;
    const plix::Logger log("Store");
    fs::create_directories("other");
    WriteTextFile("other/store", "theirs");

    fs::create_directories("store/kept");
    std::string error;
    EXPECT_EQ(WriteStoreFile("store", "a=1,", log, &error), StoreWrite::Failed);
    EXPECT_EQ(error, "Is a directory");
    EXPECT_TRUE(ListedNotSaved("store cannot be written (Is a directory)"));
    EXPECT_EQ(WriteStoreFile("no_folder/store", "a=1,", log, &error), StoreWrite::NoFolder);
    EXPECT_TRUE(ListedNotSaved("no_folder/store cannot be written (No such file or directory)"));

    // The reset fails too: the reason is the reset's now.
    EXPECT_FALSE(RemoveStoreFile("store", log, &error));
    EXPECT_EQ(error, "Directory not empty");
    EXPECT_TRUE(ListedNotSaved("store cannot be reset (Directory not empty)"));
    EXPECT_FALSE(ListedNotSaved("store cannot be written (Is a directory)"));
    EXPECT_TRUE(fs::is_directory("store/kept"));

    // The place free again: written, and saved; the other folder's store
    // neither changed nor named.
    fs::remove_all("store");
    EXPECT_EQ(WriteStoreFile("store", "a=2,", log), StoreWrite::Written);
    EXPECT_EQ(ReadTextFile("store"), "a=2,");
    EXPECT_FALSE(ListedNotSaved("store cannot be reset (Directory not empty)"));
    EXPECT_EQ(ReadTextFile("other/store"), "theirs");
    EXPECT_TRUE(RemoveStoreFile("store", log));
    EXPECT_TRUE(RemoveStoreFile("store", log));  // nothing there: nothing left to reset
    EXPECT_FALSE(fs::exists("store"));

    // A folder made since lets the other store be written.
    fs::create_directories("no_folder");
    EXPECT_EQ(WriteStoreFile("no_folder/store", "a=1,", log), StoreWrite::Written);
    EXPECT_FALSE(ListedNotSaved("no_folder/store cannot be written (No such file or directory)"));
}

}  // namespace
