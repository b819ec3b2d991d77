/*
 * Holds the distance functions of the stock icons as GLSL bodies and adds them to a table under
 * their names. The bodies combine simple shapes: min joins two, max with a negated distance cuts
 * one out of the other, and subtracting a small number grows the outline and rounds its corners.
 * They call the primitives that IconDistanceGlsl puts ahead of them, so renaming a primitive there
 * breaks the icons here.
 */
#include "render/StockIcons.h"

#include <utility>

#include "render/Sprites.h"

namespace platform {

namespace {

// Each body computes the signed distance at q, in the icon frame (Sprites.h).
constexpr const char* kGear = R"(
    const float sector = 6.28318530718 / 8.0;
    float a = atan(q.y, q.x);
    a = mod(a + sector * 0.5, sector) - sector * 0.5;
    vec2 t = length(q) * vec2(cos(a), sin(a));
    float d = min(sd_circle(q, 0.7), sd_round_box(t - vec2(0.8, 0.0), vec2(0.18, 0.16), 0.04));
    return max(d, -sd_circle(q, 0.3));
)";

// The shaft runs to x = 0.12 and the head starts at 0.02, so they overlap without a seam. The head
// is grown twice by 0.02, which puts its tip at 0.99, just inside the icon's square.
constexpr const char* kArrow = R"(
    float shaft = sd_box(q - vec2(-0.38, 0.0), vec2(0.5, 0.17));
    float head = sd_triangle(q, vec2(0.02, 0.66), vec2(0.95, 0.0), vec2(0.02, -0.66));
    return min(shaft, head - 0.02) - 0.02;
)";

// Both strokes share the point (-0.22, -0.46), and their round ends make the corner of the tick
// there.
constexpr const char* kCheck = R"(
    return min(sd_capsule(q, vec2(-0.68, 0.02), vec2(-0.22, -0.46), 0.14),
               sd_capsule(q, vec2(-0.22, -0.46), vec2(0.72, 0.56), 0.14));
)";

// Taking the absolute value folds the four quadrants into one, so a single arm from the centre
// draws all four: (-0.3, 0.3) is measured as (0.3, 0.3).
constexpr const char* kCross = R"(
    vec2 a = abs(q);
    return sd_capsule(vec2(a.x, a.y), vec2(0.0), vec2(0.62, 0.62), 0.15);
)";

constexpr const char* kSound = R"(
    float box = sd_round_box(q - vec2(-0.7, 0.0), vec2(0.2, 0.26), 0.04);
    float cone = min(sd_triangle(q, vec2(-0.58, 0.26), vec2(-0.12, 0.7), vec2(-0.12, -0.7)),
                     sd_triangle(q, vec2(-0.58, 0.26), vec2(-0.12, -0.7), vec2(-0.58, -0.26)));
    float d = min(box, cone - 0.02);
    vec2 sc = vec2(0.766, 0.643); // 50 degrees either side
    d = min(d, sd_arc(q - vec2(-0.12, 0.0), sc, 0.42, 0.075));
    return min(d, sd_arc(q - vec2(-0.12, 0.0), sc, 0.74, 0.075));
)";

// Two beamed notes.
constexpr const char* kMusic = R"(
    float heads = min(sd_turned_ellipse(q - vec2(-0.5, -0.58), vec2(0.27, 0.19), 0.35),
                      sd_turned_ellipse(q - vec2(0.44, -0.42), vec2(0.27, 0.19), 0.35));
    float stems = min(sd_box(q - vec2(-0.28, 0.04), vec2(0.055, 0.6)), sd_box(q - vec2(0.66, 0.2), vec2(0.055, 0.6)));
    float beam = sd_oriented_box(q, vec2(-0.4, 0.57), vec2(0.8, 0.776), 0.24);
    beam = max(beam, abs(q.x - 0.19) - 0.525); // cut square with the stems' outer sides
    return min(heads, min(stems, beam));
)";

// A phone between two zigzags.
constexpr const char* kVibration = R"(
    float phone = sd_round_box(q, vec2(0.34, 0.66), 0.1);
    phone = max(phone, -sd_round_box(q - vec2(0.0, 0.02), vec2(0.22, 0.48), 0.03));
    vec2 m = vec2(abs(q.x), q.y);
    float zig = sd_capsule(m, vec2(0.58, 0.4), vec2(0.82, 0.2), 0.065);
    zig = min(zig, sd_capsule(m, vec2(0.82, 0.2), vec2(0.58, 0.0), 0.065));
    zig = min(zig, sd_capsule(m, vec2(0.58, 0.0), vec2(0.82, -0.2), 0.065));
    zig = min(zig, sd_capsule(m, vec2(0.82, -0.2), vec2(0.58, -0.4), 0.065));
    return min(phone, zig);
)";

} // namespace

// The order here sets the icons' indices, since the table's constructor calls this before anything
// else is added. Calling it again on the same table changes nothing.
void AddStockIcons(SpriteTable& table)
{
    // std::pair turns the names into plain pointers, so entries of different lengths have one
    // type, as the braced list needs.
    for (const auto& [name, glsl] : {std::pair{"icon.gear", kGear}, std::pair{"icon.arrow", kArrow},
                                     std::pair{"icon.check", kCheck}, std::pair{"icon.cross", kCross},
                                     std::pair{"icon.sound", kSound}, std::pair{"icon.music", kMusic},
                                     std::pair{"icon.vibration", kVibration}}) {
        table.AddIcon(name, glsl);
    }
}

} // namespace platform
