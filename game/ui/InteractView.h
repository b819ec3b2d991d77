#pragma once
// A world-anchored progress bar (serving at the reception, cleaning an aviary object).
//   InteractView - a UIFollowObject with a fill image; it switches itself off when created, so a
//                  freshly spawned bar starts hidden until its owner shows it (a bar its owner
//                  showed or hid before the bar was created keeps that)

#include "core/Object.h"
#include "game/ui/UIFollowObject.h"
#include "ui/Image.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class InteractView : public platform::ComponentOf<InteractView, UIFollowObject> {
public:
    // _fillImage after the UIFollowObject's own.
    static void DescribeFields(platform::FieldList<InteractView>& fields);

    // --- Configuration ---
    platform::Ref<platform::Image> _fillImage; // its fill amount shows the progress

    // --- Operations ---
    // The bar's fill, 0 to 1 (the image clamps it).
    void UpdateInteractDisplay(float fillValue);

protected:
    void OnCreated() override;
};

} // namespace Game
