#pragma once
// A drop shadow under the graphic on the same object.
//   Shadow - a copy of the graphic drawn behind it, offset and tinted

#include <glm/vec2.hpp>

#include "core/Component.h"
#include "ui/Graphic.h"

namespace platform {

class Shadow : public ComponentOf<Shadow> {
public:
    // --- Configuration ---
    glm::vec2 effectDistance{1.0f, -1.0f};          // canvas units, right and up
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
};

} // namespace platform
