// User inputs that are not touches (keys, the rotary controller) and the
// focus moves on a screen's tab-order grid. An input goes to the screen that
// holds the focus: a mapped widget, the row elements of its list, the inputs
// it swallows, its list inputs and its screen inputs, in that order; an input
// that no screen takes while no screen has the focus goes back to the
// application as a bare number.

#include <QSet>
#include <QVariant>

#include "renderer/callbacks.h"
#include "renderer/rhmi_widget.h"
#include "widgets/core_widget.h"
#include "widgets/list_widget.h"
#include "widgets/screen_widget.h"

namespace {

// Tab positions are kept as the file's texts; a text that is no number
// counts as 0.
int TabNumber(const QString& text) { return text.toInt(nullptr, 10); }

bool AtPosition(const std::tuple<bool, QString, QString>& entry, int tabV, int tabH) {
    return TabNumber(std::get<1>(entry)) == tabV && TabNumber(std::get<2>(entry)) == tabH;
}

// The last index k of a column (or row) such that every position 1..k is
// held by a present entry: a gap ends it.
int LastBeforeGap(const QSet<int>& held) {
    int k = 0;
    while (held.contains(k + 1)) ++k;
    return k;
}

// A screen with a use for the knob's keys: a table of its own or of a
// screen it includes for the screen inputs, the list inputs or the inputs of
// its lists' rows.
bool TakesKeys(const RhmiWidget::Screen& screen) {
    return !screen.screenInputs.isEmpty() || !screen.listInputs.isEmpty() || !screen.listRowInputs.isEmpty() ||
           !screen.screenInputsByName.isEmpty() || !screen.listInputsByName.isEmpty();
}

// The page a scroll page shows in place of `page` when `page` is one of
// its pages and another one is shown; null otherwise. A page another
// covers lies outside the scroll page's window, where no one sees it.
QWidget* ShownPageInstead(QWidget* page) {
    if (page == nullptr) return nullptr;
    for (QWidget* ancestor = page->parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        auto* pages = qobject_cast<vz_widgets::ScrollPageWidget*>(ancestor);
        if (pages == nullptr) continue;
        QWidget* shown = pages->page(pages->currentPage());
        return shown != nullptr && shown != page ? shown : nullptr;
    }
    return nullptr;
}

}  // namespace

void RhmiWidget::takeInputsForStateChange(const QString& screenName) {
    if (screenName == focusScreenName) return;
    const Screen* holding = focusScreenName.isEmpty() ? nullptr : screenForName(focusScreenName);
    const Screen* changed = loadedScreens.value(screenName);
    if (holding != nullptr && changed != nullptr && TakesKeys(*holding) && !TakesKeys(*changed)) return;
    focusScreenName = screenName;
}

RhmiWidget::Screen* RhmiWidget::screenForName(const QString& name, bool* byOtherName) const {
    if (byOtherName != nullptr) *byOtherName = false;
    for (Screen* screen : loadedScreens.values(name))
        if (screen != nullptr) return screen;
    Screen* including = nullptr;
    forEachLoadedScreen([&](Screen* screen) {
        if (screen == nullptr || !screen->includedScreens.contains(name)) return false;
        including = screen;
        return true;
    });
    if (including != nullptr && byOtherName != nullptr) *byOtherName = true;
    return including;
}

void RhmiWidget::setWidgetFocus(QWidget* widget, bool focused) {
    if (auto* core = qobject_cast<core_widget::Widget*>(widget)) core->setFocused(focused);
}

QWidget* RhmiWidget::namedWidget(const Screen& screen, const QString& id) {
    return id.isEmpty() ? nullptr : screen.widgetsByName.value(id);
}

