#include "widgets/core_widget.h"

#include <QEvent>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "widgets/debug_highlight.h"
#include "widgets/resource_manager.h"

namespace core_widget {

namespace {

const char* const kOverrideAlpha = "OverrideAlpha";

template <typename Action>
void ForEachWidgetChild(QWidget* parent, Action action) {
    for (QObject* child : parent->children())
        if (auto* widget = qobject_cast<Widget*>(child)) action(widget);
}

}  // namespace

Widget::Widget(QWidget* parent) : QWidget(parent, Qt::WindowFlags()) {}

void Widget::setVisible(bool visible) { QWidget::setVisible(visible); }

void Widget::setAlpha(std::uint32_t alpha) {
    if (alpha == mAlpha) return;
    mAlpha = alpha;
    if (alphaControlsVisibility()) setVisible(alpha != 0);
    emit alphaChanged(alpha);
    onAlphaChanged(alpha);
}

void Widget::setFocused(bool focus) {
    if (focus == mFocus) return;
    mFocus = focus;
    emit focusChanged(focus);
    onFocusChanged(focus);
}

double Widget::effectiveOpacity() const {
    if (property(kOverrideAlpha).toBool()) return 1.0;
    return mAlpha / 100.0;
}

ResourceManager* Widget::resourceManager() const {
    if (auto* parentWidget = qobject_cast<Widget*>(parent())) return parentWidget->resourceManager();
    return ResourceManager::defaultManager();
}

bool Widget::stretchImages() const {
    // Plain Qt widgets between (a list's viewport, say) do not hide the display.
    for (QWidget* above = parentWidget(); above != nullptr; above = above->parentWidget())
        if (auto* widget = qobject_cast<Widget*>(above)) return widget->stretchImages();
    const ResourceManager* manager = resourceManager();
    return manager != nullptr && manager->stretchImages();
}

void Widget::onAlphaChanged(std::uint32_t) { update(); }

void Widget::onFocusChanged(bool) { update(); }

void Widget::refreshTheme() {
    ForEachWidgetChild(this, [](Widget* child) { child->refreshTheme(); });
    update();
}

void Widget::refreshLanguage() {
    ForEachWidgetChild(this, [](Widget* child) { child->refreshLanguage(); });
    update();
}

bool Widget::highlightPen(PenPair& pens) const {
    const bool enabled = DebugHighlightEnabled();
    if (enabled) {
        pens.first = QPen(QBrush(Qt::red), 3, Qt::DashDotDotLine);
        pens.second = QPen(QBrush(Qt::red), 3);
    }
    return enabled;
}

bool Widget::highlightPenIn(PenPair& pens, const QColor& colour) const {
    const bool enabled = Widget::highlightPen(pens);
    if (enabled) {
        pens.first.setColor(colour);
        pens.second.setColor(colour);
    }
    return enabled;
}

void Widget::showAllChildren() {
    setProperty(kOverrideAlpha, true);
    setVisible(true);
    ForEachWidgetChild(this, [](Widget* child) {
        child->setProperty(kOverrideAlpha, true);
        child->showAllChildren();
    });
    update();
}

void Widget::applyZOrder() {
    std::vector<Widget*> stack;
    ForEachWidgetChild(this, [&stack](Widget* child) { stack.push_back(child); });
    if (stack.size() < 2) return;
    std::stable_sort(stack.begin(), stack.end(), [](const Widget* a, const Widget* b) {
        return a->property("ZOrder").toInt() > b->property("ZOrder").toInt();
    });
    stack.front()->raise();
    for (std::size_t i = 1; i < stack.size(); ++i) stack[i]->stackUnder(stack[i - 1]);
}

void Widget::paintDebugHighlight() {
    PenPair pens;
    if (!highlightPen(pens)) return;
    PlixPainter painter(this);
    painter.setPen(pens.first);
    painter.drawHighlightRect();
    painter.drawSizeLabel();
    painter.drawZOrderTag();
}

void Widget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    paintDebugHighlight();
}

void Widget::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::ParentChange:
            refreshTheme();
            refreshLanguage();
            break;
        case QEvent::LanguageChange:
            refreshLanguage();
            break;
        case QEvent::ThemeChange:
            refreshTheme();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

}  // namespace core_widget
