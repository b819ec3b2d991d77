/*
 * Plays bursts of smoke in a stepped engine and checks how the puffs move, when they end, where
 * their randomness comes from and how they look when drawn. Most tests put an effect on a new
 * object, call Play, and read the puffs from the component between frames, with nothing drawn. The
 * last one uses the shared drawing fixture and compares the centre pixel with that of the bare
 * wall. Frame counts stand for time at 60 frames a second, so a burst of about 0.8 s is over after
 * 48. Puffs read straight after Play are in their starting state, before a frame has moved them.
 */
#include "WorldRenderFixture.h"

#include <algorithm>

#include "random/Random.h"
#include "render/ParticleEffect.h"
#include "render/RenderLayers.h"
#include "render/RenderSystem.h"

namespace platform::testing {
namespace {

class ParticleEffectTest : public ::testing::Test {
protected:
    // The default place is off the origin, so puffs emitted there instead of at the object would
    // be noticed.
    ParticleEffect* MakeEffect(glm::vec3 position = {1.0f, 0.0f, 2.0f})
    {
        SceneObject* object = world.CreateObject("Smoke");
        object->SetPosition(position);
        return object->AddComponent<ParticleEffect>();
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
};

TEST_F(ParticleEffectTest, PlayEmitsPuffsThatRiseGrowAndFade_ThenEndsAfterAboutEightTenths)
{
    ParticleEffect* smoke = MakeEffect();
    EXPECT_FALSE(smoke->IsPlaying());
    smoke->Play();
    ASSERT_TRUE(smoke->IsPlaying());
    ASSERT_EQ(smoke->Puffs().size(), static_cast<size_t>(smoke->puffCount));
    for (const auto& puff : smoke->Puffs()) {
        EXPECT_LE(glm::distance(puff.position, glm::vec3(1.0f, 0.0f, 2.0f)), smoke->emitRadius + 1e-5f);
    }
    // A copy, since the frames below move the puffs and finally empty the list.
    const ParticleEffect::Puff first = smoke->Puffs().front();

    RunFrames(12); // 0.2 s
    ASSERT_TRUE(smoke->IsPlaying());
    const ParticleEffect::Puff later = smoke->Puffs().front();
    EXPECT_GT(later.position.y, first.position.y + 0.1f);
    EXPECT_GT(smoke->SizeOf(later), smoke->SizeOf(first));

    RunFrames(18); // 0.5 s: fading, all still there
    EXPECT_TRUE(smoke->IsPlaying());
    EXPECT_EQ(smoke->Puffs().size(), static_cast<size_t>(smoke->puffCount));
    for (const auto& puff : smoke->Puffs()) EXPECT_LT(smoke->AlphaOf(puff), 0.5f * smoke->color.a);

    // 12 + 18 + 18 = 48 frames in all since Play.
    RunFrames(18); // 0.8 s
    EXPECT_FALSE(smoke->IsPlaying());
    EXPECT_TRUE(smoke->Puffs().empty());
}

TEST_F(ParticleEffectTest, StopClearsAtOnce_AndPlayDoesNothingWhileSwitchedOff)
{
    ParticleEffect* smoke = MakeEffect();
    smoke->Play();
    smoke->Stop();
    EXPECT_FALSE(smoke->IsPlaying());

    smoke->Play();
    // Switching the object off ends a burst already under way, and Play is then ignored. The
    // component's own switch is tried separately below, with the object active again.
    smoke->Owner().SetActive(false);
    EXPECT_FALSE(smoke->IsPlaying());
    smoke->Play();
    EXPECT_FALSE(smoke->IsPlaying());
    smoke->Owner().SetActive(true);
    smoke->SetEnabled(false);
    smoke->Play();
    EXPECT_FALSE(smoke->IsPlaying());
}

TEST_F(ParticleEffectTest, PuffsMoveWithGameTime)
{
    ParticleEffect* smoke = MakeEffect();
    smoke->Play();
    const glm::vec3 start = smoke->Puffs().front().position;
    engine.GetTime().SetTimeScale(0.0f);
    // Two seconds' worth of frames, more than twice the life of a burst, so an effect running on
    // unscaled time would have ended.
    RunFrames(120);
    ASSERT_TRUE(smoke->IsPlaying());
    EXPECT_EQ(smoke->Puffs().front().position, start);
    engine.GetTime().SetTimeScale(1.0f);
    RunFrames(60);
    EXPECT_FALSE(smoke->IsPlaying());
}

TEST_F(ParticleEffectTest, RandomnessIsItsOwn_SameSeedSamePuffs_EngineSequenceUntouched)
{
    ParticleEffect* a = MakeEffect();
    ParticleEffect* b = MakeEffect();
    Random& random = engine.GetRandom();
    // A copy that advances on its own. If an effect drew from the engine's generator, that one
    // would be ahead of the twin and the last check would fail.
    Random twin = random; // the engine's sequence as it stands

    // Seeds are read when created; these were made with the default.
    a->Play();
    b->Play();
    ParticleEffect* reseeded = [&] {
        SceneObject* object = world.CreateObject("Reseeded");
        // Inactive while the component is added, so that the seed can be set before it is read;
        // activating the object comes last. With the object active from the start, 99 would come
        // too late.
        object->SetActive(false);
        ParticleEffect* effect = object->AddComponent<ParticleEffect>();
        effect->seed = 99;
        object->SetPosition({1.0f, 0.0f, 2.0f});
        object->SetActive(true);
        return effect;
    }();
    reseeded->Play();
    ASSERT_EQ(a->Puffs().size(), b->Puffs().size());
    for (size_t i = 0; i < a->Puffs().size(); ++i) {
        EXPECT_EQ(a->Puffs()[i].position, b->Puffs()[i].position);
        EXPECT_EQ(a->Puffs()[i].velocity, b->Puffs()[i].velocity);
    }
    // Velocities are compared because they do not depend on where the object stands.
    EXPECT_NE(a->Puffs().front().velocity, reseeded->Puffs().front().velocity);
    EXPECT_EQ(random.NextU32(), twin.NextU32());
}

using SmokeDrawing = WorldRenderTest;

TEST_F(SmokeDrawing, PuffsShowSeeThroughOverWhatIsBehind_AndGoWhenTheyEnd)
{
    // Spans z 1 to 5, behind smoke emitted at the origin.
    MakeMesh("Wall", MeshKind::Box, {0.0f, 0.0f, 3.0f}, glm::vec3(4.0f));
    const glm::u8vec4 wall = Centre(Draw());
    ASSERT_TRUE(IsReddish(wall));

    SceneObject* object = world.CreateObject("Smoke");
    ParticleEffect* smoke = object->AddComponent<ParticleEffect>();
    smoke->Play();
    engine.Frame();
    engine.Frame();
    const Picture picture = Draw();
    Keep(picture, "smoke");
    EXPECT_EQ(renderer.LastStats().puffs, smoke->puffCount);
    EXPECT_EQ(renderer.LastStats().drawCalls, 2); // the wall, then every puff at once
    const glm::u8vec4 smoky = Centre(picture);
    // The wall is reddish, so added green can only come from the grey smoke. Opaque grey would
    // bring red and green level, so red staying ahead shows that the smoke is blended.
    EXPECT_GT(smoky.g, wall.g + 40) << "grey smoke in front of the wall";
    EXPECT_GT(smoky.r, smoky.g) << "the wall shows through it";

    // On a layer the camera leaves out, nothing of it shows.
    world.Layers().Add("Hidden", 8);
    object->SetLayer(world.LayerFromName("Hidden"));
    // Every layer but the hidden one, so the wall is still drawn and the pixel must match the bare
    // wall exactly.
    camera->cullingMask = ~MaskOf(world, {"Hidden"});
    EXPECT_EQ(Centre(Draw()), wall);
    EXPECT_EQ(renderer.LastStats().puffs, 0);
    camera->cullingMask = kEverything;

    // One second, past the end of the burst. The mask is back to everything by now, so only the
    // ending can explain the missing puffs.
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_EQ(Centre(Draw()), wall);
    EXPECT_EQ(renderer.LastStats().puffs, 0);
}

} // namespace
} // namespace platform::testing
