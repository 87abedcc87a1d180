// Lists: the rows of dynamic lists, element states, progress and activity
// overrides, focus, the first shown row, kept row images, the threshold
// notice, automatic scrolling, backgrounds and reading element data back.
// Rows count from 1 or from 0 per operation, as each one states.

#include <QDebug>
#include <cmath>
#include <cstring>
#include <limits>

#include "renderer/operations/operation_support.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/scroll_bar_widget.h"

using renderer::FoundOrReport;
using renderer::Match;
using renderer::TextArgument;
using renderer::VisitNamed;
using vz_widgets::DynamicListDataAdapter;
using vz_widgets::ListWidget;

namespace {

const QString kNotFound = QStringLiteral("ListWidget not found");
// arg() returns a new string, so each operation can fill %1 with its list's name while these
// shared texts keep their placeholder. The operations pick different wordings, and the filled text
// goes into the failure report as it stands.
const QString kInVisibleScreens = QStringLiteral("Failed to find ListWidget \"%1\" in visible screens");
const QString kInAnyVisibleScreen = QStringLiteral("Failed to find ListWidget \"%1\" in any visible screen");
const QString kListWidgetInAny = QStringLiteral("Failed to find \"%1\" ListWidget in any visible screen");
const QString kDynamicListWidgetInAny = QStringLiteral("Failed to find \"%1\" DynamicListWidget in any visible screen");

// Rows and counts arrive as ints; a negative one names no row.
std::uint32_t RowArgument(int row) {
    // A negative row becomes the largest unsigned value: -1 gives 4294967295, which a comparison
    // with a row count rejects, as setDynamicListInitialRowIndex relies on. Zero and above pass
    // unchanged, so no shift between counting from 0 and counting from 1 happens here.
    return row < 0 ? std::numeric_limits<std::uint32_t>::max() : static_cast<std::uint32_t>(row);
}

// The operations choose their success rule by what their lambda returns. One that returns nothing
// succeeds as soon as a built screen holds the list, even if it did no work there; one that
// returns bool succeeds only where it answered true. Changing a lambda's return type therefore
// changes the result code the caller sees.
template <typename Apply>
bool VisitLists(const RhmiWidget& renderer, const QString& name, Match match, Apply&& apply) {
    return VisitNamed<ListWidget>(renderer, &RhmiWidget::Screen::lists, name, match, std::forward<Apply>(apply));
}

// The list's adapter of rows set at run time, null for a static list.
DynamicListDataAdapter* DynamicAdapter(const RhmiWidget::Screen* screen, const QString& name) {
    // value() answers null for an absent name and adds no entry, so the lookup leaves the map as
    // it was. Callers must test the pointer before using it.
    return screen->dynamicListAdapters.value(name);
}

// A percentage truncated toward zero and kept in 8 bits.
std::uint8_t PercentArgument(float value) {
    // NaN and the infinities have no integer value, so they become 0 before a conversion is tried.
    if (!std::isfinite(value)) return 0;
    const double whole = std::trunc(static_cast<double>(value));
    // Converting a double beyond the int range is undefined, so the value is clamped first. The
    // cast after that keeps the low 8 bits: 42.9 gives 42, -0.5 gives 0, 300 gives 44 and -1 gives
    // 255.
    const double limited = std::max<double>(std::numeric_limits<int>::min(),
                                            std::min<double>(std::numeric_limits<int>::max(), whole));
    return static_cast<std::uint8_t>(static_cast<int>(limited));
}

}  // namespace

// `rows` is read as an array of DynamicListRow, and the same pointer goes to the adapter of each
// screen that has the list, so it must stay valid for the whole call. A list without an adapter
// only logs a warning; as the lambda returns nothing, the call still answers 0.
int RhmiWidget::updateDynamicListData(const char* list, int rowCount, int count, void* rows) {
    const QString name = TextArgument(list);
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget*, Screen* screen) {
        DynamicListDataAdapter* adapter = DynamicAdapter(screen, name);
        if (adapter == nullptr) {
            qWarning().noquote() << QStringLiteral("updateDynamicListData: \"%1\" shows the rows of its screen file")
                                        .arg(name);
            return;
        }
        // A negative rowCount becomes 0 and not the huge value RowArgument would give, since it is
        // a number of rows here and not the name of one.
        adapter->setRows(rowCount < 0 ? 0 : static_cast<std::uint32_t>(rowCount), static_cast<std::uint32_t>(count),
                         static_cast<const DynamicListRow*>(rows));
    });
    return FoundOrReport(found, QStringLiteral("updateDynamicListData"), kInVisibleScreens.arg(name));
}

