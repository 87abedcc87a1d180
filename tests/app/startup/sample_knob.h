#pragma once
// The sample walked as a person at the wheel walks it, in the child process
// of sample_child.h: the widgets of the centre display, the knob's keys and
// the faceplate's Back as the simulator's key dispatcher panel sends them, a
// driver that runs steps on the main thread's Qt timer, and the focus frames
// a person sees on the centre display.

#include <QAbstractButton>
#include <QApplication>
#include <QRect>
#include <QSpinBox>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/event_loop.h"
#include "app/startup/power_life_cycle.h"
#include "sample_child.h"
#include "sample_focus_frames.h"
#include "screens/virtual_controls/quick_controls/controls_home.h"
#include "widgets/core_widget.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"

namespace talvo::test {

// The centre display of the host window (the newest one built).
inline QWidget* CentreDisplay() {
    QWidget* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* display : top->findChildren<QWidget*>(QStringLiteral("center"))) found = display;
    return found;
}

// The widget of that id on the centre display (the newest one built); a
// list's id is led by its screen's ("6017_virtual_lights_list_view").
template <typename Widget>
Widget* OnCentre(const QString& id) {
    Widget* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* display : top->findChildren<QWidget*>(QStringLiteral("center")))
            for (Widget* widget : display->findChildren<Widget*>()) {
                const QString own = widget->property("id").toString();
                if (own == id || own.endsWith(QLatin1Char('_') + id)) found = widget;
            }
    return found;
}

// The panel of the simulator window of that object name (the newest one).
inline QWidget* SimulatorPanel(const char* name) {
    QWidget* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* panel : top->findChildren<QWidget*>(QString::fromLatin1(name))) found = panel;
    return found;
}
template <typename Control>
Control* PanelControl(const char* panel, const char* name) {
    QWidget* owner = SimulatorPanel(panel);
    return owner == nullptr ? nullptr : owner->findChild<Control*>(QString::fromLatin1(name));
}

// The standard controls home's logic.
inline vz::csm::ics_virtual_controls_controls_home* SampleHome() {
    for (plix::BindableScreenLogic* logic : plix::BindableScreenLogic::registeredUnder("6001"))
        if (auto* home = dynamic_cast<vz::csm::ics_virtual_controls_controls_home*>(logic)) return home;
    return nullptr;
}

inline void Journal(const std::string& text, const char* file = "steps.txt") {
    std::ofstream out(file, std::ios::app);
    out << text << "\n";
}

// The knob's keys as the key dispatcher panel sends them.
inline void Click(const char* button) {
    if (auto* control = PanelControl<QAbstractButton>("KeyDispatcherHandler", button)) control->click();
}
inline void Enter() {
    Click("mPbEnterPress");
    Click("mPbEnterRelease");
}
// The rotary box sends its new value as the steps: back to 0 (no steps) and
// then to the steps wanted.
inline void Rotate(int steps) {
    if (auto* box = PanelControl<QSpinBox>("KeyDispatcherHandler", "mSbRotarySteps")) {
        box->setValue(0);
        box->setValue(steps);
    }
}
// The faceplate's Back, as the panel's hard key sends it at each click.
inline void Back() { Click("mRbKeyBack"); }

// Walks a run on the main thread's Qt timer: each step waits (at most 30 s)
// for its condition, then notes its name in "steps.txt" and does its action;
// after the last one, or a step that waited in vain, the vehicle powers off.
class Walk : public QObject {
public:
    struct Step {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> action;
    };

    explicit Walk(std::vector<Step> steps) : steps(std::move(steps)) {
        connect(&timer, &QTimer::timeout, this, [this] { poll(); });
        timer.start(50);
        since = std::chrono::steady_clock::now();
    }

private:
    void poll() {
        if (next == steps.size()) return;
        Step& step = steps[next];
        if (!step.ready()) {
            if (std::chrono::steady_clock::now() - since < std::chrono::seconds(30)) return;
            Journal("waited in vain: " + step.name);
            finish();
            return;
        }
        Journal(step.name);
        if (step.action) step.action();
        ++next;
        since = std::chrono::steady_clock::now();
        if (next == steps.size()) finish();
    }
    void finish() {
        timer.stop();
        next = steps.size();
        PowerOffOnRequest();
    }

    std::vector<Step> steps;
    std::size_t next = 0;
    QTimer timer;
    std::chrono::steady_clock::time_point since;
};

// The program as scripts/run starts it (sample_child.h), its standard error
// into "err.txt"; `start` runs on the main loop once the Qt application
// exists, with the vehicle-data UDP port; `prepare` runs before the program
// starts (to put files in its working directory).
[[noreturn]] inline void RunProgramWith(std::function<void(std::uint16_t udpPort)> start,
                                        std::function<void()> prepare = nullptr) {
    RunSample([start, prepare](std::uint16_t udp) {
        if (std::freopen("err.txt", "w", stderr) == nullptr) std::_Exit(121);
        if (prepare) prepare();
        if (start) plix::PostToMainLoop([udp, start] { start(udp); });
    });
}
// The same with a walk of steps.
[[noreturn]] inline void RunProgram(std::function<std::vector<Walk::Step>(std::uint16_t udpPort)> walk) {
    RunProgramWith(walk ? std::function<void(std::uint16_t)>([walk](std::uint16_t udp) { new Walk(walk(udp)); })
                        : nullptr);
}

// Every focus frame on the centre display.
inline std::vector<FocusFrame> FocusFrames() { return FocusFrames(CentreDisplay()); }

}  // namespace talvo::test
