#include "app/ensure_application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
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

}  // namespace

void EnsureApplication(const char* name) {
    if (QCoreApplication::instance() != nullptr) return;
    static std::once_flag once;
    std::call_once(once, [name]() {
        if (QCoreApplication::instance() != nullptr) return;
        std::strncpy(gArgumentText, name ? name : "", sizeof gArgumentText - 1);
        for (char*& argument : gArguments) argument = nullptr;
        gArguments[0] = gArgumentText;
        gArgumentCount = 1;
        // Deliberately never deleted; see the header.
        new QApplication(gArgumentCount, gArguments, kApplicationFlags);
    });
}

bool IsHeadless() {
    QString platform = QGuiApplication::platformName();
    if (platform.isEmpty()) platform = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
    if (platform.startsWith(QLatin1String("offscreen")) || platform.startsWith(QLatin1String("minimal")))
        return true;
    const bool windowed = platform.isEmpty() || platform.startsWith(QLatin1String("xcb")) ||
                          platform.startsWith(QLatin1String("wayland"));
    return windowed && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace plix
