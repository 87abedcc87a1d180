// The screen-side list model: the records the renderer reads, the state
// selectors, the row events and the lifetime of pushed tables.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plix/screen/list_widget.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/screen_base.h"
#include "plix/screen/text_value.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

using plix::ListWidget;
using plix::ScreenBase;
using talvo::test::FakeRhmi;
using talvo::test::LogCapture;
using Texts = std::vector<std::string>;

// Reads a value of type T at a byte offset of a raw record.
template <typename T>
T At(const void* record, std::size_t offset) {
    T value;
    // Copies the bytes because the records are packed: a pointer at offset 4 is not aligned for
    // its type, and reading it through a cast pointer would be undefined behaviour.
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

// The record holds a pointer to the text, not the characters. Use this for narrow texts; the wide
// ones need a conversion.
std::string TextAt(const void* record, std::size_t offset) {
    const char* text = At<const char*>(record, offset);
    return text != nullptr ? text : "(null)";
}

// A list as the screens derive them.
class TestList : public ListWidget {
public:
    // Enabling gives the list its renderer id, screen id and list name joined by an underscore, as
    // in "6001_controls".
    TestList(const std::string& screenId, const std::string& listName) : ListWidget(false) {
        enable(screenId, listName);
    }
    // Leaves the list without an id, for the checks of lists that were never enabled.
    TestList() : ListWidget(false) {}
};

// Notes the list events it receives.
class ListScreen : public ScreenBase {
public:
    explicit ListScreen(const std::string& id) : ScreenBase(id) {}
    void onScreenShow() override {}
    void onScreenHide() override {}
    // Events are kept as text in the order they arrive, for example "row(controls, 0, RowLights)",
    // so one comparison checks the handler, the arguments and the order.
    void onListRowEvent(const std::string& list, int row, const std::string& text) override {
        events.push_back("row(" + list + ", " + std::to_string(row) + ", " + text + ")");
    }
    void onListRowElementEvent(const std::string& list, int row, const std::string& element,
                               const std::string& event) override {
        events.push_back("element(" + list + ", " + std::to_string(row) + ", " + element + ", " + event + ")");
    }
    void onListInitialRowIndexEvent(const std::string& list, int row) override {
        events.push_back("initial(" + list + ", " + std::to_string(row) + ")");
    }
    Texts events;
};

class ListWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetRhmiApi(&fake, false);
        fake.clearCalls();
    }
    void TearDown() override { SetRhmiApi(nullptr, false); }

    // Three rows: labelled and enabled, wide-labelled and disabled, empty.
    static void FillThreeRows(ListWidget& list) {
        // rowAt creates the row when it is missing. Each row is filled before the next rowAt call,
        // since that call grows the table.
        ListWidget::Row& first = list.rowAt(0, "two_row_normal_layout");
        first.setLabelElement(TextValue("Lights"), 2);
        first.setImageElement(1, false, false);
        first.setText("RowLights");
        ListWidget::Row& second = list.rowAt(1, "one_row_layout");
        // The u prefix makes this a wide text, which takes the other path through the record and
        // is flagged there as wide.
        second.setLabelElement(TextValue(u"D\u00f6ors"), 4);
        second.setEnabled(false);
        second.setText("RowDoors");
        list.rowAt(2, "one_row_layout").setText("RowEmpty");
    }

    FakeRhmi fake;
};

