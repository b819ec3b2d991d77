// The tutorial's arrow: off until shown, popping in over the spot and bobbing, facing the camera,
// popping out and switching off, and a second Show starting the bob and the pop-in over.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ViewsFixture.h"
#include "game/ui/TutorialArrow.h"

namespace Game::testing {
namespace {

class TutorialArrowTest : public ViewsTest {
protected:
    TutorialArrowTest()
    {
        platform::SceneObject* object = world.CreateObject("TutorialArrow");
        object->SetActive(false);
        model = world.CreateObject("Model", object);
        arrow = object->AddComponent<TutorialArrow>();
        arrow->_arrow = model;
    }
    platform::SceneObject& Self() { return arrow->Owner(); }

    platform::SceneObject* model = nullptr;
    TutorialArrow* arrow = nullptr;
};

TEST_F(TutorialArrowTest, Show_PlacesPopsInAndBobsForEver)
{
    EXPECT_FALSE(Self().ActiveSelf()) << "off until first shown";
    arrow->Show({3.0f, 1.5f, 6.0f});
    EXPECT_TRUE(Self().ActiveSelf());
    EXPECT_EQ(Self().Position(), glm::vec3(3.0f, 1.5f, 6.0f));
    EXPECT_EQ(Self().LocalScale(), glm::vec3(0.0f));

    Frames(30); // 0.5 s: popped in, the model at the top of its bob
    EXPECT_NEAR(Self().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(model->LocalPosition().y, TutorialArrow::kBobHeight, 1e-4f);
    Frames(30); // back down
    EXPECT_NEAR(model->LocalPosition().y, 0.0f, 1e-4f);
    Frames(600);
    EXPECT_TRUE(arrow->ArrowAnim().IsPlaying()) << "the bob loops for ever";
    EXPECT_TRUE(Self().ActiveSelf());
}

TEST_F(TutorialArrowTest, Hide_PopsOutThenSwitchesOff)
{
    arrow->Show({0.0f, 1.0f, 0.0f});
    Frames(40);
    arrow->Hide();
    EXPECT_FALSE(arrow->ArrowAnim().IsPlaying()) << "the bob stops";
    Frames(25); // ease-in-back swells first, then shrinks
    EXPECT_TRUE(Self().ActiveSelf()) << "still popping out";
    EXPECT_LT(Self().LocalScale().x, 0.9f);
    Frames(10);
    EXPECT_FALSE(Self().ActiveSelf());
    EXPECT_NEAR(Self().LocalScale().x, 0.0f, 1e-4f);
}

TEST_F(TutorialArrowTest, ShowTwice_RestartsTheBobFromTheBottomAndThePopInFromNothing)
{
    arrow->Show({0.0f, 1.0f, 0.0f});
    Frames(20);
    ASSERT_GT(model->LocalPosition().y, 0.1f);
    ASSERT_GT(Self().LocalScale().x, 0.5f);
    arrow->Show({4.0f, 1.0f, 2.0f});
    EXPECT_EQ(Self().Position(), glm::vec3(4.0f, 1.0f, 2.0f));
    EXPECT_EQ(model->LocalPosition().y, 0.0f);
    EXPECT_EQ(Self().LocalScale(), glm::vec3(0.0f));
    Frames(15); // a quarter of a second into the new bob, not near its old phase
    EXPECT_GT(model->LocalPosition().y, 0.1f);
    EXPECT_LT(model->LocalPosition().y, TutorialArrow::kBobHeight - 0.01f);
    Frames(15);
    EXPECT_NEAR(model->LocalPosition().y, TutorialArrow::kBobHeight, 1e-4f);
}

TEST_F(TutorialArrowTest, ShowDuringPopOut_CancelsTheSwitchOff)
{
    arrow->Show({0.0f, 1.0f, 0.0f});
    Frames(30);
    arrow->Hide();
    Frames(10);
    arrow->Show({1.0f, 1.0f, 1.0f});
    Frames(60);
    EXPECT_TRUE(Self().ActiveSelf());
    EXPECT_NEAR(Self().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(TutorialArrowTest, FacesTheCamera)
{
    camera->Owner().SetPosition({-5.0f, 4.0f, -8.0f});
    arrow->Show({2.0f, 1.5f, 3.0f});
    Frames(2);
    const glm::vec3 toCamera = glm::normalize(camera->Owner().Position() - Self().Position());
    EXPECT_GT(glm::dot(Self().Forward(), toCamera), 0.9999f);
    EXPECT_NEAR(Self().Right().y, 0.0f, 1e-5f);
}

} // namespace
} // namespace Game::testing
