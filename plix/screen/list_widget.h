#pragma once
// The screen logic's model of one dynamic list shown by the renderer. Screen
// logic builds the rows (a layout per row, image and label elements, a row
// text, an enabled state) and pushes the whole table to the renderer in one
// updateDynamicListData call. The model keeps what it pushed so that row
// events, which come back with the list id only, resolve to the row's text
// and reach the screens of the list's screen id.
//
// The renderer reads the pushed records in place, so their layout below is
// part of the renderer interface: fields on 4-byte boundaries, 64-bit
// pointers, NUL-terminated texts. Every text and record stays where it is
// while the renderer may read it: the last table the renderer took
// successfully is kept until it has taken a newer one.
//
// UI thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plix/screen/text_value.h"

namespace plix {

#pragma pack(push, 4)

// One element of a row: an image (kind 0) or a label (kind 1).
struct RhmiListElement {
    std::uint32_t kind;
    const char* name;          // the element's name in the row layout
    std::uint32_t stateCount;  // 1 for an image, 5 for a label
    void* states;              // RhmiListImageState or the first of five RhmiListLabelState
    std::uint32_t reserved;    // 0
    std::uint8_t imageFlag;    // images: the flag given at creation; labels: 0
    std::uint8_t padding[11];
};

// One row of a dynamic list.
struct RhmiListRow {
    std::uint32_t elementCount;
    const char* layoutName;
    RhmiListElement* elements;  // the row's first element; null without elements
    std::uint32_t rowNumber;    // 1-based position
    std::uint8_t reserved0;     // 1
    std::uint8_t reserved1;     // 0
    std::uint8_t focusable;
    std::uint8_t reserved2;  // 0
};

// The one state of an image element.
struct RhmiListImageState {
    std::uint32_t key;  // 0
    const char* normalUrl;
    const char* focusedUrl;
};

// One of the five states (keys 0 to 4) of a label element.
struct RhmiListLabelState {
    std::uint32_t key;
    const void* text;    // UTF-8, or UTF-16 code units when wide is 1
    std::uint32_t wide;  // 1 wide, 0 UTF-8
};

// The payload of the dynamic-list user-input callback (type 12).
struct RhmiListUserInput {
    std::int32_t row;           // 1-based
    const char* elementId;      // may be null
    const char* inputText;      // a user-input text; null for a plain row tap
};

#pragma pack(pop)

static_assert(sizeof(void*) == 8, "the list records carry 64-bit pointers");
static_assert(sizeof(RhmiListRow) == 28, "a row record is 28 bytes");
static_assert(sizeof(RhmiListElement) == 40, "an element record is 40 bytes");
static_assert(sizeof(RhmiListImageState) == 20, "an image state is 20 bytes");
static_assert(sizeof(RhmiListLabelState) == 16, "a label state is 16 bytes");
static_assert(sizeof(RhmiListUserInput) == 20, "the list input record is 20 bytes");
static_assert(offsetof(RhmiListRow, layoutName) == 4 && offsetof(RhmiListRow, elements) == 12 &&
                  offsetof(RhmiListRow, rowNumber) == 20 && offsetof(RhmiListRow, focusable) == 26,
              "row record offsets");
static_assert(offsetof(RhmiListElement, name) == 4 && offsetof(RhmiListElement, stateCount) == 12 &&
                  offsetof(RhmiListElement, states) == 16 && offsetof(RhmiListElement, imageFlag) == 28,
              "element record offsets");
static_assert(offsetof(RhmiListImageState, normalUrl) == 4 && offsetof(RhmiListImageState, focusedUrl) == 12,
              "image state offsets");
static_assert(offsetof(RhmiListLabelState, text) == 4 && offsetof(RhmiListLabelState, wide) == 12,
              "label state offsets");
static_assert(offsetof(RhmiListUserInput, elementId) == 4 && offsetof(RhmiListUserInput, inputText) == 12,
              "list input offsets");

class ListWidget {
public:
    // Image kind to a text; the application's image tables for kinds from
    // 716 up.
    using ImageLookup = std::function<std::string(int)>;

