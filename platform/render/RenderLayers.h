#pragma once
// Render layers by name, and masks of them.
//   LayerMask        - one bit per layer (0..31); kEverything draws every layer
//   NameToLayer      - the layer of a name; -1 for a name no layer has
//   LayerToName      - the name of a layer; "" for an unnamed one
//   MaskOf           - the mask of some named layers (unknown names add nothing)
//
// The named layers: "Default" 0, "UI" 5, "AviaryCameraIgnore" 8. A scene object's layer is
// SceneObject::Layer(); a camera draws the objects whose layer bit is in its culling mask.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace platform {

using LayerMask = uint32_t;
inline constexpr LayerMask kEverything = 0xFFFFFFFFu;

int NameToLayer(std::string_view name);
std::string_view LayerToName(int layer);
LayerMask MaskOf(std::initializer_list<std::string_view> names);
inline bool MaskHas(LayerMask mask, int layer) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }

} // namespace platform
