#include "game/ui/InteractView.h"

#include "core/SceneObject.h"

namespace Game {

void InteractView::OnCreated()
{
    UIFollowObject::OnCreated();
    Owner().SetActive(false);
}

void InteractView::UpdateInteractDisplay(float fillValue)
{
    if (platform::Image* fill = _fillImage.Get()) fill->SetFillAmount(fillValue);
}

} // namespace Game
