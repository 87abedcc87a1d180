// Scroll pages: showing pages, taking pages out of the strip and back,
// narrowing the paged range, moving widgets into pages, and the animation
// time, circular paging and swipe threshold. Pages count from 1, except for
// configurePage, which counts them from 0.

#include "renderer/operations/operation_support.h"
#include "widgets/screen_widget.h"

using renderer::FoundOrReport;
using renderer::Match;
using renderer::TextArgument;
using renderer::VisitNamed;
using vz_widgets::ScrollPageWidget;

namespace {

const QString kScrollPageText = QStringLiteral("Failed to find Scrollpagewidget \"%1\" in visible screens");

template <typename Apply>
bool VisitScrollPages(const RhmiWidget& renderer, const QString& name, Apply&& apply) {
    return VisitNamed<ScrollPageWidget>(renderer, &RhmiWidget::Screen::scrollPages, name, Match::All,
                                        [&](ScrollPageWidget* pages, RhmiWidget::Screen*) { apply(pages); });
}

// A page number from 1 that names one of the scroll page's pages.
bool HasPage(const ScrollPageWidget* pages, int page) { return page >= 1 && page <= pages->pageCount(); }

}  // namespace

int RhmiWidget::showPage(const char* widget, int page, int animate) {
    const QString name = TextArgument(widget);
    bool shown = false;  // the answer of the scroll page visited last
    const bool found = VisitScrollPages(*this, name, [&](ScrollPageWidget* pages) {
        shown = page >= 1 && pages->showPage(page - 1, animate != 0);
    });
    return FoundOrReport(found && shown, QStringLiteral("Failed to showPage"), name);
}

int RhmiWidget::hidePage(const char* widget, int page) {
    const QString name = TextArgument(widget);
    const bool found = VisitScrollPages(*this, name, [&](ScrollPageWidget* pages) {
        if (HasPage(pages, page)) pages->configurePage(page - 1, false);
    });
    return FoundOrReport(found, QStringLiteral("Failed to hidePage"), name);
}

int RhmiWidget::configurePage(const char* widget, int first, int second) {
    // `first` is the page counted from 0, `second` whether it is in the strip.
    const QString name = TextArgument(widget);
    const bool found = VisitScrollPages(*this, name, [&](ScrollPageWidget* pages) {
        if (HasPage(pages, first + 1)) pages->configurePage(first, second != 0);
    });
    return FoundOrReport(found, QStringLiteral("configurePage"), kScrollPageText.arg(name));
}

int RhmiWidget::setStartPage(const char* widget, int page) {
    const QString name = TextArgument(widget);
    const bool found = VisitScrollPages(*this, name, [&](ScrollPageWidget* pages) {
        if (HasPage(pages, page)) pages->setStartPage(page - 1);
    });
    return FoundOrReport(found, QStringLiteral("Failed to setStartPage"), name);
}

int RhmiWidget::setPageCount(const char* widget, int pageCount) {
    const QString name = TextArgument(widget);
    bool accepted = false;  // the answer of the scroll page visited last
    const bool found = VisitScrollPages(*this, name, [&](ScrollPageWidget* pages) {
        accepted = pageCount >= 1 && pages->setPageCount(pageCount - 1) == 0;
    });
    return FoundOrReport(found && accepted, QStringLiteral("Failed to SetPageCount"), name);
}

int RhmiWidget::setPageRange(const char* widget, int firstPage, int lastPage) {
    // `lastPage` is the number of pages in the range.
    const QString name = TextArgument(widget);
    bool accepted = false;  // the answer of the scroll page visited last
    const bool found = VisitScrollPages(*this, name, [&](ScrollPageWidget* pages) {
        accepted = HasPage(pages, firstPage) && lastPage >= 1 && pages->setPageRange(firstPage - 1, lastPage - 1);
    });
    return FoundOrReport(found && accepted, QStringLiteral("Failed to setPageRange"), name);
}

int RhmiWidget::assignWidgetToPage(const char* scrollPage, const char* widget, int page) {
    const QString name = TextArgument(scrollPage);
    const QString widgetName = TextArgument(widget);
    const bool found =
        VisitNamed<ScrollPageWidget>(*this, &Screen::scrollPages, name, Match::All, [&](ScrollPageWidget* pages, Screen* screen) {
            QWidget* moved = screen->widgetsByName.value(widgetName);
            if (moved == nullptr) return false;
            // A page the scroll page lacks leaves the widget where it is.
            if (HasPage(pages, page)) pages->assignWidgetToPage(moved, page);
            return true;
        });
    return FoundOrReport(found, QStringLiteral("Widget not found assignWidgetToPage"),
                  QStringLiteral("Failed to find \"%1\" widget in any visible screen").arg(widgetName));
}

int RhmiWidget::setScrollPageScrollSpeed(const char* widget, int speed) {
    const QString name = TextArgument(widget);
    const bool found = VisitScrollPages(*this, name, [&](ScrollPageWidget* pages) { pages->setScrollSpeed(speed); });
    return FoundOrReport(found, QStringLiteral("Failed to setScrollPageScrollSpeed"), name);
}

int RhmiWidget::setScrollPageCircularScroll(const char* widget, int flag) {
    const QString name = TextArgument(widget);
    const bool found = VisitScrollPages(*this, name, [&](ScrollPageWidget* pages) { pages->setCircularScroll(flag); });
    return FoundOrReport(found, QStringLiteral("Widget not found setScrollPageCircularScroll"), kScrollPageText.arg(name));
}

int RhmiWidget::setScrollTransitionThreshold(const char* widget, int threshold) {
    // A percentage of the scroll page's width, read unsigned; reports nothing.
    const auto percent = static_cast<unsigned>(threshold);
    if (percent > 100) return -1;
    const QString name = TextArgument(widget);
    const bool found = VisitScrollPages(*this, name, [&](ScrollPageWidget* pages) {
        pages->setSwipeThreshold(static_cast<int>(percent));
    });
    return found ? 0 : -1;
}
