/*
 * Builds the mesh shader program once, then readies it and the GL state for each view. Begin comes
 * before the meshes are drawn and restores nothing afterwards, so later passes set the state they
 * need themselves.
 */
#include "render/MeshProgram.h"

#include <epoxy/gl.h>

#include "render/RenderSystem.h"
#include "render/Shaders.h"
#include "render/gl/GlProgram.h"

namespace platform {

MeshProgram::MeshProgram(std::string_view name, int instanceTextureUnit)
    : _program(std::make_unique<GlProgram>(name, kMeshVertexShader, kMeshFragmentShader))
{
    // What never changes is set once; the locations of the rest are looked up once.
    const UsingProgram program(*_program);
    _program->Set("uInstances", instanceTextureUnit);
    _viewProjection = _program->Uniform("uViewProjection");
    _toLight = _program->Uniform("uToLight");
    _lightColor = _program->Uniform("uLightColor");
    _skyColor = _program->Uniform("uSkyColor");
    _groundColor = _program->Uniform("uGroundColor");
}

// Defined here, where GlProgram is a complete type; the header only declares it, and unique_ptr
// can't delete an incomplete one.
MeshProgram::~MeshProgram() = default;

void MeshProgram::Begin(const glm::mat4& viewProjection, const glm::vec3& toLight, const LightSettings& light) const
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Reverses OpenGL's counter-clockwise default; with that, culling would remove the faces
    // turned towards the viewer.
    glFrontFace(GL_CW);
    _program->Use();
    _program->Set(_viewProjection, viewProjection);
    _program->Set(_toLight, toLight);
    _program->Set(_lightColor, light.color);
    _program->Set(_skyColor, light.ambientColor);
    _program->Set(_groundColor, light.groundColor);
}

} // namespace platform
