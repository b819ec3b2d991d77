#pragma once
// The game's models, built in code from the engine's primitive meshes (render/ModelBuilder.h).
//   FigureColors      - skin, hair, shirt, trousers and shoes of a person
//   BuildFigure       - a person about 1.7 m tall, the keeper's and the visitors' body (Figure.cpp)
//   BuildVisitorFigure - a visitor: the figure in one of kVisitorLookCount outfits (Visitors.cpp)
//   BuildTree, BuildRock, BuildBush     - greenery and stones (Nature.cpp)
//   BuildFenceSegment, BuildLampPost    - what the paths are fitted with (ParkFixtures.cpp)
//   BuildCrate, BuildPaperRoll, BuildShelf, BuildBin - what the keeper handles and the fittings
//                                        that hold it (Props.cpp)
//   BuildCashBundle, BuildDesk - a bundle of cash and the counter it piles up on (Props.cpp)
//   BuildBird         - an aviary's bird (Bird.cpp)
//   BuildCleanerBot, BuildPorterBot - the staff robots, with a mop and with a basket (Bots.cpp)
//   BuildElephant, BuildGiraffe, BuildPenguin, BuildLion - the aviaries' animals (Animals.cpp)
//   BuildTrough, BuildPond - an aviary's cleanable fittings, clean or dirty (ZooFittings.cpp)
//   BuildCleaningSign, BuildReceptionist, BuildToiletCubicle, BuildToiletDoor - the sign over a
//                     dirty aviary, the desk's hired figure and a toilet's walls and door
//   BuildTutorialArrow - the floating arrow that points the newcomer at the next chore
//
// Each builder makes a new object named for the model ("Figure", "Tree", "FenceSegment", ...)
// under `parent` (a root when null), with its parts as children, and returns it. A model stands
// on its origin (y = 0 is the ground, nothing lies below it) and faces +z. Sizes are in metres;
// colours are r, g, b, a, each 0..1.
//
// The figure. Its root has the children "Body" (the torso, with the child "Head"), "LeftArm",
// "RightArm", "LeftLeg" and "RightLeg", the parts the engine's procedural animation poses
// (anim/CharacterPose.h). Each limb's origin is its joint (shoulder, hip), and the limb hangs
// from it along -y, so rotating the limb object about its x axis swings it forward or back. The
// feet are at the root's y = 0, the top of the head at about 1.7; the left side is -x.
// The staff robots have the figure's joints too (about 1.4 m tall); the porter's "Body" holds a
// "Basket" whose origin is the floor its load stands on.
// The bird has "LeftWing" and "RightWing", hinged at the body, which flap about their z axis.
// The other animals have a "Body" (with the child "Head") above their legs, which the
// procedural animation leans as they walk; their legs and feet are direct children of the root.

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

inline constexpr int kVisitorLookCount = 4;
// `look` counts from 0 and wraps round; some looks wear a cap ("Cap" and "Peak" under "Head").
platform::SceneObject* BuildVisitorFigure(platform::World& world, platform::SceneObject* parent, int look);

platform::SceneObject* BuildTree(platform::World& world, platform::SceneObject* parent);
platform::SceneObject* BuildRock(platform::World& world, platform::SceneObject* parent);
platform::SceneObject* BuildBush(platform::World& world, platform::SceneObject* parent);

// Two posts `length` metres apart (at x = -length / 2 and +length / 2), joined by two rails; at
// least 0.1 m long.
platform::SceneObject* BuildFenceSegment(platform::World& world, platform::SceneObject* parent, float length,
                                         glm::vec4 color = {0.95f, 0.90f, 0.80f, 1.0f});
platform::SceneObject* BuildLampPost(platform::World& world, platform::SceneObject* parent);

platform::SceneObject* BuildCrate(platform::World& world, platform::SceneObject* parent);
platform::SceneObject* BuildPaperRoll(platform::World& world, platform::SceneObject* parent);
// Open towards +z, 1.2 m wide and 1.6 m high, with four boards.
platform::SceneObject* BuildShelf(platform::World& world, platform::SceneObject* parent);
platform::SceneObject* BuildBin(platform::World& world, platform::SceneObject* parent);
// A bundle of notes 0.5 m wide and 0.12 m high: a pile's model and a payment in flight.
platform::SceneObject* BuildCashBundle(platform::World& world, platform::SceneObject* parent);
// A counter 2 m wide (along x) and 1 m high, where cash piles up beside the reception.
platform::SceneObject* BuildDesk(platform::World& world, platform::SceneObject* parent);

platform::SceneObject* BuildCleanerBot(platform::World& world, platform::SceneObject* parent);
platform::SceneObject* BuildPorterBot(platform::World& world, platform::SceneObject* parent);

platform::SceneObject* BuildBird(platform::World& world, platform::SceneObject* parent,
                                 glm::vec4 color = {0.95f, 0.35f, 0.30f, 1.0f});
// About 1.6 m tall and 2 m long.
platform::SceneObject* BuildElephant(platform::World& world, platform::SceneObject* parent);
// About 2.9 m tall to the horns.
platform::SceneObject* BuildGiraffe(platform::World& world, platform::SceneObject* parent);
// About 0.75 m tall.
platform::SceneObject* BuildPenguin(platform::World& world, platform::SceneObject* parent);
// About 1.1 m tall to the mane and 1.4 m long with its tail.
platform::SceneObject* BuildLion(platform::World& world, platform::SceneObject* parent);

// A feeding trough 1.2 m wide (along x) heaped with hay; dirty: a brown mess with dung about it.
platform::SceneObject* BuildTrough(platform::World& world, platform::SceneObject* parent, bool dirty);
// A round pond 1.4 m across; dirty: murky water with dung about it.
platform::SceneObject* BuildPond(platform::World& world, platform::SceneObject* parent, bool dirty);
// A yellow diamond 1 m across, centred on its origin (it floats), facing -z.
platform::SceneObject* BuildCleaningSign(platform::World& world, platform::SceneObject* parent);
// A green arrow about 1 m tall pointing down, its tip at its origin (it floats over the spot).
platform::SceneObject* BuildTutorialArrow(platform::World& world, platform::SceneObject* parent);
// The figure in the desk's red uniform.
platform::SceneObject* BuildReceptionist(platform::World& world, platform::SceneObject* parent);
// A cubicle 1.3 m wide and 1.4 m deep behind its origin (open towards +z) with its toilet at the back.
platform::SceneObject* BuildToiletCubicle(platform::World& world, platform::SceneObject* parent);
// A door 1.2 m wide hinged at its origin and running along -z from it.
platform::SceneObject* BuildToiletDoor(platform::World& world, platform::SceneObject* parent);

} // namespace Game
