#pragma once
// The HMI controller: the one object through which the statecharts reach the
// application. It runs the model life cycle (wait for the renderer, start the
// statechart thread, connect vehicle data and services, run the main loop,
// stop), drives the 20 ms tick, shows and hides screens by id on the main
// loop, and turns the statecharts' data and event calls into data items,
// service requests and animations.
//
// Threads: the ISystemZerm operations called by the statecharts run on the
// "Model" thread and never call the renderer; every renderer call and every
// set of a bindable value that screens bind is posted to the main loop, in
// call order. The controller keeps a private copy of the few values it reads
// back on the statechart thread (overlay, current screen, pop-up records).

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/singleton.h"
#include "app/thread_loop.h"
#include "statechart/runtime/isystem_zerm.h"

namespace vz::csm {

// Main loop only. Frames the first control of a notification shown (a snack
// bar) and hands it the renderer's inputs; true when it has one. A
// notification without a control of its own leaves the page's frame and the
// knob where they were (OverlayLeavesKnob says so until the pop-ups go).
bool FrameNotificationControl(const std::string& notification);

class Zerm : public QObject, public ISystemZerm, public plix::Singleton<Zerm> {
public:
    class DisplayEventHandler;

    // The process-wide controller, made on first use.
    static Zerm& instance();

    Zerm();
    ~Zerm() override;

    // --- ISystemZerm, slot order ----------------------------------------
    void showScreen(int screenId, unsigned flags) override;
    void showScreen(const char* name, unsigned flags) override;
    void hideScreen(int screenId, unsigned flags) override;
    void hideScreen(const char* name, unsigned flags) override;
    bool requestSecondLevelScreen(unsigned screenId, std::uint64_t context, unsigned flags) override;
    bool setData(unsigned id, int value) override;
    void sendEvent(int type, int value) override;
    void sendEvent() override;
    void handleEvent(unsigned type, int value) override;
    void onReserved() override;
    void logModelText(const char* text) override;
    void hidePopup(int screenId, unsigned flags) override;
    void showPopup(int screenId, unsigned flags) override;
    void updateCurrentAlert() override;
    void onPostModelStart() override;
    void onPostModelStop() override;
    void onPreModelStart() override;
    int runMainLoop() override;
    void onStartModel() override;
    int onStopModel() override;
    void requestScreen(int screenId) override;
    void updateAlertProgressBarData() override;
    void updateAlertTirePressureDynData() override;

    // The variant substitution of a screen id (climate seat fly-outs by
    // climate configuration and vehicle model).
    static int resolveVariantScreenId(int screenId);

    // The brightness flag: the low 8 bits of the last handleEvent(510, ...).
    std::uint8_t statusFlag() const { return mBrightnessFlag.load(); }
    // Connects the vehicle data once (until the next shutdown prepare).
    void initAdapter();
    // The shutdown prepare's reset: the next initAdapter connects again.
    void resetAdapter() { mAdapterReady = 0; }

    void playWelcomeAnimation(std::uint8_t play);
    void playAnimVideo(std::uint8_t play, const std::string& file);

    DisplayEventHandler& displayEventHandler() { return *mDisplayEventHandler; }

    // Screen "70001", the backdrop of the application area, shows while the
    // view manager's application region rests in Home (no application of
    // this side in front: the Android side's screen fills the area) and is
    // hidden while an application, a pin-to-start screen or an animation
    // owns it. Follows from the call on (the model start makes it, with the
    // backdrop just shown); backdropShown: whether it is shown now.
    void followApplicationArea(bool backdropShown);
    // Stops following (the model stop).
    static void stopFollowingApplicationArea();

    // Statechart-thread copies of the records (tests read them).
    std::uint8_t popupCount() const { return mPopupCount; }
    // Once the charts have stopped, none of their screens shows: the records
    // of what they showed (the current screen, pop-up and notification, the
    // pop-up count and the overlay, the page with Back, the dialog, snack bar
    // and vehicle-off offer shown) go back to none, and the knob's hold by an
    // overlay with them, so that the next start begins from none. Not while
    // the charts run.
    void forgetShownScreens();

private:
    void configureModelData();

    std::unique_ptr<DisplayEventHandler> mDisplayEventHandler;
    // Pop-ups shown while rotary navigation is enabled (statechart thread).
    std::uint8_t mPopupCount = 0;
    std::atomic<std::uint8_t> mBrightnessFlag{0};
    std::atomic<std::uint8_t> mAdapterReady{0};
    // Whether the backdrop "70001" was last asked to show.
    std::atomic<bool> mBackdropShown{false};
    void showBackdrop(bool shown);

