/*
 * Feeds short XML texts to the list readers and checks the records that come back. A Snippet holds
 * the text and its parser, a reader fills a list or returns a row, and the test then looks at the
 * fields and at where the reader stopped. The static and the dynamic list share one record type,
 * but their readers accept different children and treat rows differently, so both are tested
 * against similar input. The helpers check the stop position themselves, while tests that call a
 * row reader or use cut-off input build their own Snippet.
 */
#include <gtest/gtest.h>

#include "description/elements_widgets.h"
#include "description/keywords.h"
#include "description/xml_reading.h"
#include "snippet.h"

namespace {

using talvo::test::Snippet;
namespace kw = vzxml::keyword;

// Reads xml, which starts with the list's start tag, and checks that the
// reader stopped on its end tag.
template <typename Read>
vzxml::ListWidget ReadList(const QString& xml, const QString& name, Read read) {
    // The Snippet is destroyed when this function returns, so callers examine the list after its
    // parser is gone.
    Snippet s(xml);
    vzxml::ListWidget list;
    read(s.parser, list);
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a list.
    EXPECT_TRUE(vzxml::IsEnd(s.reader(), name));
    return list;
}

vzxml::ListWidget List(const QString& xml) { return ReadList(xml, kw::kListWidget, vzxml::ReadListWidget); }

vzxml::ListWidget DynamicList(const QString& xml) {
    return ReadList(xml, kw::kDynamicListWidget, vzxml::ReadDynamicListWidget);
}

// The default index 9 matches no position in these short lists, so a number the reader assigned
// can be told from one copied out of the XML.
QString Row(const char* id, int index = 9) {
    return QString("<ElementData><RowIndex>%1</RowIndex><UniqueID>%2</UniqueID></ElementData>").arg(index).arg(id);
}

// The expected rows follow one rule: a row is appended while fewer rows are held than the count
// met so far, and otherwise takes the place of the last one. With no count, a, b and c overwrite
// each other and leave c. When the count of 2 arrives after a and b, b is the one row held, so c
// is appended and the result is b, c. A count of 0 still keeps one row.
TEST(ListElement, RowsFollowTheTotalRowCountAsMetAndAreNumbered) {
    const struct {
        QString children;
        QStringList rows;
    } cases[] = {
        {Row("a") + Row("b") + Row("c"), {"c"}},
        {"<TotalRowCount>3</TotalRowCount>" + Row("a") + Row("b") + Row("c"), {"a", "b", "c"}},
        {Row("a") + Row("b") + "<TotalRowCount>2</TotalRowCount>" + Row("c"), {"b", "c"}},
        {"<TotalRowCount>0</TotalRowCount>" + Row("a") + Row("b"), {"b"}},
        // A count met after the rows leaves the rows it found.
        {"<TotalRowCount>2</TotalRowCount>" + Row("a") + Row("b") + "<TotalRowCount>0</TotalRowCount>", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children.toStdString());
        const vzxml::ListWidget list = List("<ListWidget>" + c.children + "</ListWidget>");
        QStringList rows;
        // The loop is bounded by the rows actually read, so a wrong number of rows shows up in the
        // comparison after it and not as an index out of range.
        for (int i = 0; i < list.ElementData.size(); ++i) {
            rows << list.ElementData[i].UniqueID.value;
            EXPECT_TRUE(list.ElementData[i].RowIndex.present);
            // The file's index is overwritten by the 1-based position: Row wrote 9, yet the first
            // row must hold 1 and the second 2.
            EXPECT_EQ(list.ElementData[i].RowIndex.value, i + 1);
            // Row writes a RowIndex child into its element, and this flag must be set along with
            // the assigned number.
            EXPECT_TRUE(list.ElementData[i].RowIndexGiven);
        }
        EXPECT_EQ(rows, c.rows);
    }
}

// One document covers how odd values are converted: a child that is there but empty or unreadable
// must still be marked present, with zero or false as its value. Checking present and value
// separately is what tells this from a missing child.
TEST(ListElement, ValuesEmptyChildrenWrappersAndTheCommonReader) {
    const vzxml::ListWidget list = List(
        "<ListWidget var=\"tmpl\" merge=\"false\" alternate-widget=\"top.so\">"
        "<FocusedRow/><Orientation>70000</Orientation><AutoAdjust>true</AutoAdjust><ListID/>"
        "<ZOrder>70000</ZOrder><Wrapper><RowLayout><RowLayoutID>r1</RowLayoutID></RowLayout></Wrapper>"
        "<SwipeableRows><Fade>300</Fade></SwipeableRows><Circular>1</Circular>"
        "<BackgroundURL>a.png</BackgroundURL><BackgroundURL>b.png</BackgroundURL>"
        "<ListInputWidgetMapping><UserInput>7</UserInput><WidgetInput/><EventCallbackString>cb"
        "</EventCallbackString></ListInputWidgetMapping>"
        "<Haptic alternate-widget=\"child.so\">2</Haptic><ElementData/></ListWidget>");
    EXPECT_EQ(list.var, "tmpl");
    // An empty child leaves the reader on its sibling, which is read.
    EXPECT_TRUE(list.FocusedRow.present);
    EXPECT_EQ(list.FocusedRow.value, 0);
    EXPECT_TRUE(list.Orientation.present);
    // 70000 is expected to become 0 with the field still present; cutting it to 16 bits would have
    // given 70000 - 65536 = 4464.
    EXPECT_EQ(list.Orientation.value, 0);
    EXPECT_TRUE(list.AutoAdjust.present);
    // The flag is read as a number, so the word "true" gives false, while the 2 at the end of this
    // test gives true.
    EXPECT_FALSE(list.AutoAdjust.value);
    // ListID supplies the base id, and an empty element counts as given although the id stays
    // empty.
    EXPECT_TRUE(list.base.idGiven);
    EXPECT_TRUE(list.base.id.isEmpty());
    // The common reader converts a Z order as 16 bits.
    EXPECT_TRUE(list.base.zOrder.present);
    EXPECT_EQ(list.base.zOrder.value, 0u);
    // RowLayout sits inside a Wrapper element and is collected all the same. The ASSERT ends the
    // test here if the list is empty, before the element is indexed.
    ASSERT_EQ(list.RowLayout.size(), 1);
    EXPECT_EQ(list.RowLayout[0].RowLayoutID.value, "r1");
    EXPECT_TRUE(list.SwipeableRows.present);
    EXPECT_FALSE(list.SwipeableRows.value.Enabled.present);
    EXPECT_EQ(list.SwipeableRows.value.Fade.value, 300u);
    EXPECT_EQ(list.Circular.value, 1u);
    // A repeated single-valued child overwrites the earlier one, so a.png is gone.
    EXPECT_EQ(list.BackgroundURL.value.url, "b.png");
    ASSERT_EQ(list.ListInputWidgetMapping.size(), 1);
    EXPECT_EQ(list.ListInputWidgetMapping[0].UserInput.value, "7");
    EXPECT_TRUE(list.ListInputWidgetMapping[0].WidgetInput.present);
    EXPECT_EQ(list.ListInputWidgetMapping[0].WidgetInput.value, 0);
    EXPECT_EQ(list.ListInputWidgetMapping[0].EventCallbackString.value, "cb");
    EXPECT_EQ(list.Haptic.value, 2);
    // Attributes of the list's own tag are not read; those of a child are.
    EXPECT_FALSE(list.base.merge.present);
    EXPECT_EQ(list.base.alternateWidget, "child.so");
    // The empty ElementData still makes a row.
    EXPECT_EQ(list.ElementData.size(), 1);
    EXPECT_FALSE(list.layoutRowCount.present);

    EXPECT_TRUE(List("<ListWidget><AutoAdjust>2</AutoAdjust></ListWidget>").AutoAdjust.value);
}

// Two AlphaData elements are given. The letter entry "x" and the ZOrder 1 of the first must not
// survive, so two letter entries are expected and not three.
TEST(ListElement, AlphaDataIsReplacedWholeAndReadsItsLetters) {
    const vzxml::ListWidget list = List(
        "<ListWidget><AlphaData><ZOrder>1</ZOrder><LetterIndexArray><UniqueID>x</UniqueID></LetterIndexArray>"
        "</AlphaData><AlphaData><ImageURL>idx.png</ImageURL><ZOrder>-3</ZOrder>"
        "<LetterIndexArray><Character><Text>A</Text></Character><DisplayNumber>70000</DisplayNumber>"
        "</LetterIndexArray><LetterIndexArray><DisplayNumber>-1</DisplayNumber><UniqueID>b</UniqueID>"
        "</LetterIndexArray><Font><Size>10</Size></Font><Font><Name>Sans</Name></Font>"
        "<CharacterPosition><LocationX>4</LocationX></CharacterPosition></AlphaData></ListWidget>");
    ASSERT_TRUE(list.AlphaData.present);
    const vzxml::AlphaData& alpha = list.AlphaData.value;
    EXPECT_EQ(alpha.ImageURL.value.url, "idx.png");
    EXPECT_EQ(alpha.ZOrder.value, -3);
    ASSERT_EQ(alpha.LetterIndexArray.size(), 2);
    const vzxml::LetterIndexArray& a = alpha.LetterIndexArray[0];
    EXPECT_TRUE(a.Character.present);
    EXPECT_FALSE(a.Character.value.Encoding.present);
    EXPECT_EQ(a.Character.value.Text.value, "A");
    EXPECT_TRUE(a.DisplayNumber.present);
    // 70000 here and -1 in the next entry both lie outside what the field accepts and must read as
    // 0.
    EXPECT_EQ(a.DisplayNumber.value, 0);
    EXPECT_EQ(alpha.LetterIndexArray[1].DisplayNumber.value, 0);
    EXPECT_EQ(alpha.LetterIndexArray[1].UniqueID.value, "b");
    // The second Font replaces the first as a whole.
    EXPECT_TRUE(alpha.Font.given);
    EXPECT_EQ(alpha.Font.font.Name.value, "Sans");
    EXPECT_FALSE(alpha.Font.font.Size.present);
    EXPECT_EQ(alpha.CharacterPosition.value.first.value, 4);
}

// Rows are read here without a list around them, so no renumbering takes place and RowIndex shows
// what the row reader itself stored.
TEST(ListRows, ElementsOfARowInFileOrder) {
    Snippet s("<ElementData><LabelElements><ID>l1</ID></LabelElements><ImageElements><ID>i1</ID>"
              "</ImageElements><LabelElements><ID>l2</ID></LabelElements><Wrap><RowIndex>x</RowIndex></Wrap>"
              "<ProgressBarElements><Value>3</Value></ProgressBarElements>"
              "<ActivityIndicatorElements/><RowLayoutID>r</RowLayoutID></ElementData>");
    const vzxml::ElementData row = vzxml::ReadElementData(s.parser);
    EXPECT_TRUE(vzxml::IsEnd(s.reader(), kw::kElementData));
    ASSERT_EQ(row.LabelElements.size(), 2);
    // An image stands between the two labels in the XML. Labels and images go to separate vectors,
    // so order is kept within a kind but not between kinds.
    EXPECT_EQ(row.LabelElements[0].base.id, "l1");
    EXPECT_EQ(row.LabelElements[1].base.id, "l2");
    EXPECT_TRUE(row.LabelElements[0].element);
    EXPECT_TRUE(row.LabelElements[1].element);
    ASSERT_EQ(row.ImageElements.size(), 1);
    EXPECT_EQ(row.ImageElements[0].base.id, "i1");
    // The index is nested in Wrap and its text is "x". It is still found and marked as given, and
    // the unreadable text becomes 0.
    EXPECT_TRUE(row.RowIndexGiven);
    EXPECT_TRUE(row.RowIndex.present);
    EXPECT_EQ(row.RowIndex.value, 0);
    ASSERT_EQ(row.ProgressBarElements.size(), 1);
    EXPECT_EQ(row.ProgressBarElements[0].value.value, 3);
    EXPECT_EQ(row.ActivityIndicatorElements.size(), 1);
    EXPECT_EQ(row.RowLayoutID.value, "r");
}

TEST(ListRows, RowLayoutKeepsTheLastUrlAndAnAbsentId) {
    Snippet s("<RowLayout><Size><SizeW>100</SizeW></Size><RowSpacing>4</RowSpacing>"
              "<NormalURL>a.png</NormalURL><NormalURL>b.png</NormalURL><DragURL/></RowLayout>");
    const vzxml::RowLayout layout = vzxml::ReadRowLayout(s.parser);
    EXPECT_FALSE(layout.RowLayoutID.present);
    EXPECT_EQ(layout.Size.value.first.value, 100);
    EXPECT_EQ(layout.RowSpacing.value, 4);
    EXPECT_EQ(layout.NormalURL.value.url, "b.png");
    // DragURL is in the XML without text and FocusURL is not there at all; present has to tell the
    // two apart.
    EXPECT_TRUE(layout.DragURL.present);
    EXPECT_FALSE(layout.FocusURL.present);
}

// Much of this input is valid for a ListWidget but must leave no trace here, such as the var and
// merge attributes, ID, RTL, Haptic and TotalRowCount.
TEST(DynamicListElement, ReadsItsOwnNarrowerSetOfChildren) {
    const vzxml::ListWidget list = DynamicList(
        "<DynamicListWidget var=\"t\" merge=\"false\"><ID>ignored</ID><ZOrder>70000</ZOrder>"
        "<Alpha theme=\"night\">150</Alpha><RTL>1</RTL><Haptic>1</Haptic><TotalRowCount>2</TotalRowCount>"
        "<AlphaData/><SwipeableRows/><ProgressBarWidget/><ActivityIndicatorWidget/>"
        "<Location><LocationX>5</LocationX></Location><TabOrder><TabV>2</TabV></TabOrder>"
        + Row("a", 5) + "<ElementData><UniqueID>b</UniqueID></ElementData>" + Row("c", 1) +
        "<AutoAdjust>1</AutoAdjust></DynamicListWidget>");
    EXPECT_TRUE(list.var.isEmpty());
    EXPECT_TRUE(list.base.id.isEmpty());
    EXPECT_FALSE(list.base.idGiven);
    EXPECT_FALSE(list.base.merge.present);
    // The static list turns the same 70000 into 0, so the Z order goes through a different
    // conversion here.
    EXPECT_EQ(list.base.zOrder.value, 70000u);
    // Alpha is capped at 100: the 150 in the file must come back as 100.
    EXPECT_EQ(list.base.alpha.value, 100);
    EXPECT_FALSE(list.base.theme.present);
    EXPECT_EQ(list.base.location.value.first.value, 5);
    EXPECT_EQ(list.base.tabOrder.tabV.value, "2");
    EXPECT_FALSE(list.RTL.present);
    EXPECT_FALSE(list.Haptic.present);
    EXPECT_FALSE(list.TotalRowCount.present);
    EXPECT_FALSE(list.AlphaData.present);
    EXPECT_FALSE(list.SwipeableRows.present);
    EXPECT_TRUE(list.ProgressBarWidget.isEmpty());
    EXPECT_TRUE(list.ActivityIndicatorWidget.isEmpty());
    // AutoAdjust is the last child, so a true value also shows that reading went on past the rows.
    EXPECT_TRUE(list.AutoAdjust.value);
    // Every row is kept with the index its element gave.
    ASSERT_EQ(list.ElementData.size(), 3);
    EXPECT_EQ(list.ElementData[0].RowIndex.value, 5);
    EXPECT_FALSE(list.ElementData[1].RowIndex.present);
    EXPECT_EQ(list.ElementData[1].UniqueID.value, "b");
    // The third row keeps the 1 from its element; numbering by position would have made it 3.
    EXPECT_EQ(list.ElementData[2].RowIndex.value, 1);

    // ID is ignored for this list kind, but ListID does set the base id.
    EXPECT_EQ(DynamicList("<DynamicListWidget><ListID>dl</ListID></DynamicListWidget>").base.id, "dl");
}

// The input stops inside the second row, so there is no end tag to check and the ReadList helper
// cannot be used. The unfinished row is still stored and numbered 2, although its element has no
// RowIndex.
TEST(ListElement, EndsAtTheEndOfATruncatedInput) {
    Snippet s("<ListWidget><TotalRowCount>2</TotalRowCount>" + Row("a") + "<ElementData><UniqueID>b");
    vzxml::ListWidget list;
    vzxml::ReadListWidget(s.parser, list);
    EXPECT_TRUE(vzxml::Finished(s.reader()));
    ASSERT_EQ(list.ElementData.size(), 2);
    EXPECT_EQ(list.ElementData[1].RowIndex.value, 2);
}

}  // namespace
