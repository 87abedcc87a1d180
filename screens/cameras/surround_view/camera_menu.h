#pragma once
// Screen "8018": the camera menu above the camera views, a short list of
// icon buttons for the camera families (front, rear, bowl, cargo bed,
// trailer) and the settings, which the faceplate's Back (rotary Back sent
// here by the settings) leaves for the view they were opened from. It follows the viewport the camera shows by
// switching the camera statechart between the families' view screens, asks
// the camera system for a family's remembered viewport when another family
// is on, and is the upper stop of the rotary focus over the camera views.
// Main loop.

#include <cstdint>
#include <string>
#include <vector>

#include "screens/cameras/base/camera_list_screen.h"

namespace vz::csm {

class ics_camera_vpm_menu : public CameraListScreen {
public:
    static constexpr const char* kListName = "ics_camera_single_image_vpm_list";

    ics_camera_vpm_menu();
    ~ics_camera_vpm_menu() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;

    void refresh();

    // The view screen the menu belongs to now; "" while the viewport is none
    // of the families'.
    const std::string& vpmType() const { return mVpmType; }
    std::int32_t rememberedFrontViewport() const { return mRememberedFront; }
    std::int32_t rememberedRearViewport() const { return mRememberedRear; }
    std::int32_t rememberedTrailerViewport() const { return mRememberedTrailer; }

protected:
    void selectRow(std::uint16_t code) override;

private:
    // The knob's turns step the frame over the buttons that take the focus.
    void turn(int steps);

    void onViewport();
    void rememberFront();
    void rememberRear();
    void rememberTrailer();
    // Sends the statechart event of a family's screen and takes the screen.
    void switchTo(int event, const char* screen);
    // From the settings back to the view they were opened from.
    void leaveSettings();
    // "8015" in place of no family.
    const std::string& vpmTypeOrRear();

    std::string mVpmType = "8015";
    // The view screen the settings were opened from, which Back goes back to.
    std::string mBeforeSettings = "8015";
    std::int32_t mRememberedFront = 23;
    std::int32_t mRememberedRear = 23;
    std::int32_t mRememberedTrailer = 23;
    const std::uint8_t mFocusOwnerCode = 2;
    std::vector<bool> mRowFocusable;
};

// The knob's frame onto the camera menu's button of that row (its list's
// focus row, and the row Enter acts on).
void FocusCameraMenuRow(int row);

}  // namespace vz::csm
