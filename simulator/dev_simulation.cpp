#include "simulator/dev_simulation.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <string>

#include "app/calibration/calibration_wrapper.h"
#include "app/ensure_application.h"
#include "app/event_loop.h"
#include "app/thread_loop.h"

namespace plix {

namespace {

constexpr std::int64_t kTickPeriodUs = 40000;
const char* const kCalibrationTab = "CALS";

}  // namespace

// ---------------------------------------------------------------------------
// DevSimPropertyWidget

DevSimPropertyWidget::DevSimPropertyWidget(const QString& name, int minimum, int maximum, int value,
                                           QWidget* parent)
    : QWidget(parent), mName(name) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(name, this));
    mCurrentLabel = new QLabel(this);
    layout->addWidget(mCurrentLabel);
    layout->addWidget(new QLabel(QString::number(minimum), this));
    mSlider = new QSlider(Qt::Horizontal, this);
    mSlider->setRange(minimum, maximum);
    mSlider->setValue(value);
    layout->addWidget(mSlider, 1);
    layout->addWidget(new QLabel(QString::number(maximum), this));
    showCurrent(mSlider->value());

    connect(mSlider, &QSlider::valueChanged, this, [this](int newValue) {
        showCurrent(newValue);
        if (!mSettingValue) emit valueChanged(mName, newValue);
    });
}

void DevSimPropertyWidget::setValue(const QString& name, int value) {
    if (name != mName) return;
    mSettingValue = true;
    if (mSlider != nullptr) {
        mSlider->setValue(value);
    } else {
        for (QRadioButton* button : findChildren<QRadioButton*>()) {
            const QVariant buttonValue = button->property("value");
            if (buttonValue.isValid() && buttonValue.toInt() == value) button->setChecked(true);
        }
    }
    mSettingValue = false;
}

void DevSimPropertyWidget::showCurrent(int value) { mCurrentLabel->setText(QStringLiteral("(%1)").arg(value)); }

// ---------------------------------------------------------------------------
// DevSimTabWidget

DevSimTabWidget::DevSimTabWidget(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    mRows = new QFormLayout(content);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

void DevSimTabWidget::showValue(const QString& name, const QString& text) {
    auto found = mValueLabels.find(name);
    if (found == mValueLabels.end()) {
        auto* label = new QLabel(text);
        label->setObjectName(name);
        mRows->addRow(name, label);
        mValueLabels.insert(name, label);
        mCounts.insert(name, 1);
        return;
    }
    const int count = ++mCounts[name];
    found.value()->setText(QStringLiteral("%1 [Read Count %2]").arg(text).arg(count));
}

void DevSimTabWidget::addWidget(const QString& name, QWidget* row) {
    if (row == nullptr) return;
    if (row->objectName().isEmpty()) row->setObjectName(name);
    mRows->addRow(row);
}

// ---------------------------------------------------------------------------
// DevSimulation

DevSimulation* DevSimulation::instance() {
    static DevSimulation* const window = []() {
        EnsureApplication("HmiApp");
        auto* created = new DevSimulation();
        created->show();
        created->startTick();
        return created;
    }();
    return window;
}

DevSimulation::DevSimulation() : QWidget(nullptr) {
    auto* layout = new QVBoxLayout(this);
    mTabs = new QTabWidget(this);
    layout->addWidget(mTabs);
    resize(800, 600);
}

void DevSimulation::startTick() {
    // Processes the events of the tick thread itself; the window's own
    // events are processed by the main thread, which owns the widgets.
    mTick = new ThreadLoop("QtTick");
    mTick->start(-1);
    mTick->postPeriodic([]() { QCoreApplication::processEvents(); }, kTickPeriodUs);
}

DevSimTabWidget* DevSimulation::tab(const QString& name) {
    auto found = mTabsByName.find(name);
    if (found != mTabsByName.end()) return found.value();
    auto* created = new DevSimTabWidget(mTabs);
    created->setProperty("name", name);
    mTabs->addTab(created, name);
    mTabsByName.insert(name, created);
    return created;
}

int DevSimulation::addTab(const QString& label, QWidget* page) { return mTabs->addTab(page, label); }

void DevSimulation::setEventSender(EventSender sender) { mEventSender = std::move(sender); }

void DevSimulation::sendEvent(unsigned eventId) {
    if (mEventSender) mEventSender(eventId);
}

void DevSimulation::showInt(const QString& tabName, const QString& name, std::int32_t value) {
    tab(tabName)->showValue(name, QString::number(value, 10));
}

void DevSimulation::showText(const QString& tabName, const QString& name, const QString& text) {
    tab(tabName)->showValue(name, text);
}

// ---------------------------------------------------------------------------

void InstallCalibrationReadReport() {
    calibrations::SetReadObserver([](calibrations::CalibrationKind kind, const QString& name, std::int32_t value) {
        DevSimulation* window = DevSimulation::instance();
        PostToMainLoop(
            [window, kind, name, value]() {
                if (kind == calibrations::CalibrationKind::Bool)
                    window->showText(kCalibrationTab, name, value != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                else
                    window->showInt(kCalibrationTab, name, value);
            },
            std::string());
    });
}

}  // namespace plix
