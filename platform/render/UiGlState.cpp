/*
 * Keeps a copy of the OpenGL state for the length of a scope. The constructor queries the current
 * values and the destructor writes them back, so a local object declared before the first state
 * change undoes the changes on every way out, exceptions included. Both ends need the same context
 * to be current.
 */
#include "render/UiGlState.h"

#include <epoxy/gl.h>

namespace platform {

namespace {

void Switch(GLenum capability, bool on)
{
    if (on) glEnable(capability);
    else glDisable(capability);
}

} // namespace

SavedGlState::SavedGlState()
{
    glGetIntegerv(GL_VIEWPORT, _viewport);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &_readFramebuffer);
    glGetIntegerv(GL_CURRENT_PROGRAM, &_program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &_vertexArray);
    // Read before the switch to unit 0, or the caller's active unit would be lost. Unit 0 is left
    // active afterwards.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &_activeTexture);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &_texture);
    glGetIntegerv(GL_BLEND_SRC_RGB, &_blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &_blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &_blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &_blendDstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &_blendEquationRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &_blendEquationAlpha);
    _blend = glIsEnabled(GL_BLEND);
    _depthTest = glIsEnabled(GL_DEPTH_TEST);
    _cullFace = glIsEnabled(GL_CULL_FACE);
    _scissorTest = glIsEnabled(GL_SCISSOR_TEST);
}

SavedGlState::~SavedGlState()
{
    // The texture goes back to unit 0 first, and only then is the caller's unit made active again.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(_texture));
    glActiveTexture(static_cast<GLenum>(_activeTexture));
    glBindVertexArray(static_cast<GLuint>(_vertexArray));
    glUseProgram(static_cast<GLuint>(_program));
    // The draw and read framebuffers are restored separately, because binding GL_FRAMEBUFFER sets
    // both and they may have differed.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(_readFramebuffer));
    glBlendEquationSeparate(static_cast<GLenum>(_blendEquationRgb), static_cast<GLenum>(_blendEquationAlpha));
    glBlendFuncSeparate(static_cast<GLenum>(_blendSrcRgb), static_cast<GLenum>(_blendDstRgb),
                        static_cast<GLenum>(_blendSrcAlpha), static_cast<GLenum>(_blendDstAlpha));
    Switch(GL_BLEND, _blend);
    Switch(GL_DEPTH_TEST, _depthTest);
    Switch(GL_CULL_FACE, _cullFace);
    Switch(GL_SCISSOR_TEST, _scissorTest);
    glViewport(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
}

} // namespace platform