int RhmiWidget::handleUserInput(int input) {
    leaveHiddenPage();
    bool byOtherName = false;
    Screen* screen = screenForName(focusScreenName, &byOtherName);
    bool handled = false;
    if (screen != nullptr) {
        // A widget mapped to the input that holds the focus.
        QWidget* focused = namedWidget(*screen, focusedWidgetId(*screen));
        if (focused != nullptr) {
            for (auto it = screen->widgetInputs.constFind(focused);
                 it != screen->widgetInputs.cend() && it.key() == focused; ++it) {
                if (!it.value().contains(input)) continue;
                Screen::raiseWidgetCallback(widgetInputCallbacks.value(input), focused);
                return 0;
            }
        }
        // The row elements of the screen's first list.
        auto rowInput = screen->listRowInputs.constFind(input);
        if (rowInput != screen->listRowInputs.cend() && !screen->lists.isEmpty()) {
            auto* list = static_cast<vz_widgets::ListWidget*>(screen->lists.first());
            renderer::RaiseDynamicListUserInputCallback(list->property("id").toString(), listInputElementName,
                                                        rowInput.value(), static_cast<int>(list->focusRow()) + 1);
            return 0;
        }
        // Inputs the screen swallows.
        for (const QString& consumed : screen->consumedInputs) {
            bool number = false;
            if (!consumed.isEmpty() && consumed.toInt(&number, 10) == input && number) return 0;
        }
        // List inputs move every list's focus row; the screen inputs still run.
        const Screen::InputTable listTable =
            byOtherName ? screen->listInputsByName.value(focusScreenName) : screen->listInputs;
        auto listInput = listTable.constFind(input);
        if (listInput != listTable.cend()) {
            const int widgetInput = listInput->isEmpty() ? -1 : listInput->firstKey();
            const int remote = isFocusScreenRemote() ? 1 : 0;
            for (QWidget* widget : screen->lists) {
                auto* list = static_cast<vz_widgets::ListWidget*>(widget);
                const int row = static_cast<int>(list->focusRow());
                const int last = static_cast<int>(list->rowCount()) - 1;
                renderer::RaiseListRowItemCallback(list->property("id").toString(), row + 1, remote);
                // The focus row stops at the list's ends.
                if (last >= 0 && widgetInput == 0) list->setFocusRow(static_cast<std::uint16_t>(row >= last ? last : row + 1));
                if (last >= 0 && widgetInput == 1) list->setFocusRow(static_cast<std::uint16_t>(row <= 0 ? 0 : row - 1));
            }
            if (QWidget* target = namedWidget(*screen, focusedWidgetId(*screen)))
                renderer::PostWidgetCallback(target->property("id").toString(), listInput->value(widgetInput),
                                             remote);
            handled = true;
        }
        // Screen inputs: a focus move on the grid, or only the callback.
        const Screen::InputTable screenTable =
            byOtherName ? screen->screenInputsByName.value(focusScreenName) : screen->screenInputs;
        auto screenInput = screenTable.constFind(input);
        if (screenInput != screenTable.cend() && !screenInput->isEmpty()) {
            const int focusInput = screenInput->firstKey();
            const QString text = screenInput->first();
            if (focusInput == 4) {
                const QString name = byOtherName || screen->screenWidget == nullptr
                                         ? focusScreenName
                                         : screen->screenWidget->property("id").toString();
                renderer::RaiseUserInputCallback(name, text);
                handled = true;
            } else if (moveFocus(*screen, focusInput) == 0) {
                renderer::RaiseUserInputCallback(focusScreenName, text);
                handled = true;
            }
        }
    }
    if (handled) return 0;
    if (focusScreenName.isEmpty()) {
        renderer::RaiseUserInputCallback(input);
        return 0;
    }
    reportError(QStringLiteral("UserInput not found"),
                QStringLiteral("Failed to find \"%1\" UserInput in active screen").arg(input));
    return -1;
}

void RhmiWidget::leaveHiddenPage() {
    // A page that a scroll page does not show (a focus put on each of its
    // pages, or kept from before the pages turned) takes no input: the
    // focus goes to the page shown, with no widget focused there, and the
    // input is that page's, whose screen inputs bring its focus back.
    Screen* screen = screenForName(focusScreenName);
    if (screen == nullptr) return;
    QWidget* page = nullptr;
    for (QWidget* widget : screen->widgetsByName) {
        QWidget* parent = widget != nullptr ? widget->parentWidget() : nullptr;
        if (parent != nullptr && parent->property("id").toString() == focusScreenName) {
            page = parent;
            break;
        }
    }
    QWidget* shown = ShownPageInstead(page);
    if (shown == nullptr) return;
    const QString shownName = shown->property("id").toString();
    if (shownName.isEmpty() || screenForName(shownName) == nullptr) return;
    const QByteArray message = QStringLiteral("focus on the page %1 that the page %2 covers: the input goes to %2")
                                   .arg(focusScreenName, shownName)
                                   .toUtf8();
    reportResult(-1, "handleUserInput", message.constData());
    dropFocus(*screen, focusScreenName);
    if (screen->screenWidget != nullptr) screen->screenWidget->setFocusEntry(vz_widgets::ScreenFocusEntry{});
    focusScreenName = shownName;
}

int RhmiWidget::moveFocus(Screen& screen, int focusInput) {
    if (focusInput < 0 || focusInput > 3) return -1;
    const QString current = focusedWidgetId(screen);
    for (auto it = screen.widgetsByName.cbegin(); it != screen.widgetsByName.cend(); ++it) {
        QWidget* widget = it.value();
        if (widget == nullptr || widget->property("id").toString() != current) continue;
        auto entry = screen.tabOrder.constFind(current);
        if (entry == screen.tabOrder.cend() || !std::get<0>(entry.value())) continue;
        const int v = TabNumber(std::get<1>(entry.value()));
        const int h = TabNumber(std::get<2>(entry.value()));

        const bool vertical = focusInput < 2;
        // The occupied positions along the column (vertical) or row.
        QSet<int> held;
        for (const auto& position : screen.tabOrder) {
            if (!std::get<0>(position)) continue;
            const int positionV = TabNumber(std::get<1>(position));
            const int positionH = TabNumber(std::get<2>(position));
            if (vertical && positionH == h) held.insert(positionV);
            if (!vertical && positionV == v) held.insert(positionH);
        }
        const int bound = LastBeforeGap(held);
        const int start = vertical ? v : h;
        // Candidates along the line away from the start, then the start
        // itself: the focus stops at the line's ends, as the knob stops at
        // the ends of every list.
        QVector<int> candidates;
        if (focusInput == 0 || focusInput == 2) {
            for (int k = start - 1; k >= 1; --k) candidates << k;
        } else {
            for (int k = start + 1; k <= bound; ++k) candidates << k;
        }
        candidates << start;
        for (int k : candidates) {
            if (focusWidgetAt(screen, vertical ? k : v, vertical ? h : k) != 0) continue;
            if (k != start) setWidgetFocus(widget, false);
            return 0;
        }
        return -1;
    }
    return -1;
}

