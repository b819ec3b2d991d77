/*
 * Packs glyphs, icons and pictures into one texture, so the UI can draw them all without changing
 * textures. The constructor works out the whole layout first: the font's rows, then rows of icon
 * cells, then rows of pictures. It copies the glyphs in from memory and has the GPU draw the rest
 * into the same texture. The lookups then turn texel positions into texture coordinates by
 * dividing by the final size. Making and destroying an atlas both need a current OpenGL context.
 */
#include "render/UiAtlas.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <memory>
#include <stdexcept>
#include <vector>

#include "render/Font.h"
#include "render/PictureBake.h"
#include "render/UiGlState.h"
#include "render/UiShader.h"
#include "render/gl/GlProgram.h"

namespace platform {

namespace {

// Each cell takes one clear texel with it. Cells start at x = 1, so n of them end exactly at n *
// (kIconCell + 1), which still fits the width.
constexpr int kCellsPerRow = UiAtlas::kWidth / (UiAtlas::kIconCell + 1);
constexpr int kPicturesPerRow = 4;
constexpr int kPictureSpan = UiAtlas::kWidth / kPicturesPerRow; // a cell and the clear texels round it
constexpr int kPictureMargin = (kPictureSpan - UiAtlas::kPictureCell) / 2;
static_assert(kPictureMargin >= 1, "clear texels between pictures, so none bleeds into the next");

} // namespace

UiAtlas::UiAtlas(const Font* font, const SpriteTable& sprites, const LightSettings& pictureLight)
{
    // Without a font the glyph part has no rows, and the icons start at row 1.
    _fontHeight = font ? font->Atlas().height : 0;
    _iconTop = _fontHeight + 1;
    const int icons = static_cast<int>(sprites.Icons().size());
    // Rounds up, so one icon more than a full row opens another and no icons take no rows.
    const int iconRows = (icons + kCellsPerRow - 1) / kCellsPerRow;
    const int pictureTop = _iconTop + iconRows * (kIconCell + 1);
    const int pictures = static_cast<int>(sprites.Pictures().size());
    for (int index = 0; index < pictures; ++index) {
        // Picture 5 lands in column 1 of row 1. The margin is added on both axes to centre the
        // cell in its span.
        _pictureOrigins.push_back({(index % kPicturesPerRow) * kPictureSpan + kPictureMargin,
                                   pictureTop + (index / kPicturesPerRow) * kPictureSpan + kPictureMargin});
    }
    // The division has to come before the multiplication to round up to whole rows: 5 pictures
    // give (5 + 3) / 4 = 2 rows.
    _height = pictureTop + (pictures + kPicturesPerRow - 1) / kPicturesPerRow * kPictureSpan;

    // Zero is "far outside" for both kinds of field and clear for pictures, so the gaps between
    // cells stay empty.
    std::vector<uint8_t> texels(static_cast<size_t>(kWidth) * static_cast<size_t>(_height) * 4, 0);
    if (font) {
        const GlyphAtlas& glyphs = font->Atlas();
        for (int y = 0; y < glyphs.height; ++y) {
            for (int x = 0; x < glyphs.width; ++x) {
                // The glyph's distance goes into the red channel only; the other three bytes of
                // the texel stay 0.
                texels[(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4] =
                    glyphs.texels[static_cast<size_t>(y) * static_cast<size_t>(glyphs.width) + static_cast<size_t>(x)];
            }
        }
    }
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    // The texture has one level, and OpenGL's default minifying filter expects mipmaps, so without
    // this it would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The destructor doesn't run for an object whose constructor throws, so the texture has to be
    // deleted here.
    try {
        BakeIcons(sprites);
        DrawPictures(_texture, kPictureCell, _pictureOrigins, sprites, pictureLight);
    } catch (...) {
        glDeleteTextures(1, &_texture);
        throw;
    }
}

UiAtlas::~UiAtlas()
{
    glDeleteTextures(1, &_texture);
}

glm::vec2 UiAtlas::Size() const
{
    return {static_cast<float>(kWidth), static_cast<float>(_height)};
}

float UiAtlas::TexelsPerUnit() const
{
    return GlyphAtlas::kTexelsPerUnit;
}

// The glyphs start at row 0, so only v needs scaling: with 300 font rows in an atlas of 600, v =
// 0.5 becomes 0.25. u passes unchanged, which relies on the font's atlas being kWidth texels wide.
glm::vec2 UiAtlas::GlyphUv(glm::vec2 fontUv) const
{
    return {fontUv.x, fontUv.y * static_cast<float>(_fontHeight) / static_cast<float>(_height)};
}

AtlasCell UiAtlas::IconCell(int icon) const
{
    return icon >= 0 && icon < IconCount() ? _iconCells[static_cast<size_t>(icon)] : AtlasCell{};
}

AtlasCell UiAtlas::PictureCell(int picture) const
{
    if (picture < 0 || picture >= PictureCount()) return {};
    const glm::vec2 size = Size();
    const glm::vec2 lowerLeft(_pictureOrigins[static_cast<size_t>(picture)]);
    // The picture's bottom row is the cell's first: its upper left lies at the cell's last row.
    return {glm::vec2(lowerLeft.x, lowerLeft.y + kPictureCell) / size, glm::vec2(lowerLeft.x + kPictureCell, lowerLeft.y) / size};
}

// (0, 0) can't be mistaken for a picture's origin, because the margin keeps real ones at 1 or
// more.
glm::ivec2 UiAtlas::PictureOrigin(int picture) const
{
    return picture >= 0 && picture < PictureCount() ? _pictureOrigins[static_cast<size_t>(picture)] : glm::ivec2(0);
}

// Draws each icon's distance field into its cell and records the cell's texture coordinates. It
// needs the texture allocated and _height final.
void UiAtlas::BakeIcons(const SpriteTable& sprites)
{
    const SavedGlState saved;
    // Made before the framebuffer, so if this throws there is no framebuffer left to delete.
    const std::unique_ptr<GlProgram> program = MakeIconBakeProgram(sprites);
    GLuint framebuffer = 0, vertexArray = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glGenVertexArrays(1, &vertexArray);
        // The core profile draws nothing without a vertex array bound, even one with no attributes
        // set up.
        glBindVertexArray(vertexArray);
        // Distances have to be written as they are: blending would mix them with the zeros already
        // there, and the other tests could drop part of the quad.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        program->Use();
        program->Set(IconBakeUniforms::kTexelsPerUnit, TexelsPerUnit());
        const glm::vec2 size = Size();
        const int icons = static_cast<int>(sprites.Icons().size());
        for (int index = 0; index < icons; ++index) {
            const int x = 1 + (index % kCellsPerRow) * (kIconCell + 1);
            const int y = _iconTop + (index / kCellsPerRow) * (kIconCell + 1);
            // The viewport confines the quad to its cell, so the clear texels around it stay 0.
            glViewport(x, y, kIconCell, kIconCell);
            program->Set(IconBakeUniforms::kIcon, index);
            program->Set(IconBakeUniforms::kCellOrigin, glm::vec2(static_cast<float>(x), static_cast<float>(y)));
            program->Set(IconBakeUniforms::kCellSize, static_cast<float>(kIconCell));
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            const glm::vec2 upperLeft(static_cast<float>(x), static_cast<float>(y));
            // Appended in index order, so an icon's number in the table is also its place in this
            // list.
            _iconCells.push_back({upperLeft / size, (upperLeft + glm::vec2(kIconCell)) / size});
        }
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vertexArray);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    // Thrown only after the framebuffer is gone; the constructor's handler then deletes the
    // texture.
    if (!complete) throw std::runtime_error("ui: the GPU can't draw into the UI atlas");
}

} // namespace platform
