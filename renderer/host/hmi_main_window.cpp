#include "renderer/host/hmi_main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/log.h"
#include "platform/stop_requests.h"
#include "renderer/host/display_page.h"
#include "renderer/host/geometry_keepers.h"
#include "renderer/host/save_image.h"
#include "widgets/critical_issue.h"

HmiMainWindow::HmiMainWindow(QWidget* parent) : QMainWindow(parent) {
    setUpForm();
    mGeometry = new host::GeometryHelper(QStringLiteral("HmiMainWindow"), this);
    // A stored place from a smaller screen, or from before the displays grew,
    // must not cut a display off.
    connect(mGeometry, &host::GeometryHelper::geometryRestored, this, &HmiMainWindow::fitDisplaysOnScreen);
    // The tool windows open beside this window; the critical-issue console
    // clear of every window (or over this one's free band), once: the place a
    // person gives it is kept.
    SetCriticalConsoleHost(this);
    SetCriticalConsoleKeeper(
        [](QWidget* console) { new plix_widgets::RestoreGeometry(console, &host::PlaceClearOfEveryWindow); });
}

HmiMainWindow::~HmiMainWindow() = default;

void HmiMainWindow::setUpForm() {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("HmiMainWindow"));
    resize(496, 283);
    setWindowTitle(QStringLiteral("MainWindow"));

    actionSave_As_Image = new QAction(QStringLiteral("Save As Image"), this);
    actionSave_As_Image->setObjectName(QStringLiteral("actionSave_As_Image"));
    actionToggle_Highlights = new QAction(QStringLiteral("Toggle Highlights"), this);
    actionToggle_Highlights->setObjectName(QStringLiteral("actionToggle_Highlights"));
    actionToggle_Highlights->setCheckable(true);
    actionToggle_Highlights->setToolTip(QStringLiteral("Show / Hide Highlighte Rectanlges"));

    mCentralWidget = new QWidget(this);
    mCentralWidget->setObjectName(QStringLiteral("mCentralWidget"));
    auto* verticalLayout = new QVBoxLayout(mCentralWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    mGbTools = new QGroupBox(QStringLiteral("Enable Debug Tools"), mCentralWidget);
    mGbTools->setObjectName(QStringLiteral("mGbTools"));
    mGbTools->setCheckable(true);
    mGbTools->setChecked(false);
    auto* gridLayout = new QGridLayout(mGbTools);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    auto* label = new QLabel(QStringLiteral("Widget State"), mGbTools);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 0, 0);
    mSpStateSelector = new QSpinBox(mGbTools);
    mSpStateSelector->setObjectName(QStringLiteral("mSpStateSelector"));
    mSpStateSelector->setRange(0, 1024);
    // 0 forces no state: the screens' own.
    mSpStateSelector->setSpecialValueText(QStringLiteral("Off"));
    gridLayout->addWidget(mSpStateSelector, 0, 1);

    auto* groupBox_2 = new QGroupBox(mGbTools);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    auto* gridLayout_2 = new QGridLayout(groupBox_2);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setSpacing(0);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    mRbViewAll = new QRadioButton(QStringLiteral("View All"), groupBox_2);
    mRbViewAll->setObjectName(QStringLiteral("mRbViewAll"));
    // A click ticks it and the next one unticks it.
    mRbViewAll->setAutoExclusive(false);
    gridLayout_2->addWidget(mRbViewAll, 0, 0);
    gridLayout->addWidget(groupBox_2, 0, 2);

    auto* groupBox = new QGroupBox(mGbTools);
    mThemeBox = groupBox;
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* gridLayout_3 = new QGridLayout(groupBox);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    auto* label_2 = new QLabel(QStringLiteral("Theme"), groupBox);
    label_2->setObjectName(QStringLiteral("label_2"));
    gridLayout_3->addWidget(label_2, 0, 0);
    mLblTheme = new QLabel(QStringLiteral("<default>"), groupBox);
    mLblTheme->setObjectName(QStringLiteral("mLblTheme"));
    gridLayout_3->addWidget(mLblTheme, 0, 1);
    gridLayout->addWidget(groupBox, 0, 3);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);

    verticalLayout->addWidget(mGbTools);
    mDisplayTabWidget = new QTabWidget(mCentralWidget);
    mDisplayTabWidget->setObjectName(QStringLiteral("mDisplayTabWidget"));
    verticalLayout->addWidget(mDisplayTabWidget);
    setCentralWidget(mCentralWidget);

    menubar = new QMenuBar(this);
    menubar->setObjectName(QStringLiteral("menubar"));
    menubar->setGeometry(QRect(0, 0, 496, 21));
    menuSave_Image = new QMenu(QStringLiteral("Menu"), menubar);
    menuSave_Image->setObjectName(QStringLiteral("menuSave_Image"));
    setMenuBar(menubar);
    statusbar = new QStatusBar(this);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    setStatusBar(statusbar);
    menubar->addAction(menuSave_Image->menuAction());
    menuSave_Image->addAction(actionSave_As_Image);
    menuSave_Image->addAction(actionToggle_Highlights);

    QMetaObject::connectSlotsByName(this);
}

