#pragma once
// The kinds of haptic feedback the game asks for.

#include <cstdint>
#include <string_view>

namespace Tovrin {

enum class VibroType : int32_t {
    ImpactSoft = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    ImpactRigid = 4,
    NotificationSuccess = 5,
    NotificationWarning = 6,
    NotificationError = 7,
    Selection = 8,
};

// The member's name ("ImpactLight"); empty for a value outside the enumeration.
std::string_view VibroTypeName(VibroType type);
bool ParseVibroType(std::string_view name, VibroType& type);

} // namespace Tovrin
