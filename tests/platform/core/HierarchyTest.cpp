/*
 * Checks the tree of objects in a world: finding them by name or path, searching for components
 * downwards and upwards, moving objects between parents, and the poses that result. The tests
 * share one small tree with two objects called Lions, one of them switched off, so that duplicates
 * and inactive branches matter in the lookups. Tests add tagged markers where they need them and
 * read the tag to see which component was found. Poses are compared with a small tolerance. A last
 * test covers layer names and the error logged for an unknown one.
 */
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "platform/core/WorldFixture.h"

namespace platform::testing {
namespace {

class Marker : public ComponentOf<Marker> {
public:
    // Has to be spelled out, since declaring the constructor below would otherwise remove the
    // default one.
    Marker() = default;
    explicit Marker(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
};

// A second type, so that a search for Marker has something on North to pass over.
class OtherMarker : public ComponentOf<OtherMarker> {};

// Zoo
//   North
//     Lions (inactive)
//       Cage
//   South
// Shop
//   Lions
class Hierarchy : public WorldTest {
protected:
    // The order of creation is the order of siblings and roots, which the search results depend
    // on. Lions is the one switched off; Cage is not itself, but counts as inactive because it
    // lies beneath.
    Hierarchy()
    {
        zoo = world.CreateObject("Zoo");
        north = world.CreateObject("North", zoo);
        lions = world.CreateObject("Lions", north);
        cage = world.CreateObject("Cage", lions);
        south = world.CreateObject("South", zoo);
        shop = world.CreateObject("Shop");
        shopLions = world.CreateObject("Lions", shop);
        lions->SetActive(false);
    }
    SceneObject *zoo, *north, *lions, *cage, *south, *shop, *shopLions;
};

TEST_F(Hierarchy, Find_ByNameAndPath_InactiveToo)
{
    struct Case {
        const char* path;
        SceneObject* expected;
    };
    // A bare name is searched for at any depth, while a name with slashes must start at a root and
    // name each level. So "Lions" is found, but "Zoo/Lions" is not, as it leaves out North.
    const std::vector<Case> cases = {
        {"Zoo", zoo},
        {"Lions", lions}, // the first in hierarchy order, though inactive
        {"Cage", cage},
        {"Zoo/North/Lions/Cage", cage},
        {"Shop/Lions", shopLions},
        {"Zoo/South", south},
        {"North/Lions", nullptr}, // a path walks from a root
        {"Zoo/Lions", nullptr},
        {"Zoo/North/Cage", nullptr},
        {"Nowhere", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(world.Find(c.path), c.expected) << c.path;
}

TEST_F(Hierarchy, Find_SameRootNameTwice_WalksEach)
{
    SceneObject* second = world.CreateObject("Zoo");
    SceneObject* gate = world.CreateObject("Gate", second);

    // The bare name gives the first root. The path below cannot be completed under that one, so
    // the walk goes on to the second root of the same name.
    EXPECT_EQ(world.Find("Zoo"), zoo);
    EXPECT_EQ(world.Find("Zoo/Gate"), gate);
}

TEST_F(Hierarchy, PathsAndChildren)
{
    EXPECT_EQ(cage->Path(), "Zoo/North/Lions/Cage");
    EXPECT_EQ(&cage->Root(), zoo);
    EXPECT_TRUE(cage->IsDescendantOf(*zoo));
    EXPECT_FALSE(zoo->IsDescendantOf(*cage));
    EXPECT_EQ(zoo->FindChild("South"), south);
    EXPECT_EQ(zoo->FindChild("Lions"), nullptr); // direct children only
    EXPECT_EQ(zoo->Children(), (std::vector<SceneObject*>{north, south}));
}

TEST_F(Hierarchy, GetComponentInChildren_HierarchyOrder_InactiveOnlyWhenAsked)
{
    // Added in the reverse of tree order, so the result "lions", "cage", "south" further down can
    // only come from the tree.
    south->AddComponent<Marker>("south");
    cage->AddComponent<Marker>("cage");
    lions->AddComponent<Marker>("lions");
    north->AddComponent<OtherMarker>();

    EXPECT_EQ(zoo->GetComponentInChildren<Marker>()->tag, "south");
    EXPECT_EQ(zoo->GetComponentInChildren<Marker>(true)->tag, "lions");
    // Lions carries a marker itself, but being inactive it is skipped even as the object the
    // search starts from.
    EXPECT_EQ(lions->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(zoo->GetComponentInChildren<OtherMarker>(), north->GetComponent<OtherMarker>());

    std::vector<std::string> tags;
    for (Marker* m : zoo->GetComponentsInChildren<Marker>(true)) tags.push_back(m->tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"lions", "cage", "south"}));
    EXPECT_EQ(zoo->GetComponentsInChildren<Marker>().size(), 1u);

    // This object first.
    zoo->AddComponent<Marker>("zoo");
    EXPECT_EQ(zoo->GetComponentInChildren<Marker>()->tag, "zoo");
}

TEST_F(Hierarchy, GetComponentInParent_SelfThenAncestors)
{
    zoo->AddComponent<Marker>("zoo");
    north->AddComponent<Marker>("north");

    // The upward search starts inside the inactive branch and still gets through it: Cage and
    // Lions have no marker, so North's is the nearest.
    EXPECT_EQ(cage->GetComponentInParent<Marker>()->tag, "north");
    EXPECT_EQ(north->GetComponentInParent<Marker>()->tag, "north");
    EXPECT_EQ(south->GetComponentInParent<Marker>()->tag, "zoo");
    EXPECT_EQ(shopLions->GetComponentInParent<Marker>(), nullptr);
}

TEST_F(Hierarchy, GetComponent_SkipsOnlyCarriedOutDestroys)
{
    Marker* first = zoo->AddComponent<Marker>("first");
    zoo->AddComponent<Marker>("second");

    // Destroy only schedules the removal, and the component can still be found until
    // FlushDestroyed carries it out.
    world.Destroy(first);
    EXPECT_EQ(zoo->GetComponent<Marker>()->tag, "first");
    world.FlushDestroyed();
    EXPECT_EQ(zoo->GetComponent<Marker>()->tag, "second");
    EXPECT_EQ(zoo->GetComponents<Marker>().size(), 1u);
}

TEST_F(Hierarchy, SetParent_RefusesCycles)
{
    // Cage is a descendant of Zoo, so this would close a loop. The request is ignored and both
    // keep the parents they had.
    zoo->SetParent(cage);
    EXPECT_EQ(zoo->Parent(), nullptr);
    zoo->SetParent(zoo);
    EXPECT_EQ(zoo->Parent(), nullptr);
    EXPECT_EQ(cage->Parent(), lions);
}

TEST_F(Hierarchy, SetParent_ToRootAndBack_UpdatesRoots)
{
    // A null parent makes the object a root, placed after the existing ones. Giving it a parent
    // again takes it out of that list.
    south->SetParent(nullptr);
    EXPECT_EQ(world.Roots(), (std::vector<SceneObject*>{zoo, shop, south}));
    EXPECT_EQ(zoo->Children(), std::vector<SceneObject*>{north});
    south->SetParent(shop);
    EXPECT_EQ(world.Roots(), (std::vector<SceneObject*>{zoo, shop}));
    EXPECT_EQ(south->Path(), "Shop/South");
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b)
{
    EXPECT_LT(glm::distance(a, b), 1e-4f) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

void ExpectSameRotation(const glm::quat& a, const glm::quat& b)
{
    // A quaternion and its negative stand for the same rotation, so the dot product of equal ones
    // may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

const glm::quat kQuarterTurnY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));

TEST_F(Hierarchy, WorldPoseThroughParent)
{
    zoo->SetLocalPosition({10.0f, 0.0f, 0.0f});
    zoo->SetLocalRotation(kQuarterTurnY);
    zoo->SetLocalScale(glm::vec3(2.0f));
    north->SetLocalPosition({1.0f, 0.0f, 0.0f});

    // +x turned a quarter about y is -z; scaled by two.
    ExpectNear(north->Position(), {10.0f, 0.0f, -2.0f});
    ExpectSameRotation(north->Rotation(), kQuarterTurnY);
    // Forward is +z, which this quarter turn about y carries to +x.
    ExpectNear(north->Forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(north->LossyScale(), glm::vec3(2.0f));
    ExpectNear(zoo->InverseTransformPoint(north->Position()), north->LocalPosition());

    // Sets the world position, so the local one is worked back: (10, 4, 0) less the parent's (10,
    // 0, 0) is (0, 4, 0), the turn leaves y alone, and halving gives (0, 2, 0).
    north->SetPosition({10.0f, 4.0f, 0.0f});
    ExpectNear(north->Position(), {10.0f, 4.0f, 0.0f});
    ExpectNear(north->LocalPosition(), {0.0f, 2.0f, 0.0f});
    // The scalar part comes first, so this is no rotation at all. North's local rotation then has
    // to cancel its parent's turn.
    north->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ExpectSameRotation(north->Rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    ExpectSameRotation(north->LocalRotation(), glm::inverse(kQuarterTurnY));
}

TEST_F(Hierarchy, SetParent_KeepsWorldPoseUnlessAskedNot)
{
    // Shop is moved, turned and scaled, so South can keep its world pose only if its local values
    // change.
    shop->SetLocalPosition({0.0f, 0.0f, 5.0f});
    shop->SetLocalRotation(kQuarterTurnY);
    shop->SetLocalScale(glm::vec3(2.0f));
    south->SetLocalPosition({1.0f, 2.0f, 3.0f});
    const glm::vec3 position = south->Position();
    const glm::quat rotation = south->Rotation();

    south->SetParent(shop);
    ExpectNear(south->Position(), position);
    ExpectSameRotation(south->Rotation(), rotation);
    ExpectNear(south->LossyScale(), glm::vec3(1.0f));

    // Taken after the first move: (1, 2, 3) became (1, 1, 0.5) under Shop. With false, the second
    // move keeps these local numbers and lets the world position follow from the new parent.
    const glm::vec3 local = south->LocalPosition();
    south->SetParent(zoo, false);
    ExpectNear(south->LocalPosition(), local);
}

TEST_F(Hierarchy, Layers_TheWorldKnowsTheEngineNamesAndWhatIsAdded_AnUnknownNameIsAnError)
{
    EXPECT_EQ(world.LayerFromName("Default"), 0);
    EXPECT_EQ(world.LayerFromName("UI"), 5);
    world.Layers().Add("Animals", 3);
    EXPECT_EQ(world.LayerFromName("Animals"), 3);
    EXPECT_EQ(world.LayerName(3), "Animals");

    EXPECT_EQ(world.LayerFromName("Aquarium"), -1) << "an unknown name takes no layer";
    EXPECT_EQ(world.LayerFromName("Aquarium"), -1);
    // Both failed lookups are logged, so asking again is neither silent nor remembered.
    EXPECT_EQ(sink.Count("\"Aquarium\""), 2u);
    // An assertion, because back() on an empty list is undefined.
    ASSERT_FALSE(sink.Entries().empty());
    EXPECT_EQ(sink.Entries().back().level, LogLevel::Error);
}

} // namespace
} // namespace platform::testing
