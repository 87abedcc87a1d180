#pragma once
// The smart-controls bar of the camera display ("8019"): a strip of icons,
// four to a page, on the scroll widget "8019_Smart_Control_Scroll" whose four
// pages are the screens "8020" to "8023", with a right arrow that steps to
// the next page. The icons are the camera priority list of the smart-control
// priority list service, redrawn whenever an item it depends on changes;
// a press on an icon sends its request, raises its event or actuates its
// garage-door remote. The bar moves the rotary-controller focus over the
// icons and the arrow, and hands it to and from the camera screen shown with
// it through MfcFocusState (owner 1 the bar, 2 the camera screen).
//
// The page logic objects are the bar's own and registered under their page
// ids; the bar shows and hides them with itself. The icon images and
// presses are in camera_smart_control_icons.cpp. Main loop only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"

namespace vz::csm {

// The smart-control list's scroll widget.
inline constexpr const char* kSmartControlScroll = "8019_Smart_Control_Scroll";

class SmartControlsPriorityListHandler;

// One camera smart control: 0 park assist, 1 rear automatic braking, 2 to 9
// the remote of channel id - 1, 10 vehicle off, 11 vehicle off shown
// disabled, 12 dome light, 13 glove box, 14 automatic high beam, 15
// one-pedal driving, 16 traction control, 17 extended vehicle-on mode, 18
// diagonal driving.
using CameraSmartControlId = std::uint16_t;

class ics_camera_smart_controls : public plix::ScreenBase {
public:
    static constexpr int kPages = 4;
    static constexpr int kSlots = 16;

    // The logic of one page screen: icon events go to the bar's icon
    // selection, rotary events to its rotary handling.
    class ics_camera_smart_controls_scroll_page : public plix::ScreenBase {
    public:
        ics_camera_smart_controls_scroll_page(const std::string& pageId, ics_camera_smart_controls* bar);

        void onScreenShow() override;
        void onScreenHide() override;
        using plix::ScreenBase::onEvent;
        void onEvent(const std::string& widget, const std::string& eventName) override;

    private:
        ics_camera_smart_controls* mBar;
    };

    ics_camera_smart_controls();
    ~ics_camera_smart_controls() override;

    void onScreenShow() override;
    void onScreenHide() override;
    using plix::ScreenBase::onEvent;
    void onEvent(const std::string& widget, const std::string& eventName) override;

    // Re-reads the icon list, counts its pages and draws them from page 0.
    void updatePriorityList();
    // Writes the current page's id ("" while there are no icons) to
    // Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.
    void saveScrollPageId();
    // Shows the current page and, under the rotary controller, puts the
    // focus where its owner says.
    void showPage();
    void handleMfc(int eventId);
    void handleCWMfcFocus();
    void handleCCWMfcFocus();
    void handleMfcUpPress();
    void handleMfcLeftPress();
    void updateMfcFocus();

    // --- The icons (camera_smart_control_icons.cpp) -----------------------
    // Hides every slot, every focus frame and the arrow.
    void resetIcons();
    // Draws the icon list into the slots, shows the arrow when the icons need
    // more than one page.
    void updateIcons();
    static std::string getNormalImage(CameraSmartControlId id);
    static std::string getPressedImage(CameraSmartControlId id);
    static std::string getFocusedImage(CameraSmartControlId id);
    // The slot number an icon event carries in parentheses ("...(5)" is 5);
    // 0 without digits.
    static int getSelectionIndex(const std::string& eventText);
    // A press on the icon whose slot the event text names.
    void sourceItemSelection(const std::string& eventText);
    // The vehicle-off icon: a tap, or a long press and its end.
    void handlePPM(const std::string& eventText);
    // Actuates the garage-door remote of a channel (1 to 8) while a remote is
    // under geofencing.
    void handleUGDO(std::uint8_t channel);
    std::size_t getPriorityListSize() const { return mIcons.size(); }

    // State, for the camera screens' tests.
    int currentPage() const { return mCurrentPage; }
    int pageCount() const { return mPageCount; }
    std::uint32_t tabHorOrder() const { return mTabHorOrder; }
    bool rightArrowFocused() const { return mIsRightArrowFocused; }
    bool longPressEnabled() const { return mIsLongPressEnabled; }
    const std::vector<CameraSmartControlId>& icons() const { return mIcons; }
    ics_camera_smart_controls_scroll_page& page(int index) { return *mPages.at(static_cast<std::size_t>(index)); }

private:
    // The id of page 0 to 3 ("8020" to "8023").
    static std::string pageId(int page);
    void focus(const std::string& screen, int tabV, int tabH) const;
    // A redraw first states what every slot, frame and the arrow should show
    // (stageImage/stageAlpha), then drawStaged() sets only the pictures and
    // alphas that differ from what those widgets were last given.
    void stageReset();
    void stageImage(const std::string& widget, const std::string& path, std::uint8_t kind);
    void stageAlpha(const std::string& widget, int alpha);
    void drawStaged();
    // Forgets what was drawn, so that the next redraw sets everything (the
    // bar's screens may have been drawn anew while it was hidden).
    void forgetDrawn() { mDrawn.clear(); }

    std::int32_t mCurrentPage = 0;
    std::int32_t mPageCount = 0;
    // Destroyed last page first.
    std::array<std::unique_ptr<ics_camera_smart_controls_scroll_page>, kPages> mPages;
    std::unique_ptr<SmartControlsPriorityListHandler> mPriorityList;
    std::vector<CameraSmartControlId> mIcons;
    bool mIsRightArrowFocused = false;
    // The focused icon's horizontal order on its page (1 to 4); while the
    // arrow is focused one more than the icon it came from; 0 for none.
    std::uint32_t mTabHorOrder = 0;
    bool mIsLongPressEnabled = false;
    const std::uint8_t mOwnFocusOwner = 1;
    const std::uint8_t mCameraFocusOwner = 2;
    // What is to be set, in order, and what each widget's picture of a kind
    // ("<widget>\x1f<kind>") or alpha ("<widget>\x1fa") was last set to.
    struct Staged {
        std::string key;
        std::string widget;
        std::string value;
        bool alpha;
        std::uint8_t kind;
        int number;
    };
    std::vector<Staged> mStaged;
    std::map<std::string, std::size_t> mStagedIndex;
    std::map<std::string, std::string> mDrawn;
};

}  // namespace vz::csm
