#pragma once
// The development simulator window: tabs of value rows and controls that
// stand in for the vehicle services on the desktop.

#include <QHash>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class QFormLayout;
class QLabel;
class QSlider;
class QTabWidget;

namespace plix {

class ThreadLoop;

// A slider row: the name, "(<value>)", the minimum, a horizontal slider and
// the maximum.
class DevSimPropertyWidget : public QWidget {
    Q_OBJECT
public:
    DevSimPropertyWidget(const QString& name, int minimum, int maximum, int value, QWidget* parent = nullptr);

    // Moves the slider of the named property to the value (or checks the
    // radio button whose "value" property equals it) without raising
    // valueChanged. Must run on the GUI thread.
    void setValue(const QString& name, int value);

    const QString& name() const { return mName; }
    QSlider* slider() const { return mSlider; }

signals:
    // Raised when the user moves the slider.
    void valueChanged(const QString& name, int value);

private:
    void showCurrent(int value);

    QString mName;
    QLabel* mCurrentLabel = nullptr;
    QSlider* mSlider = nullptr;
    bool mSettingValue = false;
};

// One tab of the window: rows of named values and added controls.
class DevSimTabWidget : public QWidget {
    Q_OBJECT
public:
    explicit DevSimTabWidget(QWidget* parent = nullptr);

    // The first time a name is shown it gets a row showing the text (its
    // value label is named after it); every later time its count goes up and
    // the row shows "<text> [Read Count <count>]".
    void showValue(const QString& name, const QString& text);

    // Adds the row under the name.
    void addWidget(const QString& name, QWidget* row);

private:
    QFormLayout* mRows = nullptr;
    QHash<QString, QLabel*> mValueLabels;
    QHash<QString, int> mCounts;
};

class DevSimulation : public QWidget {
    Q_OBJECT
public:
    using EventSender = std::function<void(const unsigned&)>;

    // The window. The first call makes sure the Qt application exists,
    // constructs and shows the window, and starts the "QtTick" loop, which
    // processes pending Qt events every 40 ms. The first call must be made on
    // the main thread; later calls may come from any thread. The window is
    // kept for the whole process.
    static DevSimulation* instance();

    // The tab of that name, created (and added to the tab bar) on first use.
    // GUI thread only, as are the operations below.
    DevSimTabWidget* tab(const QString& name);
    // Appends the page as a new tab with that label (the tab widget takes it
    // over) and returns the tab's index. GUI thread only.
    int addTab(const QString& label, QWidget* page);

    // The function through which the simulator's event list sends an event id.
    void setEventSender(EventSender sender);
    // Sends the event id through the event sender; nothing without one.
    void sendEvent(unsigned eventId);

    void showInt(const QString& tabName, const QString& name, std::int32_t value);
    void showText(const QString& tabName, const QString& name, const QString& text);

private:
    DevSimulation();
    void startTick();

    QTabWidget* mTabs = nullptr;
    QHash<QString, DevSimTabWidget*> mTabsByName;
    EventSender mEventSender;
    ThreadLoop* mTick = nullptr;
};

// Makes every calibration read show on the window's "CALS" tab: the read
// takes the window on the reading thread (so the first read opens it) and
// posts the value to the main loop, where it is shown. Installed at start-up
// before the first calibration read.
void InstallCalibrationReadReport();

}  // namespace plix