    // Statechart-thread copies of what it reads back.
    bool mOverlay = false;
    std::uint32_t mCurrentScreenId = 0;
    std::string mCurrentPopup;
    std::string mCurrentNotification;
};

// A page of the virtual controls shown over the others that has a Back of
// its own, and the event of that Back: the power outlets' full-screen pages
// ("6113" to "6116": their Back) and the pin-to-start pages ("6091", "6110",
// "6111": their Home, which leaves pin-to-start). The hard Back key goes back
// from such a page as its own Back does. The page shown last, 0 when none is
// up; kept by the show and hide requests, read on any thread.
int ShownPageWithBack();
int PageBackEvent(int page);
// Forgets the page when it is the one shown last (it was hidden unseen).
void ForgetPageWithBack(int page);
// A page that takes the hard Back for itself while it stands over another
// (the one-pedal settings opened from their snack bar, which their own exit
// leaves for the page under them): while it is kept, ShownPageWithBack gives
// it (when no page of the table above is up) and PageBackEvent its event.
// Kept and released on the main loop by the page's logic; read on any thread.
void KeepPageWithBack(int page, int event);
void ReleasePageWithBack(int page);

// A dialog of the virtual controls over a page (a garage-door remote's
// location, asked for after the remote was stored; the question to switch the
// headlights off, over the page that asked it) and the event of its close:
// the hard Back key closes it as its close does and leaves the page under it.
// 0 for any other screen.
int DialogCloseEvent(int dialog);
// Such a dialog while it is up, 0 otherwise; kept by the pop-up requests,
// read on any thread.
int ShownDialogWithClose();

// The snack bar of the controls shown last (a notice of the snack-bar chart
// that its X discards, the one-pedal snack bar or the lane change alert's
// question), 0 when none is up: the hard Back key closes it as its X does and leaves the page under
// it. Kept by the pop-up requests, read on any thread.
int ShownSnackBar();

// The power mode's vehicle-off snack bar shown last ("6145" to "6148"), 0 when
// none is up: a key that hands the application in front to the Android side
// takes the offer with it, as its Cancel does. Kept by the pop-up requests,
// read on any thread.
int ShownPowerModeOffer();

}  // namespace vz::csm

// Writes the text directly followed by the step name to standard output, ends
// the line and flushes ("Starting:" + "RTOS:onPreModelStart").
void PrintBracketLine(const char* bracket, const char* step);

// The statechart thread loop and the 20 ms worker's loop.
plix::ThreadLoop& ModelThreadLoop();
plix::ThreadLoop& RhmiThreadLoop();

// The last start-up step: runs the model life cycle until the main loop is
// stopped, then ends the statechart run-time; always false.
bool RunHmiModel();
// Fills the screens' numeric event hook with the event-action dispatcher.
void InstallScreenEventHook();
// Starts or restarts the 20 ms worker.
void StartRhmiWorker();
// The power-mode steps: resume (only while not running) and shutdown prepare.
void ResumeController();
void PrepareControllerShutdown();
// Logs the build tag under "HmiApp Version" (the power-mode on step).
void LogHmiAppVersion();
// Whether the controller runs (set by the resume step, cleared by shutdown prepare).
bool IsControllerRunning();

// One tick's two main-loop steps (the worker posts them).
void RunTickStepA();
void RunTickStepB();

// The one-byte "an application of this side was launched" flag.
namespace vz::csm {
struct AppLauncher {
    std::atomic<std::uint8_t> flag{0};
};
}  // namespace vz::csm
vz::csm::AppLauncher& GetSusdStateFlag();

// The camera-available status byte written by handleEvent(519, ...).
std::uint8_t GetCameraAvailableStatus();

// Receive callbacks the service start-up installs.
namespace vz::csm {
class IMsgDeserializer {
public:
    virtual ~IMsgDeserializer() = default;
    // Decodes the bytes and dispatches the records; false on failure.
    virtual bool deSerialize(const std::vector<std::uint8_t>& data) = 0;
};
}  // namespace vz::csm
bool recvMessage(std::vector<std::uint8_t> data, vz::csm::IMsgDeserializer* serializer);
int AppChannelReceive(const std::uint8_t* data, int length);

// Sets the flag to 1 (0) and posts a job that fires BrightnessRefreshEvent.
void PostNotifyEvent(vz::csm::AppLauncher& flag);
void PostClearNotifyEvent(vz::csm::AppLauncher& flag);
