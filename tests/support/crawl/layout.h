#pragma once
// Where the words and the controls of shown screens are drawn on their
// display, measured as the renderer draws them (the ink of each text as its
// label or list row lays it out: its font, wrapping, eliding, alignment and
// direction), and the crawl's rule over them in every language the program
// serves: no visible text is drawn over another or over a control it does
// not stand on ("overlap"), and no word lies outside the button it stands
// on, nor does a label beside a radio button or check box stand beside
// another one than in English ("outside").

#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "renderer/rhmi_widget.h"
#include "text/display_languages.h"
#include "widgets/core_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_data_adapter.h"
#include "widgets/list_widget.h"
#include "widgets/screen_widget.h"

namespace talvo::test {

// A widget's place on a shown screen: the ids of the widgets that hold it.
inline QString PlaceOf(const QWidget* widget, const RhmiWidget::Screen* screen) {
    QString path;
    for (const QObject* up = widget; up != nullptr && up != screen->screenWidget->parent(); up = up->parent())
        path.prepend(QLatin1Char('/') + up->property("id").toString());
    return path;
}

// Where a widget is painted among the others of its display: the index of
// each widget that holds it among its siblings, from the display down (one
// painted later lies over one painted before).
inline std::vector<int> PaintOrderOf(const QWidget* widget, const QWidget* host) {
    std::vector<int> order;
    for (const QWidget* up = widget; up != nullptr && up != host; up = up->parentWidget()) {
        const QWidget* parent = up->parentWidget();
        order.insert(order.begin(), parent == nullptr ? 0 : parent->children().indexOf(const_cast<QWidget*>(up)));
    }
    return order;
}

// A text drawn: its words, its ink and its box on the display, and what the
// crawl calls it (its screen and its widget, or "list/row/element").
struct DrawnWord {
    QString text;
    QRect ink, box;
    std::string screen, control;
    std::vector<int> order;
};
// A picture drawn as a control (a button face, a check box, a radio button,
// a switch, a close X, an arrow, a key) or one that takes a touch.
// A picture that may hide what lies under it: its pixels as drawn.
struct DrawnCover {
    QRect rect;
    QPixmap picture;
    bool stretched = false;  // drawn at the rectangle's size, else at its own
    double opacity = 1;
    std::vector<int> order;
    QRect shown;  // the part of the rectangle that its holders let show
    // The alpha of the picture's pixel drawn at the point of the rectangle.
    int alphaAt(const QPoint& at) const {
        QPoint in = at;
        if (stretched && rect.width() > 0 && rect.height() > 0)
            in = QPoint(at.x() * picture.width() / rect.width(), at.y() * picture.height() / rect.height());
        if (in.x() < 0 || in.y() < 0 || in.x() >= picture.width() || in.y() >= picture.height()) return 0;
        return qAlpha(picture.copy(QRect(in, QSize(1, 1))).toImage().pixel(0, 0));
    }
};
struct DrawnControl {
    QRect rect;
    std::string screen, control;
    std::vector<int> order;
    DrawnCover look;  // its picture, where it draws something
};

// Where the words and the controls of a shown screen are drawn on its
// display, by place: the ink of every text shown (its labels' and its list
// rows' label elements'), every other widget or row element drawn (buttons,
// cards, pictures: each a box a word can lie in) and, among them, the radio
// buttons and check boxes a label names; and for the crawl's rule the words
// with their boxes, the pictures drawn as controls and what covers.
struct DrawnLayout {
    std::map<QString, std::pair<QString, QRect>> words;  // place -> text, ink
    std::map<QString, QRect> boxes;
    std::map<QString, QRect> options;
    std::map<QString, DrawnWord> drawn;
    std::map<QString, DrawnControl> controls;
    std::vector<DrawnCover> covers;
};

// Paints a list as a grab of it does (its background, its children, the
// region of all of it), so that it records where its rows and their
// elements are, onto a pixel of the same kind of device: what lies outside
// the pixel is clipped away instead of drawn, and no picture of the whole
// list is made for nothing.
inline void RecordListRows(QWidget* list) {
    QPixmap pixel(1, 1);
    pixel.setDevicePixelRatio(list->devicePixelRatioF());
    pixel.fill(Qt::transparent);
    list->render(&pixel, QPoint(), QRegion(list->rect()),
                 QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
}

inline bool DrawnOn(QWidget* widget, QWidget* host) {
    if (!widget->isVisibleTo(host)) return false;
    for (QWidget* up = widget; up != nullptr && up != host; up = up->parentWidget())
        if (auto* drawn = qobject_cast<core_widget::Widget*>(up); drawn != nullptr && drawn->effectiveOpacity() <= 0)
            return false;
    return true;
}

// The part of the display where a widget can draw: its holders clip it.
inline QRect ClipOf(const QWidget* widget, QWidget* host) {
    QRect clip = host->rect();
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != host; up = up->parentWidget())
        clip &= QRect(up->mapTo(host, QPoint(0, 0)), up->size());
    return clip;
}

inline bool IsOption(const QString& id) {
    return id.contains(QLatin1String("radio"), Qt::CaseInsensitive) ||
           id.contains(QLatin1String("check"), Qt::CaseInsensitive);
}

// A picture drawn as a control, by its picture's name or its id (a knob's
// focus frame is drawn over a control, not as one; a transparent area that
// takes a touch draws nothing).
inline bool DrawnAsControl(const QString& url, const QString& id) {
    static const QRegularExpression control(
        QStringLiteral("(^|/)btn_|close|arrow|back(?!ground|drop)|check|radio|toggle|switch|keypad|launcher"),
        QRegularExpression::CaseInsensitiveOption);
    if (url.contains(QLatin1String("transparent")) || id.contains(QLatin1String("transparent")) ||
        url.contains(QLatin1String("focus"), Qt::CaseInsensitive) || id.endsWith(QLatin1String("focus"), Qt::CaseInsensitive))
        return false;
    return control.match(url).hasMatch() || control.match(id).hasMatch();
}

inline bool TakesTouchInput(const QVector<int>& numbers) {
    return std::any_of(numbers.begin(), numbers.end(), [](int n) { return n == 77 || n == 78 || n == 79 || n == 152; });
}

inline DrawnLayout LayoutOf(RhmiWidget::Screen* screen, QWidget* host) {
    DrawnLayout layout;
    const QRect display = host->rect();
    const auto small = [&](const QRect& rect) {
        return rect.width() * rect.height() * 2 < display.width() * display.height();
    };
    const std::string screenId = screen->screenWidget->property("id").toString().toStdString();
    const auto touched = [&](QWidget* widget) {
        for (auto it = screen->widgetInputs.constFind(widget); it != screen->widgetInputs.cend() && it.key() == widget;
             ++it)
            if (TakesTouchInput(it.value())) return true;
        return false;
    };
    for (auto* widget : screen->screenWidget->findChildren<core_widget::Widget*>()) {
        if (!DrawnOn(widget, host) || qobject_cast<vz_widgets::ListWidget*>(widget) != nullptr) continue;
        const QRect rect(widget->mapTo(host, QPoint(0, 0)), widget->size());
        const QString place = PlaceOf(widget, screen);
        const QString id = widget->property("id").toString();
        const QRect clip = ClipOf(widget, host);
        if (auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget)) {
            const QRect ink = label->drawnTextArea(false);
            if (!label->text().isEmpty() && label->width() > 1 && label->height() > 1 && !ink.isEmpty()) {
                layout.words[place] = {label->text(), ink.translated(rect.topLeft())};
                // As it is drawn now: with its focus style while it has the focus.
                const QRect shownInk = label->drawnTextArea(label->focus()).translated(rect.topLeft()) & clip;
                if (!shownInk.isEmpty())
                    layout.drawn[place] = {label->drawnText().simplified(), shownInk, rect, screenId, id.toStdString(),
                                           PaintOrderOf(label, host)};
            }
            continue;
        }
        QRect drawn = rect;
        if (auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget)) {
            // A picture is drawn at its own size from the widget's corner
            // unless its display stretches pictures to their widgets.
            const QPixmap picture = image->currentPixmap();
            if (picture.isNull()) continue;
            if (!image->stretchImages()) drawn = QRect(rect.topLeft(), picture.size()) & rect;
            if ((drawn & clip).width() > 1 && (drawn & clip).height() > 1) {
                layout.covers.push_back(
                    {drawn, picture, image->stretchImages(), image->effectiveOpacity(), PaintOrderOf(image, host),
                     drawn & clip});
                if (small(drawn) && (DrawnAsControl(image->currentImage().url, id) || touched(image)))
                    layout.controls[place] = {drawn & clip, screenId, id.toStdString(), PaintOrderOf(image, host),
                                              layout.covers.back()};
            }
        }
        if (!small(drawn) || drawn.width() <= 1 || drawn.height() <= 1) continue;
        layout.boxes[place] = drawn;
        if (IsOption(id)) layout.options[place] = drawn;
    }
    for (auto* list : screen->screenWidget->findChildren<vz_widgets::ListWidget*>()) {
        // The list by the name the crawl gives its rows.
        QString listName = list->property("id").toString();
        for (auto listed = screen->lists.cbegin(); listed != screen->lists.cend(); ++listed)
            if (listed.value() == list) listName = listed.key();
        vz_widgets::IListWidgetDataAdapter* rows = list->adapter();
        if (rows == nullptr || !DrawnOn(list, host)) continue;
        RecordListRows(list);  // a list records where its rows are as it paints them
        const QPoint origin = list->mapTo(host, QPoint(0, 0));
        const QRect shownPart(origin, list->size());
        const QString at = PlaceOf(list, screen);
        const std::vector<int> order = PaintOrderOf(list, host);
        for (const auto& [row, hits] : list->hits()) {
            const QPoint scrolled =
                rows->isVertical() ? QPoint(0, list->scrollOffset()) : QPoint(list->scrollOffset(), 0);
            const QPoint rowAt = origin + hits.rect.topLeft() - scrolled;
            for (std::uint32_t element = 0; element < rows->elementCount(row); ++element) {
                if (rows->elementOpacity(row, element) <= 0) continue;
                const QRect rect = rows->elementRect(row, element).translated(rowAt);
                if (!shownPart.contains(rect)) continue;
                const QString id = rows->elementId(row, element);
                const QString place = at + QStringLiteral("[%1]/").arg(row) + id;
                const std::string control = listName.toStdString() + "/" + std::to_string(row) + "/" + id.toStdString();
                if (rows->elementType(row, element) == 0) {
                    const QString text = rows->labelTextStyle(row, element).text;
                    const QRect ink = list->elementTextArea(row, element);
                    if (!text.isEmpty() && !ink.isEmpty()) {
                        layout.words[place] = {text, ink.translated(rect.topLeft())};
                        layout.drawn[place] = {text.simplified(), ink.translated(rect.topLeft()), rect, screenId, control,
                                               order};
                    }
                    continue;
                }
                // A row's picture is drawn at its own size from the element's corner.
                const QPixmap picture = rows->elementImage(row, element, false);
                if (picture.isNull()) continue;
                const QRect drawn(rect.topLeft(), picture.size());
                layout.boxes[place] = drawn;
                if (IsOption(id)) layout.options[place] = drawn;
                if (small(drawn) &&
                    !id.contains(QLatin1String("transparent")) &&
                    (DrawnAsControl(QString(), id) || !rows->elementContext(row, element).isEmpty() ||
                     rows->isElementFocusable(row, element)))
                    layout.controls[place] = {drawn, screenId, control, order, {drawn, picture, false, 1, order, drawn}};
            }
        }
    }
    return layout;
}

