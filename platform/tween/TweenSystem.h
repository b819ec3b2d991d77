#pragma once
// The system behind Tweens and every Tween handle, private to the tween files.
//   System - the records, the phase lists and everything done to them; its operations are
//            grouped below by the file that holds them
//
// Files: Tweens.cpp and TweenHandles.cpp hold the interface (the service, the handles), which
// calls in here; TweenRecords.cpp making, finding, killing and freeing records and the phase
// lists; TweenPlayback.cpp advancing and rendering; TweenValues.cpp setting eased values;
// TweenSequences.cpp timelines; TweenControl.cpp what handles set, ask and control;
// TransformTweens.cpp the transform tweens.
//
// Records never move (StableArray), so a callback running out of one survives the making of new
// tweens; a killed record is freed only once no tween code or callback runs (BusyScope).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/IdPool.h"
#include "tween/StableArray.h"
#include "tween/Tween.h"
#include "tween/TweenRecords.h"

namespace platform::tween {

class System {
public:
    explicit System(Log& log);
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // --- Records (TweenRecords.cpp) ---
    Tween MakeValueTween(Kind kind, const glm::vec4& end, float duration, Getter getter, Setter setter);
    Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale);
    // The record of a live handle; nullptr for an empty or stale one.
    Hot* Live(const Tween& handle);
    const Hot* Live(const Tween& handle) const;
    // The cold record of a handle that Live accepts.
    Cold& ColdOf(const Tween& handle) { return _cold[handle._index]; }
    size_t LiveCount() const { return _liveCount; }
    void HashState(StateHasher& hasher) const; // TweenRecords.cpp

    // --- Transform tweens (TransformTweens.cpp) ---
    Tween MakeTransformTween(SceneObject& object, Kind kind, const glm::vec4& end, float duration, Getter getter,
                             Setter setter);

    // --- Playing (TweenPlayback.cpp) ---
    void Update(UpdateType phase, Ticks gameDelta, Ticks unscaledDelta);
    void ManualUpdate(float seconds);

    // --- Sequences (TweenSequences.cpp) ---
    Sequence NewSequence();
    void Place(const Sequence& sequence, Placement placement, Ticks at, const Tween& tween);
    void AddInterval(const Sequence& sequence, Ticks length);
    void PlaceCallback(const Sequence& sequence, std::optional<Ticks> at, std::function<void()> callback);

    // --- Handle calls (TweenControl.cpp) ---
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
    int Kill(const Object& target, bool complete);
    int KillAll(bool complete);

private:
    // Holds off freeing dead records while any tween code or callback runs.
    class BusyScope {
    public:
        explicit BusyScope(System& system) : _system(system) { ++_system._busy; }
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        System& _system;
    };

    // --- Records (TweenRecords.cpp) ---
    uint32_t Allocate(Kind kind, Ticks duration, Getter getter, Setter setter);
    Tween Handle(uint32_t index);
    bool IsLive(uint32_t index, uint32_t generation) const
    {
        return _ids.IsLive({index, generation}) && _hot[index].state == SlotState::Live;
    }
    // The generation a live record's handles carry.
    uint32_t GenerationOf(uint32_t index) const { return _ids.At(index).generation; }
    bool TargetAlive(uint32_t index) const
    {
        const Targets& targets = _targets[index];
        return (targets.target.Id().IsNone() || targets.target.IsAlive()) &&
               (targets.object.Id().IsNone() || targets.object.IsAlive());
    }
    void KillNow(uint32_t index);
    void Cleanup();
    void Compact(UpdateType phase);
    void SetPhase(uint32_t index, UpdateType phase);

    // --- Playing (TweenPlayback.cpp) ---
    void Advance(uint32_t index, Ticks dt);
    void Begin(uint32_t index);
    static void Requick(Hot& hot);
    static float Progress(const Hot& hot);   // linear progress in the current play, 0..1
    static float FloatValue(const Hot& hot); // a float tween's value now, without a curve
    void Render(uint32_t index);
    void NextPlay(uint32_t index);
    void ShiftPlay(Hot& hot, int direction);
    void Goto(uint32_t index, Ticks time, bool callbacks);
    void Finish(uint32_t index);
    void CompleteNow(uint32_t index);
    void Failed(Entry entry, const char* what);

    // --- Values (TweenValues.cpp) ---
    void SetEased(const Hot& hot, float e);

    // --- Sequences (TweenSequences.cpp) ---
    void RenderSequence(uint32_t index, Ticks to);
    void SnapSequence(uint32_t index, Ticks to);
    // False (with a warning) for a sequence whose timeline is fixed.
    bool Extendable(const Sequence& sequence);

    // --- Handle calls (TweenControl.cpp) ---
    // Runs one step of a tween; a throw is logged and ends that tween.
    template <typename Step>
    void Guarded(uint32_t index, Step&& step);
    // False (with a warning) for a tween that a sequence drives.
    bool Controllable(const Hot& hot, const char* what);

    Log& _log;
    IdPool _ids;             // the records' slots; both arrays below are indexed by them
    StableArray<Hot> _hot;
    StableArray<Cold> _cold;
    StableArray<Targets> _targets;
    std::vector<uint32_t> _dead; // killed, freed once no tween code runs
    std::vector<std::function<void()>> _retired; // callbacks replaced while one may be running
    std::vector<Entry> _lists[4]; // by UpdateType, in creation order
    bool _dirty[4] = {};          // a list holds entries to drop
    size_t _liveCount = 0;
    int _busy = 0;
};

} // namespace platform::tween
