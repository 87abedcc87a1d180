#pragma once
// How the controls and the words of shown screens look, measured on their
// pixels as the renderer draws them, and the crawl's rules over them:
//   look      a control keeps its picture in every look it can take:
//             pressed by a finger, framed by the knob's focus, greyed. No
//             glyph of its own picture is lost (the strokes that stand out
//             from its ground still stand out where they are, pressed or
//             framed of their own lightness), and a check box, a radio
//             button or a chosen button shows its own state in each of
//             them (ControlKeepsItsPicture). The touch crawl judges the
//             pressed and greyed looks of the controls of every page
//             (PressedAndGreyedLookFaults), the knob crawl the framed look
//             of each control its frame stands on (FramedLookFaults).
//   contrast  every text shown stands out from what is drawn under it:
//             its strokes against the ground around them at a contrast of
//             at least 3:1 (TextStandsOut), on every display, in the
//             Default and the Night skin (the touch crawl, TextFaults) and
//             in the framed look of the controls (the knob crawl).
// Each fault names its screen, its control (a widget's id, or
// "list/row/element") and the rule's function.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "renderer/host/head_up_look.h"
#include "renderer/rhmi_widget.h"
#include "services/hmi_services.h"
#include "support/crawl/layout.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/resource_manager.h"

namespace talvo::test {

// The looks a control takes besides its own.
enum class ControlLook { Pressed, Framed, Greyed };
inline const char* ControlLookName(ControlLook look) {
    switch (look) {
    case ControlLook::Pressed:
        return "pressed";
    case ControlLook::Framed:
        return "framed";
    default:
        return "greyed";
    }
}

// A picture as a widget draws it in a rectangle of `size` over `under`: at
// its own size from the corner (what lies beyond the rectangle cut off), or
// stretched to the rectangle.
inline QImage AsDrawn(const QPixmap& picture, const QSize& size, bool stretched, const QColor& under) {
    QImage drawn(size, QImage::Format_ARGB32);
    drawn.fill(under);
    QPainter painter(&drawn);
    if (stretched)
        painter.drawPixmap(QRect(QPoint(0, 0), size), picture);
    else
        painter.drawPixmap(0, 0, picture);
    painter.end();
    return drawn;
}

namespace looks_detail {

inline int Lightness(QRgb colour) { return (299 * qRed(colour) + 587 * qGreen(colour) + 114 * qBlue(colour)) / 1000; }

inline int ColourDistance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return static_cast<int>(std::lround(std::sqrt(static_cast<double>(dr * dr + dg * dg + db * db))));
}

inline int Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

inline QRgb MedianColour(const std::vector<QRgb>& colours) {
    std::vector<int> r, g, b;
    for (QRgb colour : colours) {
        r.push_back(qRed(colour));
        g.push_back(qGreen(colour));
        b.push_back(qBlue(colour));
    }
    return qRgb(Median(r), Median(g), Median(b));
}

// The relative luminance of a colour as a screen shows it (sRGB).
inline double Luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

// A stroke stands out from the ground of a picture by this much lightness.
constexpr int kStroke = 64;

}  // namespace looks_detail

