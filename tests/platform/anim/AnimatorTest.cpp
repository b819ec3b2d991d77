/*
 * Checks the Animator as a store of named parameters, without running a frame. Values are set and
 * read back by exact name, a name that was never set reads as false or zero, and bools and floats
 * can be read as one another. The last test finds an Animator on a child object and shows that a
 * copied character starts with the same values but keeps its own from then on.
 */
#include <gtest/gtest.h>

#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"

namespace platform {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // Must stay above world, which is initialized from it: members are initialized in the order
    // they are declared.
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
};

TEST_F(AnimatorTest, UnknownNames_ReadFalseAndZero)
{
    Animator* animator = world.CreateObject("Figure")->AddComponent<Animator>();
    EXPECT_FALSE(animator->GetBool("Carrying"));
    EXPECT_EQ(animator->GetFloat("MoveState"), 0.0f);
    // Asked after both reads, so this also shows that reading an unknown name does not add it.
    EXPECT_FALSE(animator->HasParameter("Carrying"));
}

TEST_F(AnimatorTest, SetValues_ReadBack_AndOverwrite)
{
    Animator* animator = world.CreateObject("Figure")->AddComponent<Animator>();
    animator->SetBool("Carrying", true);
    animator->SetFloat("MoveState", 0.5f);
    EXPECT_TRUE(animator->GetBool("Carrying"));
    EXPECT_EQ(animator->GetFloat("MoveState"), 0.5f);
    EXPECT_TRUE(animator->HasParameter("Carrying"));
    EXPECT_TRUE(animator->HasParameter("MoveState"));
    // Names are exact: another spelling is another parameter.
    EXPECT_FALSE(animator->HasParameter("carrying"));

    animator->SetBool("Carrying", false);
    animator->SetFloat("MoveState", 1.0f);
    EXPECT_FALSE(animator->GetBool("Carrying"));
    EXPECT_TRUE(animator->HasParameter("Carrying")); // set to false is still set
    EXPECT_EQ(animator->GetFloat("MoveState"), 1.0f);
    // A bool is a number underneath.
    animator->SetBool("Happy", true);
    EXPECT_EQ(animator->GetFloat("Happy"), 1.0f);
}

TEST_F(AnimatorTest, FoundBelowTheCharactersObject_AndCopiedWithItsValues)
{
    SceneObject* character = world.CreateTemplate("Visitor");
    SceneObject* model = world.CreateObject("Model", character);
    Animator* animator = model->AddComponent<Animator>();
    animator->SetFloat("AnimOffset", 0.25f);
    EXPECT_EQ(character->GetComponentInChildren<Animator>(true), animator);

    SceneObject* copy = world.Instantiate(*character);
    Animator* copied = copy->GetComponentInChildren<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, animator);
    EXPECT_EQ(copied->GetFloat("AnimOffset"), 0.25f);
    // Written on the copy alone. The original must not see it, or characters made from one
    // template would change each other's state.
    copied->SetBool("Happy", true);
    EXPECT_FALSE(animator->GetBool("Happy"));
}

} // namespace
} // namespace platform