// The gap between two rectangles (0 where they meet).
inline int Gap(const QRect& a, const QRect& b) {
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return std::max(dx, dy);
}

// Whether a word stands beside a radio button or check box as its label: on
// its line and at most `most` pixels to either side of it, or under it.
inline bool Beside(const QRect& ink, const QRect& option, int most) {
    const bool sameLine = ink.top() <= option.bottom() && option.top() <= ink.bottom();
    const bool under = ink.top() > option.bottom() && ink.left() <= option.right() && option.left() <= ink.right();
    return (sameLine || under) && Gap(ink, option) <= most;
}

// The radio button or check box nearest to a word, and how far it is.
inline std::pair<QString, int> NearestOption(const DrawnLayout& layout, const QRect& ink) {
    std::pair<QString, int> nearest{QString(), std::numeric_limits<int>::max()};
    for (const auto& [place, rect] : layout.options)
        if (const int gap = Gap(ink, rect); gap < nearest.second) nearest = {place, gap};
    return nearest;
}

// The radio button or check box a word stands beside as its label in this
// layout: the nearest of those it is beside, or none.
inline QString OptionOf(const DrawnLayout& layout, const QRect& ink, int most) {
    QString own;
    int nearest = std::numeric_limits<int>::max();
    for (const auto& [place, rect] : layout.options)
        if (Beside(ink, rect, most) && Gap(ink, rect) < nearest) {
            own = place;
            nearest = Gap(ink, rect);
        }
    return own;
}

