#pragma once
// The developer's window around the displays: one tab page per display, a
// menu with "Save As Image" and "Toggle Highlights", and the debug tools (a
// widget-state spin box, "View All" and the current theme name).

#include <QMainWindow>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QRadioButton;
class QSpinBox;
class QStatusBar;
class QCloseEvent;
class QTabWidget;

namespace host {
class GeometryHelper;
}

class HmiMainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HmiMainWindow(QWidget* parent = nullptr);
    ~HmiMainWindow() override;

    void setThemeText(const QString& text);
    void addDisplayTab(QWidget* page, const QString& label);

    QTabWidget* displayTabs() const { return mDisplayTabWidget; }

    // Fits the window into the given area (the available part of a screen)
    // with every display whole on its page: a display larger than the room
    // the area leaves for a page is shown scaled down to fit it (with
    // `scale`; otherwise its page scrolls) and the window takes the size
    // that shows it so; else the window grows, never shrinks, until every
    // display shows at its own size. The window is moved to stay inside the
    // area. Runs on its own after the geometry's restore step and for a
    // display added after it, on the screen the window shows on.
    void fitDisplays(const QRect& available, bool scale = true);

    // The band, in screen coordinates, over the window's menu, debug tools
    // and display tabs, right of what they show and above the display pages:
    // nothing of a display or a control lies there. Empty before the window
    // shows.
    QRect freeBand() const;

protected:
    // While the program catches requests to end it, closing the window is
    // one: the window stays until the power-off path ends the program.
    void closeEvent(QCloseEvent* event) override;

signals:
    void highlight(bool enable);
    // Every state selector shows the look of the state; 0 gives back the
    // looks the screens chose.
    void selectedState(int state);
    // "View All" ticked: every widget of every display shows; unticked (or
    // the debug tools switched off): what it showed is given back.
    void viewAllWidgets();
    void viewAllEnded();

private slots:
    void on_actionSave_As_Image_triggered();
    void on_actionToggle_Highlights_toggled(bool checked);
    void on_mRbViewAll_clicked();
    void on_mSpStateSelector_valueChanged(int value);
    void on_mGbTools_toggled(bool checked);

private:
    void setUpForm();
    // fitDisplays() in the available area of the window's screen.
    void fitDisplaysOnScreen();

    QAction* actionSave_As_Image = nullptr;
    QAction* actionToggle_Highlights = nullptr;
    QWidget* mCentralWidget = nullptr;
    QGroupBox* mGbTools = nullptr;
    QSpinBox* mSpStateSelector = nullptr;
    QRadioButton* mRbViewAll = nullptr;
    QLabel* mLblTheme = nullptr;
    QGroupBox* mThemeBox = nullptr;
    QTabWidget* mDisplayTabWidget = nullptr;
    QMenuBar* menubar = nullptr;
    QMenu* menuSave_Image = nullptr;
    QStatusBar* statusbar = nullptr;
    host::GeometryHelper* mGeometry = nullptr;
};
