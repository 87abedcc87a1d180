#pragma once

#include <cstddef>

namespace vz::csm {

struct RootMember {
    int member;             // 1 to 10: the root's member group
    const char* className;  // the member's class
    const char* screenIds;  // comma-separated; empty for logic without a screen
};

extern const RootMember kRootMembers[];
extern const std::size_t kRootMemberCount;

}  // namespace vz::csm
