#pragma once
// What the crawl of the sample car (fixture.h) sees of a widget, a list row
// or a screen, as a person sees it: its look (words, picture, value), the
// pictures and words of a list row, the words and symbols over a control,
// and the point where a touch reaches a widget on top.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "renderer/rhmi_widget.h"
#include "widgets/activity_indicator_widget.h"
#include "widgets/core_widget.h"
#include "widgets/custom_widget.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/edit_text_widget.h"
#include "widgets/graph_widget.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/progress_bar_widget.h"
#include "widgets/screen_widget.h"

namespace talvo::test {
namespace {

// A screen's id.
inline std::string CrawlIdOf(const RhmiWidget::Screen* screen) {
    return screen->screenWidget->property("id").toString().toStdString();
}

// The colour of the words of a list row that cannot be used.
inline constexpr const char* kCrawlGreyedWords = " #787878";
// The label style of a camera view list's row whose view is shown.
inline constexpr const char* kCrawlViewShown = "primary_toggle";

// What the widget shows while a person can see it, or "" when it is not
// seen: the words, the picture, a progress bar's value, an edit text's
// text, whether an indicator turns, a group by its parts.
inline std::string CrawlLook(QWidget* widget, QWidget* host) {
    auto* core = qobject_cast<core_widget::Widget*>(widget);
    if (!widget->isVisibleTo(host) || (core != nullptr && core->alpha() == 0)) return std::string();
    if (auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget))
        return "text " + label->drawnText().toStdString() + " " + label->normalStyle().color.name().toStdString();
    if (auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget))
        return "image " + image->currentImage().url.toStdString();
    if (auto* bar = dynamic_cast<vz_widgets::ProgressBarWidget*>(widget))
        return "progress " + std::to_string(bar->value());
    if (auto* edit = dynamic_cast<vz_widgets::EditTextWidget*>(widget)) return "edit " + edit->text().toStdString();
    if (auto* busy = dynamic_cast<vz_widgets::ActivityIndicatorWidget*>(widget))
        return busy->running() ? "turning" : "still";
    if (auto* custom = dynamic_cast<vz_widgets::CustomWidget*>(widget))
        return "playing " + custom->playingName().toStdString();
    if (auto* graph = dynamic_cast<vz_widgets::GraphWidget*>(widget))
        return "graph " + std::to_string(graph->lastValue());
    // A group is seen by what it draws: its pictures and its words.
    if (dynamic_cast<vz_widgets::GroupWidget*>(widget) != nullptr) {
        std::string parts;
        for (QWidget* part : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const std::string look = CrawlLook(part, host);
            if (!look.empty() && look.rfind("text  ", 0) != 0 && look != "image ")
                parts += (parts.empty() ? "" : ", ") + look;
        }
        if (parts.empty()) return std::string();
        // A tile is also where it stands: a drag moves it to another place.
        const QPoint place = widget->mapTo(host, QPoint());
        const bool tile = widget->property("id").toString().startsWith(QStringLiteral("home_icon_"));
        return "group of " + parts +
               (tile ? " at " + std::to_string(place.x()) + "," + std::to_string(place.y()) : std::string());
    }
    return "shown";
}

