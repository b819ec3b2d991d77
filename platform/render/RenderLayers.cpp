/*
 * Folds layer names into one bit mask; a name given twice sets the same bit and changes nothing.
 */
#include "render/RenderLayers.h"

#include "core/World.h"

namespace platform {

LayerMask MaskOf(World& world, std::initializer_list<std::string_view> names)
{
    LayerMask mask = 0;
    for (std::string_view name : names) {
        const int layer = world.LayerFromName(name);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

} // namespace platform
