#pragma once
// Whether a cleanable object of an aviary is clean or dirty.

#include <array>

#include "core/EnumNames.h"

namespace Game {

enum class EAviaryObjectState : int { Clean = 0, Dirty = 1 };

constexpr auto DescribeEnum(EAviaryObjectState)
{
    return std::to_array<platform::EnumName<EAviaryObjectState>>(
        {{EAviaryObjectState::Clean, "Clean"}, {EAviaryObjectState::Dirty, "Dirty"}});
}

} // namespace Game
