/*
 * Keeps two stores in step: the mesh repeated once per slot in a vertex array, and a texture with
 * room for the same number of instances. An upload records the count, grows both stores through
 * Reserve if they are too small, then writes the texels. A draw turns a run of slots into a run of
 * indices and leaves the texture bound on its unit. Capacity only grows, and after an upload the
 * count fits within it.
 */
#include "render/InstanceBatch.h"

#include <algorithm>
#include <cassert>
#include <epoxy/gl.h>

namespace platform {

namespace {
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kSlot = 2;
constexpr size_t kFirstCapacity = 16; // slots

struct Vertex {
    float position[3];
    float normal[3];
    // The same value on every corner of one copy, which is how a vertex finds its instance's
    // texels.
    uint32_t slot;
};
} // namespace

MeshInstance MakeMeshInstance(const glm::mat4& world, glm::vec3 color, float grayscale)
{
    MeshInstance instance;
    // glm is column-major: world[column][row].
    instance.row0 = {world[0][0], world[1][0], world[2][0], world[3][0]};
    instance.row1 = {world[0][1], world[1][1], world[2][1], world[3][1]};
    instance.row2 = {world[0][2], world[1][2], world[2][2], world[3][2]};
    instance.colorAndGray = {color, std::clamp(grayscale, 0.0f, 1.0f)};
    return instance;
}

InstanceBatch::InstanceBatch(const Mesh& mesh, int texelsPerInstance)
    : _mesh(mesh),
      _texelsPerInstance(std::max(texelsPerInstance, 1)),
      _slots(sizeof(Vertex), {{kPosition, 3, VertexAttribute::Type::Float, offsetof(Vertex, position)},
                              {kNormal, 3, VertexAttribute::Type::Float, offsetof(Vertex, normal)},
                              {kSlot, 1, VertexAttribute::Type::UnsignedInt, offsetof(Vertex, slot)}})
{
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Read with texelFetch only; without these the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Gives the texture its storage; until then it is only a name with parameters.
    Reserve(kFirstCapacity);
}

InstanceBatch::~InstanceBatch()
{
    glDeleteTextures(1, &_texture);
}

void InstanceBatch::Reserve(size_t instances)
{
    if (instances <= _capacity) return;
    // At least doubles, so a slowly rising count seldom rebuilds: from 16 slots, a request for 17
    // gives 32 and one for 100 gives exactly 100.
    const size_t capacity = std::max({instances, _capacity * 2, kFirstCapacity});
    const size_t corners = _mesh.positions.size();

    std::vector<Vertex> vertices;
    vertices.reserve(corners * capacity);
    std::vector<uint32_t> indices;
    indices.reserve(_mesh.indices.size() * capacity);
    for (size_t slot = 0; slot < capacity; ++slot) {
        for (size_t i = 0; i < corners; ++i) {
            const glm::vec3& p = _mesh.positions[i];
            const glm::vec3& n = _mesh.normals[i];
            vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, static_cast<uint32_t>(slot)});
        }
        // Indices are relative to the mesh, so each copy's are shifted past the copies before it.
        // With a box's 24 corners, slot 2 starts at vertex 48 and index 5 becomes 53.
        const auto base = static_cast<uint32_t>(slot * corners);
        for (uint32_t index : _mesh.indices) indices.push_back(base + index);
    }
    _slots.SetVertices(vertices.data(), vertices.size() * sizeof(Vertex));
    _slots.SetIndices(indices);

    const size_t texels = capacity * static_cast<size_t>(_texelsPerInstance);
    // Rounded up so a part-filled last row still has storage: 300 slots of 4 texels are 1200
    // texels, which take 2 rows.
    const auto rows = static_cast<GLsizei>((texels + kInstanceTextureWidth - 1) / kInstanceTextureWidth);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // New storage with undefined contents: growing drops the instances uploaded before, so it has
    // to come before the texels are written.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kInstanceTextureWidth, rows, 0, GL_RGBA, GL_FLOAT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    _capacity = capacity;
}

void InstanceBatch::UploadTexels(const void* data, size_t count, size_t texelsPerInstance)
{
    assert(texelsPerInstance == static_cast<size_t>(_texelsPerInstance) && "the instance type fits the batch");
    // Set before the early return, so an empty upload makes later draws return false instead of
    // repeating the old instances.
    _count = static_cast<int>(count);
    if (count == 0) return;
    Reserve(count);
    // Whole rows first, then what is left of the last one.
    const size_t texels = count * texelsPerInstance;
    // A sub-image is a rectangle and can't stop partway along a row. 1200 texels make one full row
    // and a rest of 176, whose data starts 1024 * 4 = 4096 floats in.
    const auto fullRows = static_cast<GLsizei>(texels / kInstanceTextureWidth);
    const auto rest = static_cast<GLsizei>(texels % kInstanceTextureWidth);
    const auto* floats = static_cast<const float*>(data);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Zero means rows are packed end to end, as in the vector; a row length left by other code
    // would skew the upload.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (fullRows > 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kInstanceTextureWidth, fullRows, GL_RGBA, GL_FLOAT, floats);
    }
    if (rest > 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, rest, 1, GL_RGBA, GL_FLOAT,
                        floats + static_cast<size_t>(fullRows) * kInstanceTextureWidth * 4);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool InstanceBatch::Draw(int textureUnit) const
{
    return DrawRange(textureUnit, 0, _count);
}

bool InstanceBatch::DrawRange(int textureUnit, int first, int count) const
{
    first = std::clamp(first, 0, _count);
    // Relies on first being clamped already, which keeps the upper bound from going negative. With
    // 10 instances, first 8 and count 5 draw the last 2.
    count = std::clamp(count, 0, _count - first);
    if (count == 0 || _mesh.indices.empty()) return false;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(textureUnit));
    glBindTexture(GL_TEXTURE_2D, _texture);
    _slots.Bind();
    // A slot's indices follow the one before's (Reserve), so a run of slots is a run of indices.
    const size_t perSlot = _mesh.indices.size();
    const auto indices = static_cast<GLsizei>(perSlot * static_cast<size_t>(count));
    // In bytes, since the draw call takes its pointer as an offset into the bound index buffer:
    // for a box's 36 indices, slot 2 starts at 36 * 2 * 4 = 288.
    const size_t offset = perSlot * static_cast<size_t>(first) * sizeof(uint32_t);
    glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    return true;
}

} // namespace platform
