// The rooms' repeated pieces as a level names them: each copy of a trough, a pond or a toilet
// stall works through its own parts, never through another copy's or the template's.
#include <gtest/gtest.h>

#include <string>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/level/GameLevelCatalogue.h"
#include "game/zoo/AviaryObject.h"
#include "game/zoo/FittingTemplates.h"
#include "game/zoo/Toilet.h"

namespace Game {
namespace {

class FittingTemplatesTest : public ::testing::Test {
protected:
    // Looks the template up twice to check that the second call returns the same object, then
    // makes a copy of it under the given name. The copy keeps its parts as children, so the tests
    // can compare a component's references with what FindChild gives on that same copy.
    platform::SceneObject* Copy(std::string_view name, const char* as)
    {
        platform::SceneObject* templ = GameLevelCatalogue().findTemplate(world, name);
        EXPECT_NE(templ, nullptr);
        EXPECT_EQ(GameLevelCatalogue().findTemplate(world, name), templ) << "built once";
        platform::SceneObject* copy = world.Instantiate(*templ, platform::InstantiateOptions{});
        copy->SetName(as);
        return copy;
    }

    platform::Engine engine{platform::EngineSettings{}};
    // Refers into engine, so engine has to be declared first.
    platform::World& world = engine.GetWorld();
};

TEST_F(FittingTemplatesTest, ATroughOrPondCopy_SwitchesItsOwnLooks_FromItsOwnSquare)
{
    for (std::string_view name : {kTroughTemplate, kPondTemplate}) {
        SCOPED_TRACE(std::string(name));
        platform::SceneObject* first = Copy(name, "First");
        platform::SceneObject* second = Copy(name, "Second");
        // Both copies are checked, since references that still led to the template or to the other
        // copy would differ from this copy's own children.
        for (platform::SceneObject* copy : {first, second}) {
            const auto* cleanable = copy->GetComponent<AviaryObject>();
            ASSERT_NE(cleanable, nullptr);
            // The sizes are asserted before index 0 is read, so an empty list ends the test
            // instead of reading past its end.
            ASSERT_EQ(cleanable->_clean.size(), 1u);
            ASSERT_EQ(cleanable->_dirty.size(), 1u);
            EXPECT_EQ(cleanable->_clean[0].Get(), copy->FindChild("Clean"));
            EXPECT_EQ(cleanable->_dirty[0].Get(), copy->FindChild("Dirty"));
            EXPECT_EQ(&cleanable->TriggerZone->Owner(), copy->FindChild("Zone")->FindChild("Volume"));
            EXPECT_NEAR(copy->FindChild("Zone")->LocalPosition().z, -kCleanZoneOffset, 1e-6f);
        }
        // Only the second copy changes state. If the two shared their Clean and Dirty objects, the
        // first would change its look as well and the last two checks would fail.
        second->GetComponent<AviaryObject>()->SetState(EAviaryObjectState::Dirty);
        EXPECT_TRUE(second->FindChild("Dirty")->ActiveSelf());
        EXPECT_FALSE(second->FindChild("Clean")->ActiveSelf());
        EXPECT_FALSE(first->FindChild("Dirty")->ActiveSelf()) << "the other copy stays clean";
        EXPECT_TRUE(first->FindChild("Clean")->ActiveSelf());
    }
}

TEST_F(FittingTemplatesTest, AToiletStallCopy_HasItsOwnDoorSeatMarkerAndPaperSquare)
{
    platform::SceneObject* first = Copy(kToiletTemplate, "Toilet_1");
    platform::SceneObject* second = Copy(kToiletTemplate, "Toilet_2");
    // Two copies are made before either is checked, so a reference that a later copy took over
    // from an earlier one would show.
    for (platform::SceneObject* copy : {first, second}) {
        SCOPED_TRACE(copy->Name());
        const auto* toilet = copy->GetComponent<Toilet>();
        ASSERT_NE(toilet, nullptr);
        EXPECT_EQ(toilet->_door.Get(), copy->FindChild("Door"));
        EXPECT_EQ(toilet->_customerSitPoint.Get(), copy->FindChild("Seat"));
        EXPECT_EQ(toilet->_uiPointer.Get(), copy->FindChild("Marker"));
        EXPECT_EQ(&toilet->TriggerZone->Owner(), copy->FindChild("PaperZone")->FindChild("Volume"));
        // The marker has to be a child of the volume's object: switching that object off then
        // hides the marker with it.
        EXPECT_NE(toilet->TriggerZone->Owner().FindChild("FloorMarker"), nullptr) << "the square pops with the volume";
        // A fresh toilet needs paper: its square is up.
        EXPECT_EQ(toilet->State(), EToiletState::NeedPaper);
        EXPECT_TRUE(toilet->TriggerZone->Owner().ActiveSelf());
    }
}

TEST_F(FittingTemplatesTest, OtherNames_AreNoFittings)
{
    // An unknown name gives null and is no error, so a caller can go on to ask elsewhere.
    EXPECT_EQ(FindOrBuildFittingTemplate(world, "Trough"), nullptr) << "a model's name, not a template's";
    EXPECT_EQ(FindOrBuildFittingTemplate(world, "Toilet"), nullptr);
}

} // namespace
} // namespace Game
