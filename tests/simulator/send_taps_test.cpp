// Two stand-ins tap the same sender: whichever is removed first, the other
// still sees every send and the sender below still sends; once both are
// gone the sender below is the hook again. Both hooks, both orders.

#include "simulator/send_taps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vpe_message_queues.h"

namespace {

namespace vdata = vz::inc::vdata;

// Taps and senders write to this one log, so a comparison checks the order they ran in as well as
// who ran. It lives as long as the process, and the cases clear it before each send.
std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
}

// The senders below the taps, recognisable by their type.
struct SignalSender {
    vdata::vdata_status operator()(const vdata::signal_value& value) const {
        Seen().push_back("sent " + std::to_string(value.signal_id));
        return vdata::kVDataOk;
    }
};
struct VpeSender {
    void operator()(std::int32_t type, std::int32_t) const { Seen().push_back("sent " + std::to_string(type)); }
};

// One hook's operations, so that both run through the same cases.
struct Hook {
    const char* name;
    void (*install)();
    // Tells whether the bare sender sits in the hook. std::function::target gives a non-null
    // pointer when the stored callable is exactly the type asked for, so a tap wrapped round the
    // sender makes this false.
    bool (*senderIsHook)();
    void (*send)(int id);
    int (*add)(const char* who);
    void (*remove)(int tap);
    void (*clear)();
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of Hook.
const Hook kHooks[] = {
    {"vehicle signals",
     [] { vdata::link_detail::SendHooks().signal = SignalSender{}; },
     [] { return vdata::link_detail::SendHooks().signal.target<SignalSender>() != nullptr; },
     [](int id) {
         vdata::signal_value value;
         value.signal_id = static_cast<std::uint16_t>(id);
         EXPECT_EQ(vdata::link_detail::SendHooks().signal(value), vdata::kVDataOk);
     },
     [](const char* who) {
         // Captures the pointer, not the text, so who must outlive the tap; the test passes string
         // literals.
         return vz::csm::AddSignalTap([who](const vdata::signal_value& value) {
             Seen().push_back(std::string(who) + " " + std::to_string(value.signal_id));
         });
     },
     &vz::csm::RemoveSignalTap, [] { vdata::link_detail::SendHooks().signal = nullptr; }},
    {"camera manager",
     [] { vz::csm::vpe_detail::SendHook() = VpeSender{}; },
     [] { return vz::csm::vpe_detail::SendHook().target<VpeSender>() != nullptr; },
     [](int id) { vz::csm::vpe_detail::SendHook()(id, 1); },
     [](const char* who) {
         return vz::csm::AddVpeTap(
             [who](std::int32_t type, std::int32_t) { Seen().push_back(std::string(who) + " " + std::to_string(type)); });
     },
     &vz::csm::RemoveVpeTap, [] { vz::csm::vpe_detail::SendHook() = nullptr; }},
};

TEST(SendTaps, RemovingOneTapInEitherOrderKeepsTheOtherAndTheSenderBelow) {
    using Seen_ = std::vector<std::string>;
    for (const Hook& hook : kHooks) {
        for (const bool cameraFirst : {true, false}) {
            SCOPED_TRACE(std::string(hook.name) + (cameraFirst ? ", camera removed first" : ", park assist removed first"));
            hook.install();
            const int camera = hook.add("camera");
            const int parkAssist = hook.add("park assist");
            Seen().clear();
            hook.send(11);
            // Taps run in the order they were added and before the sender, whose entry comes last:
            // one send of 11 gives three entries.
            EXPECT_EQ(Seen(), (Seen_{"camera 11", "park assist 11", "sent 11"}));

            hook.remove(cameraFirst ? camera : parkAssist);
            hook.remove(cameraFirst ? camera : parkAssist);  // twice: nothing more
            Seen().clear();
            hook.send(12);
            EXPECT_EQ(Seen(), (Seen_{cameraFirst ? "park assist 12" : "camera 12", "sent 12"}));
            // The remaining tap still stands in front of the sender, and the second removal of the
            // same number must not have taken it out too.
            EXPECT_FALSE(hook.senderIsHook());

            hook.remove(cameraFirst ? parkAssist : camera);
            EXPECT_TRUE(hook.senderIsHook()) << "the sender below is the hook again";
            Seen().clear();
            hook.send(13);
            EXPECT_EQ(Seen(), (Seen_{"sent 13"}));
            // Empties the hook, which the whole process shares, so neither the next round nor a
            // later test finds this sender in it.
            hook.clear();
        }
    }
}

}  // namespace
