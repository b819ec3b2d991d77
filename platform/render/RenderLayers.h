#pragma once
// Masks of render layers.
//   LayerMask  - one bit per layer (0..31); kEverything draws every layer
//   MaskOf     - the mask of some named layers (names from the world's table, World.h)
//   MaskHas    - whether a layer's bit is in a mask
//
// A scene object's layer is SceneObject::Layer(); a camera draws the objects whose layer bit is
// in its culling mask. Layer names live in the world's table (core/LayerTable.h): the engine's
// "Default" 0 and "UI" 5, and the names the game adds.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {

class World;

using LayerMask = uint32_t;
inline constexpr LayerMask kEverything = 0xFFFFFFFFu;

// A name the table lacks adds nothing, and is logged as an error (World::LayerFromName).
LayerMask MaskOf(World& world, std::initializer_list<std::string_view> names);
inline bool MaskHas(LayerMask mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

} // namespace platform
