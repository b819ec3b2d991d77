#pragma once
// Tweens: values that move over time, owned by the engine and advanced in its frame phases.
//   UpdateType, LoopType, RotateMode - when a tween advances, how it repeats, how a turn turns
//   Tween    - a weak handle to one tween or sequence: chained settings, queries and control
//   Sequence - a handle to a timeline of tweens and callbacks that plays as one tween
//   Tweens   - the system (Engine::GetTweens): value, transform, sequence and delayed-call tweens
//
// Rules, relied on everywhere:
//   1. A tween plays as soon as it is made. It starts at its first advance once its delay is
//      over: only then is its start value read from the getter (or its From value applied) and
//      OnStart called. Every advance after that sets the value and calls OnUpdate.
//   2. A tween advances once per frame in its update phase (Engine.h lists the phases) by game
//      time, or by real time when it is independent of the time scale. Manual tweens advance
//      only through ManualUpdate. Time is counted in integer ticks: a 0.5 s tween at 60 frames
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

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <variant>
#include <vector>

#include "core/Object.h"
#include "time/Time.h"
#include "tween/Ease.h"
#include "tween/StableArray.h"

namespace platform {

class Log;
class SceneObject;
class Tweens;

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
    friend class Tweens;
    Tween(Tweens* system, uint32_t index, uint32_t generation)
        : _system(system), _index(index), _generation(generation) {}

    Tweens* _system = nullptr;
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
    friend class Tweens;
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
    size_t ActiveCount() const { return _liveCount; }

    // --- Advancing ---
    // One pass of a phase (the engine calls this for Normal, Late and Fixed).
    void Update(UpdateType phase, Ticks gameDelta, Ticks unscaledDelta);
    // Advances manual tweens by `seconds`.
    void ManualUpdate(float seconds);

private:
    friend class Tween;
    friend class Sequence;

    // What a tween moves and how its two stored values (a, b) read.
    enum class Kind : uint8_t {
        Call,         // nothing: a delayed call or an empty wait
        Float,        // a.x -> b.x
        Vec2,         // a.xy -> b.xy
        Vec3,         // a.xyz -> b.xyz
        Vec4,         // a -> b
        Quat,         // quaternion a -> b (packed x, y, z, w), short way
        EulerPath,    // Euler degrees a.xyz -> b.xyz, set as a rotation
        AddWorldAxis, // rotation a, turned by Euler degrees b.xyz about the outer axes
        AddLocalAxis, // rotation a, turned by Euler degrees b.xyz about its own axes
        Jump,         // a.xyz -> b.xyz with hops: a.w height, b.w count
        LookAt,       // point b.xyz; becomes Quat when it starts
        Sequence,
    };
    enum class ValueType : uint8_t { None, Float, Vec2, Vec3, Vec4, Quat };
    enum class SlotState : uint8_t { Free, Live, Dead };
    enum class Placement : uint8_t { AtEnd, WithLast, AtTime };

    using Getter = std::variant<std::monostate, std::function<float()>, std::function<glm::vec2()>,
                                std::function<glm::vec3()>, std::function<glm::vec4()>, std::function<glm::quat()>>;
    using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(glm::vec2)>,
                                std::function<void(glm::vec3)>, std::function<void(glm::vec4)>,
                                std::function<void(glm::quat)>>;

    // Everything one advance reads, apart from the rest: two cache lines per tween.
    struct alignas(64) Hot {
        Ticks elapsed = 0;   // into the current play
        Ticks duration = 0;  // one play
        Ticks delayLeft = 0; // before it starts
        int32_t loops = 1;   // plays; -1 for ever
        uint32_t completedLoops = 0;
        uint32_t generation = 1;
        SlotState state = SlotState::Free;
        Kind kind = Kind::Call;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        UpdateType phase = UpdateType::Normal;
        bool curve = false; // eased by the record's curve
        bool started = false;
        bool paused = false;
        bool complete = false;
        bool owned = false; // driven by a sequence
        bool independent = false;
        bool hasTarget = false;
        bool hasOnUpdate = false;
        bool advanced = false; // has been advanced at least once
        // A started float tween, not paused or in a sequence, with no target, curve or OnUpdate:
        // Update advances it in short. Requick keeps it true to the flags above.
        bool quick = false;
        glm::vec4 a{0.0f};
        glm::vec4 b{0.0f};
        float inverseDuration = 0.0f; // a multiply per advance instead of a divide
        Setter setter;
    };

    struct SequenceItem {
        Ticks start = 0;
        Ticks length = 0;
        uint32_t index = 0; // the element tween, unless this is a callback
        uint32_t generation = 0;
        std::function<void()> callback;
    };

