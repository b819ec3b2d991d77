/*
 * Combines the control's own flag, its active state and the canvas groups above, worked out afresh
 * on each call.
 */
#include "ui/Selectable.h"

#include "core/Fields.h"

#include "core/SceneObject.h"
#include "ui/CanvasGroup.h"

namespace platform {

bool Selectable::IsInteractable() const
{
    return interactable && IsActiveAndEnabled() && IsInteractableInHierarchy(Owner());
}

void Selectable::DescribeFields(FieldList<Selectable>& fields)
{
    fields.Add("interactable", &Selectable::interactable);
}

} // namespace platform
