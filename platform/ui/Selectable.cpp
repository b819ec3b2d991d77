/*
 * Combines the flag, component state and canvas groups afresh on each call, caching nothing.
 */
#include "ui/Selectable.h"

#include "core/SceneObject.h"
#include "ui/CanvasGroup.h"

namespace platform {

bool Selectable::IsInteractable() const
{
    return interactable && IsActiveAndEnabled() && IsInteractableInHierarchy(Owner());
}

} // namespace platform
