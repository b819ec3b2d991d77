#pragma once
// What UI elements show, and what touches hit.
//   Color   - r, g, b, a, each 0..1
//   Graphic - the base of drawn elements: colour, the touch-target flag, the material
//
// A graphic takes part in hit tests while it is active and enabled, raycastTarget is set, its
// object has a RectTransform (or a Canvas) and no canvas group above hides it; what it shows,
// and its alpha, do not matter. A graphic switched off (Toggle's check mark) is neither drawn
// nor hit.

#include <glm/vec4.hpp>
#include <memory>

#include "core/Component.h"
#include "ui/Material.h"

namespace platform {

using Color = glm::vec4;

class Graphic : public Component {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(FieldList<Graphic>& fields);

    // --- Configuration ---
    Color color{1.0f};
    bool raycastTarget = true;
    std::shared_ptr<Material> material = std::make_shared<Material>();

    // The colour's alpha times the alpha of the canvas groups above.
    float VisibleAlpha() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

} // namespace platform
