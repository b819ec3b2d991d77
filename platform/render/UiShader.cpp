/*
 * Holds the GLSL of two programs as string pieces and joins them when a program is made. One draws
 * the UI's quads, the other writes icon distance fields into the atlas. Both get the same
 * constants, printed from the C++ values, so a field is written and read with one edge value. The
 * shape functions come as text from the sprite code and go between a header and the body that
 * calls them.
 */
#include "render/UiShader.h"

#include <fmt/format.h>
#include <string>

#include "render/Font.h"
#include "render/Sprites.h"

namespace platform {

namespace {

// Locations 0 to 9 follow the order of UiVertex's fields. Pixels become clip coordinates: in a
// viewport 800 wide, x = 200 gives 200 / 800 * 2 - 1 = -0.5. The flat outputs hold the same value
// at all four corners of a quad, and an int output has to be flat.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_atlas;
layout(location = 3) in vec2 a_size;
layout(location = 4) in vec4 a_fillA;
layout(location = 5) in vec4 a_fillB;
layout(location = 6) in vec4 a_color;
layout(location = 7) in float a_grayscale;
layout(location = 8) in float a_parameter;
layout(location = 9) in int a_form;

uniform vec2 u_viewport;

out vec2 v_local;
out vec2 v_atlas;
out vec2 v_size;
flat out vec4 v_fillA;
flat out vec4 v_fillB;
out vec4 v_color;
flat out float v_grayscale;
flat out float v_parameter;
flat out int v_form;

void main()
{
    gl_Position = vec4(a_position / u_viewport * 2.0 - 1.0, 0.0, 1.0);
    v_local = a_local;
    v_atlas = a_atlas;
    v_size = a_size;
    v_fillA = a_fillA;
    v_fillB = a_fillB;
    v_color = a_color;
    v_grayscale = a_grayscale;
    v_parameter = a_parameter;
    v_form = a_form;
}
)";

constexpr const char* kUiFragmentHeader = R"(#version 330 core
in vec2 v_local;
in vec2 v_atlas;
in vec2 v_size;
flat in vec4 v_fillA;
flat in vec4 v_fillB;
in vec4 v_color;
flat in float v_grayscale;
flat in float v_parameter;
flat in int v_form;

uniform sampler2D u_atlas; // fields in red; pictures premultiplied
uniform vec2 u_atlasSize;
uniform float u_texelsPerUnit;

out vec4 o_color;
)";

// Both coverages turn a signed distance into pixels and add 0.5, so an edge is a ramp one pixel
// wide: 0.5 on the outline, 1 from half a pixel inside. For a horizontal fill of 0.25 from the
// left, fillA is (-1, 0, -0.25), positive where local x is below 0.25. The default planes have no
// gradient, so the 1e-6 floor keeps the division finite and coverage clamps to 1. Dividing rgb by
// alpha undoes the premultiplying before tinting.
constexpr const char* kUiFragmentBody = R"(
float field_coverage(float value, vec2 uv)
{
    float texels = (value - kEdgeValue) * u_texelsPerUnit;
    vec2 atlas = uv * u_atlasSize;
    float texelsPerPixel = 0.5 * (length(dFdx(atlas)) + length(dFdy(atlas)));
    return clamp(texels / max(texelsPerPixel, 1e-6) + 0.5, 0.0, 1.0);
}

// A fill shows where two half-planes (normal, offset) across the element's centred coordinates
// both hold, or either does (w of the first set); an unfilled element's planes hold everywhere.
float fill_coverage(vec2 local)
{
    vec2 c = local - 0.5;
    float a = dot(v_fillA.xy, c) + v_fillA.z;
    float b = dot(v_fillB.xy, c) + v_fillB.z;
    float inside = v_fillA.w > 0.5 ? max(a, b) : min(a, b);
    float g = length(vec2(dFdx(inside), dFdy(inside)));
    return clamp(inside / max(g, 1e-6) + 0.5, 0.0, 1.0);
}

void main()
{
    float box = box_coverage(v_local, v_size, v_parameter);
    float ellipse = ellipse_coverage(v_local, v_parameter);
    // One read of the atlas: a field's value, or a picture's colour (a shadow, parameter 1, is
    // the picture's outline alone).
    vec4 texel = texture(u_atlas, v_atlas);
    float field = field_coverage(texel.r, v_atlas);
    bool isPicture = v_form == kFormPicture;
    float coverage = v_form == kFormBox ? box : (v_form == kFormEllipse ? ellipse : (isPicture ? texel.a : field));
    coverage *= fill_coverage(v_local);
    vec3 own = isPicture && v_parameter < 0.5 ? texel.rgb / max(texel.a, 1e-4) : vec3(1.0);
    vec3 tinted = v_color.rgb * own;
    float luminance = dot(tinted, vec3(0.299, 0.587, 0.114));
    vec3 rgb = mix(tinted, vec3(luminance), clamp(v_grayscale, 0.0, 1.0));
    float alpha = v_color.a * coverage;
    o_color = vec4(rgb * alpha, alpha);
}
)";

// Needs no vertex buffer: ids 0 to 3 give the corners (0,0), (1,0), (0,1), (1,1), strip order,
// filling the current viewport.
constexpr const char* kBakeVertex = R"(#version 330 core
void main()
{
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kBakeFragmentHeader = R"(#version 330 core
uniform int u_icon;
uniform vec2 u_cellOrigin;
uniform float u_cellSize;
uniform float u_texelsPerUnit;

out vec4 o_value; // the field in red
)";

// The inverse of field_coverage: a point 3 texels inside has distance -3 and is stored as
// kEdgeValue + 3 / u_texelsPerUnit, so both programs need the same u_texelsPerUnit.
constexpr const char* kBakeFragmentBody = R"(
void main()
{
    // Rows run down the icon, as they do down a glyph.
    vec2 cell = (gl_FragCoord.xy - u_cellOrigin) / u_cellSize;
    vec2 q = vec2(cell.x * 2.0 - 1.0, 1.0 - cell.y * 2.0) * kIconExtent;
    float texelsPerFrameUnit = u_cellSize / (2.0 * kIconExtent);
    float texels = icon_distance(u_icon, q) * texelsPerFrameUnit;
    o_value = vec4(kEdgeValue - texels / u_texelsPerUnit, 0.0, 0.0, 0.0);
}
)";

std::string Constants()
{
    // Field gets no constant because the shader falls through to it when no other form matches.
    return fmt::format("const float kEdgeValue = {};\nconst float kIconExtent = {};\n"
                       "const int kFormBox = {};\nconst int kFormEllipse = {};\nconst int kFormPicture = {};\n",
                       GlyphAtlas::kEdgeValue, kIconExtent, static_cast<int>(SpriteForm::Box),
                       static_cast<int>(SpriteForm::Ellipse), static_cast<int>(SpriteForm::Picture));
}

} // namespace

std::unique_ptr<GlProgram> MakeUiProgram()
{
    // The header comes first because #version must precede everything else, and GLSL needs names
    // declared before use.
    return std::make_unique<GlProgram>("ui", kUiVertex,
                                       std::string(kUiFragmentHeader) + Constants() + SpriteShapesGlsl() + kUiFragmentBody);
}

std::unique_ptr<GlProgram> MakeIconBakeProgram(const SpriteTable& sprites)
{
    return std::make_unique<GlProgram>("ui icon bake", kBakeVertex,
                                       std::string(kBakeFragmentHeader) + Constants() + IconDistanceGlsl(sprites) +
                                           kBakeFragmentBody);
}

} // namespace platform