int RhmiWidget::updateDynamicListRowCount(const char* list, int, int second) {
    const QString name = TextArgument(list);
    // The value lands in one variable of the renderer, not in the list, so a later call for
    // another list overwrites it. The name acts as a gate: when no built screen holds it, the old
    // value stays and the call reports failure.
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget*, Screen*) { dynamicListRowOffset = second; });
    return FoundOrReport(found, kNotFound, kInVisibleScreens.arg(name));
}

int RhmiWidget::updateDynamicListFocusRow(const char* list, int row) {
    // The threshold notice: armed with the number of rows before the end.
    const QString name = TextArgument(list);
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) {
        widget->setThreshold(row);
        // This only schedules a repaint, which Qt runs later from the event loop, so several
        // changes in a row can share one paint.
        widget->update();
    });
    return FoundOrReport(found, kNotFound, kInVisibleScreens.arg(name));
}

int RhmiWidget::setDynamicListInitialRowIndex(const char* list, int row) {
    const QString name = TextArgument(list);
    // The row becomes the first shown row, whole: the pixel offset a scroll
    // to the list's end left goes too (else the row would show cut at the
    // list's top edge).
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) {
        // The argument counts from 1 and scrollToRow from 0: in a list of 10 rows, 5 scrolls to
        // index 4. The arguments 0, 11 and -1 (turned into a huge value) fail the range test and
        // leave the list where it is, yet the call answers 0. The test uses the rows the list has
        // at that moment; a row beyond them is ignored, not remembered for later.
        const std::uint32_t first = RowArgument(row);
        if (first >= 1 && first <= widget->rowCount()) widget->scrollToRow(first - 1);
    });
    return FoundOrReport(found, kNotFound, kListWidgetInAny.arg(name));
}

int RhmiWidget::setListScrollPosition(const char* list, int position, int animate) {
    // Keeps (non-zero) or drops the rendered image of the row (from 1).
    const QString name = TextArgument(list);
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) {
        // Unlike the initial row, the position is passed on without a range test here, so 0 and
        // rows past the end reach the list as they are.
        widget->keepRowImage(RowArgument(position), animate != 0);
    });
    return FoundOrReport(found, QStringLiteral("ListWidget"), kInAnyVisibleScreen.arg(name));
}

int RhmiWidget::setDynamicListScrollPosition(const char* list, int position, int animate) {
    const QString name = TextArgument(list);
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) {
        // This is the same keepRowImage call as in setListScrollPosition, with the same meaning of
        // both arguments; the two operations differ in the title of their failure report.
        widget->keepRowImage(RowArgument(position), animate != 0);
    });
    return FoundOrReport(found, QStringLiteral("DynamicListWidget"), kInAnyVisibleScreen.arg(name));
}

int RhmiWidget::setListFocusRow(const char* list, std::int16_t row) {
    const QString name = TextArgument(list);
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) {
        // The row goes through a 16-bit cast instead of RowArgument, so -1 starts out as 65535
        // here and not as 4294967295.
        widget->setFocusRow(static_cast<std::uint16_t>(row));
    });
    return FoundOrReport(found, QStringLiteral("setListFocusRow"), kInAnyVisibleScreen.arg(name));
}

int RhmiWidget::setDynamicListRowFocusable(const char* list, int row, int flag) {
    const QString name = TextArgument(list);
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) {
        // A non-zero flag makes the row focusable, zero takes that away. The repaint request
        // follows the change so that the list is drawn again with it.
        widget->setRowFocusable(RowArgument(row), flag != 0);
        widget->update();
    });
    return FoundOrReport(found, QStringLiteral("setDynamicListRowFocusable"), kListWidgetInAny.arg(name));
}

