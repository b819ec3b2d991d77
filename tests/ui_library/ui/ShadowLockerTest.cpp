// The shadow locker: the shadow keeps its screen direction while the tracked rotation turns.
#include <glm/gtc/quaternion.hpp>

#include "UiLibraryFixture.h"
#include "platform/tween/TweenFixture.h"
#include "ui/Shadow.h"
#include "ui_library/utils/ShadowLocker.h"

namespace Sendrik::UI::Utils::testing {
namespace {

using platform::testing::Euler;
using platform::testing::ExpectNear;

class ShadowLockerTest : public Sendrik::UI::testing::UiLibraryTest {
protected:
    // An offset along x alone makes a turn easy to read: any y part comes from the locker.
    ShadowLockerTest() { shadow->effectDistance = {10, 0}; }

    // Adds the locker after `configure` has set it up, as a scene would before it is created.
    template <typename Configure>
    ShadowLocker& Lock(Configure configure)
    {
        // The element is a child of holder, so a locker added while holder is inactive does not
        // start until its fields are set. Switching holder back on starts it with the final
        // configuration.
        holder->SetActive(false);
        ShadowLocker* locker = element.AddComponent<ShadowLocker>();
        configure(*locker);
        holder->SetActive(true);
        return *locker;
    }

    // Sits between the canvas and the element so that a test can turn the parent while the
    // element's local rotation stays as it was. The other object hangs directly under the canvas
    // and is not affected by holder.
    platform::SceneObject* holder = world.CreateObject("Holder", &canvas->Owner());
    platform::SceneObject& element = *world.CreateObject("Element", holder);
    platform::Shadow* shadow = element.AddComponent<platform::Shadow>();
    platform::SceneObject& other = MakeElement("Other");
};

TEST_F(ShadowLockerTest, WithoutRotationTheOffsetIsTheConfiguredOne)
{
    Lock([](ShadowLocker&) {});
    engine.Frame();
    ExpectNear(shadow->effectDistance, {10, 0}, "own offset");

    shadow->effectDistance = {10, 0};
    platform::SceneObject& second = *world.CreateObject("Second", holder);
    platform::Shadow* secondShadow = second.AddComponent<platform::Shadow>();
    // This object is already active, so the flag is set after the locker was added. No distance is
    // set here, so the {3, -5} expected below is the locker's own default.
    second.AddComponent<ShadowLocker>()->_overrideEffectDistance = true; // read every frame
    engine.Frame();
    ExpectNear(secondShadow->effectDistance, {3, -5}, "the override");
}

TEST_F(ShadowLockerTest, TurnsTheOffsetBackByTheTrackedTurn)
{
    struct Case {
        const char* name;
        bool overrideTracked, useLocal, trackedMissing;
        platform::SceneObject* turned; // turned by +30 degrees about z
        glm::vec2 expected;
    };
    // A turn of +30 degrees is undone by rotating {10, 0} by -30, which gives about {8.66, -5}.
    const glm::vec2 back30{10 * std::cos(glm::radians(-30.0f)), 10 * std::sin(glm::radians(-30.0f))};
    // A parent's turn counts in world rotation but not in local rotation, where the offset stays
    // {10, 0}. With a tracked object, only that object's turn counts, and when it is null the
    // locker falls back to its own.
    const Case cases[] = {
        {"own, world", false, false, false, &element, back30},
        {"own, parent turned, world", false, false, false, holder, back30},
        {"own, parent turned, local", false, true, false, holder, {10, 0}},
        {"tracked object", true, false, false, &other, back30},
        {"tracked object, own turned", true, false, false, &element, {10, 0}},
        {"tracked object missing: own", true, false, true, &element, back30},
    };
    for (const Case& c : cases) {
        // The cases share one element and shadow, so the rotations and the offset left by the
        // previous case are put back before a new locker is added.
        element.SetLocalRotation(glm::quat(1, 0, 0, 0));
        holder->SetLocalRotation(glm::quat(1, 0, 0, 0));
        other.SetLocalRotation(glm::quat(1, 0, 0, 0));
        shadow->effectDistance = {10, 0};
        ShadowLocker& locker = Lock([&](ShadowLocker& l) {
            l._overrideTrackedObject = c.overrideTracked;
            l._trackedObject = c.trackedMissing ? nullptr : &other;
            l._useLocalRotation = c.useLocal;
        });
        c.turned->SetLocalRotation(Euler(0, 0, 30));
        engine.Frame();
        ExpectNear(shadow->effectDistance, c.expected, c.name);
        // Removes this case's locker, with a frame for the removal to take effect, so that two
        // lockers never write to the same shadow in the next case.
        world.Destroy(&locker);
        engine.Frame();
    }
}

} // namespace
} // namespace Sendrik::UI::Utils::testing
