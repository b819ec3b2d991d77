#pragma once
// Sprites: the shapes and pictures UI images show in place of image assets.
//   SpriteShape   - what the UI shader draws: the plain rectangle, four analytic shapes, an icon,
//                   or a picture of a model
//   Sprite        - a shape and, for an icon or a picture, which of the table's
//   IconDesign    - an icon: its name and its distance function in GLSL
//   ModelBuild    - builds a model (ModelBuilder.h) for its picture
//   PictureDesign - a picture: its name and the model it shows
//   SpriteTable   - the names images may ask for: the engine's shapes and stock icons, and the
//                   icons and pictures the game adds; the render system owns one
//                   (RenderSystem::Sprites)
//   SpriteForm    - how the shader draws a shape: a rounded box, an elliptic ring, a baked
//                   distance field (the icons) or a colour picture
//   SpriteDrawing - a shape's form and its one parameter; DrawingOf
//   SpriteCatalog - resolves the names images ask for through a table; an unknown name draws a
//                   plain rectangle and is reported once
//   SpriteShapesGlsl, IconDistanceGlsl - the GLSL of the shapes
//
// Shapes are drawn by signed distance, so edges stay smooth at any size. The plain rectangle
// (""), "rounded" and "pill" (round corners of a fifth and a half of the shorter side) are boxes;
// "circle" and "ring" ellipses that stretch with the rectangle, as an image would. Icons keep
// their proportions, centred in the largest square that fits; their distances are worked out by
// the GPU into cells of the UI atlas (UiAtlas.h), since evaluating a dozen icons for every pixel
// is what costs on a software rasteriser.
//
// Pictures are colour images of a model, seen from a fixed three-quarter view above its front
// right and lit as the scene is, on a transparent background, in cells of the UI atlas
// (ModelPicture.h, UiAtlas.h). Like icons they keep their proportions in the largest centred
// square. Adding one costs nothing until a UI renderer makes its atlas: the model is built then,
// drawn once and let go, so a run that draws nothing never builds it. The renderer makes its
// atlas again when icons or pictures were added since it was made.
//
// The engine's stock icons are plain UI signs: "icon.arrow", "icon.check", "icon.cross",
// "icon.gear", "icon.sound", "icon.music" and "icon.vibration". Everything else is the game's.
//
// An icon's GLSL is the body of a function of `vec2 q` returning the signed distance (inside
// negative) at q in the icon frame, -1..1 across the icon's square with y up, kept within
// kIconExtent. It may call the engine's distance primitives:
//   sd_circle(p, r), sd_box(p, halfSize), sd_round_box(p, halfSize, r),
//   sd_oriented_box(p, a, b, thickness), sd_capsule(p, a, b, r), sd_triangle(p, p0, p1, p2),
//   sd_star5(p, r, notch), sd_arc(p, sinCosOfHalfAngle, r, halfThickness),
//   sd_turned_ellipse(p, radii, angle)

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log;
class SceneObject;
class World;

enum class SpriteShape : int32_t { Rectangle = 0, Circle, Ring, Rounded, Pill, Icon, Picture };

struct Sprite {
    SpriteShape shape = SpriteShape::Rectangle;
    int icon = -1;    // Icon: its index in SpriteTable::Icons(); -1 otherwise
    int picture = -1; // Picture: its index in SpriteTable::Pictures(); -1 otherwise

    bool operator==(const Sprite&) const = default;
};

struct IconDesign {
    std::string name;         // what images ask for, e.g. "icon.gear"
    std::string distanceGlsl; // the body of the distance function (above)
};

// Builds a model with the model builder under `parent` (a root when null) in `world` and returns
// its root; the world is the picture's own, made for the drawing and gone after it.
using ModelBuild = SceneObject* (*)(World& world, SceneObject* parent);

struct PictureDesign {
    std::string name; // what images ask for
    ModelBuild build = nullptr;
};

class SpriteTable {
public:
    SpriteTable(); // the engine's shapes and stock icons

    // Adds an icon under `name`. Adding an icon already in the table again changes nothing;
    // throws std::invalid_argument for an empty name, or a name the table has for another sprite.
    void AddIcon(std::string name, std::string distanceGlsl);
    // Adds a picture of the model `build` makes under `name`. Adding the same again changes
    // nothing; throws std::invalid_argument for an empty name, no builder, or a name the table
    // has for another sprite.
    void AddPicture(std::string name, ModelBuild build);
    // The sprite named `name`; none for a name not in the table (names are case-sensitive).
    std::optional<Sprite> Find(std::string_view name) const;
    // The icons, in the order they were added.
    const std::vector<IconDesign>& Icons() const { return _icons; }
    // The pictures, in the order they were added.
    const std::vector<PictureDesign>& Pictures() const { return _pictures; }
    // Every name in the table: the shapes', then the icons', then the pictures'.
    std::vector<std::string_view> Names() const;

private:
    std::vector<IconDesign> _icons;
    std::vector<PictureDesign> _pictures;
};

enum class SpriteForm : int32_t { Box = 0, Ellipse = 1, Field = 2, Picture = 3 };

struct SpriteDrawing {
    SpriteForm form = SpriteForm::Box;
    float parameter = 0.0f; // Box: corner radius, own units; Ellipse: inner radius, 0..1 of the
                            // outer (below 0: a full ellipse); Field: unused; Picture: 1 for its
                            // silhouette in the vertex colour (a shadow), 0 for its colours
};

// How to draw `shape` in an element of `size` own units.
SpriteDrawing DrawingOf(SpriteShape shape, glm::vec2 size);

class SpriteCatalog {
public:
    SpriteCatalog(const SpriteTable& table, Log* log) : _table(table), _log(log) {}

    // The sprite for `name`; the plain rectangle, and one warning per name, for a name not in
    // the table.
    Sprite Resolve(std::string_view name);
    const SpriteTable& Table() const { return _table; }

private:
    const SpriteTable& _table;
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
// GLSL (3.30) declaring the distance primitives and `float icon_distance(int icon, vec2 q)`: the
// signed distance of the table's icon number `icon` at q, in the icon frame.
std::string IconDistanceGlsl(const SpriteTable& table);

} // namespace platform