// Decodes the pushed table from raw bytes at fixed offsets, as the renderer does, rather than
// through the structs. A changed field order, size or padding fails here even when the list code
// agrees with itself.
TEST_F(ListWidgetTest, PushHandsTheRendererPackedRowsAndSendsStateSelectors) {
    // Values copied during the push, so the checks afterwards do not depend on how long the table
    // lives.
    struct SeenElement {
        std::uint32_t kind, stateCount;
        std::string name;
        std::uint8_t imageFlag;
        Texts states;  // "key:text:wide" or "normal|focused"
    };
    struct SeenRow {
        std::uint32_t elementCount, rowNumber;
        std::string layout;
        std::uint8_t bytes[4];
        std::vector<SeenElement> elements;
    };
    std::vector<SeenRow> seen;
    std::string listId;
    int counts[2] = {-1, -1};
    fake.hooks.updateDynamicListData = [&](const char* list, int rowCount, int count, void* rows) {
        listId = list;
        counts[0] = rowCount;
        counts[1] = count;
        for (int r = 0; r < rowCount; ++r) {
            // A row takes 28 bytes with 8-byte pointers: element count at 0, layout name at 4,
            // elements at 12, row number at 20 and four single bytes from 24.
            const unsigned char* row = static_cast<const unsigned char*>(rows) + r * 28;
            SeenRow s{At<std::uint32_t>(row, 0), At<std::uint32_t>(row, 20), TextAt(row, 4), {}, {}};
            std::memcpy(s.bytes, row + 24, 4);
            const unsigned char* elements = At<const unsigned char*>(row, 12);
            for (std::uint32_t e = 0; e < s.elementCount; ++e) {
                // An element takes 40 bytes: kind at 0, name at 4, state count at 12, states at 16
                // and the image flag at 28. The second element of a row therefore starts at 40.
                const unsigned char* element = elements + e * 40;
                SeenElement el{At<std::uint32_t>(element, 0), At<std::uint32_t>(element, 12), TextAt(element, 4),
                               element[28], {}};
                const unsigned char* states = At<const unsigned char*>(element, 16);
                // Kind 0 is an image, whose state holds the normal URL at 4 and the focused one at
                // 12. A label instead has states of 16 bytes each, with key, text pointer and wide
                // flag.
                if (el.kind == 0) {
                    el.states.push_back(TextAt(states, 4) + "|" + TextAt(states, 12));
                } else {
                    for (std::uint32_t k = 0; k < el.stateCount; ++k) {
                        const unsigned char* state = states + k * 16;
                        const std::uint32_t wide = At<std::uint32_t>(state, 12);
                        std::string text;
                        // The same pointer field leads to 16-bit characters here. Read as a narrow
                        // text on a little-endian machine, the example would end after its "D", at
                        // the zero half of that character.
                        if (wide == 1) {
                            text = TextValue(At<const char16_t*>(state, 4)).toUtf8();
                        } else {
                            text = TextAt(state, 4);
                        }
                        el.states.push_back(std::to_string(At<std::uint32_t>(state, 0)) + ":" + text + ":" +
                                            std::to_string(wide));
                    }
                }
                s.elements.push_back(el);
            }
            seen.push_back(s);
        }
        return 0;
    };

    // Must come after the variables that the hook captures. Destroying a list that was pushed
    // calls the hook once more, with zero rows, and those variables have to be alive then.
    TestList list("6001", "controls");
    FillThreeRows(list);
    list.updateDynamicListData();

    EXPECT_EQ(listId, "6001_controls");
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1], 3);
    ASSERT_EQ(seen.size(), 3u);

    EXPECT_EQ(seen[0].layout, "two_row_normal_layout");
    // Row numbers in the records start at 1 while rowAt counts from 0, so index 0 becomes 1.
    EXPECT_EQ(seen[0].rowNumber, 1u);
    EXPECT_EQ(seen[0].elementCount, 2u);
    // Byte 2 is the focusable flag. It is still 0 because neither setEnabled nor setFocusable was
    // called for this row.
    EXPECT_EQ((std::vector<int>(seen[0].bytes, seen[0].bytes + 4)), (std::vector<int>{1, 0, 0, 0}));
    const SeenElement& label = seen[0].elements[0];
    EXPECT_EQ(label.kind, 1u);
    EXPECT_EQ(label.name, "primary");
    // A label repeats its text once for each of five states, and the state selector picks the one
    // to show. An image gets by with one.
    EXPECT_EQ(label.stateCount, 5u);
    EXPECT_EQ(label.states, (Texts{"0:Lights:0", "1:Lights:0", "2:Lights:0", "3:Lights:0", "4:Lights:0"}));
    const SeenElement& image = seen[0].elements[1];
    EXPECT_EQ(image.kind, 0u);
    EXPECT_EQ(image.name, "img_radio_button_on");
    EXPECT_EQ(image.stateCount, 1u);
    EXPECT_EQ(image.imageFlag, 0);
    EXPECT_EQ(image.states, Texts{"11/btn_radio_on_selected.png|11/btn_radio_on_pressed.png"});

    EXPECT_EQ(seen[1].layout, "one_row_layout");
    EXPECT_EQ(seen[1].rowNumber, 2u);
    EXPECT_EQ(seen[1].bytes[2], 0);  // disabled: not focusable
    ASSERT_EQ(seen[1].elements.size(), 1u);
    EXPECT_EQ(seen[1].elements[0].name, "secondary");
    EXPECT_EQ(seen[1].elements[0].states.front(), "0:D\u00f6ors:1");

    EXPECT_EQ(seen[2].rowNumber, 3u);
    EXPECT_EQ(seen[2].elementCount, 0u);

    // One selector goes out per element, after the table: state 0 for the enabled row and 4 for
    // the disabled one. The third row has no elements and so sends none.
    EXPECT_EQ(fake.callsTo("setDynamicListStateSelector"),
              (Texts{"6001_controls, 1, primary, 0", "6001_controls, 1, img_radio_button_on, 0",
                     "6001_controls, 2, secondary, 4"}));
}

