/*
 * Renders each model picture into an offscreen buffer larger than its cell, then blits it down
 * into the texture. Two framebuffers take part: one owns the colour and depth storage the model is
 * painted into, the other only wraps the caller's texture as the blit's destination. Both are
 * checked before any drawing, and cleanup runs before a failure is thrown.
 */
#include "render/PictureBake.h"

#include <epoxy/gl.h>
#include <stdexcept>

#include "render/ModelPicture.h"
#include "render/UiGlState.h"

namespace platform {

namespace {

constexpr int kSupersample = 2; // a picture is drawn this many times its cell's size, then scaled down

// A framebuffer of colour and depth renderbuffers, `size` texels a side.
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
        // Recorded instead of thrown, so the caller can release its own framebuffer and put the
        // clear colour back first.
        _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~DrawingBuffer()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(2, _renderbuffers);
    }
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

void DrawPictures(uint32_t texture, int cell, const std::vector<glm::ivec2>& cellOrigins, const SpriteTable& sprites,
                  const LightSettings& light)
{
    const std::vector<PictureDesign>& pictures = sprites.Pictures();
    if (pictures.empty()) return;
    // Declared before the drawing buffer, so it is destroyed after it: the buffer's destructor
    // binds framebuffer 0, and the saved state must have the last word.
    const SavedGlState saved;
    GLfloat clearColor[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    // A 256-texel cell is drawn at 512 by 512.
    const int drawnSize = cell * kSupersample;
    const DrawingBuffer drawing(drawnSize);
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = drawing.Complete() && glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // The scissor box limits both glClear and glBlitFramebuffer, so leaving it on could cut
        // pictures off.
        glDisable(GL_SCISSOR_TEST);
        ModelPainter painter;
        for (size_t index = 0; index < pictures.size(); ++index) {
            const std::vector<ModelPart> parts = BuildModelParts(pictures[index].build);
            // Binds for reading as well as drawing; the blit below moves only the draw binding and
            // so still reads from here.
            glBindFramebuffer(GL_FRAMEBUFFER, drawing.Framebuffer());
            glViewport(0, 0, drawnSize, drawnSize);
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            // glClear leaves the depth buffer untouched while depth writes are off, and the
            // previous picture's depths would then hide parts of this one.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            painter.Paint(parts, FrameModel(parts, light), light);
            // Scaled down by averaging: the colours come out premultiplied by their coverage.
            const glm::ivec2 origin = cellOrigins.at(index);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
            // At exactly two to one, each cell texel is the mean of a 2 by 2 block: one opaque red
            // texel among three clear ones gives (0.25, 0, 0, 0.25).
            glBlitFramebuffer(0, 0, drawnSize, drawnSize, origin.x, origin.y, origin.x + cell, origin.y + cell,
                              GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
    }
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target);
    if (!complete) throw std::runtime_error("ui: the GPU can't draw the pictures of models");
}

} // namespace platform
