#include "widgets/critical_issue.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextDocument>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <functional>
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

// The reports the console holds, without their time; forgotten with the
// console's text.
QSet<QString>& listedReports() {
    static QSet<QString> reports;
    return reports;
}
// While above 0, a report the console lists already adds nothing.
int gRepeatsDropped = 0;

QPointer<QWidget>& consoleHost() {
    static QPointer<QWidget> host;
    return host;
}

// Gives each console made its place (the host's geometry keeper); none
// leaves it where it opens.
std::function<void(QWidget*)>& consoleKeeper() {
    static std::function<void(QWidget*)> keeper;
    return keeper;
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
        edit->setObjectName(QStringLiteral("CriticalIssueConsole"));
        // Two lines of reports at the least.
        edit->setMinimumHeight(2 * edit->fontMetrics().lineSpacing() + 2 * edit->frameWidth() +
                               2 * static_cast<int>(edit->document()->documentMargin()));
        edit->resize(kConsoleSize);
        if (consoleKeeper()) consoleKeeper()(edit);
        // Lines not yet appended were the destroyed console's.
        pendingLines().clear();
        listedReports().clear();
    }
    // A console emptied (by whoever holds it) lists every fault anew.
    if (edit->document()->isEmpty() && pendingLines().isEmpty()) listedReports().clear();
    if (gRepeatsDropped > 0 && listedReports().contains(message)) return;
    listedReports().insert(message);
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

RepeatedCriticalIssuesDropped::RepeatedCriticalIssuesDropped() { ++gRepeatsDropped; }
RepeatedCriticalIssuesDropped::~RepeatedCriticalIssuesDropped() { --gRepeatsDropped; }

void SetCriticalConsoleSuppressed(bool suppressed) { gSuppressed.store(suppressed); }

void SetCriticalConsoleHost(QWidget* host) { consoleHost() = host; }

void SetCriticalConsoleKeeper(std::function<void(QWidget* console)> keeper) {
    consoleKeeper() = std::move(keeper);
}

QWidget* CriticalConsoleHost() { return consoleHost(); }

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
