#pragma once
// The renderer's factory and the values it keeps for the renderer's start.

#include <QString>
#include <QtGlobal>

#include "plix/screen/rhmi_api.h"

class QWidget;

// Process-wide, made on first use and kept until exit.
struct RhmiStartupValues {
    // The project configuration file; empty until resolved at initialisation.
    QString path;
    // The display set (and theme) name.
    QString displaySetName = QStringLiteral("Default");
    // The vehicle display type given to the factory.
    qint64 displayType = 0;
    // Selects a display index among a display's calibration indices.
    qint64 startupKey = 0;
    // The person cancelled the start in the start-up dialog.
    bool cancelled = false;

    static RhmiStartupValues& instance();
};

// The project configuration path: the remembered one, else the one the host
// settings keep after the start-up dialog (shown unless the settings say
// not to); empty when none is stored.
QString ResolveProjectConfigPath();

// Uses the existing Qt application object or makes a QApplication, then
// prepares it for the renderer: no native sibling widgets, the
// critical-issue console open for reports, widget tooltips on and a 12-point
// application font.
void SetUpQApplication();

extern "C" {
// Keeps the display type and start-up key, sets up the Qt application and
// makes the renderer (remembered for GetDisplayWidget); the caller owns it.
plix::RhmiApi* CreateRhmiWidget(unsigned displayType, void* startupKey);
// The remembered renderer's display window for the index (see
// RhmiWidget::displayWidget); null before the factory ran.
QWidget* GetDisplayWidget(quint64 displayIndex);
}
