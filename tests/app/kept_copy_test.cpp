#include "app/kept_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/log.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using talvo::test::LogCapture;
using talvo::test::ReadTextFile;
using talvo::test::ScopedTempDir;
using talvo::test::WriteTextFile;
using Lines = std::vector<std::string>;

class KeepCopyBeforeWriteTest : public testing::Test {
protected:
    ScopedTempDir dir;
    LogCapture capture;
    const plix::Logger log{"Store"};
    const std::string path = fs::absolute("store").string();
};

// A file noted as not read whole is kept once, before its first write; a file
// not noted, or read whole since, is not; a file without data keeps nothing
// and leaves an earlier copy alone.
TEST_F(KeepCopyBeforeWriteTest, OnlyANotedFileIsKeptAndOnlyOnce) {
    WriteTextFile("store", "as the person left it");
    EXPECT_TRUE(KeepCopyBeforeWrite("store", log));
    EXPECT_FALSE(fs::exists("store.bak"));

    NoteNotReadWhole("store");
    NoteReadWhole(path);  // the same file by its absolute path: read whole again
    EXPECT_TRUE(KeepCopyBeforeWrite("store", log));
    EXPECT_FALSE(fs::exists("store.bak"));
    EXPECT_TRUE(capture.lines().empty());

    NoteNotReadWhole("store");
    EXPECT_TRUE(KeepCopyBeforeWrite(path, log));
    EXPECT_EQ(ReadTextFile("store.bak"), "as the person left it");
    EXPECT_EQ(capture.lines(),
              (Lines{"[Store] " + path + ": the file as it was read is kept in " + path + ".bak before it is written anew"}));
    WriteTextFile("store", "written by the program");
    EXPECT_TRUE(KeepCopyBeforeWrite("store", log));
    EXPECT_EQ(ReadTextFile("store.bak"), "as the person left it");

    // Damaged again: the earlier copy moves aside for the new one.
    WriteTextFile("store", "damaged again");
    NoteNotReadWhole("store");
    capture.clear();
    EXPECT_TRUE(KeepCopyBeforeWrite("store", log));
    EXPECT_EQ(ReadTextFile("store.bak"), "damaged again");
    EXPECT_EQ(ReadTextFile("store.bak.1"), "as the person left it");
    EXPECT_EQ(capture.lines(), (Lines{"[Store] " + path + ": the file as it was read is kept in " + path +
                                      ".bak before it is written anew (an earlier copy is now in " + path + ".bak.1)"}));

    // Nothing to keep: no line, the copies stay as they are.
    WriteTextFile("store", " \n");
    NoteNotReadWhole("store");
    capture.clear();
    EXPECT_TRUE(KeepCopyBeforeWrite("store", log));
    EXPECT_TRUE(capture.lines().empty());
    EXPECT_EQ(ReadTextFile("store.bak"), "damaged again");
    EXPECT_FALSE(fs::exists("store.bak.2"));
}

// A copy that cannot be written (here its temporary file's name is longer
// than a name may be, while the store's own fits) refuses the write, and the
// note stays for the next one.
TEST_F(KeepCopyBeforeWriteTest, AFileWhoseCopyCannotBeKeptIsNotToBeWritten) {
    const std::string name(244, 's');
    const std::string longPath = fs::absolute(name).string();
    WriteTextFile(name, "what could not be read");
    NoteNotReadWhole(name);
    std::string error;
    EXPECT_FALSE(KeepCopyBeforeWrite(name, log, &error));
    EXPECT_EQ(error.rfind("no copy of the file as it was read could be kept, as " + longPath + ".bak cannot be written (",
                          0),
              0u)
        << error;
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "[Store] " + longPath + ": " + error + ", so it is left as it is");
    EXPECT_FALSE(fs::exists(name + ".bak"));
    capture.clear();
    EXPECT_FALSE(KeepCopyBeforeWrite(name, log));
    EXPECT_EQ(capture.lines().size(), 1u);

    // Room made for the copy: the next write keeps it.
    fs::rename(name, "store");
    NoteNotReadWhole("store");
    EXPECT_TRUE(KeepCopyBeforeWrite("store", log));
    EXPECT_EQ(ReadTextFile("store.bak"), "what could not be read");
}

}  // namespace