int RhmiWidget::setDynamicListDragRow(const char* list, int flag) {
    const QString name = TextArgument(list);
    // The mode is set on the whole list: no row is named, and a non-zero flag turns it on.
    const bool found =
        VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) { widget->setDragMode(flag != 0); });
    return FoundOrReport(found, QStringLiteral("DynamicListWidget"),
                  QStringLiteral("Failed to DragRow in ListWidget \"%1\" in any visible screen").arg(name));
}

int RhmiWidget::enableListWrapDragRow(const char* list, int flag) {
    const QString name = TextArgument(list);
    // Wrapping has its own setter, and this operation does not touch the drag mode, so a caller
    // who wants both must also call setDynamicListDragRow.
    const bool found =
        VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) { widget->setWrapEnabled(flag != 0); });
    return FoundOrReport(found, QStringLiteral("DynamicListWrap"),
                  QStringLiteral("Failed to DragRow in ListWrap \"%1\" in any visible screen").arg(name));
}

int RhmiWidget::setListScrollSpeed(int intervalMs) {
    // The argument is the number of rows each 100 ms step advances.
    bool found = false;
    // No name is given, so the lists of all built screens get the value. The callback answers
    // false to keep the walk going; true would end it after the first screen. The value is not
    // stored for screens built later, and with no list built the call fails.
    forEachLoadedScreen([&](Screen* screen) {
        for (QWidget* widget : screen->lists) {
            if (widget == nullptr) continue;
            static_cast<ListWidget*>(widget)->setScrollSpeed(intervalMs);
            found = true;
        }
        return false;
    });
    return FoundOrReport(found, kNotFound, QStringLiteral("Failed to find setListScrollSpeed"));
}

int RhmiWidget::setListScrollValue(int value) {
    // The auto-repeat interval of every scroll bar's arrows.
    bool found = false;
    // The same walk as in setListScrollSpeed, over the scroll bars. For want of a name the failure
    // text quotes the value: with 200 and no scroll bar built it speaks of Widget "200".
    forEachLoadedScreen([&](Screen* screen) {
        for (QWidget* widget : screen->scrollBars) {
            if (widget == nullptr) continue;
            static_cast<vz_widgets::ScrollBarWidget*>(widget)->setAutoRepeatInterval(value);
            found = true;
        }
        return false;
    });
    return FoundOrReport(found, QStringLiteral("Widget  not found"),
                  QStringLiteral("Failed to find Widget \"%1\" in any visible screen").arg(value));
}

int RhmiWidget::setDynamicListBackgroundURL(const char* list, const char* url) {
    const QString name = TextArgument(list);
    // A null url decodes to an empty string and is handed to the lists as such, not refused here.
    // Decoding once before the walk gives all screens the same text.
    const QString image = QString::fromUtf8(url);
    const bool found =
        VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) { widget->setBackgroundUrl(image); });
    return FoundOrReport(found, QStringLiteral("Widget not found setDynamicListBackgroundURL"), kListWidgetInAny.arg(name));
}

int RhmiWidget::resetDynamicListBackgroundURL(const char* list) {
    const QString name = TextArgument(list);
    // Going back to the default uses the list's own reset, a different path from passing an empty
    // url to setDynamicListBackgroundURL.
    const bool found = VisitLists(*this, name, Match::All, [](ListWidget* widget, Screen*) { widget->resetBackground(); });
    return FoundOrReport(found, QStringLiteral("ListWidget not found resetDynamicListBackgroundURL"),
                  kListWidgetInAny.arg(name));
}

