#include "simulator/dev_simulation.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "app/calibration/calibration_wrapper.h"
#include "app/ensure_application.h"
#include "app/event_loop.h"
#include "app/qt_event_pump.h"
#include "app/thread_loop.h"
#include "simulator/window_show_hold.h"

namespace plix {

namespace {

constexpr std::int64_t kTickPeriodUs = 40000;
const char* const kCalibrationTab = "CALS";
// The simulator windows share the screen with the host window: a compact
// font lets the panels' long state names fit beside it.
constexpr int kSimulatorFontPixels = 11;

// The smallest size a page needs: what its layout asks for, or, for a page
// whose children are placed by absolute geometry, the rectangle they cover.
QSize PageMinimum(QWidget* page) {
    if (page == nullptr) return QSize(0, 0);
    if (page->layout() != nullptr) return page->minimumSizeHint().expandedTo(page->minimumSize());
    const QRect children = page->childrenRect();
    return QSize(children.right() + 1, children.bottom() + 1).expandedTo(page->minimumSize());
}

// A tab widget that asks for the room of the page it shows rather than of the
// largest of its pages: every tab fits the window as it opens, and a larger
// page, should one come, widens the window only while it is shown.
class CurrentPageTabWidget : public QTabWidget {
public:
    CurrentPageTabWidget() {
        connect(this, &QTabWidget::currentChanged, this, [this]() { updateGeometry(); });
    }

    QSize minimumSizeHint() const override {
        const QSize bar = tabBar()->isVisible() ? tabBar()->minimumSizeHint() : QSize(0, 0);
        const QSize page = PageMinimum(currentWidget());
        // The frame of the page area: its style's margins on both sides.
        const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        return QSize(std::max(bar.width(), page.width() + frame), bar.height() + page.height() + frame);
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
};

}  // namespace

// ---------------------------------------------------------------------------
// DevSimPropertyWidget

DevSimPropertyWidget::DevSimPropertyWidget(const QString& name, const QString& text, QWidget* parent)
    : QWidget(parent), mName(name) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    mNameLabel = new QLabel(name, this);
    layout->addWidget(mNameLabel);
    auto* value = new QLabel(QStringLiteral("(%1)").arg(text), this);
    value->setObjectName(name);
    layout->addWidget(value);
    mValueLabels.insert(name, value);
}

DevSimPropertyWidget::DevSimPropertyWidget(const QString& name, int minimum, int maximum, int value,
                                           QWidget* parent)
    : QWidget(parent), mName(name) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    mNameLabel = new QLabel(name, this);
    layout->addWidget(mNameLabel);
    auto* current = new QLabel(QStringLiteral("(%1)").arg(value), this);
    layout->addWidget(current);
    layout->addWidget(new QLabel(QString::number(minimum), this));
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    layout->addWidget(slider, 1);
    layout->addWidget(new QLabel(QString::number(maximum), this));
    mSliders.insert(name, slider);

    // Connected after the position is set, so making the row raises nothing.
    connect(slider, &QSlider::valueChanged, this, [this, current](int newValue) {
        current->setText(QStringLiteral("(%1)").arg(newValue));
        if (!mSettingValue) emit valueChanged(mName, newValue);
    });
}

QString DevSimPropertyWidget::words() const { return mNameLabel->text(); }

void DevSimPropertyWidget::setWords(const QString& words) {
    mNameLabel->setText(words);
    mNameLabel->setToolTip(mName);
}

void DevSimPropertyWidget::setValue(const QString& name, int value) {
    QSlider* slider = mSliders.value(name);
    if (slider == nullptr) return;
    mSettingValue = true;
    slider->setValue(value);
    mSettingValue = false;
}

void DevSimPropertyWidget::setValueText(const QString& name, const QString& text) {
    if (QLabel* label = mValueLabels.value(name)) label->setText(text);
}

// ---------------------------------------------------------------------------
// DevSimTabWidget

DevSimTabWidget::DevSimTabWidget(QWidget* parent) : QWidget(parent) {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("DevSimTabWidget"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto* contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 380, 280);
    auto* gridLayout3 = new QGridLayout(contents);
    gridLayout3->setObjectName(QStringLiteral("gridLayout_3"));
    mGridLayout = new QGridLayout();
    mGridLayout->setObjectName(QStringLiteral("mGridLayout"));
    gridLayout3->addLayout(mGridLayout, 0, 0, 1, 1);
    scrollArea->setWidget(contents);
    gridLayout->addWidget(scrollArea, 0, 0, 1, 1);
}

