// The cached world matrix against the product of local matrices from the root, computed afresh,
// after each change of a sequence; every matrix is read between changes, so a cache left stale
// by a change shows.
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "platform/core/WorldFixture.h"

namespace platform::testing {
namespace {

// Recurses up to the root, whose world matrix is its local one, and multiplies the parent's on the
// left. For Mane this gives Zoo * Pen * Lion * Mane. It never calls LocalToWorld, so a stale
// cached world matrix cannot leak into the expected value.
glm::mat4 UncachedLocalToWorld(const SceneObject& object)
{
    return object.Parent() ? UncachedLocalToWorld(*object.Parent()) * object.LocalMatrix() : object.LocalMatrix();
}

void ExpectCachedMatchesUncached(const SceneObject& object, const std::string& step)
{
    const glm::mat4 cached = object.LocalToWorld();
    const glm::mat4 fresh = UncachedLocalToWorld(object);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // glm indexes by column first, so the message prints column, then row. EXPECT lets the
            // loops run on and report each differing element of a step.
            EXPECT_NEAR(cached[c][r], fresh[c][r], 1e-4f) << step << ": " << object.Name() << " [" << c << "][" << r << "]";
        }
    }
}

// angleAxis needs a unit axis, and callers pass ones such as (0, 1, 0.2), so the axis is
// normalized here.
glm::quat Turn(float degrees, glm::vec3 axis)
{
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// Zoo
//   Pen          (moved, turned)
//     Lion       (scaled)
//       Mane
//   Shed
class WorldMatrixCache : public WorldTest {
protected:
    // Lion's scale of 2 acts on Mane's offset: (0, 1, 0.4) becomes (0, 2, 0.8), and with Lion's
    // own (0, 0.5, 2) Mane sits at (0, 2.5, 2.8) in Pen's space.
    WorldMatrixCache()
    {
        zoo = world.CreateObject("Zoo");
        pen = world.CreateObject("Pen", zoo);
        lion = world.CreateObject("Lion", pen);
        mane = world.CreateObject("Mane", lion);
        shed = world.CreateObject("Shed", zoo);
        pen->SetLocalPosition({3, 0, 1});
        pen->SetLocalRotation(Turn(30, {0, 1, 0}));
        lion->SetLocalPosition({0, 0.5f, 2});
        lion->SetLocalScale({2, 2, 2});
        mane->SetLocalPosition({0, 1, 0.4f});
        shed->SetLocalPosition({-4, 0, 0});
    }

    std::vector<SceneObject*> All() const { return {zoo, pen, lion, mane, shed}; }

    void ExpectCachedMatchesUncached(const std::string& step) const
    {
        // This member hides the free function of the same name, so the call is qualified. Here
        // testing means platform::testing, not gtest's namespace.
        for (const SceneObject* object : All()) testing::ExpectCachedMatchesUncached(*object, step);
    }

    SceneObject *zoo, *pen, *lion, *mane, *shed;
};

// The steps share one hierarchy and build on each other, so their order matters: "the old parent
// moved" moves Pen only after Lion has gone to Shed.
TEST_F(WorldMatrixCache, FollowsEveryChangeOfTheObjectAndItsAncestors)
{
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"a root moved", [&] { zoo->SetLocalPosition({10, 0, -5}); }},
        {"a parent moved", [&] { pen->SetLocalPosition({-2, 1, 7}); }},
        {"a parent turned", [&] { pen->SetLocalRotation(Turn(-75, {0, 1, 0.2f})); }},
        {"a parent scaled", [&] { lion->SetLocalScale({0.5f, 3, 1}); }},
        {"the child's local position", [&] { mane->SetLocalPosition({0.2f, 1.5f, 0}); }},
        {"the child's local rotation", [&] { mane->SetLocalRotation(Turn(40, {1, 0, 0})); }},
        {"the child's local scale", [&] { mane->SetLocalScale({1, 0.3f, 1}); }},
        {"a world position set", [&] { lion->SetPosition({1, 2, 3}); }},
        {"a world rotation set", [&] { mane->SetRotation(Turn(90, {0, 0, 1})); }},
        {"reparented, keeping its pose", [&] { lion->SetParent(shed); }},
        {"reparented, keeping its local transform", [&] { lion->SetParent(pen, false); }},
        {"made a root", [&] { lion->SetParent(nullptr); }},
        {"the new parent moved", [&] { lion->SetParent(shed, false); shed->SetLocalPosition({0, 0, 9}); }},
        {"the old parent moved", [&] { pen->SetLocalPosition({5, 5, 5}); }},
        {"the grandparent scaled", [&] { zoo->SetLocalScale({2, 1, 2}); }},
    };
    // Reads all five matrices before the first change, so that change already meets computed ones.
    ExpectCachedMatchesUncached("built");
    for (const Step& step : steps) {
        step.change();
        ExpectCachedMatchesUncached(step.name);
    }
}

TEST_F(WorldMatrixCache, ACopyTakesItsOwnPlace)
{
    // Reading Lion's matrix before copying it means a copy that wrongly kept the original's cached
    // matrix would be caught.
    ExpectCachedMatchesUncached("built");
    InstantiateOptions options;
    options.parent = shed;
    const glm::vec3 place(7, 0, 7);
    options.position = &place;
    SceneObject* copy = world.Instantiate(*lion, options);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Children().size(), 1u);
    const SceneObject* copiedMane = copy->Children().front();
    // The requested position is a world one: the copy must stand at (7, 0, 7) although its parent
    // Shed is offset by -4 in x.
    EXPECT_NEAR(glm::distance(copy->Position(), glm::vec3(7, 0, 7)), 0.0f, 1e-4f);
    testing::ExpectCachedMatchesUncached(*copy, "the copy");
    testing::ExpectCachedMatchesUncached(*copiedMane, "the copy");
    // The original's stays its own.
    ExpectCachedMatchesUncached("after the copy");
}

} // namespace
} // namespace platform::testing
