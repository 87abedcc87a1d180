#pragma once
// The critical-issue console: configuration and screen-file errors shown in a
// red window (or only logged while the console is suppressed), and the cached
// recursive file listing that the loaders use.

#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>

// Reports "<issue> - <detail>". While the console is suppressed (the state at
// start) the text only goes to the Qt critical log; otherwise it is appended,
// with the time, to the one console window "ATTENTION - CRITICAL - FIX THESE
// ERRORS", which is shown again on every report. Safe from any thread: a
// report made off the GUI thread is queued whole to the GUI thread.
void ReportCriticalIssue(const QString& issue, const QString& detail);

// Appends at once the reports that wait for the console's next batch. GUI
// thread only.
void FlushCriticalConsole();

// While one lives, a report that the console lists already adds nothing
// (and does not show the console again). A display refreshes every screen
// built, shown or not, at a change of language or theme: the faults of a
// screen that is not shown are found anew each time, and are listed once.
// GUI thread only.
class RepeatedCriticalIssuesDropped {
public:
    RepeatedCriticalIssuesDropped();
    ~RepeatedCriticalIssuesDropped();
    RepeatedCriticalIssuesDropped(const RepeatedCriticalIssuesDropped&) = delete;
    RepeatedCriticalIssuesDropped& operator=(const RepeatedCriticalIssuesDropped&) = delete;
};

// The renderer clears the flag once it has set up the Qt application.
void SetCriticalConsoleSuppressed(bool suppressed);
bool CriticalConsoleSuppressed();

class QWidget;
// The host window that shows the displays, which the tool windows (the
// console among them) open beside. GUI thread only; a destroyed host is
// forgotten.
void SetCriticalConsoleHost(QWidget* host);
// The host set above, or null. GUI thread only.
QWidget* CriticalConsoleHost();
// Gives each console made its place (the console is the window named
// "CriticalIssueConsole", two lines high at the least): the host's geometry
// keeper places it once and keeps the place a person gives it. Without one
// it stays where it opens. GUI thread only.
void SetCriticalConsoleKeeper(std::function<void(QWidget* console)> keeper);

// FindFilesRecursive(directory, filters), remembered per (filters, absolute
// directory) for the life of the process: later calls with the same pair do
// not touch the file system.
QStringList ListFilesCached(const QDir& directory, const QStringList& filters);
