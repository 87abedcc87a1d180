#include "simulator/vpe_mgr_sim.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <boost/interprocess/permissions.hpp>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <vector>

#include "app/log.h"
#include "simulator/dev_simulation.h"
#include "simulator/panel_controls.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vpe_message_queues.h"
#include "vehicle/link/vpe_queue_memory.h"

namespace bip = boost::interprocess;

namespace {
using vz::csm::VpeQueueCheck;
using vz::csm::VpeQueueState;

VpeQueueCheck NotOpened(const char* why) {
    VpeQueueCheck look;
    look.state = VpeQueueState::NotReady;
    look.why = why;
    return look;
}
}  // namespace

// A queue handle of the library beside its memory, through which the queue
// is used: the library's sends and receives take the queue's lock without a
// limit, and its open waits without end on a queue never marked finished.
struct VpeMgrSim::Queue {
    std::unique_ptr<bip::message_queue> queue;
    // Opened and closed only with the handle; its check may run on several
    // threads at once.
    vz::csm::VpeQueueMemory memory;

    // Opens the queue `name` once its memory checks out; null otherwise,
    // `look` telling why.
    static std::unique_ptr<Queue> open(const std::string& name, VpeQueueCheck& look) {
        auto made = std::make_unique<Queue>();
        look = made->memory.open(name);
        if (look.state != VpeQueueState::Sane) return nullptr;
        try {
            made->queue = std::make_unique<bip::message_queue>(bip::open_only, name.c_str());
        } catch (const bip::interprocess_exception&) {
            look = NotOpened("the queue library could not open it");
            return nullptr;
        }
        // Made anew between the two opens: the next look opens the new one.
        if (!made->memory.sameAs(name)) {
            look = NotOpened("made anew while being opened");
            return nullptr;
        }
        return made;
    }

    // Makes the queue `name`, which must not exist yet; null otherwise.
    static std::unique_ptr<Queue> create(const std::string& name, std::size_t capacity, std::size_t messageSize,
                                         VpeQueueCheck& look) {
        auto made = std::make_unique<Queue>();
        try {
            bip::permissions ownerOnly(S_IRUSR | S_IWUSR);
            made->queue = std::make_unique<bip::message_queue>(bip::create_only, name.c_str(), capacity,
                                                               messageSize, ownerOnly);
        } catch (const bip::interprocess_exception&) {
            look = NotOpened("the queue library could not make it");
            return nullptr;
        }
        look = made->memory.open(name);
        if (look.state != VpeQueueState::Sane) return nullptr;
        if (!made->memory.sameAs(name)) {
            look = NotOpened("made anew while being opened");
            return nullptr;
        }
        return made;
    }
};

