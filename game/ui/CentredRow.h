#pragma once
// A row of UI elements that stays centred whichever of them are shown.
//   CentredRow - after each frame's updates, puts its shown items side by side in list order,
//                _spacing apart, the whole row centred on its parent's middle
//
// Only the items' x placement is set: anchors at the parent's horizontal middle and the
// anchored x that puts each one in its place; their y, height and vertical anchors stay as they
// are. An item switched off (its own flag) takes no room, so two of three cards sit centred
// rather than off to one side.

#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "ui/RectTransform.h"

namespace platform {
template <typename>
class FieldList;
}

namespace Game {

class CentredRow : public platform::ComponentOf<CentredRow> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<CentredRow>& fields);

    // --- Configuration ---
    std::vector<platform::Ref<platform::RectTransform>> _items; // in order, left to right
    float _spacing = 0.0f;                                      // canvas units between two shown items

    // --- Operations ---
    // Places the shown items now (also done after every frame's updates).
    void Arrange();

private:
    void LateUpdate() override { Arrange(); }
};

} // namespace Game
