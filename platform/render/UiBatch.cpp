/*
 * Gathers the UI's quads in a CPU array and draws them all with one indexed call. A frame goes
 * through Clear, any number of AddQuad calls and then Draw, which grows the GPU buffers if needed,
 * streams the vertices and issues the call. The program, textures and blending must be set by the
 * caller beforehand.
 */
#include "render/UiBatch.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace platform {

namespace {
using Type = VertexAttribute::Type;
} // namespace

// The first number of each entry is the attribute location, which the vertex shader's inputs must
// match. The colour's bytes arrive as 0..1, while the form stays an integer.
UiBatch::UiBatch()
    : _quads(sizeof(UiVertex), {{0, 2, Type::Float, offsetof(UiVertex, position)},
                                {1, 2, Type::Float, offsetof(UiVertex, local)},
                                {2, 2, Type::Float, offsetof(UiVertex, atlas)},
                                {3, 2, Type::Float, offsetof(UiVertex, size)},
                                {4, 4, Type::Float, offsetof(UiVertex, fillA)},
                                {5, 4, Type::Float, offsetof(UiVertex, fillB)},
                                {6, 4, Type::NormalizedByte, offsetof(UiVertex, color)},
                                {7, 1, Type::Float, offsetof(UiVertex, grayscale)},
                                {8, 1, Type::Float, offsetof(UiVertex, parameter)},
                                {9, 1, Type::Int, offsetof(UiVertex, form)}})
{
    Reserve(256);
}

void UiBatch::AddQuad(const UiVertex& lowerLeft, const UiVertex& upperLeft, const UiVertex& upperRight,
                      const UiVertex& lowerRight)
{
    _vertices.push_back(lowerLeft);
    _vertices.push_back(upperLeft);
    _vertices.push_back(upperRight);
    _vertices.push_back(lowerRight);
}

void UiBatch::Reserve(size_t quads)
{
    if (quads <= _capacity) return;
    // Doubling keeps regrowth rare: from 256, a need for 300 quads gives 512.
    size_t capacity = _capacity ? _capacity : 1;
    while (capacity < quads) capacity *= 2;
    // The indices depend only on the capacity, so they are written once per growth and not per
    // frame.
    std::vector<uint32_t> indices(capacity * 6); // 0 1 2 0 2 3 per quad
    for (size_t q = 0; q < capacity; ++q) {
        const auto first = static_cast<uint32_t>(q * 4);
        const uint32_t pattern[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
        for (size_t i = 0; i < 6; ++i) indices[q * 6 + i] = pattern[i];
    }
    _quads.SetIndices(indices);
    _quads.ReserveStream(capacity * 4 * sizeof(UiVertex));
    // Set last, so if an earlier step throws, the next call tries again.
    _capacity = capacity;
}

int UiBatch::Draw()
{
    const size_t quads = QuadCount();
    if (quads == 0) return 0;
    Reserve(quads);
    _quads.StreamVertices(_vertices.data(), _vertices.size() * sizeof(UiVertex));
    _quads.Bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return 1;
}

} // namespace platform
