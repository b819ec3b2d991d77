// The inventory's events drive the carrier's feedback: with the game's own sound library and
// vibration set-up, a carrier that answers each change as the player does ("TakeItem" with a
// light pulse) hears and feels every item added or taken, and nothing for a refused change.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "PlayerFixture.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "framework/haptics/VibroManager.h"
#include "framework/sfx/SFXManager.h"
#include "game/GameSetup.h"
#include "game/player/Inventory.h"

namespace Game::testing {
namespace {

// Answers the inventory's changes the way the player's inventory feedback does.
class FeedbackCarrier : public platform::ComponentOf<FeedbackCarrier> {
protected:
    void OnCreated() override
    {
        // The result is used unchecked, so the object must have its Inventory before this
        // component is added. The fixture adds them in that order.
        Inventory* inventory = Owner().GetComponent<Inventory>();
        inventory->OnAdd.Add(this, &FeedbackCarrier::PlayInventorySound);
        inventory->OnRemove.Add(this, &FeedbackCarrier::PlayInventorySound);
    }

private:
    // Adding and removing share this handler, which is why the tests can count both kinds of
    // change with one sound name and one pulse preset.
    void PlayInventorySound()
    {
        Tovrin::SFXManager::Instance()->Play("TakeItem", true);
        Tovrin::VibroManager::Instance()->Call(Tovrin::VibroType::ImpactLight);
    }
};

platform::EngineSettings GameAssets()
{
    platform::EngineSettings settings;
    // Three levels up from tests/game/player is the directory that holds assets. Moving this file
    // to another depth means changing the number of steps.
    settings.assetsDir = std::filesystem::path(__FILE__).parent_path() / "../../../assets";
    return settings;
}

class InventoryFeedbackTest : public ::testing::Test {
protected:
    InventoryFeedbackTest()
    {
        RegisterGameResources(engine);
        _template = world.CreateTemplate("Roll");
        _template->AddComponent<Item>()->SetType(EItemType::ToiletPapper);
        platform::SceneObject* carrier = world.CreateObject("Player");
        world.CreateObject("Stack", carrier);
        inventory = carrier->AddComponent<Inventory>();
        // The container is linked before any item is added. An Inventory without one stacks on the
        // carrier itself and logs an error.
        inventory->_itemsContainer = carrier->FindChild("Stack");
        carrier->AddComponent<FeedbackCarrier>();
    }

    Item* NewRoll() { return world.Instantiate(*_template)->GetComponent<Item>(); }
    int Sounds() const { return Tovrin::SFXManager::Instance()->StartedCount("TakeItem"); }
    // Light pulses, each with the frame it was played in.
    std::vector<int64_t> PulseFrames()
    {
        std::vector<int64_t> frames;
        for (const platform::HapticPulse& pulse : engine.GetHaptics().Played()) {
            // The check sits inside the helper, so a pulse of any other preset fails whichever
            // test asks for the list, even if the number of pulses is right.
            EXPECT_EQ(pulse.preset, platform::HapticPreset::LightImpact);
            frames.push_back(pulse.frame);
        }
        return frames;
    }

    // Members are initialised in the order they are declared, so the engine must stay above the
    // world reference taken from it.
    platform::Engine engine{GameAssets()};
    platform::World& world = engine.GetWorld();
    Inventory* inventory = nullptr;

private:
    platform::SceneObject* _template = nullptr;
};

TEST_F(InventoryFeedbackTest, TwoItemsInOneFrame_TwoSoundsAndTwoPulsesInThatFrame)
{
    // Asserted first so that a sound missing from the library is reported as such and not as a
    // puzzling count of zero further down.
    ASSERT_NE(Tovrin::SFXManager::Instance()->Find("TakeItem"), nullptr) << "the game's library has the sound";
    engine.Frame();
    // No frame runs between the two adds, so both pulses must carry the same frame number. Two of
    // each are expected: changes in one frame are not merged into a single sound or pulse.
    inventory->AddItem(NewRoll());
    inventory->AddItem(NewRoll());

    EXPECT_EQ(Sounds(), 2);
    const std::vector<int64_t> frames = PulseFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(InventoryFeedbackTest, EveryChangeSoundsAndPulsesOnce_ARefusedChangeNeither)
{
    // Three rolls fill the stack to its default capacity, which the first step below relies on for
    // its refusal.
    for (int i = 0; i < 3; ++i) inventory->AddItem(NewRoll());
    ASSERT_EQ(Sounds(), 3);
    ASSERT_EQ(PulseFrames().size(), 3u);

    struct Step {
        const char* name;
        std::function<bool()> change; // true when something was added or taken
        bool changes;                 // expected
    };
    Inventory& inv = *inventory;
    // The steps share one inventory and depend on their order. The count goes 3, 3, 3, 2, 3, 2, 1,
    // 0, 0, 0. "A roll added again" finds room only because the step before took one, and the last
    // two need the stack emptied by then.
    const std::vector<Step> steps = {
        {"a fourth roll on a full stack", [&] { inv.AddItem(NewRoll()); return inv.Count() == 4; }, false},
        {"a type not held", [&] { return inv.TryGetItem(EItemType::None) != nullptr; }, false},
        {"a roll by type", [&] { return inv.TryGetItem(EItemType::ToiletPapper) != nullptr; }, true},
        {"a roll added again", [&] { inv.AddItem(NewRoll()); return inv.Count() == 3; }, true},
        {"the top", [&] { return inv.TryGetLastItem() != nullptr; }, true},
        {"the next", [&] { return inv.TryGetLastItem() != nullptr; }, true},
        {"the last", [&] { return inv.TryGetLastItem() != nullptr; }, true},
        {"the top of an empty stack", [&] { return inv.TryGetLastItem() != nullptr; }, false},
        {"by type from an empty stack", [&] { return inv.TryGetItem(EItemType::ToiletPapper) != nullptr; }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Both readings are taken anew for each step, so the checks compare only what this step
        // caused and not the total since the start.
        const int soundsBefore = Sounds();
        const size_t pulsesBefore = PulseFrames().size();
        // This comparison is also what performs the change. It has to stay between the readings
        // before and after, and must run once per step.
        EXPECT_EQ(step.change(), step.changes);
        EXPECT_EQ(Sounds() - soundsBefore, step.changes ? 1 : 0);
        EXPECT_EQ(PulseFrames().size() - pulsesBefore, step.changes ? 1u : 0u);
        // Moves on a frame so that the next step's feedback does not fall into the same frame as
        // this one's.
        engine.Frame();
    }
}

} // namespace
} // namespace Game::testing
