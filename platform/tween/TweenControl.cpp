// What handles set, ask and control (settings, queries, pause, kill and complete), and the
// kills of many tweens at once.
#include <algorithm>
#include <exception>
#include <fmt/format.h>

#include "log/Log.h"
#include "tween/TweenMath.h"
#include "tween/TweenSystem.h"

namespace platform::tween {

using namespace tween_math;

// Runs `step` for one tween so that a throwing callback ends that tween alone and the caller
// carries on; KillAll relies on this to reach the tweens after it.
template <typename Step>
void System::Guarded(uint32_t index, Step&& step)
{
    // Taken before the step runs: should a callback free this slot and a new tween take it, the
    // old generation keeps Failed from killing the newcomer.
    const Entry entry{&_hot[index], index, GenerationOf(index)};
    try {
        step();
    } catch (const std::exception& e) {
        Failed(entry, e.what());
    } catch (...) {
        Failed(entry, "an unknown error");
    }
}

// Turns away an element of a sequence with a warning. SetEase, SetTarget, SetRelative, SetFrom and
// SetCallback do not ask here, since they leave the element's timing and life to its sequence.
bool System::Controllable(const Hot& hot, const char* what)
{
    if (!hot.owned) return true;
    _log.Warning(fmt::format("{} was ignored: a tween inside a sequence is controlled through its sequence.", what));
    return false;
}

void System::SetEase(const Tween& handle, Ease ease)
{
    Hot* hot = Live(handle);
    if (!hot || hot->kind == Kind::Sequence) return;
    hot->ease = ease;
    // The curve itself stays in the cold record; with the flag down nothing evaluates it, and a
    // float tween may take the fast path again.
    hot->curve = false;
    Requick(*hot);
}

void System::SetEase(const Tween& handle, const AnimationCurve& curve)
{
    Hot* hot = Live(handle);
    if (!hot || hot->kind == Kind::Sequence) return;
    _cold[handle._index].curve = curve;
    // An empty curve lowers the flag, so the tween goes on with the Ease it already had.
    hot->curve = !curve.Empty();
    Requick(*hot);
}

void System::SetLoops(const Tween& handle, int loops, LoopType type)
{
    Hot* hot = Live(handle);
    if (!hot || !Controllable(*hot, "SetLoops")) return;
    // Any negative count becomes -1 and 0 becomes 1, so -5 plays for ever and 0 plays once.
    hot->loops = loops < 0 ? -1 : std::max(loops, 1);
    hot->loopType = type;
}

void System::SetDelay(const Tween& handle, float seconds)
{
    Hot* hot = Live(handle);
    if (!hot || !Controllable(*hot, "SetDelay")) return;
    if (hot->started) {
        _log.Warning("SetDelay was ignored: the tween has started.");
        return;
    }
    // Advance counts delayLeft down while Goto measures from the full delay, so both are set. A
    // second call before the start begins the wait anew: one second into a delay of 3, SetDelay(2)
    // waits 2 more seconds.
    const Ticks delay = ToTicks(seconds);
    _cold[handle._index].delay = delay;
    hot->delayLeft = delay;
}

void System::SetUpdate(const Tween& handle, std::optional<UpdateType> type, bool independent)
{
    Hot* hot = Live(handle);
    if (!hot || !Controllable(*hot, "SetUpdate")) return;
    hot->independent = independent;
    if (type) SetPhase(handle._index, *type);
}

void System::SetTarget(const Tween& handle, Ref<Object> target)
{
    Hot* hot = Live(handle);
    if (!hot) return;
    Targets& targets = _targets[handle._index];
    targets.target = target;
    // The transform object counts as well, so clearing the target of a Move tween leaves the check
    // on its object in force.
    hot->hasTarget = !targets.target.Id().IsNone() || !targets.object.Id().IsNone();
    Requick(*hot);
}

void System::SetRelative(const Tween& handle, bool relative)
{
    Hot* hot = Live(handle);
    if (!hot) return;
    if (hot->started) {
        _log.Warning("SetRelative was ignored: the tween has started.");
        return;
    }
    _cold[handle._index].relative = relative;
}

void System::SetFrom(const Tween& handle, ValueType type, const glm::vec4& value)
{
    Hot* hot = Live(handle);
    if (!hot || hot->kind == Kind::Sequence || hot->kind == Kind::Call) return;
    if (hot->started) {
        _log.Warning("From was ignored: the tween has started.");
        return;
    }
    Cold& cold = _cold[handle._index];
    // From() without a value arrives as ValueType::None and means swapping the ends. Type and flag
    // are written together, so the last From call wins and the two forms never mix.
    cold.fromEnd = type == ValueType::None;
    cold.fromType = type;
    cold.fromValue = value;
}

void System::SetCallback(const Tween& handle, std::function<void()> Cold::*slot, std::function<void()> callback)
{
    Hot* hot = Live(handle);
    if (!hot) return;
    Cold& cold = _cold[handle._index];
    // The callback replaced may be the one running now; it is destroyed once nothing runs.
    if (_busy > 0 && cold.*slot) _retired.push_back(std::move(cold.*slot));
    cold.*slot = std::move(callback);
    // Worked out again whichever slot was set. Requick needs it because the fast path in Update
    // calls no OnUpdate.
    hot->hasOnUpdate = static_cast<bool>(cold.onUpdate);
    Requick(*hot);
}

bool System::IsActive(const Tween& handle) const
{
    // A destroyed target is only noticed at the next advance, so until then the record is still
    // live and the target must be checked here.
    return Live(handle) && TargetAlive(handle._index);
}

bool System::IsPlaying(const Tween& handle) const
{
    const Hot* hot = Live(handle);
    return hot && !hot->paused && !hot->complete && TargetAlive(handle._index);
}

bool System::IsComplete(const Tween& handle) const
{
    const Hot* hot = Live(handle);
    return hot && hot->complete;
}

float System::Duration(const Tween& handle) const
{
    const Hot* hot = Live(handle);
    // The length of one play, without its delay or loops.
    return hot ? static_cast<float>(TicksToSeconds(hot->duration)) : 0.0f;
}

void System::SetPaused(const Tween& handle, std::optional<bool> paused)
{
    Hot* hot = Live(handle);
    if (!hot || !Controllable(*hot, "Pause")) return;
    hot->paused = paused.value_or(!hot->paused);
    Requick(*hot);
}

void System::Kill(const Tween& handle, bool complete)
{
    Hot* hot = Live(handle);
    if (!hot || !Controllable(*hot, "Kill")) return;
    if (complete && hot->complete) return; // it is finishing already and ends when that is done
    BusyScope busy(*this);
    const uint32_t index = handle._index;
    if (complete) Guarded(index, [&] { CompleteNow(index); });
    // Completing normally ends the tween through Finish, and a throw ends it through Failed; the
    // generation check keeps either from being followed by a second kill.
    if (IsLive(index, handle._generation)) KillNow(index);
}

int System::Kill(const Object& target, bool complete)
{
    BusyScope busy(*this);
    const ObjectId id = target.Id();
    int count = 0;
    const uint32_t size = _hot.Size(); // tweens made by completion callbacks are left alone
    for (uint32_t i = 0; i < size; ++i) {
        const Hot& hot = _hot[i];
        // Elements are passed over and not counted: they end with their sequence.
        if (hot.state != SlotState::Live || hot.owned) continue;
        if (_targets[i].target.Id() != id && _targets[i].object.Id() != id) continue;
        const uint32_t generation = GenerationOf(i);
        ++count;
        if (complete) Guarded(i, [&] { CompleteNow(i); });
        if (IsLive(i, generation)) KillNow(i);
    }
    return count;
}

int System::KillAll(bool complete)
{
    BusyScope busy(*this);
    int count = 0;
    // The bound is fixed before the walk, so completion callbacks that keep making tweens cannot
    // stretch it without end.
    const uint32_t size = _hot.Size();
    for (uint32_t i = 0; i < size; ++i) {
        const Hot& hot = _hot[i];
        if (hot.state != SlotState::Live || hot.owned) continue;
        const uint32_t generation = GenerationOf(i);
        ++count;
        if (complete) Guarded(i, [&] { CompleteNow(i); });
        if (IsLive(i, generation)) KillNow(i);
    }
    return count;
}

} // namespace platform::tween