namespace {

const plix::Logger kLog("VpeMgrSim");

constexpr std::size_t kCapacity = 1024;
constexpr std::size_t kMessageSize = 8;
constexpr unsigned kPriority = 1;
// The reader looks at an empty queue again after this pause, and reads what
// it finds back to back. A reader at rest so wakes ten times a second (a
// wake-up costs far more than the look), and the application's requests are
// answered within the pause. The queue's own wake-up is not waited on: its
// wait takes the lock again without a limit, and a peer stopped or killed
// while holding it would keep the reader, and the panel's stop, for good.
constexpr auto kPollPause = std::chrono::milliseconds(100);
// A queue that cannot be opened, or counts as damaged, is looked at again
// after this pause.
constexpr auto kRetryPause = std::chrono::milliseconds(500);

constexpr std::uint32_t kSupportView = 16642;
constexpr std::uint32_t kAvailabilityEnd = 4612;

constexpr sim_panel::Texts Tr("VpeMgrSim");

using sim_panel::Control;

// The support views, by row and value.
const Control kSupportViews[] = {
    {"mRbStandard", "Standard", 0},         {"mRbStdTrailer", "Standard Trailer", 1},
    {"mrbStdTrlHitch", "Standard Trailer Hitch", 2}, {"mRbFullScreen", "Full Screen", 3},
    {"mRbErlyCamera", "Early Camera", 4},   {"mRbNone", "None", 5},
    {"mRbErrorMsg", "Error Message", 6},    {"mRbVpm", "VPM Support", 7},
};

// The presence (column 0) and availability (column 1) boxes, by grid row.
struct AvailabilityRow {
    int row;
    Control presence;
    Control availability;
};
const AvailabilityRow kAvailability[] = {
    {0, {"mCbFrtNrmPrs", "Front Normal Presence", 1000}, {"mCbFrtNrmlAvail", "Front Normal Availability", 1023}},
    {1, {"mCbFrtOvrHdPrs", "Front OverHead Presence", 1002}, {"mCbFrtOvrHdAvail", "Front OverHead Availability", 1025}},
    {2, {"mCbFrtSidePrsc", "Front Side Presence", 1003}, {"mCbFrtSideAvail", "Front Side Availability", 1026}},
    {3, {"mCbRrNormalPrsc", "Rear Normal Presence", 1004}, {"mCbRrNrmlAvail", "Rear Normal Availability", 1027}},
    {4, {"mCbRrOvrHdPrsc", "Rear OverHead Presence", 1006}, {"mCbRrOvrHdAvail", "Rear OveRHead Availability", 1029}},
    {5, {"mCbRrSidePrsc", "Rear Side Presence", 1007}, {"mCbRrSideAvail", "Rear Side Availability", 1030}},
    {6, {"mCbStdGdLnsPrsc", "Dynamic GuideLines Presence", 1021},
     {"mcbStdGdLnsAvail", "Dynamic GuideLines Availability", 1032}},
    {7, {"mCbTrlrGdLnsPrsc", "Trailer GuideLines Presence", 1022},
     {"mCbTrlrGdLnsAvl", "Trailer GuideLines Availability", 1033}},
    {8, {"mCbrrHtchPrs", "Rear Hitch Presence", 1009}, {"mCbRrHtchAvl", "Rear Hitch Availability", 1034}},
    {9, {"mCbTpDwnPrsc", " Top Down Presence", 1008}, {"mCbTpDwnAvl", "Top Down Availability", 1031}},
    {10, {"mCbRrTrlrPrsc", "Rear Trailer Presence", 1010}, {"mCbRrTrlrAvl", "Rear Trailer Availability", 1035}},
    {12, {"mcbIntrTrlrPrsc", "Interior Trailer Presence", 1011},
     {"mCbIntrTrlrAvail", "Interior Trailer Availabilty", 1037}},
    {13, {"mcbCrgBedPres", "Cargo Bed Presence", 1012}, {"mCbCrgBdAvail", "Cargo Bed Availability", 1036}},
    {14, {"mcbSrrdBwlPrsc", "Surround 3D Bowl Presence", 1013},
     {"mCbSrrdBwlAvail", "Surround 3D Bowl Availability", 1038}},
    {15, {"mCbBedHtchPrsc", "Bed Hitch Presence", 1015}, {"mCbBedHtchAvail", "Bed Hitch Availabilty", 1040}},
    {16, {"mcbTrlrSpltMirrPrsc", "Trailering Split Mirro Presence ", 1016},
     {"mcbTrlrSpltMirrAvail", "Trailering Split Mirror Availability", 1041}},
    {17, {"mCbTrlrCmbPrsc", "Trailering Combo Presence", 1017},
     {"mCbTrlrCmbAvail", "Trailering Combo Availability", 1042}},
    {18, {"mCbTrlrTransPrsc", "Trailering Transperent Presence", 1018},
     {"mcbTrlrTransAvail", "Trailering Transperent Availability", 1043}},
    {19, {"mcbTrlrLeftMirrPrsc", "Curb View Presence", 1019},
     {"mCbLeftTrlrMirrAvail", "Curb View Availability", 1044}},
    {20, {"mCbTrlrRghtMirrPrsc", "Curb Overhead Presence", 1020},
     {"mcbTrlrRghtMirrAvail", "Curb Overhead Availability", 1045}},
};

QPointer<VpeMgrSim>& Panel() {
    static QPointer<VpeMgrSim> panel;
    return panel;
}

}  // namespace

VpeMgrSim::VpeMgrSim(QWidget* parent)
    : VpeMgrSim(vz::csm::VpeChannelName(true), vz::csm::VpeChannelName(false), parent) {}

