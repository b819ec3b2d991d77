#pragma once
// Vector sprites: the shapes UI images show in place of image assets.
//   SpriteShape   - every shape the UI shader draws (a number the shader switches on)
//   SpriteName    - a sprite name and its shape; KnownSprites lists them all
//   FindSprite    - the shape of a name, none for a name not in the list
//   SpriteForm    - how the shader draws a shape: a rounded box, an elliptic ring, or a baked
//                   distance field (the icons)
//   SpriteDrawing - a shape's form and its one parameter; DrawingOf
//   SpriteCatalog - resolves the names images ask for; an unknown name draws a plain rectangle
//                   and is reported once
//   SpriteShapesGlsl, IconDistanceGlsl - the GLSL of the shapes
//
// Shapes are drawn by signed distance, so edges stay smooth at any size. The plain rectangle,
// "rounded" and "pill" (round corners of a fifth and a half of the shorter side) are boxes;
// "circle" and "ring" ellipses that stretch with the rectangle, as an image would. The "icon."
// shapes keep their proportions, centred in the largest square that fits; their distances are
// worked out once, by the GPU, into cells of the UI atlas (UiAtlas.h), since evaluating a dozen
// icons for every pixel is what costs on a software rasteriser.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class Log;

enum class SpriteShape : int32_t {
    Rectangle = 0,
    Circle,
    Ring,
    Rounded,
    Pill,
    Coin,
    Star,
    Paper,
    Lock,
    Gear,
    Arrow,
    Check,
    Cross,
    Sound,
    Music,
    Vibration,
    Person,
};

enum class SpriteForm : int32_t { Box = 0, Ellipse = 1, Field = 2 };

struct SpriteDrawing {
    SpriteForm form = SpriteForm::Box;
    float parameter = 0.0f; // Box: corner radius, own units; Ellipse: inner radius, 0..1 of the
                            // outer (below 0: a full ellipse); Field: unused
};

// How to draw `shape` in an element of `size` own units.
SpriteDrawing DrawingOf(SpriteShape shape, glm::vec2 size);
bool IsIcon(SpriteShape shape);

struct SpriteName {
    std::string_view name;
    SpriteShape shape;
};

std::span<const SpriteName> KnownSprites();
std::optional<SpriteShape> FindSprite(std::string_view name);

class SpriteCatalog {
public:
    explicit SpriteCatalog(Log* log) : _log(log) {}

    // The shape for `name`; Rectangle, and one warning per name, for a name not in the list.
    SpriteShape Resolve(std::string_view name);

private:
    Log* _log;
    std::set<std::string, std::less<>> _warned; // unknown names already reported
};

// The icon cells of the atlas span -kIconExtent..kIconExtent of the icon frame (-1..1 across the
// icon's square), so every icon's field has room to fade out inside its cell.
inline constexpr float kIconExtent = 1.1f;

// GLSL (3.30) declaring the coverage (0..1) of the pixel at `local` (0..1 across an element of
// `size` own units) by the two analytic forms:
//   float box_coverage(vec2 local, vec2 size, float cornerRadius)
//   float ellipse_coverage(vec2 local, float innerRadius)
std::string SpriteShapesGlsl();
// GLSL (3.30) declaring `float icon_distance(int shape, vec2 q)`: the signed distance (inside
// negative) of an icon at q, in the icon frame (-1..1 across its square, y up), and a constant
// kShape<Name> for each shape.
std::string IconDistanceGlsl();

} // namespace platform
