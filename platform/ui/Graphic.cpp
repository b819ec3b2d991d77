/*
 * Multiplies in the group alphas afresh on each call, walking up the ancestors.
 */
#include "ui/Graphic.h"

#include "core/SceneObject.h"
#include "ui/CanvasGroup.h"

namespace platform {

float Graphic::VisibleAlpha() const
{
    return color.a * EffectiveAlpha(Owner());
}

} // namespace platform