// The contrast of two colours as a screen shows them, from 1 (the same) to 21.
inline double ContrastRatio(QRgb a, QRgb b) {
    const double la = looks_detail::Luminance(a), lb = looks_detail::Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The rule on a control drawn in its own look and in another it takes, the
// two drawings of one size: "" when the other look keeps the picture, else
// what it loses. Its inside is compared (a band at the edges, where a frame
// or a ring is drawn, left out): the glyph of its own look is the pixels
// whose lightness stands out from the ground of the picture (the inside's
// middle lightness); in the other look each of them must still stand out
// from its ground there (what it draws where the own look has its ground),
// framed or pressed of its own lightness too (greyed its colours are
// dimmed), three of four at least. An option (a check box, a radio button, a
// chosen button) shows its own state framed and pressed: its inside as in
// its own look, colour by colour, within a small difference.
inline std::string ControlKeepsItsPicture(const QImage& own, const QImage& other, ControlLook look, bool option) {
    using namespace looks_detail;
    if (own.size() != other.size() || own.width() < 8 || own.height() < 8) return std::string();
    const int margin = std::max(2, std::min(own.width(), own.height()) / 8);
    const QRect inside(margin, margin, own.width() - 2 * margin, own.height() - 2 * margin);
    std::vector<int> ownLight, otherLight;
    long long distance = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = own.pixel(x, y), b = other.pixel(x, y);
            ownLight.push_back(Lightness(a));
            otherLight.push_back(Lightness(b));
            distance += ColourDistance(a, b);
        }
    const long long area = static_cast<long long>(ownLight.size());
    if (option && look != ControlLook::Greyed && distance > 40 * area)
        return std::string("shows another state ") + ControlLookName(look) + " than its own: its inside differs by " +
               std::to_string(distance / area) + " in colour on average";
    const int ownGround = Median(ownLight);
    // The other look's ground: what it draws where the own look has its
    // ground (a ring or a frame it adds is no ground).
    std::vector<int> otherUnderGround;
    for (long long p = 0; p < area; ++p)
        if (std::abs(ownLight[p] - ownGround) <= kStroke) otherUnderGround.push_back(otherLight[p]);
    const int otherGround = otherUnderGround.empty() ? ownGround : Median(otherUnderGround);
    long long glyph = 0, kept = 0;
    for (long long p = 0; p < area; ++p) {
        if (std::abs(ownLight[p] - ownGround) <= kStroke) continue;
        ++glyph;
        // Still a stroke of the other look, standing out from its ground;
        // framed or pressed, of its own lightness too.
        if (std::abs(otherLight[p] - otherGround) > kStroke / 2 &&
            (look == ControlLook::Greyed || std::abs(otherLight[p] - ownLight[p]) <= kStroke))
            ++kept;
    }
    if (glyph < std::max<long long>(8, area / 100) || kept * 4 >= glyph * 3) return std::string();
    return std::string("loses its glyph ") + ControlLookName(look) + ": " + std::to_string(kept) + " of the " +
           std::to_string(glyph) + " pixels of its strokes keep their " +
           (look == ControlLook::Greyed ? "place" : "lightness");
}

// The rule on a text drawn on a display: its pixels in the box of its ink,
// the ground their middle colour (the strokes are the fewer), the strokes
// the tenth of them that stand out most from it. The contrast, and whether
// it is at least 3:1.
inline double TextContrast(const QImage& ink) {
    using namespace looks_detail;
    std::vector<QRgb> pixels;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x) pixels.push_back(ink.pixel(x, y));
    if (pixels.empty()) return 21;
    const QRgb roughGround = MedianColour(pixels);
    std::sort(pixels.begin(), pixels.end(),
              [&](QRgb a, QRgb b) { return ColourDistance(a, roughGround) < ColourDistance(b, roughGround); });
    const std::size_t tenth = std::max<std::size_t>(1, pixels.size() / 10);
    const QRgb strokes = MedianColour(std::vector<QRgb>(pixels.end() - static_cast<long>(tenth), pixels.end()));
    const QRgb ground = MedianColour(std::vector<QRgb>(pixels.begin(), pixels.begin() + static_cast<long>(pixels.size() / 2)));
    return ContrastRatio(strokes, ground);
}
constexpr double kLeastTextContrast = 3.0;
inline bool TextStandsOut(const QImage& ink) { return TextContrast(ink) >= kLeastTextContrast; }

// The skin the Nightfall trim brings with the Default theme.
constexpr const char* kNightSkin = "Default_VNightfall";

// A fault of the rules: on its screen and control.
struct LookFault {
    std::string screen, control, check, text;
};

namespace looks_detail {

// The colour around a rectangle of a display as drawn: what shows through
// a picture's transparent pixels. From the display drawn whole, or from
// the display itself (the band around the rectangle drawn alone).
inline QColor Around(const QImage& display, const QRect& rect, const QPoint& origin = QPoint()) {
    std::vector<QRgb> ring;
    const QRect band = rect.adjusted(-2, -2, 2, 2).translated(-origin) & display.rect();
    for (int x = band.left(); x <= band.right(); ++x)
        for (int y : {band.top(), band.bottom()}) ring.push_back(display.pixel(x, y));
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x : {band.left(), band.right()}) ring.push_back(display.pixel(x, y));
    return ring.empty() ? QColor(Qt::black) : QColor(MedianColour(ring));
}
inline QColor Around(QWidget* host, const QRect& rect) {
    const QRect band = rect.adjusted(-2, -2, 2, 2) & host->rect();
    return Around(host->grab(band).toImage(), rect, band.topLeft());
}

