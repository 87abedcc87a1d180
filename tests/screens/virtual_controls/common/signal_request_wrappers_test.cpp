// The per-signal request wrappers against the request table: what goes out
// at once, after how many ticks the "no action" follows and what it is; the
// 16-bit accessory values; and two pulses close together.

#include "screens/virtual_controls/common/signal_request_wrappers.h"

#include <gtest/gtest.h>


#include "support/request_fixture.h"

namespace {

using talvo::test::kStanding;
using Case = talvo::test::PulseCase;
using talvo::test::Texts;

class SignalRequestWrappers : public talvo::test::RequestFixture {};

TEST_F(SignalRequestWrappers, EachWrapperSendsItsSignalItsWay) {
    const Case cases[] = {
        {"circuit 1", [] { SendVirtCtlAccCkt1Req(1); }, {"5087=1"}, 12, {"5087=0"}},
        {"circuit 1 standing", [] { SendVirtCtlAccCkt1ReqWithoutNoAction(2); }, {"5087=2"}, kStanding, {}},
        {"circuit 2", [] { SendVirtCtlAccCkt2Req(3); }, {"5089=3"}, 12, {"5089=0"}},
        {"circuit 2 standing", [] { SendVirtCtlAccCkt2ReqWithoutNoAction(4); }, {"5089=4"}, kStanding, {}},
        {"circuit 3", [] { SendVirtCtlAccCkt3Req(5); }, {"5091=5"}, 12, {"5091=0"}},
        {"circuit 3 standing", [] { SendVirtCtlAccCkt3ReqWithoutNoAction(1); }, {"5091=1"}, kStanding, {}},
        {"circuit 4", [] { SendVirtCtlAccCkt4Req(2); }, {"5093=2"}, 12, {"5093=0"}},
        {"circuit 4 standing", [] { SendVirtCtlAccCkt4ReqWithoutNoAction(3); }, {"5093=3"}, kStanding, {}},
        {"circuit 5", [] { SendVirtCtlAccCkt5Req(4); }, {"5095=4"}, 12, {"5095=0"}},
        {"circuit 5 standing", [] { SendVirtCtlAccCkt5ReqWithoutNoAction(5); }, {"5095=5"}, kStanding, {}},
        {"circuit 6", [] { SendVirtCtlAccCkt6Req(1); }, {"5097=1"}, 12, {"5097=0"}},
        {"circuit 6 standing", [] { SendVirtCtlAccCkt6ReqWithoutNoAction(2); }, {"5097=2"}, kStanding, {}},
        // Accessory values keep their low 16 bits, sign-extended.
        {"circuit 1, 65538", [] { SendVirtCtlAccCkt1Req(65538); }, {"5087=2"}, 12, {"5087=0"}},
        {"circuit 6 standing, 65535", [] { SendVirtCtlAccCkt6ReqWithoutNoAction(65535); }, {"5097=-1"}, kStanding, {}},
        // Running boards pass the value on as it is.
        {"auto deploy", [] { SendRnngBrdAutoDplyCstChgSetReq(2); }, {"3664=2"}, 12, {"3664=0"}},
        {"manual deploy, 65538", [] { SendRnngBrdManDplyCstChgSetReq(65538); }, {"3674=65538"}, 12, {"3674=0"}},
        {"left seat", [] { SendStMasgLFVirtCtlReqSet({{4184, 3}}); }, {"set 44 {4184=3}"}, 12, {"set 44 {}"}},
        {"left seat, empty map", [] { SendStMasgLFVirtCtlReqSet({}); }, {"set 44 {}"}, 12, {"set 44 {}"}},
        {"right seat", [] { SendStMasgRFVirtCtlReqSet({{4190, 2}}); }, {"set 46 {4190=2}"}, 12, {"set 46 {}"}},
    };
    expectPulses(cases);
}

// A second pulse within the hold sends the first one's reset at once, so
// neither signal is left standing. A reset is sent as the service's own "no
// action", which a watcher of the sends tells from the requests.
TEST_F(SignalRequestWrappers, TwoPulsesCloseTogetherLeaveBothSignalsReset) {
    SendVirtCtlAccCkt1Req(1);
    tick(5);
    SendVirtCtlAccCkt2Req(2);
    EXPECT_EQ(noActions, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(take(), (Texts{"5087=1", "5087=0", "5089=2"}));
    EXPECT_EQ(ticksUntilSent(), 12);
    EXPECT_EQ(noActions, std::vector<bool>{true});
    EXPECT_EQ(take(), Texts{"5089=0"});
    EXPECT_FALSE(vz::inc::vdata::SendingNoAction()) << "only while it sends";
}

}  // namespace