// A row finds its elements by name, so setting a kind whose name is already there rewrites that
// element. The five calls below leave three.
TEST_F(ListWidgetTest, ElementsOfOneNameAreSharedAndRowsStartEnabledAgain) {
    const unsigned char* rows = nullptr;
    fake.hooks.updateDynamicListData = [&](const char*, int, int, void* table) {
        rows = static_cast<const unsigned char*>(table);
        return 0;
    };
    TestList list("6002", "shared");
    ListWidget::Row& row = list.rowAt(0, "layout");
    row.setImageElement(12, false, false);
    row.setImageElement(13, false, false);  // also "img_wifi": only the URLs change
    row.setLabelElement(TextValue("less"), 64);
    row.setLabelElement(TextValue("fewer"), 65);  // the same label name
    row.setLabelElement(TextValue("plain"), 78);  // no name of its own: "default"
    row.setEnabled(false);
    row.setEnabled(true);
    list.updateDynamicListData();

    ASSERT_NE(rows, nullptr);
    // The pointer is still valid after the push because the list keeps the pushed table while it
    // lives.
    EXPECT_EQ(At<std::uint32_t>(rows, 0), 3u);
    // Offset 26 is the focusable byte, 24 + 2: the later setEnabled(true) undoes the disabling
    // before it.
    EXPECT_EQ(rows[26], 1);
    const unsigned char* elements = At<const unsigned char*>(rows, 12);
    EXPECT_EQ(TextAt(elements, 4), "img_wifi");
    EXPECT_EQ(TextAt(At<const unsigned char*>(elements, 16), 4), "11/icn_wifi_1.png");
    EXPECT_EQ(TextAt(elements + 40, 4), "lbl_dyn_show_less");
    // Looks at the fourth state, 3 * 16 bytes in: the second text has to reach the later states
    // too, not just the first.
    EXPECT_EQ(TextAt(At<const unsigned char*>(elements + 40, 16) + 3 * 16, 4), "fewer");
    EXPECT_EQ(TextAt(elements + 80, 4), "default");
    // The selectors count elements, not calls, and are 0 because the row is enabled again at the
    // time of the push.
    EXPECT_EQ(fake.callsTo("setDynamicListStateSelector"),
              (Texts{"6002_shared, 1, img_wifi, 0", "6002_shared, 1, lbl_dyn_show_less, 0",
                     "6002_shared, 1, default, 0"}));
}

