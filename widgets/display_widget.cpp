#include "widgets/display_widget.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "widgets/critical_issue.h"
#include "widgets/resource_manager.h"

namespace vz_widgets {

DisplayWidget::DisplayWidget(QWidget* parent) : core_widget::Widget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    connect(resourceManager(), &core_widget::ResourceManager::contextChanged, this,
            &DisplayWidget::onContextChanged);
}

DisplayWidget::~DisplayWidget() = default;

core_widget::ResourceManager* DisplayWidget::resourceManager() const {
    return mResourceManager ? mResourceManager : core_widget::ResourceManager::defaultManager();
}

bool DisplayWidget::stretchImages() const {
    if (mStretchImages >= 0) return mStretchImages == 1;
    const core_widget::ResourceManager* manager = resourceManager();
    return manager != nullptr && manager->stretchImages();
}

bool DisplayWidget::highlightPen(PenPair&) const { return false; }

void DisplayWidget::addSizedChild(const QString& key, QWidget* widget) { mSizedChildren.insert(key, widget); }

void DisplayWidget::onContextChanged() {
    // Every built screen refreshes, shown or not: faults listed already are
    // not listed again.
    const RepeatedCriticalIssuesDropped listedOnce;
    QEvent language(QEvent::LanguageChange);
    changeEvent(&language);
    // New words alone leave the pictures and styles as they are: loading
    // every picture of every built screen again is what a theme costs.
    const std::uint64_t look = resourceManager()->lookChanges();
    if (look == mLookSeen) return;
    mLookSeen = look;
    QEvent theme(QEvent::ThemeChange);
    changeEvent(&theme);
}

void DisplayWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
}

void DisplayWidget::resizeEvent(QResizeEvent* event) {
    for (const QPointer<QWidget>& child : mSizedChildren)
        if (child) child->setFixedSize(event->size());
}

}  // namespace vz_widgets
