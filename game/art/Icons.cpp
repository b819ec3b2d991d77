/*
 * Holds each icon as the body of a shader distance function, negative inside the shape, and hands
 * them to the sprite table by name. Shapes are joined with min and cut out with max of a negated
 * distance: the coin loses a ring from 0.66 to 0.78 and an upright bar. The C++ compiler sees only
 * text, so it does not catch a mistake in a body.
 */
#include "game/art/Icons.h"

#include <utility>

#include "render/Sprites.h"

namespace Game {

namespace {

// Each body computes the signed distance at q, in the icon frame (render/Sprites.h), from the
// engine's distance primitives.
constexpr const char* kCoin = R"(
    float d = sd_circle(q, 0.95);
    d = max(d, -(abs(length(q) - 0.72) - 0.06));
    return max(d, -sd_capsule(q, vec2(0.0, -0.32), vec2(0.0, 0.32), 0.09));
)";

// Taking 0.04 off the distance moves the outline outward and softens the points.
constexpr const char* kStar = R"(
    return sd_star5(q - vec2(0.0, -0.06), 0.92, 0.46) - 0.04;
)";

// A toilet-paper roll lying on its side, its end to the left, a sheet hanging at the front.
constexpr const char* kPaper = R"(
    vec2 end = vec2(-0.4, 0.25);
    float d = min(sd_circle(q - end, 0.55), sd_round_box(q - vec2(0.1, 0.25), vec2(0.5, 0.55), 0.08));
    d = min(d, sd_box(q - vec2(0.36, -0.4), vec2(0.24, 0.5)));
    d = max(d, -sd_circle(q - end, 0.17));
    // The sheet's perforation: three short cuts across it.
    vec2 dash = vec2(mod(q.x - 0.12 + 0.08, 0.16) - 0.08, q.y + 0.5);
    d = max(d, -max(sd_box(dash, vec2(0.045, 0.03)), abs(q.x - 0.36) - 0.24));
    // The rim of the end, where it stands in front of the roll.
    return max(d, -sd_arc(q - end, vec2(0.985, 0.174), 0.5, 0.035));
)";

// The arch is cut off below y = 0.22, and two short posts carry it down into the body, whose top
// is at that height. Using abs(q.x) draws both posts from one box.
constexpr const char* kLock = R"(
    float body = sd_round_box(q - vec2(0.0, -0.34), vec2(0.68, 0.56), 0.12);
    float shackle = sd_arc((q - vec2(0.0, 0.22)).yx * vec2(1.0, -1.0), vec2(1.0, 0.0), 0.42, 0.11);
    shackle = max(shackle, -(q.y - 0.22));
    shackle = min(shackle, sd_box(vec2(abs(q.x), q.y) - vec2(0.42, 0.1), vec2(0.11, 0.14)));
    float d = min(body, shackle);
    float hole = min(sd_circle(q - vec2(0.0, -0.24), 0.14), sd_box(q - vec2(0.0, -0.46), vec2(0.055, 0.2)));
    return max(d, -hole);
)";

// The last cut removes everything under y = -0.92, giving the shoulders a flat base.
constexpr const char* kPerson = R"(
    vec2 headCentre = vec2(0.0, 0.44);
    float head = sd_circle(q - headCentre, 0.36);
    float body = sd_round_box(q - vec2(0.0, -0.62), vec2(0.74, 0.4), 0.38);
    body = max(body, -(sd_circle(q - headCentre, 0.48)));
    body = max(body, -(q.y + 0.92));
    return min(head, body);
)";

} // namespace

void RegisterGameIcons(platform::SpriteTable& sprites)
{
    for (const auto& [name, glsl] : {std::pair{"icon.coin", kCoin}, std::pair{"icon.star", kStar},
                                     std::pair{"icon.paper", kPaper}, std::pair{"icon.lock", kLock},
                                     std::pair{"icon.person", kPerson}}) {
        sprites.AddIcon(name, glsl);
    }
}

} // namespace Game
