/*
 * Keeps bools and floats in one map, so a name set as one type can be read as the other.
 */
#include "anim/Animator.h"

namespace platform {

void Animator::SetBool(std::string_view name, bool value)
{
    SetFloat(name, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name) const
{
    return GetFloat(name) != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value)
{
    // The map's transparent comparator accepts the view, so a string is built only when a name is
    // first stored.
    const auto found = _parameters.find(name);
    if (found != _parameters.end()) {
        found->second = value;
    } else {
        _parameters.emplace(std::string(name), value);
    }
}

float Animator::GetFloat(std::string_view name) const
{
    const auto found = _parameters.find(name);
    // Reading does not add the name, so HasParameter stays false for it.
    return found != _parameters.end() ? found->second : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const
{
    return _parameters.find(name) != _parameters.end();
}

} // namespace platform
