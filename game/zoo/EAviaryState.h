#pragma once
// An aviary's state: Free takes a visitor, Occupied has one walking in or visiting,
// Contaminated waits for its objects to be cleaned. Stored as its int value.

#include <array>

#include "core/EnumNames.h"

namespace Game {

enum class EAviaryState : int { Free = 0, Occupied = 1, Contaminated = 2 };

constexpr auto DescribeEnum(EAviaryState)
{
    return std::to_array<platform::EnumName<EAviaryState>>({{EAviaryState::Free, "Free"},
                                                            {EAviaryState::Occupied, "Occupied"},
                                                            {EAviaryState::Contaminated, "Contaminated"}});
}

} // namespace Game