// The file of the greyed look of a picture, or of the own look of a greyed
// one ("" when its skin has none): "<name>_disabled.png" beside
// "<name>_normal.png" or "<name>.png".
inline QString GreyedSibling(const QString& url) {
    if (url.contains(QLatin1String("_disabled"))) return QString();
    QString greyed = url;
    if (greyed.contains(QLatin1String("_normal.png"))) return greyed.replace(QLatin1String("_normal.png"), QLatin1String("_disabled.png"));
    if (greyed.endsWith(QLatin1String(".png"))) return greyed.insert(greyed.size() - 4, QLatin1String("_disabled"));
    return QString();
}
inline std::vector<QString> OwnOfGreyed(const QString& url) {
    if (!url.contains(QLatin1String("_disabled"))) return {};
    QString normal = url, plain = url;
    return {normal.replace(QLatin1String("_disabled"), QLatin1String("_normal")),
            plain.replace(QLatin1String("_disabled"), QString())};
}

// Whether a control shows a state by its look: a check box or a radio button
// (by its id), a button or an icon drawn chosen or lit.
inline bool ShowsAState(const QString& id, const QString& url) {
    static const QRegularExpression chosen(QStringLiteral("btn_pressed|_selected|_active|_on\\b|_on_|_on\\.png"),
                                           QRegularExpression::CaseInsensitiveOption);
    return IsOption(id) || chosen.match(url).hasMatch();
}

}  // namespace looks_detail

// The faults of the rule on the looks a touch gives the controls of the
// screens a display shows, or that they take greyed: each picture drawn as a
// control or taking a touch (the image widgets and the list rows' pictures),
// its pressed look (a list row's picture under a finger) and its greyed look
// beside its own (by the file names of its skin: "_disabled").
inline std::vector<LookFault> PressedAndGreyedLookFaults(const std::vector<RhmiWidget::Screen*>& screens, QWidget* host) {
    using namespace looks_detail;
    std::vector<LookFault> faults;
    const QImage display = host->grab().toImage();
    const auto judge = [&](const std::string& screen, const std::string& control, core_widget::ResourceManager* skin,
                           const QRect& rect, bool stretched, const QString& ownUrl, const QPixmap& ownPicture) {
        const QColor under = Around(display, rect);
        const QImage own = AsDrawn(ownPicture, rect.size(), stretched, under);
        // Greyed: the control's greyed picture beside its own, or its own
        // beside the greyed one it shows.
        QString greyedUrl = GreyedSibling(ownUrl);
        QImage ownLook = own, greyed;
        if (!greyedUrl.isEmpty()) {
            const QPixmap picture = skin->hasResource(greyedUrl) ? skin->pixmap(greyedUrl) : QPixmap();
            if (!picture.isNull()) greyed = AsDrawn(picture, rect.size(), stretched, under);
        } else {
            for (const QString& url : OwnOfGreyed(ownUrl)) {
                const QPixmap picture = skin->hasResource(url) ? skin->pixmap(url) : QPixmap();
                if (picture.isNull()) continue;
                ownLook = AsDrawn(picture, rect.size(), stretched, under);
                greyed = own;
                greyedUrl = ownUrl;
                break;
            }
        }
        if (!greyed.isNull())
            if (const std::string lost = ControlKeepsItsPicture(ownLook, greyed, ControlLook::Greyed, false); !lost.empty())
                faults.push_back({screen, control, "look",
                                  "look (ControlKeepsItsPicture): " + lost + " (" + greyedUrl.toStdString() + ")"});
    };
    for (RhmiWidget::Screen* screen : screens) {
        const std::string screenId = screen->screenWidget->property("id").toString().toStdString();
        const DrawnLayout layout = LayoutOf(screen, host);
        for (auto* image : screen->screenWidget->findChildren<vz_widgets::ImageWidget*>()) {
            const QString id = image->property("id").toString();
            const QString place = PlaceOf(image, screen);
            if (layout.controls.count(place) == 0 || image->currentImage().empty()) continue;
            const QRect rect(image->mapTo(host, QPoint(0, 0)), image->size());
            judge(screenId, id.toStdString(), image->resourceManager(), rect, image->stretchImages(),
                  image->currentImage().url, image->currentPixmap());
        }
        for (auto* list : screen->screenWidget->findChildren<vz_widgets::ListWidget*>()) {
            auto* rows = dynamic_cast<vz_widgets::DynamicListDataAdapter*>(list->adapter());
            if (rows == nullptr || !DrawnOn(list, host)) continue;
            QString listName = list->property("id").toString();
            for (auto listed = screen->lists.cbegin(); listed != screen->lists.cend(); ++listed)
                if (listed.value() == list) listName = listed.key();
            const QPoint origin = list->mapTo(host, QPoint(0, 0));
            const QRect shownPart(origin, list->size());
            for (const auto& [row, hits] : list->hits()) {
                const QPoint scrolled =
                    rows->isVertical() ? QPoint(0, list->scrollOffset()) : QPoint(list->scrollOffset(), 0);
                for (const auto& hit : hits.elements) {
                    const std::uint32_t e = hit.element;
                    if (rows->elementType(row, e) != 1 || rows->elementOpacity(row, e) <= 0) continue;
                    const QRect rect = rows->elementRect(row, e).translated(origin + hits.rect.topLeft() - scrolled);
                    const QPixmap ownPicture = rows->elementImage(row, e, false);
                    if (!shownPart.contains(rect) || ownPicture.isNull()) continue;
                    const QString id = rows->elementId(row, e);
                    const std::string control = listName.toStdString() + "/" + std::to_string(row) + "/" + id.toStdString();
                    judge(screenId, control, list->resourceManager(), rect, false, rows->elementImageUrl(row, e),
                          ownPicture);
                    // Pressed by a finger, the element shows its focused
                    // look, as the list draws it.
                    if (rows->elementImage(row, e, true).cacheKey() == ownPicture.cacheKey()) continue;
                    const QPixmap drawn = list->elementLook(row, e, false), pressed = list->elementLook(row, e, true);
                    if (drawn.isNull() || pressed.isNull()) continue;
                    const QColor under = Around(display, rect);
                    if (const std::string lost = ControlKeepsItsPicture(
                            AsDrawn(drawn, rect.size(), false, under), AsDrawn(pressed, rect.size(), false, under),
                            ControlLook::Pressed, ShowsAState(id, rows->elementImageUrl(row, e)));
                        !lost.empty())
                        faults.push_back({screenId, control, "look", "look (ControlKeepsItsPicture): " + lost});
                }
            }
        }
    }
    return faults;
}

