#pragma once
// The UI's geometry for one frame, drawn in one go.
//   UiVertex  - one corner of a quad: where, which sprite or glyph, colour, fill, grey
//   UiBatch   - collects quads on the CPU, then uploads them to one dynamic vertex buffer and
//               draws them with one call; its buffers keep their size between frames
//
// Needs a current OpenGL context from construction to destruction. Quads are two triangles,
// corners given in the order lower left, upper left, upper right, lower right.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "render/gl/GlVertexArray.h"

namespace platform {

struct UiVertex {
    glm::vec2 position{0.0f}; // framebuffer pixels, origin at the bottom left
    glm::vec2 local{0.0f};    // 0..1 across the element (boxes, ellipses, fills)
    glm::vec2 atlas{0.0f};    // atlas texture coordinates (glyphs, icons)
    glm::vec2 size{0.0f};     // the element's size in its own units (boxes)
    glm::vec4 fillA{0.0f, 0.0f, 1e4f, 0.0f}; // fill half-plane: normal, offset, 1 to join by "or"
    glm::vec4 fillB{0.0f, 0.0f, 1e4f, 0.0f}; // the second half-plane: normal, offset
    glm::u8vec4 color{255};   // straight alpha
    float grayscale = 0.0f;   // 0 full colour .. 1 grey
    float parameter = 0.0f;   // SpriteDrawing::parameter
    int32_t form = 0;         // SpriteForm
};

class UiBatch {
public:
    UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    void Clear() { _vertices.clear(); }
    void AddQuad(const UiVertex& lowerLeft, const UiVertex& upperLeft, const UiVertex& upperRight,
                 const UiVertex& lowerRight);
    size_t QuadCount() const { return _vertices.size() / 4; }

    // Uploads the quads and draws them with the bound program; returns the draw calls made.
    int Draw();

private:
    void Reserve(size_t quads); // GPU buffer and indices for at least `quads`

    std::vector<UiVertex> _vertices; // Clear keeps its capacity, so a steady frame allocates nothing
    GlVertexArray _quads;
    size_t _capacity = 0; // quads the GPU buffers hold
};

} // namespace platform
