/*
 * Hands the configured world object to the UIFollowObject on the same object once, at creation;
 * from then on that view does the following by itself.
 */
#include "game/ui/UIFollowAnchor.h"

#include "core/Fields.h"

#include <fmt/format.h>

#include "core/World.h"
#include "game/ui/UIFollowObject.h"
#include "log/Log.h"

namespace Game {

void UIFollowAnchor::OnCreated()
{
    UIFollowObject* view = Owner().GetComponent<UIFollowObject>();
    platform::SceneObject* anchor = _anchor.Get();
    // One message covers both cases; when view and anchor are both missing, it names only the
    // view, which is tested first.
    if (!view || !anchor) {
        GetWorld().GetLog().Error(fmt::format("UIFollowAnchor on '{}': {}; the view does not follow anything.",
                                              Owner().Path(),
                                              view ? "no _anchor set (expected a world object)"
                                                   : "no UIFollowObject on the object (expected one beside it)"));
        return;
    }
    view->Setup(*anchor);
}

void UIFollowAnchor::DescribeFields(platform::FieldList<UIFollowAnchor>& fields)
{
    fields.Add("_anchor", &UIFollowAnchor::_anchor);
}

} // namespace Game