void HmiMainWindow::setThemeText(const QString& text) { mLblTheme->setText(text); }

void HmiMainWindow::addDisplayTab(QWidget* page, const QString& label) {
    mDisplayTabWidget->addTab(page, label);
    if (mGeometry->restored()) fitDisplaysOnScreen();
}

void HmiMainWindow::fitDisplaysOnScreen() {
    // The offscreen platform's screen is a stand-in nobody looks at (800 x
    // 600, whatever the displays): there the displays keep their own size and
    // their place in this window, as the programs that drive the window
    // without a screen expect.
    const QString platform = QGuiApplication::platformName();
    const bool seen = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    const QScreen* shownOn = screen();
    if (shownOn != nullptr) fitDisplays(shownOn->availableGeometry(), seen);
}

void HmiMainWindow::fitDisplays(const QRect& available, bool scale) {
    auto* shown = qobject_cast<QScrollArea*>(mDisplayTabWidget->currentWidget());
    if (shown == nullptr) return;
    // Every page lies in the same place: the one shown tells how much room
    // the others get.
    if (QLayout* form = layout()) form->activate();

    // The frame the window system draws around the window stays inside the area too.
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QSize most = available.marginsRemoved(frame).size();
    // What the window holds around a page (menu, tools, tabs, status bar),
    // and the largest page the area leaves room for. The page's own size may
    // still be a stale one its restore step gave it: the room the tabs give
    // it is what counts.
    const QWidget* tabPages = shown->parentWidget();
    const int pageFrame = 2 * shown->frameWidth();
    const QSize viewport = (tabPages != nullptr ? tabPages->contentsRect().size() : shown->size()) -
                           QSize(pageFrame, pageFrame);
    const QSize around = inner.size() - viewport;
    const QSize room = (most - around).expandedTo(QSize(1, 1));

    // A display larger than that room is shown scaled to fit it.
    QSize largest(0, 0);
    bool anyScaled = false;
    for (int i = 0; i < mDisplayTabWidget->count(); ++i) {
        QWidget* page = mDisplayTabWidget->widget(i);
        QWidget* display = host::DisplayOfPage(page);
        if (display == nullptr || display == page) continue;
        const QSize size = display->size();
        auto* scalable = qobject_cast<host::ScrollArea*>(page);
        const bool fits = size.width() <= room.width() && size.height() <= room.height();
        if (scalable != nullptr) scalable->setScaled(scale && !fits);
        if (scalable != nullptr && scalable->scaled()) {
            anyScaled = true;
            largest = largest.expandedTo(host::ScaledToFit(size, room));
        } else {
            largest = largest.expandedTo(size);
        }
    }
    // A window with a scaled display takes the size that shows it whole;
    // otherwise it only grows, until its displays show whole, as far as the
    // area allows.
    QSize wanted;
    if (anyScaled) {
        wanted = (largest + around).boundedTo(most);
        if (wanted == inner.size() && available.contains(outer)) return;
    } else {
        const QSize grow = (largest - viewport).expandedTo(QSize(0, 0));
        if (grow.isNull()) return;
        wanted = (inner.size() + grow).boundedTo(most);
    }

    QRect placed(outer.topLeft(), wanted.grownBy(frame));
    if (placed.right() > available.right()) placed.moveRight(available.right());
    if (placed.bottom() > available.bottom()) placed.moveBottom(available.bottom());
    if (placed.left() < available.left()) placed.moveLeft(available.left());
    if (placed.top() < available.top()) placed.moveTop(available.top());
    setGeometry(placed.marginsRemoved(frame));
}

