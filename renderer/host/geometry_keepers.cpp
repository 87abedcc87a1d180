#include "renderer/host/geometry_keepers.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>
#include <algorithm>
#include <atomic>

#include "app/log.h"
#include "app/regular_file.h"
#include "app/settings_file.h"
#include "renderer/host/hmi_main_window.h"
#include "widgets/critical_issue.h"
#include "widgets/window_places.h"

namespace host {

QString GeometryFileName() { return QCoreApplication::applicationName() + QStringLiteral(".ini"); }

QString GeometrySettingsPath() {
    const QString path = GeometryFileName();
    // The settings file is shared with the calibration's keys: one that is
    // not well-formed (or no settings file at all) would be written over.
    const SettingsFileState state = CheckSettingsFile(path);
    if (state.sound()) return path;
    static std::atomic<bool> told{false};
    if (!told.exchange(true))
        plix::Logger("GeometryHelper")
            .log(("Warning: " + path + " " + state.problem + "; window places are neither restored nor kept")
                     .toStdString());
    return QString();
}

namespace {

QString KeyText(const QString& key) { return QStringLiteral("Window_%1_Geometry").arg(key); }

bool IsGeometryEvent(QEvent* event) { return event->type() == QEvent::Move || event->type() == QEvent::Resize; }

}  // namespace

QRect ReadGeometry(QSettings& settings, const QString& key) { return settings.value(KeyText(key)).toRect(); }

void WriteGeometry(QSettings& settings, const QString& key, const QRect& rect) {
    settings.setValue(KeyText(key), rect);
    settings.sync();
}

bool IsPlace(const QRect& rect) {
    // In 64 bits from the edges: a stored place whose far edge lay beyond
    // the coordinates' range was kept wrapped around (QRect keeps the edge,
    // not the width), and its own width would overflow again.
    return qint64{rect.right()} - rect.left() + 1 > 0 && qint64{rect.bottom()} - rect.top() + 1 > 0;
}

QRect FitIntoScreen(const QRect& rect, const QSize& least) {
    if (!IsPlace(rect)) return QRect();
    const QPoint centre(static_cast<int>((qint64{rect.left()} + rect.right()) / 2),
                        static_cast<int>((qint64{rect.top()} + rect.bottom()) / 2));
    const QScreen* screen = QGuiApplication::screenAt(centre);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return rect;
    const QRect area = screen->availableGeometry();
    // Grown to the least size, shrunk to the area, then moved into it; every
    // sum in 64 bits.
    const qint64 width = std::min<qint64>(
        std::max<qint64>(qint64{rect.right()} - rect.left() + 1, least.width()), area.width());
    const qint64 height = std::min<qint64>(
        std::max<qint64>(qint64{rect.bottom()} - rect.top() + 1, least.height()), area.height());
    const qint64 x = std::clamp<qint64>(rect.left(), area.left(), area.left() + area.width() - width);
    const qint64 y = std::clamp<qint64>(rect.top(), area.top(), area.top() + area.height() - height);
    return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
}

namespace {
// Set on a window whose geometry helper has not restored its place yet.
const char kPlacing[] = "talvoPlacing";
}  // namespace

bool HostPlaced(const QWidget* hostWindow) {
    return hostWindow != nullptr && hostWindow->isVisible() && !hostWindow->property(kPlacing).toBool();
}

bool OnAScreen(const QRect& rect) {
    if (!IsPlace(rect)) return false;
    const auto screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&rect](const QScreen* screen) { return screen->availableGeometry().contains(rect); });
}

namespace {

// A window a person sees: shown, and not a display drawn scaled in a page of
// the host (a window of no place of its own on the screen).
bool IsOnScreenWindow(const QWidget* window) {
    return window->isVisible() && window->graphicsProxyWidget() == nullptr;
}

}  // namespace

