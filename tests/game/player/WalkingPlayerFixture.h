#pragma once
// A headless engine (one frame = 1/60 s) with the game's sound library, a main camera looking
// down at the ground, and a player made from a template the way the level makes it: the
// character body, TopDownMovement, an Inventory with its container, the Player and its
// PlayerAnimatorController, and an animator on a child model. The stick is scripted
// (Input::SetAxes, current from the next frame), so the player walks through real frames and
// the physics phase reports the trigger volumes it walks into.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "framework/sfx/SFXManager.h"
#include "game/GameSetup.h"
#include "game/player/EItemType.h"
#include "game/player/Inventory.h"
#include "game/player/Item.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/player/TopDownMovement.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "render/Camera.h"

namespace Game::testing {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kBodyRadius = 0.5f; // metres, the player's capsule

inline platform::EngineSettings WithGameAssets()
{
    platform::EngineSettings settings;
    settings.assetsDir = std::filesystem::path(__FILE__).parent_path() / "../../../assets";
    return settings;
}

class WalkingPlayerTest : public ::testing::Test {
protected:
    WalkingPlayerTest()
    {
        RegisterGameResources(engine);
        camera = world.CreateObject("MainCamera")->AddComponent<platform::Camera>();
        AimCamera(45.0f, 0.0f);

        _rollTemplate = world.CreateTemplate("Roll");
        _rollTemplate->AddComponent<Item>()->SetType(EItemType::ToiletPapper);

        _playerTemplate = world.CreateTemplate("Player");
        auto* body = _playerTemplate->AddComponent<platform::CharacterController>();
        body->radius = kBodyRadius;
        body->height = 2.0f;
        _playerTemplate->AddComponent<TopDownMovement>();
        platform::SceneObject* stack = world.CreateObject("Stack", _playerTemplate);
        stack->SetLocalPosition({0.0f, 1.0f, 0.6f});
        _playerTemplate->AddComponent<Inventory>()->_itemsContainer = stack;
        _playerTemplate->AddComponent<Player>();
        _playerTemplate->AddComponent<PlayerAnimatorController>();
        world.CreateObject("Model", _playerTemplate)->AddComponent<platform::Animator>();

        player = world.Instantiate(*_playerTemplate)->GetComponent<Player>();
        movement = player->Owner().GetComponent<TopDownMovement>();
        inventory = player->Inventory();
        animator = player->Owner().FindChild("Model")->GetComponent<platform::Animator>();
    }

    // The main camera: pitched down by `pitch` degrees, turned right by `yaw` degrees.
    void AimCamera(float pitch, float yaw)
    {
        const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
        const glm::quat tilt = glm::angleAxis(glm::radians(pitch), glm::vec3(1.0f, 0.0f, 0.0f));
        camera->Owner().SetRotation(turn * tilt);
    }

    // The scripted stick, current from the next frame on.
    void Stick(float horizontal, float vertical) { engine.GetInput().SetAxes(horizontal, vertical); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) engine.Frame();
    }
    int64_t FrameNow() { return engine.GetTime().FrameCount(); }

    glm::vec3 Position() const { return player->Owner().Position(); }
    glm::vec3 Facing() const { return player->Owner().Forward(); }
    bool IsMoving() const { return movement->IsMoving(); }

    // Walks with the stick along +x (the camera looks along +z) until the player's x reaches `x`.
    void WalkRightTo(float x)
    {
        Stick(1.0f, 0.0f);
        for (int guard = 0; Position().x < x && guard < 6000; ++guard) engine.Frame();
        ASSERT_GE(Position().x, x) << "the player did not get there";
    }
    // Walks along -x until the player's x falls to `x`.
    void WalkLeftTo(float x)
    {
        Stick(-1.0f, 0.0f);
        for (int guard = 0; Position().x > x && guard < 6000; ++guard) engine.Frame();
        ASSERT_LE(Position().x, x) << "the player did not get there";
    }
    // Releases the stick and runs the frame in which the player comes to rest; returns it.
    int64_t StopHere()
    {
        Stick(0.0f, 0.0f);
        engine.Frame();
        EXPECT_FALSE(IsMoving());
        return FrameNow();
    }

    Item* NewRoll(const glm::vec3& position = {0.0f, 0.0f, 0.0f})
    {
        platform::InstantiateOptions options;
        options.position = &position;
        return world.Instantiate(*_rollTemplate, options)->GetComponent<Item>();
    }
    Item& RollTemplate() const { return *_rollTemplate->GetComponent<Item>(); }

    // A volume for a zone: a trigger box on an object of its own.
    template <typename Trigger>
    Trigger* Volume(const std::string& name, const glm::vec3& center, const glm::vec3& size)
    {
        platform::SceneObject* object = world.CreateObject(name);
        object->SetPosition(center);
        auto* box = object->AddComponent<platform::BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return object->AddComponent<Trigger>();
    }
    // A component added to a new object and configured by `configure` before it is created.
    template <typename T, typename Configure>
    T* CreateConfigured(const std::string& name, const glm::vec3& position, Configure configure)
    {
        platform::SceneObject* object = world.CreateObject(name);
        object->SetPosition(position);
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        configure(*component);
        object->SetActive(true);
        return component;
    }

    int Sounds() { return Tovrin::SFXManager::Instance()->StartedCount(Player::kInventorySound); }
    // Pulses of the given preset, each with its frame.
    std::vector<int64_t> PulseFrames(platform::HapticPreset preset)
    {
        std::vector<int64_t> frames;
        for (const platform::HapticPulse& pulse : engine.GetHaptics().Played()) {
            if (pulse.preset == preset) frames.push_back(pulse.frame);
        }
        return frames;
    }

    platform::Engine engine{WithGameAssets()};
    platform::World& world = engine.GetWorld();
    platform::Camera* camera = nullptr;
    Player* player = nullptr;
    TopDownMovement* movement = nullptr;
    Inventory* inventory = nullptr;
    platform::Animator* animator = nullptr;

private:
    platform::SceneObject* _rollTemplate = nullptr;
    platform::SceneObject* _playerTemplate = nullptr;
};

} // namespace Game::testing