QRect HmiMainWindow::freeBand() const {
    if (!isVisible()) return QRect();
    const QWidget* page = mDisplayTabWidget->currentWidget();
    const int bottom = page != nullptr ? page->mapTo(this, QPoint(0, 0)).y() : mDisplayTabWidget->y();
    // Right of the menu's titles, of the theme's box (the last of the tools)
    // and of the last tab.
    int left = menubar->actionGeometry(menuSave_Image->menuAction()).right();
    left = std::max(left, mThemeBox->mapTo(this, QPoint(mThemeBox->width(), 0)).x());
    const QTabBar* tabs = mDisplayTabWidget->tabBar();
    if (tabs->count() > 0)
        left = std::max(left, tabs->mapTo(this, tabs->tabRect(tabs->count() - 1).topRight()).x());
    left += 10;
    if (left >= width() || bottom <= 0) return QRect();
    return QRect(mapToGlobal(QPoint(left, 0)), QSize(width() - left, bottom));
}

void HmiMainWindow::on_actionSave_As_Image_triggered() {
    QWidget* page = mDisplayTabWidget->currentWidget();
    if (page == nullptr) return;
    page = host::DisplayOfPage(page);
    const QPixmap pixmap = page->grab(QRect(QPoint(0, 0), QSize(-1, -1)));
    // The dialog adds ".png" to a name without a suffix, and asks before it
    // replaces the file that name then stands for. It holds back this window
    // only and is not waited for: the simulator's windows take their clicks
    // while it is open, and the program runs on.
    auto* dialog = new QFileDialog(this, QStringLiteral("Save as image"), QString(), QStringLiteral("*.png"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("png"));
    connect(dialog, &QFileDialog::fileSelected, this, [this, pixmap](const QString& chosen) {
        const QString fileName = host::PictureFileName(chosen);
        if (fileName.isEmpty()) return;
        const QString failure = host::SavePicture(pixmap, fileName);
        const plix::Logger log("HmiMainWindow");
        if (failure.isEmpty()) {
            log.log(("Save As Image: written to " + QFileInfo(fileName).absoluteFilePath()).toStdString());
            statusBar()->showMessage(QStringLiteral("Saved as %1").arg(QFileInfo(fileName).absoluteFilePath()),
                                     10000);
            return;
        }
        log.log(("Save As Image: nothing was saved, as " + failure).toStdString());
        auto* message = new QMessageBox(QMessageBox::Warning, QStringLiteral("Save as image"),
                                        QStringLiteral("Nothing was saved, as %1.").arg(failure), QMessageBox::Ok,
                                        this);
        message->setAttribute(Qt::WA_DeleteOnClose);
        message->open();
    });
    dialog->open();
}

void HmiMainWindow::on_actionToggle_Highlights_toggled(bool checked) { emit highlight(checked); }

void HmiMainWindow::on_mRbViewAll_clicked() {
    if (mRbViewAll->isChecked())
        emit viewAllWidgets();
    else
        emit viewAllEnded();
}

void HmiMainWindow::on_mSpStateSelector_valueChanged(int value) { emit selectedState(value); }

void HmiMainWindow::on_mGbTools_toggled(bool checked) {
    if (checked) return;
    // Switched off, the tools give back what they changed.
    mSpStateSelector->setValue(0);
    if (mRbViewAll->isChecked()) {
        mRbViewAll->setChecked(false);
        emit viewAllEnded();
    }
}

void HmiMainWindow::closeEvent(QCloseEvent* event) {
    if (platform::RequestStop()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
