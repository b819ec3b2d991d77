/*
 * Keeps parameters in a flat list searched by id; only the first set of an id appends, so no id
 * appears twice.
 */
#include "anim/Animator.h"

namespace platform {

size_t Animator::IndexOf(AnimatorParameterId id) const
{
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].id == id) return i;
    }
    return kNone;
}

void Animator::SetFloat(AnimatorParameterId id, float value)
{
    const size_t index = IndexOf(id);
    if (index != kNone) _parameters[index].value = value;
    else _parameters.push_back({id, value});
}

float Animator::GetFloat(AnimatorParameterId id) const
{
    const size_t index = IndexOf(id);
    // Reading an unset id adds no entry, so HasParameter stays false.
    return index != kNone ? _parameters[index].value : 0.0f;
}

} // namespace platform
