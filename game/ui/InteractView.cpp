#include "game/ui/InteractView.h"

#include "core/Fields.h"
#include "core/SceneObject.h"

namespace Game {

void InteractView::DescribeFields(platform::FieldList<InteractView>& fields)
{
    fields.Add("_fillImage", &InteractView::_fillImage);
}

void InteractView::OnCreated()
{
    UIFollowObject::OnCreated();
    // A bar spawned into a container not yet live (a level's UI root built after the desk) is
    // created later than its owner showed it: the owner's Show stands.
    if (!PopRequested()) Owner().SetActive(false);
}

void InteractView::UpdateInteractDisplay(float fillValue)
{
    if (platform::Image* fill = _fillImage.Get()) fill->SetFillAmount(fillValue);
}

} // namespace Game
