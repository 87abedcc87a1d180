#pragma once
// Ids of the statechart events that the foundation itself raises or reads,
// named as the statecharts name them. Screen logic sends them through the
// system model, which wraps each in its generic event.

#include <cstdint>

namespace plix::events {

constexpr std::int32_t evG_Home = 21205;
constexpr std::int32_t evG_Home_Camera = 21206;
constexpr std::int32_t evG_Home_Apa = 21212;
constexpr std::int32_t evG_Home_VirtCtrl = 21213;
constexpr std::int32_t evG_Drag_Begin = 21226;
constexpr std::int32_t evG_Drag = 21227;
constexpr std::int32_t evG_Drag_End = 21228;
constexpr std::int32_t evG_Power_Outlet_Start = 21291;
constexpr std::int32_t evG_Peekin_Screen_Alt = 21293;
constexpr std::int32_t evG_Summary_Screen = 21294;
constexpr std::int32_t evG_No_Tessarn = 27866;

}  // namespace plix::events