int RhmiWidget::setDynamicListStateSelector(const char* list, int row, const char* element, int state) {
    const QString name = TextArgument(list);
    const QString id = QString::fromUtf8(element);
    // A list without an adapter answers false and its screen does not count, so a static list
    // gives -1 here, while updateDynamicListData answers 0 for it. With several screens one
    // success is enough for 0.
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget*, Screen* screen) {
        DynamicListDataAdapter* adapter = DynamicAdapter(screen, name);
        if (adapter == nullptr) return false;
        // This runs before the selector changes and only once an adapter is known to exist, so a
        // screen that is passed over is not affected by it. The walk hands over just the screen
        // pointer, so key() searches loadedScreens by value to get the id back.
        takeInputsForStateChange(loadedScreens.key(screen));
        adapter->setStateSelector(RowArgument(row), id, state);
        return true;
    });
    return FoundOrReport(found, kNotFound, kInVisibleScreens.arg(name));
}

int RhmiWidget::setDynamicListElementData(const char* list, int row, const char* element, int kind, void*, void*) {
    // `kind` carries the state to show.
    const QString name = TextArgument(list);
    const QString id = QString::fromUtf8(element);
    // As in setDynamicListStateSelector, a list without an adapter does not count; if no screen
    // has one, nothing is changed and the call fails.
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget*, Screen* screen) {
        DynamicListDataAdapter* adapter = DynamicAdapter(screen, name);
        if (adapter == nullptr) return false;
        adapter->setElementData(RowArgument(row), id, kind);
        return true;
    });
    return FoundOrReport(found, kNotFound, kInVisibleScreens.arg(name));
}

int RhmiWidget::setDynamicListLabelText(const char* list, int row, const char* text, float value) {
    // The progress override: `text` names the progress-bar element of the
    // row (from 0), `value` is the percentage to show.
    const QString name = TextArgument(list);
    const QString id = QString::fromUtf8(text);
    // Computed once before the walk, so the screens showing the list all get the same number, for
    // example 37 for 37.8.
    const std::uint8_t percent = PercentArgument(value);
    // The override goes to the list widget and not to the adapter, so it does not depend on the
    // list having rows set at run time.
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) {
        widget->setProgressValue(RowArgument(row), id, percent);
    });
    return FoundOrReport(found, kNotFound, kInAnyVisibleScreen.arg(name));
}

int RhmiWidget::setDynamicListRowElements(const char* list, int row, const char* element, void* first, void* second,
                                          void* third) {
    // The track, fill and third images of the row's (from 0) progress bars.
    const QString name = TextArgument(list);
    const QString id = QString::fromUtf8(element);
    // The walk goes over the adapters and not over the lists, so a list without an adapter is not
    // visited and the call fails for it. The three pointers must be null or point to C strings, as
    // they are passed on with only a cast.
    const bool found = VisitNamed<DynamicListDataAdapter>(
        *this, &Screen::dynamicListAdapters, name, Match::All, [&](DynamicListDataAdapter* adapter, Screen*) {
            adapter->setProgressBarImages(RowArgument(row), id, static_cast<const char*>(first),
                                          static_cast<const char*>(second), static_cast<const char*>(third));
        });
    return FoundOrReport(found, kNotFound, kInAnyVisibleScreen.arg(name));
}

int RhmiWidget::startListActivityIndicator(const char* list, int row, const char* element) {
    const QString name = TextArgument(list);
    const QString id = QString::fromUtf8(element);
    // A screen counts once it holds the list. Whether the row has such an element is not reported
    // back, so a result of 0 does not prove that an indicator started.
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) {
        widget->startActivityIndicator(RowArgument(row), id);
    });
    return FoundOrReport(found, kNotFound, kInAnyVisibleScreen.arg(name));
}

int RhmiWidget::stopListActivityIndicator(const char* list, int row, const char* element) {
    const QString name = TextArgument(list);
    const QString id = QString::fromUtf8(element);
    // Row and element are converted just as in startListActivityIndicator, so the same arguments
    // address the same indicator.
    const bool found = VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) {
        widget->stopActivityIndicator(RowArgument(row), id);
    });
    return FoundOrReport(found, kNotFound, kInAnyVisibleScreen.arg(name));
}

