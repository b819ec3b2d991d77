#pragma once
// OpenGL state the UI changes while it draws, kept and put back.
//   SavedGlState - on construction reads the viewport, framebuffers, program, vertex array, the
//                  texture of unit 0, blending and the depth, cull and scissor switches; on
//                  destruction sets them back, so the 3D renderer finds what it left

#include <cstdint>

namespace platform {

class SavedGlState {
public:
    SavedGlState();
    ~SavedGlState();
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;

private:
    int _viewport[4] = {};
    int _drawFramebuffer = 0;
    int _readFramebuffer = 0;
    int _program = 0;
    int _vertexArray = 0;
    int _activeTexture = 0;
    int _texture = 0;
    int _blendSrcRgb = 0, _blendDstRgb = 0, _blendSrcAlpha = 0, _blendDstAlpha = 0;
    int _blendEquationRgb = 0, _blendEquationAlpha = 0;
    bool _blend = false, _depthTest = false, _cullFace = false, _scissorTest = false;
};

} // namespace platform
