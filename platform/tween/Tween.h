#pragma once
// Tweens: values that move over time, owned by the engine and advanced in its frame phases.
//   UpdateType, LoopType, RotateMode - when a tween advances, how it repeats, how a turn turns
//   Tween    - a weak handle to one tween or sequence: chained settings, queries and control
//   Sequence - a handle to a timeline of tweens and callbacks that plays as one tween
//   Tweens   - the system (Engine::GetTweens): value, transform, sequence and delayed-call tweens
//
// This header is the whole interface. The records and how they play are private to the tween
// files: TweenRecords.h (record layouts) and TweenSystem.h (the system behind Tweens and every
// handle).
//
// Rules, relied on everywhere:
//   1. A tween plays as soon as it is made. It starts at its first advance once its delay is
//      over: only then is its start value read from the getter (or its From value applied) and
//      OnStart called. Every advance after that sets the value and calls OnUpdate.
//   2. A tween advances once per frame in its update phase (engine/FramePhases.h lists the
//      phases) by game time, or by real time when it is independent of the time scale. Manual
//      tweens advance only through ManualUpdate. Time is counted in integer ticks: a 0.5 s tween at 60 frames
//      a second ends on its 30th advance.
//   3. Loops count plays: 0 and 1 play once, n plays n times, -1 plays for ever. Restart jumps
//      back, Yoyo plays back (the reverse of the forward play), Incremental moves start and end
//      on by one change per play. A tween is complete after its last play: OnComplete is called
//      and the tween ends (its handle goes stale). A -1 tween never completes by itself.
//   4. Kill() leaves the value where it is and calls nothing. Kill(true) and Complete() jump to
//      the end state (the end of the last play; of the current play for -1) and call OnComplete
//      first.
//   5. A tween with a target (SetTarget; transform tweens also take their object) ends silently
//      when the target is destroyed. A setter that reaches into an object must have that object
//      as its target.
//   6. Handles are weak: calls on an empty or stale handle do nothing and queries read false. A
//      handle copied while an instantiate copies components comes out empty.
//   7. Killing, completing, changing or making tweens inside any callback or setter is safe;
//      tweens made during an advance first advance in the next pass of their phase. A callback
//      that throws is logged and ends its tween.
//   8. A tween placed in a sequence belongs to it: its delay, duration, plays and ease play out
//      inside its slot of the timeline (-1 plays once there); its phase, pausing and killing are
//      the sequence's. Elements are placed before the sequence starts or is itself placed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "core/Object.h"
#include "time/Time.h"
#include "tween/Ease.h"

namespace platform {

class Log;
class SceneObject;
class StateHasher;

namespace tween {
class System;
}

enum class UpdateType : uint8_t { Normal = 0, Late = 1, Fixed = 2, Manual = 3 };
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// How a rotate tween reads its Euler angles (degrees).
enum class RotateMode : uint8_t {
    Shortest = 0,     // to the orientation the angles name, the short way round
    Beyond360 = 1,    // through every degree between the current angles and the given ones
    AddWorldAxis = 2, // turns by the angles about the world axes (the parent's, for local rotation)
    AddLocalAxis = 3, // turns by the angles about the object's own axes
};

class Tween {
public:
    Tween() = default;
    // A copy made while an instantiate copies components is empty: the copy drives nothing.
    Tween(const Tween& other);
    Tween& operator=(const Tween& other);
    Tween(Tween&&) noexcept = default;
    Tween& operator=(Tween&&) noexcept = default;

