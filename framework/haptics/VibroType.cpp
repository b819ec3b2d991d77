/*
 * Converts between VibroType values and their names through one table, where a name's index is its
 * enum value; a reordered entry would break both directions.
 */
#include "framework/haptics/VibroType.h"

#include <array>

namespace Tovrin {

namespace {
constexpr std::array<std::string_view, 9> kNames = {"ImpactSoft",          "ImpactLight",         "ImpactMedium",
                                                     "ImpactHeavy",         "ImpactRigid",         "NotificationSuccess",
                                                     "NotificationWarning", "NotificationError",   "Selection"};
} // namespace

std::string_view VibroTypeName(VibroType type)
{
    const auto index = static_cast<size_t>(type);
    // A negative value turns into a huge size_t, so this one comparison rejects -1 as well as 9.
    return index < kNames.size() ? kNames[index] : std::string_view();
}

bool ParseVibroType(std::string_view name, VibroType& type)
{
    for (size_t i = 0; i < kNames.size(); ++i) {
        // The match is exact and case-sensitive; without one, `type` stays unchanged.
        if (kNames[i] == name) {
            type = static_cast<VibroType>(i);
            return true;
        }
    }
    return false;
}

} // namespace Tovrin
