// GetChildren: direct children in order, inactive ones on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "ui/RectTransform.h"
#include "ui_library/extensions/TransformExtensions.h"

namespace Sendrik::Extensions::testing {
namespace {

// Turns a result into names, so that a failed comparison prints readable lists in order. A
// SceneObject gives its own name; for another T the name comes from its owner, so a component type
// needs only Owner().
template <typename T>
std::vector<std::string> Names(const std::vector<T*>& items)
{
    std::vector<std::string> names;
    for (const T* item : items) {
        if constexpr (std::is_same_v<T, platform::SceneObject>) names.push_back(item->Name());
        else names.push_back(item->Owner().Name());
    }
    return names;
}

// Panel holds A, B and C. The grandchild under A would show up if the search went deeper than one
// level, and B is off to tell the two modes apart.
class UiGetChildren : public ::testing::Test {
protected:
    UiGetChildren()
    {
        for (const char* name : {"A", "B", "C"}) world.CreateObject(name, parent)->AddComponent<platform::RectTransform>();
        world.CreateObject("Grandchild", world.Find("Panel/A"));
        world.Find("Panel/B")->SetActive(false);
    }

    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
    platform::SceneObject* parent = world.CreateObject("Panel");
};

TEST_F(UiGetChildren, DirectChildrenInOrder_InactiveOnlyWhenAsked)
{
    using Expected = std::vector<std::string>;
    EXPECT_EQ(Names(GetChildren<platform::SceneObject>(*parent, false)), (Expected{"A", "C"}));
    EXPECT_EQ(Names(GetChildren<platform::SceneObject>(*parent, true)), (Expected{"A", "B", "C"}));
    EXPECT_EQ(Names(GetChildren<platform::RectTransform>(*parent, true)), (Expected{"A", "B", "C"}));
}

TEST_F(UiGetChildren, ChildrenOfAnInactiveParentCountByTheirOwnFlag)
{
    // A and C keep their own flags on under the inactive Panel. A check of the state inherited
    // from the parent would give an empty list.
    parent->SetActive(false);
    EXPECT_EQ(Names(GetChildren<platform::SceneObject>(*parent, false)), (std::vector<std::string>{"A", "C"}));
}

TEST_F(UiGetChildren, AChildWithoutTheComponentIsLeftOut)
{
    world.CreateObject("Plain", parent);
    EXPECT_EQ(Names(GetChildren<platform::RectTransform>(*parent, true)), (std::vector<std::string>{"A", "B", "C"}));
    // A, B, C and Plain make 4; counting the grandchild would make 5.
    EXPECT_EQ(GetChildren<platform::SceneObject>(*parent, true).size(), 4u);
}

} // namespace
} // namespace Sendrik::Extensions::testing
