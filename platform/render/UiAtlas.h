#pragma once
// The UI's one texture, so that text and every sprite draw together.
//   AtlasCell - a rectangle of the atlas in texture coordinates (v runs down the rows)
//   UiAtlas   - an RGBA texture: distance fields in its red channel, the font's glyphs on top
//               (when there is a font) and one cell per icon of a sprite table below, the icons'
//               fields worked out by the GPU; then one colour cell per picture of the table, each
//               model drawn once (PictureBake.h). All when the atlas is made: icons and pictures
//               added to the table later are not in it
//
// Both kinds of field share one encoding (GlyphAtlas in Font.h): kEdgeValue on the outline,
// higher inside, TexelsPerUnit() texels of distance per unit of value. Picture texels are
// premultiplied by alpha and transparent round the model. One texture, so the UI's shader reads
// a pixel's texel once whatever it draws: on a software rasteriser a second texture read for
// every pixel of the UI costs more than a third of its frame. Needs a current OpenGL context
// from construction to destruction; throws std::runtime_error when the GPU can't render into
// the texture.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "render/RenderSystem.h"
#include "render/Sprites.h"

namespace platform {

class Font;

struct AtlasCell {
    glm::vec2 upperLeft{0.0f};
    glm::vec2 lowerRight{0.0f};
};

class UiAtlas {
public:
    static constexpr int kWidth = 1024;      // texels
    static constexpr int kIconCell = 160;    // texels a side; the cell spans kIconExtent (Sprites.h)
    static constexpr int kPictureCell = 252; // texels a side, four cells a row with room between

    // Without a font, only the icons and pictures; pictures lit by `pictureLight` (the scene's).
    UiAtlas(const Font* font, const SpriteTable& sprites, const LightSettings& pictureLight = {});
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    uint32_t Texture() const { return _texture; }
    glm::vec2 Size() const; // texels
    float TexelsPerUnit() const;

    // Where a glyph lies, from its place in the font's own atlas.
    glm::vec2 GlyphUv(glm::vec2 fontUv) const;
    // How many of the table's icons it holds: the first IconCount() of them.
    int IconCount() const { return static_cast<int>(_iconCells.size()); }
    // The cell of the table's icon number `icon` (Sprite::icon); an empty cell for a number
    // outside 0..IconCount() - 1.
    AtlasCell IconCell(int icon) const;
    // How many of the table's pictures it holds: the first PictureCount() of them.
    int PictureCount() const { return static_cast<int>(_pictureOrigins.size()); }
    // The cell of the table's picture number `picture` (Sprite::picture), its upper left the
    // picture's (v runs down the picture, as down a glyph); an empty cell for a number outside
    // 0..PictureCount() - 1.
    AtlasCell PictureCell(int picture) const;
    // Where that cell's texels lie: its lower left corner, in texels from the texture's first
    // row, kPictureCell a side.
    glm::ivec2 PictureOrigin(int picture) const;

private:
    void BakeIcons(const SpriteTable& sprites);

    uint32_t _texture = 0;
    int _height = 0;
    int _fontHeight = 0; // rows of glyphs at the top
    int _iconTop = 0;    // first row of the icon cells
    std::vector<AtlasCell> _iconCells; // by icon number
    std::vector<glm::ivec2> _pictureOrigins; // by picture number
};

} // namespace platform