    struct Cold {
        Getter getter;
        Ref<Object> target;
        Ref<Object> object; // the object of a transform tween
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        AnimationCurve curve;
        glm::vec4 fromValue{0.0f};
        ValueType fromType = ValueType::None;
        bool fromEnd = false;
        bool relative = false;
        glm::vec3 up{0.0f, 1.0f, 0.0f};
        Ticks delay = 0;
        uint8_t listed = 0; // phase lists that hold an entry for it
        // Sequences: elements by start time, the last time rendered (-1 before the first) and
        // the start of the element placed last.
        std::vector<SequenceItem> items;
        Ticks playhead = -1;
        Ticks lastStart = 0;
    };

    // A phase list's reference to a tween; the record pointer saves a look-up per advance.
    struct Entry {
        Hot* hot;
        uint32_t index;
        uint32_t generation;
    };

    // Holds off freeing dead records while any tween code or callback runs.
    class BusyScope {
    public:
        explicit BusyScope(Tweens& tweens) : _tweens(tweens) { ++_tweens._busy; }
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        Tweens& _tweens;
    };

    // --- Records ---
    uint32_t Allocate(Kind kind, Ticks duration, Getter getter, Setter setter);
    Tween Handle(uint32_t index);
    Hot* Live(const Tween& handle);
    const Hot* Live(const Tween& handle) const;
    bool IsLive(uint32_t index, uint32_t generation) const;
    bool TargetAlive(uint32_t index) const;
    Tween MakeValueTween(Kind kind, const glm::vec4& end, float duration, Getter getter, Setter setter);
    Tween MakeTransformTween(SceneObject& object, Kind kind, const glm::vec4& end, float duration, Getter getter,
                             Setter setter);
    Tween AxisMove(SceneObject& object, int axis, bool local, float end, float duration);
    static Kind RotationKind(RotateMode mode);

    // --- Playing ---
    void Advance(uint32_t index, Ticks dt);
    void Begin(uint32_t index);
    static void Requick(Hot& hot);
    static float Progress(const Hot& hot);    // linear progress in the current play, 0..1
    static float FloatValue(const Hot& hot);  // a float tween's value now, without a curve
    void Render(uint32_t index);
    void SetEased(const Hot& hot, float e);
    void RenderSequence(uint32_t index, Ticks to);
    void SnapSequence(uint32_t index, Ticks to);
    void NextPlay(uint32_t index);
    void ShiftPlay(Hot& hot, int direction);
    void Goto(uint32_t index, Ticks time, bool callbacks);
    void Finish(uint32_t index);
    void CompleteNow(uint32_t index);
    void KillNow(uint32_t index);
    // Runs one step of a tween; a throw is logged and ends that tween.
    template <typename Step>
    void Guarded(uint32_t index, Step&& step);
    void Failed(Entry entry, const char* what);
    void Cleanup();
    void Compact(UpdateType phase);
    void SetPhase(uint32_t index, UpdateType phase);

    // --- Handle calls ---
    void SetEase(const Tween& handle, Ease ease);
    void SetEase(const Tween& handle, const AnimationCurve& curve);
    void SetLoops(const Tween& handle, int loops, LoopType type);
    void SetDelay(const Tween& handle, float seconds);
    void SetUpdate(const Tween& handle, std::optional<UpdateType> type, bool independent);
    void SetTarget(const Tween& handle, Ref<Object> target);
    void SetRelative(const Tween& handle, bool relative);
    void SetFrom(const Tween& handle, ValueType type, const glm::vec4& value);
    void SetCallback(const Tween& handle, std::function<void()> Cold::*slot, std::function<void()> callback);
    bool IsActive(const Tween& handle) const;
    bool IsPlaying(const Tween& handle) const;
    bool IsComplete(const Tween& handle) const;
    float Duration(const Tween& handle) const;
    void SetPaused(const Tween& handle, std::optional<bool> paused);
    void Kill(const Tween& handle, bool complete);
    void Place(const Sequence& sequence, Placement placement, Ticks at, const Tween& tween);
    void AddInterval(const Sequence& sequence, Ticks length);
    void PlaceCallback(const Sequence& sequence, std::optional<Ticks> at, std::function<void()> callback);
    // False (with a warning) for a sequence whose timeline is fixed.
    bool Extendable(const Sequence& sequence);
    // False (with a warning) for a tween that a sequence drives.
    bool Controllable(const Hot& hot, const char* what);

    Log& _log;
    StableArray<Hot> _hot;
    StableArray<Cold> _cold;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _dead;
    std::vector<std::function<void()>> _retired; // callbacks replaced while one may be running
    std::vector<Entry> _lists[4]; // by UpdateType, in creation order
    bool _dirty[4] = {};          // a list holds entries to drop
    size_t _liveCount = 0;
    int _busy = 0;
};

} // namespace platform
