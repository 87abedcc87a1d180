#pragma once
// Carries out the power life-cycle states that the start-up/shut-down
// service reports: shutdown-prepare stops the HMI controller and saves the
// application store, off stops the main loop (the program then ends), resume
// and pullback restart the controller, and the states the service waits for
// are answered with a completion reply.
//
// Threads: every operation runs on the thread that delivers the PLC state,
// never on the main thread (shutdown-prepare waits for the controller's
// loops to end). The restart and the resume and pullback replies run as
// main-loop jobs, the restart first.

namespace plix {

class ISusdPlcHandler {
public:
    virtual ~ISusdPlcHandler() = default;
    virtual void rtosStart() = 0;
    virtual void rtosOn() = 0;
    virtual void rtosOff() = 0;
    virtual void rtosShutdownPrepare() = 0;
    virtual void rtosPullback() = 0;
    virtual void rtosSuspend() = 0;
    virtual void rtosResume() = 0;
    virtual void onSignalResume() = 0;
    virtual void onFactoryreset() = 0;
};

}  // namespace plix

namespace vz::csm {

class PlcStatesHandler : public plix::ISusdPlcHandler {
public:
    void rtosStart() override;
    void rtosOn() override;
    // Logs "rtosOff exit() called", saves the store once more when it changed
    // since the last save, ends the safety-data channel on displays with the
    // start-up frame animation and stops the main loop without waiting.
    void rtosOff() override;
    // Stops the HMI controller, saves the store and only then replies, so
    // that a power cut after the reply loses nothing already set.
    void rtosShutdownPrepare() override;
    void rtosPullback() override;
    void rtosSuspend() override;
    void rtosResume() override;
    void onSignalResume() override;
    void onFactoryreset() override;

    bool resumeStarted() const { return mResumeStarted; }

private:
    void startResume();

    // Read and written only on the thread that delivers PLC states.
    bool mResumeStarted = false;
};

}  // namespace vz::csm

// The one PLC state handler.
plix::ISusdPlcHandler& GetPlcStatesHandler();
