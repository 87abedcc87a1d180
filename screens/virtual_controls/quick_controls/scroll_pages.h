#pragma once
// The three scroll-page screens of the controls home ("6500", "6501",
// "6502"): each passes its rotary events to the standard controls home
// ("6001", also while the alternative layout is shown) and follows rotary
// mode with the focus on its first tile. The first page also turns the
// universal-remotes tile into a snack bar when no remote is stored and the
// vehicle moves. Main thread only.

#include <cstdint>
#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

class ics_virtual_controls_controls_home;

class ScrollPageScreen : public plix::ScreenBase {
public:
    // `home` null: the standard home at the time of the event.
    ScrollPageScreen(const std::string& screenId, std::uint32_t firstTilePosition,
                     ics_virtual_controls_controls_home* home);

    void onScreenShow() override;
    void onScreenHide() override;
    // The renderer reports only the first page of the home's scroll widget as
    // shown, yet sends the knob to the page that holds the focus: a page takes
    // input while a controls home is shown.
    bool acceptsEventsWhenHidden() override;
    // Every event goes to the home's rotary handler.
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

protected:
    void passToHome(int eventId);

private:
    void onRotaryModeChanged();

    const std::string mScreenId;
    const std::uint32_t mFirstTilePosition;
    ics_virtual_controls_controls_home* mHome;
};

class ics_virtual_controls_scroll_first_page : public ScrollPageScreen {
public:
    explicit ics_virtual_controls_scroll_first_page(ics_virtual_controls_controls_home* home = nullptr);
    // The rotary events but Enter go to the home; the remotes tile follows
    // the remote rule; drags are ignored; the rest goes to the event-action
    // dispatcher.
    void onEvent(const std::string& widget, int eventId) override;
    using ScrollPageScreen::onEvent;
};

class ics_virtual_controls_scroll_second_page : public ScrollPageScreen {
public:
    explicit ics_virtual_controls_scroll_second_page(ics_virtual_controls_controls_home* home = nullptr);
};

class ics_virtual_controls_scroll_third_page : public ScrollPageScreen {
public:
    explicit ics_virtual_controls_scroll_third_page(ics_virtual_controls_controls_home* home = nullptr);
};

}  // namespace vz::csm
