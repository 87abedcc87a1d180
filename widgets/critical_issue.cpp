#include "widgets/critical_issue.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QScreen>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "app/find_files.h"

namespace {

std::atomic<bool> gSuppressed{true};

const char* const kConsoleTitle = "ATTENTION - CRITICAL - FIX THESE ERRORS";

struct ListCompare {
    bool operator()(const QStringList& a, const QStringList& b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }
};

std::mutex gCacheMutex;
std::map<QStringList, std::map<QString, QStringList>, ListCompare>& fileCache() {
    static auto* cache = new std::map<QStringList, std::map<QString, QStringList>, ListCompare>();
    return *cache;
}

// The console; GUI thread only.
QPointer<QPlainTextEdit>& console() {
    static QPointer<QPlainTextEdit> edit;
    return edit;
}

constexpr int kGap = 10;
const QSize kConsoleSize(520, 260);
// The console keeps the newest lines only, so that a report repeated for as
// long as the program runs costs neither memory nor layout time without end.
constexpr int kConsoleLines = 1000;
// Reports are appended in batches, at most one append (one layout pass of the
// console) per this many milliseconds, however often reports come.
constexpr int kAppendBatchMs = 50;

// Lines reported but not yet appended, the newest kConsoleLines at most, and
// whether their append is scheduled; GUI thread only.
QStringList& pendingLines() {
    static QStringList lines;
    return lines;
}
bool gAppendScheduled = false;

QPointer<QWidget>& consoleHost() {
    static QPointer<QWidget> host;
    return host;
}

// The lowest console still worth its place: a few lines of reports.
constexpr int kConsoleMinimumHeight = 80;

// The first rectangle of the console's size beside the host that lies on the
// screen and clear of the other windows: right of the host (at its top, then
// below each window in the way), then below, left of and above it; then the
// strip below the host as wide as the host and as high as the screen leaves
// (the simulator windows fill the column beside a large host). With no such
// place it goes right of the host, pulled back onto the screen.
QRect PlaceBeside(const QRect& host, const QSize& size, const QRect& screen, const QVector<QRect>& others) {
    QVector<int> downs{host.top()}, acrosses{host.left()};
    for (const QRect& other : others) {
        downs.append(other.bottom() + 1 + kGap);
        acrosses.append(other.right() + 1 + kGap);
    }
    std::sort(downs.begin(), downs.end());
    std::sort(acrosses.begin(), acrosses.end());
    QVector<QRect> candidates;
    for (int y : downs)
        if (y >= host.top()) candidates.append(QRect(QPoint(host.right() + 1 + kGap, y), size));
    for (int x : acrosses)
        if (x >= host.left()) candidates.append(QRect(QPoint(x, host.bottom() + 1 + kGap), size));
    candidates.append(QRect(QPoint(host.left() - kGap - size.width(), host.top()), size));
    candidates.append(QRect(QPoint(host.left(), host.top() - kGap - size.height()), size));
    const int below = host.bottom() + 1 + kGap;
    const int strip = std::min(size.height(), screen.bottom() + 1 - below);
    if (strip >= kConsoleMinimumHeight)
        candidates.append(QRect(std::max(host.left(), screen.left()), below,
                                std::min(host.width(), screen.width()), strip));
    for (const QRect& candidate : candidates) {
        if (!screen.contains(candidate)) continue;
        if (std::none_of(others.begin(), others.end(), [&](const QRect& other) { return other.intersects(candidate); }))
            return candidate;
    }
    QRect fallback = candidates.first();
    fallback.moveRight(std::min(fallback.right(), screen.right()));
    fallback.moveBottom(std::min(fallback.bottom(), screen.bottom()));
    return fallback;
}

// Keeps the shown console beside its host and clear of the other windows as
// they open, move and resize.
class WindowWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

WindowWatcher* windowWatcher() {
    static auto* watcher = new WindowWatcher();
    return watcher;
}

void PlaceConsole() {
    QPlainTextEdit* edit = console();
    QWidget* host = consoleHost();
    if (!edit || !host || !host->isVisible() || !host->screen()) return;
    QVector<QRect> others;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window == edit || (type != Qt::Window && type != Qt::Dialog)) continue;
        // Windows that open or move later move the console again.
        window->installEventFilter(windowWatcher());
        if (window != host && window->isVisible()) others.append(window->frameGeometry());
    }
    // Sizes are of the frame; the frame's own border and title are kept
    // when the console is resized to a place.
    // Before the console first shows it has no frame yet: the host's stands in.
    const QSize border = edit->isVisible() ? edit->frameGeometry().size() - edit->size()
                                           : host->frameGeometry().size() - host->size();
    const QRect place =
        PlaceBeside(host->frameGeometry(), edit->frameGeometry().size().expandedTo(kConsoleSize + border),
                    host->screen()->availableGeometry(), others);
    edit->resize(place.size() - border);
    edit->move(place.topLeft());
}

