#pragma once
// What the crawl of the sample car (fixture.h) asks of the picture a page
// shows at its head, beside its title or, for a page whose row says so, as
// the head icon in the top band above it:
//   header picture  the picture is the one the table header_pictures.tsv
//                   gives the page (the icon its logic sets when it shows,
//                   or the screen's own), compared by the file each resolves
//                   to under the current theme; a page the table gives no
//                   picture, or no row, shows none; and the tile or list row
//                   whose tap opened the page draws one of the pictures the
//                   table gives the page's openers
// A page's header picture may be hidden (its logic hides it in a state, as
// under the speed lockout): the rule asks only of one drawn.

#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "renderer/rhmi_widget.h"
#include "support/crawl/targets.h"
#include "support/crawl/tsv.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/screen_widget.h"

namespace talvo::test {
namespace {

// A page's row of the table: the widget of its header picture, where it
// stands ("beside" the title or "above" it) and its file ("-" for a page that
// shows none; comma-separated, the file of each state its logic sets), the files the controls that open it draw, and why.
struct CrawlHeaderPictureRow {
    std::string widget;
    std::string place;
    std::string picture;
    std::vector<std::string> openers;
    std::string reason;
};
using CrawlHeaderPictureTable = std::map<std::string, CrawlHeaderPictureRow>;

// The table: page, widget, place, picture, openers (comma-separated; "-"
// none), reason. A malformed row (too few columns, no reason, a picture
// without a widget or the other way round, a place other than "beside" or
// "above" for a picture and "-" for none, a page twice) is named in
// `malformed`.
inline CrawlHeaderPictureTable ReadCrawlHeaderPictures(const QString& path, std::string* malformed = nullptr) {
    CrawlHeaderPictureTable table;
    bool opened = false;
    const std::vector<QStringList> rows = CrawlTsvRows(path, &opened);
    if (!opened && malformed != nullptr) *malformed = "cannot read " + path.toStdString();
    for (const QStringList& cols : rows) {
        const auto bad = [&] {
            if (malformed != nullptr) *malformed = "malformed row: " + cols.join('\t').toStdString();
        };
        if (cols.size() < 6 || cols[0].trimmed().isEmpty() || cols[5].trimmed().isEmpty()) {
            bad();
            continue;
        }
        CrawlHeaderPictureRow row;
        row.widget = cols[1].trimmed().toStdString();
        row.place = cols[2].trimmed().toStdString();
        row.picture = cols[3].trimmed().toStdString();
        row.reason = cols[5].trimmed().toStdString();
        for (const QString& opener : cols[4].split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (opener.trimmed() != QLatin1String("-")) row.openers.push_back(opener.trimmed().toStdString());
        const bool placed = row.place == "beside" || row.place == "above";
        if (row.widget.empty() || row.picture.empty() || (row.widget == "-") != (row.picture == "-") ||
            (row.picture == "-" ? row.place != "-" : !placed) ||
            !table.emplace(cols[0].trimmed().toStdString(), row).second)
            bad();
    }
    return table;
}
inline const CrawlHeaderPictureTable& CrawlHeaderPictures() {
    static const CrawlHeaderPictureTable table =
        ReadCrawlHeaderPictures(QStringLiteral(TALVO_SOURCE_DIR "/tests/support/crawl/header_pictures.tsv"));
    return table;
}

// The picture drawn at a page's head: its widget, its file, and whether it
// stands above the title (the head icon) rather than beside it.
struct CrawlHeader {
    std::string widget;
    QString url;
    bool above = false;
};

// The size the theme draws a page's title in (the "title" font).
constexpr int kCrawlHeaderTitlePixels = 32;

// The area of a screen's title: the label filed as its title or drawn in the
// title's size in the upper half of the display, the highest shown.
inline std::optional<QRect> CrawlHeaderTitleArea(RhmiWidget::Screen* screen, QWidget* host) {
    static const QRegularExpression named(QStringLiteral("title|header|heading"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notTitle(QStringLiteral("sub_?title"), QRegularExpression::CaseInsensitiveOption);
    std::optional<QRect> title;
    for (QWidget* widget : screen->labels.values() + screen->labelElements.values()) {
        auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget);
        if (label == nullptr || !label->isVisibleTo(host) || label->alpha() == 0 ||
            label->drawnText().simplified().isEmpty())
            continue;
        const QRect area(label->mapTo(host, QPoint(0, 0)), label->size());
        const QString id = label->property("id").toString();
        const bool filed = named.match(id).hasMatch() && !notTitle.match(id).hasMatch();
        if (!filed && (label->normalStyle().pixelSize < kCrawlHeaderTitlePixels || area.top() >= host->height() / 2))
            continue;
        if (!title || area.top() < title->top()) title = area;
    }
    return title;
}

// Calls `each` with every picture of a screen's own that is shown and is no
// control (it takes no touch, nor does what it stands in, and it is not drawn
// as a close X, an arrow, a check box or a switch), with its area on `host`.
inline void CrawlOwnPictures(RhmiWidget::Screen* screen, QWidget* host,
                             const std::function<void(const QString&, const QString&, const QRect&)>& each) {
    static const QRegularExpression control(
        QStringLiteral("^btn_|close|exit|arrow|back(?!ground|drop)|check|radio|toggle|switch|keypad"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression controlPicture(QStringLiteral("close|arrow|icn_back|icon_back|check|radio|tick"),
                                                   QRegularExpression::CaseInsensitiveOption);
    const auto takesTouch = [screen](QWidget* widget) {
        for (QWidget* w = widget; w != nullptr && w != screen->screenWidget; w = w->parentWidget()) {
            const auto inputs = screen->widgetInputs.constFind(w);
            if (inputs != screen->widgetInputs.cend() && CrawlTakesTouch(*inputs)) return true;
        }
        return false;
    };
    for (auto it = screen->images.cbegin(); it != screen->images.cend(); ++it) {
        auto* image = qobject_cast<vz_widgets::ImageWidget*>(it.value());
        if (image == nullptr || !image->isVisibleTo(host) || image->alpha() == 0 || image->currentImage().empty() ||
            control.match(it.key()).hasMatch() || controlPicture.match(image->currentImage().url).hasMatch() ||
            takesTouch(image))
            continue;
        each(it.key(), image->currentImage().url, QRect(image->mapTo(host, QPoint(0, 0)), image->size()));
    }
}

// The picture of its own nearest the screen's title by `distance` (a
// negative distance leaves a picture out), marked as above the title or
// not. None when the screen shows no title or no picture is in reach.
template <typename Distance>
std::optional<CrawlHeader> CrawlNearestOwnPicture(RhmiWidget::Screen* screen, QWidget* host, bool above,
                                                  Distance distance) {
    const std::optional<QRect> title = CrawlHeaderTitleArea(screen, host);
    if (!title) return std::nullopt;
    std::optional<CrawlHeader> found;
    int nearest = 0;
    CrawlOwnPictures(screen, host, [&](const QString& widget, const QString& url, const QRect& area) {
        const int away = distance(*title, area);
        if (away < 0) return;
        if (!found || away < nearest) {
            found = CrawlHeader{widget.toStdString(), url, above};
            nearest = away;
        }
    });
    return found;
}

// The header picture of a screen: a picture of its own drawn beside its
// title, level with it and at most a picture's width away on either side
// (the right-to-left languages mirror the head), that is no control. None
// when the screen shows no title or nothing beside it.
inline std::optional<CrawlHeader> CrawlHeaderPictureOf(RhmiWidget::Screen* screen, QWidget* host) {
    return CrawlNearestOwnPicture(screen, host, false, [](const QRect& title, const QRect& area) {
        // A picture level with the title, of about its height (not the
        // page's background nor a bar across it).
        if (area.height() > 3 * title.height() || area.width() > 2 * area.height() ||
            area.center().y() < title.top() || area.center().y() > title.bottom())
            return -1;
        const int gap = area.right() < title.left() ? title.left() - area.right()
                        : area.left() > title.right() ? area.left() - title.right()
                                                        : -1;
        return gap > area.width() ? -1 : gap;
    });
}

// The head icon of a screen: a picture of its own drawn in the band above
// its title (wholly above it, at most its own height away, of about the
// title's size) that is no control, the one nearest the title's start (its
// left end, or its right end where the right-to-left languages mirror the
// head). None when the screen shows no title or no such picture.
inline std::optional<CrawlHeader> CrawlHeadIconOf(RhmiWidget::Screen* screen, QWidget* host) {
    return CrawlNearestOwnPicture(screen, host, true, [](const QRect& title, const QRect& area) {
        if (area.height() > 3 * title.height() || area.width() > 2 * area.height() ||
            area.bottom() >= title.top() || title.top() - area.bottom() > area.height() ||
            area.right() < title.left() - area.width() || area.left() > title.right() + area.width())
            return -1;
        return std::min(std::abs(area.left() - title.left()), std::abs(area.right() - title.right()));
    });
}

// The picture `page` shows at its head, for the rule: the one beside its
// title, else the head icon in the band above it. A page whose row places its
// picture beside the title is asked of that one alone (its logic may hide it
// in a state, and a status icon above it is then not its own); any other page
// (a row that places it above, a row that gives none, or no row at all) is
// judged by its head icon, so that a page cannot show one unjudged.
inline std::optional<CrawlHeader> CrawlHeaderShown(RhmiWidget::Screen* screen, QWidget* host, const std::string& page,
                                                   const CrawlHeaderPictureTable& table) {
    std::optional<CrawlHeader> shown = CrawlHeaderPictureOf(screen, host);
    const auto row = table.find(page);
    if (!shown && (row == table.end() || row->second.place != "beside")) shown = CrawlHeadIconOf(screen, host);
    return shown;
}

// The picture a tapped tile or list row draws as its control's picture: a
// row's icon element ("img_icon"), a tile's or a card's icon (a picture of
// it whose id names an icon). Empty for a control without one.
inline std::vector<QString> CrawlOpenerPictures(RhmiWidget::Screen* screen, const std::string& key, QWidget* hit,
                                                QWidget* host) {
    std::vector<QString> pictures;
    const std::size_t slash = key.find('/');
    if (slash != std::string::npos) {
        vz_widgets::DynamicListDataAdapter* rows =
            screen->dynamicListAdapters.value(QString::fromStdString(key.substr(0, slash)));
        const std::string rest = key.substr(slash + 1);
        if (rows == nullptr || rest.empty() || !std::isdigit(static_cast<unsigned char>(rest[0]))) return pictures;
        const auto row = static_cast<std::uint32_t>(std::stoul(rest.substr(0, rest.find('/'))));
        for (std::uint32_t e = 0; row < rows->rowCount() && e < rows->elementCount(row); ++e)
            if (rows->elementId(row, e) == QLatin1String("img_icon") && rows->elementOpacity(row, e) > 0.0 &&
                !rows->elementImageUrl(row, e).isEmpty())
                pictures.push_back(rows->elementImageUrl(row, e));
        return pictures;
    }
    if (hit == nullptr) return pictures;
    const QString name = QString::fromStdString(key);
    for (auto it = screen->widgetsByName.constFind(name); it != screen->widgetsByName.cend() && it.key() == name; ++it) {
        if (it.value() != hit && !it.value()->isAncestorOf(hit)) continue;
        for (auto* image : it.value()->findChildren<vz_widgets::ImageWidget*>())
            if (image->isVisibleTo(host) && image->alpha() != 0 &&
                image->property("id").toString().contains(QLatin1String("icon"), Qt::CaseInsensitive) &&
                !image->currentImage().empty())
                pictures.push_back(image->currentImage().url);
    }
    return pictures;
}

// The header picture of `page` against the table, and, for a page a tap
// opened, the picture of the control tapped (`opener`, its words `words`;
// none for a page met otherwise): "" when they agree, else the fault.
// `resolve` gives the file a picture's name resolves to under the current
// theme (a name the theme does not have stays itself).
inline std::string CrawlHeaderPictureFault(const std::string& page, const std::optional<CrawlHeader>& shown,
                                           const std::vector<QString>& opener, const std::string& words,
                                           const CrawlHeaderPictureTable& table,
                                           const std::function<QString(const QString&)>& resolve) {
    const auto row = table.find(page);
    const std::string drawn = shown ? shown->url.toStdString() + (shown->above ? " above" : " beside") +
                                          " its title (" + shown->widget + ")"
                                    : std::string();
    if (row == table.end())
        return shown ? "header picture: " + page + " shows " + drawn +
                           ", a picture that header_pictures.tsv does not give it (the page has no row)"
                     : std::string();
    if (row->second.picture == "-")
        return shown ? "header picture: " + page + " shows " + drawn + " where it shows none (" + row->second.reason +
                           ")"
                     : std::string();
    // A picture its logic sets by a state gives the file of each state.
    bool agrees = !shown;
    for (const QString& picture : QString::fromStdString(row->second.picture).split(QLatin1Char(','), Qt::SkipEmptyParts))
        agrees = agrees || resolve(shown->url) == resolve(picture.trimmed());
    if (!agrees)
        return "header picture: " + page + " shows " + drawn + ", not " + row->second.picture;
    // A page whose openers draw no picture of their own has none to agree.
    if (opener.empty() || row->second.openers.empty()) return std::string();
    for (const QString& picture : opener)
        for (const std::string& accepted : row->second.openers)
            if (resolve(picture) == resolve(QString::fromStdString(accepted))) return std::string();
    std::string pictures;
    for (const QString& picture : opener) pictures += (pictures.empty() ? "" : ", ") + picture.toStdString();
    return "header picture: the control \"" + words + "\" (picture " + pictures + ") opens " + page +
           ", whose header picture is " + row->second.picture + ": a control of another picture";
}

// The file a picture's name resolves to under the theme of `widget`.
inline std::function<QString(const QString&)> CrawlPictureResolver(core_widget::Widget* widget) {
    core_widget::ResourceManager* look = widget == nullptr ? nullptr : widget->resourceManager();
    return [look](const QString& url) {
        if (look == nullptr || !look->hasResource(url)) return url;
        return look->resourcePath(url);
    };
}

}  // namespace
}  // namespace talvo::test
