#include "widgets/display_widget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QWindow>

#include "widgets/critical_issue.h"
#include "widgets/image_widget.h"
#include "widgets/resource_manager.h"

namespace vz_widgets {

namespace {

// Shown within `view`, unmasked, without an effect, and over the view's whole rectangle.
bool CoversShown(const QWidget* widget, const QWidget* view) {
    if (widget->isHidden() || widget->graphicsEffect() != nullptr || !widget->mask().isEmpty()) return false;
    return QRect(widget->mapTo(view, QPoint(0, 0)), widget->size()).contains(view->rect());
}

// A screen of the view draws a picture without transparency over all of it.
bool PaintsOpaquely(const QWidget* view) {
    if (view->isHidden() || view->graphicsEffect() != nullptr || !view->mask().isEmpty() || view->rect().isEmpty())
        return false;
    for (const QObject* child : view->children()) {
        const auto* screen = qobject_cast<const QWidget*>(child);
        if (screen == nullptr || screen->isWindow() || !CoversShown(screen, view)) continue;
        for (const QObject* part : screen->children()) {
            // An image widget of its own class: a subclass may paint otherwise.
            const auto* image = qobject_cast<const ImageWidget*>(part);
            if (image != nullptr && image->metaObject() == &ImageWidget::staticMetaObject &&
                CoversShown(image, view) && image->paintsOpaquely())
                return true;
        }
    }
    return false;
}

// Watches the windows that hold displays. Before each paint of such a
// window the views that its displays' opaqueViews() name are marked opaque,
// for that paint alone (moves and scrolls between paints treat the views as
// before), so that Qt paints nothing of what lies under them.
class OpaqueViewsPaint : public QObject {
public:
    static void add(DisplayWidget* display) { get().mDisplays.append(display); }
    static void remove(DisplayWidget* display) {
        if (sInstance) sInstance->mDisplays.removeAll(display);
    }
    static void watch(QWidget* window) {
        OpaqueViewsPaint& paint = get();
        if (paint.mWindows.contains(window)) return;
        paint.mWindows.append(window);
        window->installEventFilter(&paint);
        connect(window, &QObject::destroyed, &paint,
                [&paint](QObject* gone) { paint.mWindows.removeAll(static_cast<QWidget*>(gone)); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::UpdateRequest || mPainting) return false;
        // A window not on screen paints nothing now: its pictures are not decoded for it.
        const auto* window = static_cast<const QWidget*>(watched);
        const QWindow* handle = window->windowHandle();
        if (!window->isVisible() || handle == nullptr || !handle->isExposed()) return false;
        QVector<QPointer<QWidget>> marked;
        for (DisplayWidget* display : mDisplays) {
            if (display->window() != watched) continue;
            QVector<QWidget*> unseen;
            const QVector<QWidget*> opaque = display->opaqueViews(&unseen);
            display->letUnseenPicturesGo(unseen);
            for (QWidget* view : opaque) {
                if (view->testAttribute(Qt::WA_OpaquePaintEvent)) continue;
                view->setAttribute(Qt::WA_OpaquePaintEvent, true);
                marked.append(view);
            }
        }
        if (marked.isEmpty()) return false;
        // The window paints now, with the marks; then they go.
        mPainting = true;
        watched->event(event);
        mPainting = false;
        for (const QPointer<QWidget>& view : marked)
            if (view) view->setAttribute(Qt::WA_OpaquePaintEvent, false);
        return true;
    }

private:
    // Made with the first display, owned by the application.
    static OpaqueViewsPaint& get() {
        if (!sInstance) sInstance = new OpaqueViewsPaint(QCoreApplication::instance());
        return *sInstance;
    }
    explicit OpaqueViewsPaint(QObject* parent) : QObject(parent) {}

    static QPointer<OpaqueViewsPaint> sInstance;
    QVector<DisplayWidget*> mDisplays;  // each removes itself as it goes
    QVector<QWidget*> mWindows;
    bool mPainting = false;
};

QPointer<OpaqueViewsPaint> OpaqueViewsPaint::sInstance;

}  // namespace

DisplayWidget::DisplayWidget(QWidget* parent) : core_widget::Widget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    OpaqueViewsPaint::add(this);
    connect(resourceManager(), &core_widget::ResourceManager::contextChanged, this,
            &DisplayWidget::onContextChanged);
}

DisplayWidget::~DisplayWidget() { OpaqueViewsPaint::remove(this); }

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

QVector<QWidget*> DisplayWidget::opaqueViews(QVector<QWidget*>* unseen) const {
    QVector<QWidget*> opaque;
    QRegion covered;
    const QObjectList& children = this->children();
    // The last child lies on top.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* view = qobject_cast<QWidget*>(*it);
        if (view == nullptr || view->isWindow() || view->isHidden()) continue;
        // What of the view the window can paint: none of a view outside the
        // window's area (a display larger than its window) or covered whole.
        const QRegion shown = view->visibleRegion().translated(view->pos()).subtracted(covered);
        if (shown.isEmpty()) {
            if (unseen != nullptr) unseen->append(view);
            continue;
        }
        if (!PaintsOpaquely(view)) continue;
        opaque.append(view);
        covered += view->geometry();
    }
    return opaque;
}

void DisplayWidget::letUnseenPicturesGo(const QVector<QWidget*>& unseen) {
    // Looked at at every paint, not only when a view becomes unseen: a paint
    // that no look came before (the window's first, an exposure) may have
    // drawn a view that was unseen at the look before and is again.
    for (QWidget* view : unseen)
        for (ImageWidget* image : view->findChildren<ImageWidget*>()) image->letLargePictureGo();
}

bool DisplayWidget::event(QEvent* event) {
    // The window that paints the display: itself, or the window it was put in.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) OpaqueViewsPaint::watch(window());
    return core_widget::Widget::event(event);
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
