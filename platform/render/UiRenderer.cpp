#include "render/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>

#include "core/SceneObject.h"
#include "log/Log.h"
#include "render/UiGlState.h"
#include "render/UiShader.h"
#include "render/gl/GlProgram.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"
#include "ui/Image.h"
#include "ui/Material.h"
#include "ui/Shadow.h"
#include "ui/Text.h"
#include "ui/UiSystem.h"

namespace platform {

namespace {

constexpr const char* kGrayscaleProperty = "_GrayscaleAmount";

// The first enabled Shadow on the object: the one a graphic there casts.
const Shadow* ActiveShadow(const SceneObject& object)
{
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        const auto* shadow = dynamic_cast<const Shadow*>(component.get());
        if (shadow && shadow->IsActiveAndEnabled()) return shadow;
    }
    return nullptr;
}

glm::u8vec4 ToBytes(const Color& color)
{
    return glm::u8vec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
}

// The two half-planes of an image's fill (UiVertex), in coordinates centred on the element,
// -0.5..0.5 across it.
void SetFill(const Image& image, UiVertex& look)
{
    if (image.type != ImageType::Filled || image.FillAmount() >= 1.0f) return;
    const float amount = image.FillAmount();
    const FillOrigin origin = image.fillOrigin;
    if (image.fillMethod == FillMethod::Horizontal) {
        look.fillA = {origin == FillOrigin::Right ? 1.0f : -1.0f, 0.0f, amount - 0.5f, 0.0f};
        return;
    }
    if (image.fillMethod == FillMethod::Vertical) {
        look.fillA = {0.0f, origin == FillOrigin::Top ? 1.0f : -1.0f, amount - 0.5f, 0.0f};
        return;
    }
    // Radial: from the start ray, sweeping `amount` of a turn. One half-plane holds from the
    // start ray round half a turn, the other for half a turn up to the end ray; a sweep up to
    // half a turn needs both, a longer one either.
    const glm::vec2 start = origin == FillOrigin::Bottom ? glm::vec2(0, -1)
                            : origin == FillOrigin::Right ? glm::vec2(1, 0)
                            : origin == FillOrigin::Top   ? glm::vec2(0, 1)
                                                          : glm::vec2(-1, 0);
    const float turn = image.fillClockwise ? -1.0f : 1.0f; // anticlockwise with y up
    const glm::vec2 across = turn * glm::vec2(-start.y, start.x);
    const float sweep = amount * 6.28318530718f;
    const glm::vec2 beforeEnd = std::sin(sweep) * start - std::cos(sweep) * across; // end turned back a quarter
    const bool either = sweep > 3.14159265359f;
    look.fillA = {across.x, across.y, 0.0f, either ? 1.0f : 0.0f};
    look.fillB = {beforeEnd.x, beforeEnd.y, 0.0f, 0.0f};
}

// A quad of four corners, lower left first and clockwise, each with `look`'s other attributes.
void AddCorners(UiBatch& batch, const std::array<glm::vec2, 4>& positions, const std::array<glm::vec2, 4>& local,
                const std::array<glm::vec2, 4>& atlas, UiVertex look)
{
    std::array<UiVertex, 4> corners;
    for (size_t i = 0; i < 4; ++i) {
        corners[i] = look;
        corners[i].position = positions[i];
        corners[i].local = local[i];
        corners[i].atlas = atlas[i];
    }
    batch.AddQuad(corners[0], corners[1], corners[2], corners[3]);
}

} // namespace

UiRenderer::UiRenderer(UiSystem& ui, const SpriteTable& sprites, Log* log, UiRendererSettings settings)
    : _ui(ui),
      _log(log),
      _sprites(sprites, log),
      _font(std::move(settings.font)),
      _program(MakeUiProgram()),
      _pictureLight(settings.pictureLight)
{
    if (!_font) LoadFont(settings.fontFile);
    // The viewport's location is looked up once, for every frame.
    _viewportUniform = _program->Uniform(UiShaderUniforms::kViewport);
    MakeAtlas();
}

void UiRenderer::MakeAtlas()
{
    _atlas = std::make_unique<UiAtlas>(_font.get(), _sprites.Table(), _pictureLight);
    // What the program reads of the atlas changes only with the atlas.
    const UsingProgram program(*_program);
    _program->Set(UiShaderUniforms::kAtlas, 0);
    _program->Set(UiShaderUniforms::kAtlasSize, _atlas->Size());
    _program->Set(UiShaderUniforms::kTexelsPerUnit, _atlas->TexelsPerUnit());
}

