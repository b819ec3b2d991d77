// The wallet's counter: the amount in short form from its first frame, a pulse to 1.3 and back
// on every change that restarts from 1 when interrupted, and the counter on the gameplay page.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec3.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/economy/MoneyCounter.h"
#include "game/economy/MoneyManager.h"
#include "game/economy/MoneyView.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace Game::testing {
namespace {

// Drives a money counter through a real wallet and real frames. The constructor builds the wallet,
// a canvas and the counter on it, then keeps pointers to the view and to the text it writes. Tests
// change the wallet, and the view, listening to the wallet's change event, updates the text and
// starts a pulse on the text's object. The text can be checked right after a change, while the
// pulse needs frames to advance. The view's first frame also starts a pulse, so the pulse tests
// let it run out first.
class MoneyViewTest : public ::testing::Test {
protected:
    MoneyViewTest()
    {
        wallet = world.CreateObject("Wallet")->AddComponent<MoneyManager>();
        // Set before the counter exists, so the first text comes from reading the wallet and not
        // from a change event.
        wallet->SetMoney(1500);
        platform::SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::SceneObject& counter = AddMoneyCounter(world, *canvas);
        view = counter.GetComponent<MoneyView>();
        label = view->_countDisplay.Get();
    }

    // Reads the label's own object, which is what the pulse scales, not the counter's root.
    float Scale() const { return label->Owner().LocalScale().x; }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    MoneyManager* wallet = nullptr;
    MoneyView* view = nullptr;
    platform::Text* label = nullptr;
};

TEST_F(MoneyViewTest, FromItsFirstFrame_ShowsTheAmountInShortForm_AndFollowsEveryChange)
{
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "") << "nothing before its first frame";
    engine.Frame();
    EXPECT_EQ(label->text, "1.5k");
    // No frame runs between a change and its check, so the text must be updated inside the
    // wallet's call. 1500 + 499 = 1999 is rounded to one decimal, giving 2.0k and not 1.9k.
    wallet->AddMoney(499);
    EXPECT_EQ(label->text, "2.0k");
    ASSERT_TRUE(wallet->TryTakeMoney(1999));
    EXPECT_EQ(label->text, "0");
    // The short form isn't applied below zero: -5000 is written out in full.
    wallet->AddMoney(-5000);
    EXPECT_EQ(label->text, "-5000");
}

TEST_F(MoneyViewTest, AChange_PulsesTheLabelTo13AndBackWithinATenthEachWay)
{
    Frames(20); // the first frame's pulse is over
    ASSERT_FLOAT_EQ(Scale(), 1.0f);
    wallet->AddMoney(1);
    float largest = 1.0f;
    // Twelve frames are 0.2 s at 60 frames a second: six up and six down. The largest scale is
    // tracked over all of them, so an overshoot between the two checked frames would show as well.
    for (int frame = 1; frame <= 12; ++frame) {
        engine.Frame();
        largest = std::max(largest, Scale());
        if (frame == 6) {
            EXPECT_NEAR(Scale(), 1.3f, 1e-4f) << "at the top after 0.1 s";
        }
    }
    EXPECT_NEAR(largest, 1.3f, 1e-4f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f) << "back after 0.2 s";
    EXPECT_NEAR(label->Owner().LocalScale().z, 1.0f, 1e-4f);
}

TEST_F(MoneyViewTest, ASecondChangeWithinTheTenth_RestartsThePulseFrom1_AndTheLabelNeverStaysEnlarged)
{
    Frames(20);
    wallet->AddMoney(1);
    // Four of the six rising frames, so the next change arrives while the label is still growing.
    Frames(4);
    const float interrupted = Scale();
    ASSERT_GT(interrupted, 1.1f);
    wallet->AddMoney(1);
    engine.Frame();
    EXPECT_LT(Scale(), interrupted) << "the new pulse starts again from 1";
    float largest = Scale();
    // Counts from 2 because the single frame above was the new pulse's first.
    for (int frame = 2; frame <= 12; ++frame) {
        engine.Frame();
        largest = std::max(largest, Scale());
    }
    EXPECT_NEAR(largest, 1.3f, 1e-4f) << "one pulse's height, not two stacked";
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    // Half a second more, in case something left of the interrupted pulse still moves the scale.
    Frames(30);
    EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
}

TEST_F(MoneyViewTest, ADestroyedCounter_StopsListening)
{
    engine.Frame();
    world.Destroy(&view->Owner());
    engine.Frame();
    // The fixture adds no listener to this event itself, so an empty list means the view took its
    // own off.
    EXPECT_FALSE(wallet->OnMoneyCountChanged.HasListeners());
    wallet->AddMoney(10); // would reach a destroyed view
    EXPECT_EQ(wallet->Money(), 1510);
}

TEST_F(MoneyViewTest, WithoutAWallet_TheCounterSaysSoAndShowsNothing)
{
    // The fixture's wallet and counter both go, so the new counter finds no wallet and is the only
    // one left to complain. The fixture's pointers must not be used after the next frame.
    world.Destroy(&wallet->Owner());
    world.Destroy(&view->Owner());
    engine.Frame(); // destruction is carried out at the end of the frame
    platform::SceneObject* canvas = world.CreateObject("OtherCanvas");
    canvas->AddComponent<platform::Canvas>();
    MoneyView* lonely = AddMoneyCounter(world, *canvas).GetComponent<MoneyView>();
    // Two frames with a count of one show that the message isn't repeated every frame.
    Frames(2);
    EXPECT_EQ(lonely->_countDisplay->text, "");
    EXPECT_EQ(engine.Captured().Count("MoneyView on 'OtherCanvas/MoneyCounter': no MoneyManager in the scene"), 1u);
}

TEST_F(MoneyViewTest, TheCounter_SitsInThePagesUpperLeftCorner_WithTheCoinIcon)
{
    const auto* rect = view->Owner().GetComponent<platform::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Equal minimum and maximum anchors pin the counter to a point instead of stretching it; y 1
    // is the top edge.
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(0.0f, 1.0f));
    const platform::SceneObject* coin = view->Owner().FindChild("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetComponent<platform::Image>()->sprite, "icon.coin");
}

} // namespace
} // namespace Game::testing
