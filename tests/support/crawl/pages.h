#pragma once
// The rules of what a page shows, as the crawl of the sample car (fixture.h)
// looks at each page it meets (checkPage), each named by the fault it
// prints: words (a text id, a format or a state text shown in place of
// words; a button without words), question (a question without two answers
// besides leaving; an offer to try again without the button that does),
// dead (a picture drawn as a control that takes no touch where it is drawn).

#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "renderer/rhmi_widget.h"
#include "support/crawl/looks.h"
#include "support/crawl/targets.h"
#include "support/crawl/touches.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"

namespace talvo::test {
namespace {

// A fault of a page: the screen, the control ("*": the page), the check and
// its text.
struct CrawlPageFault {
    std::string screen, control, check, text;
};

// The words a screen shows, by widget: its labels, and its lists' rows by
// "<list>/<row>/<element>".
inline std::vector<std::pair<std::string, QString>> CrawlTextsOf(RhmiWidget::Screen* screen, QWidget* host) {
    std::vector<std::pair<std::string, QString>> texts;
    for (QWidget* widget : screen->labels.values() + screen->labelElements.values())
        if (auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget); label && !CrawlLook(label, host).empty())
            texts.emplace_back(label->property("id").toString().toStdString(), label->drawnText().simplified());
    for (auto it = screen->lists.cbegin(); it != screen->lists.cend(); ++it) {
        auto* list = qobject_cast<vz_widgets::ListWidget*>(it.value());
        if (list == nullptr || !list->isVisibleTo(host) || list->adapter() == nullptr) continue;
        for (std::uint32_t row = 0; row < list->adapter()->rowCount(); ++row)
            for (const auto& [element, text] : CrawlRowTexts(list->adapter(), row))
                texts.emplace_back(it.key().toStdString() + "/" + std::to_string(row) + "/" + element,
                                   QString::fromStdString(text));
    }
    return texts;
}

// words: a plain button picture needs words on it (or a symbol), on the
// centre display.
inline std::vector<CrawlPageFault> CrawlButtonWordsFaults(RhmiWidget::Screen* screen, QWidget* host) {
    std::vector<CrawlPageFault> faults;
    for (auto it = screen->widgetInputs.cbegin(); it != screen->widgetInputs.cend(); ++it) {
        auto* image = qobject_cast<vz_widgets::ImageWidget*>(it.key());
        if (image == nullptr || CrawlLook(image, host).empty()) continue;
        const QString url = image->currentImage().url;
        if ((url == QStringLiteral("btn_normal.png") || url == QStringLiteral("btn_pressed.png")) &&
            CrawlWordsOn(screen, image, host).empty() && !CrawlIconOn(screen, image, host))
            faults.push_back({CrawlIdOf(screen), image->property("id").toString().toStdString(), "words",
                              "a button without words"});
    }
    return faults;
}

// words: a text id, a format or a state text shown in place of words, on
// every display.
inline std::vector<CrawlPageFault> CrawlWordsFaults(const std::string& id,
                                                    const std::vector<std::pair<std::string, QString>>& texts) {
    static const QRegularExpression raw(QStringLiteral(
        "_csm\\b|\\bTXT_|^<.*>$|%[0-9]*[sdifu]\\b|%[0-9]\\b|%[0-9]+\\$|\\{[0-9]+\\}|\\bState [0-9]+\\b|"
        "^[A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+$"));
    std::vector<CrawlPageFault> faults;
    for (const auto& [widget, text] : texts)
        if (raw.match(text).hasMatch())
            faults.push_back({id, widget, "words", "shows \"" + text.toStdString() + "\" in place of words"});
    return faults;
}

// question: a question needs two controls that answer it besides those that
// only leave (the close X, Exit, a tap beside a dialog); words that say to
// try again need the control that does, on the centre display.
inline std::vector<CrawlPageFault> CrawlQuestionFaults(const std::string& id,
                                                       const std::vector<std::pair<std::string, QString>>& texts,
                                                       const std::vector<CrawlTarget>& all) {
    static const QRegularExpression tryAgain(QStringLiteral("\\btry again\\b"), QRegularExpression::CaseInsensitiveOption);
    std::vector<CrawlPageFault> faults;
    bool question = false, offersTryAgain = false;
    std::string asked;
    for (const auto& [widget, text] : texts) {
        if (text.endsWith('?') && !question) asked = text.toStdString();
        question = question || text.endsWith('?');
        offersTryAgain = offersTryAgain || text.compare(QStringLiteral("Try again"), Qt::CaseInsensitive) == 0;
    }
    int answers = 0;
    bool tryAgainButton = false;
    for (const CrawlTarget& target : all) {
        if (target.screenId != id || target.kind != CrawlTarget::Tap) continue;
        if (tryAgain.match(QString::fromStdString(target.words)).hasMatch()) tryAgainButton = true;
        const QString key = QString::fromStdString(target.key);
        if (key.contains(QStringLiteral("close"), Qt::CaseInsensitive) ||
            key.contains(QStringLiteral("exit"), Qt::CaseInsensitive) ||
            key.contains(QStringLiteral("Dismiss"), Qt::CaseInsensitive) || target.words == "Exit")
            continue;
        ++answers;
    }
    if (question && answers < 2)
        faults.push_back({id, "*", "question",
                          "asks \"" + asked + "\" and offers " + std::to_string(answers) +
                              " control to answer it besides leaving"});
    if (offersTryAgain && !tryAgainButton)
        faults.push_back({id, "*", "question", "says to try again and offers no control that tries again"});
    return faults;
}

// A picture drawn as a control (a close X, an arrow, a check box, a
// radio button, a switch, a key, a button face: known by its picture or
// its id) takes a touch where it is drawn, unless it is drawn greyed.
// dead: one that takes none; shown is every screen the displays show.
inline std::vector<CrawlPageFault> CrawlDeadFaults(RhmiWidget::Screen* screen, QWidget* host,
                                                   const std::vector<RhmiWidget::Screen*>& shown) {
    std::vector<CrawlPageFault> faults;
    static const QRegularExpression control(
        QStringLiteral("^btn_|close|arrow|back(?!ground|drop)|check|radio|toggle|switch|keypad"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression greyed(QStringLiteral("disabled|inactive|greyed|dimmed"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto takesTouch = [&](QWidget* widget) {
        for (QWidget* w = widget; w != nullptr && w != host; w = w->parentWidget()) {
            if (qobject_cast<vz_widgets::ListWidget*>(w) != nullptr) return true;
            for (RhmiWidget::Screen* one : shown) {
                const auto inputs = one->widgetInputs.constFind(w);
                if (inputs != one->widgetInputs.cend() && (CrawlTakesTouch(*inputs) || CrawlTakesDrag(*inputs))) return true;
            }
        }
        return false;
    };
    for (QWidget* widget : screen->images) {
        auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget);
        if (image == nullptr || CrawlLook(image, host).empty() || image->width() < 8 || image->height() < 8) continue;
        const QString url = image->currentImage().url;
        const QString id = image->property("id").toString();
        // A knob's focus frame is drawn over a control, not as one.
        if (url.isEmpty() || greyed.match(url).hasMatch() || url.contains(QStringLiteral("transparent")) ||
            id.endsWith(QStringLiteral("focus"), Qt::CaseInsensitive) ||
            (!control.match(url).hasMatch() && !control.match(id).hasMatch()))
            continue;
        const QPoint middle = image->mapTo(host, image->rect().center());
        QWidget* top = host->childAt(middle);
        // Under another page (a dialog over it) a control takes no touch.
        if (top == nullptr || takesTouch(top) || !screen->screenWidget->isAncestorOf(top)) continue;
        // Covered by another picture of the page that takes no touch
        // either: the one on top is looked at by itself.
        if (top != image && !image->isAncestorOf(top) && qobject_cast<vz_widgets::ImageWidget*>(top) != nullptr)
            continue;
        faults.push_back({CrawlIdOf(screen), id.toStdString(), "dead",
                          "drawn as a control (" + url.toStdString() + ") and takes no touch where it is drawn"});
    }
    return faults;
}

}  // namespace
}  // namespace talvo::test
