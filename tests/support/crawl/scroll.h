#pragma once
// A step of the crawl's way that taps a list's row ("<screen> <list>/<row>"
// or "<screen> <list>/<row>/<element>") which the list does not show now,
// scrolled away since the step was first taken (by the knob, or by a swipe
// on the way to another row): the finger drags the list towards the row, a
// swipe at a time, until the row can be tapped, as a person brings it into
// view. It takes the touches of touches.h (CrawlTarget); fixture.h
// makes CrawlScrollRowIntoView a friend of the crawl.

#include <cctype>
#include <cstdint>
#include <string>

#include "widgets/list_widget.h"
#include "support/crawl/layout.h"
#include "support/crawl/touches.h"

namespace talvo::test {
namespace {

template <class Crawl>
bool CrawlScrollRowIntoView(Crawl& crawl, const std::string& step) {
    const std::size_t space = step.find(' ');
    if (space == std::string::npos) return false;
    const std::string screenId = step.substr(0, space), control = step.substr(space + 1);
    const std::size_t slash = control.find('/');
    if (slash == std::string::npos || slash == 0 || control.rfind("swipe ", 0) == 0) return false;
    std::size_t digits = slash + 1;
    while (digits < control.size() && std::isdigit(static_cast<unsigned char>(control[digits])) != 0) ++digits;
    if (digits == slash + 1) return false;
    const std::uint32_t row = static_cast<std::uint32_t>(std::stoul(control.substr(slash + 1, digits - slash - 1)));
    QWidget* host = crawl.display();
    vz_widgets::ListWidget* list = nullptr;
    for (RhmiWidget::Screen* screen : crawl.shownScreens())
        if (Crawl::IdOf(screen) == screenId)
            list = qobject_cast<vz_widgets::ListWidget*>(screen->lists.value(QString::fromStdString(control.substr(0, slash))));
    if (list == nullptr || !list->isVisibleTo(host) || row >= list->rowCount()) return false;
    const auto shown = [&] {
        for (const CrawlTarget& target : crawl.targets())
            if (Crawl::StepOf(target) == step) return true;
        return false;
    };
    for (int swipe = 0; swipe < 8 && !shown(); ++swipe) {
        RecordListRows(list);
        const std::uint32_t first = list->firstVisibleRow(), last = list->lastVisibleRow();
        // Rows above come down with the finger, rows below go up with it.
        const bool above = row < first || (row == first && row != last && first > 0);
        CrawlTarget drag{screenId, "", "swipe " + control.substr(0, slash) + " towards row " + std::to_string(row),
                         above ? "rows above" : "rows below"};
        drag.kind = CrawlTarget::Swipe;
        drag.hit = list;
        drag.at = QPoint(list->width() / 2, above ? list->height() / 8 : list->height() * 7 / 8);
        drag.to = QPoint(list->width() / 2, above ? list->height() * 7 / 8 : list->height() / 8);
        crawl.touch(drag);
        RecordListRows(list);
        if (list->firstVisibleRow() == first && list->lastVisibleRow() == last) break;  // the list moves no further
    }
    return shown();
}

}  // namespace
}  // namespace talvo::test
