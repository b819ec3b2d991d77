#pragma once
// The UI's colour texture: one cell per picture of a sprite table (Sprites.h), beside the
// distance-field atlas (UiAtlas.h), so the UI still draws everything with one program and one
// call.
//   PictureAtlas - an RGBA texture of kCell-texel square cells, four a row, each a model drawn
//                  once (ModelPicture.h) when the atlas is made (pictures added to the table
//                  later are not in it)
//
// Texels are premultiplied by alpha, transparent where the model is not; each picture is drawn
// at twice the cell's size and scaled down, so its edges are smooth, and the texture has mipmaps
// for pictures shown small. Needs a current OpenGL context from construction to destruction;
// throws std::runtime_error when the GPU can't draw into the texture.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "render/RenderSystem.h"
#include "render/Sprites.h"
#include "render/UiAtlas.h"

namespace platform {

class PictureAtlas {
public:
    static constexpr int kCell = 256;    // texels a side
    static constexpr int kGap = 2;       // texels between cells
    static constexpr int kCellsPerRow = 4;

    // Every picture of the table, lit by `light` (the scene's, as a rule).
    PictureAtlas(const SpriteTable& sprites, const LightSettings& light);
    ~PictureAtlas();
    PictureAtlas(const PictureAtlas&) = delete;
    PictureAtlas& operator=(const PictureAtlas&) = delete;

    uint32_t Texture() const { return _texture; }
    glm::ivec2 Size() const { return {_width, _height}; } // texels
    // How many of the table's pictures it holds: the first PictureCount() of them.
    int PictureCount() const { return static_cast<int>(_cells.size()); }
    // The cell of the table's picture number `picture` (Sprite::picture), its upper left the
    // picture's (v runs down the picture, as it does down a glyph); an empty cell for a number
    // outside 0..PictureCount() - 1.
    AtlasCell PictureCell(int picture) const;
    // Where the cell's texels lie: x and y of its lower left corner in the texture's rows.
    glm::ivec2 CellOrigin(int picture) const;

private:
    void Paint(const SpriteTable& sprites, const LightSettings& light);

    uint32_t _texture = 0;
    int _width = 0;
    int _height = 0;
    std::vector<AtlasCell> _cells; // by picture number
};

} // namespace platform