void UiRenderer::LoadFont(const std::filesystem::path& fontFile)
{
    try {
        _font = std::make_shared<const Font>(fontFile.empty() ? FindFontFamily(kDefaultFontFamily) : fontFile);
    } catch (const std::runtime_error& e) {
        // Tried once: every later frame draws the UI without its text.
        if (_log) _log->Warning(fmt::format("{}; text is not drawn", e.what()));
    }
}

UiRenderer::~UiRenderer() = default;

void UiRenderer::SortCanvases()
{
    _canvases.clear();
    for (Canvas* canvas : _ui.Canvases()) {
        if (canvas->IsActiveAndEnabled()) _canvases.push_back(canvas);
    }
    // Insertion sort: stable, so ties keep the order of enabling, and it needs no buffer.
    for (size_t i = 1; i < _canvases.size(); ++i) {
        Canvas* canvas = _canvases[i];
        size_t j = i;
        for (; j > 0 && _canvases[j - 1]->sortOrder > canvas->sortOrder; --j) _canvases[j] = _canvases[j - 1];
        _canvases[j] = canvas;
    }
}

void UiRenderer::Draw(glm::ivec2 framebufferSize)
{
    _batch.Clear();
    _stats = {};
    if (framebufferSize.x <= 0 || framebufferSize.y <= 0) return;
    // The table only grows, so counts tell whether icons or pictures came since the atlas was made.
    const SpriteTable& table = _sprites.Table();
    if (static_cast<size_t>(_atlas->IconCount()) != table.Icons().size() ||
        static_cast<size_t>(_atlas->PictureCount()) != table.Pictures().size()) {
        MakeAtlas();
    }
    SortCanvases();
    for (const Canvas* canvas : _canvases) {
        const SceneObject& root = canvas->Owner();
        // Groups above the canvas's object fade it too.
        const float aboveAlpha = root.Parent() ? EffectiveAlpha(*root.Parent()) : 1.0f;
        DrawTree(root, canvas->Space(), aboveAlpha, true);
    }
    _stats.quads = _batch.QuadCount();
    if (_stats.quads == 0) return;

    const SavedGlState saved;
    glViewport(0, 0, framebufferSize.x, framebufferSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // mirrored elements turn their quads over
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program->Use();
    _program->Set(_viewportUniform, glm::vec2(framebufferSize));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _atlas->Texture());
    _stats.drawCalls = _batch.Draw();
}

void UiRenderer::DrawTree(const SceneObject& object, const UiSpace& parentSpace, float groupAlpha, bool isRoot)
{
    if (!object.ActiveInHierarchy()) return;
    // A nested canvas is a root of its own, drawn in its own sort order.
    if (!isRoot && object.GetComponent<Canvas>()) return;
    groupAlpha *= OwnGroupAlpha(object);
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const UiSpace space = rect && !isRoot ? rect->LayoutIn(parentSpace) : parentSpace;
    if (rect || isRoot) {
        const Shadow* shadow = ActiveShadow(object);
        object.ForEachComponent<const Graphic>(
            [&](const Graphic& graphic) { DrawGraphic(graphic, space, groupAlpha, shadow); });
    }
    for (const SceneObject* child : object.Children()) DrawTree(*child, space, groupAlpha, false);
}

void UiRenderer::DrawGraphic(const Graphic& graphic, const UiSpace& space, float groupAlpha, const Shadow* shadow)
{
    if (!graphic.IsActiveAndEnabled()) return;
    const float alpha = graphic.color.a * groupAlpha;
    if (!(alpha > 0.0f)) return;
    // A squashed element covers nothing.
    if (std::fabs(glm::determinant(space.toScreen)) < 1e-12f || space.rect.size.x == 0.0f || space.rect.size.y == 0.0f) {
        return;
    }

    UiVertex look;
    look.grayscale = graphic.material ? std::clamp(graphic.material->GetFloat(kGrayscaleProperty, 0.0f), 0.0f, 1.0f) : 0.0f;
    look.color = ToBytes(Color(glm::vec3(graphic.color), alpha));
    const bool withShadow = shadow && shadow->effectColor.a * alpha > 0.0f;
    const Color shadowColor = withShadow ? Color(glm::vec3(shadow->effectColor), shadow->effectColor.a * alpha) : Color(0.0f);
    // The offset turns and scales with the element, as its own units do.
    const glm::vec2 offset = withShadow ? glm::vec2(space.toScreen * glm::vec3(shadow->effectDistance, 0.0f)) : glm::vec2(0.0f);

    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        if (image->type == ImageType::Filled && !(image->FillAmount() > 0.0f)) return;
        const Sprite sprite = _sprites.Resolve(image->sprite);
        SetFill(*image, look);
        if (withShadow) {
            UiVertex shadowLook = look;
            shadowLook.color = ToBytes(shadowColor);
            AddImage(space, sprite, shadowLook, offset, true);
        }
        AddImage(space, sprite, look, glm::vec2(0.0f), false);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        if (!_font || text->text.empty()) return;
        const std::span<const GlyphQuad> glyphs =
            _layout.Arrange(*_font, text->text, text->fontSize, space.rect, text->alignment);
        if (withShadow) {
            UiVertex shadowLook = look;
            shadowLook.color = ToBytes(shadowColor);
            AddGlyphs(space, glyphs, shadowLook, offset);
        }
        AddGlyphs(space, glyphs, look, glm::vec2(0.0f));
    }
}

