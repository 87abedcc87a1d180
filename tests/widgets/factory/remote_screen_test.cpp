/*
 * Checks how ConvertRemoteScreen turns a flat block of bytes into a vzxml::Screen record. Apart
 * from the test of refused input, the tests start from a zeroed Description, write counts and
 * fields at fixed offsets, convert it and compare the record. An element shows up only if the
 * count in front of its block is written too. LogLines captures the Qt messages, so a test can
 * require silence or an exact number of warnings.
 */
#include <QByteArray>
#include <QPair>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "widgets/factory/remote_screen.h"

namespace {

// The lines written to the Qt message log while it lives. (This test
// program links a second capture helper of the same name.)
class LogLines {
public:
    // The handler is installed before sCurrent is set, and handle() tests the pointer, so a
    // message arriving in between is dropped instead of reaching a half-built object.
    LogLines() : mPrevious(qInstallMessageHandler(&LogLines::handle)) { sCurrent = this; }
    // Puts the earlier handler back first and then clears the pointer. Two of these must not
    // overlap, since the end of the inner one would leave the outer one without messages.
    ~LogLines() {
        qInstallMessageHandler(mPrevious);
        sCurrent = nullptr;
    }
    QStringList texts() const {
        QStringList out;
        for (const auto& l : mLines) out << l.second;
        return out;
    }
    int countContaining(QtMsgType type, const QString& part) const {
        int n = 0;
        for (const auto& l : mLines) n += (l.first == type && l.second.contains(part)) ? 1 : 0;
        return n;
    }
    int countContaining(const QString& part) const { return texts().filter(part).size(); }

private:
    // Messages are stored and not passed on to the earlier handler, so they do not appear in the
    // test output while a LogLines is alive.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (sCurrent) sCurrent->mLines.append({type, text});
    }
    // Qt takes a plain function pointer as its message handler, so the live object has to be
    // reached through a static.
    static inline LogLines* sCurrent = nullptr;
    QtMessageHandler mPrevious;
    QList<QPair<QtMsgType, QString>> mLines;
};
using vz_widgets::ConvertRemoteScreen;

// Offsets written out as the client packs them, independent of the
// converter's own table.
constexpr int kImages = 55, kImageSlot = 1419;
// A block starts four bytes after its count. 26 image slots of 1419 bytes from 55 end at 36949,
// where the label count lies, so the labels begin at 36953.
constexpr int kLabels = 36953, kLabelSlot = 1487;
// The 10 label slots of 1487 bytes end at 51823, which holds the list count. There is room for one
// list.
constexpr int kList = 51827;
// Two slots of 1326 bytes end at 185433, where the count of the screen inputs lies.
constexpr int kBars = 182781, kBarSlot = 1326;
constexpr int kInputs = 185437, kInputSize = 208;
// Rows lie inside the list's own block. Row r starts at kRows + r * kRowSize, so row 1 is 1225
// bytes after row 0.
constexpr int kRows = kList + 8391, kRowSize = 1225;

// A description built byte by byte, little-endian.
struct Description {
    // Starts at the smallest accepted size and all zero, so a field that a test does not write
    // reads as 0 or as an empty text.
    QByteArray bytes = QByteArray(int(vz_widgets::kRemoteScreenDescriptionMinSize), '\0');

    // The cast to unsigned keeps the shifts well defined for negative values: -3 is written as FD
    // FF FF FF.
    void i32(int offset, int32_t value) {
        for (int i = 0; i < 4; ++i) bytes[offset + i] = char((uint32_t(value) >> (8 * i)) & 0xFF);
    }
    void u16(int offset, uint16_t value) {
        bytes[offset] = char(value & 0xFF);
        bytes[offset + 1] = char(value >> 8);
    }
    // Copies the bytes without a closing zero and without growing the buffer. Texts end because
    // the buffer was zeroed, and the caller must keep the value within its field.
    void text(int offset, const QByteArray& value) { std::memcpy(bytes.data() + offset, value.constData(), value.size()); }
    // A font takes 81 bytes: the name at 0, the size at 50, the alignment at 58, the colour at 62
    // and the decoration at 77. That is why two fonts in a row are written 81 bytes apart, as at
    // 155 and 236 in a label.
    void font(int offset, const QByteArray& name, int32_t size, int32_t align, const QByteArray& color,
              int32_t decoration) {
        text(offset, name);
        i32(offset + 50, size);
        i32(offset + 54, 999);  // not part of the font
        i32(offset + 58, align);
        text(offset + 62, color);
        i32(offset + 77, decoration);
    }
    vzxml::Screen convert(const QString& name = QStringLiteral("REMOTE_SCREEN_2")) const {
        auto screen = ConvertRemoteScreen(bytes.constData(), std::size_t(bytes.size()), name);
        EXPECT_TRUE(screen.has_value());
        // If the conversion was refused, the check above records the failure and an empty screen
        // is returned, so that an empty optional is not read.
        return screen.value_or(vzxml::Screen{});
    }
};