// The farthest a label stands from its radio button or check box.
constexpr int kOptionLabelGap = 32;

inline QString Where(const QRect& rect) {
    return QStringLiteral("%1,%2 %3 x %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// ---- the crawl's rule ----

// Everything the screens a display shows draw on it.
inline DrawnLayout DisplayLayout(const std::vector<RhmiWidget::Screen*>& screens, QWidget* host) {
    DrawnLayout all;
    for (RhmiWidget::Screen* screen : screens) {
        DrawnLayout one = LayoutOf(screen, host);
        all.words.insert(one.words.begin(), one.words.end());
        all.boxes.insert(one.boxes.begin(), one.boxes.end());
        all.options.insert(one.options.begin(), one.options.end());
        all.drawn.insert(one.drawn.begin(), one.drawn.end());
        all.controls.insert(one.controls.begin(), one.controls.end());
        all.covers.insert(all.covers.end(), one.covers.begin(), one.covers.end());
    }
    return all;
}

// Whether a point drawn at the paint order is hidden by a picture painted
// over it whose pixel there is opaque.
inline bool Covered(const DrawnLayout& layout, const QPoint& point, const std::vector<int>& order,
                    const std::vector<int>* besides = nullptr) {
    for (const DrawnCover& cover : layout.covers) {
        if (!(order < cover.order) || !cover.shown.contains(point) || cover.opacity < 0.9) continue;
        if (besides != nullptr && cover.order == *besides) continue;
        // A widget painted inside the one drawn (its child) lies over it.
        if (std::equal(cover.order.begin(), cover.order.end(), order.begin(),
                       order.begin() + std::min(order.size(), cover.order.size())) &&
            cover.order.size() < order.size())
            continue;
        if (cover.alphaAt(point - cover.rect.topLeft()) >= 230) return true;
    }
    return false;
}

// Whether what is drawn in the rectangle shows: not hidden whole under an
// opaque picture painted over it.
inline bool Shows(const DrawnLayout& layout, const QRect& rect, const std::vector<int>& order) {
    const QPoint points[] = {rect.center(), rect.topLeft() + QPoint(rect.width() / 4, rect.height() / 2),
                             rect.topLeft() + QPoint(3 * rect.width() / 4, rect.height() / 2)};
    return std::any_of(std::begin(points), std::end(points),
                       [&](const QPoint& point) { return !Covered(layout, point, order); });
}

// Whether two things drawn meet where a person sees them: somewhere in the
// rectangle they share, the one painted under is hidden by nothing but the
// other, and the other by nothing.
inline bool MeetShown(const DrawnLayout& layout, const QRect& a, const std::vector<int>& aOrder, const QRect& b,
                      const std::vector<int>& bOrder, const DrawnCover* bLook = nullptr) {
    const QRect both = a & b;
    if (both.width() <= 1 || both.height() <= 1) return false;
    const bool aUnder = aOrder < bOrder;
    const std::vector<int>& under = aUnder ? aOrder : bOrder;
    const std::vector<int>& over = aUnder ? bOrder : aOrder;
    const QPoint points[] = {both.center(), both.topLeft() + QPoint(both.width() / 4, both.height() / 4),
                             both.topLeft() + QPoint(3 * both.width() / 4, both.height() / 4),
                             both.topLeft() + QPoint(both.width() / 4, 3 * both.height() / 4),
                             both.topLeft() + QPoint(3 * both.width() / 4, 3 * both.height() / 4)};
    return std::any_of(std::begin(points), std::end(points), [&](const QPoint& point) {
        return !Covered(layout, point, under, &over) && !Covered(layout, point, over) &&
               (bLook == nullptr ||
                (bLook->shown.contains(point) && bLook->alphaAt(point - bLook->rect.topLeft()) >= 64));
    });
}

// The control a word stands on: the smallest of its own screen drawn under
// it whose picture holds the middle of the word's box, or none (a snack
// bar's words lie over the page's cards under it, not on them).
inline QString ControlUnder(const std::map<QString, const DrawnControl*>& controls, const DrawnWord& word) {
    QString on;
    long long least = std::numeric_limits<long long>::max();
    for (const auto& [place, control] : controls) {
        const long long area = static_cast<long long>(control->rect.width()) * control->rect.height();
        if (control->screen == word.screen && !(word.order < control->order) &&
            control->rect.contains(word.box.center()) && area < least) {
            on = place;
            least = area;
        }
    }
    return on;
}

// A fault of the layout rule: on the word's screen and control, in the
// languages named.
struct LayoutFault {
    std::string screen, control, check, text;
    std::set<std::uint32_t> languages;
};

// The faults of one layout of a display in one language, against the same
// display laid out in English (where a label stands beside its radio button
// or check box), each: key -> fault (its languages empty).
inline std::map<std::string, LayoutFault> LayoutFaultsOf(const DrawnLayout& shown, const DrawnLayout& english) {
    std::map<std::string, LayoutFault> faults;
    const auto fault = [&](const DrawnWord& word, const char* check, const QString& what) {
        const std::string text = QStringLiteral("\"%1\" %2").arg(word.text, what).toStdString();
        faults[word.screen + " " + word.control + " " + check + " " + text] = {word.screen, word.control, check, text, {}};
    };
    const auto named = [](const std::string& screen, const std::string& control) {
        return QString::fromStdString(control + " of " + screen);
    };
    std::vector<const DrawnWord*> seen;
    for (const auto& [place, word] : shown.drawn)
        if (Shows(shown, word.ink, word.order)) seen.push_back(&word);
    std::map<QString, const DrawnControl*> controls;
    for (const auto& [place, control] : shown.controls)
        if (Shows(shown, control.rect, control.order)) controls[place] = &control;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const DrawnWord& word = *seen[i];
        // Over another text: the one painted later is drawn over the other.
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            const DrawnWord& other = *seen[j];
            if (!MeetShown(shown, word.ink, word.order, other.ink, other.order)) continue;
            const bool later = word.order > other.order;
            const DrawnWord& over = later ? word : other;
            const DrawnWord& under = later ? other : word;
            fault(over, "overlap",
                  QStringLiteral("is drawn over \"%1\" (%2)").arg(under.text, named(under.screen, under.control)));
        }
        // Over a control it does not stand on.
        const QString on = ControlUnder(controls, word);
        for (const auto& [place, control] : controls)
            if (!control->rect.contains(word.box.center()) &&
                MeetShown(shown, word.ink, word.order, control->rect, control->order, &control->look))
                fault(word, "overlap",
                      QStringLiteral("is drawn over the control %1, which it does not stand on")
                          .arg(named(control->screen, control->control)));
        // Outside the button it stands on: its box or its ink.
        if (!on.isEmpty() && controls.count(on) != 0) {
            const DrawnControl& button = *controls.at(on);
            if (!button.rect.contains(word.box))
                fault(word, "outside",
                      QStringLiteral("has a box that spills outside its button %1").arg(named(button.screen, button.control)));
            else if (!button.rect.contains(word.ink))
                fault(word, "outside",
                      QStringLiteral("is drawn outside its button %1").arg(named(button.screen, button.control)));
        }
    }
    // A label beside a radio button or check box of its screen in English
    // stands beside the same one, nearer to it than to any other, where
    // both show.
    const auto ofScreen = [](const DrawnLayout& layout, const std::string& screen) {
        DrawnLayout own;
        for (const auto& [place, option] : layout.options) {
            const auto control = layout.controls.find(place);
            const auto order = control == layout.controls.end() ? std::vector<int>() : control->second.order;
            if (place.section(QLatin1Char('/'), 1, 1).toStdString() == screen &&
                (control == layout.controls.end() || Shows(layout, option, order)))
                own.options[place] = option;
        }
        return own;
    };
    std::map<std::string, std::pair<DrawnLayout, DrawnLayout>> optionsOf;  // screen -> in English, shown
    for (const auto& [place, word] : english.drawn) {
        const auto there = shown.drawn.find(place);
        if (there == shown.drawn.end() || !Shows(english, word.ink, word.order) ||
            !Shows(shown, there->second.ink, there->second.order))
            continue;
        const std::string screen = place.section(QLatin1Char('/'), 1, 1).toStdString();
        if (optionsOf.count(screen) == 0) optionsOf[screen] = {ofScreen(english, screen), ofScreen(shown, screen)};
        const DrawnLayout& englishOptions = optionsOf[screen].first;
        const DrawnLayout& shownOptions = optionsOf[screen].second;
        const QString own = OptionOf(englishOptions, word.ink, kOptionLabelGap);
        const auto ownThere = shownOptions.options.find(own);
        if (own.isEmpty() || ownThere == shownOptions.options.end()) continue;
        const auto nearest = NearestOption(shownOptions, there->second.ink);
        if (!Beside(there->second.ink, ownThere->second, kOptionLabelGap) || nearest.first != own) {
            const auto name = [&](const QString& option) {
                const auto control = shown.controls.find(option);
                return control == shown.controls.end() ? option : named(control->second.screen, control->second.control);
            };
            fault(there->second, "outside",
                  nearest.first == own
                      ? QStringLiteral("stands %1 px away from its own %2").arg(nearest.second).arg(name(own))
                      : QStringLiteral("stands away from its own %1, beside %2").arg(name(own), name(nearest.first)));
        }
    }
    return faults;
}

