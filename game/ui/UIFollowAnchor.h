#pragma once
// Points a screen view at a world object given where the view is built (a zone's price label,
// whose template holds both), instead of by the code that spawns it.
//   UIFollowAnchor - when created, sets the UIFollowObject on its object to follow _anchor
//
// A missing anchor or view is reported once; the view then stays where its anchors put it.

#include "core/Component.h"
#include "core/Object.h"
#include "core/SceneObject.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class UIFollowAnchor : public platform::ComponentOf<UIFollowAnchor> {
public:
    static void DescribeFields(platform::FieldList<UIFollowAnchor>& fields);

    // --- Configuration ---
    platform::Ref<platform::SceneObject> _anchor; // the world object the view hangs over

protected:
    void OnCreated() override;
};

} // namespace Game
