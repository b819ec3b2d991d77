#pragma once
// Draws the pictures of a sprite table's models (ModelPicture.h) into cells of a texture.
//   DrawPictures - each picture drawn at twice its cell's size, then scaled down into its cell
//
// The texture must be RGBA8, its cells transparent (0, 0, 0, 0) to begin with; a picture's texels
// come out premultiplied by alpha, transparent where its model is not, so its edges are smooth.
// Each model is built, drawn once and let go. Needs a current OpenGL 3.3 context; puts back the
// GL state the UI keeps (UiGlState.h) and the clear colour; throws std::runtime_error when the GPU can't draw into the texture.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "render/RenderSystem.h"
#include "render/Sprites.h"

namespace platform {

// Picture number i of `sprites` goes into the `cell`-texel square whose lower left corner is
// cellOrigins[i] (texels, rows counted from the texture's first); there must be one origin per
// picture. The light is the scene's (LightSettings).
void DrawPictures(uint32_t texture, int cell, const std::vector<glm::ivec2>& cellOrigins, const SpriteTable& sprites,
                  const LightSettings& light);

} // namespace platform
