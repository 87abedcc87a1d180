#pragma once
// The development home screen "70000": its buttons stand in for the Android
// side and the climate bar, so that the virtual controls, park assist, the
// rear-view camera and the climate bar open without the Android side; one
// more shows and hides the widget bench "70010", whose close X hides it too.
// As the Android side takes the display back after the start, the screen
// opens the virtual controls then, each time an animation hands the display
// back and each time the view manager comes back from HMI inactive to its
// Home (after a shutdown prepare and a resume). In reverse gear the rear view keeps the display, as
// the Android side's launcher lies under it: the buttons that would open an
// application or the bench are drawn greyed and take no press, and a bench
// that was up goes. The climate button is drawn greyed where the front zones
// and the display call for no climate bar. No rotary handling. Main thread
// only.

#include <memory>
#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_development_home : public plix::ScreenBase {
public:
    ics_development_home();
    // The first show (the controller shows this screen when the model
    // starts) opens the virtual controls as the Android side would, so that
    // the controls home the charts show at start is the current application
    // and takes its taps. Each show binds the hand-back of the animations and
    // the gear.
    void onScreenShow() override;
    void onScreenHide() override {}
    // An animation (or the return from HMI inactive) handed the display
    // back: the virtual controls open, once for the hand-backs of one
    // animation (its timeout and its end).
    void onAnimationHandBack();
    // 21206, 21212, 21213 open the camera, park assist and the virtual
    // controls as the Android side would; 21215 opens the climate bar that
    // the front zones and the display call for; other ids are dropped.
    void onEvent(const std::string& widget, int eventId) override;
    // "WidgetBench" shows the widget bench over the screen below, and hides
    // it again on the next press.
    void onEvent(const std::string& widget, const std::string& eventName) override;
    using plix::ScreenBase::onEvent;

    bool benchShown() const { return mBenchShown; }

private:
    // The widget bench's own logic: its close X ("WidgetBench") hides it.
    class BenchLogic : public plix::ScreenBase {
    public:
        explicit BenchLogic(ics_development_home& home);
        void onScreenShow() override {}
        void onScreenHide() override {}
        void onEvent(const std::string& widget, const std::string& eventName) override;
        using plix::ScreenBase::onEvent;

    private:
        ics_development_home& mHome;
    };

    void hideBench();
    // Draws the application buttons usable or greyed by the gear.
    void followGear();
    // Draws the climate button greyed where it opens no climate bar.
    void drawClimateButton();
    bool inReverse() const;

    int mDrawnReverse = -1;  // the gear the buttons are drawn for: -1 none yet
    bool mShownBefore = false;
    bool mBenchShown = false;
    bool mOpenPending = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    BenchLogic mBench{*this};
};

}  // namespace vz::csm