TEST(RemoteScreen, EmptyDescriptionGivesIdentityFocusAndNoWidgets) {
    LogLines log;
    Description d;
    d.i32(189601, -3);
    d.i32(189605, 7);
    d.text(189629, "onFocus");
    // The off-focus name ends at its zero byte, wherever the buffer ends.
    d.bytes.append(QByteArray(16, 'j'));
    // The length of 9 takes in the zero byte after the eight letters. Without it the name would
    // run on into the appended 'j' bytes. The append has to come first, because text() needs the
    // room to be there.
    d.text(189829, QByteArray("offFocus", 9));
    const vzxml::Screen s = d.convert();
    EXPECT_EQ(s.screenId, "REMOTE_SCREEN_2");
    EXPECT_EQ(s.name, "REMOTE_SCREEN_2");
    EXPECT_TRUE(s.initialFocus.given);
    EXPECT_EQ(s.initialFocus.tabV.value, "-3");
    EXPECT_EQ(s.initialFocus.tabH.value, "7");
    // Converted fields can hold a value while present stays false, so the tests read value
    // directly and check the flags apart from it.
    EXPECT_FALSE(s.initialFocus.tabV.present);
    EXPECT_EQ(s.onFocus.value, "onFocus");
    EXPECT_EQ(s.offFocus.value, "offFocus");
    EXPECT_FALSE(s.onFocus.present);
    EXPECT_TRUE(s.images.isEmpty());
    EXPECT_TRUE(s.labels.isEmpty());
    EXPECT_TRUE(s.lists.isEmpty());
    EXPECT_TRUE(s.progressBars.isEmpty());
    EXPECT_TRUE(s.inputScreenMaps.isEmpty());
    EXPECT_TRUE(log.texts().isEmpty());
}

