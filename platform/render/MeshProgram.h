#pragma once
// The scene's mesh shading (Shaders.h), shared by the 3D view and the pictures of models.
//   MeshProgram - the program with its uniforms looked up once; Begin readies opaque meshes
//
// Needs a current OpenGL 3.3 context from construction to destruction.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

namespace platform {

class GlProgram;
struct LightSettings;

class MeshProgram {
public:
    // Reads the instances from the texture on `instanceTextureUnit` (InstanceBatch.h).
    MeshProgram(std::string_view name, int instanceTextureUnit);
    ~MeshProgram();
    MeshProgram(const MeshProgram&) = delete;
    MeshProgram& operator=(const MeshProgram&) = delete;

    // Binds the program with the view and the light, depth test and writes on, blending off and
    // back faces culled (front faces clockwise on screen, as the world has them: Mesh.h).
    void Begin(const glm::mat4& viewProjection, const glm::vec3& toLight, const LightSettings& light) const;

private:
    std::unique_ptr<GlProgram> _program;
    int _viewProjection = -1, _toLight = -1, _lightColor = -1, _skyColor = -1, _groundColor = -1;
};

} // namespace platform
