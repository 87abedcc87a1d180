/*
 * Pins the conventions that the element readers share and the checks made when a description file
 * is opened. Most reading tests put a small XML text into a Snippet, which stands on the first
 * start tag, call one reader, and compare the record and sometimes the position where the reader
 * stopped. Damaged or cut-off input has to yield the values read so far. The file tests capture
 * the Qt log, because the reports are part of the expected behaviour, and they want exactly one
 * report for each refused file.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "description/file_readers.h"
#include "description/keywords.h"
#include "description/xml_parser.h"
#include "description/xml_reading.h"
#include "support/qt_message_capture.h"
#include "support/unreadable_file.h"
#include "support/watchdog.h"
#include "snippet.h"

namespace {

using talvo::test::QtMessageCapture;
using talvo::test::Snippet;
namespace kw = vzxml::keyword;

struct Opt {
    bool present;
    int value;
};

// The value is compared even when the optional is absent, so rows with present false also require
// a 0 behind it.
void ExpectOpt(const vzxml::Optional<int32_t>& actual, Opt expected) {
    EXPECT_EQ(actual.present, expected.present);
    EXPECT_EQ(actual.value, expected.value);
}

// Element names match in any case and at any depth, but the var attribute has to be written in
// small letters. A repeated element overwrites the earlier value, as 20 does 10. Text that is no
// number still marks the value as present, with 0. Because a nested Location closes with the name
// being waited for, the 9 after it is not read.
TEST(ReadingConventions, LocationsAndSizes) {
    const struct {
        const char* xml;
        bool size;
        const char* var;
        Opt first, second;
    } cases[] = {
        {"<Location var=\"v\"/>", false, "v", {false, 0}, {false, 0}},
        {"<Location var=\"v\"><LocationX>5</LocationX></Location>", false, "v", {true, 5}, {false, 0}},
        {"<Location><LocationX>abc</LocationX></Location>", false, "", {true, 0}, {false, 0}},
        {"<Location><locationx> 14 </locationx></Location>", false, "", {true, 14}, {false, 0}},
        {"<Location VAR=\"v\"><LocationX>1</LocationX></Location>", false, "", {true, 1}, {false, 0}},
        {"<Size><SizeW>10</SizeW><SizeW>20</SizeW></Size>", true, "", {true, 20}, {false, 0}},
        {"<Location><Other><LocationY>3</LocationY></Other></Location>", false, "", {false, 0}, {true, 3}},
        // The inner end tag ends the reading.
        {"<Location><LocationX>1</LocationX><Location><LocationY>2</LocationY></Location>"
         "<LocationX>9</LocationX></Location>",
         false, "", {true, 1}, {true, 2}},
        // Truncated: the values read so far.
        {"<Location><LocationX>7</LocationX><LocationY>", false, "", {true, 7}, {true, 0}},
        {"<Location><LocationX>7</Loc", false, "", {true, 7}, {false, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        Snippet s(c.xml);
        const vzxml::PointOrSize p =
            c.size ? vzxml::ReadSize(s.reader(), kw::kSize) : vzxml::ReadLocation(s.reader(), kw::kLocation);
        EXPECT_EQ(p.var, c.var);
        ExpectOpt(p.first, c.first);
        ExpectOpt(p.second, c.second);
    }
}

// After a plain value the reader stands on the element's own end tag, so the caller can simply
// step to the sibling. A var attribute makes the reader return early: the 3 is ignored and the end
// tag is still ahead. Text inside a child element does not count as the value.
TEST(ReadingConventions, ValueOrVarAndWhereItStops) {
    const struct {
        const char* xml;
        const char* var;
        int value;
        bool onOwnEnd;
    } cases[] = {
        {"<R><ZOrder>7</ZOrder><Next/></R>", "", 7, true},
        {"<R><ZOrder/><Next/></R>", "", 0, true},
        {"<R><ZOrder></ZOrder><Next/></R>", "", 0, true},
        {"<R><NativeZOrder var=\"nz\">3</NativeZOrder><Next/></R>", "nz", 0, false},
        {"<R><ZOrder><Child>5</Child></ZOrder><Next/></R>", "", 0, true},
        {"<R><ZOrder>12</ZOrder", "", 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        Snippet s(c.xml);
        QXmlStreamReader& r = s.reader();
        ASSERT_TRUE(vzxml::Next(r));
        // The name is copied because the reader's own name() refers to its internal buffer, which
        // changes as reading goes on.
        const QString name = r.name().toString();
        const vzxml::ValueOrVar v = vzxml::ReadValueOrVar(r, name);
        EXPECT_EQ(v.var, c.var);
        EXPECT_EQ(v.value, c.value);
        if (c.onOwnEnd) {
            EXPECT_TRUE(vzxml::IsEnd(r, name));
            // The caller reads the sibling as usual.
            ASSERT_TRUE(vzxml::Next(r));
            EXPECT_TRUE(vzxml::IsStart(r, "Next"));
        }
    }
}

// Only values above 100 are warned about; -5 becomes 0 silently. 4000000000 is beyond the signed
// 32-bit maximum of 2147483647: it ends as 0, not 100, but the warning is still given.
TEST(ReadingConventions, AlphaIsClampedAndWarnedAboveHundred) {
    const struct {
        const char* text;
        int alpha;
        bool warns;
    } cases[] = {
        {"40", 40, false},      {"150", 100, true}, {"-5", 0, false},
        {"abc", 0, false},      {"100", 100, false}, {"4000000000", 0, true},
        {" 101 ", 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QtMessageCapture log;
        Snippet s(QStringLiteral("<Alpha>%1</Alpha>").arg(c.text));
        // The snippet stands on the Alpha start tag, and ReadAlpha is called one step further on.
        vzxml::Next(s.reader());
        EXPECT_EQ(vzxml::ReadAlpha(s.reader()), c.alpha);
        EXPECT_EQ(log.countContaining(QtWarningMsg, "Alpha Value out of range"), c.warns ? 1 : 0);
    }
    QtMessageCapture log;
    Snippet s("<Alpha>150</Alpha>");
    vzxml::Next(s.reader());
    vzxml::ReadAlpha(s.reader());
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines()[0].text, "Alpha Value out of range 150 , corrected it to be in range 0..100");
}

// The number comes from a counter that other tests in the same program may have advanced. The test
// therefore reads n from the first id and expects n + 1 for the second, instead of fixed numbers.
TEST(ReadingConventions, GeneratedIdsAreConsecutiveAndGivenIdsKept) {
    vzxml::WidgetBase a, b, given;
    vzxml::EnsureUniqueId(a);
    vzxml::EnsureUniqueId(b);
    ASSERT_TRUE(a.id.startsWith("dont_use_unique_id_"));
    const int n = a.id.mid(int(strlen("dont_use_unique_id_"))).toInt();
    EXPECT_GE(n, 1);
    EXPECT_EQ(b.id, QStringLiteral("dont_use_unique_id_%1").arg(n + 1));
    EXPECT_TRUE(a.idGenerated && b.idGenerated);
    // A second call on a record that has an id clears the flag and keeps it.
    vzxml::EnsureUniqueId(a);
    EXPECT_EQ(a.id, QStringLiteral("dont_use_unique_id_%1").arg(n));
    EXPECT_FALSE(a.idGenerated);
    given.id = "mine";
    // The flag is set beforehand to show that a given id clears it.
    given.idGenerated = true;
    vzxml::EnsureUniqueId(given);
    EXPECT_EQ(given.id, "mine");
    EXPECT_FALSE(given.idGenerated);
}

// Only the case may differ. A longer name, a shorter one and an accented letter in place of the
// plain one are all refused.
TEST(ReadingConventions, NamesMatchIgnoringCase) {
    const struct {
        const char* name;
        const QString& keyword;
        bool match;
    } cases[] = {
        {"VZXML", kw::kvzxml, true},     {"vzxml", kw::kVZXML, true},  {"locationX", kw::kLocationX, true},
        {"LocationXY", kw::kLocationX, false}, {"Locatio", kw::kLocation, false},
        {"Locati\u00f3n", kw::kLocation, false}, {"", kw::kID, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This string must stay alive during the comparison, since QStringRef only points into it.
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(vzxml::NameIs(QStringRef(&name), c.keyword), c.match);
    }
}

// Name matching ignores case but not spelling, so these texts must stay letter for letter as the
// description files write them. The constants' own names are no guide: an underscore can stand for
// a hyphen, a dot or itself.
TEST(KeywordTable, KeepsTheFilesSpellings) {
    EXPECT_EQ(kw::kIntialFocusTags, "IntialFocusTags");
    EXPECT_EQ(kw::kDragableInputWidgetMapping, "DragableInputWidgetMapping");
    EXPECT_EQ(kw::kTabSeperatorImageURL, "TabSeperatorImageURL");
    EXPECT_EQ(kw::kfsa_sreeen_prefix, "fsa-sreeen-prefix");
    EXPECT_EQ(kw::ktarget_inclue_directories, "target_inclue_directories");
    EXPECT_EQ(kw::kalternate_widget, "alternate-widget");
    EXPECT_EQ(kw::kLanguageInputs_ini, "LanguageInputs.ini");
    // Pairs that differ only in case are separate texts, which matters wherever an exact
    // comparison is made.
    EXPECT_NE(kw::kLayout, kw::klayout);
    EXPECT_NE(kw::kZOrder, kw::kzorder);
}

// What counts is the part after the last slash, so a capital in a folder name passes, and
// "icons/Folder/" has no file name to check. The accented capital is not reported either: only A
// to Z count.
TEST(FileChecks, CapitalLettersInTheFileNameOnly) {
    const struct {
        const char* path;
        bool reported;
    } cases[] = {
        {"img_icon.png", false},       {"Img_Icon.png", true}, {"Icons/img.png", false},
        {"icons/Folder/", false},      {"a/b/imG.png", true},  {"", false},
        {"img\u00c9.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QtMessageCapture log;
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(vzxml::HasCapitalLetter(path), c.reported);
        EXPECT_EQ(log.countContaining("HasCapitalLetter - URL is having capital letters " + path + ","), c.reported ? 1 : 0);
    }
}

// Something in a description file's place that cannot be read as a file
// (a FIFO would keep the start-up waiting for a writer, and the stop request
// with it) is refused at once with the report that names the path.
TEST(FileChecks, EveryOpenerRefusesWhatIsNotARegularFileNamingIt) {
    // A reader that waits on the FIFO ends the test program, failed, instead of hanging.
    const talvo::test::Watchdog watchdog("a reader of a FIFO");
    // Brings openers with different results to one yes-or-no answer: a failed check, a record with
    // an empty path, or a null pointer. OpenVariablesFile is not asked for a result, so its entry
    // returns true and the logged report alone decides.
    struct Opener {
        const char* name;
        std::function<bool(const QString& path)> open;  // true when nothing was read
    };
    const Opener openers[] = {
        {"check", [](const QString& path) {
             QFile file(path);
             return !vzxml::CheckFileOpen(file);
         }},
        {"display", [](const QString& path) { return vzxml::OpenDisplayFile(path, nullptr)->filePath.isEmpty(); }},
        {"view", [](const QString& path) { return vzxml::OpenViewFile(path, nullptr) == nullptr; }},
        {"screen", [](const QString& path) { return vzxml::OpenScreenFile(path, nullptr, false) == nullptr; }},
        {"variables", [](const QString& path) {
             vzxml::OpenVariablesFile(path, nullptr);
             return true;
         }},
    };
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        // Kinds that are regular files are left out, as this test is about things of another type
        // standing under the file's name.
        if (kind.regular) continue;
        QTemporaryDir dir;
        const QString path = dir.filePath("screen.xml");
        kind.make(path.toStdString());
        for (const Opener& opener : openers) {
            SCOPED_TRACE(std::string(kind.what) + ", " + opener.name);
            // A fresh capture for each opener, so that the count of one below belongs to that call
            // alone.
            QtMessageCapture log;
            EXPECT_TRUE(opener.open(path));
            EXPECT_EQ(log.countContaining("Unable To Open File - Failed to open file " + path), 1);
        }
    }
}

TEST(FileChecks, MissingFileGivesOneReportAndExistingOneOpens) {
    QTemporaryDir dir;
    {
        QtMessageCapture log;
        QFile missing(dir.filePath("nothing.xml"));
        EXPECT_FALSE(vzxml::CheckFileOpen(missing));
        EXPECT_EQ(log.countContaining("Aborting file Open - File does not exsit "), 1);
        EXPECT_EQ(log.countContaining(missing.fileName()), 1);
        // A missing file gets its own message, and the general one for a failed open must not
        // follow it.
        EXPECT_EQ(log.countContaining("Unable To Open File"), 0);
    }
    QFile present(dir.filePath("screen.xml"));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.write("<vzxml/>");
    // The file has to be closed first, because QFile refuses to open a device that is already
    // open.
    present.close();
    QtMessageCapture log;
    EXPECT_TRUE(vzxml::CheckFileOpen(present));
    // On success the file is left open for the caller to read from.
    EXPECT_TRUE(present.isOpen());
    EXPECT_TRUE(log.lines().isEmpty());
}

// An empty text is kept like any other, once, and comparison respects case, so "Sans" and "sans"
// both stay. After clearLists a text seen earlier is accepted again.
TEST(FileChecks, ListsKeepDistinctTextsInFirstOrder) {
    vzxml::XmlParser parser;
    for (const char* url : {"a.png", "b.png", "a.png", "", ""}) vzxml::AddImageUrl(parser, url);
    for (const char* font : {"Sans", "sans", "Sans"}) vzxml::AddFontName(parser, font);
    EXPECT_EQ(parser.imageUrls, QStringList({"a.png", "b.png", ""}));
    EXPECT_EQ(parser.fontNames, QStringList({"Sans", "sans"}));
    parser.clearLists();
    vzxml::AddImageUrl(parser, "a.png");
    EXPECT_EQ(parser.imageUrls, QStringList({"a.png"}));
}

}  // namespace
