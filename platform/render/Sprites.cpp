/*
 * Turns the sprite name an image asks for into a shape, and a shape into what the shaders need to
 * draw it. One table, kSprites, ties names to SpriteShape values, and a parallel table gives the
 * same shapes their GLSL constant names; compile-time checks hold the two to one length and the
 * first to the enum's order. When the UI is drawn, SpriteCatalog::Resolve picks the shape and
 * DrawingOf picks the form and its parameter. When the atlas is made, KnownSprites and IsIcon say
 * which shapes get a baked cell, and the two GLSL functions hand out source text for the shader
 * programs.
 */
#include "render/Sprites.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "log/Log.h"

namespace platform {

namespace {

// A new shape needs an enumerator, a row here and a shader name, all at the same position. A new
// icon also needs a case in icon_distance, since a number without one is drawn as the person. The
// names are views of string literals, so they stay valid for the whole run.
constexpr SpriteName kSprites[] = {
    {"", SpriteShape::Rectangle},
    {"circle", SpriteShape::Circle},
    {"ring", SpriteShape::Ring},
    {"rounded", SpriteShape::Rounded},
    {"pill", SpriteShape::Pill},
    {"icon.coin", SpriteShape::Coin},
    {"icon.star", SpriteShape::Star},
    {"icon.paper", SpriteShape::Paper},
    {"icon.lock", SpriteShape::Lock},
    {"icon.gear", SpriteShape::Gear},
    {"icon.arrow", SpriteShape::Arrow},
    {"icon.check", SpriteShape::Check},
    {"icon.cross", SpriteShape::Cross},
    {"icon.sound", SpriteShape::Sound},
    {"icon.music", SpriteShape::Music},
    {"icon.vibration", SpriteShape::Vibration},
    {"icon.person", SpriteShape::Person},
};

// The shader's names of the shapes, in the order of SpriteShape.
constexpr const char* kShaderNames[] = {
    "Rectangle", "Circle", "Ring",  "Rounded", "Pill",  "Coin",  "Star",      "Paper",  "Lock",
    "Gear",      "Arrow",  "Check", "Cross",   "Sound", "Music", "Vibration", "Person",
};
// Catches a row added to one table and forgotten in the other. It compares lengths only, so two
// shader names in swapped places would still build; their order has to be kept by hand.
static_assert(std::size(kShaderNames) == std::size(kSprites));

// Each table row sits at its shape's number, which the shader names above take too.
constexpr bool InShapeOrder()
{
    // The row's index is compared with its enumerator: "icon.coin" is row 5 and SpriteShape::Coin
    // is 5. Two swapped rows make both positions differ, and the first of them ends the check.
    for (size_t i = 0; i < std::size(kSprites); ++i) {
        if (static_cast<size_t>(kSprites[i].shape) != i) return false;
    }
    return true;
}
// Evaluated while compiling, so a misplaced row stops the build and costs nothing at run time.
static_assert(InShapeOrder());

// The distance functions of the icons, in the icon frame: -1..1 across the icon's square, y up.
constexpr const char* kIconCode = R"(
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

float icon_coin(vec2 q)
{
    float d = sd_circle(q, 0.95);
    d = max(d, -(abs(length(q) - 0.72) - 0.06));
    return max(d, -sd_capsule(q, vec2(0.0, -0.32), vec2(0.0, 0.32), 0.09));
}

float icon_star(vec2 q) { return sd_star5(q - vec2(0.0, -0.06), 0.92, 0.46) - 0.04; }

// A toilet-paper roll lying on its side, its end to the left, a sheet hanging at the front.
float icon_paper(vec2 q)
{
    vec2 end = vec2(-0.4, 0.25);
    float d = min(sd_circle(q - end, 0.55), sd_round_box(q - vec2(0.1, 0.25), vec2(0.5, 0.55), 0.08));
    d = min(d, sd_box(q - vec2(0.36, -0.4), vec2(0.24, 0.5)));
    d = max(d, -sd_circle(q - end, 0.17));
    // The sheet's perforation: three short cuts across it.
    vec2 dash = vec2(mod(q.x - 0.12 + 0.08, 0.16) - 0.08, q.y + 0.5);
    d = max(d, -max(sd_box(dash, vec2(0.045, 0.03)), abs(q.x - 0.36) - 0.24));
    // The rim of the end, where it stands in front of the roll.
    return max(d, -sd_arc(q - end, vec2(0.985, 0.174), 0.5, 0.035));
}

float icon_lock(vec2 q)
{
    float body = sd_round_box(q - vec2(0.0, -0.34), vec2(0.68, 0.56), 0.12);
    float shackle = sd_arc((q - vec2(0.0, 0.22)).yx * vec2(1.0, -1.0), vec2(1.0, 0.0), 0.42, 0.11);
    shackle = max(shackle, -(q.y - 0.22));
    shackle = min(shackle, sd_box(vec2(abs(q.x), q.y) - vec2(0.42, 0.1), vec2(0.11, 0.14)));
    float d = min(body, shackle);
    float hole = min(sd_circle(q - vec2(0.0, -0.24), 0.14), sd_box(q - vec2(0.0, -0.46), vec2(0.055, 0.2)));
    return max(d, -hole);
}

float icon_gear(vec2 q)
{
    const float sector = 6.28318530718 / 8.0;
    float a = atan(q.y, q.x);
    a = mod(a + sector * 0.5, sector) - sector * 0.5;
    vec2 t = length(q) * vec2(cos(a), sin(a));
    float d = min(sd_circle(q, 0.7), sd_round_box(t - vec2(0.8, 0.0), vec2(0.18, 0.16), 0.04));
    return max(d, -sd_circle(q, 0.3));
}

float icon_arrow(vec2 q)
{
    float shaft = sd_box(q - vec2(-0.38, 0.0), vec2(0.5, 0.17));
    float head = sd_triangle(q, vec2(0.02, 0.66), vec2(0.95, 0.0), vec2(0.02, -0.66));
    return min(shaft, head - 0.02) - 0.02;
}

float icon_check(vec2 q)
{
    return min(sd_capsule(q, vec2(-0.68, 0.02), vec2(-0.22, -0.46), 0.14),
               sd_capsule(q, vec2(-0.22, -0.46), vec2(0.72, 0.56), 0.14));
}

float icon_cross(vec2 q)
{
    vec2 a = abs(q);
    return sd_capsule(vec2(a.x, a.y), vec2(0.0), vec2(0.62, 0.62), 0.15);
}

float icon_sound(vec2 q)
{
    float box = sd_round_box(q - vec2(-0.7, 0.0), vec2(0.2, 0.26), 0.04);
    float cone = min(sd_triangle(q, vec2(-0.58, 0.26), vec2(-0.12, 0.7), vec2(-0.12, -0.7)),
                     sd_triangle(q, vec2(-0.58, 0.26), vec2(-0.12, -0.7), vec2(-0.58, -0.26)));
    float d = min(box, cone - 0.02);
    vec2 sc = vec2(0.766, 0.643); // 50 degrees either side
    d = min(d, sd_arc(q - vec2(-0.12, 0.0), sc, 0.42, 0.075));
    return min(d, sd_arc(q - vec2(-0.12, 0.0), sc, 0.74, 0.075));
}

// An ellipse (approximate distance), turned by `angle` radians.
float sd_note_head(vec2 p, vec2 radii, float angle)
{
    float c = cos(angle), s = sin(angle);
    p = mat2(c, -s, s, c) * p;
    return (length(p / radii) - 1.0) * min(radii.x, radii.y);
}

// Two beamed notes.
float icon_music(vec2 q)
{
    float heads = min(sd_note_head(q - vec2(-0.5, -0.58), vec2(0.27, 0.19), 0.35),
                      sd_note_head(q - vec2(0.44, -0.42), vec2(0.27, 0.19), 0.35));
    float stems = min(sd_box(q - vec2(-0.28, 0.04), vec2(0.055, 0.6)), sd_box(q - vec2(0.66, 0.2), vec2(0.055, 0.6)));
    float beam = sd_oriented_box(q, vec2(-0.4, 0.57), vec2(0.8, 0.776), 0.24);
    beam = max(beam, abs(q.x - 0.19) - 0.525); // cut square with the stems' outer sides
    return min(heads, min(stems, beam));
}

// A phone between two zigzags.
float icon_vibration(vec2 q)
{
    float phone = sd_round_box(q, vec2(0.34, 0.66), 0.1);
    phone = max(phone, -sd_round_box(q - vec2(0.0, 0.02), vec2(0.22, 0.48), 0.03));
    vec2 m = vec2(abs(q.x), q.y);
    float zig = sd_capsule(m, vec2(0.58, 0.4), vec2(0.82, 0.2), 0.065);
    zig = min(zig, sd_capsule(m, vec2(0.82, 0.2), vec2(0.58, 0.0), 0.065));
    zig = min(zig, sd_capsule(m, vec2(0.58, 0.0), vec2(0.82, -0.2), 0.065));
    zig = min(zig, sd_capsule(m, vec2(0.82, -0.2), vec2(0.58, -0.4), 0.065));
    return min(phone, zig);
}

float icon_person(vec2 q)
{
    vec2 headCentre = vec2(0.0, 0.44);
    float head = sd_circle(q - headCentre, 0.36);
    float body = sd_round_box(q - vec2(0.0, -0.62), vec2(0.74, 0.4), 0.38);
    body = max(body, -(sd_circle(q - headCentre, 0.48)));
    body = max(body, -(q.y + 0.92));
    return min(head, body);
}

float icon_distance(int shape, vec2 q)
{
    switch (shape) {
    case kShapeCoin: return icon_coin(q);
    case kShapeStar: return icon_star(q);
    case kShapePaper: return icon_paper(q);
    case kShapeLock: return icon_lock(q);
    case kShapeGear: return icon_gear(q);
    case kShapeArrow: return icon_arrow(q);
    case kShapeCheck: return icon_check(q);
    case kShapeCross: return icon_cross(q);
    case kShapeSound: return icon_sound(q);
    case kShapeMusic: return icon_music(q);
    case kShapeVibration: return icon_vibration(q);
    default: return icon_person(q);
    }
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

// The span looks straight into the static table, so callers may keep it, and its order is that of
// SpriteShape. UiAtlas walks it twice, to count the icons and to bake them, and relies on both
// walks giving the same list.
std::span<const SpriteName> KnownSprites()
{
    return kSprites;
}

// A linear search by exact, case-sensitive match: "circle" is found, "Circle" is not. The empty
// optional lets Resolve tell an unknown name from one that really means Rectangle.
std::optional<SpriteShape> FindSprite(std::string_view name)
{
    for (const SpriteName& sprite : kSprites) {
        if (sprite.name == name) return sprite.shape;
    }
    return std::nullopt;
}

// Called for each image that is drawn, so the usual case is one table search and no allocation.
// The catalog remembers only names that failed, and a failed name is still searched for in the
// table every time.
SpriteShape SpriteCatalog::Resolve(std::string_view name)
{
    if (const std::optional<SpriteShape> shape = FindSprite(name)) return *shape;
    // The set's std::less<> compares strings with views directly, so looking up a name already
    // reported builds no temporary std::string.
    if (_warned.find(name) == _warned.end()) {
        // Stores a copy of the name, so the caller's text need not outlive the call. The name is
        // recorded even when there is no log.
        _warned.emplace(name);
        if (_log) _log->Warning(fmt::format("ui: unknown sprite \"{}\", drawn as a plain rectangle", name));
    }
    return SpriteShape::Rectangle;
}

// Works out the form from the shape alone; the size only affects the corner radii. The radius is
// in the same units as `size`, which box_coverage also expects.
SpriteDrawing DrawingOf(SpriteShape shape, glm::vec2 size)
{
    // Mirrored elements can have negative sizes, and a radius must not be negative. For a size of
    // 200 by -50 this gives 50, hence a radius of 10 for Rounded and 25 for Pill.
    const float shorter = std::min(std::fabs(size.x), std::fabs(size.y));
    switch (shape) {
    case SpriteShape::Rectangle: return {SpriteForm::Box, 0.0f};
    case SpriteShape::Rounded: return {SpriteForm::Box, 0.2f * shorter};
    // Half the shorter side is the largest radius the box can hold, and it turns the two short
    // ends into half circles. A square element becomes a circle.
    case SpriteShape::Pill: return {SpriteForm::Box, 0.5f * shorter};
    // ellipse_coverage takes the larger of r - 1 and inner - r. With inner at -1 the second is at
    // most the first for every r from 0 up, so there is no inner edge. An inner radius of 0 would
    // leave a mark in the middle: at r = 0 the larger value is 0, which counts as an outline and
    // gives half coverage.
    case SpriteShape::Circle: return {SpriteForm::Ellipse, -1.0f};
    // The band runs from 0.7 to 1 of the outer radius. At r = 0.85 both terms are -0.15, the
    // middle of the band.
    case SpriteShape::Ring: return {SpriteForm::Ellipse, 0.7f};
    // All the icons land here, and so does any enumerator added without a case of its own; it then
    // counts as an icon and is given an atlas cell.
    default: return {SpriteForm::Field, 0.0f};
    }
}

// Asks DrawingOf rather than keeping a list of its own, so the shapes that get an atlas cell are
// exactly those drawn from one. The size passed is arbitrary, because the form doesn't depend on
// it.
bool IsIcon(SpriteShape shape)
{
    return DrawingOf(shape, glm::vec2(1.0f)).form == SpriteForm::Field;
}

// The text has no #version line, so the program that includes it must supply one. It uses dFdx and
// dFdy and therefore belongs in a fragment shader. Coverage is 0.5 on the outline and reaches 1
// half a pixel inside it and 0 half a pixel outside, which is what smooths the edges.
std::string SpriteShapesGlsl()
{
    return kShapesCode;
}

// Builds the constants from the table instead of writing the numbers into the GLSL, so they follow
// the enum when it changes. UiAtlas passes the enumerator's number as the shape to bake, and
// icon_distance switches on it.
std::string IconDistanceGlsl()
{
    std::string source;
    // Writes lines such as "const int kShapeCoin = 5;". Shapes that are not icons get a constant
    // too, though icon_distance has no case for them.
    for (size_t i = 0; i < std::size(kShaderNames); ++i) {
        source += fmt::format("const int kShape{} = {};\n", kShaderNames[i], i);
    }
    // The constants must come first, because GLSL needs a name declared before the case labels
    // that use it.
    return source + kIconCode;
}

} // namespace platform
