#pragma once
// The simulator's "Vpe Messages" tab: the camera manager's end of the two
// message queues. It creates "vpe_to_hmi" and sends on it (the support view,
// or the presence and availability of the camera views), and reads
// "hmi_to_vpe", answering the application's viewport, top-down and guideline
// requests with their status messages.
//
// Threads: the panel belongs to the main thread; its connection task and
// reader run on the thread loop "VpeConnection", and end at that loop's stop,
// whoever asks for it (the panel, or the end of the run stopping every
// loop). The sender handle is shared by both and published atomically; the
// receiver handle and the reply states belong to "VpeConnection" alone. Both queues are used through their memory
// under their lock taken within 100 ms (vehicle/link/vpe_queue_memory.h), so
// a peer stopped or killed while holding it blocks neither thread: the queue
// counts as damaged, with one line, and is opened again after the retry
// pause.

#include <QWidget>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/thread_loop.h"

class QStackedWidget;

class VpeMgrSim : public QWidget {
    Q_OBJECT
public:
    // Queue names are a seam for tests; the program uses those of the
    // application's camera-manager channel.
    explicit VpeMgrSim(QWidget* parent = nullptr);
    VpeMgrSim(const std::string& senderQueue, const std::string& receiverQueue, QWidget* parent = nullptr);
    // Stops the connection (at once, never waiting out a retry pause) and
    // removes the sender queue.
    ~VpeMgrSim() override;

    // Stops the connection promptly, also while another process holds a
    // queue's lock. Any thread, twice; the panel sends no more replies.
    void stop();

    // Sends {type, value} without waiting; false without a sender queue or
    // when it is full. Any thread. A queue whose lock stays taken (another
    // process stopped or killed while holding it) counts as damaged: the
    // sender is dropped, with one line, and opened again after the retry
    // pause.
    bool sendMessage(std::uint32_t type, std::int32_t value);
    // Whether the named queue opens.
    static bool queueExists(const std::string& name);
    // The reply rules, for one message read from the receiver queue.
    void onHmiMessage(std::uint32_t type, std::int32_t value);
    // Whether the connection task has made the sender queue.
    bool hasSender() const;

private slots:
    void on_mRbSupportView_toggled(bool checked);
    void on_mPbSend_clicked();
    void on_mRbPresence_toggled(bool checked);

private:
    struct Queue;  // a Boost.Interprocess message queue

    void buildForm();
    void runConnection();
    void readLoop();
    void removeSenderQueue();
    bool createSenderQueue();
    bool openReceiverQueue();
    // Connection thread: opens the sender queue again after the retry pause.
    void reopenSender();
    void dropDamagedSender(const std::shared_ptr<Queue>& damaged, const char* why);
    void noteDamagedReceiver(const char* why);
    // Waits up to the retry pause; true when the loop is stopped meanwhile.
    bool waitForRetry();

    QStackedWidget* mStackedWidget = nullptr;
    const std::string mSenderName;
    const std::string mReceiverName;
    std::shared_ptr<Queue> mSender;  // read and written with std::atomic_load/store
    std::unique_ptr<Queue> mReceiver;
    plix::ThreadLoop mConnection;
    // One line per damaged spell of each queue.
    std::atomic<bool> mSenderDamageLogged{false};
    bool mReceiverDamageLogged = false;  // "VpeConnection" only
    std::chrono::steady_clock::time_point mSenderRetryAt{};  // "VpeConnection" only
    bool mDynamicGuidelines = false;
    bool mTrailerGuidelines = false;
    bool mTopDown = false;
};

// Makes the panel and adds it to the simulator window as its "Vpe Messages"
// tab (nothing while one is open: the start-up opens it, every resume after a
// shutdown prepare again); CloseVpeMgrSim deletes it. Main thread.
void OpenVpeMgrSim();
void CloseVpeMgrSim();

// Whether the vehicle-data link is connected, as the front 360 camera
// request asks.
bool IsVdataConnected();
