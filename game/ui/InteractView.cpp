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
    Owner().SetActive(false);
}

void InteractView::UpdateInteractDisplay(float fillValue)
{
    if (platform::Image* fill = _fillImage.Get()) fill->SetFillAmount(fillValue);
}

} // namespace Game
