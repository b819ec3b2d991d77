#pragma once
// What a toilet can do now.
//   EToiletState - Free (takes a visitor), Used (a visitor walking in, seated or walking out),
//                  NeedPaper (its paper is used up; it waits for a roll)

#include <array>
#include <cstdint>

#include "core/EnumNames.h"

namespace Game {

enum class EToiletState : int32_t {
    Free = 0,
    Used = 1,
    NeedPaper = 2,
};

constexpr auto DescribeEnum(EToiletState)
{
    return std::to_array<platform::EnumName<EToiletState>>(
        {{EToiletState::Free, "Free"}, {EToiletState::Used, "Used"}, {EToiletState::NeedPaper, "NeedPaper"}});
}

} // namespace Game