// The hash of a picture's pixels, each picture hashed once: a pixmap's cache
// key names its pixels (two pixmaps share it only while they share them, and
// it changes when they change).
inline std::size_t CrawlPixmapHash(const QPixmap& pixmap) {
    if (pixmap.isNull()) return 0u;
    static std::unordered_map<qint64, std::size_t> hashed;
    const auto known = hashed.find(pixmap.cacheKey());
    if (known != hashed.end()) return known->second;
    const QImage image = pixmap.toImage();
    const std::size_t hash =
        image.isNull() ? 0u : qHashBits(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
    hashed.emplace(pixmap.cacheKey(), hash);
    return hash;
}

// A list row's element as a person sees it.
inline std::string CrawlElementLook(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row, std::uint32_t e) {
    if (rows->elementOpacity(row, e) <= 0.0) return "-";
    switch (rows->elementType(row, e)) {
    case 0:
        return rows->labelTextStyle(row, e).text.toStdString() + " " +
               rows->labelTextStyle(row, e).color.name().toStdString();
    case 2:
        return "busy";
    case 3:
        return "progress " + std::to_string(rows->progressValue(row, e));
    default:
        return std::to_string(CrawlPixmapHash(rows->elementImage(row, e, false)));
    }
}

inline std::string CrawlRowLook(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
    std::string look = std::to_string(CrawlPixmapHash(rows->rowNormalImage(row)));
    for (std::uint32_t e = 0; e < rows->elementCount(row); ++e) look += "|" + CrawlElementLook(rows, row, e);
    return look;
}

// The file of the picture an element of a row of a dynamic list draws,
// "" when it draws none (or the list is another).
inline QString CrawlElementPicture(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row, std::uint32_t e) {
    auto* dynamic = dynamic_cast<vz_widgets::DynamicListDataAdapter*>(rows);
    if (dynamic == nullptr || row >= rows->rowCount() || e >= rows->elementCount(row) ||
        rows->elementOpacity(row, e) <= 0.0 || rows->elementImage(row, e, false).isNull())
        return QString();
    return dynamic->elementImageUrl(row, e);
}

// The files of the pictures the row draws.
inline std::vector<QString> CrawlRowPictures(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
    std::vector<QString> pictures;
    for (std::uint32_t e = 0; row < rows->rowCount() && e < rows->elementCount(row); ++e)
        if (const QString url = CrawlElementPicture(rows, row, e); !url.isEmpty()) pictures.push_back(url);
    return pictures;
}

inline bool CrawlAnyPicture(const std::vector<QString>& pictures, const char* part) {
    return std::any_of(pictures.begin(), pictures.end(),
                       [part](const QString& url) { return url.contains(QLatin1String(part)); });
}

// A row drawn chosen by its picture: the one picture it draws is its
// chosen one ("_selected"), as the button of the camera view shown.
inline bool CrawlChosenPicture(const std::vector<QString>& pictures) {
    return pictures.size() == 1 && CrawlAnyPicture(pictures, "_selected");
}

// A row that draws nothing, neither a picture nor words (a blank place
// a list keeps after its last button), is no control a person sees.
inline bool CrawlDrawsNothing(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
    if (!rows->rowNormalImage(row).isNull()) return false;
    for (std::uint32_t e = 0; e < rows->elementCount(row); ++e) {
        if (rows->elementOpacity(row, e) <= 0.0) continue;
        switch (rows->elementType(row, e)) {
        case 0:
            if (!rows->labelTextStyle(row, e).text.trimmed().isEmpty()) return false;
            break;
        case 2:
        case 3:
            return false;
        default:
            if (!rows->elementImage(row, e, false).isNull()) return false;
        }
    }
    return true;
}

inline std::string CrawlListLook(vz_widgets::ListWidget* list) {
    vz_widgets::IListWidgetDataAdapter* rows = list->adapter();
    if (rows == nullptr) return "no rows";
    std::string look = std::to_string(rows->rowCount()) + " rows from " + std::to_string(list->firstVisibleRow());
    for (std::uint32_t row = 0; row < rows->rowCount(); ++row) look += "\n" + CrawlRowLook(rows, row);
    return look;
}

// The words a screen's labels draw as a person sees them, each at the middle
// of its label on the display, in the order of the screen's labels: read
// once for the words over any number of its widgets, the screen as it is.
class CrawlScreenWords {
public:
    CrawlScreenWords(RhmiWidget::Screen* screen, QWidget* host) {
        const QList<QWidget*> labels = screen->labels.values() + screen->labelElements.values();
        for (QWidget* other : labels) {
            auto* label = qobject_cast<vz_widgets::LabelWidget*>(other);
            if (label == nullptr || CrawlLook(label, host).empty() || label->drawnText().trimmed().isEmpty()) continue;
            const QRect at(label->mapTo(host, QPoint(0, 0)), label->size());
            drawn.emplace_back(at.center(), label->drawnText().simplified().toStdString());
        }
    }
    // The words drawn over the widget.
    std::string on(QWidget* widget, QWidget* host) const {
        const QRect area(widget->mapTo(host, QPoint(0, 0)), widget->size());
        std::string words;
        for (const auto& [middle, text] : drawn) {
            if (!area.contains(middle)) continue;
            if (!words.empty()) words += " ";
            words += text;
        }
        return words;
    }

private:
    std::vector<std::pair<QPoint, std::string>> drawn;
};

// The words drawn over the widget on its screen.
inline std::string CrawlWordsOn(RhmiWidget::Screen* screen, QWidget* widget, QWidget* host) {
    return CrawlScreenWords(screen, host).on(widget, host);
}

// Whether a picture other than a button's lies over the widget's middle
// (a key's symbol, as the PIN pad's delete key shows).
inline bool CrawlIconOn(RhmiWidget::Screen* screen, QWidget* widget, QWidget* host) {
    const QRect area(widget->mapTo(host, QPoint(0, 0)), widget->size());
    for (QWidget* other : screen->images) {
        auto* image = qobject_cast<vz_widgets::ImageWidget*>(other);
        if (image == nullptr || image == widget || CrawlLook(image, host).empty()) continue;
        const QString url = image->currentImage().url;
        if (url.isEmpty() || url.startsWith(QStringLiteral("btn_"))) continue;
        if (area.contains(QRect(image->mapTo(host, QPoint(0, 0)), image->size()).center())) return true;
    }
    return false;
}

// A point of the area (in the host's coordinates) where a touch reaches
// the widget: its middle, else another point inside it, when what lies
// topmost there is the widget or a part of it.
inline bool CrawlTopmostPoint(QWidget* widget, const QRect& area, QWidget* host, QWidget*& hit, QPoint& at) {
    const QPoint points[] = {area.center(),
                             area.topLeft() + QPoint(area.width() / 4, area.height() / 2),
                             area.topLeft() + QPoint(3 * area.width() / 4, area.height() / 2),
                             area.topLeft() + QPoint(area.width() / 2, area.height() / 4),
                             area.topLeft() + QPoint(area.width() / 2, 3 * area.height() / 4)};
    for (const QPoint& point : points) {
        QWidget* top = host->childAt(point);
        if (top != nullptr && (top == widget || widget->isAncestorOf(top))) {
            hit = top;
            at = top->mapFrom(host, point);
            return true;
        }
    }
    return false;
}

// The label texts of a list row, by element id.
inline std::map<std::string, std::string> CrawlRowTexts(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
    std::map<std::string, std::string> texts;
    for (std::uint32_t e = 0; e < rows->elementCount(row); ++e)
        if (rows->elementType(row, e) == 0) {
            const std::string text = rows->labelTextStyle(row, e).text.simplified().toStdString();
            if (!text.empty()) texts[rows->elementId(row, e).toStdString()] = text;
        }
    return texts;
}

inline std::string CrawlRowTitle(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
    const std::map<std::string, std::string> texts = CrawlRowTexts(rows, row);
    for (const char* id : {"primary", "primary_warning", "centerLabel", "default"})
        if (texts.count(id) != 0) return texts.at(id);
    return texts.empty() ? std::string() : texts.begin()->second;
}

}  // namespace
}  // namespace talvo::test
