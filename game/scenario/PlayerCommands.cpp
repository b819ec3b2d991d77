/*
 * Registers commands that move the player or other objects and check the results. Each parser
 * validates its arguments, throwing on a negative distance for example, and returns a step that
 * holds them by value. The step looks objects up by path when it runs and reports a missing one as
 * a failed check. Walking is the one step here that runs frames itself: each turn of its loop
 * measures the target again, sets the stick axes and lets the engine advance one frame.
 */
#include "PlayerCommands.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <optional>

#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "engine/Engine.h"
#include "game/economy/InteractableZone.h"
#include "game/economy/SeparateTrigger.h"
#include "game/player/Player.h"
#include "game/player/StickSteering.h"
#include "game/player/TopDownMovement.h"
#include "nav/NavMeshAgent.h"
#include "physics/Collider.h"
#include "physics/Overlap.h"
#include "physics/Shapes.h"
#include "render/Camera.h"
#include "scenario/Scenario.h"

namespace Game {

namespace {

using platform::CheckResult;
using platform::ScenarioContext;
using platform::ScenarioStep;

constexpr double kWalkLimitSeconds = 30.0; // of frames at the frame rate, whatever the time scale
constexpr float kReachedWithoutVolume = 0.5f; // metres

Player* FindPlayer(platform::World& world)
{
    for (platform::SceneObject* root : world.Roots()) {
        if (Player* player = root->GetComponentInChildren<Player>()) return player;
    }
    return nullptr;
}

// The pointer is good only until frames run; a step that advances time must hold a Ref instead, as
// Walk does.
platform::SceneObject* FindObject(ScenarioContext& c, const std::string& path)
{
    return c.GetEngine().GetWorld().Find(path);
}

// The first collider on the object that works as a trigger; nullptr when none.
platform::Collider* TriggerColliderOn(platform::SceneObject& object)
{
    for (auto* collider : object.GetComponents<platform::Collider>()) {
        if (collider->ActsAsTrigger()) return collider;
    }
    return nullptr;
}

// The volume to stand in: a zone's trigger, else a trigger collider on the object.
platform::Collider* VolumeOf(platform::SceneObject& target)
{
    // A zone whose separate trigger is unset, or has no trigger collider on it, falls through to
    // the colliders on the target itself.
    if (auto* zone = target.GetComponent<InteractableZone>()) {
        if (SeparateTrigger* trigger = zone->TriggerZone.Get()) {
            if (platform::Collider* volume = TriggerColliderOn(trigger->Owner())) return volume;
        }
    }
    return TriggerColliderOn(target);
}

// The middle of the shape's bounding box, used both as the walk's aim and as the height of the
// standing test. Bounds from (0, 0, 0) to (4, 2, 6) give (2, 1, 3).
glm::vec3 CentreOf(const platform::WorldShape& shape)
{
    const platform::Aabb bounds = platform::Bounds(shape);
    return (bounds.min + bounds.max) * 0.5f;
}

// `volume`: the world shape of the volume, or none for an object without one.
bool StandsIn(const Player& player, const platform::SceneObject& target, const platform::WorldShape* volume)
{
    const glm::vec3 feet = player.Owner().Position();
    if (!volume) {
        const glm::vec3 to = target.Position() - feet;
        // Height is left out, so an object 0.3 m away along x and along z counts as reached (about
        // 0.42 m) even when it hangs 2 m up.
        return std::hypot(to.x, to.z) <= kReachedWithoutVolume;
    }
    // Seen from above: the feet's x and z at the volume's middle height.
    const glm::vec3 point(feet.x, CentreOf(*volume).y, feet.z);
    // A radius of 0 turns the overlap query into a point test, so the feet themselves must be
    // inside; the player's own width does not count.
    return platform::Overlaps(*volume, platform::Sphere{point, 0.0f});
}

// How far the player walks in a frame at full stick: its speed times the frame's game time.
float StepPerFrame(const Player& player, platform::Engine& engine)
{
    const auto* movement = player.Owner().GetComponent<TopDownMovement>();
    // With a step of 0 Walk never shortens the stick, so a player without this component is still
    // steered at full deflection.
    if (!movement) return 0.0f;
    const double frame = platform::TicksToSeconds(engine.Settings().frameTicks) * engine.GetTime().TimeScale();
    return movement->_moveSpeed * static_cast<float>(frame);
}

// Builds the step that steers the player frame by frame. It blocks the scenario until the player
// arrives, one of the two objects disappears or the frame limit is reached.
ScenarioStep Walk(std::string path)
{
    return [path](ScenarioContext& c) {
        platform::Engine& engine = c.GetEngine();
        Player* player = FindPlayer(engine.GetWorld());
        if (!player) return CheckResult::Failed("no player in the scene");
        platform::SceneObject* target = FindObject(c, path);
        if (!target) return CheckResult::Failed(fmt::format("no object '{}'", path));
        // Frames run between uses, and they may destroy either object. The weak handles are read
        // again at the top of each turn, so a vanished player or target ends the walk with a
        // failure.
        const platform::Ref<platform::SceneObject> targetRef(target);
        const platform::Ref<Player> playerRef(player);
        // The limit counts frames, not game time: at time scale 0 game time never gets there.
        const int64_t limit = platform::FramesInSeconds(kWalkLimitSeconds, engine.Settings().frameTicks).value();
        for (int64_t frame = 0;; ++frame) {
            Player* walker = playerRef.Get();
            platform::SceneObject* goal = targetRef.Get();
            if (!walker || !goal) return CheckResult::Failed("the player or the object went away while walking");
            // The volume and its world shape are taken anew each frame, so the walk follows a
            // target that moves or whose trigger changes.
            const platform::Collider* volume = VolumeOf(*goal);
            const std::optional<platform::WorldShape> shape =
                volume ? std::optional(volume->ComputeWorldShape()) : std::nullopt;
            // Arrival is tested before the limit, so a player who gets inside on the last allowed
            // frame still succeeds, and one who starts inside pushes no stick at all.
            if (StandsIn(*walker, *goal, shape ? &*shape : nullptr)) break;
            if (frame >= limit) {
                engine.GetInput().SetAxes(0.0f, 0.0f);
                c.RunFrames(1);
                const glm::vec3 at = walker->Owner().Position();
                return CheckResult::Failed(fmt::format(
                    "not there after {} frames ({:.0f} s at the frame rate): the player stands at ({:.2f}, {:.2f}, {:.2f})",
                    limit, kWalkLimitSeconds, at.x, at.y, at.z));
            }
            const glm::vec3 to = (shape ? CentreOf(*shape) : goal->Position()) - walker->Owner().Position();
            // The last step is cut short to end on the aim: at a high time scale a full one
            // would step over a small volume, back and forth.
            const float step = StepPerFrame(*walker, engine);
            const float distance = std::hypot(to.x, to.z);
            // At 5 m/s, time scale 4 and 1/60 s frames a full step is about 0.33 m; with 0.1 m
            // left the stick is scaled to 0.3. The division happens only when the step exceeds the
            // distance, so its divisor is above 0, also at time scale 0.
            const glm::vec2 stick = StickTowards(engine.GetWorld(), to) * (step > distance ? distance / step : 1.0f);
            engine.GetInput().SetAxes(stick.x, stick.y);
            c.RunFrames(1);
        }
        engine.GetInput().SetAxes(0.0f, 0.0f);
        c.RunFrames(1);
        return CheckResult::Held();
    };
}

} // namespace

void AddPlayerCommands(platform::ScenarioCommands& commands)
{
    commands.Add("teleport", "teleport PATH X Y Z", [](const std::vector<std::string>& args) -> ScenarioStep {
        platform::ExpectArgumentCount(args, 4);
        const glm::vec3 to(platform::ParseFloatArgument(args[1]), platform::ParseFloatArgument(args[2]),
                           platform::ParseFloatArgument(args[3]));
        return [path = args[0], to](ScenarioContext& c) {
            platform::SceneObject* object = FindObject(c, path);
            if (!object) return CheckResult::Failed(fmt::format("no object '{}'", path));
            // A walking agent owns its position: it is placed on the mesh instead.
            auto* agent = object->GetComponent<platform::NavMeshAgent>();
            // Warp may refuse the point. Then, as with a disabled agent or none, the position is
            // set directly.
            if (agent && agent->IsActiveAndEnabled() && agent->Warp(to)) return CheckResult::Held();
            object->SetPosition(to);
            return CheckResult::Held();
        };
    });
    commands.Add("walk", "walk PATH", [](const std::vector<std::string>& args) -> ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        return Walk(args[0]);
    });
    commands.Add("expect near", "expect near PATH PATH DISTANCE", [](const std::vector<std::string>& args) -> ScenarioStep {
        platform::ExpectArgumentCount(args, 3);
        const double distance = platform::ParseNumberArgument(args[2]);
        if (distance < 0) throw platform::ScenarioSyntaxError("a distance is 0 or more");
        return [a = args[0], b = args[1], distance](ScenarioContext& c) {
            platform::SceneObject* first = FindObject(c, a);
            platform::SceneObject* second = FindObject(c, b);
            // Names the missing object; when both are missing, the first path is reported.
            if (!first || !second) return CheckResult::Failed(fmt::format("no object '{}'", first ? b : a));
            const double apart = glm::distance(first->Position(), second->Position());
            // Unlike the arrival test of a walk, this distance includes height: 1 m aside and 1 m
            // up is 1.414 m apart and fails a limit of 1.
            return apart <= distance + platform::kScenarioTolerance ? CheckResult::Held() : CheckResult::Failed(fmt::format("{:.3f} m apart", apart));
        };
    });
    commands.Add("expect items", "expect items N", [](const std::vector<std::string>& args) -> ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        const int expected = platform::ParseIntArgument(args[0]);
        return [expected](ScenarioContext& c) {
            Player* player = FindPlayer(c.GetEngine().GetWorld());
            if (!player) return CheckResult::Failed("no player in the scene");
            const Inventory* inventory = player->Inventory();
            // A player without an inventory counts as carrying 0, so expecting 0 items holds for
            // it.
            const int count = inventory ? static_cast<int>(inventory->Count()) : 0;
            return count == expected ? CheckResult::Held() : CheckResult::Failed(std::to_string(count));
        };
    });
    commands.Add("expect animator", "expect animator PATH PARAM VALUE", [](const std::vector<std::string>& args) -> ScenarioStep {
        platform::ExpectArgumentCount(args, 3);
        const std::string& word = args[2];
        // The spelling of the value picks the parameter's type: only the exact words "true" and
        // "false" read a bool, while "1" is compared with a float parameter.
        const bool isBool = word == "true" || word == "false";
        const double value = isBool ? (platform::ParseBoolArgument(word) ? 1.0 : 0.0) : platform::ParseNumberArgument(word);
        return [path = args[0], parameter = args[1], isBool, value](ScenarioContext& c) {
            platform::SceneObject* object = FindObject(c, path);
            if (!object) return CheckResult::Failed(fmt::format("no object '{}'", path));
            auto* animator = object->GetComponentInChildren<platform::Animator>(true);
            if (!animator) return CheckResult::Failed("no animator on it or below it");
            if (isBool) {
                const bool actual = animator->GetBool(parameter);
                // The bool was stored as 1.0 or 0.0 so that one captured number serves both kinds;
                // comparing with 0.0 turns it back exactly, with no tolerance needed.
                return actual == (value != 0.0) ? CheckResult::Held() : CheckResult::Failed(actual ? "true" : "false");
            }
            const double actual = animator->GetFloat(parameter);
            return std::fabs(actual - value) <= platform::kScenarioTolerance ? CheckResult::Held() : CheckResult::Failed(fmt::format("{}", actual));
        };
    });
}

} // namespace Game
