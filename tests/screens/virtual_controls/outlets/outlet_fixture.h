#pragma once
// The power-outlet screens seen from outside (RotaryFixture), with the
// outlet values received as the link delivers them (their DUD flags
// included) and the label texts the screens set.

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <vector>

#include "../../../vehicle/catalogue/PayloadBits.h"
#include "../rotary_fixture.h"
#include "support/main_loop_runner.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalDecoder.h"
#include "vehicle/link/vdata_handler.h"

namespace talvo::test {

class OutletFixture : public RotaryFixture {
protected:
    // One received outlet signal with its DUD flag.
    static void Receive(std::uint16_t id, std::uint8_t type, const std::function<void(vz::inc::vdata::signal_value&)>& set,
                        std::uint8_t dud) {
        vz::inc::vdata::signal_value value;
        value.signal_id = id;
        value.value_type = type;
        value.status = vz::inc::vdata::kStatusValid;
        set(value);
        value.second_status = dud;
        receive_outlet_signal_callback(value);
        DrainMainLoop();
    }
    static void ReceiveInt(std::uint16_t id, int value, std::uint8_t dud = 0) {
        Receive(id, vz::inc::vdata::kValueInteger, [value](auto& v) { v.setInt32(value); }, dud);
    }
    // A minutes value of the outlets as the vehicle sends it: the raw value
    // at the signal's bits of the vehicle's frame 1526, and the frame decoded
    // as the link decodes what comes from the vehicle.
    static void ReceiveMinutesInFrame(std::uint16_t id, int minutes) {
        constexpr std::int32_t kOutletsFrame = 1526;
        const SignalDescriptor* row = vz::catalogue::FindSignal(id, 1);
        ASSERT_NE(row, nullptr) << id;
        std::vector<std::uint8_t> payload(8, 0);
        PutRaw(payload, row->startBit, row->bitLength, static_cast<std::uint64_t>(minutes));
        std::vector<vz::inc::vdata::signal_value> values;
        ASSERT_EQ(DecodeFrameSignals(payload.data(), payload.size(), kOutletsFrame, values, 1), 0);
        bool carried = false;
        for (const vz::inc::vdata::signal_value& value : values) {
            if (value.signal_id != id) continue;
            carried = true;
            receive_outlet_signal_callback(value);
        }
        ASSERT_TRUE(carried) << "frame " << kOutletsFrame << " carries " << id;
        DrainMainLoop();
    }
    // The label texts set since the last look.
    Texts labels() {
        Texts texts;
        for (const std::string& call : drawn())
            if (call.rfind("setLabelText", 0) == 0) texts.push_back(call);
        return texts;
    }
};

}  // namespace talvo::test
