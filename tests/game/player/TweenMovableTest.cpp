// The flying-object helper: three tween slots of 0.4 s each, a new tween replacing the old one in
// its slot, world and local spaces, the returned tween taking the caller's settings, and
// destruction stopping every tween.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "core/World.h"
#include "log/Log.h"
#include "time/Time.h"
#include "game/player/Item.h"
#include "game/player/TweenMovable.h"

namespace Game::testing {
namespace {

// Tweens are started on an item, real frames are run and the item's pose is compared with the
// target, so the motion itself is tested as well as the returned handle. Several tests share one
// movable, which the fixture puts under a turned parent; the looped ones spawn a fresh item for
// each round, so that no slot carries over. Position, rotation and scale have one slot each, and
// the world and local variants of an operation share it. Frame counts are exact: 0.4 s is 24
// frames of 1/60 s.
bool SameRotation(const glm::quat& a, const glm::quat& b)
{
    // A quaternion and its negative are the same rotation, so a dot product of -1 counts as equal
    // too. Both must be unit length. The dot is the cosine of half the angle between them, so 1e-4
    // lets through about 1.6 degrees.
    return std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-4f;
}

glm::quat FromEuler(const glm::vec3& degrees)
{
    // glm takes Euler angles in radians, the tween calls take degrees. With two angles set, as in
    // {0, 90, 60}, the order in which the axes are combined matters, so the rotate operations have
    // to combine them as glm does.
    return glm::quat(glm::radians(degrees));
}

// An item under a parent that is moved, turned and scaled, so that world and local differ.
class TweenMovableTest : public PlayerTest {
protected:
    TweenMovableTest()
    {
        // With the parent shifted by 10 and turned by 90 degrees, its x axis points along the
        // world's -z. A target taken in the wrong space therefore ends somewhere else and fails
        // the comparison.
        parent->SetLocalPosition({10.0f, 0.0f, 0.0f});
        parent->SetLocalRotation(FromEuler({0.0f, 90.0f, 0.0f}));
        movable = SpawnItem(glm::vec3(0.0f));
        movable->Owner().SetParent(parent, false);
    }
    platform::SceneObject& Object() { return movable->Owner(); }

