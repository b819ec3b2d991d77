#pragma once
// The kinds of item a carrier can hold.
//   EItemType - None 0, ToiletPapper 1 (the values are part of the item templates' data)

#include <cstdint>

namespace Game {

enum class EItemType : int32_t {
    None = 0,
    ToiletPapper = 1,
};

} // namespace Game