void PlaceBesideHostWindow(QWidget* window, QWidget* hostWindow) {
    if (window == nullptr || hostWindow == nullptr || hostWindow->screen() == nullptr) return;
    QVector<QRect> others;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other == window || other == hostWindow || !IsOnScreenWindow(other) ||
            (type != Qt::Window && type != Qt::Dialog))
            continue;
        others.append(other->frameGeometry());
    }
    // Sizes are of the frame; the window keeps its border and title.
    const QSize border = window->frameGeometry().size() - window->size();
    const QRect place =
        vz_widgets::PlaceBesideHost(hostWindow->frameGeometry(), window->frameGeometry().size(),
                                    hostWindow->screen()->availableGeometry(), others,
                                    window->minimumSizeHint().height() + border.height());
    window->resize(place.size() - border);
    window->move(place.topLeft());
    // A window over the host (on a narrow screen) must not open behind it.
    window->raise();
}

namespace {

// The widest stretch of `band` that none of `others` covers, a gap of 10
// pixels kept to each; empty when they cover all of it. A window over part of
// the band's height takes the stretch of its width all the same.
QRect WidestFreeStretch(const QRect& band, const QVector<QRect>& others) {
    constexpr int kGap = 10;
    QVector<QRect> stretches{band};
    for (const QRect& other : others) {
        QVector<QRect> left;
        for (const QRect& stretch : stretches) {
            if (!stretch.intersects(other)) {
                left.append(stretch);
                continue;
            }
            const QRect before(QPoint(stretch.left(), stretch.top()), QPoint(other.left() - kGap - 1, stretch.bottom()));
            const QRect after(QPoint(other.right() + kGap + 1, stretch.top()), QPoint(stretch.right(), stretch.bottom()));
            if (before.isValid()) left.append(before);
            if (after.isValid()) left.append(after);
        }
        stretches = left;
    }
    QRect widest;
    for (const QRect& stretch : stretches)
        if (stretch.width() > widest.width()) widest = stretch;
    return widest;
}

}  // namespace

void PlaceClearOfEveryWindow(QWidget* window, QWidget* hostWindow) {
    if (window == nullptr || hostWindow == nullptr || hostWindow->screen() == nullptr) return;
    // The other windows: the tool windows, then the host.
    QVector<QRect> others;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other == window || other == hostWindow || !IsOnScreenWindow(other) ||
            (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool))
            continue;
        others.append(other->frameGeometry());
    }
    const QVector<QRect> tools = others;
    others.append(hostWindow->frameGeometry());
    const QSize border = window->frameGeometry().size() - window->size();
    const QRect screen = hostWindow->screen()->availableGeometry();
    const int least = std::max(window->minimumHeight(), 1) + border.height();
    const QRect place =
        vz_widgets::PlaceBesideHost(hostWindow->frameGeometry(), window->frameGeometry().size(), screen, others, least);
    const bool clear = screen.contains(place) && std::none_of(others.begin(), others.end(), [&](const QRect& other) {
                           return other.intersects(place);
                       });
    auto* host = qobject_cast<HmiMainWindow*>(hostWindow);
    if (!clear && host != nullptr && !host->freeBand().isEmpty()) {
        // The band over the host's menu, tools and tabs, right of what they
        // show, where nothing of a display lies; of it the widest stretch
        // clear of the tool windows (on a narrow screen the simulator's
        // stand over the host's right part), or all of it where they leave
        // none. The window stays above the host, which a click on it would
        // otherwise raise.
        QRect band = WidestFreeStretch(host->freeBand(), tools);
        if (band.isEmpty()) band = host->freeBand();
        window->resize(QSize(band.width(), std::max(band.height(), least)) - border);
        window->move(band.topLeft());
        if (window->windowHandle() != nullptr && hostWindow->windowHandle() != nullptr)
            window->windowHandle()->setTransientParent(hostWindow->windowHandle());
        window->raise();
        return;
    }
    window->resize(place.size() - border);
    window->move(place.topLeft());
    window->raise();
}

namespace {

void Restore(QSettings& settings, const QString& key, QWidget* widget) {
    if (widget == nullptr || !settings.contains(KeyText(key))) return;
    const QRect stored = ReadGeometry(settings, key);
    if (!IsPlace(stored)) {
        plix::Logger("GeometryHelper")
            .log(("Warning: " + settings.fileName() + ": " + KeyText(key) +
                  " is no place a window can take; it is not used")
                     .toStdString());
        return;
    }
    // Only a top-level window lies on a screen; a page keeps its place in its window.
    if (!widget->isWindow()) {
        widget->setGeometry(stored);
        return;
    }
    // Fitted at the size the window will take: never below its least size.
    widget->setGeometry(FitIntoScreen(stored, widget->minimumSize().expandedTo(widget->minimumSizeHint())));
}

}  // namespace

