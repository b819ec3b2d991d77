// The pop into view: hidden at once when switched on, growing from nothing to full size in 0.2 s
// after 1 s with the smoke starting at that moment, and restarting when switched on again.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "PlayerFixture.h"
#include "core/SceneObject.h"
#include "game/player/ScaleOnEnableTween.h"
#include "render/ParticleEffect.h"

namespace Game::testing {
namespace {

constexpr int kDelayFrames = 60; // 1 s
constexpr int kGrowFrames = 12;  // 0.2 s

class ScaleOnEnableTweenTest : public PlayerTest {
protected:
    // A switched-off object with the effect and a smoke particle of its own, as placed in a scene.
    ScaleOnEnableTweenTest()
    {
        object = world.CreateObject("Bench");
        object->SetActive(false);
        smoke = world.CreateObject("Smoke")->AddComponent<platform::ParticleEffect>();
        pop = object->AddComponent<ScaleOnEnableTween>();
        pop->_smokeParticle = smoke;
    }
    float Scale() const { return object->LocalScale().x; }

    platform::SceneObject* object = nullptr;
    platform::ParticleEffect* smoke = nullptr;
    ScaleOnEnableTween* pop = nullptr;
};

TEST_F(ScaleOnEnableTweenTest, SwitchedOn_HiddenForASecond_ThenGrowsWithSmokeTo1In0_2Seconds)
{
    object->SetActive(true);
    EXPECT_TRUE(Near(object->LocalScale(), glm::vec3(0.0f))) << "hidden at once";

    Frames(kDelayFrames - 2);
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(smoke->IsPlaying()) << "no smoke during the delay";
    Frames(3);
    EXPECT_TRUE(smoke->IsPlaying()) << "the smoke starts with the growth";
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 1.0f);

    Frames(kGrowFrames);
    EXPECT_TRUE(Near(object->LocalScale(), glm::vec3(1.0f)));
}

TEST_F(ScaleOnEnableTweenTest, SwitchedOffAndOnWithinTheDelay_TheDelayStartsAgain)
{
    object->SetActive(true);
    Frames(kDelayFrames / 2);
    object->SetActive(false);
    object->SetActive(true);

    Frames(kDelayFrames - 2); // 1.5 s after the first switch-on
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_FALSE(smoke->IsPlaying());
    Frames(2 + kGrowFrames + 1);
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_TRUE(Near(object->LocalScale(), glm::vec3(1.0f)));
}

TEST_F(ScaleOnEnableTweenTest, SwitchedOnAgainAfterItPopped_PopsAgainFromNothing)
{
    object->SetActive(true);
    Frames(kDelayFrames + kGrowFrames + 60); // the puffs are gone too
    ASSERT_TRUE(Near(object->LocalScale(), glm::vec3(1.0f)));
    ASSERT_FALSE(smoke->IsPlaying());

    object->SetActive(false);
    Frames(1);
    object->SetActive(true);
    EXPECT_EQ(Scale(), 0.0f);
    Frames(kDelayFrames + kGrowFrames + 1);
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_TRUE(Near(object->LocalScale(), glm::vec3(1.0f)));
}

TEST_F(ScaleOnEnableTweenTest, WithoutSmokeOrWithItsSmokeGone_StillPops)
{
    world.Destroy(&smoke->Owner());
    Frames(1);
    object->SetActive(true);
    Frames(kDelayFrames + kGrowFrames + 1);
    EXPECT_TRUE(Near(object->LocalScale(), glm::vec3(1.0f)));
}

TEST_F(ScaleOnEnableTweenTest, RemovedBeforeThePopEnds_TheObjectIsLeftAtFullSizeWithoutSmoke)
{
    object->SetActive(true);
    Frames(10);
    world.Destroy(pop);
    Frames(1);
    EXPECT_TRUE(Near(object->LocalScale(), glm::vec3(1.0f))) << "not left invisible";
    Frames(kDelayFrames + kGrowFrames);
    EXPECT_TRUE(Near(object->LocalScale(), glm::vec3(1.0f)));
    EXPECT_FALSE(smoke->IsPlaying());
}

} // namespace
} // namespace Game::testing
