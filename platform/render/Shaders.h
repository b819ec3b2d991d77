#pragma once
// The GLSL sources of the renderer's programs (OpenGL 3.3 core).
//   kMeshVertexShader, kMeshFragmentShader     - instanced low-poly meshes: sun (Lambert) plus
//                                                sky-and-ground ambient, then the grayscale amount
//   kShadowVertexShader, kShadowFragmentShader - soft round blob shadows lying on the ground
//   kPuffVertexShader, kPuffFragmentShader     - alpha-blended smoke puffs with soft silhouettes
//
// Attributes and the instance texture follow InstanceBatch.h: 0 position, 1 normal, 2 the slot
// whose texels in uInstances hold the instance's data.

#include <string_view>

namespace platform {

extern const std::string_view kMeshVertexShader;
extern const std::string_view kMeshFragmentShader;
extern const std::string_view kShadowVertexShader;
extern const std::string_view kShadowFragmentShader;
extern const std::string_view kPuffVertexShader;
extern const std::string_view kPuffFragmentShader;

} // namespace platform
