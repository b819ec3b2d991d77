// The staff bots' templates: each a walking, animated robot of its own look, and a level places
// one by naming it and setting its fields.
#include <gtest/gtest.h>

#include <string>

#include "anim/Animator.h"
#include "anim/CharacterPose.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/level/GameLevelCatalogue.h"
#include "game/level/LevelFixtures.h"
#include "game/level/LevelLoader.h"
#include "game/player/Inventory.h"
#include "game/zoo/BotTemplates.h"
#include "game/zoo/Cleaner.h"
#include "game/zoo/Porter.h"
#include "nav/NavMeshAgent.h"
#include "render/MeshRenderer.h"

namespace Game::testing {
namespace {

// Each template is fetched through the catalogue and checked for the parts the bot's code leans
// on, then the two are compared with each other. The ASSERT checks stop the test before a null
// pointer would be followed.
TEST(BotTemplatesTest, EachBotIsALevelTemplate_AWalkingRobotWithItsDriverItsLevelAndItsLook)
{
    // A fresh engine for the test, so its world holds no template that another test has built or
    // changed.
    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    const struct {
        std::string_view name;
        const char* model;
    } cases[] = {{kCleanerTemplate, "CleanerBot"}, {kPorterTemplate, "PorterBot"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        platform::SceneObject* tmpl = GameLevelCatalogue().findTemplate(world, c.name);
        ASSERT_NE(tmpl, nullptr);
        // The second lookup must give the very same object. PlaceBot looks the template up again
        // by name, so fields set on it beforehand, such as its upgrade zones, would be lost if
        // each lookup built a new one.
        EXPECT_EQ(GameLevelCatalogue().findTemplate(world, c.name), tmpl) << "built once";
        const auto* agent = tmpl->GetComponent<platform::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_GT(agent->radius, 0.2f);
        EXPECT_NE(tmpl->GetComponent<CustomerAnimatorController>(), nullptr);
        const platform::SceneObject* model = tmpl->FindChild(c.model);
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->GetComponent<platform::Animator>(), nullptr);
        EXPECT_NE(model->GetComponent<platform::CharacterPose>(), nullptr);
        // The joints are found by name, so renaming one in the template has to go along with
        // whatever poses it.
        for (const char* joint : {"Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}) {
            EXPECT_NE(model->FindChild(joint), nullptr) << joint << ": the walk animation poses it";
        }
    }
    // The loop above has already had both templates built, so here the world can be asked for them
    // directly.
    platform::SceneObject* cleaner = world.FindTemplate(kCleanerTemplate);
    // The driver's reference must lead to the LevelByUpgrades on the same object; the next test
    // checks that a placed copy has a reference to its own.
    EXPECT_EQ(cleaner->GetComponent<Cleaner>()->_levelByUpgrades.Get(), cleaner->GetComponent<LevelByUpgrades>());
    EXPECT_NE(cleaner->FindChild("CleanerBot")->FindChild("RightArm")->FindChild("Mop"), nullptr);
    platform::SceneObject* porter = world.FindTemplate(kPorterTemplate);
    EXPECT_EQ(porter->GetComponent<Porter>()->_levelByUpgrades.Get(), porter->GetComponent<LevelByUpgrades>());
    const platform::SceneObject* basket = porter->FindChild("PorterBot")->FindChild("Body")->FindChild("Basket");
    ASSERT_NE(basket, nullptr);
    EXPECT_EQ(porter->GetComponent<Inventory>()->_itemsContainer.Get(), basket) << "rolls stack in the basket";

    // Both bots keep their stripe at the same path below the model, so only the model's name
    // differs between the calls.
    const auto stripe = [](const platform::SceneObject& bot, const char* model) {
        return bot.FindChild(model)->FindChild("Body")->FindChild("Stripe")->GetComponent<platform::MeshRenderer>()->color;
    };
    EXPECT_NE(stripe(*cleaner, "CleanerBot"), stripe(*porter, "PorterBot")) << "told apart at a glance";
    // A name that is not a bot's gives null, and no template is made up for it.
    EXPECT_EQ(FindOrBuildBotTemplate(world, "Player"), nullptr);
}

// A level text goes through the real loader and catalogue, and the built components are read back.
// The last part feeds in one wrong field name and expects the whole load to be refused.
TEST(BotTemplatesTest, ALevelPlacesEachBot_ByItsLookAndFields)
{
    // The checks below find objects by their place in this list: Aviary_1 is 1, Cleaner is 3,
    // Porter is 4. An object added in between shifts those numbers.
    const std::string text = Level({
        Object("Zoo", ""),
        Object("Aviary_1", "Zoo", Components(R"({"type": "Aviary"})")),
        Object("CleanerUpgrade", "Zoo", Components(R"({"type": "UpgradeZone"})")),
        Object("Cleaner", "Zoo", R"(, "look": {"template": "Cleaner", "fields": {
            "Cleaner": {"_rooms": ["Zoo/Aviary_1"], "_stats": [{"MoveSpeed": 3, "InteractDuration": 1.5}, {"MoveSpeed": 4}]},
            "LevelByUpgrades": {"_upgradesZones": ["Zoo/CleanerUpgrade"]}}})"),
        Object("Porter", "Zoo", R"(, "look": {"template": "Porter", "fields": {
            "Porter": {"_stats": [{"MoveSpeed": 2.5, "InventoryCapacity": 2}]}}})"),
    });
    // The text is handed over directly; the file name serves as the prefix of error messages, as
    // the last check shows.
    const LevelLoad load = LoadLevel("f.json", text, GameLevelCatalogue());
    ASSERT_TRUE(load.level) << load.error;
    const BuiltLevel& built = load.level->Built();

    const platform::SceneObject& cleanerObject = *built.objects[3].object;
    const Cleaner& cleaner = *cleanerObject.GetComponent<Cleaner>();
    ASSERT_EQ(cleaner._rooms.size(), 1u);
    // The path "Zoo/Aviary_1" in the level text has become a reference to the component on that
    // object.
    EXPECT_EQ(cleaner._rooms[0].Get(), built.objects[1].object->GetComponent<Aviary>());
    ASSERT_EQ(cleaner._stats.size(), 2u);
    EXPECT_FLOAT_EQ(cleaner._stats[0].InteractDuration, 1.5f);
    EXPECT_FLOAT_EQ(cleaner._stats[1].MoveSpeed, 4.0f);
    // The second row names only MoveSpeed, so its InteractDuration is the default 1.0 and not the
    // 1.5 of the row before.
    EXPECT_FLOAT_EQ(cleaner._stats[1].InteractDuration, 1.0f) << "a member left out keeps its default";
    EXPECT_EQ(cleaner._levelByUpgrades.Get(), cleanerObject.GetComponent<LevelByUpgrades>()) << "its own copy's level";
    EXPECT_EQ(cleanerObject.GetComponent<LevelByUpgrades>()->_upgradesZones.size(), 1u);

    const Porter& porter = *built.objects[4].object->GetComponent<Porter>();
    ASSERT_EQ(porter._stats.size(), 1u);
    EXPECT_EQ(porter._stats[0].InventoryCapacity, 2);

    // Row 0 is well formed and row 1 has a name the struct lacks, so the message must point at
    // index 1 and give the full path down to the field.
    const LevelLoad bad = LoadLevel("f.json", Level({Object("Porter", "", R"(, "look": {"template": "Porter", "fields": {
            "Porter": {"_stats": [{"MoveSpeed": 2}, {"Capacity": 2}]}}})")}), GameLevelCatalogue());
    EXPECT_FALSE(bad.level);
    EXPECT_EQ(bad.error, "f.json: Porter: look.fields.Porter._stats[1].Capacity: no such field on StatsByLevel");
}

} // namespace
} // namespace Game::testing
