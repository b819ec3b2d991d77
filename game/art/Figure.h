#pragma once
// The body of every person in the zoo, the keeper's and the visitors'.
//   FigureColors - skin, hair, shirt, trousers and shoes
//   BuildFigure  - a person about 1.7 m tall, with limbs an animator can swing
//
// The figure is a new object named "Figure" under `parent` (a root when null). Its root has the
// children "Body" (the torso, with the child "Head"), "LeftArm", "RightArm", "LeftLeg" and
// "RightLeg", the parts the engine's procedural animation poses (anim/CharacterPose.h). Each
// limb's origin is its joint (shoulder, hip), and the limb hangs from it along -y, so rotating
// the limb object about its x axis swings it forward or back. The feet are at the root's y = 0,
// the top of the head at about 1.7; it faces +z and its left side is -x.

#include <glm/vec4.hpp>

namespace platform {
class SceneObject;
class World;
} // namespace platform

namespace Game {

struct FigureColors {
    glm::vec4 skin{0.96f, 0.78f, 0.62f, 1.0f};
    glm::vec4 hair{0.35f, 0.22f, 0.12f, 1.0f};
    glm::vec4 shirt{0.25f, 0.55f, 0.90f, 1.0f};
    glm::vec4 trousers{0.22f, 0.25f, 0.38f, 1.0f};
    glm::vec4 shoes{0.18f, 0.16f, 0.16f, 1.0f};
};

platform::SceneObject* BuildFigure(platform::World& world, platform::SceneObject* parent,
                                   const FigureColors& colors = {});

} // namespace Game
