#pragma once
// The places of the shown screens a person can touch, as the crawl of the
// sample car (fixture.h) finds them (CrawlTargetsOn: a screen's widgets,
// the home's tile drag, its lists' rows and elements, its scroll areas'
// swipes), what a tapped control is taken for (CrawlOwnOf), its look before
// the touch (CrawlLookOf) and the pictures of a list row (CrawlPicturesOf).

#include <QRegularExpression>
#include <QVector>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/crawl/layout.h"
#include "support/crawl/looks.h"
#include "support/crawl/touches.h"

namespace talvo::test {
namespace {

inline bool CrawlTakesTouch(const QVector<int>& numbers) {
    return std::any_of(numbers.begin(), numbers.end(),
                       [](int n) { return n == 77 || n == 78 || n == 79 || n == 152; });
}

inline bool CrawlTakesDrag(const QVector<int>& numbers) {
    return std::any_of(numbers.begin(), numbers.end(), [](int n) { return (n >= 80 && n <= 84) || (n >= 89 && n <= 91); });
}

// The widgets of a screen that take a touch (a tap where the widget lies on
// top) or a drag (a finger laid on it and drawn across a third of it).
inline void CrawlWidgetTargets(RhmiWidget::Screen* screen, QWidget* host, const std::string& id, const std::string& name, bool bar,
                               std::vector<CrawlTarget>& found) {
    std::optional<CrawlScreenWords> words;  // read at the first widget that takes a touch
    for (auto it = screen->widgetInputs.cbegin(); it != screen->widgetInputs.cend(); ++it) {
        QWidget* widget = it.key();
        const QVector<int>& numbers = it.value();
        const bool touch = CrawlTakesTouch(numbers), drag = CrawlTakesDrag(numbers);
        if ((!touch && !drag) || CrawlLook(widget, host).empty() ||
            widget->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        if (!words) words.emplace(screen, host);
        CrawlTarget target{id, name, widget->property("id").toString().toStdString(), words->on(widget, host)};
        target.bar = bar;
        if (!CrawlTopmostPoint(widget, QRect(widget->mapTo(host, QPoint(0, 0)), widget->size()), host, target.hit,
                          target.at))
            continue;
        if (auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget))
            target.chosen = image->currentImage().url == QStringLiteral("btn_pressed.png");
        if (touch) found.push_back(target);
        // The home's tiles are lifted by a long press first (dragTile).
        const bool tile = screen->draggables.value(widget->property("id").toString()).first;
        // A control with an action of its own for a finger held on it past
        // its long-press time is also pressed long.
        if (!tile && numbers.contains(79)) {
            CrawlTarget held = target;
            held.kind = CrawlTarget::LongPress;
            held.key = "long " + target.key;
            found.push_back(held);
        }
        if (drag && !tile) {
            // A finger laid on it and drawn across a third of it.
            CrawlTarget moved = target;
            moved.kind = CrawlTarget::Drag;
            moved.key = "drag " + target.key;
            moved.to = moved.at + QPoint(std::max(24, widget->width() / 3), 0);
            found.push_back(moved);
        }
    }
}

inline void CrawlTileDrag(RhmiWidget::Screen* screen, QWidget* host, const std::string& id, const std::string& name, bool bar,
                          std::vector<CrawlTarget>& found) {
    // The home's first tile of the page in front, lifted by a long
    // press and carried onto the next place; a second drag carries it
    // back (the tile there is then another).
    std::vector<QWidget*> tiles;
    for (auto it = screen->draggables.cbegin(); it != screen->draggables.cend(); ++it) {
        QWidget* tile = screen->groups.value(it.key());
        if (!it.value().first || tile == nullptr || CrawlLook(tile, host).empty()) continue;
        QWidget* hit = nullptr;
        QPoint at;
        if (CrawlTopmostPoint(tile, QRect(tile->mapTo(host, QPoint(0, 0)), tile->size()), host, hit, at))
            tiles.push_back(tile);
    }
    std::sort(tiles.begin(), tiles.end(), [host](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(host, QPoint()), pb = b->mapTo(host, QPoint());
        return std::make_pair(pa.y(), pa.x()) < std::make_pair(pb.y(), pb.x());
    });
    if (tiles.size() >= 2) {
        CrawlTarget drag{id, name, "drag " + tiles[0]->property("id").toString().toStdString() +
                                       " onto the next place",
                         "a tile"};
        drag.kind = CrawlTarget::Drag;
        drag.hold = true;
        drag.bar = bar;
        drag.hit = tiles[0];
        drag.at = tiles[0]->rect().center();
        drag.to = tiles[0]->mapFrom(host, tiles[1]->mapTo(host, tiles[1]->rect().center()));
        found.push_back(drag);
    }
}

// The rows of a screen's lists and their elements, each where it lies on
// top, and a swipe of a list whose rows do not all fit.
inline void CrawlListTargets(RhmiWidget::Screen* screen, QWidget* host, const std::string& id, const std::string& name, bool bar,
                             std::vector<CrawlTarget>& found) {
    for (auto it = screen->lists.cbegin(); it != screen->lists.cend(); ++it) {
        auto* list = qobject_cast<vz_widgets::ListWidget*>(it.value());
        if (list == nullptr || !list->isVisibleTo(host) || list->adapter() == nullptr) continue;
        RecordListRows(list);  // a list records where its rows are as it paints
        vz_widgets::IListWidgetDataAdapter* rows = list->adapter();
        const QPoint origin = list->mapTo(host, QPoint(0, 0));
        for (const auto& [row, hits] : list->hits()) {
            if (CrawlDrawsNothing(rows, row)) continue;
            const std::string base = it.key().toStdString() + "/" + std::to_string(row);
            const std::string title = CrawlRowTitle(rows, row);
            // A row whose picture is its chosen one is drawn
            // chosen, as a row's option in bold is.
            const bool chosenPicture = CrawlChosenPicture(CrawlRowPictures(rows, row));
            for (const auto& element : hits.elements) {
                if (element.context.isEmpty()) continue;
                CrawlTarget target{id, name, base + "/" + element.id.toStdString(), title};
                target.bar = bar;
                // An element by its own picture; one that draws
                // none lies over its row, chosen with it.
                const QString picture = CrawlElementPicture(rows, row, element.element);
                target.chosen = picture.isEmpty() ? chosenPicture : CrawlChosenPicture({picture});
                for (std::uint32_t e = 0; e < rows->elementCount(row); ++e)
                    if (rows->elementType(row, e) == 0 &&
                        rows->elementRect(row, e).intersects(rows->elementRect(row, element.element)) &&
                        !rows->labelTextStyle(row, e).text.trimmed().isEmpty()) {
                        target.words = rows->labelTextStyle(row, e).text.simplified().toStdString();
                        target.chosen = target.chosen ||
                                        rows->elementId(row, e).endsWith(QStringLiteral("Bold")) ||
                                        rows->elementId(row, e) == QLatin1String(kCrawlViewShown);
                    }
                if (CrawlTopmostPoint(list, element.rect.translated(origin), host, target.hit, target.at))
                    found.push_back(target);
            }
            CrawlTarget target{id, name, base, title};
            target.bar = bar;
            target.chosen = chosenPicture;
            // A camera view list's row of the view shown draws its
            // name in the lit style.
            for (std::uint32_t e = 0; e < rows->elementCount(row); ++e)
                if (rows->elementType(row, e) == 0 && rows->elementId(row, e) == QLatin1String(kCrawlViewShown) &&
                    !rows->labelTextStyle(row, e).text.trimmed().isEmpty())
                    target.chosen = true;
            if (CrawlTopmostPoint(list, hits.rect.translated(origin), host, target.hit, target.at))
                found.push_back(target);
        }
        // A list whose rows do not all fit scrolls by a swipe.
        if (rows->rowCount() > 0 && list->lastVisibleRow() + 1 < rows->rowCount()) {
            CrawlTarget swipe{id, name,
                              "swipe " + it.key().toStdString() + " from row " +
                                  std::to_string(list->firstVisibleRow()),
                              "rows below"};
            swipe.kind = CrawlTarget::Swipe;
            swipe.bar = bar;
            swipe.hit = list;
            swipe.at = QPoint(list->width() / 2, list->height() * 7 / 8);
            swipe.to = QPoint(list->width() / 2, list->height() / 8);
            found.push_back(swipe);
        }
    }
}

inline void CrawlPageSwipes(RhmiWidget::Screen* screen, QWidget* host, const std::string& id, const std::string& name, bool bar,
                            std::vector<CrawlTarget>& found) {
    // A scroll area of pages turns by a swipe that starts beside what
    // it shows.
    for (auto* pages : screen->screenWidget->findChildren<vz_widgets::ScrollPageWidget*>()) {
        if (!pages->isVisibleTo(host) || pages->lastPage() <= pages->firstPage()) continue;
        QPoint start;
        for (int step = 0; step < pages->height() && start.isNull(); step += 8)
            for (int y : {pages->height() / 2 + step, pages->height() / 2 - step}) {
                if (y <= 0 || y >= pages->height()) continue;
                QWidget* top = host->childAt(pages->mapTo(host, QPoint(pages->width() - 4, y)));
                // The area itself, or what a page draws there that
                // takes no touch of its own.
                if (top == pages || top == pages->pageStrip() ||
                    qobject_cast<vz_widgets::ScreenWidget*>(top) != nullptr ||
                    (top != nullptr && pages->isAncestorOf(top) && !screen->widgetInputs.contains(top) &&
                     qobject_cast<vz_widgets::ListWidget*>(top) == nullptr)) {
                    start = QPoint(pages->width() - 4, y);
                    break;
                }
            }
        if (start.isNull()) continue;
        const std::string pagesId = pages->property("id").toString().toStdString();
        const int current = pages->currentPage();
        for (bool next : {true, false}) {
            if ((next && current >= pages->lastPage()) || (!next && current <= pages->firstPage())) continue;
            CrawlTarget swipe{id, name,
                              "swipe " + pagesId + " from page " + std::to_string(current + 1) +
                                  (next ? " to the next" : " to the one before"),
                              next ? "next page" : "page before"};
            swipe.kind = CrawlTarget::Swipe;
            swipe.bar = bar;
            swipe.hit = pages;
            swipe.at = next ? QPoint(pages->width() - 4, start.y()) : QPoint(4, start.y());
            swipe.to = next ? QPoint(4, start.y()) : QPoint(pages->width() - 4, start.y());
            found.push_back(swipe);
        }
    }
}

// Every place of the shown screens that takes a touch and lies on top, by
// screen and name, in the order the screens are shown; a screen of the
// bars that stay over the pages (ambient) gives controls of a bar.
inline std::vector<CrawlTarget> CrawlTargetsOn(const std::vector<RhmiWidget::Screen*>& shown, QWidget* host,
                                               const std::set<std::string>& ambient) {
    std::vector<CrawlTarget> found;
    for (RhmiWidget::Screen* screen : shown) {
        const std::string id = CrawlIdOf(screen);
        const std::string name = screen->screenWidget->objectName().toStdString();
        const bool bar = ambient.count(id) != 0;
        CrawlWidgetTargets(screen, host, id, name, bar, found);
        CrawlTileDrag(screen, host, id, name, bar, found);
        CrawlListTargets(screen, host, id, name, bar, found);
        CrawlPageSwipes(screen, host, id, name, bar, found);
    }
    for (CrawlTarget& target : found) target.strip = target.screenId == kCrawlStrip;
    return found;
}

// or dialog. Other controls ("" here) may answer anywhere on the page.
struct CrawlOwn {
    std::string kind;
    QRect area;                // a widget's, in the display's coordinates
    std::string list;          // a row's list ("<screen> <list>") and row
    std::uint32_t row = 0;
};

inline CrawlOwn CrawlOwnOf(const CrawlTarget& target, const std::vector<RhmiWidget::Screen*>& shown, QWidget* host) {
    static const QRegularExpression switchLike(QStringLiteral("radio|check|toggle|switch"),
                                               QRegularExpression::CaseInsensitiveOption);
    CrawlOwn own;
    if (target.kind != CrawlTarget::Tap) return own;
    RhmiWidget::Screen* built = nullptr;
    for (RhmiWidget::Screen* screen : shown)
        if (CrawlIdOf(screen) == target.screenId) built = screen;
    if (built == nullptr) return own;
    const std::size_t slash = target.key.find('/');
    if (slash != std::string::npos) {
        own.kind = "list row";
        own.list = target.screenId + " " + target.key.substr(0, slash);
        if (QWidget* list = built->lists.value(QString::fromStdString(target.key.substr(0, slash))))
            own.area = QRect(list->mapTo(host, QPoint(0, 0)), list->size());
        const std::string rest = target.key.substr(slash + 1);
        own.row = static_cast<std::uint32_t>(std::stoul(rest.substr(0, rest.find('/'))));
        return own;
    }
    QWidget* widget = nullptr;
    const QString name = QString::fromStdString(target.key);
    for (auto it = built->widgetsByName.constFind(name); it != built->widgetsByName.cend() && it.key() == name; ++it)
        if (it.value() == target.hit || it.value()->isAncestorOf(target.hit)) widget = it.value();
    if (widget == nullptr) return own;
    own.area = QRect(widget->mapTo(host, QPoint(0, 0)), widget->size());
    if (target.key.rfind("home_icon_", 0) == 0) {
        own.kind = "tile";
        return own;
    }
    QStringList pictures{name};
    if (auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget)) pictures << image->currentImage().url;
    for (auto* image : widget->findChildren<vz_widgets::ImageWidget*>())
        if (!CrawlLook(image, host).empty()) pictures << image->currentImage().url;
    for (const QString& picture : pictures)
        if (switchLike.match(picture).hasMatch()) own.kind = "switch";
    return own;
}

// A row's look in a snapshot's list look ("" when the list or the row
// is not there).
inline std::string CrawlRowIn(const std::map<std::string, std::string>& looks, const CrawlOwn& own) {
    const auto list = looks.find(own.list);
    if (list == looks.end()) return std::string();
    const QStringList lines = QString::fromStdString(list->second).split('\n');
    return static_cast<int>(own.row) + 1 < lines.size() ? lines[static_cast<int>(own.row) + 1].toStdString()
                                                         : std::string();
}

// The look of what a target touches: its state before the touch.
inline std::string CrawlLookOf(const CrawlTarget& target, const std::vector<RhmiWidget::Screen*>& shown, QWidget* host) {
    if (target.kind == CrawlTarget::Key || target.kind == CrawlTarget::Swipe) return std::string();
    RhmiWidget::Screen* built = nullptr;
    for (RhmiWidget::Screen* screen : shown)
        if (CrawlIdOf(screen) == target.screenId) built = screen;
    if (built == nullptr) return std::string();
    const std::size_t slash = target.key.find('/');
    // "drag <widget>" and "long <widget>".
    const bool named = target.kind == CrawlTarget::Drag || target.kind == CrawlTarget::LongPress;
    std::string widgetKey = named ? target.key.substr(5) : target.key;
    if (target.hold) widgetKey = widgetKey.substr(0, widgetKey.find(' '));
    if (slash == std::string::npos || named) {
        for (auto it = built->widgetsByName.constFind(QString::fromStdString(widgetKey));
             it != built->widgetsByName.cend() && it.key() == QString::fromStdString(widgetKey); ++it)
            if (it.value() == target.hit || it.value()->isAncestorOf(target.hit)) return CrawlLook(it.value(), host);
        return std::string();
    }
    // A row ("list/row") or a row's element ("list/row/element").
    const std::string listId = target.key.substr(0, slash);
    auto* list = qobject_cast<vz_widgets::ListWidget*>(built->lists.value(QString::fromStdString(listId)));
    if (list == nullptr || list->adapter() == nullptr) return std::string();
    const std::string rest = target.key.substr(slash + 1);
    const std::size_t second = rest.find('/');
    const auto row = static_cast<std::uint32_t>(std::stoul(rest.substr(0, second)));
    if (row >= list->adapter()->rowCount()) return std::string();
    if (second == std::string::npos) return CrawlRowLook(list->adapter(), row);
    const QString element = QString::fromStdString(rest.substr(second + 1));
    for (std::uint32_t e = 0; e < list->adapter()->elementCount(row); ++e)
        if (list->adapter()->elementId(row, e) == element) return CrawlElementLook(list->adapter(), row, e);
    return std::string();
}

// The files of the pictures a list row (or a row's element) draws: a
// row drawn by its greyed picture ("disabled") cannot be used, as a row
// whose words are greyed.
inline std::vector<QString> CrawlPicturesOf(const CrawlTarget& target, const std::vector<RhmiWidget::Screen*>& shown) {
    const std::size_t slash = target.key.find('/');
    if (target.kind != CrawlTarget::Tap || slash == std::string::npos) return {};
    for (RhmiWidget::Screen* screen : shown) {
        if (CrawlIdOf(screen) != target.screenId) continue;
        auto* list =
            qobject_cast<vz_widgets::ListWidget*>(screen->lists.value(QString::fromStdString(target.key.substr(0, slash))));
        if (list == nullptr || list->adapter() == nullptr) return {};
        const std::string rest = target.key.substr(slash + 1);
        const auto row = static_cast<std::uint32_t>(std::stoul(rest.substr(0, rest.find('/'))));
        vz_widgets::IListWidgetDataAdapter* rows = list->adapter();
        if (rest.find('/') != std::string::npos && row < rows->rowCount()) {
            const QString element = QString::fromStdString(rest.substr(rest.find('/') + 1));
            for (std::uint32_t e = 0; e < rows->elementCount(row); ++e)
                if (rows->elementId(row, e) == element)
                    if (const QString own = CrawlElementPicture(rows, row, e); !own.isEmpty()) return {own};
        }
        return CrawlRowPictures(rows, row);
    }
    return {};
}

}  // namespace
}  // namespace talvo::test
