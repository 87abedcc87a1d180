#pragma once
// The development simulator window: an events page from which statechart
// events are fired by name, property tabs of value rows and slider rows, and
// the pages of the service panels, which stand in for the vehicle services on
// the desktop.

#include <QAbstractTableModel>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <cstdint>
#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSlider;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QTextEdit;

namespace plix {

class ThreadLoop;
class QtEventPump;

// The opening sizes (client areas) of the simulator windows: on the run
// screen the two stand one above the other in the column beside the host
// window (with a window manager's title bars too), and every tab of each is
// laid out whole in them, but for the height of the start-up/shut-down
// service's 43 states.
constexpr int kDevSimulationOpeningWidth = 680;
constexpr int kDevSimulationOpeningHeight = 440;
constexpr int kSimulationOpeningWidth = 570;
constexpr int kSimulationOpeningHeight = 546;

// One row of a property tab. A value row shows a name and a text; a slider
// row shows the name, "(<position>)", the minimum, a horizontal slider and the
// maximum.
class DevSimPropertyWidget : public QWidget {
    Q_OBJECT
public:
    // A value row: the name, then the value label "(<text>)", filed under the name.
    DevSimPropertyWidget(const QString& name, const QString& text, QWidget* parent = nullptr);
    // A slider row; the slider is filed under the name. Making it raises nothing.
    DevSimPropertyWidget(const QString& name, int minimum, int maximum, int value, QWidget* parent = nullptr);

    // Moves the slider filed under the name to the value, clamped to its
    // range, and shows the new position. An application-side change is only
    // shown: it does not raise valueChanged, so a value outside the range is
    // never written back clamped. Nothing without such a slider.
    void setValue(const QString& name, int value);
    // Sets the text of the value label filed under the name; nothing without one.
    void setValueText(const QString& name, const QString& text);

    const QString& name() const { return mName; }
    // The words the row shows before its value: its name, unless given
    // words of their own (the name then is the label's tool tip).
    QString words() const;
    void setWords(const QString& words);
    // The slider of a slider row; null in a value row.
    QSlider* slider() const { return mSliders.value(mName); }

signals:
    // Raised when the slider is moved by the user (also while it is dragged).
    void valueChanged(const QString& name, int new_value);

private:
    QString mName;
    QLabel* mNameLabel = nullptr;
    QMap<QString, QSlider*> mSliders;
    QMap<QString, QLabel*> mValueLabels;
    bool mSettingValue = false;
};

// A property tab: a scrolling column of rows.
class DevSimTabWidget : public QWidget {
    Q_OBJECT
public:
    explicit DevSimTabWidget(QWidget* parent = nullptr);

    // Files the row under the name (an earlier row of that name stays in the
    // column but is no longer filed) and appends it to the column.
    void addWidget(const QString& name, QWidget* row);

    // The first time a name is shown it gets a value row showing the bare
    // text; every later time its read count goes up and the row shows
    // "<text> [Read Count <count>]". A slider row filed under the name counts
    // the read but shows nothing.
    void showValue(const QString& name, const QString& text);

private:
    QGridLayout* mGridLayout = nullptr;
    QMap<QString, std::int32_t> mReadCounts;
    QMap<QString, QWidget*> mRows;
};

class DevSimulation : public QWidget {
    Q_OBJECT
public:
    using EventListener = std::function<void(std::int32_t)>;
    // (id text, name), as read from a model-events file.
    using EventRow = QPair<QString, QString>;

    // The rows of the events tables: column 0 the id text, column 1 the name.
    class EventModel : public QAbstractTableModel {
    public:
        explicit EventModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
        int rowCount(const QModelIndex& parent = QModelIndex()) const override;
        int columnCount(const QModelIndex& parent = QModelIndex()) const override;
        QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
        QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
        // Replaces every row as one model reset.
        void setRows(const QVector<EventRow>& rows);
        const QVector<EventRow>& rows() const { return mRows; }

    private:
        QVector<EventRow> mRows;
    };

    // The window. The first call makes sure the Qt application exists,
    // constructs and shows the window (reading the events file named in the
    // simulator settings), and starts the "QtTick" loop, which posts the
    // processing of pending Qt events to the main loop every 40 ms. The first
    // call must be made on the main thread; later calls may come from any
    // thread. The window is kept for the whole process.
    static DevSimulation* instance();

    // GUI thread only, as is everything below.

    // Adds the page as a tab with that label (the tab widget takes it over)
    // and returns the tab's index: after the tabs there are, or, for a label
    // that had a tab before, where that tab stood among them.
    int addTab(const QString& label, QWidget* page);
    // The property tab of that name, made and appended on first use.
    DevSimTabWidget* getTab(const QString& name);

    void showValue(const QString& tab, const QString& name, const QString& text);
    void showValue(const QString& tab, const QString& name, const char* text) {
        showValue(tab, name, QString::fromUtf8(text));
    }
    void showValue(const QString& tab, const QString& name, std::int32_t number);
    // "TRUE" or "FALSE".
    void showValue(const QString& tab, const QString& name, bool flag);

    // The events page.
    void setEventListener(EventListener listener);
    // Logs "Event <name>(<id>)" and hands the id to the listener; without
    // one it logs that the event was ignored.
    void fireEvent(const QString& name, std::int32_t id);
    // Shows the path, reads the file into the events table and empties the
    // used events and the search field.
    void loadEventsFile(const QString& path);
    // The rows of the lines "<name> <any> <id>," of the file, in file order;
    // empty when it cannot be read. A file that is missing, cannot be read,
    // is past a settings file's size or lists no events is named in a line.
    static QVector<EventRow> readEventsFile(const QString& path);

    QSortFilterProxyModel* eventsFilter() const { return mEventsFilter; }
    EventModel* usedEventsModel() const { return mUsedEventsModel; }

private slots:
    void openEventsFile();
    void onEventDoubleClicked(const QModelIndex& index);
    void onUsedEventDoubleClicked(const QModelIndex& index);
    void onSearchTextChanged(const QString& text);

private:
    DevSimulation();
    void buildForm();
    void buildEventsPage();
    void setUpEventsPage();

    // The form.
    QTabWidget* mTabWidget = nullptr;
    QWidget* mEventsWidget = nullptr;
    QPushButton* mPbOpenEventsFile = nullptr;
    QLabel* mLblFileName = nullptr;
    QLineEdit* mLeSearchEvent = nullptr;
    QTableView* mTableView = nullptr;
    QTableView* mRecentTableView = nullptr;
    QTextEdit* mTeEventLog = nullptr;

    // The events page.
    EventModel* mEventsModel = nullptr;
    EventModel* mUsedEventsModel = nullptr;
    QSet<std::uint32_t> mUsedIds;
    QVector<EventRow> mUsedRows;
    QSortFilterProxyModel* mEventsFilter = nullptr;
    EventListener mEventListener;

    QMap<QString, DevSimTabWidget*> mTabs;
    // Every tab label in the order of its first tab.
    QStringList mTabOrder;
};

// The "QtTick" thread loop, constructed (not started) on first use.
ThreadLoop& GetQtTickLoop();
// The pump that the "QtTick" loop runs every 40 ms (made on first use, kept
// until exit).
QtEventPump& GetQtEventPump();

// Makes every calibration read show on the window's "CALS" tab: the read
// takes the window on the reading thread (so the first read opens it) and
// posts the value to the main loop, where it is shown. Installed at start-up
// before the first calibration read.
void InstallCalibrationReadReport();

}  // namespace plix