int RhmiWidget::setDynamicListActiveRow(const char* list, int row) {
    // The frame the activity row's indicators show.
    const QString name = TextArgument(list);
    // `row` is a frame number here, so it bypasses RowArgument and a negative value reaches the
    // lists unchanged.
    const bool found =
        VisitLists(*this, name, Match::All, [&](ListWidget* widget, Screen*) { widget->setActivityFrame(row); });
    return FoundOrReport(found, kNotFound, kInAnyVisibleScreen.arg(name));
}

int RhmiWidget::getDynamicListElementVisible(const char* list, int row, const char* element) {
    const QString name = TextArgument(list);
    const QString id = QString::fromUtf8(element);
    // The answer is the return code itself: 0 when some built screen's list has the element in
    // that row. A plain "no" therefore also raises the failure report, and it looks the same as an
    // unknown list.
    const bool found = VisitLists(*this, name, Match::First, [&](ListWidget* widget, Screen*) {
        return widget->hasElement(RowArgument(row), id);
    });
    return FoundOrReport(found, QStringLiteral("Widget not found getDynamicListElementVisible"),
                  kDynamicListWidgetInAny.arg(name));
}

int RhmiWidget::getDynamicListLabelText(const char* list, int row, const char* element, int* status, char** text) {
    // The first screen whose list has a non-empty text in that element hands
    // over a new copy, the caller's to release with delete[]. A call that
    // fails allocates nothing and leaves *text as it was.
    const QString name = TextArgument(list);
    const QString id = QString::fromUtf8(element);
    QByteArray utf8;
    // A list whose text is empty answers false, so the walk goes on to the next screen. By then
    // status is already 0, which says only that a list was reached; the return code tells whether
    // there is a text. The walk stops at the first non-empty text, so `utf8` still holds it
    // afterwards.
    const bool found = VisitLists(*this, name, Match::First, [&](ListWidget* widget, Screen*) {
        utf8 = widget->labelText(RowArgument(row), id).toUtf8();
        if (status != nullptr) *status = 0;
        return !utf8.isEmpty();
    });
    if (found && text != nullptr) {
        // The extra byte is the zero that QByteArray keeps behind its data, copied along with the
        // text: 3 bytes of UTF-8 need a buffer of 4. With a null `text` nothing is allocated,
        // though the call still answers 0.
        const std::size_t size = static_cast<std::size_t>(utf8.size()) + 1;
        *text = new char[size];
        std::memcpy(*text, utf8.constData(), size);
    }
    return FoundOrReport(found, QStringLiteral("Widget not found getDynamicListLabelText"), kDynamicListWidgetInAny.arg(name));
}

int RhmiWidget::getDynamicListStateSelector(const char* list, int row, const char* element, int* state) {
    const QString name = TextArgument(list);
    const QString id = QString::fromUtf8(element);
    const bool found = VisitLists(*this, name, Match::First, [&](ListWidget*, Screen* screen) {
        DynamicListDataAdapter* adapter = DynamicAdapter(screen, name);
        // The adapter writes into a local first, so the caller's *state changes only when a state
        // was recorded for that row and element. Otherwise the walk tries the next screen, and if
        // none has one the call fails.
        int recorded = 0;
        if (adapter == nullptr || !adapter->stateSelector(RowArgument(row), id, recorded)) return false;
        if (state != nullptr) *state = recorded;
        return true;
    });
    return FoundOrReport(found, QStringLiteral("Widget not found getDynamicListStateSelector"),
                  kDynamicListWidgetInAny.arg(name));
}

int RhmiWidget::getIndex(const char* list, int* index) {
    // The number of lines the label's text was last laid out into.
    const QString name = TextArgument(list);
    bool found = false;
    // Despite the parameter's name the search is for a label: first among the screen's labels,
    // then among its label elements, as applyLabelText does. Answering true ends the walk, so the
    // first screen with a match supplies the count.
    forEachLoadedScreen([&](Screen* screen) {
        QWidget* label = screen->labels.value(name);
        if (label == nullptr) label = screen->labelElements.value(name);
        if (label == nullptr) return false;
        if (index != nullptr) *index = static_cast<vz_widgets::LabelWidget*>(label)->lineCount();
        found = true;
        return true;
    });
    return FoundOrReport(found, kNotFound, kListWidgetInAny.arg(name));
}
