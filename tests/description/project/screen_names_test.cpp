/*
 * Feeds short XML texts to the screen name reader through a memory buffer and compares the table
 * it returns, then checks that a missing file gives an empty table and one message.
 */
#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "description/project/screen_names.h"
#include "support/qt_message_capture.h"

namespace {

QHash<QString, QString> Table(const QByteArray& xml) {
    QBuffer buffer;
    buffer.setData(xml);
    // The reader is handed a device that is already open for reading.
    buffer.open(QIODevice::ReadOnly);
    return vz_xml::ParseScreenNameToScreenIdFile(buffer);
}

TEST(ScreenNameTable, EntriesKeysAndScopes) {
    using Map = QHash<QString, QString>;
    const struct {
        const char* what;
        QByteArray xml;
        // Runs from the untrimmed text of an entry to its lower-cased element name: Home and
        // VC_Seat both hold "1", so the later gives "vc_seat". The enclosing element matches in
        // upper case too.
        Map table;
    } cases[] = {
        {"later entry wins, names lower-cased",
         "<r><ScreenNameToScreenId><Home>1</Home><VC_Seat>1</VC_Seat><radio>2</radio></ScreenNameToScreenId></r>",
         {{"1", "vc_seat"}, {"2", "radio"}}},
        {"keys kept as written", "<SCREENNAMETOSCREENID><a> 6001 </a><b>6001</b><c/></SCREENNAMETOSCREENID>",
         {{" 6001 ", "a"}, {"6001", "b"}, {"", "c"}}},
        {"an entry starting with a child has the empty key; the child is no entry",
         "<ScreenNameToScreenId><a><b>5</b></a></ScreenNameToScreenId>", {{"", "a"}}},
        {"entries outside the scope ignored, scopes joined",
         "<r><x>9</x><ScreenNameToScreenId><a>1</a></ScreenNameToScreenId><y>8</y>"
         "<s><ScreenNameToScreenId><b>2</b></ScreenNameToScreenId></s></r>",
         {{"1", "a"}, {"2", "b"}}},
        {"a cut file keeps what was read", "<ScreenNameToScreenId><a>1</a><b", {{"1", "a"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Table(c.xml), c.table);
    }
}

TEST(ScreenNameTable, MissingFileGivesEmptyTable) {
    QTemporaryDir dir;
    talvo::test::QtMessageCapture log;
    EXPECT_TRUE(vz_xml::OpenScreenNameToScreenIdFile(dir.filePath("names.xml")).isEmpty());
    // The text is matched as it is logged, spelling included.
    EXPECT_EQ(log.countContaining("Aborting file Open - File does not exsit "), 1);
}

}  // namespace
