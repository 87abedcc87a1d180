/*
 * Checks ReportCriticalIssue by what it leaves behind: a captured log message, or lines in a
 * top-level QPlainTextEdit that the helpers look up afresh among the application's windows. The
 * cases that expect this console lift the suppression first. Text reaches it through queued
 * appends, so a case must run the event loop or flush before it counts lines. The last case covers
 * ListFilesCached, whose results are compared before and after the folder changes.
 */
#include "widgets/critical_issue.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <thread>

#include "widget_test_support.h"

namespace {

using talvo::test::ImageFolder;
using talvo::test::MessageLog;

QPlainTextEdit* Console() {
    // Hidden windows are listed too, so a console that was closed but not destroyed is still
    // found.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) return edit;
    return nullptr;
}

int ConsoleCount() {
    int count = 0;
    // Counts them all because Console() stops at the first match and would not reveal a second
    // one.
    for (QWidget* widget : QApplication::topLevelWidgets()) count += qobject_cast<QPlainTextEdit*>(widget) ? 1 : 0;
    return count;
}

QStringList ConsoleLines() {
    QPlainTextEdit* console = Console();
    // Splitting an empty text would otherwise give one empty string. Skipping it makes a missing
    // console and an empty one both count as zero lines, so a wait can start before the console
    // exists.
    return console ? console->toPlainText().split('\n', Qt::SkipEmptyParts) : QStringList();
}

TEST(CriticalIssueTest, SuppressedReportsOnlyLog) {
    MessageLog messages;
    // Suppression is not set here, so the case relies on it being in force when a test starts.
    ReportCriticalIssue("Unable To Open File", "Failed to open file a.xml");
    EXPECT_EQ(Console(), nullptr);
    EXPECT_EQ(messages.lines(), QStringList{"Critical Issue:  \"Unable To Open File - Failed to open file a.xml\""});
}

TEST(CriticalIssueTest, ConsoleCollectsReportsInOrderAndShowsAgainAfterClose) {
    SetCriticalConsoleSuppressed(false);
    ReportCriticalIssue("First", "one");
    ReportCriticalIssue("Second", "two");
    ASSERT_EQ(ConsoleCount(), 1);
    QPlainTextEdit* console = Console();
    EXPECT_EQ(console->windowTitle(), "ATTENTION - CRITICAL - FIX THESE ERRORS");
    EXPECT_EQ(console->font().pointSize(), 14);
    EXPECT_TRUE(console->isVisible());
    EXPECT_TRUE(ConsoleLines().isEmpty());  // appends are queued
    ASSERT_TRUE(QTest::qWaitFor([] { return ConsoleLines().size() == 2; }));
    // The time differs from run to run, so only the text behind it is captured. A line without the
    // stamp captures nothing and fails the comparison.
    const QRegularExpression line("^\\d\\d:\\d\\d:\\d\\d : (.*)$");
    const QStringList lines = ConsoleLines();
    EXPECT_EQ(line.match(lines[0]).captured(1), "First - one");
    EXPECT_EQ(line.match(lines[1]).captured(1), "Second - two");

    // Closing only hides the window: the same object must come back with its two lines, which is
    // why the next wait is for three.
    console->close();
    ReportCriticalIssue("Third", "three");
    EXPECT_TRUE(console->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([] { return ConsoleLines().size() == 3; }));
    EXPECT_EQ(ConsoleCount(), 1);
}

// A console that was destroyed is made again with its whole set-up.
TEST(CriticalIssueTest, AConsoleMadeAgainIsSetUpAgain) {
    SetCriticalConsoleSuppressed(false);
    ReportCriticalIssue("First", "one");
    ASSERT_EQ(ConsoleCount(), 1);
    // No event loop has run since the first report, so its append is still pending. It goes with
    // the old console, and only the second report is expected in the new one.
    delete Console();
    ReportCriticalIssue("Second", "two");
    ASSERT_EQ(ConsoleCount(), 1);
    QPlainTextEdit* console = Console();
    EXPECT_EQ(console->windowTitle(), "ATTENTION - CRITICAL - FIX THESE ERRORS");
    EXPECT_EQ(console->font().pointSize(), 14);
    EXPECT_EQ(console->styleSheet(), "QPlainTextEdit {color: red;}");
    EXPECT_EQ(console->maximumBlockCount(), 1000);
    ASSERT_TRUE(QTest::qWaitFor([] { return ConsoleLines().size() == 1; }));
    EXPECT_TRUE(ConsoleLines().first().endsWith(" : Second - two"));
}

// While a refresh of every built screen finds faults anew, a fault the
// console lists already adds nothing and does not show the console again; a
// new one does, and outside a refresh every report counts. An emptied
// console lists every fault anew.
TEST(CriticalIssueTest, ARefreshListsAFaultOnce) {
    SetCriticalConsoleSuppressed(false);
    // Deleting null does nothing, so this gives an empty start whether or not a console exists.
    delete Console();
    ReportCriticalIssue("Resource not found", "a.png");
    ASSERT_TRUE(QTest::qWaitFor([] { return ConsoleLines().size() == 1; }));
    Console()->close();
    {
        // Repeats are dropped for as long as this object lives, hence the inner scope.
        const RepeatedCriticalIssuesDropped refresh;
        ReportCriticalIssue("Resource not found", "a.png");
        EXPECT_FALSE(Console()->isVisible()) << "nothing new to show";
        ReportCriticalIssue("Resource not found", "b.png");
        EXPECT_TRUE(Console()->isVisible());
    }
    // Delivers the pending appends at once, so that a single count also catches a surplus line:
    // a.png and b.png make two.
    FlushCriticalConsole();
    EXPECT_EQ(ConsoleLines().size(), 2);
    ReportCriticalIssue("Resource not found", "a.png");
    FlushCriticalConsole();
    EXPECT_EQ(ConsoleLines().size(), 3);

    // What counts as already listed follows the console's text, so after this a.png is new even
    // during a refresh.
    Console()->clear();
    {
        const RepeatedCriticalIssuesDropped refresh;
        ReportCriticalIssue("Resource not found", "a.png");
    }
    FlushCriticalConsole();
    EXPECT_EQ(ConsoleLines().size(), 1);
}

TEST(CriticalIssueTest, ConsoleKeepsTheNewestThousandLines) {
    SetCriticalConsoleSuppressed(false);
    for (int i = 0; i < 1200; ++i) ReportCriticalIssue("Repeated", QString::number(i));
    // Waits for the last report, not for a count: the size already stands at 1000 after report
    // 999, with 200 still to come. Reports 0 to 199 are then pushed out, leaving 200 first.
    ASSERT_TRUE(QTest::qWaitFor([] {
        const QStringList lines = ConsoleLines();
        return !lines.isEmpty() && lines.last().endsWith("Repeated - 1199");
    }));
    const QStringList lines = ConsoleLines();
    EXPECT_EQ(lines.size(), 1000);
    EXPECT_TRUE(lines.first().endsWith("Repeated - 200"));
}

TEST(CriticalIssueTest, ReportFromAWorkerThreadIsQueuedToTheGuiThread) {
    SetCriticalConsoleSuppressed(false);
    std::thread worker([] { ReportCriticalIssue("Worker", "report"); });
    // Once joined, the report has been made in full, yet this thread has not run its event loop,
    // so the console cannot exist until the wait below.
    worker.join();
    EXPECT_EQ(Console(), nullptr);  // nothing was created on the worker
    ASSERT_TRUE(QTest::qWaitFor([] { return ConsoleLines().size() == 1; }));
    EXPECT_TRUE(ConsoleLines().first().endsWith(" : Worker - report"));
    EXPECT_EQ(Console()->thread(), QApplication::instance()->thread());
}

TEST(CriticalIssueTest, FileListIsCachedPerFiltersAndDirectory) {
    ImageFolder folder;
    folder.writeImage("a/one.png", QSize(1, 1), Qt::red);
    const QStringList first = ListFilesCached(QDir(folder.path()), {"*.png"});
    EXPECT_EQ(first, QStringList{folder.file("a/one.png")});

    // The folder now holds two images, but the cached list must still show one; only the changed
    // filters below read the disk again.
    folder.writeImage("two.png", QSize(1, 1), Qt::red);
    EXPECT_EQ(ListFilesCached(QDir(folder.path() + "/a/.."), {"*.png"}), first);  // same absolute folder
    EXPECT_EQ(ListFilesCached(QDir(folder.path()), {"*.png", "*.xml"}).size(), 2);  // other filters: listed anew
}

}  // namespace
