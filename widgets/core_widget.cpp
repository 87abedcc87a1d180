/*
 * Carries alpha, focus, theme and language changes through a tree of widgets. Setters store the
 * new state, emit a signal and then call a virtual hook that repaints by default; refreshes run
 * down through the direct Widget children, while resource and stretch lookups climb the parents.
 * The "View All" mode keeps its state in dynamic properties on each widget: showAllChildren()
 * notes the old state before overriding it, setVisible() updates that note, and endShowAll()
 * restores from it and removes it.
 */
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
// Noted by showAllChildren: whether the widget was hidden, and its
// "OverrideAlpha" before.
const char* const kHiddenBeforeShowAll = "talvoHiddenBeforeShowAll";
const char* const kOverrideAlphaBeforeShowAll = "talvoOverrideAlphaBeforeShowAll";
// Set while showAllChildren and endShowAll change visibilities themselves.
bool gShowAllChanging = false;

// showAllChildren() reaches a child twice, once from the parent's loop and once in the child's own
// call. Without this early return the second pass would note the overridden state as the original
// one.
void NoteBeforeShowAll(QWidget* widget) {
    if (widget->property(kHiddenBeforeShowAll).isValid()) return;  // noted by an earlier one
    // isHidden() tells whether the widget itself is hidden, whereas isVisible() would also be
    // false under a hidden parent.
    widget->setProperty(kHiddenBeforeShowAll, widget->isHidden());
    widget->setProperty(kOverrideAlphaBeforeShowAll, widget->property(kOverrideAlpha).toBool());
}

template <typename Action>
void ForEachWidgetChild(QWidget* parent, Action action) {
    for (QObject* child : parent->children())
        if (auto* widget = qobject_cast<Widget*>(child)) action(widget);
}

}  // namespace

Widget::Widget(QWidget* parent) : QWidget(parent, Qt::WindowFlags()) {}

void Widget::setVisible(bool visible) {
    // While "View All" shows the widget, the application's choice is what
    // its end gives back.
    if (!gShowAllChanging && property(kHiddenBeforeShowAll).isValid()) setProperty(kHiddenBeforeShowAll, !visible);
    QWidget::setVisible(visible);
}

void Widget::setAlpha(std::uint32_t alpha) {
    if (alpha == mAlpha) return;
    // Stored before the signal goes out, so a slot that sets the same alpha again returns at once
    // instead of looping.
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
    // Dividing by 100.0 keeps the fraction: alpha 40 gives 0.4.
    return mAlpha / 100.0;
}

ResourceManager* Widget::resourceManager() const {
    // The call is virtual, so an ancestor that overrides it answers for the chain of Widgets below
    // it.
    if (auto* parentWidget = qobject_cast<Widget*>(parent())) return parentWidget->resourceManager();
    return ResourceManager::defaultManager();
}

// Each Widget passes the question to its nearest Widget ancestor, until an override answers or the
// topmost one reads the manager's flag; without a manager the answer is false.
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

// The pens are left untouched when highlighting is off, so a caller must check the result before
// using them.
bool Widget::highlightPen(PenPair& pens) const {
    const bool enabled = DebugHighlightEnabled();
    if (enabled) {
        pens.first = QPen(QBrush(Qt::red), 3, Qt::DashDotDotLine);
        pens.second = QPen(QBrush(Qt::red), 3);
    }
    return enabled;
}

bool Widget::highlightPenIn(PenPair& pens, const QColor& colour) const {
    // The qualified call skips virtual dispatch; otherwise a subclass whose highlightPen() calls
    // this helper would recurse without end.
    const bool enabled = Widget::highlightPen(pens);
    if (enabled) {
        pens.first.setColor(colour);
        pens.second.setColor(colour);
    }
    return enabled;
}

void Widget::showAllChildren() {
    NoteBeforeShowAll(this);
    setProperty(kOverrideAlpha, true);
    // The flag makes setVisible() treat this as the mode's own change; without it the noted
    // visibility would be overwritten with "shown".
    gShowAllChanging = true;
    setVisible(true);
    gShowAllChanging = false;
    ForEachWidgetChild(this, [](Widget* child) {
        NoteBeforeShowAll(child);
        child->setProperty(kOverrideAlpha, true);
        child->showAllChildren();
    });
    update();
}

void Widget::endShowAll() {
    // findChildren() searches the whole subtree but leaves out this widget, hence the prepend.
    QList<Widget*> widgets = findChildren<Widget*>();
    widgets.prepend(this);
    for (Widget* widget : widgets) {
        const QVariant hidden = widget->property(kHiddenBeforeShowAll);
        if (!hidden.isValid()) continue;
        const bool overridden = widget->property(kOverrideAlphaBeforeShowAll).toBool();
        // Setting an invalid QVariant removes a dynamic property. An override that was in place
        // before the mode began is kept.
        widget->setProperty(kOverrideAlpha, overridden ? QVariant(true) : QVariant());
        widget->setProperty(kHiddenBeforeShowAll, QVariant());
        widget->setProperty(kOverrideAlphaBeforeShowAll, QVariant());
        // If the application showed the widget meanwhile, the note says "not hidden" and it stays
        // visible; if it hid the widget, there is nothing left to do.
        if (hidden.toBool() && !widget->isHidden()) {
            gShowAllChanging = true;
            widget->setVisible(false);
            gShowAllChanging = false;
        }
        widget->update();
    }
}

void Widget::applyZOrder() {
    // The children are collected first because raise() and stackUnder() reorder the parent's child
    // list, which must not change while it is being walked.
    std::vector<Widget*> stack;
    ForEachWidgetChild(this, [&stack](Widget* child) { stack.push_back(child); });
    if (stack.size() < 2) return;
    // For A, B and C with "ZOrder" 1, 3 and 3 the order becomes B, C, A: B is raised, C goes under
    // B and A under C. A missing property counts as 0.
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
        // The resource manager is found through the parent, so a new parent can mean other images
        // and texts.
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