bool WindowWatcher::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide) && console() &&
        console()->isVisible())
        PlaceConsole();
    return false;
}

// Appends the lines reported since the last append, in one go.
void AppendPendingLines() {
    QStringList lines;
    lines.swap(pendingLines());
    if (lines.isEmpty()) return;
    // One paragraph per line: the text's line breaks become blocks.
    if (QPlainTextEdit* target = console()) target->appendPlainText(lines.join(QLatin1Char('\n')));
}

void ShowOnConsole(const QString& message) {
    QPointer<QPlainTextEdit>& edit = console();
    // A console is set up once, when it is made; one that was destroyed is
    // made and set up anew.
    if (!edit) {
        edit = new QPlainTextEdit();
        edit->setWindowTitle(QString::fromLatin1(kConsoleTitle));
        QFont font = edit->font();
        font.setPointSize(14);
        edit->setFont(font);
        edit->setStyleSheet(QStringLiteral("QPlainTextEdit {color: red;}"));
        edit->setMaximumBlockCount(kConsoleLines);
        edit->resize(kConsoleSize);
        PlaceConsole();
        // Lines not yet appended were the destroyed console's.
        pendingLines().clear();
    }
    edit->show();
    QStringList& pending = pendingLines();
    pending.append(QStringLiteral("%1 : %2").arg(QTime::currentTime().toString(Qt::TextDate), message));
    // Older lines would only be appended to fall off the top of the console.
    if (pending.size() > kConsoleLines) pending.removeFirst();
    if (gAppendScheduled) return;
    gAppendScheduled = true;
    QTimer::singleShot(kAppendBatchMs, QCoreApplication::instance(), [] {
        gAppendScheduled = false;
        AppendPendingLines();
    });
}

}  // namespace

void ReportCriticalIssue(const QString& issue, const QString& detail) {
    const QString message = QStringLiteral("%1 - %3").arg(issue, detail);
    QCoreApplication* app = QCoreApplication::instance();
    if (gSuppressed.load() || !qobject_cast<QApplication*>(app)) {
        qCritical() << "Critical Issue: " << message;
        return;
    }
    if (QThread::currentThread() != app->thread()) {
        QMetaObject::invokeMethod(app, [issue, detail] { ReportCriticalIssue(issue, detail); }, Qt::QueuedConnection);
        return;
    }
    ShowOnConsole(message);
}

void FlushCriticalConsole() { AppendPendingLines(); }

void SetCriticalConsoleSuppressed(bool suppressed) { gSuppressed.store(suppressed); }

void SetCriticalConsoleHost(QWidget* host) {
    QPointer<QWidget>& current = consoleHost();
    current = host;
    if (!host) return;
    host->installEventFilter(windowWatcher());
    if (console() && console()->isVisible()) PlaceConsole();
}

bool CriticalConsoleSuppressed() { return gSuppressed.load(); }

QStringList ListFilesCached(const QDir& directory, const QStringList& filters) {
    const QString absolute = directory.absolutePath();
    std::lock_guard<std::mutex> lock(gCacheMutex);
    auto& byDirectory = fileCache()[filters];
    auto found = byDirectory.find(absolute);
    if (found != byDirectory.end()) return found->second;
    QStringList files = FindFilesRecursive(directory.path(), filters);
    byDirectory.emplace(absolute, files);
    return files;
}
