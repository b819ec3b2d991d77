#pragma once
// Models built in code: a tree of scene objects whose parts carry renderers of the primitive
// meshes (Mesh.h). The engine builds no models of its own; the game's are built with these.
//   AddModelNode   - an empty object: a model's root, or a joint that parts hang from
//   AddModelPart   - a visible part: a primitive mesh with a colour and a transform, under a parent
//   CastShadow     - a part casts a round shadow
//   Shade          - a colour darker (factor below 1) or lighter, its alpha kept
//   AboutX, AboutY - a turn by degrees about one axis
//   SetModelStatic - every renderer of a model static (or moving again), marked dirty
//   SetModelLayer  - every object of a model on one render layer
//
// Meshes are unit sized, so a part's scale is its size. Sizes and positions are in metres, local
// to the parent; colours are r, g, b, a, each 0..1.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "render/Mesh.h"

namespace platform {

class MeshRenderer;
class SceneObject;
class World;

// A new object under `parent` (a root when null) at `position`.
SceneObject& AddModelNode(World& world, SceneObject* parent, std::string name, glm::vec3 position = glm::vec3(0.0f));
// A new object under `parent` showing `mesh` at `size`; returns its renderer.
MeshRenderer& AddModelPart(World& world, SceneObject& parent, std::string name, MeshKind mesh, glm::vec3 position,
                           glm::vec3 size, glm::vec4 color, glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
// The part casts a round shadow of `radius` metres on the ground.
void CastShadow(MeshRenderer& part, float radius);

glm::vec4 Shade(glm::vec4 color, float factor);
glm::quat AboutX(float degrees);
glm::quat AboutY(float degrees);

void SetModelStatic(SceneObject& model, bool isStatic);
void SetModelLayer(SceneObject& model, int layer);

} // namespace platform
