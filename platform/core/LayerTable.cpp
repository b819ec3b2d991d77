/*
 * Keeps layer names in a fixed array indexed by layer number, where an empty string marks a free
 * slot. Add fills free slots and never renames or frees one, and look-ups in both directions use
 * the same array.
 */
#include "core/LayerTable.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

#include "log/Log.h"

namespace platform {

LayerTable::LayerTable(Log& log) : _log(log)
{
    _names[kDefault] = "Default";
    _names[kUi] = "UI";
}

void LayerTable::Add(std::string name, int layer)
{
    if (name.empty()) throw std::invalid_argument("render layers: a layer needs a name");
    if (layer < 0 || layer >= kCount) {
        throw std::invalid_argument(fmt::format("render layers: \"{}\" asks for layer {}, outside 0..{}", name, layer,
                                                kCount - 1));
    }
    // A new name gives kCount here and passes both tests below. A known one gives its layer: "UI"
    // at 5 returns quietly, at 6 it throws.
    const int existing = static_cast<int>(std::find(_names.begin(), _names.end(), name) - _names.begin());
    if (existing == layer) return;
    if (existing < kCount) {
        throw std::invalid_argument(
            fmt::format("render layers: \"{}\" is layer {} already, not {}", name, existing, layer));
    }
    if (!_names[layer].empty()) {
        throw std::invalid_argument(
            fmt::format("render layers: layer {} is \"{}\" already, not \"{}\"", layer, _names[layer], name));
    }
    _names[layer] = std::move(name);
}

int LayerTable::Find(std::string_view name) const
{
    const auto found = std::find(_names.begin(), _names.end(), name);
    // An empty name would match the first free slot, so a hit alone is not enough.
    if (found != _names.end() && !name.empty()) return static_cast<int>(found - _names.begin());
    _log.Error(fmt::format("render layers: no layer is named \"{}\"", name));
    return -1;
}

std::string_view LayerTable::NameOf(int layer) const
{
    return layer >= 0 && layer < kCount ? std::string_view(_names[layer]) : std::string_view();
}

} // namespace platform
