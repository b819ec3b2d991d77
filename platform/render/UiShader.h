#pragma once
// The UI's shader programs.
//   UiShaderUniforms - what the UI program reads
//   MakeUiProgram    - quads in framebuffer pixels; each pixel's coverage from its form (a
//                      rounded box, an ellipse, a distance field of the atlas: glyphs and
//                      icons, or a picture's alpha in the atlas) times its fill; its colour the
//                      vertex colour, times the picture's for a picture (not for its shadow);
//                      grey mixed towards luminance; the colour written premultiplied by alpha
//   IconBakeUniforms - what the bake program reads
//   MakeIconBakeProgram - writes one icon of a sprite table's into the atlas cell it is drawn
//                         over, as a distance field
//
// Every path of the UI program is worked out for every pixel and one is picked: a software
// rasteriser runs both sides of a branch anyway, so the program is kept short instead, and reads
// the atlas once a pixel (fields and pictures share that read).
// Need a current context; throw std::runtime_error as GlProgram does.

#include <memory>

#include "render/gl/GlProgram.h"

namespace platform {

class SpriteTable;

struct UiShaderUniforms {
    static constexpr const char* kViewport = "u_viewport";           // vec2, framebuffer pixels
    static constexpr const char* kAtlas = "u_atlas";                 // sampler2D (UiAtlas)
    static constexpr const char* kAtlasSize = "u_atlasSize";         // vec2, texels
    static constexpr const char* kTexelsPerUnit = "u_texelsPerUnit"; // float, UiAtlas::TexelsPerUnit
};

struct IconBakeUniforms {
    static constexpr const char* kIcon = "u_icon";                   // int, the table's icon number
    static constexpr const char* kCellOrigin = "u_cellOrigin";       // vec2, texels
    static constexpr const char* kCellSize = "u_cellSize";           // float, texels a side
    static constexpr const char* kTexelsPerUnit = "u_texelsPerUnit"; // float
};

std::unique_ptr<GlProgram> MakeUiProgram();
std::unique_ptr<GlProgram> MakeIconBakeProgram(const SpriteTable& sprites);

} // namespace platform
