// The same seed and the same input give the same world, byte for byte: the player's body, the
// physics and the wanderers on the navigation mesh included.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "Composition.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"

namespace app {
namespace {

// Every object's path, position and rotation, as raw bytes.
std::vector<unsigned char> Snapshot(platform::World& world)
{
    std::vector<unsigned char> bytes;
    // A std::function, because a plain lambda can't call itself by name. Parents come before their
    // children and siblings in the order of Children(), so a changed order of objects changes the
    // bytes too.
    std::function<void(const platform::SceneObject&)> visit = [&](const platform::SceneObject& object) {
        const std::string path = object.Path();
        bytes.insert(bytes.end(), path.begin(), path.end());
        const glm::vec3 position = object.Position();
        const glm::quat rotation = object.Rotation();
        // Raw bytes leave no tolerance: a difference in the last bit of a float counts, and so
        // does 0.0 against -0.0.
        const auto* p = reinterpret_cast<const unsigned char*>(&position);
        const auto* r = reinterpret_cast<const unsigned char*>(&rotation);
        bytes.insert(bytes.end(), p, p + sizeof position);
        bytes.insert(bytes.end(), r, r + sizeof rotation);
        for (const platform::SceneObject* child : object.Children()) visit(*child);
    };
    for (const platform::SceneObject* root : world.Roots()) visit(*root);
    return bytes;
}

// Builds a new engine for each run, so no world state passes from one run to the next. The seed
// has to be in the settings before the engine is made from them, and the scenes registered before
// one is loaded by name.
std::vector<unsigned char> RunSandbox(uint64_t seed)
{
    platform::EngineSettings settings;
    settings.seed = seed;
    platform::Engine engine(settings);
    RegisterScenes(engine);
    engine.GetWorld().LoadScene("Sandbox");
    // Four stick positions of 90 frames each, 360 frames in all. The last one is a released stick.
    const glm::vec2 sticks[] = {{0.0f, 1.0f}, {-1.0f, 0.3f}, {0.4f, -0.8f}, {0.0f, 0.0f}};
    for (const glm::vec2 stick : sticks) {
        engine.GetInput().SetAxes(stick.x, stick.y);
        for (int i = 0; i < 90; ++i) engine.Frame();
    }
    return Snapshot(engine.GetWorld());
}

TEST(SandboxDeterminism, SameSeedAndInput_SameWorldByteForByte_AnotherSeedWandersElsewhere)
{
    const std::vector<unsigned char> first = RunSandbox(7);
    const std::vector<unsigned char> second = RunSandbox(7);
    // Two empty snapshots would be equal as well, and the comparison below would prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first == RunSandbox(8)) << "the wanderers choose their walks from the seeded random source";
}

} // namespace
} // namespace app