// The faults of the rule on the framed look of the controls the knob's
// frame stands on now on a display: every image widget drawing its focus
// picture against its own, and every picture of a list's focus row drawn in
// its focused look against its own.
inline std::vector<LookFault> FramedLookFaults(const std::vector<RhmiWidget::Screen*>& screens, QWidget* host) {
    using namespace looks_detail;
    std::vector<LookFault> faults;
    const auto around = [host](const QRect& rect) { return Around(host, rect); };
    for (RhmiWidget::Screen* screen : screens) {
        const std::string screenId = screen->screenWidget->property("id").toString().toStdString();
        for (auto* image : screen->screenWidget->findChildren<vz_widgets::ImageWidget*>()) {
            const vz_widgets::ImageRef normal = image->normalImage(), focus = image->focusImage();
            if (!image->focus() || focus.empty() || focus == normal || !(image->currentImage() == focus) ||
                !DrawnOn(image, host))
                continue;
            const QRect rect(image->mapTo(host, QPoint(0, 0)), image->size());
            const QColor under = around(rect);
            const QString id = image->property("id").toString();
            // Framed, as the widget draws itself.
            QImage framed(rect.size(), QImage::Format_ARGB32);
            framed.fill(under);
            {
                QPainter painter(&framed);
                image->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
            }
            if (const std::string lost = ControlKeepsItsPicture(
                    AsDrawn(image->resourceManager()->pixmap(normal.url, normal.skin), rect.size(), image->stretchImages(),
                            under),
                    framed, ControlLook::Framed, ShowsAState(id, normal.url));
                !lost.empty())
                faults.push_back({screenId, id.toStdString(), "look",
                                  "look (ControlKeepsItsPicture): " + lost + " (" + normal.url.toStdString() + " framed by " +
                                      focus.url.toStdString() + ")"});
        }
        for (auto* list : screen->screenWidget->findChildren<vz_widgets::ListWidget*>()) {
            auto* rows = dynamic_cast<vz_widgets::DynamicListDataAdapter*>(list->adapter());
            if (rows == nullptr || !DrawnOn(list, host) || list->focusRow() >= rows->rowCount()) continue;
            const std::uint32_t row = list->focusRow();
            const auto hits = list->hits().find(row);
            if (hits == list->hits().end()) continue;
            QString listName = list->property("id").toString();
            for (auto listed = screen->lists.cbegin(); listed != screen->lists.cend(); ++listed)
                if (listed.value() == list) listName = listed.key();
            const QPoint scrolled =
                rows->isVertical() ? QPoint(0, list->scrollOffset()) : QPoint(list->scrollOffset(), 0);
            for (std::uint32_t e = 0; e < rows->elementCount(row); ++e) {
                if (rows->elementType(row, e) != 1 || !list->elementFocusShown(row, e)) continue;
                if (rows->elementImage(row, e, true).cacheKey() == rows->elementImage(row, e, false).cacheKey()) continue;
                const QPixmap own = list->elementLook(row, e, false), framed = list->elementLook(row, e, true);
                if (own.isNull() || framed.isNull()) continue;
                const QRect rect = rows->elementRect(row, e).translated(list->mapTo(host, QPoint(0, 0)) +
                                                                        hits->second.rect.topLeft() - scrolled);
                const QColor under = around(rect);
                const QString id = rows->elementId(row, e);
                if (const std::string lost = ControlKeepsItsPicture(
                        AsDrawn(own, rect.size(), false, under), AsDrawn(framed, rect.size(), false, under),
                        ControlLook::Framed, ShowsAState(id, rows->elementImageUrl(row, e)));
                    !lost.empty())
                    faults.push_back({screenId, listName.toStdString() + "/" + std::to_string(row) + "/" + id.toStdString(),
                                      "look", "look (ControlKeepsItsPicture): " + lost});
            }
        }
    }
    return faults;
}

