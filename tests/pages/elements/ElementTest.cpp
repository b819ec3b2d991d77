// The four page element kinds and what their base does for them: timing, status, interruption.
#include <functional>
#include <glm/geometric.hpp>
#include <vector>

#include "ElementFixture.h"
#include "pages/FadeElement_ORV.h"
#include "pages/RectMoveElement_ORV.h"
#include "pages/RotationElement_ORV.h"
#include "pages/ScaleElement_ORV.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"

namespace Orvella::testing {
namespace {

using platform::SceneObject;

// One element kind, configured with linear eases so values between the ends are predictable.
struct KindCase {
    // Names the object and the trace, so a failure tells which kind it came from.
    const char* name;
    // Adds the element to the object and configures it. Any resting pose is set before the
    // component is added, so it is in place whenever the element reads it.
    std::function<BaseElement_ORV*(SceneObject&)> make;
    std::function<glm::vec3(const SceneObject&)> probe; // what the kind animates
    // The three poses are written in the form probe returns. A kind that animates a single number
    // keeps it in x and leaves y and z at 0.
    glm::vec3 showStart;
    glm::vec3 rest;
    glm::vec3 hidden;
};

// Builds the table afresh on each call. The expected poses are worked out by hand from the values
// set in make, so a change to an offset or a resting pose there needs the matching change in the
// poses.
std::vector<KindCase> Kinds()
{
    return {
        {"fade",
         [](SceneObject& o) -> BaseElement_ORV* {
             auto* e = o.AddComponent<FadeElement_ORV>();
             e->_easy = platform::Ease::Linear;
             return e;
         },
         [](const SceneObject& o) { return glm::vec3(o.GetComponent<platform::CanvasGroup>()->alpha, 0.0f, 0.0f); },
         {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"rect move",
         [](SceneObject& o) -> BaseElement_ORV* {
             // Rest is (100, 50). The show offset of -300 on x gives a start at -200, and the hide
             // offset of 80 on y gives a hidden pose at 130. The z of 7 is there on purpose: the
             // poses expect z to be 0.
             o.SetLocalPosition({100.0f, 50.0f, 7.0f});
             auto* e = o.AddComponent<RectMoveElement_ORV>();
             e->_showOffset = {-300.0f, 0.0f};
             e->_hideOffset = {0.0f, 80.0f};
             e->_showEasy = e->_hideEasy = platform::Ease::Linear;
             return e;
         },
         [](const SceneObject& o) { return o.LocalPosition(); },
         {-200.0f, 50.0f, 0.0f}, {100.0f, 50.0f, 0.0f}, {100.0f, 130.0f, 0.0f}},
        {"rotation",
         [](SceneObject& o) -> BaseElement_ORV* {
             // With rest at 30 degrees, the show starts at 30 + 90 = 120 and the hide ends at 30 -
             // 45 = -15. These stay within the -180 to 180 range that AngleAboutZ can return.
             o.SetLocalRotation(AboutZ(30.0f));
             auto* e = o.AddComponent<RotationElement_ORV>();
             e->_showRotateZOffset = 90.0f;
             e->_hideRotateZOffset = -45.0f;
             e->_showEasy = e->_hideEase = platform::Ease::Linear;
             return e;
         },
         [](const SceneObject& o) { return glm::vec3(AngleAboutZ(o.LocalRotation()), 0.0f, 0.0f); },
         {120.0f, 0.0f, 0.0f}, {30.0f, 0.0f, 0.0f}, {-15.0f, 0.0f, 0.0f}},
        {"scale",
         [](SceneObject& o) -> BaseElement_ORV* {
             auto* e = o.AddComponent<ScaleElement_ORV>();
             // Differs on x and y so that a start scale applied evenly to both would be noticed.
             // The hide has no setting of its own here and goes to zero.
             e->_showStartScale = {0.2f, 0.4f, 1.0f};
             e->_showEase = e->_hideEase = platform::Ease::Linear;
             return e;
         },
         [](const SceneObject& o) { return o.LocalScale(); },
         {0.2f, 0.4f, 1.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
    };
}

using Elements = ElementTest;

// 0.5 s is 30 frames; a 0.2 s delay is 12.
TEST_F(Elements, EveryKind_HidesToItsHiddenPose_ShowsFromItsStartAfterTheDelayToRest)
{
    for (const bool underInactiveParent : {false, true}) {
        for (const KindCase& kind : Kinds()) {
            SCOPED_TRACE(std::string(kind.name) + (underInactiveParent ? ", never active" : ", active"));
            // An element whose object was never active is told what to do by its page all the
            // same: it takes its resting values at first use.
            SceneObject* parent = MakeObject("parent");
            // Only the parent is switched off. The element's own object keeps its active flag but
            // is still inactive in the hierarchy.
            parent->SetActive(!underInactiveParent);
            SceneObject* object = world.CreateObject(kind.name, parent);
            BaseElement_ORV* element = kind.make(*object);

            element->Hide();
            // One frame short of the 30 the hide takes: the status must not change before the
            // tween has ended.
            Frames(29);
            EXPECT_EQ(element->Status(), ElementStatus_ORV::Shown);
            Frames(1);
            EXPECT_EQ(element->Status(), ElementStatus_ORV::Hidden);
            ExpectNear(kind.probe(*object), kind.hidden, "hidden");

            element->SetShowDelay(0.2f);
            element->Show();
            // Frame 11 of the 12 in the delay. The start pose must not be applied when Show is
            // called, or the element would pop into view early.
            Frames(11);
            ExpectNear(kind.probe(*object), kind.hidden, "still waiting on the delay");
            // The twelfth frame uses up the delay and puts the element at the start pose without
            // yet moving it on, so the full 30 frames of the show are still to come.
            Frames(1);
            ExpectNear(kind.probe(*object), kind.showStart, "jumped to the show's start");
            Frames(29);
            EXPECT_EQ(element->Status(), ElementStatus_ORV::Hidden);
            Frames(1);
            EXPECT_EQ(element->Status(), ElementStatus_ORV::Shown);
            ExpectNear(kind.probe(*object), kind.rest, "at rest");
        }
    }
}

TEST_F(Elements, HideHalfwayThroughAShow_StopsItWhereItIs_ThenHidesFromThere)
{
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        SceneObject* object = MakeObject(kind.name);
        BaseElement_ORV* element = kind.make(*object);
        element->Show();
        // 15 of 30 frames, with no delay set. Under a linear ease that is the mean of both ends:
        // for the rotation, (120 + 30) / 2 = 75 degrees.
        Frames(15);
        const glm::vec3 halfway = kind.probe(*object);
        ExpectNear(halfway, (kind.showStart + kind.rest) * 0.5f, "halfway through the show");

        element->Hide();
        ExpectNear(kind.probe(*object), halfway, "no jump when the hide starts");
        Frames(1);
        // The hide takes its full 30 frames even from halfway, so each frame covers a thirtieth of
        // what is left. The rotation goes from 75 towards -15, a distance of -90, and stands at 72
        // after one frame.
        ExpectNear(kind.probe(*object), halfway + (kind.hidden - halfway) / 30.0f, "one frame into the hide");
        // With the frame above this makes 29, one short of the end.
        Frames(28);
        EXPECT_EQ(element->Status(), ElementStatus_ORV::Shown) << "only a completed tween changes the status";
        Frames(1);
        EXPECT_EQ(element->Status(), ElementStatus_ORV::Hidden);
        ExpectNear(kind.probe(*object), kind.hidden, "hidden");
    }
}

// A status moves only when a tween completes. The first half replaces a running hide with a show,
// the second half kills a hide outright; neither hide gets to its end, so Shown stands throughout.
TEST_F(Elements, InterruptedOrKilledHide_KeepsTheStatusItHad)
{
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        SceneObject* object = MakeObject(kind.name);
        BaseElement_ORV* element = kind.make(*object);

        element->Hide();
        Frames(15);
        element->Show();
        // Counts from the Show call: the show takes its own full 30 frames, however far the hide
        // had come.
        Frames(30);
        EXPECT_EQ(element->Status(), ElementStatus_ORV::Shown);
        ExpectNear(kind.probe(*object), kind.rest, "shown again");

        element->Hide();
        Frames(10);
        element->KillTween();
        const glm::vec3 stopped = kind.probe(*object);
        // The killed hide had 20 frames left. Running 40 shows that it neither moves the object
        // nor completes later.
        Frames(40);
        EXPECT_EQ(element->Status(), ElementStatus_ORV::Shown);
        ExpectNear(kind.probe(*object), stopped, "stays where it was killed");
    }
}

TEST_F(Elements, DestroyedMidTween_TheTweenEndsWhereItIs)
{
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        SceneObject* object = MakeObject(kind.name);
        BaseElement_ORV* element = kind.make(*object);
        element->Hide();
        Frames(10);
        // Destroys the component alone. The object stays, and probe reads what was animated from
        // the object, so it still works once the element is gone.
        world.Destroy(element);
        Frames(1); // destruction is carried out at the end of the frame
        const glm::vec3 left = kind.probe(*object);
        // Past the 20 frames the hide had left, so a tween that was still alive would have moved
        // the object.
        Frames(40);
        ExpectNear(kind.probe(*object), left, "nothing moves it any more");
        EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
    }
}

TEST_F(Elements, NeverCreatedAndDestroyedMidTween_ItsTweenEndsWithoutTouchingIt)
{
    // No OnDestroyed for an element that was never created: its tween plays on, and its
    // completion must not reach the element that is gone.
    SceneObject* parent = MakeObject("parent");
    // Switched off before the element is added, so that the element is never created.
    parent->SetActive(false);
    SceneObject* object = world.CreateObject("element", parent);
    auto* element = object->AddComponent<ScaleElement_ORV>();
    element->Hide();
    Frames(5);
    world.Destroy(element);
    // 5 + 40 frames run past the 30 of the hide, so its completion comes due after the element has
    // been destroyed.
    Frames(40);
    EXPECT_EQ(engine.GetTweens().ActiveCount(), 0u);
}

// 0.3 s of delay and 0.5 s of show make 0.8 s, or 48 frames. At half speed game time needs 96
// frames for that, while an unscaled element keeps to 48 even when game time stands still.
TEST_F(Elements, ShowWithADelayOf0_3_ReadsShown0_8SecondsLater_InGameOrRealTime)
{
    struct Case {
        bool unscaled;
        float timeScale;
        int frames; // until Shown
    };
    const Case cases[] = {
        {false, 1.0f, 48},
        {false, 0.5f, 96},
        {true, 0.5f, 48},
        {true, 0.0f, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "unscaled " << c.unscaled << ", time scale " << c.timeScale);
        // The scale belongs to the engine and carries over from one case to the next, so each case
        // sets its own.
        engine.GetTime().SetTimeScale(c.timeScale);
        // The default start scale is the rest scale: nothing shows, and the timing still holds.
        SceneObject* object = MakeObject();
        auto* element = object->AddComponent<ScaleElement_ORV>();
        // A new element reads Shown. Without this the change to Shown at the end could not be told
        // from the starting value.
        element->SetStatus(ElementStatus_ORV::Hidden);
        element->SetShowDelay(0.3f);
        element->SetUnscaledTime(c.unscaled);
        element->Show();
        Frames(c.frames - 1);
        EXPECT_EQ(element->Status(), ElementStatus_ORV::Hidden);
        ExpectNear(object->LocalScale(), glm::vec3(1.0f), "no visible change");
        Frames(1);
        EXPECT_EQ(element->Status(), ElementStatus_ORV::Shown);
        ExpectNear(object->LocalScale(), glm::vec3(1.0f), "no visible change");
    }
}

// With an offset of 720 the show starts at 750 degrees and rests at 30. Beyond360 unwinds both
// turns, -720 in all; Shortest sees two equal angles and does not turn. An offset of -90 starts at
// -60 and turns by 90 in either mode.
TEST_F(Elements, RotationShow_TurnsByItsOffsetInTheBeyond360Mode_TheShortWayOtherwise)
{
    struct Case {
        platform::RotateMode mode;
        float showOffset;
        float turn; // degrees, counted frame by frame
    };
    const Case cases[] = {
        {platform::RotateMode::Beyond360, 720.0f, -720.0f},
        {platform::RotateMode::Beyond360, -90.0f, 90.0f},
        {platform::RotateMode::Shortest, 720.0f, 0.0f},
        {platform::RotateMode::Shortest, -90.0f, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << ", offset " << c.showOffset);
        SceneObject* object = MakeObject();
        object->SetLocalRotation(AboutZ(30.0f));
        auto* element = object->AddComponent<RotationElement_ORV>();
        element->_rotateMode = c.mode;
        element->_showRotateZOffset = c.showOffset;
        element->_showEasy = platform::Ease::Linear;
        element->Show();
        float turned = 0.0f;
        float previous = 30.0f + c.showOffset; // the show's start (angles compare modulo 360)
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            const float angle = AngleAboutZ(object->LocalRotation());
            // The angle read back wraps at 180, so the step is reduced to the nearest equivalent.
            // Going from -170 to 166 differs by 336, which becomes -24, the real step of 720 / 30
            // degrees. This holds while a frame turns by less than 180.
            turned += std::remainder(angle - previous, 360.0f);
            previous = angle;
        }
        EXPECT_NEAR(turned, c.turn, 1e-2f);
        EXPECT_NEAR(AngleAboutZ(object->LocalRotation()), 30.0f, 1e-3f);
        // The resting angle must remain the one the object had before the show, untouched by the
        // offset.
        EXPECT_NEAR(element->StartZRotation(), 30.0f, 1e-3f);
    }
}

TEST_F(Elements, FadeAndRectMove_AddTheComponentTheyNeed)
{
    SceneObject* fading = MakeObject("fade");
    fading->AddComponent<FadeElement_ORV>();
    EXPECT_NE(fading->GetComponent<platform::CanvasGroup>(), nullptr);

    SceneObject* moving = MakeObject("move");
    moving->AddComponent<RectMoveElement_ORV>();
    EXPECT_NE(moving->GetComponent<platform::RectTransform>(), nullptr);

    // An existing one is used, not doubled.
    SceneObject* grouped = MakeObject("grouped");
    // Added first, so that the element finds a group already there when it looks for one.
    grouped->AddComponent<platform::CanvasGroup>();
    grouped->AddComponent<FadeElement_ORV>();
    EXPECT_EQ(grouped->GetComponents<platform::CanvasGroup>().size(), 1u);
}

} // namespace
} // namespace Orvella::testing
