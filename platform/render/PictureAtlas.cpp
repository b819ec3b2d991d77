/*
 * Draws each model picture once into a cell of a shared texture, for the UI to sample later. The
 * constructor sizes and clears the texture, has Paint fill it, then builds the mipmaps. Paint
 * renders each model into a larger offscreen buffer and scales it into its cell, recording the
 * cell's texture coordinates in picture order, so a picture's index finds both its place and its
 * coordinates. A current OpenGL context is needed for construction and destruction.
 */
#include "render/PictureAtlas.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <stdexcept>

#include "render/ModelPicture.h"
#include "render/UiGlState.h"

namespace platform {

namespace {

// The scaling blit relies on 2: a linear sample then falls midway between four drawn texels and
// averages them. A larger factor would skip texels.
constexpr int kSupersample = 2; // a picture is drawn this many times the cell's size, then scaled down

// A framebuffer of colour and depth renderbuffers, `size` texels a side, bound while it lives.
class DrawingBuffer {
public:
    explicit DrawingBuffer(int size)
    {
        glGenRenderbuffers(2, _renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, _renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size, size);
        glBindRenderbuffer(GL_RENDERBUFFER, _renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _renderbuffers[1]);
        _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~DrawingBuffer()
    {
        // Binds the default framebuffer for both reading and drawing before the names are deleted.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(2, _renderbuffers);
    }
    // A copy would delete the same OpenGL names a second time.
    DrawingBuffer(const DrawingBuffer&) = delete;
    DrawingBuffer& operator=(const DrawingBuffer&) = delete;

    GLuint Framebuffer() const { return _framebuffer; }
    bool Complete() const { return _complete; }

private:
    GLuint _framebuffer = 0;
    GLuint _renderbuffers[2] = {};
    bool _complete = false;
};

} // namespace

PictureAtlas::PictureAtlas(const SpriteTable& sprites, const LightSettings& light)
{
    const int pictures = static_cast<int>(sprites.Pictures().size());
    // Rounds up, so one picture beyond a full row opens another row.
    const int rows = (pictures + kCellsPerRow - 1) / kCellsPerRow;
    _width = kCellsPerRow * (kCell + kGap);
    _height = std::max(rows * (kCell + kGap), 1); // a texture even with no picture: the UI binds one
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // Transparent to begin with, so the gaps stay clear.
    const std::vector<uint8_t> clear(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A constructor that throws never runs its destructor, so the texture is deleted here before
    // the error goes on.
    try {
        if (pictures > 0) Paint(sprites, light);
    } catch (...) {
        glDeleteTextures(1, &_texture);
        throw;
    }
    // Mipmaps are made from the finished cells. The minifying filter reads them, so even an atlas
    // with no pictures needs them to be a complete texture.
    glBindTexture(GL_TEXTURE_2D, _texture);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

PictureAtlas::~PictureAtlas()
{
    glDeleteTextures(1, &_texture);
}

glm::ivec2 PictureAtlas::CellOrigin(int picture) const
{
    // Each cell sits half a gap inside its slot, leaving a whole gap between neighbours and half a
    // gap at the edge. The remainder picks the column and the quotient the row: picture
    // kCellsPerRow starts the second row.
    return {kGap / 2 + (picture % kCellsPerRow) * (kCell + kGap), kGap / 2 + (picture / kCellsPerRow) * (kCell + kGap)};
}

AtlasCell PictureAtlas::PictureCell(int picture) const
{
    // An index out of range gets a default cell.
    return picture >= 0 && picture < PictureCount() ? _cells[static_cast<size_t>(picture)] : AtlasCell{};
}

void PictureAtlas::Paint(const SpriteTable& sprites, const LightSettings& light)
{
    // Declared first, so it is destroyed last, after the drawing buffer's destructor has changed
    // the framebuffer binding.
    const SavedGlState saved;
    const int drawnSize = kCell * kSupersample;
    const DrawingBuffer drawing(drawnSize);
    GLuint atlas = 0;
    glGenFramebuffers(1, &atlas);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, atlas);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    const bool complete = drawing.Complete() && glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // A scissor rectangle left on would cut both the clears and the blits.
        glDisable(GL_SCISSOR_TEST);
        // One painter serves all the pictures, so its program and meshes are set up once.
        ModelPainter painter;
        const glm::vec2 size(static_cast<float>(_width), static_cast<float>(_height));
        const std::vector<PictureDesign>& pictures = sprites.Pictures();
        for (int index = 0; index < static_cast<int>(pictures.size()); ++index) {
            const std::vector<ModelPart> parts = BuildModelParts(pictures[static_cast<size_t>(index)].build);
            // Binds the buffer for drawing and reading alike. Before the blit only the draw side
            // moves to the atlas, so this buffer stays the source; the next turn must bind it
            // again.
            glBindFramebuffer(GL_FRAMEBUFFER, drawing.Framebuffer());
            glViewport(0, 0, drawnSize, drawnSize);
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            // glClear leaves the depth buffer untouched while depth writes are off.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            painter.Paint(parts, FrameModel(parts, light), light);
            // Scaled down by averaging: the colours come out premultiplied by their coverage.
            const glm::ivec2 origin = CellOrigin(index);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, atlas);
            glBlitFramebuffer(0, 0, drawnSize, drawnSize, origin.x, origin.y, origin.x + kCell, origin.y + kCell,
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
            // The picture's bottom row is the cell's lowest: its upper left is at the cell's top.
            const glm::vec2 lowerLeft(origin);
            // The upper left corner comes first, and up is the larger y. With an origin of (2, 2)
            // and a 64-texel cell, the corners are (2, 66) and (66, 2) before the division by the
            // atlas size.
            _cells.push_back({glm::vec2(lowerLeft.x, lowerLeft.y + kCell) / size,
                              glm::vec2(lowerLeft.x + kCell, lowerLeft.y) / size});
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &atlas);
    // Thrown only after the framebuffer is deleted; the constructor then deletes the texture and
    // passes the error on.
    if (!complete) throw std::runtime_error("ui: the GPU can't draw the pictures of models");
}

} // namespace platform