// The rule over what the displays show now, in every language the program
// serves: each language chosen in turn as the program chooses it (choose
// settles what it brings), every display laid out and measured, and English
// chosen again at the end. `shown` gives each display with the screens it
// shows. The faults, each with the languages it shows in.
inline std::vector<LayoutFault> LayoutFaultsInEveryLanguage(
    const std::function<std::vector<std::pair<QWidget*, std::vector<RhmiWidget::Screen*>>>()>& shown,
    const std::function<void(std::uint8_t)>& choose) {
    std::map<std::string, LayoutFault> faults;
    std::vector<DrawnLayout> english;
    for (const auto& [host, screens] : shown()) english.push_back(DisplayLayout(screens, host));
    for (const std::uint32_t language : SupportedDisplayLanguages()) {
        if (language != 0) choose(static_cast<std::uint8_t>(language));
        std::size_t index = 0;
        for (const auto& [host, screens] : shown()) {
            const DrawnLayout layout = language == 0 ? english[index] : DisplayLayout(screens, host);
            const DrawnLayout& reference = index < english.size() ? english[index] : layout;
            for (auto& [key, found] : LayoutFaultsOf(layout, reference)) {
                LayoutFault& kept = faults.emplace(key, found).first->second;
                kept.languages.insert(language);
            }
            ++index;
        }
    }
    choose(0);
    std::vector<LayoutFault> out;
    for (auto& [key, found] : faults) {
        QStringList names;
        for (const std::uint32_t language : found.languages) names << QString::number(language);
        found.text += (found.languages.size() == 1 ? " in language " : " in languages ") +
                      names.join(QStringLiteral(", ")).toStdString();
        out.push_back(found);
    }
    return out;
}

}  // namespace talvo::test