TEST(RemoteScreen, ImagesLabelsProgressBarsAndScreenInputs) {
    Description d;
    // This count makes the converter read one image slot. The label, progress bar and input blocks
    // below each have a count of their own.
    d.i32(51, 1);
    const int img = kImages;
    d.text(img, "img1");
    d.i32(img + 51, 10);
    d.i32(img + 55, 20);
    d.i32(img + 59, 30);
    d.i32(img + 63, 40);
    d.i32(img + 67, -3);
    d.i32(img + 71, 4);
    d.text(img + 75, "normal.png");
    d.text(img + 176, "focus.png");
    d.i32(img + 277, 80);
    d.i32(img + 281, 2);
    d.i32(img + 285, 5);
    d.text(img + 289, "cbA");
    // Input mappings are 54 bytes apart, four for the input number and 50 for the callback text,
    // so the second number is at 339 and its text at 343.
    d.i32(img + 285 + 54, 6);
    d.text(img + 289 + 54, "cbB");
    d.text(img + 1365, "imgFocus");
    d.i32(img + 1415, 12);

    d.i32(36949, 1);
    const int lbl = kLabels;
    d.text(lbl, "lbl1");
    // A single 16-bit character code, which comes back as a text of one character.
    d.u16(lbl + 51, 0x00E9);
    d.text(lbl + 55, "hello");
    d.font(lbl + 155, "Sans", 24, 2, "FF8000", 3);
    // Uses the same colour text as the font before it, to show that the two are treated
    // differently: Font gives "255,128,0" and FocusFont keeps "FF8000".
    d.font(lbl + 236, "Bold", 26, 1, "FF8000", 4);
    // Only the low part of the number is kept, so 0x10005 gives a TextWrap of 5.
    d.i32(lbl + 317, 0x10005);
    d.i32(lbl + 337, -3);
    d.i32(lbl + 1483, 9);

    d.i32(182777, 1);
    const int bar = kBars;
    d.text(bar, "bar1");
    d.i32(bar + 51, 55);
    d.text(bar + 71, "progress.png");
    // A progress bar's tab order is read as unsigned, so -3 becomes 4294967293 (2^32 - 3). For
    // images and labels the same bytes give "-3".
    d.i32(bar + 172, -3);
    d.i32(bar + 176, 2);
    d.u16(bar + 1322, 1);

    d.i32(185433, 2);
    d.i32(kInputs, 12);
    d.i32(kInputs + 4, 3);
    d.text(kInputs + 8, "Select");
    d.i32(kInputs + kInputSize, 13);
    // Filling a pattern with chained QString::arg() calls would treat a "%1" in the inserted text
    // as another place marker, which this text would reveal.
    d.text(kInputs + kInputSize + 8, "Back%1");

    const vzxml::Screen s = d.convert();

    ASSERT_EQ(s.images.size(), 1);
    const vzxml::ImageWidget& i = s.images[0];
    EXPECT_EQ(i.base.id, "img1");
    EXPECT_EQ(i.base.location.value.first.value, 10);
    EXPECT_EQ(i.base.location.value.second.value, 20);
    EXPECT_EQ(i.base.size.value.first.value, 30);
    EXPECT_EQ(i.base.size.value.second.value, 40);
    EXPECT_FALSE(i.base.location.present);
    EXPECT_TRUE(i.base.tabOrder.given);
    EXPECT_EQ(i.base.tabOrder.tabV.value, "-3");
    EXPECT_EQ(i.normalUrl.value.url, "normal.png");
    EXPECT_EQ(i.focusUrl.value.url, "focus.png");
    EXPECT_EQ(i.base.alpha.value, 80);
    EXPECT_EQ(i.base.zOrder.value, 12u);
    ASSERT_EQ(i.inputMappings.size(), 2);
    EXPECT_EQ(i.inputMappings[1].userInput.value, "6");
    EXPECT_EQ(i.inputMappings[1].widgetCallback.value, "cbB");
    EXPECT_EQ(i.onFocusCallback.value, "imgFocus");

    ASSERT_EQ(s.labels.size(), 1);
    const vzxml::LabelWidget& l = s.labels[0];
    EXPECT_EQ(l.Value.value.Encoding.value, QString(QChar(0xE9)));
    EXPECT_EQ(l.Value.value.Text.value, "hello");
    EXPECT_TRUE(l.Font.given && l.Font.modified);
    EXPECT_EQ(l.Font.font.Name.value, "Sans");
    EXPECT_EQ(l.Font.font.Size.value, 24);
    EXPECT_EQ(l.Font.font.Decoration.value, 3);
    EXPECT_TRUE(l.Font.font.TextAlignGiven && l.Font.font.TextAlign.present);
    EXPECT_EQ(l.Font.font.TextAlign.value, 2u);
    EXPECT_EQ(l.Font.font.Color.value, "255,128,0");
    EXPECT_EQ(l.FocusFont.font.Color.value, "FF8000");
    EXPECT_EQ(l.FocusFont.font.Decoration.value, 4);
    EXPECT_EQ(l.TextWrap.value, 5);
    EXPECT_EQ(l.base.tabOrder.tabV.value, "-3");
    EXPECT_EQ(l.base.zOrder.value, 9u);

    ASSERT_EQ(s.progressBars.size(), 1);
    const vzxml::ProgressBarWidget& b = s.progressBars[0];
    EXPECT_EQ(b.base.id, "bar1");
    EXPECT_EQ(b.progressBarUrl.value.url, "progress.png");
    EXPECT_EQ(b.value.value, 55);
    EXPECT_EQ(b.base.tabOrder.tabV.value, "4294967293");
    EXPECT_EQ(b.base.tabOrder.tabH.value, "2");
    EXPECT_EQ(b.orientation.value, 1);

    ASSERT_EQ(s.inputScreenMaps.size(), 2);
    EXPECT_EQ(s.inputScreenMaps[0].userInput, "12");
    EXPECT_EQ(s.inputScreenMaps[0].focusInput, 3);
    // The callback name is joined from the screen name, the input number and the client's text,
    // with underscores between them.
    EXPECT_EQ(s.inputScreenMaps[0].focusCallback, "REMOTE_SCREEN_2_12_Select");
    // A "%" in the client's text is kept as written.
    EXPECT_EQ(s.inputScreenMaps[1].focusCallback, "REMOTE_SCREEN_2_13_Back%1");
}

