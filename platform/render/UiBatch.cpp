#include "render/UiBatch.h"

#include <cstddef>
#include <epoxy/gl.h>

namespace platform {

namespace {

void FloatAttribute(GLuint location, GLint count, GLenum type, bool normalized, size_t offset)
{
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, normalized ? GL_TRUE : GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
}

} // namespace

UiBatch::UiBatch()
{
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    FloatAttribute(0, 2, GL_FLOAT, false, offsetof(UiVertex, position));
    FloatAttribute(1, 2, GL_FLOAT, false, offsetof(UiVertex, local));
    FloatAttribute(2, 2, GL_FLOAT, false, offsetof(UiVertex, atlas));
    FloatAttribute(3, 2, GL_FLOAT, false, offsetof(UiVertex, size));
    FloatAttribute(4, 4, GL_FLOAT, false, offsetof(UiVertex, fillA));
    FloatAttribute(5, 4, GL_FLOAT, false, offsetof(UiVertex, fillB));
    FloatAttribute(6, 4, GL_UNSIGNED_BYTE, true, offsetof(UiVertex, color));
    FloatAttribute(7, 1, GL_FLOAT, false, offsetof(UiVertex, grayscale));
    FloatAttribute(8, 1, GL_FLOAT, false, offsetof(UiVertex, parameter));
    glEnableVertexAttribArray(9);
    glVertexAttribIPointer(9, 1, GL_INT, sizeof(UiVertex), reinterpret_cast<const void*>(offsetof(UiVertex, form)));
    glBindVertexArray(0);
    Reserve(256);
}

UiBatch::~UiBatch()
{
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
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
    size_t capacity = _capacity ? _capacity : 1;
    while (capacity < quads) capacity *= 2;
    _indices.resize(capacity * 6);
    for (size_t q = 0; q < capacity; ++q) {
        const auto first = static_cast<uint32_t>(q * 4);
        const uint32_t pattern[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
        for (size_t i = 0; i < 6; ++i) _indices[q * 6 + i] = pattern[i];
    }
    _vertices.reserve(capacity * 4);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(uint32_t)), _indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * 4 * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    _capacity = capacity;
}

int UiBatch::Draw()
{
    const size_t quads = QuadCount();
    if (quads == 0) return 0;
    Reserve(quads);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Orphaning the old storage lets the driver keep drawing last frame's while this one fills.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * 4 * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(_vertices.size() * sizeof(UiVertex)), _vertices.data());
    glBindVertexArray(_vertexArray);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return 1;
}

} // namespace platform