TEST_F(ListWidgetTest, ResizingKeepsRowsNumberedAndHandlesOnTheirRecords) {
    TestList list("6003", "grow");
    // A copy of the handle, not a reference. It shares its context with the handle in the list,
    // and through that it follows the record when the table moves.
    ListWidget::Row first = list.rowAt(0, "a");
    // Asking for row 40 creates the rows from 1 on as well, each with layout "b", while row 0
    // keeps "a".
    list.rowAt(40, "b");  // moves every record
    first.setFocusable(true);
    const ListWidget::ListData& data = list.currentData();
    ASSERT_EQ(data.rows.size(), 41u);
    // Growing the vector gives the records new addresses. A context left with the old one would
    // make setFocusable write to freed memory.
    EXPECT_EQ(first.context()->row, &data.rows[0]);
    EXPECT_EQ(data.rows[0].focusable, 1);
    EXPECT_EQ(std::string(data.rows[0].layoutName), "a");
    EXPECT_EQ(std::string(data.rows[1].layoutName), "b");
    for (std::size_t i = 0; i < data.rows.size(); ++i) EXPECT_EQ(data.rows[i].rowNumber, i + 1);

    // Records and handles shrink together; a handle left over would point past the end of the
    // records.
    list.resizeRows(2, "c");
    EXPECT_EQ(data.rows.size(), 2u);
    EXPECT_EQ(data.rowHandles.size(), 2u);

    // Padding adds rows 2 and 3 with one element each, unlike rows from rowAt, which have none
    // until one is set.
    list.padRows(4, "placeholder");
    ASSERT_EQ(data.rows.size(), 4u);
    EXPECT_EQ(std::string(data.rows[3].layoutName), "placeholder");
    const ListWidget::Row::Context& pad = *data.rowHandles[3].context();
    ASSERT_EQ(pad.elements.size(), 1u);
    EXPECT_EQ(std::string(pad.elements[0].name), "");
    EXPECT_EQ(pad.text, "");
    EXPECT_EQ(data.rowHandles[1].context()->elements.size(), 0u);  // existing rows are left as they are
}

TEST_F(ListWidgetTest, EmptyAndNeverEnabledLists) {
    TestList empty("6004", "empty");
    empty.updateDynamicListData();
    // An empty list is still pushed once it is enabled, so the renderer learns that there are no
    // rows. The address of an empty vector may or may not be null, so the expected text takes it
    // from the shown table.
    EXPECT_EQ(fake.callsTo("updateDynamicListData"),
              Texts{"6004_empty, 0, 0, " + FakeRhmi::pointerText(empty.shownData()->rows.data())});
    EXPECT_EQ(fake.count("setDynamicListStateSelector"), 0);

    fake.clearCalls();
    TestList never;
    // Rows can be built before a list has an id. The push then sends nothing and leaves them in
    // the current table.
    never.rowAt(1, "layout");
    never.updateDynamicListData();
    never.setInitialRowIndex(2);
    EXPECT_TRUE(fake.callTexts().empty());
    EXPECT_EQ(never.currentData().rows.size(), 2u);
    EXPECT_EQ(never.shownData(), nullptr);

    // The index is passed on as given, without a check against the rows, of which this list has
    // none.
    empty.setInitialRowIndex(3);
    EXPECT_EQ(fake.callsTo("setDynamicListInitialRowIndex"), Texts{"6004_empty, 3"});
}

