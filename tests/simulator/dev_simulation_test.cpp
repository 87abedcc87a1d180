/*
 * Checks the simulation window and what feeds it: tabs and property rows, the events page, the
 * pump that hands Qt events to the main loop, and the calibration tab. The window is one instance
 * shared by the tests, made by a global environment before the first of them runs. Tabs, labels
 * and read counts therefore stay from test to test, so tests use tab names of their own or compare
 * with what was there before. Work queued for the main loop shows its effect once a test drains
 * that loop.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSlider>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>
#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/calibration/calibration_wrapper.h"
#include "app/qt_event_pump.h"
#include "app/thread_loop.h"
#include "simulator/dev_simulation.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/qt_window_tests.h"
#include "test_paths.h"

using plix::DevSimPropertyWidget;
using plix::DevSimTabWidget;
using plix::DevSimulation;
using talvo::test::LogCapture;

namespace {

// What the events page showed when the window was made, with a stored path
// that names no file. The window is made before any test of the program runs.
QString gStoredPath;
QString gLabelAtStart;
// Starts at -1, which no row count equals, so the later check for 0 rows cannot pass unless the
// environment has run.
int gRowsAtStart = -1;

class MakeWindowFirst : public ::testing::Environment {
public:
    void SetUp() override {
        talvo::test::PrepareCalibrationSettings();
        gStoredPath = QDir::current().absoluteFilePath("gone/ModelEvents.h");
        // Must be written before instance() below makes the window, since the stored path is read
        // at that moment and a later change would not show in the label and row count kept here.
        QSettings("HmiApp", QSettings::IniFormat).setValue("EventsFiles", gStoredPath);
        DevSimulation* made = DevSimulation::instance();
        gLabelAtStart = made->findChild<QLabel*>("mLblFileName")->text();
        gRowsAtStart = made->eventsFilter()->rowCount();
    }
};
// Runs while static objects are initialised, so the environment is registered before the tests
// start. GoogleTest owns and deletes it; the pointer exists only to have something to initialise.
const auto* const kMakeWindowFirst = ::testing::AddGlobalTestEnvironment(new MakeWindowFirst);

DevSimulation* Window() { return DevSimulation::instance(); }

// A row's label has the value's name as its object name. A missing row gives a text instead of a
// null access, so the comparison fails with a readable message.
QString LabelText(DevSimTabWidget* tab, const QString& name) {
    auto* label = tab->findChild<QLabel*>(name);
    return label ? label->text() : QString("<no row>");
}

// Linux lists the threads of a process under /proc/self/task, and each comm file holds one name
// with a line end, hence the trimming. A thread that ends during the walk just fails to open and
// is passed over. The kernel keeps at most 15 characters of a name, so a longer one would never
// match.
bool ThreadNamed(const QString& name) {
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/self/task/" + task + "/comm");
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == name) return true;
    }
    return false;
}

// Truncating matters because a name may be written again, as line.h is for each case of a loop.
// The file is closed when the QFile goes out of scope, so its content is on disk before the caller
// reads the returned absolute path.
QString WriteFile(const QString& name, const QByteArray& content) {
    const QString path = QDir::current().absoluteFilePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    return path;
}

TEST(DevSimulation, OneWindowWithItsFormAndTickLoop) {
    DevSimulation* window = Window();
    EXPECT_EQ(DevSimulation::instance(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(window->objectName(), "DevSimulation");
    auto* tabs = window->findChild<QTabWidget*>("mTabWidget");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->widget(0)->objectName(), "mEventsWidget");
    EXPECT_EQ(tabs->tabText(0), "Events");
    auto* layout = window->findChild<QVBoxLayout*>("verticalLayout");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->spacing(), 0);
    for (const char* name : {"mPbOpenEventsFile", "mLblFileName", "mLeSearchEvent", "mTableView", "mRecentTableView",
                             "mTeEventLog"})
        EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;

    // The tick posts the processing of the main thread's Qt events to the
    // main loop: an event queued for the GUI thread runs once the loop does.
    EXPECT_TRUE(talvo::test::WaitFor([]() { return ThreadNamed("QtTick"); }));
    std::atomic<bool> delivered{false};
    QMetaObject::invokeMethod(
        window, [&delivered]() { delivered = true; }, Qt::QueuedConnection);
    // Each try drains the loop again, because the tick thread may not have posted its task at the
    // first one; without the drain the posted task would stay queued.
    EXPECT_TRUE(talvo::test::WaitFor([&delivered]() {
        talvo::test::DrainMainLoop();
        return delivered.load();
    }));
}

// The pump hands the main thread's Qt events to the main loop in each period
// in which the renderer's tick did not process them; its own processing is
// not the renderer's. Steps: P a period of the pump, R the renderer's
// processing, X the tasks the pump posted run.
TEST(DevSimulation, ThePumpPostsOnlyForPeriodsWithoutTheRenderersProcessing) {
    struct Case {
        const char* name;
        const char* steps;
        std::uint64_t posts;
    };
    // For example PXRPPX: the first P posts, X runs that task, R marks the period, so the second P
    // is spared, and the third P posts again, which makes 2. In RPRPRRP two renderer runs within
    // one period still spare just that period.
    const Case cases[] = {
        {"the pump alone posts every period", "PXPXPX", 3},
        {"posts that have not run yet still post again", "PPP", 3},
        {"a renderer run spares that period only", "PXRPPX", 2},
        {"the renderer running every period: never", "RPRPRRP", 0},
        {"the pump's own processing is no renderer run", "RPPXPXRP", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands in for the main loop: tasks wait here until a step X, so that posting and running
        // can be ordered freely.
        std::vector<std::function<void()>> queued;
        plix::QtEventPump pump([&queued](std::function<void()> task) { queued.push_back(std::move(task)); });
        for (const char step : std::string(c.steps)) {
            if (step == 'P') pump.period();
            if (step == 'R') plix::ProcessRendererQtEvents();
            if (step == 'X') {
                for (const auto& task : queued) task();
                queued.clear();
            }
        }
        // posted() counts the tasks handed over, not those run: PPP gives 3 although no task has
        // run.
        EXPECT_EQ(pump.posted(), c.posts);
    }
}

// What the pump posts processes the main thread's pending Qt events.
TEST(DevSimulation, ThePumpsPostedTaskDeliversQueuedEvents) {
    std::vector<std::function<void()>> queued;
    plix::QtEventPump pump([&queued](std::function<void()> task) { queued.push_back(std::move(task)); });
    bool delivered = false;
    QMetaObject::invokeMethod(
        Window(), [&delivered]() { delivered = true; }, Qt::QueuedConnection);
    pump.period();
    ASSERT_EQ(queued.size(), 1u);
    // period() only posts; the window's queued call waits until the task itself is run.
    EXPECT_FALSE(delivered);
    queued.front()();
    EXPECT_TRUE(delivered);
}

// However wide its panels, the window takes the narrow place stored for it
// (the sample's is 590 px wide): what does not fit scrolls.
TEST(DevSimulation, TakesANarrowerSizeThanItsPanels) {
    DevSimulation* window = Window();
    auto* wide = new QWidget();
    wide->setMinimumWidth(1500);
    window->addTab(QStringLiteral("Wide"), wide);
    // A layout normally passes its content's minimum on to the window, and resize() cannot go
    // below that. Reaching 590 with a 1500 px page inside shows that the page's minimum stops
    // before the window.
    window->resize(590, 400);
    EXPECT_EQ(window->width(), 590);
    EXPECT_LE(window->minimumSizeHint().width(), 590);
}

// A panel that goes and comes again (the service channels' panels at a
// shutdown prepare and a resume) takes its place of before among the tabs.
TEST(DevSimulation, APanelThatComesAgainTakesItsPlaceAmongTheTabs) {
    DevSimulation* window = Window();
    auto* tabs = window->findChild<QTabWidget*>("mTabWidget");
    // Looks only at this test's own labels, as other tests leave their tabs in the same window.
    const auto labels = [tabs] {
        QStringList all;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).startsWith("Panel ")) all << tabs->tabText(i);
        return all;
    };
    QWidget* panelB = nullptr;
    for (const char* label : {"Panel A", "Panel B", "Panel C"}) {
        auto* panel = new QWidget();
        window->addTab(label, panel);
        if (QString(label) == "Panel B") panelB = panel;
    }
    // Deleting the page is enough to remove its tab. The place must then be found from the label
    // alone, since the panel added below is a different widget: B returns between A and C, while
    // the new label D goes behind them.
    delete panelB;
    ASSERT_EQ(labels(), (QStringList{"Panel A", "Panel C"}));
    window->addTab("Panel B", new QWidget());
    EXPECT_EQ(labels(), (QStringList{"Panel A", "Panel B", "Panel C"}));
    window->addTab("Panel D", new QWidget());
    EXPECT_EQ(labels(), (QStringList{"Panel A", "Panel B", "Panel C", "Panel D"}));
}

// Compares the values kept at start-up, because other tests load files into the same window and
// change its label. The path is shown even though the file gives no rows.
TEST(DevSimulation, StoredEventsFileIsReadWhenTheWindowIsMade) {
    Window();
    EXPECT_EQ(gLabelAtStart, gStoredPath);
    EXPECT_EQ(gRowsAtStart, 0);
}

TEST(DevSimulation, PropertyTabsAreMadeOnceUnderTheirName) {
    DevSimulation* window = Window();
    auto* tabs = window->findChild<QTabWidget*>("mTabWidget");
    // Taken first because the number of tabs depends on the tests that ran before; only the growth
    // by one, despite two calls of getTab, is fixed.
    const int before = tabs->count();
    DevSimTabWidget* tab = window->getTab("First Tab");
    EXPECT_EQ(window->getTab("First Tab"), tab);
    EXPECT_EQ(tabs->count(), before + 1);
    EXPECT_EQ(tab->property("name").toString(), "First Tab");
    EXPECT_EQ(tabs->tabText(tabs->indexOf(tab)), "First Tab");
    EXPECT_NE(tab->findChild<QLayout*>("mGridLayout"), nullptr);
}

TEST(DevSimulation, ShownValuesCountTheirReads) {
    DevSimulation* window = Window();
    DevSimTabWidget* tab = window->getTab("Counts");
    // The first showing has no count; from the second on the count is added. It belongs to the tab
    // and name, not to the value: FLAG goes from TRUE to FALSE below and still reaches 2. The tab
    // must therefore be one on which nothing was shown before.
    const std::vector<QString> expected = {"5", "5 [Read Count 2]", "5 [Read Count 3]"};
    for (const QString& text : expected) {
        window->showValue("Counts", "NUMBER", 5);
        EXPECT_EQ(LabelText(tab, "NUMBER"), text);
    }
    window->showValue("Counts", "NEGATIVE", -12);
    EXPECT_EQ(LabelText(tab, "NEGATIVE"), "-12");
    window->showValue("Counts", "FLAG", true);
    EXPECT_EQ(LabelText(tab, "FLAG"), "TRUE");
    window->showValue("Counts", "FLAG", false);
    EXPECT_EQ(LabelText(tab, "FLAG"), "FALSE [Read Count 2]");
    window->showValue("Counts", "TEXT", "a b");
    EXPECT_EQ(LabelText(tab, "TEXT"), "a b");

    // A slider row counts its reads but shows no text.
    auto* row = new DevSimPropertyWidget("LEVEL", 0, 63, 4);
    // Filed under its name before the first showValue, so that the reads find this row and no
    // label row is made beside it.
    tab->addWidget("LEVEL", row);
    window->showValue("Counts", "LEVEL", 9);
    window->showValue("Counts", "LEVEL", 9);
    EXPECT_EQ(tab->findChildren<DevSimPropertyWidget*>("LEVEL").size(), 1);
    QStringList texts;
    for (QLabel* label : row->findChildren<QLabel*>()) texts << label->text();
    // The labels are the name, the current value in parentheses and the two ends of the range. The
    // value stays at (4), so showing 9 twice changed none of the row's texts.
    EXPECT_EQ(texts, (QStringList{"LEVEL", "(4)", "0", "63"}));
}

TEST(DevSimPropertyWidget, UserMovesAreSignalledAndApplicationSetsAreOnlyShown) {
    Window();
    DevSimPropertyWidget row("BRIGHTNESS", 0, 63, 7);
    EXPECT_EQ(row.slider()->value(), 7);
    std::vector<std::pair<QString, int>> signalled;
    QObject::connect(&row, &DevSimPropertyWidget::valueChanged,
                     [&signalled](const QString& name, int value) { signalled.emplace_back(name, value); });
    // Relies on the order in which the row makes its labels: the name comes first, the current
    // value second.
    auto current = [&row]() { return row.findChildren<QLabel*>().at(1)->text(); };

    // Moving the slider itself stands for the user's hand, and this is the one change that must be
    // signalled.
    row.slider()->setValue(30);
    EXPECT_EQ(current(), "(30)");
    EXPECT_EQ(signalled, (std::vector<std::pair<QString, int>>{{"BRIGHTNESS", 30}}));

    // Setting the value through the row moves the slider too but must stay silent, or a value
    // coming from the application would be reported back as a user's choice. The single signal
    // counted at the end checks this.
    row.setValue("BRIGHTNESS", 40);
    EXPECT_EQ(row.slider()->value(), 40);
    EXPECT_EQ(current(), "(40)");
    row.setValue("BRIGHTNESS", 80);  // clamped, and not written back
    EXPECT_EQ(row.slider()->value(), 63);
    EXPECT_EQ(current(), "(63)");
    // The name is compared first, so a value meant for another row changes nothing here.
    row.setValue("OTHER", 10);
    row.setValueText("BRIGHTNESS", "ignored");  // a slider row files no value label
    EXPECT_EQ(row.slider()->value(), 63);
    EXPECT_EQ(current(), "(63)");
    EXPECT_EQ(signalled.size(), 1u);

    // A row made with a text has no slider, so slider() is null. The starting text is shown in
    // parentheses, a later one without them.
    DevSimPropertyWidget valueRow("NAME", "text");
    EXPECT_EQ(valueRow.slider(), nullptr);
    EXPECT_EQ(valueRow.findChild<QLabel*>("NAME")->text(), "(text)");
    valueRow.setValueText("NAME", "other");
    EXPECT_EQ(valueRow.findChild<QLabel*>("NAME")->text(), "other");
}

TEST(DevSimulation, EventsFileLinesThatAreRead) {
    struct Case {
        const char* line;
        bool listed;
        const char* id;
        const char* name;
    };
    // A listed line has the name, one space, = or :, one more space, the id and a comma right
    // behind it; what follows the comma does not matter. A second space, a tab or a missing comma
    // drops the line. The id stays text, so x1 is accepted.
    const std::vector<Case> cases = {
        {"    evMode = 21201,", true, "21201", "evMode"},
        {"evLast = 21202", false, "", ""},
        {"evSpace = 21203 ,", false, "", ""},
        {"evDouble =  21204,", false, "", ""},
        {"evTab\t=\t21205,", false, "", ""},
        {"evComment = 21206, // the comment", true, "21206", "evComment"},
        {"evAny : x1,", true, "x1", "evAny"},
        {"enum Events {", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString path = WriteFile("line.h", QByteArray(c.line) + "\n");
        const auto rows = DevSimulation::readEventsFile(path);
        if (!c.listed) {
            EXPECT_TRUE(rows.isEmpty());
            continue;
        }
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.at(0).first, c.id);
        EXPECT_EQ(rows.at(0).second, c.name);
    }
    EXPECT_TRUE(DevSimulation::readEventsFile(WriteFile("empty.h", "")).isEmpty());
    EXPECT_TRUE(DevSimulation::readEventsFile("/nonexistent/events.h").isEmpty());
}

// A file that is no header of events (missing, a picture, a file of many
// megabytes) is named in a line with its path, once read.
TEST(DevSimulation, AnEventsFileThatListsNoEventsIsNamed) {
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    // Byte 0 is 0x89, which cannot begin a UTF-8 character, hence the position in the expected
    // line.
    const QByteArray picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    struct Case {
        const char* what;
        QString path;
        const char* line;
    };
    // The first line has 20 bytes and the padding 1 << 21, or 2097152, which gives the 2097172 of
    // the message. The good event line at the start shows that a file over the limit is refused as
    // a whole.
    const QString large = WriteFile("large.h", "    evMode = 21201,\n" + QByteArray(1 << 21, ' '));
    const Case cases[] = {
        {"missing", "/nonexistent/events.h", "/nonexistent/events.h is missing, no events are listed"},
        {"a picture", WriteFile("picture.h", picture),
         "picture.h lists no events (no line NAME = ID,) and is not UTF-8 text (byte 0)"},
        {"past a settings file's size", large,
         "large.h cannot be read (too large: 2097172 bytes, at most 1048576 are read), no events are listed"},
        {"events and damage", WriteFile("mixed.h", "    evMode = 21201,\n\xff\xfe\n"),
         "mixed.h is not UTF-8 text (byte 20); only its lines NAME = ID, are listed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so the count of one covers this file's line alone.
        LogCapture log;
        DevSimulation::readEventsFile(c.path);
        EXPECT_EQ(log.countContaining(c.line), 1);
        EXPECT_TRUE(log.containsSubstring("[DevSimulation] Warning: "));
    }
}

// The events page with a file loaded and a recording listener.
class EventsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = Window();
        search = window->findChild<QLineEdit*>("mLeSearchEvent");
        log = window->findChild<QTextEdit*>("mTeEventLog");
        table = window->findChild<QTableView*>("mTableView");
        used = window->findChild<QTableView*>("mRecentTableView");
        // Gives four rows: evEnd has no comma behind its id and is left out, as are the enum's
        // first and last lines. Two names share id 100, which the tests of searching and of used
        // events need.
        path = WriteFile("ModelEvents.h",
                         "enum ModelEvents {\n"
                         "    evHvacOn = 21,\n"
                         "    evVolUp = 100,\n"
                         "    evHvacOff = 7,\n"
                         "    evVolUpAgain = 100,\n"
                         "    evEnd = 9\n"
                         "};\n");
        window->setEventListener([this](std::int32_t id) { fired.push_back(id); });
        // Loading also empties the search, the log and the used events, so each test starts
        // without what the one before left in the shared window.
        window->loadEventsFile(path);
    }
    // The listener holds this fixture's address and the window outlives the fixture, so it must be
    // taken away before the fixture is destroyed.
    void TearDown() override { window->setEventListener(nullptr); }

    // Double-clicks the row of the events table (as the filter shows it) whose name is given.
    void fireFromTable(const QString& name) {
        QSortFilterProxyModel* filter = window->eventsFilter();
        for (int row = 0; row < filter->rowCount(); ++row) {
            if (filter->index(row, 1).data().toString() == name) {
                // The index comes from the filter, the model whose rows the table shows, and the
                // signal is sent directly, without a mouse. The name is looked up in column 1 but
                // the click lands on column 0, so the row decides what fires.
                emit table->doubleClicked(filter->index(row, 0));
                return;
            }
        }
        // Also reached for an event that the current search hides, since only the filtered rows
        // are walked.
        ADD_FAILURE() << "no row " << name.toStdString();
    }
    QStringList visibleNames() const {
        QStringList names;
        for (int row = 0; row < window->eventsFilter()->rowCount(); ++row)
            names << window->eventsFilter()->index(row, 1).data().toString();
        // Sorted because the order of the table depends on the sorting last chosen, which stays
        // with the shared window.
        names.sort();
        return names;
    }
    // Keeps the model's order, unlike visibleNames, because the order of first use is part of what
    // is tested. A row reads as id:name.
    QStringList usedRows() const {
        QStringList rows;
        for (const auto& row : window->usedEventsModel()->rows()) rows << row.first + ":" + row.second;
        return rows;
    }

    DevSimulation* window = nullptr;
    QLineEdit* search = nullptr;
    QTextEdit* log = nullptr;
    QTableView* table = nullptr;
    QTableView* used = nullptr;
    QString path;
    std::vector<std::int32_t> fired;
};

TEST_F(EventsPageTest, LoadingListsTheFileAndShowsItsPath) {
    EXPECT_EQ(window->findChild<QLabel*>("mLblFileName")->text(), path);
    EXPECT_EQ(visibleNames(), (QStringList{"evHvacOff", "evHvacOn", "evVolUp", "evVolUpAgain"}));
    EXPECT_EQ(window->eventsFilter()->headerData(0, Qt::Horizontal).toString(), "Event ID");
    EXPECT_EQ(window->eventsFilter()->headerData(1, Qt::Horizontal).toString(), "Event Name");

    // Ids sort as text.
    window->eventsFilter()->sort(0, Qt::AscendingOrder);
    QStringList ids;
    for (int row = 0; row < window->eventsFilter()->rowCount(); ++row)
        ids << window->eventsFilter()->index(row, 0).data().toString();
    // Compared as text, "100" comes before "21" and "21" before "7"; as numbers, 7 would be first.
    EXPECT_EQ(ids, (QStringList{"100", "100", "21", "7"}));
}

TEST_F(EventsPageTest, SearchMatchesSomewhereInNameOrIdIgnoringCase) {
    search->setText("hvac");
    EXPECT_EQ(visibleNames(), (QStringList{"evHvacOff", "evHvacOn"}));
    search->setText("VOL");
    EXPECT_EQ(visibleNames(), (QStringList{"evVolUp", "evVolUpAgain"}));
    // The search is a wildcard pattern that may match just a part: * takes any run of characters,
    // ? exactly one, and brackets one of a set. In hva?o[n] below, ? takes the c and [n] the last
    // letter of evHvacOn, while evHvacOff has an f there.
    search->setText("vol*again");
    EXPECT_EQ(visibleNames(), (QStringList{"evVolUpAgain"}));
    // No name contains 10, so both rows are found by their id 100.
    search->setText("10");
    EXPECT_EQ(visibleNames(), (QStringList{"evVolUp", "evVolUpAgain"}));
    search->setText("hva?o[n]");
    EXPECT_EQ(visibleNames(), (QStringList{"evHvacOn"}));

    // Loading again clears the search, and every event shows again.
    window->loadEventsFile(path);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(visibleNames().size(), 4);
}

TEST_F(EventsPageTest, FiringLogsCallsTheListenerAndRecordsTheEventOnce) {
    search->setText("hvac");
    fireFromTable("evHvacOn");
    fireFromTable("evHvacOn");
    // Needed before the next call, as the volume events are hidden while the search is hvac.
    search->clear();
    fireFromTable("evVolUp");
    fireFromTable("evVolUpAgain");  // same id: not recorded again
    EXPECT_EQ(fired, (std::vector<std::int32_t>{21, 21, 100, 100}));
    EXPECT_EQ(log->toPlainText(), "Event evHvacOn(21)\nEvent evHvacOn(21)\nEvent evVolUp(100)\nEvent evVolUpAgain(100)");
    // Used events are told apart by id, and the first name fired with an id stays: the second 21
    // and evVolUpAgain's 100 add no row, though both reached the listener and the log.
    EXPECT_EQ(usedRows(), (QStringList{"21:evHvacOn", "100:evVolUp"}));

    // Firing again from the used events leaves them as they are.
    emit used->doubleClicked(window->usedEventsModel()->index(1, 1));
    EXPECT_EQ(fired.back(), 100);
    EXPECT_EQ(usedRows(), (QStringList{"21:evHvacOn", "100:evVolUp"}));
    // A header click does not reorder the used events.
    used->sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(usedRows(), (QStringList{"21:evHvacOn", "100:evVolUp"}));

    // A new file empties the log and the used events.
    const QString second = WriteFile("Other.h", "evOther = 5,\nevBad = x,\n");
    window->loadEventsFile(second);
    EXPECT_TRUE(log->toPlainText().isEmpty());
    EXPECT_TRUE(usedRows().isEmpty());
    fireFromTable("evOther");
    fireFromTable("evBad");  // an id that is no number fires as 0
    // The used events keep the id as it was written, so x is listed even though the listener got
    // 0.
    EXPECT_EQ(usedRows(), (QStringList{"5:evOther", "x:evBad"}));
    EXPECT_EQ(fired.back(), 0);
}

TEST_F(EventsPageTest, TheSampleModelEventsFileFiresItsEvents) {
    window->loadEventsFile(TALVO_SAMPLE_DIR "/ModelEvents.h");
    EXPECT_GT(window->eventsFilter()->rowCount(), 600);
    search->setText("g_home_cam");
    EXPECT_EQ(visibleNames(), (QStringList{"evG_Home_Camera"}));
    fireFromTable("evG_Home_Camera");
    EXPECT_EQ(fired, (std::vector<std::int32_t>{21206}));
}

TEST_F(EventsPageTest, WithoutListenerTheEventIsOnlyLogged) {
    window->setEventListener(nullptr);
    // Takes the name and id directly, so the event need not be in the loaded file.
    window->fireEvent("A", 7);
    EXPECT_EQ(log->toPlainText(), "Event Listener Not set, ignoring event Event A(7)");
    EXPECT_TRUE(fired.empty());
}

TEST_F(EventsPageTest, AFileThatCannotBeReadLoadsEmpty) {
    // Puts a row into the used events first; otherwise finding them empty after the failed load
    // would prove nothing.
    fireFromTable("evHvacOn");
    window->loadEventsFile("/nonexistent/events.h");
    EXPECT_EQ(window->findChild<QLabel*>("mLblFileName")->text(), "/nonexistent/events.h");
    EXPECT_EQ(window->eventsFilter()->rowCount(), 0);
    EXPECT_TRUE(usedRows().isEmpty());
}

// Calibration reads show on the "CALS" tab once the main loop has run.
class CalibrationReportTest : public talvo::test::CalibrationFolderTest {
protected:
    // The report is installed last, so that reads made while the folder is being prepared are not
    // counted.
    void SetUp() override {
        Window();
        CalibrationFolderTest::SetUp();
        plix::InstallCalibrationReadReport();
    }
    // The observer is set for the whole program, not for this fixture; left in place, the reads of
    // later tests would add to the counts on the tab.
    void TearDown() override { plix::calibrations::SetReadObserver(nullptr); }

    static QString calsRow(const QString& name) { return LabelText(DevSimulation::instance()->getTab("CALS"), name); }
};

TEST_F(CalibrationReportTest, EveryReadIsCountedOnTheCalsTab) {
    write("a.override", "COUNTRY_CODE:92\n");
    plix::CalibrationWrapper& calibrations = plix::CalibrationWrapper::instance();
    LogCapture capture;
    for (int i = 0; i < 3; ++i) calibrations.getEnum("COUNTRY_CODE");
    // The reads are logged at once but reach the tab through the main loop, so the row is looked
    // at only after this.
    talvo::test::DrainMainLoop();
    EXPECT_EQ(capture.count("[CALW] Enum, COUNTRY_CODE, 92"), 3u);
    EXPECT_EQ(calsRow("COUNTRY_CODE"), "92 [Read Count 3]");
}

TEST_F(CalibrationReportTest, ValuesAreShownByKind) {
    write("a.override", "RVS_ON_HYSTERESIS:-1\nICC_FLAG:1\n");
    plix::CalibrationWrapper& calibrations = plix::CalibrationWrapper::instance();
    LogCapture capture;
    EXPECT_EQ(calibrations.getUnsignedInt("RVS_ON_HYSTERESIS"), 4294967295u);
    calibrations.getBool("ICC_FLAG");
    calibrations.getBool("ABSENT_FLAG");
    calibrations.getEnum("ABSENT_ENUM");
    talvo::test::DrainMainLoop();
    EXPECT_TRUE(capture.contains("[CALW] UnsignedInt, RVS_ON_HYSTERESIS, 4294967295"));
    // The label shows the value as a signed number: 4294967295 is 2^32 - 1, the same 32 bits as
    // the -1 in the file. Each name is read once in this test, so no count follows, and the two
    // absent names show FALSE and 0.
    EXPECT_EQ(calsRow("RVS_ON_HYSTERESIS"), "-1");
    EXPECT_EQ(calsRow("ICC_FLAG"), "TRUE");
    EXPECT_EQ(calsRow("ABSENT_FLAG"), "FALSE");
    EXPECT_EQ(calsRow("ABSENT_ENUM"), "0");
}

}  // namespace
