#pragma once
// The kinds of item a carrier can hold.
//   EItemType - None 0, ToiletPapper 1 (the values are part of the item templates' data)

#include <array>
#include <cstdint>

#include "core/EnumNames.h"

namespace Game {

enum class EItemType : int32_t {
    None = 0,
    ToiletPapper = 1,
};

constexpr auto DescribeEnum(EItemType)
{
    return std::to_array<platform::EnumName<EItemType>>({{EItemType::None, "None"}, {EItemType::ToiletPapper, "ToiletPapper"}});
}

} // namespace Game
