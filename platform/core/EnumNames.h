#pragma once
// Names of an enumeration's values, for fields that hold it (core/Fields.h).
//   EnumName<E> - one value and its name
//
// An enumeration gives its names with a function beside it, found by argument-dependent lookup:
//   constexpr auto DescribeEnum(ESide)
//   {
//       return std::to_array<platform::EnumName<ESide>>({{ESide::Right, "Right"}, {ESide::Left, "Left"}});
//   }

#include <array>
#include <string_view>

namespace platform {

template <typename E>
struct EnumName {
    E value;
    std::string_view name;
};

} // namespace platform
