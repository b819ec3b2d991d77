/*
 * Exercises the animator's parameters: values set by name or by prepared id, read back, and copied
 * along with an object. Each test gets its own engine and world and puts an Animator on an object
 * there. No frame is run, so a value must be readable as soon as it is set. Bools and floats live
 * in one set of parameters, where an unset one reads false and zero, and HasParameter tells that
 * apart from a stored false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"

namespace platform {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // Declared before the world, which is a reference into this engine.
    Engine engine{EngineSettings{}};
    World& world = engine.GetWorld();
};

TEST_F(AnimatorTest, UnknownNames_ReadFalseAndZero)
{
    Animator* animator = world.CreateObject("Figure")->AddComponent<Animator>();
    EXPECT_FALSE(animator->GetBool("Carrying"));
    EXPECT_EQ(animator->GetFloat("MoveState"), 0.0f);
    // Asked after the reads, so it also shows that reading an unknown name does not create it.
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
    // The copy starts with the template's values but keeps its own: a change to one visitor must
    // not show on the template.
    copied->SetBool("Happy", true);
    EXPECT_FALSE(animator->GetBool("Happy"));
}

// Every frame's calls go by prepared id; scripts and tests go by name. Both must reach one
// parameter, whichever way it was set.
TEST_F(AnimatorTest, PreparedIds_ReachTheSameParametersAsTheirNames)
{
    Animator* animator = world.CreateObject("Figure")->AddComponent<Animator>();
    // Being constexpr, the ids are worked out at compile time, which is what lets the
    // static_asserts compare them.
    constexpr AnimatorParameterId moveState = Animator::ParameterId("MoveState");
    constexpr AnimatorParameterId carrying = Animator::ParameterId("Carrying");
    static_assert(moveState == Animator::ParameterId("MoveState"), "an id is the same wherever it is prepared");
    static_assert(!(moveState == carrying));

    EXPECT_FALSE(animator->HasParameter(moveState)); // unknown: unset, false and zero, as by name
    EXPECT_FALSE(animator->GetBool(carrying));
    EXPECT_EQ(animator->GetFloat(moveState), 0.0f);

    // One parameter is set by id and read by name, the other the opposite way round, so both
    // directions are covered.
    animator->SetFloat(moveState, 0.75f);
    animator->SetBool("Carrying", true);
    EXPECT_EQ(animator->GetFloat("MoveState"), 0.75f);
    EXPECT_TRUE(animator->HasParameter("MoveState"));
    EXPECT_TRUE(animator->GetBool(carrying));
    EXPECT_TRUE(animator->HasParameter(carrying));

    animator->SetBool(carrying, false); // overwrites the one set by name, adds no second
    EXPECT_FALSE(animator->GetBool("Carrying"));
    animator->SetFloat("MoveState", 0.25f);
    EXPECT_EQ(animator->GetFloat(moveState), 0.25f);

    // Other names, another spelling included, stay apart.
    const std::vector<std::string> names = {"carrying", "MoveState ", "Happy", "Clapping", "Sitting", "Moving",
                                            "Jumping", "AnimOffset", "Interacting", ""};
    for (const std::string& name : names) {
        // Checked before the write, so a name that shared a parameter with an earlier one would
        // already read as set and fail here.
        EXPECT_FALSE(animator->HasParameter(Animator::ParameterId(name))) << "'" << name << "'";
        animator->SetFloat(name, 2.0f);
    }
    // A 2.0 that had landed on either original parameter would show here, as a changed 0.25 or as
    // a true.
    EXPECT_EQ(animator->GetFloat(moveState), 0.25f);
    EXPECT_FALSE(animator->GetBool(carrying));
    for (const std::string& name : names) EXPECT_EQ(animator->GetFloat(Animator::ParameterId(name)), 2.0f) << name;
}

} // namespace
} // namespace platform
