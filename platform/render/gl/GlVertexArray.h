#pragma once
// A vertex array with the vertex buffer and index buffer it draws from.
//   VertexAttribute - one attribute of an interleaved vertex: location, components, type, offset
//   GlVertexArray   - makes the three objects and describes the vertex on construction, deletes
//                     them on destruction; fills the buffers
//
// Needs a current context from construction to destruction. The index buffer is the vertex
// array's own, so binding the array (Bind) is all a draw needs.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace platform {

struct VertexAttribute {
    enum class Type {
        Float,          // floats, read as float
        NormalizedByte, // unsigned bytes, read as float 0..1
        Int,            // signed ints, read as int
        UnsignedInt,    // unsigned ints, read as uint
    };
    uint32_t location = 0;
    int components = 1; // 1..4
    Type type = Type::Float;
    size_t offset = 0; // bytes from the start of the vertex
};

class GlVertexArray {
public:
    // `stride`: the bytes of one vertex.
    GlVertexArray(size_t stride, std::initializer_list<VertexAttribute> attributes);
    ~GlVertexArray();
    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;

    void Bind() const;

    // Replaces the indices, written once and drawn often.
    void SetIndices(std::span<const uint32_t> indices);
    // Replaces the vertices, written once and drawn often.
    void SetVertices(const void* data, size_t bytes);
    // Gives the vertex buffer room for `bytes` of vertices written every frame (StreamVertices).
    void ReserveStream(size_t bytes);
    // Writes `bytes` of vertices at the start of fresh storage of the reserved size: the driver
    // may keep drawing from the old storage meanwhile.
    void StreamVertices(const void* data, size_t bytes);

private:
    uint32_t _vertexArray = 0;
    uint32_t _vertexBuffer = 0;
    uint32_t _indexBuffer = 0;
    size_t _streamBytes = 0; // as ReserveStream gave
};

} // namespace platform
