#pragma once
// Look-ups over a scene object's direct children.
//   GetChildren<T> - the direct children, in child order, as T: the child object itself for
//                    T = SceneObject, else its first T component

#include <type_traits>
#include <vector>

#include "core/SceneObject.h"

namespace Sendrik::Extensions {

// Children switched off by their own flag are skipped unless includeInactive. A child without a
// T is skipped too, so callers never meet a null entry.
template <typename T>
std::vector<T*> GetChildren(const platform::SceneObject& parent, bool includeInactive)
{
    std::vector<T*> children;
    for (platform::SceneObject* child : parent.Children()) {
        if (!includeInactive && !child->ActiveSelf()) continue;
        if constexpr (std::is_same_v<T, platform::SceneObject>) {
            children.push_back(child);
        } else if (T* component = child->GetComponent<T>()) {
            children.push_back(component);
        }
    }
    return children;
}

} // namespace Sendrik::Extensions
