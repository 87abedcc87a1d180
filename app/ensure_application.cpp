/*
 * Creates the process's QApplication on demand, decides whether a window could be seen, and closes
 * open dialogs and menus. EnsureApplication hands Qt argument storage with static lifetime,
 * because Qt goes on using it after the call. IsHeadless can be asked before or after that
 * creation, while CloseModalWindows does nothing until a QApplication exists.
 */
#include "app/ensure_application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QVector>
#include <QWidget>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plix {

namespace {

constexpr int kArgumentSlots = 64;
// Passed as the application-flags argument, as the library version does.
constexpr int kApplicationFlags = 0x050F02;

char gArgumentText[256];
char* gArguments[kArgumentSlots];
// QApplication keeps a reference to the count, so it must outlive the object.
int gArgumentCount = 0;

// -1 lets the platform decide; 0 and 1 are a test's answer.
std::atomic<int> gHeadless{-1};

}  // namespace

void EnsureApplication(const char* name) {
    if (QCoreApplication::instance() != nullptr) return;
    static std::once_flag once;
    std::call_once(once, [name]() {
        // Checked again because other code may have created an application since the first check.
        if (QCoreApplication::instance() != nullptr) return;
        // At most 255 characters are copied; the array starts zeroed, so its last byte still ends
        // a longer name.
        std::strncpy(gArgumentText, name ? name : "", sizeof gArgumentText - 1);
        for (char*& argument : gArguments) argument = nullptr;
        gArguments[0] = gArgumentText;
        gArgumentCount = 1;
        // Deliberately never deleted; see the header.
        new QApplication(gArgumentCount, gArguments, kApplicationFlags);
    });
}

bool IsHeadless() {
    if (const int decided = gHeadless.load(); decided != -1) return decided == 1;
    QString platform = QGuiApplication::platformName();
    // Qt reports no platform name until a GUI application exists, so the environment variable
    // stands in before that.
    if (platform.isEmpty()) platform = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
    if (platform.startsWith(QLatin1String("offscreen")) || platform.startsWith(QLatin1String("minimal")))
        return true;
    const bool windowed = platform.isEmpty() || platform.startsWith(QLatin1String("xcb")) ||
                          platform.startsWith(QLatin1String("wayland"));
    return windowed && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void SetHeadless(std::optional<bool> headless) { gHeadless = headless ? (*headless ? 1 : 0) : -1; }

void CloseModalWindows() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!qobject_cast<QApplication*>(app)) return;
    QMetaObject::invokeMethod(
        app,
        [] {
            // Closing one popup can uncover another; one that refuses to close ends the loop,
            // which would otherwise spin on it.
            while (QWidget* popup = QApplication::activePopupWidget())
                if (!popup->close()) break;
            // The dialogs are collected first because reject can run code that deletes others;
            // their QPointer then turns null and is skipped.
            QVector<QPointer<QDialog>> dialogs;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible() && dialog->isModal())
                    dialogs.append(dialog);
            for (const QPointer<QDialog>& dialog : dialogs)
                if (dialog) dialog->reject();
        },
        Qt::QueuedConnection);
}

}  // namespace plix
