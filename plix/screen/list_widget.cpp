/*
 * Builds tables of list rows in the memory layout the renderer reads, pushes them, and routes the
 * renderer's row events back to the screens. Rows are filled in the current table through rowAt
 * and the Row setters; updateDynamicListData links the records, pushes them, sends the row states
 * and then rotates the tables, so the next refresh starts from an empty one. The pushed table
 * stays alive because the renderer is given pointers into it, not copies. Process-wide maps by
 * list id tell which list receives events and which one the renderer's rows belong to.
 */
#include "plix/screen/list_widget.h"

#include <cstring>
#include <utility>

#include "app/log.h"
#include "app/persistant_data.h"
#include "plix/screen/rhmi_api.h"
#include "plix/screen/screen_base.h"

namespace plix {

namespace {

const Logger& ListLog() {
    static const Logger logger("ListWidget");
    return logger;
}

// List id to the list that registered it.
std::map<std::string, ListWidget*>& EnabledLists() {
    static std::map<std::string, ListWidget*> lists;
    return lists;
}

// List id to the list whose push the renderer took last.
std::map<std::string, const ListWidget*>& RendererHolders() {
    static std::map<std::string, const ListWidget*> holders;
    return holders;
}

// Tables the renderer may still read after their list was destroyed (its
// emptying push failed); kept for the rest of the process.
std::vector<std::unique_ptr<ListWidget::ListData>>& OrphanedTables() {
    static std::vector<std::unique_ptr<ListWidget::ListData>> tables;
    return tables;
}

ListWidget* FindList(const std::string& screenListId) {
    auto& lists = EnabledLists();
    auto found = lists.find(screenListId);
    return found != lists.end() ? found->second : nullptr;
}

const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// Element kinds of the records.
constexpr std::uint32_t kImageElement = 0;
constexpr std::uint32_t kLabelElement = 1;

}  // namespace

// --- Rows ------------------------------------------------------------------------------

const char* ListWidget::Row::storeString(const std::string& text) {
    mContext->strings.push_back(text);
    return mContext->strings.back().c_str();
}

// Keeps the text in its own encoding and reports through wide which one the returned pointer has:
// 1 for wide characters, 0 for UTF-8.
const void* ListWidget::Row::storeText(const TextValue& text, std::uint32_t& wide) {
    if (text.isWide()) {
        mContext->wideStrings.push_back(text.toWide());
        wide = 1;
        return mContext->wideStrings.back().c_str();
    }
    mContext->strings.push_back(text.toUtf8());
    wide = 0;
    return mContext->strings.back().c_str();
}

// Returns an index and not a reference because adding another element may move the array. The
// record is zeroed first, so fields the caller leaves alone, such as a label's imageFlag, read as
// 0.
std::size_t ListWidget::Row::addElement(const std::string& name) {
    const std::size_t index = mContext->elements.size();
    mContext->elementIndex.emplace(name, index);
    RhmiListElement element;
    std::memset(&element, 0, sizeof element);
    mContext->elements.push_back(element);
    return index;
}

void ListWidget::Row::setEnabled(bool enabled) {
    // The state reaches the renderer later, once per element, through sendStateSelectors; the
    // focusable flag travels in the row record itself.
    mContext->state = enabled ? 0 : 4;
    // The record is gone when the table was freed or shrunk while a caller kept the context; then
    // only the state is kept.
    if (mContext->row != nullptr) {
        mContext->row->focusable = enabled ? 1 : 0;
    }
}

void ListWidget::Row::setFocusable(bool focusable) {
    if (mContext->row != nullptr) {
        mContext->row->focusable = focusable ? 1 : 0;
    }
}

// This text goes into no element. It stays with the row and is handed to the screen when the row
// is activated.
void ListWidget::Row::setText(const std::string& text) { mContext->text = text; }

void ListWidget::Row::setImageElement(int kind, bool /*second*/, bool imageFlag) {
    const std::string normal = normalImageUrl(*this, kind);
    const std::string focused = focusedImageUrl(*this, kind);
    const std::string name = imageResourceName(kind);

    RhmiListImageState* state = nullptr;
    // Two kinds can share one element name. The second call then replaces the images in the
    // existing state and leaves the element's imageFlag as the first call set it.
    auto found = mContext->elementIndex.find(name);
    if (found != mContext->elementIndex.end()) {
        RhmiListElement& element = mContext->elements.at(found->second);
        if (element.kind != kImageElement) {
            // Writing image states over a label's block would corrupt it.
            ListLog().log("ERROR: Image element name is used by a label, dropped", name);
            return;
        }
        state = static_cast<RhmiListImageState*>(element.states);
    } else {
        const std::size_t index = addElement(name);
        mContext->imageStates.push_back(std::make_unique<RhmiListImageState>());
        state = mContext->imageStates.back().get();
        state->key = 0;
        state->normalUrl = nullptr;
        state->focusedUrl = nullptr;
        RhmiListElement& element = mContext->elements[index];
        element.kind = kImageElement;
        element.name = storeString(name);
        element.stateCount = 1;
        element.states = state;
        element.reserved = 0;
        element.imageFlag = imageFlag ? 1 : 0;
    }
    // Both pointers are replaced together; strings from an earlier call stay in the context until
    // it is destroyed.
    state->normalUrl = storeString(normal);
    state->focusedUrl = storeString(focused);
}

void ListWidget::Row::setLabelElement(const TextValue& text, int labelKind) {
    const std::string name = labelElementName(labelKind);
    std::uint32_t wide = 0;

    std::array<RhmiListLabelState, 5>* block = nullptr;
    auto found = mContext->elementIndex.find(name);
    if (found != mContext->elementIndex.end()) {
        RhmiListElement& element = mContext->elements.at(found->second);
        if (element.kind != kLabelElement) {
            // An image state has room for one entry, not five.
            ListLog().log("ERROR: Label element name is used by an image, dropped", name);
            return;
        }
        // Cast back to the exact type stored below, since states is an untyped pointer.
        block = static_cast<std::array<RhmiListLabelState, 5>*>(element.states);
    } else {
        const std::size_t index = addElement(name);
        mContext->labelStates.push_back(std::make_unique<std::array<RhmiListLabelState, 5>>());
        block = mContext->labelStates.back().get();
        RhmiListElement& element = mContext->elements[index];
        element.kind = kLabelElement;
        element.name = storeString(name);
        // Has to match the size of the array, because the renderer learns the length of the block
        // only from this count.
        element.stateCount = 5;
        element.states = block;
        element.reserved = 0;
    }
    const void* stored = storeText(text, wide);
    // The label shows the same text in each state, so keys 0 to 4 all point at the one stored
    // copy.
    for (std::uint32_t key = 0; key < block->size(); ++key) {
        (*block)[key] = RhmiListLabelState{key, stored, wide};
    }
}

// --- Tables ----------------------------------------------------------------------------

ListWidget::ListData::~ListData() {
    // A context kept by a caller must not write into the freed records.
    for (std::size_t i = 0; i < rowHandles.size() && i < rows.size(); ++i) {
        // A context that already points into another table is left alone.
        if (rowHandles[i].context()->row == &rows[i]) {
            rowHandles[i].context()->row = nullptr;
        }
    }
}

// --- The list --------------------------------------------------------------------------

ListWidget::ListWidget(bool secondaryRenderer)
    : secondary(secondaryRenderer), current(std::make_unique<ListData>()) {}

ListWidget::~ListWidget() {
    auto& lists = EnabledLists();
    // The whole map is searched by pointer, not by id, because enabling under a new id leaves the
    // entry of the old one in place.
    for (auto entry = lists.begin(); entry != lists.end();) {
        entry = entry->second == this ? lists.erase(entry) : std::next(entry);
    }

    auto& holders = RendererHolders();
    auto holder = holders.find(id);
    // Only the list whose push was taken last may empty the renderer; if another list pushed under
    // the same id since, the rows on display are that one's.
    if (!id.empty() && holder != holders.end() && holder->second == this) {
        holders.erase(holder);
        RhmiApi* api = GetRhmiApi(secondary);
        // Zero rows and no table make the renderer let go of the records before the members are
        // freed.
        const int result = api->updateDynamicListData(id.c_str(), 0, 0, nullptr);
        api->inspectResult(result, "updateDynamicListData", "Failed");
        if (result != 0) {
            // The renderer kept its rows: they must stay readable.
            if (shown) OrphanedTables().push_back(std::move(shown));
            if (held) OrphanedTables().push_back(std::move(held));
        }
    }
    id.clear();
}

void ListWidget::enable(const std::string& screenId, const std::string& listName) {
    // Screen first, then list: "main" and "songs" give "main_songs", which the event handlers
    // split again.
    id = screenId + "_" + listName;
    auto& lists = EnabledLists();
    const auto entry = lists.find(id);
    // The first list registered keeps the entry. A second one under the same id can still push
    // rows, but events go to the first.
    if (entry == lists.end()) {
        lists.emplace(id, this);
    } else if (entry->second != this) {
        // A list enabled again under its own id (at each refresh of its
        // rows) is no duplicate: only another list under the same id is.
        ListLog().log("Duplicate ListWidget enabled", listName);
    }
}

// Asking for index 4 in an empty table creates five rows, all with this layout; for a row that
// exists the layout name is ignored. The reference holds only until the table grows or is pushed.
ListWidget::Row& ListWidget::rowAt(std::size_t index, const std::string& layoutName) {
    if (index >= current->rows.size()) {
        resizeRows(index + 1, layoutName);
    }
    return current->rowHandles.at(index);
}

void ListWidget::resizeRows(std::size_t count, const std::string& layoutName) {
    ListData& data = *current;
    // Each row record points at its layout name, so the names are kept for as long as the table
    // lives, and names added before must not move.
    data.layoutNames.push_back(layoutName);
    RhmiListRow prototype;
    // Zeroing also leaves focusable at 0: a new row takes no focus until setEnabled or
    // setFocusable says so.
    std::memset(&prototype, 0, sizeof prototype);
    prototype.elementCount = 1;
    prototype.layoutName = data.layoutNames.back().c_str();
    prototype.elements = nullptr;
    prototype.rowNumber = 0;
    prototype.reserved0 = 1;

    // Handles go before their records, so that a context still held elsewhere never points at a
    // removed row.
    while (data.rowHandles.size() > count) {
        data.rowHandles.back().context()->row = nullptr;  // its record goes away
        data.rowHandles.pop_back();
    }
    // The prototype applies to added rows only; rows already there keep their layout and flags.
    data.rows.resize(count, prototype);
    while (data.rowHandles.size() < count) {
        auto context = std::make_shared<Row::Context>();
        context->secondary = secondary;
        data.rowHandles.emplace_back(std::move(context));
    }
    // Growing may have moved the records, so the pointer of every context is set again, not just
    // those of the new rows. Row numbers count from 1: index 0 becomes row 1.
    for (std::size_t i = 0; i < count; ++i) {
        data.rowHandles[i].context()->row = &data.rows[i];
        data.rows[i].rowNumber = static_cast<std::uint32_t>(i + 1);
    }
}

// Fills up to count and never shortens: with 3 rows and a count of 5 it adds positions 3 and 4,
// with 5 or more rows it does nothing.
void ListWidget::padRows(unsigned count, const std::string& layoutName) {
    for (std::size_t position = current->rows.size(); position < count; ++position) {
        Row& row = rowAt(position, layoutName);
        row.setImageElement(0, true, false);
        row.setText(std::string());
    }
}

void ListWidget::updateDynamicListData() {
    if (id.empty()) {
        return;
    }
    ListData& data = *current;
    // The element arrays move while rows are being filled, so their addresses are taken only now.
    // A row without elements gets null and 0 in place of the prototype's count of 1.
    for (std::size_t i = 0; i < data.rows.size(); ++i) {
        Row::Context& context = *data.rowHandles[i].context();
        data.rows[i].elements = context.elements.empty() ? nullptr : context.elements.data();
        data.rows[i].elementCount = static_cast<std::uint32_t>(context.elements.size());
    }
    const int rowCount = static_cast<int>(data.rows.size());
    RhmiApi* api = GetRhmiApi(secondary);
    const int result = api->updateDynamicListData(id.c_str(), rowCount, rowCount, data.rows.data());
    api->inspectResult(result, "updateDynamicListData", "Failed");
    // A refused push leaves the former holder in place, since the renderer still has that list's
    // rows.
    if (result == 0) {
        RendererHolders()[id] = this;
    }
    // Has to run before the rotation, which leaves current empty. It runs after a failed push too.
    sendStateSelectors();
    rotateListData(result == 0);
}

void ListWidget::sendStateSelectors() {
    const ListData& data = *current;
    for (std::size_t i = 0; i < data.rowHandles.size(); ++i) {
        const Row::Context& context = *data.rowHandles[i].context();
        // The renderer takes states by row number and element name, so one row state is repeated
        // for each element of the row.
        for (const RhmiListElement& element : context.elements) {
            const char* name =
                element.kind == kImageElement || element.kind == kLabelElement ? element.name : nullptr;
            RhmiApi* api = GetRhmiApi(secondary);
            api->inspectResult(
                api->setDynamicListStateSelector(id.c_str(), static_cast<int>(i + 1), name, context.state),
                "setDynamicListStateSelector", "Failed");
        }
    }
}

// With A shown, a failed push of B gives held A and shown B; a failed C keeps A and drops B; a
// successful D frees A and C. Moving the owning pointers leaves the tables where they are, so
// addresses the renderer holds stay valid.
void ListWidget::rotateListData(bool pushed) {
    if (pushed) {
        // The renderer reads the new table only.
        held.reset();
    } else if (!held) {
        // The renderer kept the rows it had: the previous table.
        held = std::move(shown);
    }
    // The table becomes shown even after a failed push, so row events are answered from the rows
    // built last.
    shown = std::move(current);
    current = std::make_unique<ListData>();
}

void ListWidget::setInitialRowIndex(unsigned row) {
    if (id.empty()) {
        return;
    }
    RhmiApi* api = GetRhmiApi(secondary);
    api->inspectResult(api->setDynamicListInitialRowIndex(id.c_str(), static_cast<int>(row)),
                       "setDynamicListInitialRowIndex", "Failed");
}

// --- Events ------------------------------------------------------------------------------

void ListWidget::processRowEvent(const std::string& screenListId, unsigned rowIndex) {
    const Logger logger("ListWidget::processRowEvent");
    // Row numbers count from 1; a 0 would wrap round in the subtraction below.
    if (rowIndex == 0) {
        logger.log("Input row_index is not valid.", rowIndex);
        return;
    }
    if (screenListId.empty()) {
        logger.log("screen_list_id is empty.");
        return;
    }
    const auto [listName, screenId] = SplitAtUnderscore(screenListId);
    ListWidget* list = FindList(screenListId);
    if (list == nullptr) {
        return;
    }
    const std::size_t index = rowIndex - 1;
    // Null until the list has gone through its first push.
    if (!list->shown) {
        logger.log(" RendererContext is null");
        return;
    }
    const std::vector<Row>& rows = list->shown->rowHandles;
    if (index < rows.size()) {
        // Copied before the dispatch, because a handler that refreshes the list replaces the shown
        // table and may free this row.
        const std::string text = rows[index].text();
        ScreenBase::dispatchListEvent(screenId, &ScreenBase::onListRowEvent, listName, static_cast<int>(index),
                                      text);
    } else {
        logger.log("row_index referring to out of Bounds of rows vector", index, rows.size());
    }
}

void ListWidget::processRowElementEvent(const std::string& screenListId, const RhmiListUserInput* payload) {
    const auto [listName, screenId] = SplitAtUnderscore(screenListId);
    // The list itself is not needed here, only the proof that one is registered under the id.
    if (FindList(screenListId) == nullptr) {
        return;
    }
    if (payload == nullptr) {
        ListLog().log("processRowElementEvent without a payload, dropped", screenListId);
        return;
    }
    const UserInputEvent input = SplitEventName(TextOrEmpty(payload->inputText));
    // Input without an event name is dropped without a log entry.
    if (input.eventName.empty()) {
        return;
    }
    const std::string elementId = TextOrEmpty(payload->elementId);
    // Turned into an index from 0 in unsigned arithmetic, which cannot overflow: row 3 arrives as
    // 2, row 0 as -1. It is not compared with the number of rows.
    ScreenBase::dispatchListEvent(screenId, &ScreenBase::onListRowElementEvent, listName,
                                  static_cast<int>(static_cast<std::uint32_t>(payload->row) - 1u),
                                  elementId, input.eventName);
}

void ListWidget::processInitialRowIndex(const std::string& screenListId, const int& row) {
    const auto [listName, screenId] = SplitAtUnderscore(screenListId);
    if (FindList(screenListId) == nullptr) {
        return;
    }
    // The row is passed on as received, without the step from 1-based to 0-based that the other
    // two handlers make.
    ScreenBase::dispatchListEvent(screenId, &ScreenBase::onListInitialRowIndexEvent, listName, row);
}

}  // namespace plix
