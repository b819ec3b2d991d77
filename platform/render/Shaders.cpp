/*
 * Holds the GLSL text of three instanced programs, which the renderer builds once in its
 * constructor. Each vertex shader turns aSlot into a texel index, fetches its instance's data from
 * uInstances and places the vertex in the world. Mesh and puff colours are worked out per vertex,
 * while the shadow's falloff is worked out per pixel. The texel strides and field order must match
 * the instance structs the renderer fills, and the uniform names must match those it looks up.
 */
#include "render/Shaders.h"

#include "render/InstanceBatch.h"

namespace platform {

// For example, texel 2500 lies in row 2500 >> 10 = 2 and column 2500 & 1023 = 452. The shift and
// the mask only work for this width, so another one needs new constants in all three vertex
// shaders.
static_assert(kInstanceTextureWidth == 1024, "the shaders find a texel's row with i >> 10 and its column with i & 1023");

// Light is worked out per vertex and the colour is flat: each triangle takes it from its last
// corner, which carries the facet's normal (Mesh.h, ShareCorners). That looks the same as light
// per pixel, and a software rasteriser spends its time on pixels.
const std::string_view kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in uint aSlot;

uniform sampler2D uInstances; // four texels an instance: the matrix's rows, colour and gray
uniform mat4 uViewProjection;
uniform vec3 uToLight;     // unit, towards the sun
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;

flat out vec3 vColor;

vec4 Texel(int i)
{
    return texelFetch(uInstances, ivec2(i & 1023, i >> 10), 0);
}

void main()
{
    int base = int(aSlot) * 4;
    vec4 row0 = Texel(base);
    vec4 row1 = Texel(base + 1);
    vec4 row2 = Texel(base + 2);
    vec4 colorAndGray = Texel(base + 3);

    vec4 local = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(row0, local), dot(row1, local), dot(row2, local));

    // Normals go through the inverse transpose of the model's 3x3: its cofactor columns (the
    // determinant's size drops out in the normalising, its sign flips mirrored objects back).
    vec3 c0 = vec3(row0.x, row1.x, row2.x);
    vec3 c1 = vec3(row0.y, row1.y, row2.y);
    vec3 c2 = vec3(row0.z, row1.z, row2.z);
    vec3 n = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal;
    n = normalize(n) * (dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0);

    vec3 ambient = mix(uGroundColor, uSkyColor, 0.5 + 0.5 * n.y);
    vec3 lit = colorAndGray.rgb * (ambient + uLightColor * max(dot(n, uToLight), 0.0));
    float gray = dot(min(lit, vec3(1.0)), vec3(0.299, 0.587, 0.114));
    vColor = mix(lit, vec3(gray), clamp(colorAndGray.a, 0.0, 1.0));

    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Passes on the lit colour unchanged. Alpha is fixed at 1 because in colorAndGray the fourth value
// is the gray amount, already used up in the vertex shader, and not an opacity.
const std::string_view kMeshFragmentShader = R"(#version 330 core
flat in vec3 vColor;
out vec4 fragColor;

void main()
{
    fragColor = vec4(vColor, 1.0);
}
)";

// The unit plane stretched to a square of twice the radius around the blob's centre.
const std::string_view kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in uint aSlot;

uniform sampler2D uInstances; // one texel an instance: x, z, radius, strength
uniform mat4 uViewProjection;
uniform float uHeight;

out vec2 vOffset; // -1..1 across the blob
flat out float vStrength;

void main()
{
    int i = int(aSlot);
    vec4 placeRadiusStrength = texelFetch(uInstances, ivec2(i & 1023, i >> 10), 0);
    vOffset = aPosition.xz * 2.0;
    vStrength = placeRadiusStrength.w;
    vec2 ground = placeRadiusStrength.xy + vOffset * placeRadiusStrength.z;
    gl_Position = uViewProjection * vec4(ground.x, uHeight, ground.y, 1.0);
}
)";

// Makes the square look round: full strength up to 0.3 of the radius, half at 0.65 and nothing
// from 1.0 outwards. The square's corners, at about 1.41, are therefore fully transparent.
const std::string_view kShadowFragmentShader = R"(#version 330 core
in vec2 vOffset;
flat in float vStrength;

uniform vec3 uShadowColor;

out vec4 fragColor;

void main()
{
    float edge = 1.0 - smoothstep(0.3, 1.0, length(vOffset));
    fragColor = vec4(uShadowColor, vStrength * edge);
}
)";

// A unit sphere scaled to the puff's size; it thins out towards its silhouette so puffs look soft.
const std::string_view kPuffVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in uint aSlot;

uniform sampler2D uInstances; // two texels an instance: centre and size, colour
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uCameraPosition;

out vec4 vColor;

void main()
{
    int base = int(aSlot) * 2;
    vec4 centreAndSize = texelFetch(uInstances, ivec2(base & 1023, base >> 10), 0);
    vec4 color = texelFetch(uInstances, ivec2((base + 1) & 1023, (base + 1) >> 10), 0);
    // A sphere's normal is its direction from the centre: smooth, unlike the facets' own.
    vec3 normal = normalize(aPosition);
    vec3 world = centreAndSize.xyz + aPosition * centreAndSize.w;
    float facing = clamp(dot(normal, normalize(uCameraPosition - world)), 0.0, 1.0);
    float shade = 0.85 + 0.2 * dot(normal, uToLight);
    vColor = vec4(color.rgb * shade, color.a * smoothstep(0.0, 0.8, facing));
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The softness is already in the interpolated alpha: where the surface faces the camera with a
// cosine of 0.8 or more it is kept whole, at 0.4 it is halved, and at the silhouette it reaches 0.
// The colour is not premultiplied, which suits the renderer's GL_SRC_ALPHA blending.
const std::string_view kPuffFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;

void main()
{
    fragColor = vColor;
}
)";

} // namespace platform
