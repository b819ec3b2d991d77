/*
 * Keeps float properties in a map whose transparent comparator lets a string_view be looked up
 * without building a std::string.
 */
#include "ui/Material.h"

namespace platform {

bool Material::HasFloat(std::string_view property) const
{
    return _floats.find(property) != _floats.end();
}

float Material::GetFloat(std::string_view property, float fallback) const
{
    const auto found = _floats.find(property);
    return found == _floats.end() ? fallback : found->second;
}

void Material::SetFloat(std::string_view property, float value)
{
    // Finding first means an existing property is overwritten without allocating a key.
    const auto found = _floats.find(property);
    if (found != _floats.end()) found->second = value;
    else _floats.emplace(std::string(property), value);
}

} // namespace platform
