/*
 * Each override runs the base OnCreated first and then caches one component; a further override
 * must call its parent in turn, or the target stays empty.
 */
#include "ui_library/ui/BaseUITweenAnimations.h"

#include "core/SceneObject.h"

namespace Sendrik::UI {

void BaseUIGraphicTweenAnimation::OnCreated()
{
    UITweenAnimation::OnCreated();
    targetGraphic = Owner().GetComponent<platform::Graphic>();
}

void BaseUIImageTweenAnimation::OnCreated()
{
    UITweenAnimation::OnCreated();
    targetImage = Owner().GetComponent<platform::Image>();
}

void BaseUITextTweenAnimation::OnCreated()
{
    UITweenAnimation::OnCreated();
    targetText = Owner().GetComponent<platform::Text>();
}

} // namespace Sendrik::UI
