#pragma once
// The rotary controller's keys as the screens receive them: the ids of
// their statechart events, named once for every screen family.

#include "statechart/model/events/events.h"

namespace vz::csm::MfcKey {

inline constexpr int kUp = evG_MFC_Up_Press::kId;
inline constexpr int kDown = evG_MFC_Down_Press::kId;
inline constexpr int kRight = evG_MFC_Right_Press::kId;
inline constexpr int kLeft = evG_MFC_Left_Press::kId;
inline constexpr int kBack = evG_MFC_Back_Press::kId;
inline constexpr int kEnter = evG_MFC_Enter_Press::kId;
inline constexpr int kClockwise = evG_MFC_CW_Rotation::kId;
inline constexpr int kCounterClockwise = evG_MFC_CCW_Rotation::kId;
inline constexpr int kHome = evG_MFC_Home_Press::kId;

}  // namespace vz::csm::MfcKey