// Events carry the list id and a row number from 1. The list looks the row up in the table it
// pushed last and hands the screen the index from 0 with the row's text.
TEST_F(ListWidgetTest, RowEventsResolveAgainstThePushedRows) {
    ListScreen screen("6005");
    screen.show();
    TestList list("6005", "controls");
    LogCapture capture;

    // Before the first push there is no table to look in, so the event is logged and dropped.
    ListWidget::processRowEvent("6005_controls", 1);
    EXPECT_EQ(capture.lines(), Texts{"[ListWidget::processRowEvent]  RendererContext is null"});

    FillThreeRows(list);
    list.updateDynamicListData();
    capture.clear();
    ListWidget::processRowEvent("6005_controls", 1);
    ListWidget::processRowEvent("6005_controls", 3);
    EXPECT_EQ(screen.events, (Texts{"row(controls, 0, RowLights)", "row(controls, 2, RowEmpty)"}));
    EXPECT_TRUE(capture.lines().empty());

    screen.events.clear();
    // Number 5 becomes index 4, outside the 3 rows, and 0 is below the first number. An unknown
    // list id is ignored without a word, hence four calls but three log lines.
    ListWidget::processRowEvent("6005_controls", 5);
    ListWidget::processRowEvent("6005_controls", 0);
    ListWidget::processRowEvent("", 1);
    ListWidget::processRowEvent("6005_unknown", 1);
    EXPECT_TRUE(screen.events.empty());
    EXPECT_EQ(capture.lines(),
              (Texts{"[ListWidget::processRowEvent] row_index referring to out of Bounds of rows vector, 4, 3",
                     "[ListWidget::processRowEvent] Input row_index is not valid., 0",
                     "[ListWidget::processRowEvent] screen_list_id is empty."}));

    // Element events pass the 0-based row; initial rows as reported.
    plix::RhmiListUserInput input{2, "btn_toggle", "6005_btn_Toggle(1)"};
    // The event name is cut from between the "6005_btn_" prefix and the bracket, leaving "Toggle",
    // and row 2 becomes 1.
    ListWidget::processRowElementEvent("6005_controls", &input);
    // Nothing follows the prefix, so there is no event name and the screen hears nothing.
    plix::RhmiListUserInput noEvent{2, "btn_toggle", "6005_btn_"};
    ListWidget::processRowElementEvent("6005_controls", &noEvent);
    ListWidget::processRowElementEvent("6005_unknown", &input);
    ListWidget::processInitialRowIndex("6005_controls", 3);
    ListWidget::processInitialRowIndex("6005_unknown", 3);
    EXPECT_EQ(screen.events, (Texts{"element(controls, 1, btn_toggle, Toggle)", "initial(controls, 3)"}));
}

// Events find a list by its id, and an id belongs to the list that was enabled with it first. A
// later list with the same id is logged and left out.
TEST_F(ListWidgetTest, DuplicateListKeepsTheFirstRegisteredUntilItGoes) {
    ListScreen screen("6006");
    screen.show();
    auto first = std::make_unique<TestList>("6006", "dup");
    first->rowAt(0, "layout").setText("first");
    first->updateDynamicListData();
    LogCapture capture;
    // Enabled again under its own id, as at each refresh: no duplicate.
    first->enable("6006", "dup");
    EXPECT_TRUE(capture.lines().empty());
    {
        TestList second("6006", "dup");
        EXPECT_EQ(capture.lines(), Texts{"[ListWidget] Duplicate ListWidget enabled, dup"});
        // This row must never show up in an event, since the id still leads to the first list.
        second.rowAt(0, "layout").setText("second");
        ListWidget::processRowEvent("6006_dup", 1);
    }
    // The duplicate is gone; the first list still takes the events.
    ListWidget::processRowEvent("6006_dup", 1);
    // Both events resolve to the first list's row. The second one also proves that destroying the
    // duplicate did not remove the first list's entry.
    EXPECT_EQ(screen.events, (Texts{"row(dup, 0, first)", "row(dup, 0, first)"}));

    // Destroying the registered list has to take its entry along, or the next event would reach a
    // dead object.
    first.reset();
    screen.events.clear();
    ListWidget::processRowEvent("6006_dup", 1);
    EXPECT_TRUE(screen.events.empty());
}

