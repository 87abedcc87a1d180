#include "widgets/critical_issue.h"

#include <QApplication>
#include <QDebug>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QThread>
#include <QTime>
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

// The console and whether it still needs its first set-up; GUI thread only.
QPointer<QPlainTextEdit>& console() {
    static QPointer<QPlainTextEdit> edit;
    return edit;
}
bool gFirstShow = true;

void ShowOnConsole(const QString& message) {
    QPointer<QPlainTextEdit>& edit = console();
    if (!edit) edit = new QPlainTextEdit();
    if (gFirstShow) {
        gFirstShow = false;
        edit->setWindowTitle(QString::fromLatin1(kConsoleTitle));
        QFont font = edit->font();
        font.setPointSize(14);
        edit->setFont(font);
        edit->setStyleSheet(QStringLiteral("QPlainTextEdit {color: red;}"));
    }
    edit->show();
    const QString line = QStringLiteral("%1 : %2").arg(QTime::currentTime().toString(Qt::TextDate), message);
    QMetaObject::invokeMethod(edit, "appendPlainText", Qt::QueuedConnection, Q_ARG(QString, line));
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

void SetCriticalConsoleSuppressed(bool suppressed) { gSuppressed.store(suppressed); }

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
