// The concrete UI animations: what each moves and where to, and Play, Stop, Complete and
// TogglePause on the tween they keep.
#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "UiLibraryFixture.h"
#include "platform/tween/TweenFixture.h"
#include "ui/Material.h"
#include "ui_library/ui/GraphicAnimations.h"
#include "ui_library/ui/RectAnimations.h"
#include "ui_library/ui/TransformAnimations.h"

namespace Sendrik::UI::testing {
namespace {

using platform::testing::AngleAboutZ;

// The material value that the grayscale animation drives. The tests read it back through the
// image, because the animation may have put another material there.
constexpr const char* kGrayscale = "_GrayscaleAmount";

// Makes values between start and end easy to state: after half the frames a tween stands at the
// mean of the two. The duration stays as it was in the settings passed in.
TweenSettings Linear(TweenSettings settings)
{
    return Extensions::SetEase(settings, platform::Ease::Linear);
}

class Animations : public UiLibraryTest {
protected:
    // An element at (10, 20), 100 x 100, whose image has a material of its own.
    platform::SceneObject& Element(const std::string& name)
    {
        platform::SceneObject& element = MakeElement(name, {10, 20});
        // With its own material, a grayscale run on one element cannot show up on another one.
        element.GetComponent<platform::Image>()->material = std::make_shared<platform::Material>("Grey");
        return element;
    }
    // Dereferenced without a check, so it is only for objects that have an Image; the same holds
    // for RectOf and a RectTransform.
    static platform::Image& ImageOf(platform::SceneObject& o) { return *o.GetComponent<platform::Image>(); }
    static platform::RectTransform& RectOf(platform::SceneObject& o) { return *o.GetComponent<platform::RectTransform>(); }
};

// --- What each animation moves ------------------------------------------------------------------

struct AnimationCase {
    // The part before the first comma becomes the test name, so it must differ between the cases.
    const char* name;
    std::function<UIAnimation*(platform::SceneObject&)> add; // adds and configures it (linear eases)
    // Every kind of value is read as a vec3, so one comparison serves all cases. Unused components
    // are 0, or repeat a single number.
    std::function<glm::vec3(platform::SceneObject&)> read;
    int frames; // its whole length
    // Halfway is the value after half the frames, which need not be the mean: a punch up and back
    // starts and ends at 1 but is at 1.1 there.
    glm::vec3 start, halfway, end;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of the bytes of the struct.
void PrintTo(const AnimationCase& c, std::ostream* os)
{
    *os << c.name;
}

glm::vec3 Position(platform::SceneObject& o)
{
    return glm::vec3(o.GetComponent<platform::RectTransform>()->anchoredPosition, 0.0f);
}
glm::vec3 Alpha(platform::SceneObject& o)
{
    return glm::vec3(o.GetComponent<platform::Image>()->color.a);
}

// The start values come from Element: position (10, 20), size 100 x 100, alpha 1 and scale 1. At
// 60 frames a second 30 frames are half a second. AnchorPos, for example, goes from (10, 20) to
// (50, -20) and is at (30, 0) after 15 frames.
const AnimationCase kAnimationCases[] = {
    {"AnchorPos",
     [](platform::SceneObject& o) {
         auto* a = o.AddComponent<AnchorPosAnimation>();
         a->_endPos = {50, -20};
         a->_moveSettings = Linear(a->_moveSettings);
         return a;
     },
     Position, 30, {10, 20, 0}, {30, 0, 0}, {50, -20, 0}},
    {"AnchorPosX, y kept",
     [](platform::SceneObject& o) {
         auto* a = o.AddComponent<AnchorPosXAnimation>();
         // Only x has an end value. The expected y stays at 20 throughout, so a write to the whole
         // position would show.
         a->_endPos = 50;
         a->_moveSettings = Linear(a->_moveSettings);
         return a;
     },
     Position, 30, {10, 20, 0}, {30, 20, 0}, {50, 20, 0}},
    {"AnchorPosY, x kept",
     [](platform::SceneObject& o) {
         auto* a = o.AddComponent<AnchorPosYAnimation>();
         a->_endPos = -20;
         a->_moveSettings = Linear(a->_moveSettings);
         return a;
     },
     Position, 30, {10, 20, 0}, {10, 0, 0}, {10, -20, 0}},
    {"SizeDelta, default end (1, 1)",
     [](platform::SceneObject& o) {
         auto* a = o.AddComponent<SizeDeltaAnimation>();
         // The end is left at its default: from 100 to 1 the halfway value is (100 + 1) / 2 =
         // 50.5.
         a->_moveSettings = Linear(a->_moveSettings);
         return a;
     },
     [](platform::SceneObject& o) { return glm::vec3(o.GetComponent<platform::RectTransform>()->sizeDelta, 0.0f); }, 30,
     {100, 100, 0}, {50.5f, 50.5f, 0}, {1, 1, 0}},
    {"FadeGraphic",
     [](platform::SceneObject& o) {
         auto* a = o.AddComponent<FadeGraphicAnimation>();
         // The end alpha is left at its default of 0, so the alpha runs 1, 0.5, 0.
         a->_moveSettings = Linear(a->_moveSettings);
         return a;
     },
     Alpha, 30, glm::vec3(1), glm::vec3(0.5f), glm::vec3(0)},
    {"FadeImage",
     [](platform::SceneObject& o) {
         auto* a = o.AddComponent<FadeImageAnimation>();
         a->_endAlpha = 0.5f;
         a->_moveSettings = Linear(a->_moveSettings);
         return a;
     },
     Alpha, 30, glm::vec3(1), glm::vec3(0.75f), glm::vec3(0.5f)},
    {"GrayscaleFade",
     [](platform::SceneObject& o) {
         auto* a = o.AddComponent<GrayscaleFadeAnimation>();
         // The element's new material has had no grayscale value set and reads as 0, which is
         // where the fade starts.
         a->_endAlpha = 1.0f;
         a->_moveSettings = Linear(a->_moveSettings);
         return a;
     },
     [](platform::SceneObject& o) { return glm::vec3(o.GetComponent<platform::Image>()->material->GetFloat(kGrayscale)); },
     30, glm::vec3(0), glm::vec3(0.5f), glm::vec3(1)},
    {"Rotate, 1 s by default",
     [](platform::SceneObject& o) {
         auto* a = o.AddComponent<RotateAnimation>();
         // In degrees: 90 over 60 frames gives 45 after 30.
         a->_endRotation = 90;
         a->_tweenSettigns = Linear(a->_tweenSettigns);
         return a;
     },
     [](platform::SceneObject& o) { return glm::vec3(AngleAboutZ(o.Rotation()), 0, 0); }, 60, {0, 0, 0}, {45, 0, 0},
     {90, 0, 0}},
    {"Scale, default end: z goes to 0",
     [](platform::SceneObject& o) {
         auto* a = o.AddComponent<ScaleAnimation>();
         // The default end scale has 1 in x and y but 0 in z, so z alone changes.
         a->_moveSettings = Linear(a->_moveSettings);
         return a;
     },
     [](platform::SceneObject& o) { return o.LocalScale(); }, 30, {1, 1, 1}, {1, 1, 0.5f}, {1, 1, 0}},
    {"ScaleUpDown, a punch up and back",
     [](platform::SceneObject& o) {
         auto* a = o.AddComponent<ScaleUpDownAnimation>();
         // Up and down are two tweens of 30 frames with settings of their own. Both are part of
         // the 60 frames, and the middle is the turning point.
         a->_scaleUpSettings = Linear(a->_scaleUpSettings);
         a->_scaleDownSettings = Linear(a->_scaleDownSettings);
         return a;
     },
     [](platform::SceneObject& o) { return o.LocalScale(); }, 60, glm::vec3(1), glm::vec3(1.1f), glm::vec3(1)},
};

// The tolerance allows for the rounding of time and values added up over many frames. Each axis is
// checked on its own, so a failure names the one that is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what << " z";
}

// Joins the fixture with the case table; each TEST_P below runs once for each row.
class EachAnimation : public Animations, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(EachAnimation, PlaysFromTheCurrentValueToItsEnd)
{
    const AnimationCase& c = GetParam();
    platform::SceneObject& element = Element("Element");
    UIAnimation* animation = c.add(element);
    // Adding and configuring an animation must not move anything; only Play may.
    ExpectNear(c.read(element), c.start, "before Play");
    animation->Play();
    Frames(c.frames / 2);
    ExpectNear(c.read(element), c.halfway, "halfway");
    // The rest is worked out by subtraction so that both parts add up to the whole length even for
    // an odd number of frames.
    Frames(c.frames - c.frames / 2);
    ExpectNear(c.read(element), c.end, "at the end");
    // A finished tween leaves the active list by itself, without a Stop.
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "it ended";
}

TEST_P(EachAnimation, CompleteJumpsToTheEndAtOnce_StopLeavesItWhereItIs)
{
    const AnimationCase& c = GetParam();
    platform::SceneObject& completed = Element("Completed");
    UIAnimation* toComplete = c.add(completed);
    // A second element runs the same animation side by side, so Complete and Stop are tried at the
    // same moment of the same run.
    platform::SceneObject& stopped = Element("Stopped");
    UIAnimation* toStop = c.add(stopped);
    toComplete->Play();
    toStop->Play();
    Frames(c.frames / 2);

    toComplete->Complete();
    // Read before another frame runs, so the jump has to happen inside Complete.
    ExpectNear(c.read(completed), c.end, "completed");
    toStop->Stop();
    // These frames would be more than enough to reach the end, so a tween that was still running
    // would move the value away from halfway.
    Frames(c.frames);
    ExpectNear(c.read(stopped), c.halfway, "stopped");
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(UI, EachAnimation, ::testing::ValuesIn(kAnimationCases),
                         [](const ::testing::TestParamInfo<AnimationCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so other characters are dropped. "Rotate, 1 s by default"
                             // becomes "Rotate".
                             std::string name;
                             for (const char* p = info.param.name; *p && *p != ','; ++p) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, and a plain char may be negative.
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

// --- The kept tween -----------------------------------------------------------------------------

TEST_F(Animations, BeforeAnyPlayStopCompleteAndTogglePauseDoNothing)
{
    platform::SceneObject& element = Element("Element");
    auto* fade = element.AddComponent<FadeImageAnimation>();
    // No tween is kept before the first Play, so each of the three calls has to cope with having
    // none.
    fade->Stop();
    fade->Complete();
    fade->TogglePause();
    Frames(30);
    EXPECT_EQ(ImageOf(element).color.a, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Animations, StopLeavesAPausedTweenPausedAndAlive)
{
    platform::SceneObject& element = Element("Element");
    auto* move = element.AddComponent<AnchorPosXAnimation>();
    move->_endPos = 50;
    move->_moveSettings = Linear(move->_moveSettings);
    move->Play();
    Frames(15);
    move->TogglePause();
    // Both calls come while the tween is paused and must leave it alone: x stays at the 30 reached
    // after 15 of 30 frames, and the tween is still counted as active.
    move->Stop();
    move->Complete();
    Frames(30);
    EXPECT_NEAR(RectOf(element).anchoredPosition.x, 30.0f, 1e-3f) << "held by the pause";
    EXPECT_EQ(tweens.ActiveCount(), 1u);

    // The second toggle resumes the same tween, and its remaining 15 frames bring x from 30 to 50.
    move->TogglePause();
    Frames(15);
    EXPECT_NEAR(RectOf(element).anchoredPosition.x, 50.0f, 1e-3f) << "resumed and finished";
}

TEST_F(Animations, PlayAgainLeavesTheEarlierTweenRunning_StopActsOnTheLastOnly)
{
    platform::SceneObject& element = Element("Element");
    auto* fade = element.AddComponent<FadeImageAnimation>();
    fade->Play();
    // Play neither stops nor replaces a running tween, and the animation now keeps only the newer
    // one. A caller who wants a restart has to call Stop first, as the animation triggers do.
    fade->Play();
    EXPECT_EQ(tweens.ActiveCount(), 2u);
    fade->Stop();
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(Animations, UiSettingsIgnoreTheTimeScale)
{
    platform::SceneObject& element = Element("Element");
    auto* fade = element.AddComponent<FadeImageAnimation>();
    // At scale 0 a tween driven by scaled time would never advance, and the alpha would stay at 1.
    engine.GetTime().SetTimeScale(0.0f);
    fade->Play();
    Frames(30);
    EXPECT_EQ(ImageOf(element).color.a, 0.0f);
}

TEST_F(Animations, WithoutItsSecondTargetAnAnimationDoesNothing)
{
    // A bare rect without an Image, so these three animations have nothing to fade.
    platform::SceneObject& bare = MakeRect("Bare", canvas->Owner(), {0, 0}, {10, 10})->Owner();
    UIAnimation* animations[] = {bare.AddComponent<FadeGraphicAnimation>(), bare.AddComponent<FadeImageAnimation>(),
                                 bare.AddComponent<GrayscaleFadeAnimation>()};
    for (UIAnimation* animation : animations) {
        // Play comes first, so the other calls also run after a Play that created no tween.
        animation->Play();
        animation->TogglePause();
        animation->Stop();
        animation->Complete();
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Animations, ScaleUpDownStopsAndCompletesAsOneSequence)
{
    platform::SceneObject& stopped = Element("Stopped");
    auto* stop = stopped.AddComponent<ScaleUpDownAnimation>();
    platform::SceneObject& completed = Element("Completed");
    auto* complete = completed.AddComponent<ScaleUpDownAnimation>();
    stop->Play();
    complete->Play();
    // The way up takes 30 frames, so both elements are at the top now. The default eases do not
    // matter here, since an ease ends at the end value.
    Frames(30);
    const glm::vec3 top = stopped.LocalScale();
    ASSERT_NEAR(top.x, 1.1f, 1e-3f);

    stop->Stop();
    complete->Complete();
    // Long enough for the whole way down. Had Stop ended only the part going up, the element would
    // sink back to 1.
    Frames(60);
    ExpectNear(stopped.LocalScale(), top, "stopped at the top");
    ExpectNear(completed.LocalScale(), glm::vec3(1), "completed: back at 1");
}

TEST_F(Animations, ScaleUpDownEndsWithItsElement)
{
    platform::SceneObject& element = Element("Element");
    element.AddComponent<ScaleUpDownAnimation>()->Play();
    // Only 10 of 60 frames, so the sequence is still running when its element goes. Nobody calls
    // Stop; it has to end by itself.
    Frames(10);
    world.Destroy(&element);
    Frames(2); // destroyed at the end of the first, noticed in the second
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// --- Grayscale material copies ------------------------------------------------------------------

TEST_F(Animations, GrayscaleGreysOnlyItsOwnElementOnAMaterialCopyMadeOnce)
{
    auto shared = std::make_shared<platform::Material>("Shared");
    platform::SceneObject& first = Element("First");
    platform::SceneObject& second = Element("Second");
    // Replaces the materials that Element made, so both images now point to the same one.
    ImageOf(first).material = shared;
    ImageOf(second).material = shared;
    auto* greyFirst = first.AddComponent<GrayscaleFadeAnimation>();
    greyFirst->_endAlpha = 1.0f;
    auto* greySecond = second.AddComponent<GrayscaleFadeAnimation>();
    greySecond->_endAlpha = 0.5f;

    // Both fades run together to different ends. On one shared material they would overwrite each
    // other, and 1 and 0.5 could not both come out.
    greyFirst->Play();
    greySecond->Play();
    Frames(30);
    EXPECT_EQ(ImageOf(first).material->GetFloat(kGrayscale), 1.0f);
    EXPECT_EQ(ImageOf(second).material->GetFloat(kGrayscale), 0.5f);
    EXPECT_FALSE(shared->HasFloat(kGrayscale)) << "the shared material is untouched";
    EXPECT_EQ(ImageOf(first).material->Name(), "Shared") << "a copy of it";

    // Holding the pointer keeps the copy alive, so an equal address below really means the same
    // material and not a new one in the same place.
    const std::shared_ptr<platform::Material> copy = ImageOf(first).material;
    greyFirst->_endAlpha = 0.0f;
    greyFirst->Play();
    Frames(30);
    EXPECT_EQ(ImageOf(first).material, copy) << "no second copy";
    EXPECT_EQ(copy->GetFloat(kGrayscale), 0.0f);
}

TEST_F(Animations, AnInstantiatedGrayscaleMakesAMaterialCopyOfItsOwn)
{
    platform::SceneObject& original = Element("Original");
    auto* grey = original.AddComponent<GrayscaleFadeAnimation>();
    grey->_endAlpha = 1.0f;
    grey->Complete(); // nothing yet
    grey->Play();
    // Play followed by Complete reaches the end value without any frame.
    grey->Complete();
    ASSERT_EQ(ImageOf(original).material->GetFloat(kGrayscale), 1.0f);

    platform::InstantiateOptions under;
    under.parent = &canvas->Owner();
    // The original already has its material copy by now. If the new object took that copy for its
    // own, its fade would act on the original as well.
    platform::SceneObject* copy = world.Instantiate(original, under);
    auto* copyGrey = copy->GetComponent<GrayscaleFadeAnimation>();
    // The opposite end to the original's 1, so a material shared by the two would show up as a
    // wrong value on the original.
    copyGrey->_endAlpha = 0.0f;
    copyGrey->Play();
    copyGrey->Complete();
    EXPECT_EQ(ImageOf(*copy).material->GetFloat(kGrayscale), 0.0f);
    EXPECT_EQ(ImageOf(original).material->GetFloat(kGrayscale), 1.0f) << "the original stays grey";
}

} // namespace
} // namespace Sendrik::UI::testing
