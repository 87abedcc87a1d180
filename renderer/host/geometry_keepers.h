#pragma once
// Geometry keepers: each restores the geometry a widget had in an earlier
// run, once, and from then on stores it on every move and resize, under
// "Window_<key>_Geometry" at the top level of the host geometry file (the
// application name and ".ini" in the working directory). Nothing is written
// before the restore step.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QScrollArea>
#include <QSettings>
#include <QString>
#include <QWidget>

namespace host {

class ScaledDisplayView;

// The host geometry file, opened by its relative name.
QString GeometryFileName();
// The name the keepers open their settings on: the geometry file, or no file
// (an empty name) when something that cannot be read as a regular file is in
// its place (a FIFO would keep the settings reader waiting); that is logged
// once.
QString GeometrySettingsPath();
// The stored rectangle of the key, or an invalid one.
QRect ReadGeometry(QSettings& settings, const QString& key);
void WriteGeometry(QSettings& settings, const QString& key, const QRect& rect);
// Whether a stored rectangle is a place at all: a positive width and height,
// its far edges within the coordinates' range.
bool IsPlace(const QRect& rect);
// The rectangle moved (and, where it is larger, shrunk; where it is smaller
// than `least`, grown) into the available area of the screen that holds its
// centre (the primary screen when none does): what a stored place is
// restored as. A rectangle that is no place gives an invalid one.
QRect FitIntoScreen(const QRect& rect, const QSize& least = QSize(0, 0));

// Whether the host window shows at its place: visible, and restored to its
// stored place when a GeometryHelper keeps it.
bool HostPlaced(const QWidget* hostWindow);
// Whether the rectangle lies wholly in the available area of a screen.
bool OnAScreen(const QRect& rect);
// Moves (and, where the screen is short, shrinks) the window to the first
// free place beside the host window (vz_widgets::PlaceBesideHost), clear of
// the other visible windows.
void PlaceBesideHostWindow(QWidget* window, QWidget* hostWindow);
// For a window that must hide nothing of the displays or of the other tool
// windows (the critical-issue console): the first free place beside the host
// clear of every visible window, the host's included, at the window's least
// height or more; on a screen with none, the widest stretch of the host's
// free band above its display pages (HmiMainWindow::freeBand) that no other
// window covers, the window kept above the host.
void PlaceClearOfEveryWindow(QWidget* window, QWidget* hostWindow);

// Watches a top-level window; restores 100 ms after construction.
class GeometryHelper : public QObject {
    Q_OBJECT

public:
    GeometryHelper(const QString& key, QWidget* window);
    ~GeometryHelper() override;

    bool restored() const { return mRestored; }

signals:
    // After the restore step, whether or not a place was stored.
    void geometryRestored();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QString mKey;
    QPointer<QWidget> mWindow;
    QSettings mSettings;
    bool mRestored = false;
    int mTimerId = -1;
};

// A display's page: restores 100 ms after creation under its "id" property.
// It shows its display at its own size, scrolling where the page is smaller,
// or scaled down to fit the page (display_page.h).
class ScrollArea : public QScrollArea {
    Q_OBJECT

public:
    explicit ScrollArea(QWidget* parent = nullptr);

    bool restored() const { return mRestored; }

    // The display the page shows, either way.
    QWidget* display() const;
    // Shows the display scaled to fit the page (true) or at its own size.
    void setScaled(bool scaled);
    bool scaled() const;
    // The factor the display is drawn at: 1 at its own size.
    qreal scale() const;

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QString key() const;
    void store();

    QSettings mSettings;
    bool mRestored = false;
    int mTimerId = -1;
    QPointer<ScaledDisplayView> mScaledView;
};

}  // namespace host

namespace plix_widgets {

// Watches a widget (also its parent) under its object name; restores at the
// first 250 ms tick at which the widget is visible. With `besideHost`, a
// window with no place stored that lies on one of the screens is placed
// beside the host window (CriticalConsoleHost) instead, once the host shows
// at its place.
class RestoreGeometry : public QObject {
    Q_OBJECT

public:
    explicit RestoreGeometry(QWidget* widget, bool besideHost = false);
    // As with besideHost, the place chosen by `place` (the window, the host).
    using Placer = void (*)(QWidget* window, QWidget* hostWindow);
    RestoreGeometry(QWidget* widget, Placer place);
    ~RestoreGeometry() override;

    bool restored() const { return mRestored; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QPointer<QWidget> mWidget;
    QSettings mSettings;
    int mTimerId = -1;
    bool mRestored = false;
    // Ticks waited for a visible host; at the limit the window stays put.
    static constexpr int kHostWaitTicks = 480;
    int mTicksWithoutHost = 0;
    bool mBesideHost = false;
    Placer mPlace = nullptr;
};

}  // namespace plix_widgets
