/*
 * Fetches each customer template through the level catalogue, checks that it carries the agent,
 * driver and animated figure a visitor needs, and collects the shirt colours to show that no two
 * outfits share one.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <set>
#include <string>

#include "anim/Animator.h"
#include "anim/CharacterPose.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/level/GameLevelCatalogue.h"
#include "game/level/LevelFile.h"
#include "game/zoo/Customer.h"
#include "game/zoo/CustomerTemplates.h"
#include "nav/NavMeshAgent.h"
#include "render/MeshRenderer.h"

namespace Game {
namespace {

TEST(CustomerTemplatesTest, EachOutfitIsALevelTemplate_AWalkingVisitorWithItsDriverAndAnimatedFigure)
{
    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    // A set keeps equal colours once, so two outfits alike would leave it smaller than the list of
    // templates.
    std::set<std::string> shirts;
    for (const std::string_view name : kCustomerTemplates) {
        SCOPED_TRACE(std::string(name));
        platform::SceneObject* tmpl = GameLevelCatalogue().findTemplate(world, name);
        ASSERT_NE(tmpl, nullptr);
        EXPECT_EQ(tmpl->Name(), name);
        // Asking again must return the same object and not a second build.
        EXPECT_EQ(GameLevelCatalogue().findTemplate(world, name), tmpl) << "built once";
        const auto* agent = tmpl->GetComponent<platform::NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        EXPECT_GT(agent->speed, 0.0f);
        EXPECT_GT(agent->radius, 0.2f);
        EXPECT_NE(tmpl->GetComponent<CustomerAnimatorController>(), nullptr);
        EXPECT_NE(tmpl->GetComponent<Customer>(), nullptr);
        const platform::SceneObject* figure = tmpl->FindChild("Figure");
        ASSERT_NE(figure, nullptr);
        EXPECT_NE(figure->GetComponent<platform::Animator>(), nullptr);
        EXPECT_NE(figure->GetComponent<platform::CharacterPose>(), nullptr);
        // The renderer sits at or below the Body joint; true lets the search reach inactive
        // objects as well.
        const glm::vec4 shirt = figure->FindChild("Body")->GetComponentInChildren<platform::MeshRenderer>(true)->color;
        // The colour is turned into text because a glm vector has no ordering for std::set; alpha
        // is left out, so two shirts differing only in that would count as alike.
        shirts.insert(fmt::format("{},{},{}", shirt.r, shirt.g, shirt.b));
    }
    EXPECT_EQ(shirts.size(), kCustomerTemplates.size()) << "no two outfits alike";
    // A name outside the customer list gives null.
    EXPECT_EQ(FindOrBuildCustomerTemplate(world, "Player"), nullptr);
}

} // namespace
} // namespace Game