void DevSimTabWidget::addWidget(const QString& name, QWidget* row) {
    if (row == nullptr) return;
    mRows.insert(name, row);
    mGridLayout->addWidget(row);
}

void DevSimTabWidget::showValue(const QString& name, const QString& text) {
    auto found = mRows.find(name);
    if (found != mRows.end()) {
        const std::int32_t count = ++mReadCounts[name];
        if (auto* row = qobject_cast<DevSimPropertyWidget*>(found.value()))
            row->setValueText(name, QStringLiteral("%1 [Read Count %2]").arg(text).arg(count));
        return;
    }
    auto* row = new DevSimPropertyWidget(name, text);
    mRows.insert(name, row);
    mGridLayout->addWidget(row);
    mReadCounts.insert(name, 1);
    row->setValueText(name, text);
}

// ---------------------------------------------------------------------------
// DevSimulation

ThreadLoop& GetQtTickLoop() {
    static ThreadLoop loop("QtTick");
    return loop;
}

QtEventPump& GetQtEventPump() {
    static QtEventPump* const pump = new QtEventPump();
    return *pump;
}

DevSimulation* DevSimulation::instance() {
    static DevSimulation* const window = []() {
        EnsureApplication("HmiApp");
        auto* created = new DevSimulation();
        // The tick only posts: the pending events of the main thread, which
        // owns every simulator widget, are processed by the main loop (and
        // not posted again while the renderer's tick processes them).
        ThreadLoop& tick = GetQtTickLoop();
        tick.start(-1);
        tick.postPeriodic([]() { GetQtEventPump().period(); }, kTickPeriodUs);
        return created;
    }();
    return window;
}

DevSimulation::DevSimulation() : QWidget(nullptr) {
    buildForm();
    setUpEventsPage();
    // At once, or when the start lets the simulator's windows show.
    ShowSimulatorWindow(this);
}

void DevSimulation::buildForm() {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("DevSimulation"));
    resize(977, 585);
    QFont compact = font();
    compact.setPixelSize(kSimulatorFontPixels);
    setFont(compact);
    setWindowTitle(QStringLiteral("Development Simulator"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // The tabs stay put: a page taller than the window scrolls inside
    // itself (the property tabs, the start-up/shut-down service's states),
    // and the window is never smaller than the page it shows needs.
    mTabWidget = new CurrentPageTabWidget();
    mTabWidget->setObjectName(QStringLiteral("mTabWidget"));
    mTabWidget->setUsesScrollButtons(true);
    layout->addWidget(mTabWidget);
    buildEventsPage();
    addTab(QStringLiteral("Events"), mEventsWidget);
}

int DevSimulation::addTab(const QString& label, QWidget* page) {
    // A page that comes again (the service channels' panels after a resume)
    // takes its place of before among the tabs, not the last one; pages of
    // one label stand in the order they came.
    if (!mTabOrder.contains(label)) mTabOrder.append(label);
    const int rank = mTabOrder.indexOf(label);
    int at = 0;
    while (at < mTabWidget->count() && mTabOrder.indexOf(mTabWidget->tabText(at)) <= rank) ++at;
    return mTabWidget->insertTab(at, page, label);
}

DevSimTabWidget* DevSimulation::getTab(const QString& name) {
    auto found = mTabs.find(name);
    if (found != mTabs.end()) return found.value();
    auto* created = new DevSimTabWidget();
    created->setProperty("name", name);
    mTabs.insert(name, created);
    addTab(name, created);
    return created;
}

void DevSimulation::showValue(const QString& tab, const QString& name, const QString& text) {
    getTab(tab)->showValue(name, text);
}

void DevSimulation::showValue(const QString& tab, const QString& name, std::int32_t number) {
    showValue(tab, name, QString::number(number));
}

void DevSimulation::showValue(const QString& tab, const QString& name, bool flag) {
    showValue(tab, name, flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

// ---------------------------------------------------------------------------

void InstallCalibrationReadReport() {
    calibrations::SetReadObserver([](calibrations::CalibrationKind kind, const QString& name, std::int32_t value) {
        DevSimulation* window = DevSimulation::instance();
        PostToMainLoop(
            [window, kind, name, value]() {
                if (kind == calibrations::CalibrationKind::Bool)
                    window->showValue(kCalibrationTab, name, value != 0);
                else
                    window->showValue(kCalibrationTab, name, value);
            },
            std::string());
    });
}

}  // namespace plix