// Three digits are doubled, so "f80" reads as FF 88 00 and gives 255,136,0. Of eight digits the
// first two are left out, so "80FF8000" equals "FF8000". Colour names, an empty text and digits
// that are not hexadecimal all give black.
TEST(RemoteScreen, ColourConversion) {
    const struct {
        const char* color;
        const char* converted;
    } cases[] = {{"FF8000", "255,128,0"}, {"f80", "255,136,0"}, {"80FF8000", "255,128,0"},
                 {"red", "0,0,0"},        {"", "0,0,0"},         {"GG0000", "0,0,0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        Description d;
        d.i32(36949, 1);
        d.font(kLabels + 155, "", 0, 0, c.color, 0);
        EXPECT_EQ(d.convert().labels[0].Font.font.Color.value, c.converted);
    }
}

// Fills one list with two rows and follows its data into the list, its single row layout, the
// letter index and the elements of each row.
TEST(RemoteScreen, ListRowsElementsAndLetterIndex) {
    Description d;
    d.i32(51823, 1);
    const int L = kList;
    d.text(L, "list1");
    d.i32(L + 51, 5);
    d.i32(L + 55, 6);
    d.i32(L + 59, 1);
    d.i32(L + 63, 300);
    // This is the height of one row. The list's own height is derived from it: 2 rows of 40 give
    // 80.
    d.i32(L + 67, 40);
    d.text(L + 71, "bg.png");
    d.text(L + 172, "rowfocus.png");
    d.i32(L + 273, 7);
    d.i32(L + 277, 8);
    d.text(L + 281, "rowFocus");
    d.i32(L + 481, 4);
    d.i32(L + 485, 2);
    // Geometry is stored once for the whole list in 20-byte entries, with the id first and the x
    // position after it. The three entries get x positions 0, 10 and 20.
    for (int e = 0; e < 3; ++e) {  // image geometry: id e+1
        d.i32(L + 493 + e * 20, e + 1);
        d.i32(L + 493 + e * 20 + 4, 10 * e);
    }
    d.i32(L + 553, 1);
    // The label geometry has the same form, so x lies 4 bytes in and the width 12 bytes in. A
    // row's label takes its width of 200 from here.
    d.i32(L + 557 + 4, 50);
    d.i32(L + 557 + 12, 200);
    d.i32(L + 597, 3);
    d.i32(L + 601, 1);
    d.i32(L + 605, 21);
    d.i32(L + 609, 2);
    d.text(L + 613, "listCb");
    d.i32(L + 1765, -3);
    d.i32(L + 1773, 2);
    d.text(L + 1777, "letter.png");
    d.i32(L + 1894, 11);
    // No letter count is written. One slot is filled, the others stay zero, and one entry is
    // expected back.
    d.u16(L + 1902, 'A');
    d.text(L + 1906, "A");
    d.u16(L + 1911, 4);
    d.text(L + 1915, "letterId");
    d.font(L + 8302, "Letters", 12, 1, "00FF00", 0);

    // Row 0: two images, the second with an id apart from its geometry's.
    d.text(kRows, "row0");
    d.i32(kRows + 55, 2);
    d.i32(kRows + 59, 1);
    d.text(kRows + 63, "r0i0.png");
    // Image elements of a row are 206 bytes apart, so the second one has its id at 265 and its URL
    // at 269.
    d.i32(kRows + 59 + 206, 9);
    d.text(kRows + 63 + 206, "sep0.png");
    d.text(kRows + 685 + 4, "label0");
    d.font(kRows + 685 + 104, "Sans", 20, 3, "0000FF", 0);
    d.font(kRows + 685 + 185, "Sans", 20, 3, "0000FF", 0);
    // Row 1: one image whose id differs too; its URL is the later one.
    const int row1 = kRows + kRowSize;
    d.text(row1, "row1");
    d.i32(row1 + 55, 1);
    d.i32(row1 + 59, 7);
    d.text(row1 + 63, "sep1.png");

    const vzxml::Screen s = d.convert();
    ASSERT_EQ(s.lists.size(), 1);
    EXPECT_TRUE(s.dynamicLists.isEmpty());
    const vzxml::ListWidget& w = s.lists[0];
    EXPECT_EQ(w.base.id, "list1");
    EXPECT_EQ(w.base.size.value.first.value, 300);
    EXPECT_EQ(w.base.size.value.second.value, 80);
    EXPECT_TRUE(w.FocusedRow.present);
    EXPECT_EQ(w.FocusedRow.value, 1);
    EXPECT_EQ(w.BackgroundURL.value.url, "bg.png");
    EXPECT_EQ(w.TotalRowCount.value, 2u);
    EXPECT_TRUE(w.layoutRowCount.present);
    EXPECT_EQ(w.layoutRowCount.value, 4);
    EXPECT_EQ(w.base.tabOrder.tabV.value, "-3");
    EXPECT_EQ(w.base.zOrder.value, 3u);
    ASSERT_EQ(w.ListInputWidgetMapping.size(), 1);
    EXPECT_EQ(w.ListInputWidgetMapping[0].UserInput.value, "21");
    EXPECT_EQ(w.ListInputWidgetMapping[0].WidgetInput.value, 2);
    EXPECT_EQ(w.ListInputWidgetMapping[0].EventCallbackString.value, "listCb");

    // The letter data is filled in although it is not marked present.
    EXPECT_FALSE(w.AlphaData.present);
    const vzxml::AlphaData& a = w.AlphaData.value;
    EXPECT_EQ(a.ImageURL.value.url, "letter.png");
    EXPECT_EQ(a.ZOrder.value, 11);
    EXPECT_TRUE(a.Font.given);
    EXPECT_FALSE(a.Font.modified);
    EXPECT_FALSE(a.Font.font.TextAlign.present);
    EXPECT_EQ(a.Font.font.Color.value, "00FF00");
    ASSERT_EQ(a.LetterIndexArray.size(), 1);
    EXPECT_EQ(a.LetterIndexArray[0].Character.value.Text.value, "A");
    EXPECT_EQ(a.LetterIndexArray[0].DisplayNumber.value, 4);
    EXPECT_EQ(a.LetterIndexArray[0].UniqueID.value, "letterId");

    ASSERT_EQ(w.RowLayout.size(), 1);
    const vzxml::RowLayout& layout = w.RowLayout[0];
    EXPECT_EQ(layout.Size.value.first.value, 300);
    EXPECT_EQ(layout.Size.value.second.value, 40);
    EXPECT_EQ(layout.Location.value.first.value, 7);
    EXPECT_EQ(layout.RowSpacing.value, 2);
    EXPECT_EQ(layout.FocusURL.value.url, "rowfocus.png");
    // Row 0 has an image with id 9 where the geometry says 2, and row 1 has id 7 where it says 1.
    // Both URLs are candidates for the one separator of the layout, and the later row replaces
    // "sep0.png" with "sep1.png".
    EXPECT_EQ(layout.RowSeparatorImageURL.value.url, "sep1.png");

    ASSERT_EQ(w.ElementData.size(), 2);
    const vzxml::ElementData& r0 = w.ElementData[0];
    EXPECT_EQ(r0.UniqueID.value, "row0");
    // The focus callback is stored once in the list and handed to its rows.
    EXPECT_EQ(r0.OnFocusCallback.value, "rowFocus");
    EXPECT_FALSE(r0.RowIndex.present);
    ASSERT_EQ(r0.ImageElements.size(), 2);
    // Geometry is matched by position and not by id: the second image has id 9, yet it takes x =
    // 10 from the second entry.
    EXPECT_EQ(r0.ImageElements[1].base.location.value.first.value, 10);
    EXPECT_EQ(r0.ImageElements[1].normalUrl.value.url, "sep0.png");
    // The label count of the list holds for every row; image counts are per row.
    ASSERT_EQ(r0.LabelElements.size(), 1);
    EXPECT_EQ(r0.LabelElements[0].Value.value.Text.value, "label0");
    EXPECT_EQ(r0.LabelElements[0].base.size.value.first.value, 200);
    EXPECT_EQ(r0.LabelElements[0].Font.font.Color.value, "0,0,255");
    EXPECT_EQ(r0.LabelElements[0].FocusFont.font.Color.value, "0000FF");
    // The alignment value is stored but not marked as given, unlike in a label that stands
    // directly on the screen.
    EXPECT_FALSE(r0.LabelElements[0].Font.font.TextAlignGiven);
    EXPECT_EQ(r0.LabelElements[0].Font.font.TextAlign.value, 3u);
    EXPECT_TRUE(r0.LabelElements[0].base.id.isEmpty());
    EXPECT_EQ(w.ElementData[1].ImageElements.size(), 1);
    EXPECT_EQ(w.ElementData[1].LabelElements.size(), 1);
}

// With no rows the height is 0 * 40 = 0, but the row layout is still created, so code reading
// RowLayout[0] finds an entry.
TEST(RemoteScreen, ListWithoutRowsKeepsItsRowLayout) {
    Description d;
    d.i32(51823, 1);
    d.i32(kList + 67, 40);
    const vzxml::Screen s = d.convert();
    ASSERT_EQ(s.lists.size(), 1);
    EXPECT_EQ(s.lists[0].base.size.value.second.value, 0);
    EXPECT_EQ(s.lists[0].TotalRowCount.value, 0u);
    EXPECT_TRUE(s.lists[0].ElementData.isEmpty());
    EXPECT_EQ(s.lists[0].RowLayout.size(), 1);
}

TEST(RemoteScreen, ShortDescriptionIsRefused) {
    LogLines log;
    const QByteArray bytes(int(vz_widgets::kRemoteScreenDescriptionMinSize) - 1, '\0');
    EXPECT_FALSE(ConvertRemoteScreen(bytes.constData(), std::size_t(bytes.size()), "R").has_value());
    // The size claimed here is ample, so the null pointer alone must cause the refusal. Each of
    // the two refusals logs one warning.
    EXPECT_FALSE(ConvertRemoteScreen(nullptr, 1u << 20, "R").has_value());
    EXPECT_EQ(log.countContaining(QtWarningMsg, "refused"), 2);
}

TEST(RemoteScreen, CountsAboveTheSlotsAreClampedAndTextsStayInTheirFields) {
    LogLines log;
    Description d;
    d.i32(51, 1000);                // images
    // A negative count is handled like one that is too large and gives all 10 label slots, not
    // none.
    d.i32(36949, -1);               // labels
    d.i32(51823, 2);                // lists
    d.i32(182777, 3);               // progress bars
    d.i32(185433, 21);              // screen inputs
    d.i32(kImages + 281, 500);      // input mappings of image 0
    d.i32(kList + 553, 3);          // row label elements
    d.i32(kList + 601, 99);         // list inputs
    d.i32(kList + 1773, 100000);    // rows
    // With 100 rows of this height the product does not fit into 32 bits, and the list height is
    // expected to stop at the largest int32_t value.
    d.i32(kList + 67, std::numeric_limits<int32_t>::max());
    d.i32(kRows + 55, 4);           // image elements of row 0
    // An id filling its whole field without a zero byte.
    d.text(kImages, QByteArray(51, 'x'));
    // The location follows the id directly, and 77 makes its first byte nonzero. A read past the
    // 51 bytes of the id would therefore add an "M" to it.
    d.i32(kImages + 51, 77);
    // The off-focus name runs to the end of the buffer.
    d.bytes[189829] = 'z';

    const vzxml::Screen s = d.convert();
    EXPECT_EQ(s.images.size(), 26);
    EXPECT_EQ(s.labels.size(), 10);
    EXPECT_EQ(s.lists.size(), 1);
    EXPECT_EQ(s.progressBars.size(), 2);
    EXPECT_EQ(s.inputScreenMaps.size(), 20);
    EXPECT_EQ(s.images[0].inputMappings.size(), 20);
    EXPECT_EQ(s.images[0].base.id, QString(51, 'x'));
    EXPECT_EQ(s.images[0].base.location.value.first.value, 77);
    const vzxml::ListWidget& list = s.lists[0];
    EXPECT_EQ(list.ElementData.size(), 100);
    EXPECT_EQ(list.TotalRowCount.value, 100u);
    EXPECT_EQ(list.ListInputWidgetMapping.size(), 20);
    EXPECT_EQ(list.ElementData[0].ImageElements.size(), 3);
    EXPECT_EQ(list.ElementData[0].LabelElements.size(), 2);
    EXPECT_EQ(list.base.size.value.second.value, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.offFocus.value, "z");
    // Ten counts are out of range in this description, yet the conversion logs a single warning
    // for all of them.
    EXPECT_EQ(log.countContaining(QtWarningMsg, "clamped"), 1);
}

}  // namespace
