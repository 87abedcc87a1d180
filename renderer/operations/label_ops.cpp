// Label texts, paging, text measures, localized texts and screen layouts.

#include <QByteArray>
#include <map>
#include <utility>

#include "description/text/text_lookup.h"
#include "renderer/layout_handler.h"
#include "renderer/operations/operation_support.h"
#include "renderer/rhmi_widget.h"
#include "widgets/core_widget.h"
#include "widgets/label_widget.h"
#include "widgets/resource_manager.h"

using renderer::FoundOrReport;
using renderer::TextArgument;
using vz_widgets::LabelWidget;

namespace {

// The first label of the name (the one built last).
LabelWidget* LabelIn(const RhmiWidget::Screen::LabelMap& labels, const QString& name) {
    return qobject_cast<LabelWidget*>(labels.value(name));
}

// Every label of the name: a screen may give several the same id.
QList<LabelWidget*> LabelsIn(const RhmiWidget::Screen::LabelMap& labels, const QString& name) {
    QList<LabelWidget*> found;
    for (QWidget* widget : labels.values(name))
        if (auto* label = qobject_cast<LabelWidget*>(widget)) found.append(label);
    return found;
}

void ShowText(LabelWidget* label, const QString& name, const QString& text) {
    label->setTextId(name);
    label->setLiteralText(text);
}

QString NotFoundText(const QString& name) {
    return QStringLiteral("Failed to find \"%1\" widget in any visible screen").arg(name);
}
QString LabelNotFoundText(const QString& name) {
    return QStringLiteral("Failed to find \"%1\" LabelWidget in any visible screen").arg(name);
}

// The texts handed back by the localized-text operations, one entry per key
// for the life of the process; an entry's data stays put until the next
// call with the same key.
std::map<QString, QByteArray>& TextCache() {
    static std::map<QString, QByteArray> cache;
    return cache;
}
std::map<std::pair<QString, int>, QByteArray>& PluralCache() {
    static std::map<std::pair<QString, int>, QByteArray> cache;
    return cache;
}

}  // namespace

int RhmiWidget::applyLabelText(const QString& name, const QString& text) {
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        QList<LabelWidget*> labels = LabelsIn(screen->labels, name);
        if (labels.isEmpty()) labels = LabelsIn(screen->labelElements, name);
        for (LabelWidget* label : labels) ShowText(label, name, text);
        found = found || !labels.isEmpty();
        return false;
    });
    for (Screen* screen : remoteScreens) {
        for (LabelWidget* label : LabelsIn(screen->labels, name)) {
            ShowText(label, name, text);
            found = true;
        }
    }
    rememberedLabelTexts.insert(name, text);
    return FoundOrReport(found, QStringLiteral("LabelWidget not found"),
                         QStringLiteral("Failed to find \"%1\" LabelWidget in any visible screen").arg(name));
}

int RhmiWidget::setLabelText(const char* widget, int encoding, const char* text) {
    return applyLabelText(TextArgument(widget), renderer::EncodedTextArgument(text, encoding));
}

int RhmiWidget::setMaxLengthLabelText(const char* widget, int encoding, const char* text, int maximum) {
    QString decoded = renderer::EncodedTextArgument(text, encoding);
    if (maximum >= 0 && maximum < decoded.size()) decoded.truncate(maximum);
    return applyLabelText(TextArgument(widget), decoded);
}

int RhmiWidget::setLabelPagingMode(const char* widget, std::uint8_t mode) {
    static const char* const kModes[] = {"StandardPaging", "ContinuousLoop", "StopAtLastPage", "UserControlled"};
    const QString name = TextArgument(widget);
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        for (LabelWidget* label : LabelsIn(screen->labels, name)) {
            if (mode < 4) label->setPagingMode(QLatin1String(kModes[mode]));
            found = true;
        }
        return false;
    });
    return FoundOrReport(found, QStringLiteral("Widget not found setLabelPagingMode"), NotFoundText(name));
}

int RhmiWidget::labelNextPage(const char* widget) {
    const QString name = TextArgument(widget);
    const bool found = renderer::ChangeEveryWidget<LabelWidget>(*this, &Screen::labels, name, [](LabelWidget* label) { label->requestNextPage(); });
    return FoundOrReport(found, QStringLiteral("Widget not found labelNextPage"), NotFoundText(name));
}

int RhmiWidget::labelPreviousPage(const char* widget) {
    const QString name = TextArgument(widget);
    const bool found = renderer::ChangeEveryWidget<LabelWidget>(*this, &Screen::labels, name, [](LabelWidget* label) { label->requestPreviousPage(); });
    return FoundOrReport(found, QStringLiteral("Widget not found labelPreviousPage"), NotFoundText(name));
}

int RhmiWidget::labelResetPaging(const char* widget) {
    const QString name = TextArgument(widget);
    const bool found = renderer::ChangeEveryWidget<LabelWidget>(*this, &Screen::labels, name, [](LabelWidget* label) { label->resetPaging(); });
    return FoundOrReport(found, QStringLiteral("Widget not found labelResetPaging"), NotFoundText(name));
}