    // A handle on one row; copies share the row's context, which outlives
    // the table while a handle holds it. The row record itself belongs to
    // its table: once that table is freed, the record operations of a kept
    // handle change nothing.
    class Row {
    public:
        struct Context {
            RhmiListRow* row = nullptr;  // the record in its table; null once the table is gone
            std::uint8_t state = 0;      // 0 enabled, 4 disabled
            std::map<std::string, std::size_t> elementIndex;
            std::vector<RhmiListElement> elements;
            std::vector<std::unique_ptr<std::array<RhmiListLabelState, 5>>> labelStates;
            std::vector<std::unique_ptr<RhmiListImageState>> imageStates;
            std::list<std::string> strings;
            std::list<std::u16string> wideStrings;
            std::string text;
            bool secondary = false;
        };

        explicit Row(std::shared_ptr<Context> context) : mContext(std::move(context)) {}

        // State 0 and focusable when enabled, state 4 and not focusable when not.
        void setEnabled(bool enabled);
        void setFocusable(bool focusable);
        void setText(const std::string& text);
        // Adds the image element of the kind, or updates the URLs of the
        // element of the same resource name. `second` is not used.
        void setImageElement(int kind, bool second, bool imageFlag);
        // Adds the label element of the label kind, or updates the text of
        // the element of the same label name.
        void setLabelElement(const TextValue& text, int labelKind);

        const std::string& text() const { return mContext->text; }
        const std::shared_ptr<Context>& context() const { return mContext; }

        // The kind's images, mapped by the renderer the row belongs to.
        static std::string normalImageUrl(const Row& row, int kind);
        static std::string focusedImageUrl(const Row& row, int kind);

    private:
        const char* storeString(const std::string& text);
        // Keeps the text alive in the context; `wide` tells its form.
        const void* storeText(const TextValue& text, std::uint32_t& wide);
        // Appends a zero-filled element under the name; its index.
        std::size_t addElement(const std::string& name);

        std::shared_ptr<Context> mContext;
    };

    // One table of rows.
    struct ListData {
        ListData() = default;
        ListData(const ListData&) = delete;
        ListData& operator=(const ListData&) = delete;
        // Detaches the contexts that outlive the table from its records.
        ~ListData();

        std::vector<RhmiListRow> rows;
        std::vector<Row> rowHandles;
        std::list<std::string> layoutNames;
    };

    explicit ListWidget(bool secondary);
    // Removes the registry entries that name this list and, when the
    // renderer holds this list's rows, tells it the list is empty.
    virtual ~ListWidget();

    ListWidget(const ListWidget&) = delete;
    ListWidget& operator=(const ListWidget&) = delete;

    // id = screenId + "_" + listName, registered for events unless a list
    // registered it first ("Duplicate ListWidget enabled" when that is
    // another list; enabling a list again under its own id says nothing).
    void enable(const std::string& screenId, const std::string& listName);

    // The row at the index, growing the table with rows of the layout first.
    Row& rowAt(std::size_t index, const std::string& layoutName);
    void resizeRows(std::size_t count, const std::string& layoutName);
    // Appends placeholder rows (an empty image element, empty text) up to count.
    void padRows(unsigned count, const std::string& layoutName);

    // Pushes the table being built, sends the state selectors and starts a
    // new empty table.
    void updateDynamicListData();
    void setInitialRowIndex(unsigned row);

    // Row events from the renderer. processRowEvent takes the 1-based row and
    // hands the 0-based index on; processInitialRowIndex hands the row on as
    // reported.
    static void processRowEvent(const std::string& screenListId, unsigned rowIndex);
    static void processRowElementEvent(const std::string& screenListId, const RhmiListUserInput* payload);
    static void processInitialRowIndex(const std::string& screenListId, const int& row);

    // The lookups of kinds the built-in tables lack, from 716 up.
    static void setImageCallbacks(ImageLookup normalUrl, ImageLookup focusedUrl, ImageLookup resourceName);
    static std::string imageResourceName(int kind);
    // "default" for a kind without a name.
    static std::string labelElementName(int kind);

    const std::string& listId() const { return id; }
    bool isSecondary() const { return secondary; }
    const ListData& currentData() const { return *current; }
    // The table pushed last; null before the first push.
    const ListData* shownData() const { return shown.get(); }

protected:
    bool secondary;
    std::string id;
    std::unique_ptr<ListData> current;
    std::unique_ptr<ListData> shown;

private:
    void sendStateSelectors();
    // Frees what the renderer no longer reads; the pushed table becomes shown.
    void rotateListData(bool pushed);

    // The table the renderer took last, while a later push failed.
    std::unique_ptr<ListData> held;
};

}  // namespace plix
