// The sandbox's wanderers walk on for as long as the scene runs: each arrival sends a wanderer
// to its next point, so one that stands still has lost its walk. Twenty game minutes of the
// whole scene at the fixed step, one test per seed (they run side by side under ctest).
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "Composition.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"

namespace app {
namespace {

constexpr int kFramesPerSecond = 60;  // the engine's fixed headless step
constexpr int kMinutes = 20;
constexpr int kWindowSeconds = 30;    // each wanderer walks some way in every window this long
constexpr float kLeastWalked = 20.0f; // metres per window, of the 66 a wanderer walks at 2.2 m a second

struct Wanderer {
    platform::SceneObject* object = nullptr;
    glm::vec3 last{0.0f};
    float walked = 0.0f;     // metres in the current window
    int firstStall = -1;     // seconds into the run at the end of the first window too short
    float stallWalked = 0.0f; // metres walked in that window
};

class SandboxWanderers : public ::testing::TestWithParam<uint64_t> {};

TEST_P(SandboxWanderers, KeepWalkingForTwentyGameMinutes)
{
    platform::EngineSettings settings;
    settings.seed = GetParam();
    platform::Engine engine(settings);
    RegisterScenes(engine);
    engine.GetWorld().LoadScene("Sandbox");
    std::vector<Wanderer> wanderers;
    for (int i = 0; i < 4; ++i) {
        Wanderer w;
        w.object = engine.GetWorld().Find("Wanderer" + std::to_string(i));
        ASSERT_NE(w.object, nullptr) << "Wanderer" << i;
        w.last = w.object->Position();
        wanderers.push_back(w);
    }

    for (int window = 1; window <= kMinutes * 60 / kWindowSeconds; ++window) {
        for (int frame = 0; frame < kWindowSeconds * kFramesPerSecond; ++frame) {
            engine.Frame();
            for (Wanderer& w : wanderers) {
                const glm::vec3 now = w.object->Position();
                w.walked += glm::distance(now, w.last);
                w.last = now;
            }
        }
        for (Wanderer& w : wanderers) {
            if (w.walked < kLeastWalked && w.firstStall < 0) {
                w.firstStall = window * kWindowSeconds;
                w.stallWalked = w.walked;
            }
            w.walked = 0.0f;
        }
    }
    for (const Wanderer& w : wanderers) {
        EXPECT_LT(w.firstStall, 0) << w.object->Name() << " walked only " << w.stallWalked << " m in the "
                                   << kWindowSeconds << " s up to " << w.firstStall << " s";
    }
}

// 1 is the engine's default seed.
INSTANTIATE_TEST_SUITE_P(Seeds, SandboxWanderers, ::testing::Values(0u, 1u, 7u, 42u));

} // namespace
} // namespace app
