#pragma once
// The frame tables of both vehicle networks.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "vehicle/catalogue/FrameDescriptor.h"

using FrameMap = std::map<int, FrameDescriptor>;

// The frames of vehicle network 1 and of vehicle network 2, keyed by frame id;
// built on first use and never changed.
const FrameMap& FrameMapNet1();
const FrameMap& FrameMapNet2();

// The same two tables under the names the vehicle-data link uses.
inline const FrameMap& Network1FrameTable() { return FrameMapNet1(); }
inline const FrameMap& Network2FrameTable() { return FrameMapNet2(); }

// The frame ids of a network in list order (the order of the generated list).
std::vector<int> FrameListOrder(std::uint8_t network);

// Copies the frame `frameId` of network 1 (non-zero `network`) or network 2.
// Returns false, leaving `out` as it was, when the network has no such frame.
bool FindFrameDescriptor(std::int32_t frameId, FrameDescriptor& out, std::uint8_t network);

// Number of elements of the frame record array: the frames of network 1, then
// those of network 2.
constexpr std::size_t kCatalogueFrameArraySize = 619;

// Every frame of both networks in list order: network 1's list, then network
// 2's. Frame ids that both networks use appear once for each. Built on first use.
const std::vector<FrameDescriptor>& CatalogueFrameArray();
