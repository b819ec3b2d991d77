/*
 * Turns sprite names into shapes, icons and pictures, and writes the GLSL that measures them. A
 * name is looked up among the fixed shapes, then the icons, then the pictures, and an icon or
 * picture is known from then on by its index in its list. The lists only grow, so an index handed
 * out stays right, and IconDistanceGlsl numbers its functions by the same index. Adding goes
 * through the lookup first, which keeps a name unique across all three groups.
 */
#include "render/Sprites.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

#include "log/Log.h"
#include "render/StockIcons.h"

namespace platform {

namespace {

struct ShapeName {
    std::string_view name;
    SpriteShape shape;
};

// Find goes through these before the icons and pictures, so their names are taken from the start:
// adding an icon called "circle" throws.
constexpr ShapeName kShapes[] = {
    {"", SpriteShape::Rectangle},    {"circle", SpriteShape::Circle}, {"ring", SpriteShape::Ring},
    {"rounded", SpriteShape::Rounded}, {"pill", SpriteShape::Pill},
};

// The distance primitives icons are drawn with, in the icon frame: -1..1 across the icon's
// square, y up.
constexpr const char* kPrimitivesCode = R"(
float sd_circle(vec2 p, float r) { return length(p) - r; }

float sd_box(vec2 p, vec2 halfSize)
{
    vec2 d = abs(p) - halfSize;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

float sd_round_box(vec2 p, vec2 halfSize, float r) { return sd_box(p, halfSize - vec2(r)) - r; }

// A box of thickness `th` from a to b.
float sd_oriented_box(vec2 p, vec2 a, vec2 b, float th)
{
    float l = length(b - a);
    vec2 d = (b - a) / l;
    vec2 q = p - (a + b) * 0.5;
    q = mat2(d.x, -d.y, d.y, d.x) * q;
    q = abs(q) - vec2(l, th) * 0.5;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}

float sd_capsule(vec2 p, vec2 a, vec2 b, float r)
{
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}

float sd_triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2)
{
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

// A five-pointed star, a point up; r the outer radius, rf how deep the notches are cut.
float sd_star5(vec2 p, float r, float rf)
{
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

// An arc about +x of radius r and half thickness th, spanning `sc` (sin, cos of its half angle).
float sd_arc(vec2 p, vec2 sc, float r, float th)
{
    p = vec2(abs(p.y), p.x);
    return ((sc.y * p.x > sc.x * p.y) ? length(p - sc * r) : abs(length(p) - r)) - th;
}

// An ellipse (approximate distance), turned by `angle` radians.
float sd_turned_ellipse(vec2 p, vec2 radii, float angle)
{
    float c = cos(angle), s = sin(angle);
    p = mat2(c, -s, s, c) * p;
    return (length(p / radii) - 1.0) * min(radii.x, radii.y);
}
)";

// Coverage divides a distance by the pixel's footprint in the same frame; the ellipse, whose
// function is no true distance, divides by its gradient.
constexpr const char* kShapesCode = R"(
float footprint(vec2 frame) { return 0.5 * (length(dFdx(frame)) + length(dFdy(frame))); }

float box_coverage(vec2 local, vec2 size, float cornerRadius)
{
    vec2 p = (local - 0.5) * size;
    vec2 halfSize = abs(size) * 0.5;
    vec2 d = abs(p) - halfSize + vec2(cornerRadius);
    float distance = length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - cornerRadius;
    return clamp(0.5 - distance / max(footprint(p), 1e-6), 0.0, 1.0);
}

float ellipse_coverage(vec2 local, float innerRadius)
{
    float r = length(local * 2.0 - 1.0);
    float f = max(r - 1.0, innerRadius - r);
    float g = length(vec2(dFdx(f), dFdy(f)));
    return clamp(0.5 - f / max(g, 1e-6), 0.0, 1.0);
}
)";

} // namespace

SpriteTable::SpriteTable()
{
    // Calls back into AddIcon on this half-made object, which works because both lists are
    // constructed before the body runs. The stock icons take the indices 0 to 6, so the first icon
    // added afterwards is number 7.
    AddStockIcons(*this);
}

// Checks the name against the whole table before appending. The GLSL is kept as text here and
// becomes shader source only in IconDistanceGlsl.
void SpriteTable::AddIcon(std::string name, std::string distanceGlsl)
{
    if (name.empty()) throw std::invalid_argument("sprites: an icon needs a name");
    if (const std::optional<Sprite> taken = Find(name)) {
        // The shape is tested first because `icon` is -1 for other sprites and can't be used as an
        // index. The bodies are compared as text, so even a different space makes the second one a
        // conflict and throws.
        const bool same = taken->shape == SpriteShape::Icon && _icons[taken->icon].distanceGlsl == distanceGlsl;
        if (same) return;
        throw std::invalid_argument(fmt::format("sprites: \"{}\" is another sprite's name already", name));
    }
    _icons.push_back({std::move(name), std::move(distanceGlsl)});
}

// Stores the builder without calling it, after the same name check as AddIcon.
void SpriteTable::AddPicture(std::string name, ModelBuild build)
{
    if (name.empty()) throw std::invalid_argument("sprites: a picture needs a name");
    if (!build) throw std::invalid_argument(fmt::format("sprites: the picture \"{}\" needs a model", name));
    if (const std::optional<Sprite> taken = Find(name)) {
        // Compares function pointers: two different functions that build the same model still
        // count as different pictures.
        const bool same = taken->shape == SpriteShape::Picture && _pictures[taken->picture].build == build;
        if (same) return;
        throw std::invalid_argument(fmt::format("sprites: \"{}\" is another sprite's name already", name));
    }
    _pictures.push_back({std::move(name), build});
}

// A linear search with exact comparison. Names are unique, so the order of the three loops affects
// the speed and not the result.
std::optional<Sprite> SpriteTable::Find(std::string_view name) const
{
    for (const ShapeName& shape : kShapes) {
        // Leaves both indices at -1, so that two lookups of one shape compare equal.
        if (shape.name == name) return Sprite{shape.shape};
    }
    for (size_t i = 0; i < _icons.size(); ++i) {
        if (_icons[i].name == name) return Sprite{SpriteShape::Icon, static_cast<int>(i)};
    }
    for (size_t i = 0; i < _pictures.size(); ++i) {
        if (_pictures[i].name == name) return Sprite{SpriteShape::Picture, -1, static_cast<int>(i)};
    }
    return std::nullopt;
}

// The views of icon and picture names point into the table's own strings. Adding a sprite may move
// those strings, so use the result before the table changes.
std::vector<std::string_view> SpriteTable::Names() const
{
    std::vector<std::string_view> names;
    for (const ShapeName& shape : kShapes) names.push_back(shape.name);
    for (const IconDesign& icon : _icons) names.push_back(icon.name);
    for (const PictureDesign& picture : _pictures) names.push_back(picture.name);
    return names;
}

// Asks the table again on each call, so a name added after its warning resolves from then on; the
// set of warned names only silences the log.
Sprite SpriteCatalog::Resolve(std::string_view name)
{
    if (const std::optional<Sprite> sprite = _table.Find(name)) return *sprite;
    // The set's transparent comparison finds a string_view without making a string, so a repeated
    // unknown name allocates nothing here. The name is recorded even when there is no log.
    if (_warned.find(name) == _warned.end()) {
        _warned.emplace(name);
        if (_log) _log->Warning(fmt::format("ui: unknown sprite \"{}\", drawn as a plain rectangle", name));
    }
    return Sprite{};
}

SpriteDrawing DrawingOf(SpriteShape shape, glm::vec2 size)
{
    // Taken from absolute values, so a mirrored element with a negative width or height gets the
    // same corners. A size of 40 by -20 gives 20: a radius of 4 for Rounded and 10 for Pill.
    const float shorter = std::min(std::fabs(size.x), std::fabs(size.y));
    switch (shape) {
    case SpriteShape::Rectangle: return {SpriteForm::Box, 0.0f};
    case SpriteShape::Rounded: return {SpriteForm::Box, 0.2f * shorter};
    // Half the shorter side is the largest radius that fits, and makes the two short ends half
    // circles.
    case SpriteShape::Pill: return {SpriteForm::Box, 0.5f * shorter};
    // With an inner radius of -1 the hole's term, -1 - r, never exceeds r - 1 in ellipse_coverage,
    // so only the outer edge counts.
    case SpriteShape::Circle: return {SpriteForm::Ellipse, -1.0f};
    case SpriteShape::Ring: return {SpriteForm::Ellipse, 0.7f};
    case SpriteShape::Icon: return {SpriteForm::Field, 0.0f};
    case SpriteShape::Picture: return {SpriteForm::Picture, 0.0f};
    }
    // Reached only by a value outside the enumeration, which is drawn as a box with square
    // corners.
    return {};
}

// The coverage functions use screen derivatives, so the text belongs in a fragment shader. It has
// no version line and has to follow one.
std::string SpriteShapesGlsl()
{
    return kShapesCode;
}

// Puts the primitives first, then one function per icon, then the function that picks among them,
// since GLSL needs a function declared before it is called.
std::string IconDistanceGlsl(const SpriteTable& table)
{
    std::string source = kPrimitivesCode;
    const std::vector<IconDesign>& icons = table.Icons();
    for (size_t i = 0; i < icons.size(); ++i) {
        // Each body gets a function of its own, so icons may reuse local names such as `d`. The
        // outer doubled braces come out as single ones, and braces within a body are left alone
        // because it is an argument, not part of the format. The first icon becomes icon_0.
        source += fmt::format("\n// {}\nfloat icon_{}(vec2 q)\n{{{}}}\n", icons[i].name, i, icons[i].distanceGlsl);
    }
    // The fallback at the end names kIconExtent inside the GLSL text, so the shader that includes
    // this source has to declare it beforehand.
    source += "\nfloat icon_distance(int icon, vec2 q)\n{\n";
    for (size_t i = 0; i < icons.size(); ++i) source += fmt::format("    if (icon == {0}) return icon_{0}(q);\n", i);
    // A number outside the table: far outside everywhere.
    return source + "    return 2.0 * kIconExtent;\n}\n";
}

} // namespace platform
