#pragma once
// One mesh drawn many times in one call.
//   MeshInstance   - per instance: the model matrix's top three rows, colour and grayscale
//   MakeMeshInstance - a mesh's instance from its world matrix, colour and grayscale amount
//   ShadowInstance - per instance: a blob shadow's place on the ground, radius and strength
//   PuffInstance   - per instance: a smoke puff's centre, size and colour
//   InstanceBatch  - a mesh copied once per instance slot, and the instances' data in a texture
//
// Why not instanced attributes: a software rasteriser pays a fixed price for every instance of
// an instanced draw, which for thousands of small props costs more than their vertices. So the
// batch holds the mesh's vertices once per slot, each copy tagged with its slot number, and one
// plain indexed draw covers every instance. The vertex shader reads its instance's data from a
// float texture, kInstanceTextureWidth texels a row, texel `slot * texels + i` holding the i-th
// vec4 of the instance (see Shaders.cpp).
//
// Attributes: 0 position, 1 normal (vec3 each), 2 slot (unsigned int). Needs a current context
// (made, used and destroyed in it).

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "render/Mesh.h"
#include "render/gl/GlVertexArray.h"

namespace platform {

inline constexpr int kInstanceTextureWidth = 1024; // texels a row of the instance texture

struct MeshInstance {
    glm::vec4 row0{1.0f, 0.0f, 0.0f, 0.0f}; // the world matrix's rows (the fourth is 0 0 0 1)
    glm::vec4 row1{0.0f, 1.0f, 0.0f, 0.0f};
    glm::vec4 row2{0.0f, 0.0f, 1.0f, 0.0f};
    glm::vec4 colorAndGray{1.0f, 1.0f, 1.0f, 0.0f}; // rgb, and the grayscale amount 0..1
};

MeshInstance MakeMeshInstance(const glm::mat4& world, glm::vec3 color, float grayscale);

struct ShadowInstance {
    glm::vec4 placeRadiusStrength{0.0f}; // world x, world z, radius (metres), opacity 0..1
};

struct PuffInstance {
    glm::vec4 centreAndSize{0.0f}; // world position, and metres across
    glm::vec4 color{1.0f};         // rgb and alpha
};

class InstanceBatch {
public:
    // `texelsPerInstance`: the vec4s of one instance's data.
    InstanceBatch(const Mesh& mesh, int texelsPerInstance);
    ~InstanceBatch();
    InstanceBatch(const InstanceBatch&) = delete;
    InstanceBatch& operator=(const InstanceBatch&) = delete;

    // Replaces the instances. Slots and texture grow when needed (doubling) and are otherwise
    // reused, so a steady count allocates nothing.
    template <typename T>
    void Upload(const std::vector<T>& instances)
    {
        static_assert(sizeof(T) % sizeof(glm::vec4) == 0, "instances are whole vec4s");
        UploadTexels(instances.data(), instances.size(), sizeof(T) / sizeof(glm::vec4));
    }
    // One draw of the last upload with the instance texture on `textureUnit`; false (and no
    // call) when it holds none.
    bool Draw(int textureUnit) const;
    // One draw of the `count` instances from slot `first` of the last upload (clamped to it);
    // false (and no call) when that is none.
    bool DrawRange(int textureUnit, int first, int count) const;
    // Lays out slots for that many instances now (when it has fewer), so uploads up to that
    // count allocate nothing.
    void Reserve(size_t instances);
    int Count() const { return _count; }

private:
    void UploadTexels(const void* data, size_t count, size_t texelsPerInstance);

    Mesh _mesh; // one copy, to lay out more slots from
    int _texelsPerInstance = 1;
    GlVertexArray _slots; // the mesh copied once per slot
    uint32_t _texture = 0;
    size_t _capacity = 0; // instance slots laid out
    int _count = 0;
};

} // namespace platform
