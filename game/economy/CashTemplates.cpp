/*
 * Assembles the two cash templates from components and the shared bundle model. Both builders
 * create a named template in the given world, add the behaviour, attach the look with
 * BuildCashBundle and return the template's root object.
 */
#include "game/economy/CashTemplates.h"

#include <glm/vec3.hpp>

#include "core/SceneObject.h"
#include "core/World.h"
#include "game/art/Models.h"
#include "game/economy/Cash.h"
#include "game/economy/Tips.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"

namespace Game {

namespace {
constexpr float kTipTouchRadius = 0.5f; // metres
constexpr float kTipModelScale = 0.7f;  // of a pile's bundle
} // namespace

platform::SceneObject* BuildCashBundleTemplate(platform::World& world)
{
    platform::SceneObject* bundle = world.CreateTemplate(kCashBundleTemplate);
    bundle->AddComponent<Cash>();
    BuildCashBundle(world, bundle);
    return bundle;
}

platform::SceneObject* BuildTipTemplate(platform::World& world)
{
    platform::SceneObject* tip = world.CreateTemplate(kTipTemplate);
    tip->AddComponent<platform::Rigidbody>();
    auto* touch = tip->AddComponent<platform::SphereCollider>();
    // A trigger reports overlaps without pushing bodies apart, so the player can walk into the
    // tip.
    touch->isTrigger = true;
    touch->radius = kTipTouchRadius;
    // Raised by its own radius, the ball spans heights 0 to 1 above the tip's origin.
    touch->center = {0.0f, kTipTouchRadius, 0.0f}; // resting on the ground, not half in it
    tip->AddComponent<Tips>();
    // The scale goes on the object BuildCashBundle returns, after the touch ball was sized
    // separately.
    BuildCashBundle(world, tip)->SetLocalScale(glm::vec3(kTipModelScale));
    return tip;
}

} // namespace Game