int RhmiWidget::focusWidgetAt(Screen& screen, int tabV, int tabH) {
    for (auto it = screen.widgetsByName.cbegin(); it != screen.widgetsByName.cend(); ++it) {
        auto entry = screen.tabOrder.constFind(it.key());
        if (entry == screen.tabOrder.cend() || !AtPosition(entry.value(), tabV, tabH)) continue;
        QWidget* widget = it.value();
        if (widget == nullptr || widget->property("alpha").toFloat() == 0.0f) continue;
        setWidgetFocus(widget, true);
        const QPair<bool, QString> callback = screen.focusCallbacks.value(it.key());
        if (callback.first) renderer::RaiseFocusCallback(widget->property("id").toString(), callback.second);
        if (screen.screenWidget != nullptr)
            screen.screenWidget->setFocusEntry(
                {std::get<0>(entry.value()), std::get<1>(entry.value()), std::get<2>(entry.value())});
        return 0;
    }
    return -1;
}

bool RhmiWidget::isFocusScreenRemote() const {
    Screen* screen = loadedScreens.value(focusScreenName);
    if (screen == nullptr) return false;
    for (Screen* remote : remoteScreens)
        if (remote == screen) return true;
    return false;
}

int RhmiWidget::setFocus(const char* screenName, int tabV, int tabH) {
    const QString name = QString::fromUtf8(screenName);
    Screen* screen = screenForName(name);
    if (screen == nullptr) return -1;
    for (auto it = screen->widgetsByName.cbegin(); it != screen->widgetsByName.cend(); ++it) {
        QWidget* widget = it.value();
        QWidget* parent = widget != nullptr ? widget->parentWidget() : nullptr;
        if (parent == nullptr || parent->property("id").toString() != name) continue;
        auto entry = screen->tabOrder.constFind(it.key());
        if (entry == screen->tabOrder.cend() || !AtPosition(entry.value(), tabV, tabH)) continue;
        if (!focusScreenName.isEmpty()) applyFocusConfiguration(focusScreenName, false);
        dropFrameLeftBehind(name);
        // A screen holds one focused widget: one it kept while another
        // screen took the inputs (a page left for another and shown again)
        // gives the focus up too, else its frame would stay beside the new.
        dropFocus(*screen, name);
        setWidgetFocus(widget, true);
        if (screen->screenWidget != nullptr)
            screen->screenWidget->setFocusEntry(
                {std::get<0>(entry.value()), std::get<1>(entry.value()), std::get<2>(entry.value())});
        focusScreenName = name;
        framedScreenName = name;
        return 0;
    }
    // (0, 0) is no cell of the grid (positions count from 1): it asks for the
    // screen with no focused widget, as screens do while the knob is not in
    // use. The screen keeps taking the inputs, so the knob's next key reaches
    // it and brings the focus back.
    if (tabV == 0 && tabH == 0) {
        if (!focusScreenName.isEmpty()) applyFocusConfiguration(focusScreenName, false);
        dropFrameLeftBehind(name);
        focusScreenName = name;
        applyFocusConfiguration(name, false);
        dropFocus(*screen, name);
        return 0;
    }
    return -1;
}

void RhmiWidget::dropFrameLeftBehind(const QString& name) {
    const QString framed = framedScreenName;
    framedScreenName.clear();
    // The screen that takes the inputs has lost its frame already, and the
    // one framed now drops its own.
    if (framed.isEmpty() || framed == focusScreenName || framed == name) return;
    Screen* holder = screenForName(framed);
    if (holder == nullptr) return;
    dropFocus(*holder, framed);
    // No widget of it stays the focused one that the knob's keys would act on.
    if (holder->screenWidget != nullptr) holder->screenWidget->setFocusEntry(vz_widgets::ScreenFocusEntry{});
}

int RhmiWidget::setInitialFocus(const char*, int, int) {
    reportFailure(QStringLiteral("setInitialFocus"), QStringLiteral("RHMIAPI not supported"));
    return -1;
}

int RhmiWidget::getTouchCoords(int* x, int* y) {
    if (x != nullptr) *x = touchPosition.x();
    if (y != nullptr) *y = touchPosition.y();
    return 0;
}
