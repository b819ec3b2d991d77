#pragma once
// A headless engine with template components that report what the pools do to them.
//   Kind       - names its template's type for the pools manager
//   Listener   - notes each activation notification and whether its object was on at the time
//   PoolingTest - the engine, the notes, template making and list helpers

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/Component.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "framework/pooling/ITypedElement.h"
#include "framework/pooling/Pool.h"
#include "framework/pooling/PoolableElement.h"

namespace Tovrin::Pooling::testing {

using Notes = std::vector<std::string>;

class Kind : public platform::ComponentOf<Kind>, public ITypedElement {
public:
    std::string type;
    std::string TypeAsString() const override { return type; }
};

// Notes "Pooled_X_0 activated on" and the like.
class Listener : public platform::ComponentOf<Listener>, public IPoolControl {
public:
    Notes* notes = nullptr;
    void CallOnActivated() override { Note("activated"); }
    void CallOnDeactivated() override { Note("deactivated"); }

private:
    void Note(const char* what)
    {
        if (notes) notes->push_back(fmt::format("{} {} {}", Owner().Name(), what, Owner().ActiveSelf() ? "on" : "off"));
    }
};

class PoolingTest : public ::testing::Test {
protected:
    // A template with a Listener, and a Kind when `type` is not empty.
    platform::SceneObject* MakeTemplate(const std::string& name, const std::string& type = "")
    {
        platform::SceneObject* prefab = world.CreateTemplate(name);
        prefab->AddComponent<Listener>()->notes = &notes;
        if (!type.empty()) prefab->AddComponent<Kind>()->type = type;
        return prefab;
    }

    static std::vector<std::string> Names(const Pool::Items& items)
    {
        std::vector<std::string> names;
        for (const auto& item : items) names.push_back(item ? item->Name() : "<destroyed>");
        return names;
    }

    // Every copy is listed once in all and in exactly one of active (on) and inactive (off).
    static void ExpectListsAgree(const Pool& pool)
    {
        size_t listed = 0;
        for (const auto& item : pool.AllItems()) {
            ASSERT_TRUE(item) << "a destroyed copy is still listed";
            const auto count = [&](const Pool::Items& items) { return std::count(items.begin(), items.end(), item); };
            const auto active = count(pool.ActiveItems());
            const auto inactive = count(pool.InactiveItems());
            EXPECT_EQ(active + inactive, 1) << item->Name();
            EXPECT_EQ(item->ActiveSelf(), active == 1) << item->Name() << ": on exactly while handed out";
            listed += static_cast<size_t>(active + inactive);
        }
        EXPECT_EQ(listed, pool.ActiveItems().size() + pool.InactiveItems().size());
    }

    Notes TakeNotes() { return std::exchange(notes, {}); }

    Notes notes; // declared before the engine, whose objects may still hold it while they go
    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();
};

} // namespace Tovrin::Pooling::testing
