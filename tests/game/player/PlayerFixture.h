#pragma once
// A headless engine (one frame = 1/60 s) with the pieces the carried-items tests share: an item
// template of our own (an Item with its type, as a paper roll is), items made from it, and a
// carrier with an Inventory whose container is a child held in front of it.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "game/player/EItemType.h"
#include "game/player/Inventory.h"
#include "game/player/Item.h"

namespace Game::testing {

// Frames a 0.4 s tween needs at 60 frames a second.
constexpr int kTweenFrames = 24;

inline bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f)
{
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest()
    {
        _itemTemplate = world.CreateTemplate("Roll");
        _itemTemplate->AddComponent<Item>()->SetType(EItemType::ToiletPapper);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }

    Item* SpawnItem(const glm::vec3& position, EItemType type = EItemType::ToiletPapper)
    {
        platform::InstantiateOptions options;
        options.position = &position;
        Item* item = world.Instantiate(*_itemTemplate, options)->GetComponent<Item>();
        item->SetType(type);
        return item;
    }

    // A carrier turned a quarter round, its container half a metre up and ahead: stack places are
    // in the container's space, not the world's.
    Inventory* MakeCarrier(const std::string& name = "Carrier")
    {
        platform::SceneObject* carrier = world.CreateObject(name);
        carrier->SetLocalPosition({4.0f, 0.0f, -2.0f});
        carrier->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        platform::SceneObject* container = world.CreateObject("Stack", carrier);
        container->SetLocalPosition({0.0f, 0.5f, 0.6f});
        Inventory* inventory = carrier->AddComponent<Inventory>();
        inventory->_itemsContainer = container;
        return inventory;
    }

    static platform::SceneObject& ContainerOf(Inventory& inventory) { return *inventory._itemsContainer; }

    platform::Engine engine{platform::EngineSettings{}};
    platform::World& world = engine.GetWorld();

private:
    platform::SceneObject* _itemTemplate = nullptr;
};

} // namespace Game::testing
