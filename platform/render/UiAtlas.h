#pragma once
// The UI's distance-field texture, so that text and every shaped sprite draw together (the
// pictures of models have a colour texture of their own beside it: PictureAtlas.h).
//   AtlasCell - a rectangle of the atlas in texture coordinates (v runs down the rows)
//   UiAtlas   - a one-channel distance-field texture: the font's glyphs on top (when there is a
//               font), one cell per icon of a sprite table below, the icons' fields worked out
//               by the GPU when the atlas is made (icons added to the table later are not in it)
//
// Both kinds of field share one encoding (GlyphAtlas in Font.h): kEdgeValue on the outline,
// higher inside, TexelsPerUnit() texels of distance per unit of value. Needs a current OpenGL
// context from construction to destruction; throws std::runtime_error when the GPU can't render
// into the texture.

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "render/Sprites.h"

namespace platform {

class Font;

struct AtlasCell {
    glm::vec2 upperLeft{0.0f};
    glm::vec2 lowerRight{0.0f};
};

class UiAtlas {
public:
    static constexpr int kWidth = 1024;   // texels
    static constexpr int kIconCell = 160; // texels a side; the cell spans kIconExtent (Sprites.h)

    UiAtlas(const Font* font, const SpriteTable& sprites); // without a font, only the icons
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

private:
    void BakeIcons(const SpriteTable& sprites);

    uint32_t _texture = 0;
    int _height = 0;
    int _fontHeight = 0; // rows of glyphs at the top
    int _iconTop = 0;    // first row of the icon cells
    std::vector<AtlasCell> _iconCells; // by icon number
};

} // namespace platform