VpeMgrSim::VpeMgrSim(const std::string& senderQueue, const std::string& receiverQueue, QWidget* parent)
    : QWidget(parent),
      // The panel sends on the application's receive queue and reads its send queue.
      mSenderName(receiverQueue),
      mReceiverName(senderQueue),
      mConnection("VpeConnection") {
    // The application's receive queue is there once the panel is made: the
    // application, started after it, finds it at its first look instead of
    // waiting for the connection thread to make it.
    removeSenderQueue();
    createSenderQueue();
    mConnection.start(-1);
    mConnection.post([this]() { runConnection(); });
    buildForm();
}

VpeMgrSim::~VpeMgrSim() {
    stop();
    removeSenderQueue();
    mReceiver.reset();
}

void VpeMgrSim::stop() {
    // The connection task waits only on the loop's stop and on the queues'
    // locks with a limit, so this wait is short.
    mConnection.stop(true);
}

void VpeMgrSim::buildForm() {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("VpeMgrSim"));
    resize(732, 334);
    setWindowTitle(Tr("Form"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    auto* kinds = new QGroupBox(Tr("Vpm Messages"), this);
    kinds->setObjectName(QStringLiteral("groupBox"));
    auto* kindsGrid = new QGridLayout(kinds);
    kindsGrid->setObjectName(QStringLiteral("gridLayout_2"));
    auto* supportView = new QRadioButton(Tr("Support View"), kinds);
    supportView->setObjectName(QStringLiteral("mRbSupportView"));
    kindsGrid->addWidget(supportView, 0, 0);
    auto* presence = new QRadioButton(Tr("Availability Presence"), kinds);
    presence->setObjectName(QStringLiteral("mRbPresence"));
    kindsGrid->addWidget(presence, 1, 0);
    grid->addWidget(kinds, 0, 0);

    mStackedWidget = new QStackedWidget(this);
    mStackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    grid->addWidget(mStackedWidget, 0, 1);
    auto* send = new QPushButton(Tr("SEND"), this);
    send->setObjectName(QStringLiteral("mPbSend"));
    grid->addWidget(send, 0, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);
    grid->addItem(new QSpacerItem(20, 97, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 2);

    auto* supportPage = new QWidget();
    supportPage->setObjectName(QStringLiteral("mSptVwPage"));
    auto* supportGrid = new QGridLayout(supportPage);
    supportGrid->setObjectName(QStringLiteral("gridLayout_3"));
    for (const Control& view : kSupportViews) {
        supportGrid->addWidget(Tr.button<QRadioButton>(view, supportPage), view.value, 0);
    }
    mStackedWidget->addWidget(supportPage);

    auto* presencePage = new QWidget();
    presencePage->setObjectName(QStringLiteral("mPresencePage"));
    mStackedWidget->addWidget(presencePage);

    auto* availPage = new QWidget();
    availPage->setObjectName(QStringLiteral("mAvailPage"));
    auto* availGrid = new QGridLayout(availPage);
    availGrid->setObjectName(QStringLiteral("gridLayout_4"));
    auto* scroll = new QScrollArea(availPage);
    scroll->setObjectName(QStringLiteral("scrollArea_2"));
    scroll->setWidgetResizable(true);
    auto* boxes = new QWidget();
    boxes->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* boxesGrid = new QGridLayout(boxes);
    boxesGrid->setObjectName(QStringLiteral("gridLayout_5"));
    for (const AvailabilityRow& row : kAvailability) {
        int column = 0;
        for (const Control& box : {row.presence, row.availability}) {
            boxesGrid->addWidget(Tr.button<QCheckBox>(box, boxes), row.row, column++);
        }
    }
    scroll->setWidget(boxes);
    availGrid->addWidget(scroll, 0, 0);
    mStackedWidget->addWidget(availPage);

    mStackedWidget->setCurrentIndex(2);
    QMetaObject::connectSlotsByName(this);
}

// ---------------------------------------------------------------------------
// The panel's controls (main thread)

void VpeMgrSim::on_mRbSupportView_toggled(bool checked) {
    if (checked) mStackedWidget->setCurrentIndex(0);
}

void VpeMgrSim::on_mRbPresence_toggled(bool checked) {
    if (checked) mStackedWidget->setCurrentIndex(2);
}

void VpeMgrSim::on_mPbSend_clicked() {
    QWidget* page = mStackedWidget->currentWidget();
    if (page->objectName() == QLatin1String("mSptVwPage")) {
        std::int32_t value = 0;
        for (const Control& view : kSupportViews) {
            auto* button = page->findChild<QRadioButton*>(QString::fromLatin1(view.objectName));
            if (button != nullptr && button->isChecked()) {
                value = view.value;
                break;
            }
        }
        sendMessage(kSupportView, value);
        return;
    }
    if (page->objectName() == QLatin1String("mAvailPage")) {
        std::map<std::uint32_t, std::int32_t> states;
        for (QCheckBox* box : page->findChildren<QCheckBox*>())
            states[box->property("value").toUInt()] = box->isChecked() ? 1 : 0;
        for (const auto& state : states) sendMessage(state.first, state.second);
        sendMessage(kAvailabilityEnd, 0);
    }
}

// ---------------------------------------------------------------------------
// The queues

bool VpeMgrSim::sendMessage(std::uint32_t type, std::int32_t value) {
    const std::shared_ptr<Queue> sender = std::atomic_load(&mSender);
    if (!sender) return false;
    unsigned char message[kMessageSize];
    std::memcpy(message, &type, 4);
    std::memcpy(message + 4, &value, 4);
    // Sent on the queue's memory under its lock taken within a short limit:
    // a peer stopped or killed while holding it would keep the library's
    // try-send waiting for good.
    bool sent = false;
    const VpeQueueCheck look = sender->memory.trySend(message, sizeof message, kPriority, sent);
    if (look.state != VpeQueueState::Sane) {
        dropDamagedSender(sender, look.why);
        return false;
    }
    return sent;
}

bool VpeMgrSim::hasSender() const { return std::atomic_load(&mSender) != nullptr; }

bool VpeMgrSim::queueExists(const std::string& name) {
    VpeQueueCheck look;
    return Queue::open(name, look) != nullptr;
}

void VpeMgrSim::removeSenderQueue() {
    bip::message_queue::remove(mSenderName.c_str());
    std::atomic_store(&mSender, std::shared_ptr<Queue>());
}

bool VpeMgrSim::createSenderQueue() {
    VpeQueueCheck look;
    std::shared_ptr<Queue> made = Queue::create(mSenderName, kCapacity, kMessageSize, look);
    if (!made) return false;
    mSenderDamageLogged = false;
    std::atomic_store(&mSender, std::move(made));
    return true;
}

void VpeMgrSim::dropDamagedSender(const std::shared_ptr<Queue>& damaged, const char* why) {
    // Only the handle found damaged is dropped, never one opened since.
    std::shared_ptr<Queue> expected = damaged;
    std::atomic_compare_exchange_strong(&mSender, &expected, std::shared_ptr<Queue>());
    if (!mSenderDamageLogged.exchange(true)) kLog.log("Damaged queue closed", mSenderName, why);
}

void VpeMgrSim::reopenSender() {
    // The first pass without a sender starts the pause; the first after it
    // opens the queue again (or makes it, when it is gone).
    const auto now = std::chrono::steady_clock::now();
    if (mSenderRetryAt == std::chrono::steady_clock::time_point{}) {
        mSenderRetryAt = now + kRetryPause;
        return;
    }
    if (now < mSenderRetryAt) return;
    mSenderRetryAt = {};
    VpeQueueCheck look;
    std::shared_ptr<Queue> opened = Queue::open(mSenderName, look);
    if (!opened && look.state == VpeQueueState::NotReady) {
        createSenderQueue();
        return;
    }
    if (!opened) {
        if (!mSenderDamageLogged.exchange(true)) kLog.log("Damaged queue closed", mSenderName, look.why);
        return;
    }
    mSenderDamageLogged = false;
    std::atomic_store(&mSender, std::move(opened));
}

void VpeMgrSim::noteDamagedReceiver(const char* why) {
    // One line while the queue stays damaged.
    if (!mReceiverDamageLogged) kLog.log("Damaged queue closed", mReceiverName, why);
    mReceiverDamageLogged = true;
    mReceiver.reset();
}

bool VpeMgrSim::openReceiverQueue() {
    VpeQueueCheck look;
    mReceiver = Queue::open(mReceiverName, look);
    if (look.state == VpeQueueState::Damaged) noteDamagedReceiver(look.why);
    return mReceiver != nullptr;
}

bool VpeMgrSim::waitForRetry() { return plix::WaitForStop(kRetryPause); }

void VpeMgrSim::runConnection() {
    // The constructor removed a queue left by an earlier run (a damaged one
    // too: the library could not open that one to tell it exists) and made
    // the queue anew; one it could not make is tried once more here.
    if (plix::StopRequestedOnThisLoop()) return;
    if (!std::atomic_load(&mSender) && !createSenderQueue()) return;
    readLoop();
}

void VpeMgrSim::readLoop() {
    // Each pass checks that the queue's name still names the memory held (the
    // existence test), so a queue that the application removed and made
    // again is followed at the next pass. A pass that finds the queue empty
    // reads the count of messages under the queue's lock and nothing more,
    // then waits out the poll pause. Messages are taken from the queue's
    // memory under its lock taken within a short limit (the library's
    // receive takes it without one). Nothing here waits without a limit, so
    // a stop ends the loop promptly.
    std::vector<unsigned char> buffer;
    while (!plix::StopRequestedOnThisLoop()) {
        if (!hasSender()) reopenSender();
        if (!mReceiver || !mReceiver->memory.sameAs(mReceiverName)) {
            mReceiver.reset();
            if (!openReceiverQueue()) {
                if (waitForRetry()) return;
                continue;
            }
        }
        const VpeQueueCheck look = mReceiver->memory.check();
        if (look.state != VpeQueueState::Sane) {
            noteDamagedReceiver(look.why);
            if (waitForRetry()) return;
            continue;
        }
        mReceiverDamageLogged = false;
        if (look.waiting == 0) {
            if (plix::WaitForStop(kPollPause)) return;
            continue;
        }
        // The buffer takes the largest message the queue allows, so a
        // message of another size is read and skipped.
        buffer.resize(std::max<std::size_t>(look.maxMessage, kMessageSize));
        std::size_t received = 0;
        unsigned priority = 0;
        bool got = false;
        const VpeQueueCheck taken = mReceiver->memory.tryReceive(buffer, received, priority, got);
        if (taken.state != VpeQueueState::Sane) {
            noteDamagedReceiver(taken.why);
            if (waitForRetry()) return;
            continue;
        }
        if (got && received != kMessageSize) {
            // Not a message the application sends: the whole memory is
            // looked at.
            const VpeQueueCheck all = mReceiver->memory.checkAll();
            if (all.state != VpeQueueState::Sane) {
                noteDamagedReceiver(all.why);
                if (waitForRetry()) return;
            }
            continue;
        }
        if (got) {
            std::uint32_t type = 0;
            std::int32_t value = 0;
            std::memcpy(&type, buffer.data(), 4);
            std::memcpy(&value, buffer.data() + 4, 4);
            onHmiMessage(type, value);
        }
    }
}

void VpeMgrSim::onHmiMessage(std::uint32_t type, std::int32_t value) {
    if (value == 0) return;
    switch (type) {
        case 11:
            if (value != 23) sendMessage(1047, value);
            break;
        case 13:
            if (value == 1) break;
            mTopDown = !mTopDown;
            sendMessage(1050, mTopDown ? 1 : 0);
            break;
        case 14:
            mTrailerGuidelines = false;
            mDynamicGuidelines = !mDynamicGuidelines;
            sendMessage(1051, mDynamicGuidelines ? 1 : 0);
            sendMessage(1052, 0);
            break;
        case 15:
            mDynamicGuidelines = false;
            mTrailerGuidelines = !mTrailerGuidelines;
            sendMessage(1052, mTrailerGuidelines ? 1 : 0);
            sendMessage(1051, 0);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------

void OpenVpeMgrSim() {
    // One panel at a time: a start-up that repeats finds it open.
    if (Panel()) return;
    auto* panel = new VpeMgrSim();
    Panel() = panel;
    plix::DevSimulation::instance()->addTab(QStringLiteral("Vpe Messages"), panel);
    // The panel answers the requests; reverse in the vehicle data still
    // goes out as the manager's gear message.
    vz::csm::CameraMgrSim::instance().setOwnManagerPanelOpen(true);
}

void CloseVpeMgrSim() {
    vz::csm::CameraMgrSim::instance().setOwnManagerPanelOpen(false);
    delete Panel().data();
    Panel() = nullptr;
}

bool IsVdataConnected() { return vz::inc::vdata::VDataLinkStarted(); }
