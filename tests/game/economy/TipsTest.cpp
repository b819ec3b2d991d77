// A tip in an aviary: the player's touch collects it once (money at once, sound, soft pulse,
// then it flies onto the player shrinking and is gone with OnTaken); a visitor's touch does not.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <cstdint>
#include <vector>

#include "core/SceneObject.h"
#include "core/World.h"
#include "framework/sfx/SFXManager.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/Tips.h"
#include "game/player/PlayerFixture.h" // Near, kTweenFrames
#include "game/player/WalkingPlayerFixture.h"
#include "physics/CharacterController.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace Game::testing {
namespace {

// The tip lies at x 5 on the ground, a falling body with a trigger ball; the player comes from
// the left.
class TipsTest : public WalkingPlayerTest {
protected:
    // Builds the tip by hand: a body, a trigger ball and the component, worth 7 against a wallet
    // of 100, so one collection gives 107. The listener notes the frame and whether the object
    // still exists during the event itself, because the tip can't be asked once it is gone.
    TipsTest()
    {
        wallet = world.CreateObject("Wallet")->AddComponent<MoneyManager>();
        wallet->SetMoney(100);
        platform::SceneObject* object = world.CreateObject("Tip");
        object->SetPosition({5.0f, 0.3f, 0.0f});
        body = object->AddComponent<platform::Rigidbody>();
        auto* ball = object->AddComponent<platform::SphereCollider>();
        ball->isTrigger = true;
        ball->radius = 0.3f;
        tip = object->AddComponent<Tips>();
        tip->_tipsCount = 7;
        tip->OnTaken.Add([this](Tips& taken) {
            takenCalls.push_back(&taken);
            takenFrame = FrameNow();
            takenWhileAlive = !taken.Owner().IsDestroyed();
        });
    }

    int GiveMoneySounds() { return Tovrin::SFXManager::Instance()->StartedCount(Tips::kSound); }

    MoneyManager* wallet = nullptr;
    platform::Rigidbody* body = nullptr;
    Tips* tip = nullptr;
    // Kept as a list so that a second event would show. The pointers are only compared, since the
    // tips behind them may already be destroyed.
    std::vector<Tips*> takenCalls;
    bool takenWhileAlive = false;
    int64_t takenFrame = 0;
};

TEST_F(TipsTest, ThePlayersTouch_PaysAtOnce_AndTheTipFliesOntoThePlayerAndGoes)
{
    // Taken while the tip exists; after its flight only this Ref can be asked about it.
    const platform::Ref<platform::SceneObject> tipObject = &tip->Owner();
    int64_t paidFrame = -1;
    // Has to be attached before the walk, because the payment happens during it.
    wallet->OnMoneyAdd.Add([&] { paidFrame = FrameNow(); });
    // The ball reaches from 4.7 to 5.3, so at 4.3 it is the capsule's width that makes the
    // contact.
    WalkRightTo(4.3f);
    ASSERT_TRUE(tip->IsTaken()) << "the capsule reached the ball";
    EXPECT_EQ(wallet->Money(), 107);
    EXPECT_EQ(GiveMoneySounds(), 1);
    EXPECT_EQ(PulseFrames(platform::HapticPreset::SoftImpact).size(), 1u);
    // A kinematic body is no longer moved by gravity, which would otherwise pull against the
    // flight.
    EXPECT_TRUE(body->isKinematic);
    // As the player's child, the tip keeps up with a player who walks on during the flight.
    EXPECT_EQ(tip->Owner().Parent(), &player->Owner());
    EXPECT_FALSE(tip->Owner().GetComponent<platform::SphereCollider>()->Enabled()) << "it can't be collected twice";

    StopHere();
    // Half a second, enough for the 0.4 s flight to end and the object to be destroyed.
    Frames(30);
    ASSERT_EQ(takenCalls.size(), 1u);
    EXPECT_NEAR(static_cast<double>(takenFrame - paidFrame), kTweenFrames, 1.0) << "when the 0.4 s shrink ends";
    EXPECT_EQ(takenCalls.front(), tip);
    EXPECT_TRUE(takenWhileAlive) << "raised just before the tip goes";
    EXPECT_FALSE(tipObject.IsAlive());
    EXPECT_EQ(wallet->Money(), 107) << "paid once";
    EXPECT_EQ(GiveMoneySounds(), 1);
}

TEST_F(TipsTest, OnItsWay_TheTipLandsAboveThePlayerShrunkTo03)
{
    // Starts at values that neither check accepts, so the test fails if the event is never raised.
    glm::vec3 landed{-1.0f};
    glm::vec3 shrunk{-1.0f};
    // The final position and scale exist only during this event, so they are copied out here. It
    // runs beside the fixture's own listener.
    tip->OnTaken.Add([&](Tips& taken) {
        landed = taken.Owner().LocalPosition();
        shrunk = taken.Owner().LocalScale();
    });
    WalkRightTo(4.3f);
    StopHere();
    Frames(30);
    // Local coordinates make the result independent of where the player stopped: one unit above
    // the player's origin.
    EXPECT_TRUE(Near(landed, {0.0f, 1.0f, 0.0f})) << "in the player's space";
    EXPECT_TRUE(Near(shrunk, glm::vec3(0.3f)));
}

TEST_F(TipsTest, AVisitorsTouch_CollectsNothing)
{
    platform::SceneObject* visitor = world.CreateObject("Visitor");
    // Starts on the far side of the tip from the player, who stays where the fixture put them and
    // so can't be the one who collects it.
    visitor->SetPosition({8.0f, 0.0f, 0.0f});
    auto* capsule = visitor->AddComponent<platform::CharacterController>();
    Frames(2);
    // Sixty steps of 0.1 cover 6 units, from x 8 to about 2, which crosses the tip at 5. The ball
    // is a trigger and doesn't block the way.
    for (int step = 0; step < 60; ++step) {
        capsule->Move({-0.1f, 0.0f, 0.0f});
        engine.Frame();
    }
    ASSERT_LT(visitor->Position().x, 4.0f) << "walked right through the tip";
    EXPECT_FALSE(tip->IsTaken());
    EXPECT_EQ(wallet->Money(), 100);
    EXPECT_EQ(GiveMoneySounds(), 0);
    // The ball must stay enabled, or the player could no longer collect the tip after a visitor
    // has passed.
    EXPECT_TRUE(tip->Owner().GetComponent<platform::SphereCollider>()->Enabled());
}

} // namespace
} // namespace Game::testing