GeometryHelper::GeometryHelper(const QString& key, QWidget* window)
    : QObject(window), mKey(key), mWindow(window), mSettings(GeometrySettingsPath(), QSettings::IniFormat) {
    if (window != nullptr) {
        window->installEventFilter(this);
        window->setProperty(kPlacing, true);
    }
    mTimerId = startTimer(100);
}

GeometryHelper::~GeometryHelper() {
    if (mWindow) mWindow->removeEventFilter(this);
}

bool GeometryHelper::eventFilter(QObject* watched, QEvent* event) {
    if (mRestored && watched == mWindow && IsGeometryEvent(event)) WriteGeometry(mSettings, mKey, mWindow->geometry());
    return false;
}

void GeometryHelper::timerEvent(QTimerEvent* event) {
    if (event->timerId() != mTimerId) return;
    killTimer(mTimerId);
    mTimerId = -1;
    Restore(mSettings, mKey, mWindow);
    if (mWindow) mWindow->setProperty(kPlacing, false);
    mRestored = true;
    emit geometryRestored();
}

ScrollArea::ScrollArea(QWidget* parent) : QScrollArea(parent), mSettings(GeometrySettingsPath(), QSettings::IniFormat) {
    mTimerId = startTimer(100);
}

QString ScrollArea::key() const { return QString::number(property("id").toInt()); }

void ScrollArea::store() {
    if (mRestored) WriteGeometry(mSettings, key(), geometry());
}

void ScrollArea::moveEvent(QMoveEvent* event) {
    QScrollArea::moveEvent(event);
    store();
}

void ScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    store();
}

void ScrollArea::timerEvent(QTimerEvent* event) {
    if (event->timerId() != mTimerId) {
        QScrollArea::timerEvent(event);
        return;
    }
    killTimer(mTimerId);
    mTimerId = -1;
    Restore(mSettings, key(), this);
    mRestored = true;
    // A page laid out by its window takes the room the window gives it
    // again, not a size kept from another window or screen.
    if (!isWindow() && parentWidget() != nullptr && parentWidget()->layout() != nullptr) {
        parentWidget()->layout()->invalidate();
        parentWidget()->layout()->activate();
    }
}

}  // namespace host

namespace plix_widgets {

RestoreGeometry::RestoreGeometry(QWidget* widget, bool besideHost)
    : QObject(widget),
      mWidget(widget),
      mSettings(host::GeometrySettingsPath(), QSettings::IniFormat),
      mBesideHost(besideHost),
      mPlace(&host::PlaceBesideHostWindow) {
    if (widget != nullptr) widget->installEventFilter(this);
    mTimerId = startTimer(250);
}

RestoreGeometry::RestoreGeometry(QWidget* widget, Placer place) : RestoreGeometry(widget, true) { mPlace = place; }

RestoreGeometry::~RestoreGeometry() {
    if (mWidget) mWidget->removeEventFilter(this);
}

bool RestoreGeometry::eventFilter(QObject* watched, QEvent* event) {
    if (mRestored && watched == mWidget && host::IsGeometryEvent(event))
        host::WriteGeometry(mSettings, mWidget->objectName(), mWidget->geometry());
    return false;
}

void RestoreGeometry::timerEvent(QTimerEvent* event) {
    if (mTimerId == -1 || event->timerId() != mTimerId || !mWidget || !mWidget->isVisible()) return;
    if (!mBesideHost || host::OnAScreen(host::ReadGeometry(mSettings, mWidget->objectName()))) {
        host::Restore(mSettings, mWidget->objectName(), mWidget);
    } else {
        // No place of its own on this screen (none stored, or one of a larger
        // screen): beside the host once the host shows at its own place;
        // without a host for two minutes the window stays where it opened.
        QWidget* hostWindow = CriticalConsoleHost();
        if (!host::HostPlaced(hostWindow) && ++mTicksWithoutHost < kHostWaitTicks) return;
        mPlace(mWidget, hostWindow);
    }
    killTimer(mTimerId);
    mTimerId = -1;
    mRestored = true;
}

}  // namespace plix_widgets