// The faults of the contrast rule on the texts the screens of a display
// show, not hidden under a picture, within `area` of the display (all of it
// when empty): each text's ink as the display draws it now.
inline std::vector<LookFault> TextFaults(const std::vector<RhmiWidget::Screen*>& screens, QWidget* host,
                                         const QRect& area = QRect()) {
    std::vector<LookFault> faults;
    const DrawnLayout layout = DisplayLayout(screens, host);
    const QRect within = area.isEmpty() ? host->rect() : area & host->rect();
    QImage drawn;
    for (const auto& [place, word] : layout.drawn) {
        const QRect ink = word.ink & within;
        if (ink.width() < 2 || ink.height() < 2 || !within.contains(word.ink.center()) ||
            !Shows(layout, word.ink, word.order))
            continue;
        if (drawn.isNull()) drawn = host->grab(within).toImage();
        const QImage pixels = drawn.copy(ink.translated(-within.topLeft()));
        if (TextStandsOut(pixels)) continue;
        const double contrast = TextContrast(pixels);
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.1f", contrast);
        faults.push_back({word.screen, word.control, "contrast",
                          "contrast (TextStandsOut): \"" + word.text.toStdString() + "\" stands out from what is under it " +
                              "at " + ratio + ":1, less than 3:1"});
    }
    return faults;
}

// The rules over a node of the touch crawl, on its first visit (the crawl
// of fixture.h calls it beside its layout's rule, which makes
// it a friend): the pressed and greyed looks of the controls of the centre
// display and the contrast of the words of every display, in the skin
// shown and in the Night skin (the Nightfall trim's, which the Android
// side's Default theme brings), the skin shown again after.
namespace {

template <class Crawl>
void CrawlCheckLooks(Crawl& crawl, const std::string& key) {
    if (!crawl.looksChecked.insert(key).second) return;
    vz::csm::HmiServices& services = vz::csm::HmiServices::instance();
    const std::string shown = core_widget::ResourceManager::defaultManager()->theme().toStdString();
    std::vector<std::string> skins{shown};
    if (shown != kNightSkin) skins.push_back(kNightSkin);
    std::map<std::string, std::pair<LookFault, std::set<std::string>>> found;  // fault -> it, the skins it shows in
    for (const std::string& skin : skins) {
        if (skin != shown) {
            services.setTheme(skin);
            crawl.settleAll();
        }
        for (int index : crawl.displays()) {
            const std::vector<RhmiWidget::Screen*> screens = crawl.shownScreens(index);
            // The head-up display's words as its display draws them: its
            // optics (off, dimmed) are the driver's setting, not its look.
            auto* optics = qobject_cast<host::HeadUpEffect*>(crawl.display(index)->graphicsEffect());
            if (optics != nullptr) optics->setEnabled(false);
            std::vector<LookFault> faults = TextFaults(screens, crawl.display(index));
            if (optics != nullptr) optics->setEnabled(true);
            if (index == 0)
                for (LookFault& fault : PressedAndGreyedLookFaults(screens, crawl.display(index)))
                    faults.push_back(fault);
            for (const LookFault& fault : faults) {
                auto& kept = found[fault.screen + " " + fault.control + " " + fault.text];
                kept.first = fault;
                kept.second.insert(skin);
            }
        }
    }
    if (shown != skins.back()) {
        services.setTheme(shown);
        crawl.settleAll();
    }
    for (const auto& [name, fault] : found) {
        std::string in;
        for (const std::string& skin : fault.second) in += (in.empty() ? "" : " and ") + skin;
        crawl.pageFault(fault.first.screen, fault.first.control, fault.first.check,
                        fault.first.text + ", on " + key + " in the " + in + " skin", key);
    }
}

}  // namespace
}  // namespace talvo::test