    // --- Settings (each returns the handle; a sequence ignores SetEase, SetRelative, From) ---
    Tween& SetEase(Ease ease); // the default is Ease::OutQuad
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Waits `seconds` before it starts (counted from now for a tween that has not started).
    Tween& SetDelay(float seconds);
    Tween& SetUpdate(UpdateType type, bool independentOfTimeScale = false);
    // Keeps the update phase.
    Tween& SetUpdate(bool independentOfTimeScale);
    // The tween ends silently when `target` is destroyed; none clears it.
    Tween& SetTarget(Ref<Object> target);
    // The end value is an offset from the start value (values, positions, scales, Euler paths).
    Tween& SetRelative(bool relative = true);
    // Plays from the end value to the value the tween starts from.
    Tween& From();
    // Starts from `value` instead of the current value (rotations take Euler degrees or a quat).
    Tween& From(float value);
    Tween& From(const glm::vec2& value);
    Tween& From(const glm::vec3& value);
    Tween& From(const glm::vec4& value);
    Tween& From(const glm::quat& value);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // --- Queries ---
    bool IsEmpty() const { return _system == nullptr; }
    // Not killed, not ended, its target alive.
    bool IsActive() const;
    // Active, not paused and not complete (waiting on its delay counts as playing).
    bool IsPlaying() const;
    // Has reached its end: from its last OnUpdate through its OnComplete, or a finished element
    // of a live sequence (a tween that has ended is no longer active).
    bool IsComplete() const;
    // One play, in seconds (a sequence: its timeline); 0 for a dead handle.
    float Duration() const;

    // --- Control ---
    void Pause();
    void Play(); // resumes a paused tween
    void TogglePause();
    void Kill(bool complete = false);
    void Complete(); // Kill(true)

    friend bool operator==(const Tween& a, const Tween& b)
    {
        return a._system == b._system && a._index == b._index && a._generation == b._generation;
    }

protected:
    friend class tween::System;
    Tween(tween::System* system, uint32_t index, uint32_t generation)
        : _system(system), _index(index), _generation(generation) {}

    tween::System* _system = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything placed so far (elements, intervals and callbacks).
    Sequence& Append(const Tween& tween);
    // At the start time of the element placed last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class tween::System;
    using Tween::Tween;
};

class Tweens {
public:
    explicit Tweens(Log& log);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // --- Value tweens: from the getter's value when the tween starts to `end` ---
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, const glm::vec2& end,
             float duration);
    Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, const glm::vec3& end,
             float duration);
    Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, const glm::vec4& end,
             float duration);
    // Turns the short way round.
    Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, const glm::quat& end,
             float duration);

    // --- Transform tweens (their object is their target) ---
    Tween Move(SceneObject& object, const glm::vec3& end, float duration);
    Tween MoveX(SceneObject& object, float end, float duration);
    Tween MoveY(SceneObject& object, float end, float duration);
    Tween MoveZ(SceneObject& object, float end, float duration);
    Tween LocalMove(SceneObject& object, const glm::vec3& end, float duration);
    Tween LocalMoveX(SceneObject& object, float end, float duration);
    Tween LocalMoveY(SceneObject& object, float end, float duration);
    Tween LocalMoveZ(SceneObject& object, float end, float duration);
    // `jumps` parabolic hops of `height` (along +y) that land exactly on `end`.
    Tween Jump(SceneObject& object, const glm::vec3& end, float height, int jumps, float duration);
    Tween LocalJump(SceneObject& object, const glm::vec3& end, float height, int jumps, float duration);
    Tween Rotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration,
                 RotateMode mode = RotateMode::Shortest);
    Tween LocalRotate(SceneObject& object, const glm::vec3& eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Shortest);
    // Turns the object's forward (+z) towards `point`, as seen when the tween starts.
    Tween LookAt(SceneObject& object, const glm::vec3& point, float duration, const glm::vec3& up = {0.0f, 1.0f, 0.0f});
    Tween Scale(SceneObject& object, const glm::vec3& end, float duration);
    Tween Scale(SceneObject& object, float end, float duration);

    // --- Sequences and delayed calls ---
    Sequence NewSequence();
    // Calls `callback` after `seconds`; kill the handle to cancel it.
    Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = true);

    // --- Many at once (tweens inside sequences go with their sequence) ---
    // Ends the tweens whose target (or transform object) is `target`; returns how many.
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    size_t ActiveCount() const;
    // Every live tween's progress and values, in record order.
    void HashState(StateHasher& hasher) const;

    // --- Advancing ---
    // One pass of a phase (the engine calls this for Normal, Late and Fixed).
    void Update(UpdateType phase, Ticks gameDelta, Ticks unscaledDelta);
    // Advances manual tweens by `seconds`.
    void ManualUpdate(float seconds);

private:
    std::unique_ptr<tween::System> _system;
};

} // namespace platform