// The renderer keeps the pointer it was given, so a pushed table has to live until a later push is
// accepted. A refused push must not free the table before it.
TEST_F(ListWidgetTest, TheRendererNeverReadsFreedRows) {
    std::vector<const unsigned char*> pushed;
    fake.hooks.updateDynamicListData = [&](const char*, int, int, void* table) {
        pushed.push_back(static_cast<const unsigned char*>(table));
        // The fake records a call before it runs the hook, so the count already includes the
        // current push.
        return fake.count("updateDynamicListData") == 2 ? -1 : 0;  // the second push fails
    };
    auto list = std::make_unique<TestList>("6007", "life");
    list->rowAt(0, "first_layout").setLabelElement(TextValue("one"), 2);
    list->updateDynamicListData();
    // After a push the list works on a new table, so this row does not touch the one being shown.
    // The kept handle belongs to the table that is about to be refused.
    ListWidget::Row kept = list->rowAt(0, "second_layout");
    list->updateDynamicListData();  // fails: the renderer still reads the first table

    const unsigned char* element = At<const unsigned char*>(pushed[0], 12);
    // Reads through the first pointer on purpose: after the refused push, the layout and the
    // element texts behind it must still be there.
    EXPECT_EQ(TextAt(pushed[0], 4), "first_layout");
    EXPECT_EQ(TextAt(At<const unsigned char*>(element, 16), 4), "one");

    list->rowAt(0, "third_layout");
    list->updateDynamicListData();  // taken: the older tables may go
    kept.setEnabled(false);          // its table is gone: changes no record
    // When a table is freed, the contexts of its rows are detached, so a handle that outlives it
    // writes nowhere.
    EXPECT_EQ(kept.context()->row, nullptr);

    // A destroyed list that the renderer shows tells it the list is empty.
    fake.clearCalls();
    list.reset();
    // The null table replaces the pointer that the renderer would otherwise keep to freed rows.
    EXPECT_EQ(fake.callsTo("updateDynamicListData"), Texts{"6007_life, 0, 0, null"});

    // A duplicate that never pushed leaves the first list's rows alone.
    fake.hooks.updateDynamicListData = nullptr;
    TestList owner("6007", "shared");
    owner.updateDynamicListData();
    fake.clearCalls();
    { TestList duplicate("6007", "shared"); }
    // If the duplicate sent the empty table on its way out, it would blank the rows that the owner
    // is showing under the same id.
    EXPECT_TRUE(fake.callTexts().empty());
}

// Elements are found by name, but label and image records use their states differently. Turning
// one into the other would make the renderer read texts as URLs, so the second kind is refused.
TEST_F(ListWidgetTest, ElementNameOfBothKindsIsRefusedForTheOtherKind) {
    // An application image lookup that names an image like a label.
    ListWidget::setImageCallbacks([](int) { return std::string("n.png"); }, [](int) { return std::string("f.png"); },
                                  [](int) { return std::string("primary"); });
    TestList list("6008", "clash");
    ListWidget::Row& row = list.rowAt(0, "layout");
    LogCapture capture;
    row.setLabelElement(TextValue("text"), 2);
    // Kind 800 lies above the built-in tables, so its name comes from the callback and meets the
    // "primary" of label kind 2.
    row.setImageElement(800, false, false);
    EXPECT_EQ(capture.lines(), Texts{"[ListWidget] ERROR: Image element name is used by a label, dropped, primary"});
    // Must come before the ASSERT, which leaves the test when it fails: the callbacks are static,
    // and this fixture's TearDown does not clear them.
    ListWidget::setImageCallbacks(nullptr, nullptr, nullptr);
    ASSERT_EQ(row.context()->elements.size(), 1u);
    EXPECT_EQ(row.context()->elements[0].kind, 1u);
}

TEST(TextValueTest, WideTextsConvertToUtf8) {
    EXPECT_FALSE(TextValue("abc").isWide());
    EXPECT_EQ(TextValue("abc").toUtf8(), "abc");
    // One character for each UTF-8 length, 1 + 2 + 3 + 4 = 10 bytes. The last one is a surrogate
    // pair in UTF-16 and has to be joined into one four-byte sequence.
    const TextValue wide(u"A\u00e9\u20ac\U0001F600");
    EXPECT_TRUE(wide.isWide());
    EXPECT_EQ(wide.toUtf8(), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(wide.toWide(), u"A\u00e9\u20ac\U0001F600");
    // Spelled as an array because a string literal cannot name a lone surrogate. It becomes the
    // replacement character U+FFFD, and the "y" after it must not be swallowed as its missing
    // half.
    const char16_t lone[] = {u'x', 0xD800, u'y', 0};
    EXPECT_EQ(TextValue(lone).toUtf8(), "x\xEF\xBF\xBDy");
}

}  // namespace
