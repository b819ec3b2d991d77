#pragma once
// Simple compound models: MeshRenderers on child objects, built in code (the game ships no files).
//   FigureColors    - skin, hair, shirt, trousers and shoes of a character
//   BuildFigure     - a person about 1.7 m tall, with limbs an animator can swing (see below)
//   BuildTree, BuildFenceSegment, BuildRock, BuildBush, BuildCrate, BuildLampPost,
//   BuildPaperRoll, BuildShelf, BuildBin, BuildBird - props and animals
//   SetModelStatic  - every renderer of a model static (or moving again), marked dirty
//   SetModelLayer   - every object of a model on one render layer
//
// Each builder makes a new object named for the model under `parent` (a root when null), with its
// parts as children, and returns it. A model stands on its origin (y = 0 is the ground, nothing
// lies below it) and faces +z. Sizes are in metres; colours are r, g, b, a, each 0..1.
//
// The figure. Its root has the children "Body" (the torso, with the child "Head"), "LeftArm",
// "RightArm", "LeftLeg" and "RightLeg". Each limb's origin is its joint (shoulder, hip), and the
// limb hangs from it along -y, so rotating the limb object about its x axis swings it forward or
// back. The feet are at the root's y = 0, the top of the head at about 1.7; the left side is -x.
// The bird has "LeftWing" and "RightWing", hinged at the body, which flap about their z axis.

#include <glm/vec4.hpp>

namespace platform {

class SceneObject;
class World;

struct FigureColors {
    glm::vec4 skin{0.96f, 0.78f, 0.62f, 1.0f};
    glm::vec4 hair{0.35f, 0.22f, 0.12f, 1.0f};
    glm::vec4 shirt{0.25f, 0.55f, 0.90f, 1.0f};
    glm::vec4 trousers{0.22f, 0.25f, 0.38f, 1.0f};
    glm::vec4 shoes{0.18f, 0.16f, 0.16f, 1.0f};
};

SceneObject* BuildFigure(World& world, SceneObject* parent, const FigureColors& colors = {});
SceneObject* BuildTree(World& world, SceneObject* parent);
// Two posts `length` apart (at x = -length / 2 and +length / 2) joined by two rails.
SceneObject* BuildFenceSegment(World& world, SceneObject* parent, float length,
                               glm::vec4 color = {0.95f, 0.90f, 0.80f, 1.0f});
SceneObject* BuildRock(World& world, SceneObject* parent);
SceneObject* BuildBush(World& world, SceneObject* parent);
SceneObject* BuildCrate(World& world, SceneObject* parent);
SceneObject* BuildLampPost(World& world, SceneObject* parent);
SceneObject* BuildPaperRoll(World& world, SceneObject* parent);
// Open towards +z, 1.2 m wide and 1.6 m high, with four boards.
SceneObject* BuildShelf(World& world, SceneObject* parent);
SceneObject* BuildBin(World& world, SceneObject* parent);
SceneObject* BuildBird(World& world, SceneObject* parent, glm::vec4 color = {0.95f, 0.35f, 0.30f, 1.0f});

void SetModelStatic(SceneObject& model, bool isStatic);
void SetModelLayer(SceneObject& model, int layer);

} // namespace platform
