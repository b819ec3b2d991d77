#pragma once
// Draws the screen-space UI over whatever the framebuffer already holds (the 3D view).
//   UiRendererSettings - the font: a file, or one already loaded; the light pictures are lit by
//   UiDrawStats        - what the last Draw did
//   UiRenderer         - walks the enabled canvases and draws their images and text labels
//
// Drawing order (the reverse of the hit-test order in UiSystem.h): canvases by sort order,
// lowest first, on a tie the canvas enabled earlier first; within a canvas its tree in
// hierarchy order, a parent before its children and earlier siblings before later ones; on one
// object its graphics in component order, each right after a copy cast by the object's first
// enabled Shadow (offset and tinted). A canvas nested under another is drawn as a root of its own.
//
// What is drawn: graphics (Image, Text) that are active and enabled on objects with a
// RectTransform (or on the canvas object itself), each as a quad through its element's four
// screen corners, so rotation and scale show. Colour: the graphic's colour with alpha
// VisibleAlpha (Graphic.h), mixed towards grey by the material's "_GrayscaleAmount". Filled
// images show their fill (Image.h); a fill of 0 shows nothing. A shadow's effectDistance is in
// the element's own units (canvas units for an element at scale 1), so it turns with the element;
// its colour is effectColor with alpha effectColor.a times the graphic's visible alpha.
//
// Screen pixels map one to one onto the framebuffer, origin at the bottom left. Blending is
// premultiplied alpha, with no depth test. Everything goes into one vertex buffer and, with one
// program and one texture (UiAtlas.h), one draw call. The GL state it changes it puts back.
//
// A picture sprite shows its picture in the colours of its model times the graphic's colour
// (white shows it as drawn); its shadow is its outline in the shadow's colour. The atlas, and
// with it every picture, is made when the renderer is made and again at the first Draw after
// icons or pictures were added to the table: the one-off cost of building and drawing each
// model once (a few milliseconds a model on a software rasteriser).
//
// Text needs the font (Font.h). When it can't be loaded the renderer logs one warning, naming
// the file, and draws everything but text. Needs a current OpenGL 3.3 context from construction
// to destruction.

#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <vector>

#include "render/Font.h"
#include "render/RenderSystem.h"
#include "render/Sprites.h"
#include "render/UiAtlas.h"
#include "render/UiBatch.h"
#include "ui/RectTransform.h"

namespace platform {

class Canvas;
class GlProgram;
class Graphic;
class Log;
class SceneObject;
class Shadow;
class UiSystem;

struct UiRendererSettings {
    std::filesystem::path fontFile;   // empty: kDefaultFontFamily, found by fontconfig
    std::shared_ptr<const Font> font; // when set, used instead of loading fontFile
    LightSettings pictureLight;       // what pictures of models are lit by: the scene's, as a rule
};

struct UiDrawStats {
    size_t quads = 0; // shadows and glyphs count one each
    int drawCalls = 0;
};

class UiRenderer {
public:
    // Images find their sprites in `sprites` (the render system's table, as a rule); icons and
    // pictures added to it later are made at the next Draw.
    UiRenderer(UiSystem& ui, const SpriteTable& sprites, Log* log, UiRendererSettings settings = {});
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws every enabled canvas into the bound framebuffer of `framebufferSize` pixels.
    void Draw(glm::ivec2 framebufferSize);

    const UiDrawStats& LastStats() const { return _stats; }
    // Null when the font could not be loaded (text is then not drawn).
    const Font* GetFont() const { return _font.get(); }
    // The font to share with another renderer; null as above.
    std::shared_ptr<const Font> SharedFont() const { return _font; }

private:
    void LoadFont(const std::filesystem::path& fontFile);
    // Makes the atlas with every icon and picture of the table.
    void MakeAtlas();
    void SortCanvases();
    void DrawTree(const SceneObject& object, const UiSpace& parentSpace, float groupAlpha, bool isRoot);
    void DrawGraphic(const Graphic& graphic, const UiSpace& space, float groupAlpha, const Shadow* shadow);
    // One copy of the element: the shadow's (offset, in pixels) or the graphic's own.
    // A picture's shadow is its outline (`silhouette`).
    void AddImage(const UiSpace& space, Sprite sprite, const UiVertex& look, glm::vec2 offset, bool silhouette);
    void AddGlyphs(const UiSpace& space, std::span<const GlyphQuad> glyphs, const UiVertex& look, glm::vec2 offset);

    UiSystem& _ui;
    Log* _log;
    SpriteCatalog _sprites;
    std::shared_ptr<const Font> _font;
    std::unique_ptr<GlProgram> _program;
    int _viewportUniform = -1; // its location; the program's other uniforms are set once
    LightSettings _pictureLight;
    std::unique_ptr<UiAtlas> _atlas;
    UiBatch _batch;
    TextLayout _layout;
    std::vector<Canvas*> _canvases; // this frame's, in drawing order
    UiDrawStats _stats;
};

} // namespace platform