void UiRenderer::AddImage(const UiSpace& space, Sprite sprite, const UiVertex& look, glm::vec2 offset,
                          bool silhouette)
{
    const SpriteDrawing drawing = DrawingOf(sprite.shape, space.rect.size);
    UiVertex vertex = look;
    vertex.form = static_cast<int32_t>(drawing.form);
    vertex.parameter = drawing.form == SpriteForm::Picture && silhouette ? 1.0f : drawing.parameter;
    const std::array<glm::vec2, 4> unit = {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)};
    if (drawing.form != SpriteForm::Field && drawing.form != SpriteForm::Picture) {
        vertex.size = space.rect.size;
        std::array<glm::vec2, 4> corners = space.ScreenCorners();
        for (glm::vec2& corner : corners) corner += offset;
        AddCorners(_batch, corners, unit, {}, vertex);
        return;
    }
    // An icon fills the largest centred square, and the middle of its cell (the rest of the
    // cell is where its field fades out); a picture fills the square with its whole cell.
    const glm::vec2 half(0.5f * std::min(std::fabs(space.rect.size.x), std::fabs(space.rect.size.y)));
    const glm::vec2 centre = space.rect.Center();
    const std::array<glm::vec2, 4> corners = {
        space.ToScreen(centre - half) + offset, space.ToScreen(centre + glm::vec2(-half.x, half.y)) + offset,
        space.ToScreen(centre + half) + offset, space.ToScreen(centre + glm::vec2(half.x, -half.y)) + offset};
    const bool isPicture = drawing.form == SpriteForm::Picture;
    const AtlasCell cell = isPicture ? _atlas->PictureCell(sprite.picture) : _atlas->IconCell(sprite.icon);
    const float extent = isPicture ? 1.0f : kIconExtent;
    const glm::vec2 middle = (cell.upperLeft + cell.lowerRight) * 0.5f;
    const glm::vec2 upperLeft = middle + (cell.upperLeft - middle) / extent;
    const glm::vec2 lowerRight = middle + (cell.lowerRight - middle) / extent;
    AddCorners(_batch, corners, unit,
               {glm::vec2(upperLeft.x, lowerRight.y), upperLeft, glm::vec2(lowerRight.x, upperLeft.y), lowerRight}, vertex);
}

void UiRenderer::AddGlyphs(const UiSpace& space, std::span<const GlyphQuad> glyphs, const UiVertex& look,
                           glm::vec2 offset)
{
    UiVertex vertex = look;
    vertex.form = static_cast<int32_t>(SpriteForm::Field);
    const std::array<glm::vec2, 4> middle = {glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f)};
    for (const GlyphQuad& glyph : glyphs) {
        const std::array<glm::vec2, 4> corners = {
            space.ToScreen(glyph.min) + offset, space.ToScreen({glyph.min.x, glyph.max.y}) + offset,
            space.ToScreen(glyph.max) + offset, space.ToScreen({glyph.max.x, glyph.min.y}) + offset};
        const glm::vec2 upperLeft = _atlas->GlyphUv(glyph.uvUpperLeft);
        const glm::vec2 lowerRight = _atlas->GlyphUv(glyph.uvLowerRight);
        AddCorners(_batch, corners, middle,
                   {glm::vec2(upperLeft.x, lowerRight.y), upperLeft, glm::vec2(lowerRight.x, upperLeft.y), lowerRight},
                   vertex);
    }
}

} // namespace platform
