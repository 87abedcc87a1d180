// The places the sample keeps for the host and the simulator windows: on the
// 2560x1080 screen that scripts/run opens (the centre display of the sample's
// display type is 1824 pixels wide) they lie side by side, clear of each
// other, also once a window manager adds its borders and title bars.

#include <gtest/gtest.h>

#include <QRect>
#include <QSettings>
#include <QString>
#include <vector>

namespace {

// What a window manager adds around a window's client area.
constexpr int kTitle = 32;
constexpr int kBorder = 4;

// The frame around a client rectangle; a window whose title would lie above
// the screen is moved down, as window managers do.
QRect Framed(const QRect& client, const QRect& screen) {
    QRect frame(client.left() - kBorder, client.top() - kTitle, client.width() + 2 * kBorder,
                client.height() + kTitle + kBorder);
    if (frame.top() < screen.top()) frame.moveTop(screen.top());
    if (frame.left() < screen.left()) frame.moveLeft(screen.left());
    return frame;
}

TEST(WindowPlaces, TheSampleWindowsLieSideBySideOnTheRunScreen) {
    const QRect screen(0, 0, 2560, 1080);
    QSettings ini(QStringLiteral(TALVO_SAMPLE_DIR "/HmiApp.ini"), QSettings::IniFormat);
    struct Window {
        const char* key;
        QRect client;
    };
    std::vector<Window> windows;
    for (const char* key : {"HmiMainWindow", "Simulation", "DevSimulation"}) {
        const QRect client = ini.value(QStringLiteral("Window_%1_Geometry").arg(key)).toRect();
        ASSERT_TRUE(client.isValid()) << key;
        windows.push_back({key, client});
    }
    for (bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "with a window manager" : "without one");
        std::vector<QRect> frames;
        for (const Window& window : windows) {
            frames.push_back(managed ? Framed(window.client, screen) : window.client);
            EXPECT_TRUE(screen.contains(frames.back())) << window.key;
        }
        for (std::size_t a = 0; a < frames.size(); ++a)
            for (std::size_t b = a + 1; b < frames.size(); ++b)
                EXPECT_FALSE(frames[a].intersects(frames[b])) << windows[a].key << " and " << windows[b].key;
    }
}

}  // namespace