    // Initialised before the constructor body runs and after the base class, whose world it needs.
    platform::SceneObject* parent = world.CreateObject("Parent");
    Item* movable = nullptr;
};

// One operation and its own test of arrival, which reads the pose in the space that operation
// works in.
struct SlotCase {
    const char* name;
    std::function<platform::Tween(TweenMovable&)> start;
    std::function<bool(const platform::SceneObject&)> arrived;
};

TEST_F(TweenMovableTest, EachOperationReachesItsTargetInExactly0_4Seconds)
{
    // The cases hold p and angles by reference, so both must outlive the loop below.
    const glm::vec3 p{1.0f, 2.0f, 3.0f};
    const glm::vec3 angles{0.0f, 90.0f, 60.0f};
    const std::vector<SlotCase> cases = {
        {"MoveTo", [&](TweenMovable& m) { return m.MoveTo(p); },
         [&](const platform::SceneObject& o) { return Near(o.Position(), p); }},
        {"LocalMoveTo", [&](TweenMovable& m) { return m.LocalMoveTo(p); },
         [&](const platform::SceneObject& o) { return Near(o.LocalPosition(), p); }},
        {"JumpTo", [&](TweenMovable& m) { return m.JumpTo(p); },
         [&](const platform::SceneObject& o) { return Near(o.Position(), p); }},
        {"LocalJumpTo", [&](TweenMovable& m) { return m.LocalJumpTo(p); },
         [&](const platform::SceneObject& o) { return Near(o.LocalPosition(), p); }},
        {"ScaleTo", [&](TweenMovable& m) { return m.ScaleTo(p); },
         [&](const platform::SceneObject& o) { return Near(o.LocalScale(), p); }},
        {"RotateTo", [&](TweenMovable& m) { return m.RotateTo(angles); },
         [&](const platform::SceneObject& o) { return SameRotation(o.Rotation(), FromEuler(angles)); }},
        {"LocaleRotateTo", [&](TweenMovable& m) { return m.LocaleRotateTo(angles); },
         [&](const platform::SceneObject& o) { return SameRotation(o.LocalRotation(), FromEuler(angles)); }},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new item for each case starts from the same pose with empty slots.
        Item* item = SpawnItem(glm::vec3(0.0f));
        item->Owner().SetParent(parent, false);
        platform::Tween tween = c.start(*item);
        tween.SetEase(platform::Ease::Linear); // so that one frame before the end is clearly short of it
        EXPECT_TRUE(tween.IsActive());
        EXPECT_FLOAT_EQ(tween.Duration(), 0.4f);
        // After 23 of 24 frames a linear tween still has a 24th of its time to go, which is more
        // than the comparison forgives.
        Frames(kTweenFrames - 1);
        EXPECT_FALSE(c.arrived(item->Owner())) << "too early";
        Frames(1);
        EXPECT_TRUE(c.arrived(item->Owner()));
        EXPECT_FALSE(tween.IsActive()) << "done";
    }
}

TEST_F(TweenMovableTest, JumpThenAnotherJump_LeavesFromWhereItWas_LandsOnTheSecondTarget_NeverOnTheFirst)
{
    const glm::vec3 a{0.0f, 0.0f, 6.0f};
    const glm::vec3 b{8.0f, 0.0f, 0.0f};
    const platform::Tween first = movable->JumpTo(a);
    // Halfway through the first jump: 12 of its 24 frames.
    Frames(12);
    const glm::vec3 there = Object().Position();
    const platform::Tween second = movable->JumpTo(b);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_TRUE(Near(Object().Position(), there)) << "left where it was, not sent to a";

    // Had the first jump survived, it would land on a at frame 12 of this loop. The ten frames
    // after the second landing show that nothing pulls the item away from b, which is 10 units
    // from a.
    for (int frame = 1; frame <= kTweenFrames + 10; ++frame) {
        engine.Frame();
        EXPECT_GT(glm::distance(Object().Position(), a), 0.5f) << "frame " << frame;
        if (frame == kTweenFrames - 1) {
            EXPECT_FALSE(Near(Object().Position(), b)) << "too early";
        }
        if (frame >= kTweenFrames) {
            EXPECT_TRUE(Near(Object().Position(), b)) << "frame " << frame;
        }
    }
}

TEST_F(TweenMovableTest, AnyNewMoveOrJumpReplacesTheLastOne_SlotsOfOtherKindsRunOn)
{
    using Start = std::function<platform::Tween(TweenMovable&, const glm::vec3&)>;
    const std::vector<std::pair<const char*, Start>> moves = {
        {"MoveTo", [](TweenMovable& m, const glm::vec3& p) { return m.MoveTo(p); }},
        {"LocalMoveTo", [](TweenMovable& m, const glm::vec3& p) { return m.LocalMoveTo(p); }},
        {"JumpTo", [](TweenMovable& m, const glm::vec3& p) { return m.JumpTo(p); }},
        {"LocalJumpTo", [](TweenMovable& m, const glm::vec3& p) { return m.LocalJumpTo(p); }},
    };
    for (const auto& [firstName, first] : moves) {
        // All 16 ordered pairs, an operation followed by itself included, so a world move must
        // give way to a local jump and the other way round.
        for (const auto& [secondName, second] : moves) {
            SCOPED_TRACE(std::string(firstName) + " then " + secondName);
            Item* item = SpawnItem(glm::vec3(0.0f));
            const platform::Tween scale = item->ScaleTo(glm::vec3(2.0f));
            const platform::Tween turn = item->RotateTo({0.0f, 90.0f, 0.0f});
            const platform::Tween old = first(*item, {5.0f, 0.0f, 0.0f});
            // Only 3 of 24 frames have passed, so a tween found inactive below was replaced and
            // did not simply run out.
            Frames(3);
            const platform::Tween now = second(*item, {0.0f, 0.0f, 5.0f});
            EXPECT_FALSE(old.IsActive());
            EXPECT_TRUE(now.IsActive());
            EXPECT_TRUE(scale.IsActive()) << "the scale slot is its own";
            EXPECT_TRUE(turn.IsActive()) << "the rotate slot is its own";
        }
    }

    // A turn replaces a turn, a scale a scale; the move runs on.
    const platform::Tween move = movable->MoveTo({1.0f, 0.0f, 0.0f});
    const platform::Tween turn = movable->RotateTo({0.0f, 90.0f, 0.0f});
    // The local turn takes the slot of the world turn. No frame runs in between, so the
    // replacement has to happen inside the call.
    movable->LocaleRotateTo({0.0f, 0.0f, 90.0f});
    EXPECT_FALSE(turn.IsActive());
    const platform::Tween scale = movable->ScaleTo(glm::vec3(3.0f));
    movable->ScaleTo(glm::vec3(0.5f));
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(move.IsActive());
}

TEST_F(TweenMovableTest, MoveScaleAndTurnTogether_AllRunToTheEnd)
{
    const glm::vec3 target{2.0f, 1.0f, -1.0f};
    movable->MoveTo(target);
    movable->ScaleTo(glm::vec3(0.0f));
    movable->LocaleRotateTo({0.0f, 180.0f, 0.0f});
    Frames(kTweenFrames);

    EXPECT_TRUE(Near(Object().Position(), target));
    EXPECT_TRUE(Near(Object().LocalScale(), glm::vec3(0.0f)));
    EXPECT_TRUE(SameRotation(Object().LocalRotation(), FromEuler({0.0f, 180.0f, 0.0f})));
}

TEST_F(TweenMovableTest, TheReturnedTweenTakesTheCallersSettings_AReplacedOneNeverCompletes)
{
    int replacedDone = 0;
    int landed = 0;
    movable->JumpTo({3.0f, 0.0f, 0.0f}).OnComplete([&] { ++replacedDone; });
    Frames(2);
    // The settings are chained on after the move has started but before its first frame. A delay
    // of 0.1 s is 6 frames, so it lands on frame 6 + 24 = 30: not yet after the 29 run below, but
    // after one more.
    movable->MoveTo({0.0f, 0.0f, 3.0f}).SetDelay(0.1f).SetEase(platform::Ease::Linear).OnComplete([&] {
        ++landed;
        // Called on arrival.
        EXPECT_TRUE(Near(movable->Owner().Position(), {0.0f, 0.0f, 3.0f}));
    });
    Frames(kTweenFrames + 5);
    EXPECT_EQ(landed, 0) << "the delay comes first";
    Frames(1);
    EXPECT_EQ(landed, 1);
    // Another 30 frames would show a callback that fires twice, or the replaced jump completing
    // late.
    Frames(30);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(replacedDone, 0) << "killed, not completed";
}

TEST_F(TweenMovableTest, APausedTweenInTheSlotIsReplacedToo_ItCannotComeBack)
{
    const glm::vec3 a{0.0f, 0.0f, 6.0f};
    const glm::vec3 b{6.0f, 0.0f, 0.0f};
    platform::Tween paused = movable->MoveTo(a);
    Frames(6);
    paused.Pause();
    // If replacing passed over paused tweens, the Play below would wake the old move and two
    // tweens would pull at one position.
    movable->MoveTo(b);
    paused.Play();
    EXPECT_FALSE(paused.IsActive());
    Frames(kTweenFrames + 10);
    EXPECT_TRUE(Near(Object().Position(), b));
}

TEST_F(TweenMovableTest, DestroyedInMidFlight_NoTweenDrivesTheObjectAnyMore)
{
    struct Case {
        const char* name;
        bool wholeObject; // else only the component
    };
    for (const Case c : {Case{"the object", true}, Case{"the component alone", false}}) {
        SCOPED_TRACE(c.name);
        Item* item = SpawnItem(glm::vec3(0.0f));
        // Kept because item is gone once the component is destroyed, while its object lives on in
        // the second case.
        platform::SceneObject* object = &item->Owner();
        int completed = 0;
        const platform::Tween move = item->JumpTo({4.0f, 0.0f, 0.0f}).OnComplete([&] { ++completed; });
        const platform::Tween scale = item->ScaleTo(glm::vec3(3.0f));
        platform::Tween turn = item->RotateTo({0.0f, 90.0f, 0.0f});
        turn.Pause(); // a paused tween could otherwise be resumed on an orphan
        Frames(6);
        if (c.wholeObject) world.Destroy(object);
        else world.Destroy(item);
        Frames(1);

        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(scale.IsActive());
        EXPECT_FALSE(turn.IsActive());
        EXPECT_EQ(completed, 0);
        // Only here is there still an object to look at; in the other case the pointer must not be
        // followed.
        if (!c.wholeObject) {
            const glm::vec3 stopped = object->Position();
            const glm::vec3 size = object->LocalScale();
            turn.Play();
            Frames(kTweenFrames);
            EXPECT_TRUE(Near(object->Position(), stopped));
            EXPECT_TRUE(Near(object->LocalScale(), size));
            // The turn was paused before its first frame, so the rotation is still the identity
            // unless Play revived it.
            EXPECT_TRUE(SameRotation(object->Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
        }
    }
}

TEST(TweenMovableWithoutEngine, AMoveInAWorldWithoutAnEngine_IsRefusedNamingTheTweens)
{
    // The world is built on time and log, so they are declared first and destroyed last.
    platform::Time time;
    platform::Log log;
    platform::World bare{time, log};
    Item* item = bare.CreateObject("Item")->AddComponent<Item>();
    try {
        item->MoveTo({1.0f, 0.0f, 0.0f});
        // Reached only if MoveTo returns; another type of exception passes the catch and fails the
        // test as well.
        FAIL() << "a move started without tweens";
    } catch (const platform::MissingServiceError& e) {
        EXPECT_NE(std::string(e.what()).find("no tweens service"), std::string::npos) << e.what();
    }
    // The refusal comes before the object is touched.
    EXPECT_EQ(item->Owner().Position(), glm::vec3(0.0f));
}

} // namespace
} // namespace Game::testing
