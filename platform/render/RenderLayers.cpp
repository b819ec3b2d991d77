#include "render/RenderLayers.h"

#include <array>
#include <utility>

namespace platform {

namespace {
constexpr std::array<std::pair<std::string_view, int>, 3> kNamedLayers{{
    {"Default", 0},
    {"UI", 5},
    {"AviaryCameraIgnore", 8},
}};
} // namespace

int NameToLayer(std::string_view name)
{
    for (const auto& [layerName, layer] : kNamedLayers) {
        if (layerName == name) return layer;
    }
    return -1;
}

std::string_view LayerToName(int layer)
{
    for (const auto& [layerName, named] : kNamedLayers) {
        if (named == layer) return layerName;
    }
    return {};
}

LayerMask MaskOf(std::initializer_list<std::string_view> names)
{
    LayerMask mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

} // namespace platform