int RhmiWidget::setPagingInterval(int intervalMs) {
    // Kept for the labels built later, so the call holds also before any
    // screen exists.
    pagingInterval = intervalMs;
    forEachLoadedScreen([intervalMs](Screen* screen) {
        for (QWidget* widget : screen->labels) {
            if (auto* label = qobject_cast<LabelWidget*>(widget)) {
                label->stopPaging();
                label->setPagingInterval(intervalMs);
            }
        }
        return false;
    });
    return 0;
}

int RhmiWidget::getLabelText(const char* widget, int* status, char* buffer, int bufferSize) {
    const QString name = TextArgument(widget);
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        LabelWidget* label = LabelIn(screen->labels, name);
        if (label == nullptr) return false;
        renderer::CopyTextOut(label->text(), buffer, bufferSize);
        if (status != nullptr) *status = 0;
        found = true;
        return true;
    });
    return FoundOrReport(found, QStringLiteral("Widget not found getLabelText"), LabelNotFoundText(name));
}

int RhmiWidget::getLabelTextByteSize(const char* widget, int* length) {
    const QString name = TextArgument(widget);
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        LabelWidget* label = LabelIn(screen->labels, name);
        if (label == nullptr) return false;
        // UTF-16 units, the same as bytes only for ASCII texts.
        if (length != nullptr) *length = label->text().size();
        found = true;
        return true;
    });
    return FoundOrReport(found, QStringLiteral("Widget not found getLabelTextByteSize"), LabelNotFoundText(name));
}

int RhmiWidget::getLabelTextWidth(const char* widget, int* width) {
    const QString name = TextArgument(widget);
    const bool found = renderer::ChangeEveryWidget<LabelWidget>(*this, &Screen::labels, name, [width](LabelWidget* label) {
        if (width != nullptr) *width = label->textWidth();
    });
    return FoundOrReport(found, QStringLiteral("getLabelTextWidth - ERROR"),
                         QStringLiteral("Failed to get label text width in LabelWidget \"%1\" in any visible screen")
                             .arg(name));
}

int RhmiWidget::getGroupLabelTextWidth(const char*, const char* label, int* width) {
    return getLabelTextWidth(label, width);
}

const char* RhmiWidget::getLocalizedText(const char* textId) {
    const QString id = TextArgument(textId);
    QByteArray& entry = TextCache()[id];
    entry = vzxml::TextById(id).toUtf8();
    return entry.constData();
}

const char* RhmiWidget::getLocalizedTextPlural(const char* textId, int count) {
    const QString id = TextArgument(textId);
    QByteArray& entry = PluralCache()[std::make_pair(id, count)];
    entry = vzxml::PluralTextForCount(id, count).toUtf8();
    return entry.constData();
}

int RhmiWidget::setLayout(const char* layout) {
    layoutHandler->setLayout(TextArgument(layout));
    return applyLayout(layout);
}

int RhmiWidget::applyLayout(const char* layout) {
    const QString name = TextArgument(layout);
    layoutName = name;
    if (firstDisplay == nullptr) return 0;

    auto* display = qobject_cast<core_widget::Widget*>(firstDisplay);
    core_widget::ResourceManager* manager =
        display != nullptr ? display->resourceManager() : core_widget::ResourceManager::defaultManager();
    manager->setLayout(name);
    const bool rightToLeft = IsWrapAnywhereLanguage(manager->language());
    const QString rtlSuffix = QStringLiteral("-RTL");
    const QString effective = rightToLeft ? name + rtlSuffix : name;

    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        auto move = [screen, &found](const QString& key, bool counts) {
            auto entry = screen->layouts.constFind(key);
            if (entry == screen->layouts.cend()) return;
            for (const auto& item : entry.value()) {
                item.first->move(item.second);
                found = found || counts;
            }
        };
        // Later moves win: the right-to-left variant over the plain layout
        // over the generic right-to-left one.
        if (rightToLeft) move(rtlSuffix, false);
        move(name, true);
        if (rightToLeft) move(effective, true);
        return false;
    });
    // Screens built later replay the layouts in this order, later moves
    // winning: a layout applied again wins over its earlier turn for every
    // widget that turn moved, so only its last turn is kept. The list holds
    // each name once, however often the screen logic applies it.
    appliedLayouts.removeAll(effective);
    appliedLayouts.append(effective);
    // With nothing built yet the layout waits for the screens to come. The
    // empty name puts widgets back where they were built: where no widget has
    // a layout, nothing needs to go back.
    if (loadedScreens.isEmpty() || name.isEmpty()) return 0;
    return FoundOrReport(found, QStringLiteral("Widget not found applyLayout"),
                         QStringLiteral("Failed to find \"%1\" layout in any visible widgets").arg(name));
}
