/*
 * Multiplies the graphic's own alpha by its enabled canvas groups' on every call: 0.5 under a 0.5
 * group gives 0.25.
 */
#include "ui/Graphic.h"

#include "core/Fields.h"

#include "core/SceneObject.h"
#include "ui/CanvasGroup.h"

namespace platform {

float Graphic::VisibleAlpha() const
{
    return color.a * EffectiveAlpha(Owner());
}

void Graphic::DescribeFields(FieldList<Graphic>& fields)
{
    fields
        .Add("color", &Graphic::color)
        .Add("raycastTarget", &Graphic::raycastTarget);
}

} // namespace platform
