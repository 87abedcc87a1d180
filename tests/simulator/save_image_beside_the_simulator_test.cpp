// While the host window's Save As Image asks for a file name, the
// simulator's windows take their clicks: the dialog holds back the host
// window only, so the start-up/shut-down panel's RTOS_OFF can still be given.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <string>
#include <vector>

#include "platform/susd_client.h"
#include "renderer/host/hmi_main_window.h"
#include "simulator/susd_widget.h"
#include "support/calibration_setup.h"
#include "support/wait_for.h"

namespace {

std::vector<std::string>& PlcReports() {
    static std::vector<std::string> reports;
    return reports;
}

int PlcListener(int current, int previous) {
    PlcReports().push_back(std::to_string(current) + " " + std::to_string(previous));
    return 0;
}

bool ProcessUntil(const std::function<bool()>& condition) {
    return talvo::test::WaitFor([&] {
        QCoreApplication::processEvents();
        return condition();
    });
}

TEST(SaveAsImageBesideTheSimulator, ThePanelsTakeClicksWhileTheDialogAsksForAName) {
    talvo::test::PrepareCalibrationSettings();
    platform::susd::Reset();
    PlcReports().clear();
    susd_register_plc_state_listener(&PlcListener);

    HmiMainWindow host;
    auto* display = new QWidget();
    display->setFixedSize(120, 80);
    host.addDisplayTab(display, "[Index: 0] center");
    host.show();
    SusdWidget panel;  // a window of its own, as the simulator's are
    panel.show();
    QRadioButton* off = nullptr;
    for (QRadioButton* button : panel.findChildren<QRadioButton*>())
        if (button->text().startsWith("SUSD_PLC_STATE_RTOS_OFF (")) off = button;
    ASSERT_NE(off, nullptr);
    // The states scroll: the one clicked is brought into view first.
    if (auto* states = panel.findChild<QScrollArea*>()) states->ensureWidgetVisible(off);
    ASSERT_TRUE(ProcessUntil([&] { return off->window()->windowHandle() != nullptr; }));

    // A person clicks RTOS_OFF while the dialog is open (the click comes as
    // the window system's, which a modal dialog holds back), then cancels it.
    QPointer<QFileDialog> asked;
    Qt::WindowModality modality = Qt::NonModal;
    bool clicked = false;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        if (asked != nullptr || clicked) return;
        auto* files = host.findChild<QFileDialog*>();
        if (files == nullptr || !files->isVisible()) return;
        asked = files;
        modality = files->windowModality();
        QTest::mouseClick(off->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          off->mapTo(off->window(), off->rect().center()));
        clicked = true;
        files->reject();
    });
    person.start(20);
    host.findChild<QAction*>("actionSave_As_Image")->trigger();
    EXPECT_TRUE(ProcessUntil([&] { return clicked && (asked == nullptr || !asked->isVisible()); }));
    person.stop();

    EXPECT_NE(modality, Qt::ApplicationModal);
    EXPECT_TRUE(off->isChecked());
    EXPECT_EQ(PlcReports(), std::vector<std::string>{"512 65535"});
    platform::susd::Reset();
}

}  // namespace
