/*
 * Records once how an interleaved vertex is laid out, then lets the contents of its buffers be
 * replaced without describing it again. The constructor ties both buffers to the vertex array;
 * later uploads keep the same buffer names, so that description stays valid. Static data goes
 * through SetVertices, per-frame data through ReserveStream first and StreamVertices after. The
 * constructor and SetIndices leave no vertex array bound, so Bind has to come after them and
 * before a draw.
 */
#include "render/gl/GlVertexArray.h"

#include <cassert>
#include <epoxy/gl.h>

namespace platform {

namespace {

const void* Offset(size_t bytes)
{
    // With a buffer bound to GL_ARRAY_BUFFER, GL reads this pointer argument as a byte offset into
    // it.
    return reinterpret_cast<const void*>(bytes);
}

// The pointer calls store the buffer bound to GL_ARRAY_BUFFER in the bound vertex array, so both
// must be bound beforehand.
void Describe(const VertexAttribute& attribute, GLsizei stride)
{
    glEnableVertexAttribArray(attribute.location);
    const GLint components = attribute.components;
    switch (attribute.type) {
    case VertexAttribute::Type::Float:
        glVertexAttribPointer(attribute.location, components, GL_FLOAT, GL_FALSE, stride, Offset(attribute.offset));
        break;
    case VertexAttribute::Type::NormalizedByte:
        // GL_TRUE divides by 255: a byte of 51 reaches the shader as 0.2.
        glVertexAttribPointer(attribute.location, components, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              Offset(attribute.offset));
        break;
    case VertexAttribute::Type::Int:
        glVertexAttribIPointer(attribute.location, components, GL_INT, stride, Offset(attribute.offset));
        break;
    case VertexAttribute::Type::UnsignedInt:
        glVertexAttribIPointer(attribute.location, components, GL_UNSIGNED_INT, stride, Offset(attribute.offset));
        break;
    }
}

} // namespace

GlVertexArray::GlVertexArray(size_t stride, std::initializer_list<VertexAttribute> attributes)
{
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Bound while the vertex array is: from then on it is the array's.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    for (const VertexAttribute& attribute : attributes) Describe(attribute, static_cast<GLsizei>(stride));
    // The vertex array is unbound with its index buffer still attached; binding 0 to
    // GL_ELEMENT_ARRAY_BUFFER before this would detach it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GlVertexArray::~GlVertexArray()
{
    glDeleteVertexArrays(1, &_vertexArray);
    const GLuint buffers[] = {_vertexBuffer, _indexBuffer};
    glDeleteBuffers(2, buffers);
}

void GlVertexArray::Bind() const
{
    glBindVertexArray(_vertexArray);
}

void GlVertexArray::SetIndices(std::span<const uint32_t> indices)
{
    // The element buffer belongs to the vertex array.
    glBindVertexArray(_vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlVertexArray::SetVertices(const void* data, size_t bytes)
{
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlVertexArray::ReserveStream(size_t bytes)
{
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // StreamVertices allocates this same size again on each call.
    _streamBytes = bytes;
}

void GlVertexArray::StreamVertices(const void* data, size_t bytes)
{
    assert(bytes <= _streamBytes && "room reserved first");
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Orphaning the old storage lets the driver keep drawing last frame's while this one fills.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_streamBytes), nullptr, GL_STREAM_DRAW);
    // Only the first `bytes` are written; the rest of the new storage is undefined, so a draw must
    // not read past them.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace platform
