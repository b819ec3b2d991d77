// Playing: the advance of a phase's tweens (with the float fast path), starting, rendering,
// loops, jumps to a time and completion. Sequences' timelines are in TweenSequences.cpp.
#include <algorithm>
#include <exception>
#include <fmt/format.h>

#include "core/SceneObject.h"
#include "log/Log.h"
#include "tween/TweenMath.h"
#include "tween/TweenSystem.h"

namespace platform::tween {

using namespace tween_math;

namespace {

// Widens whatever the getter returns to a vec4 with zeros in the unused places, so Begin handles
// all value sizes alike. A variant holding none of these getters reads as zero.
template <typename Variant>
glm::vec4 ReadVector(const Variant& getter)
{
    if (const auto* f = std::get_if<std::function<float()>>(&getter)) return {(*f)(), 0.0f, 0.0f, 0.0f};
    if (const auto* f = std::get_if<std::function<glm::vec2()>>(&getter)) return {(*f)(), 0.0f, 0.0f};
    if (const auto* f = std::get_if<std::function<glm::vec3()>>(&getter)) return {(*f)(), 0.0f};
    if (const auto* f = std::get_if<std::function<glm::vec4()>>(&getter)) return (*f)();
    return glm::vec4(0.0f);
}

// The rotation counterpart of ReadVector; without a quaternion getter it gives the identity.
template <typename Variant>
glm::quat ReadQuat(const Variant& getter)
{
    if (const auto* f = std::get_if<std::function<glm::quat()>>(&getter)) return (*f)();
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

void System::Update(UpdateType phase, Ticks gameDelta, Ticks unscaledDelta)
{
    BusyScope busy(*this);
    const auto p = static_cast<size_t>(phase);
    // Compacting moves entries, so it waits for a pass with no other work under way; a nested
    // Update would otherwise shift the list beneath the outer walk's index.
    if (_dirty[p] && _busy == 1) Compact(phase);
    // Index walk over the entries present now: callbacks may append to the list.
    std::vector<Entry>& list = _lists[p];
    const size_t count = list.size();
    size_t i = 0;
    while (i < count) {
        // One guard around the whole walk keeps the loop tight; a throw ends the tween that threw
        // and the walk goes on after it.
        try {
            for (; i < count; ++i) {
                // A copy, not a reference: a callback that appends to the list may reallocate it.
                const Entry entry = list[i];
                Hot& hot = *entry.hot;
                const bool live = _ids.IsLive({entry.index, entry.generation}) && hot.state == SlotState::Live;
                // Entries of dead tweens linger until Compact, and a tween moved by SetUpdate may
                // still have one in its old list; the phase test keeps it from advancing there.
                if (!live || hot.phase != phase) continue;
                const Ticks dt = hot.independent ? unscaledDelta : gameDelta;
                // The common case, done here in short: a float tween inside a play, only its setter to call.
                if (hot.quick && hot.elapsed + dt < hot.duration) {
                    if (hot.hasTarget && !TargetAlive(entry.index)) {
                        KillNow(entry.index);
                        continue;
                    }
                    hot.elapsed += dt;
                    CallSetter(hot.setter, FloatValue(hot));
                    continue;
                }
                // Paused tweens and elements are skipped here and not in Advance, so CompleteNow
                // can still drive a paused tween to its end.
                if (!hot.paused && !hot.owned) Advance(entry.index, dt);
            }
        } catch (const std::exception& e) {
            // The index still stands at the tween that threw. It must step on by hand, because the
            // for loop's own increment was never reached.
            Failed(list[i], e.what());
            ++i;
        } catch (...) {
            Failed(list[i], "an unknown error");
            ++i;
        }
    }
}

void System::Failed(Entry entry, const char* what)
{
    _log.Error(fmt::format("A tween callback failed; the tween was killed: {}", what));
    // The callback may have killed its tween before it threw.
    if (IsLive(entry.index, entry.generation)) KillNow(entry.index);
}

void System::ManualUpdate(float seconds)
{
    // Game and unscaled time are the same here, so the independent flag makes no difference to
    // manual tweens.
    const Ticks dt = ToTicks(seconds);
    Update(UpdateType::Manual, dt, dt);
}

void System::Advance(uint32_t index, Ticks dt)
{
    Hot& hot = _hot[index];
    // Each call below that can run user code is followed by a check against this generation, since
    // the tween may have been killed and its slot given to another.
    const uint32_t generation = GenerationOf(index);
    if (hot.hasTarget && !TargetAlive(index)) {
        KillNow(index);
        return;
    }
    hot.advanced = true;
    if (hot.delayLeft > 0) {
        if (dt < hot.delayLeft) {
            hot.delayLeft -= dt;
            return;
        }
        // Only the time left over from the delay goes into the play: with 4 ticks of delay left, a
        // step of 10 moves the tween 6 ticks on.
        dt -= hot.delayLeft;
        hot.delayLeft = 0;
    }
    if (!hot.started) {
        Begin(index);
        if (!IsLive(index, generation)) return;
    }
    hot.elapsed += dt;
    // Each turn of the loop ends one play or finishes the tween; what remains in elapsed belongs
    // to the play now running.
    while (hot.elapsed >= hot.duration) {
        const bool endless = hot.loops < 0;
        const uint32_t plays = Plays(hot.loops);
        if (!endless && hot.completedLoops + 1 >= plays) {
            // Drops the overshoot, so the last render shows exactly the end state.
            hot.elapsed = hot.duration;
            hot.complete = true; // so a Complete() from its last OnUpdate finds it ending
            Render(index);
            if (!IsLive(index, generation)) return;
            if (hot.hasOnUpdate) {
                _cold[index].onUpdate();
                if (!IsLive(index, generation)) return;
            }
            Finish(index);
            return;
        }
        if (hot.duration == 0) { // endless and of no length: it shows its end at each advance
            hot.elapsed = 0;
            break;
        }
        // A long step over many plays skips the plays in between (their values are never seen).
        if (hot.elapsed >= 2 * hot.duration && hot.kind != Kind::Sequence && hot.loopType != LoopType::Incremental) {
            // Stops one play short, so the ordinary step below still makes the last change. With a
            // duration of 30 and 100 elapsed in an endless tween, 2 plays are skipped, leaving 40;
            // the next turn leaves 10 in the fourth play. Counting the skipped plays keeps a
            // yoyo's direction right.
            Ticks skip = hot.elapsed / hot.duration - 1;
            // A finite tween may skip no further than its last play, which the completion branch
            // above must handle.
            if (!endless) skip = std::min<Ticks>(skip, plays - 1 - hot.completedLoops);
            hot.elapsed -= skip * hot.duration;
            hot.completedLoops += static_cast<uint32_t>(skip);
            continue;
        }
        if (hot.kind == Kind::Sequence) { // the ending play shows its end, so callbacks there fire
            const Ticks reached = hot.elapsed;
            hot.elapsed = hot.duration;
            Render(index);
            if (!IsLive(index, generation)) return;
            // The render needed elapsed at the end of the play; the real count is put back so the
            // overshoot carries into the next one.
            hot.elapsed = reached;
        }
        hot.elapsed -= hot.duration;
        ++hot.completedLoops;
        NextPlay(index);
        if (!IsLive(index, generation)) return;
    }
    Render(index);
    if (!IsLive(index, generation)) return;
    if (hot.hasOnUpdate) _cold[index].onUpdate();
}

void System::Begin(uint32_t index)
{
    Hot& hot = _hot[index];
    Cold& cold = _cold[index];
    // Set before the getter and OnStart run, so SetDelay, SetRelative and From called from them
    // are refused instead of half applied.
    hot.started = true;
    hot.delayLeft = 0;
    Requick(hot);
    switch (hot.kind) {
    case Kind::Float:
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4:
    case Kind::Jump: {
        const glm::vec4 current = ReadVector(cold.getter);
        const float height = hot.a.w; // a jump's height and count ride in w
        const float hops = hot.b.w;
        // The offset is added to the value just read: from 5 with a relative end of 10, the tween
        // plays 5 to 15, or 15 to 5 after From().
        glm::vec4 end = cold.relative ? hot.b + current : hot.b;
        glm::vec4 start = current;
        if (cold.fromEnd) {
            start = end;
            end = current;
        } else if (cold.fromType == ValueType::Quat) {
            _log.Warning("A From rotation was given to a tween of a value; it starts from the current value.");
        } else if (cold.fromType != ValueType::None) {
            // Only the components the kind uses matter, as a setter takes just those.
            start = cold.fromValue;
        }
        hot.a = start;
        hot.b = end;
        if (hot.kind == Kind::Jump) {
            // The getter's value has overwritten w in both ends, so the saved height and hop count
            // go back in.
            hot.a.w = height;
            hot.b.w = hops;
        }
        break;
    }
    case Kind::LookAt:
    case Kind::Quat: {
        const glm::quat current = ReadQuat(cold.getter);
        glm::quat end = Unpack(hot.b);
        if (hot.kind == Kind::LookAt) {
            const auto* object = static_cast<const SceneObject*>(_targets[index].object.Get());
            // The point is measured from where the object stands now. With no object the turn ends
            // where it began.
            end = object ? LookRotation(glm::vec3(hot.b) - object->Position(), cold.up, current) : current;
            // From here on it is an ordinary rotation between two fixed ends, so the later steps
            // need no case for LookAt.
            hot.kind = Kind::Quat;
        }
        glm::quat start = current;
        if (cold.fromEnd) {
            start = end;
            end = current;
        } else if (cold.fromType == ValueType::Quat) {
            start = Unpack(cold.fromValue);
        } else if (cold.fromType == ValueType::Vec3) {
            start = EulerToQuat(glm::vec3(cold.fromValue));
        }
        // q and -q are the same orientation, but slerp between quaternions with a negative dot
        // product would go the long way.
        if (glm::dot(start, end) < 0.0f) end = -end; // the short way round
        hot.a = Pack(start);
        hot.b = Pack(end);
        break;
    }
    case Kind::EulerPath: {
        // Working in angles keeps whole turns: from 0 to 720 degrees is two full turns, which two
        // quaternions could not express.
        const glm::vec3 current = QuatToEuler(ReadQuat(cold.getter));
        glm::vec3 end = cold.relative ? glm::vec3(hot.b) + current : glm::vec3(hot.b);
        glm::vec3 start = current;
        if (cold.fromEnd) {
            start = end;
            end = current;
        } else if (cold.fromType == ValueType::Vec3) {
            start = glm::vec3(cold.fromValue);
        } else if (cold.fromType == ValueType::Quat) {
            start = QuatToEuler(Unpack(cold.fromValue));
        }
        hot.a = glm::vec4(start, 0.0f);
        hot.b = glm::vec4(end, 0.0f);
        break;
    }
    case Kind::AddWorldAxis:
    case Kind::AddLocalAxis: {
        glm::quat start = ReadQuat(cold.getter);
        glm::vec3 turn(hot.b);
        if (cold.fromType == ValueType::Quat) start = Unpack(cold.fromValue);
        if (cold.fromType == ValueType::Vec3) start = EulerToQuat(glm::vec3(cold.fromValue));
        if (cold.fromEnd) {
            // For a turn of 90 degrees about one axis, the tween starts 90 degrees ahead and turns
            // by -90, back to the orientation it read.
            start = Turned(start, turn, hot.kind == Kind::AddWorldAxis);
            turn = -turn;
        }
        hot.a = Pack(start);
        hot.b = glm::vec4(turn, 0.0f);
        break;
    }
    case Kind::Call:
    case Kind::Sequence: break;
    }
    // Comes last, when both ends are settled.
    if (cold.onStart) cold.onStart();
}

// Must be called after a change to any flag read here: Update trusts `quick` and does not test
// pause, ownership, curve or OnUpdate again on its fast path.
void System::Requick(Hot& hot)
{
    hot.quick = hot.kind == Kind::Float && hot.started && !hot.curve && !hot.paused && !hot.owned && !hot.hasOnUpdate;
}

float System::Progress(const Hot& hot)
{
    // A yoyo's way back is its way out played in reverse: position duration - elapsed. Worked
    // out with a mask, not a branch: neighbouring tweens turn at different times, and a branch
    // here mispredicts about every other tween.
    const Ticks back = -static_cast<Ticks>(hot.loopType == LoopType::Yoyo && (hot.completedLoops & 1u) != 0);
    // The mask is all ones on a yoyo's odd plays and zero otherwise. With duration 100 and elapsed
    // 30 it gives 30 + (100 - 60) = 70 on the way back and 30 on the way out.
    const Ticks position = hot.elapsed + ((hot.duration - 2 * hot.elapsed) & back);
    // Exactly 1 at the end, so every ease lands exactly on its end value.
    return position >= hot.duration ? 1.0f : static_cast<float>(position) * hot.inverseDuration;
}

// Works from the hot record alone, so it must not be used for a tween with a curve. From 10 to 20,
// halfway under OutQuad, the ease gives 0.75 and the value is 17.5.
float System::FloatValue(const Hot& hot)
{
    const float t = Progress(hot);
    // The default ease is worked out in place: most tweens use it, and it is exact at both ends.
    const float e = hot.ease == Ease::OutQuad ? t * (2.0f - t) : EaseValue(hot.ease, t);
    return Lerp(hot.a.x, hot.b.x, e);
}

// Shows the present state and changes neither elapsed nor the play count, so callers set both
// first. It can run setters, and through a sequence other callbacks, so callers check that the
// tween is still live afterwards.
void System::Render(uint32_t index)
{
    const Hot& hot = _hot[index];
    if (hot.kind == Kind::Sequence) {
        const bool backward = hot.loopType == LoopType::Yoyo && (hot.completedLoops & 1u) != 0;
        RenderSequence(index, backward ? hot.duration - hot.elapsed : hot.elapsed);
        return;
    }
    if (hot.kind == Kind::Call) return;
    if (hot.kind == Kind::Float && !hot.curve) {
        CallSetter(hot.setter, FloatValue(hot));
        return;
    }
    const float t = Progress(hot);
    SetEased(hot, hot.curve ? _cold[index].curve.Evaluate(t) : EaseValue(hot.ease, t));
}

// Called just after completedLoops has gone up by one, to prepare the new play; Yoyo needs
// nothing, because its direction follows from that count.
void System::NextPlay(uint32_t index)
{
    Hot& hot = _hot[index];
    if (hot.kind == Kind::Sequence) {
        // A yoyo's timeline runs on backwards from where it is; the others begin again.
        if (hot.loopType != LoopType::Yoyo) {
            SnapSequence(index, 0);
            _cold[index].playhead = -1;
        }
        return;
    }
    if (hot.loopType == LoopType::Incremental) ShiftPlay(hot, 1);
}

// Moves both ends one play forward (1) or back (-1). A tween from 2 to 5 becomes 5 to 8, or -1 to
// 2. Goto steps back with it to undo earlier shifts.
void System::ShiftPlay(Hot& hot, int direction)
{
    const auto d = static_cast<float>(direction);
    switch (hot.kind) {
    case Kind::Float:
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4:
    case Kind::EulerPath: {
        const glm::vec4 change = hot.b - hot.a;
        hot.a += change * d;
        hot.b += change * d;
        break;
    }
    case Kind::Jump: {
        // Only xyz move: w holds the hop height in one end and the hop count in the other.
        const glm::vec3 change = glm::vec3(hot.b) - glm::vec3(hot.a);
        hot.a = glm::vec4(glm::vec3(hot.a) + change * d, hot.a.w);
        hot.b = glm::vec4(glm::vec3(hot.b) + change * d, hot.b.w);
        break;
    }
    case Kind::Quat: {
        const glm::quat a = Unpack(hot.a);
        const glm::quat b = Unpack(hot.b);
        // The turn that takes a to b, applied once more to b or undone from a. Normalizing keeps
        // rounding from building up over many plays.
        const glm::quat change = b * glm::inverse(a);
        if (direction > 0) {
            hot.a = Pack(b);
            hot.b = Pack(glm::normalize(change * b));
        } else {
            hot.a = Pack(glm::normalize(glm::inverse(change) * a));
            hot.b = Pack(a);
        }
        break;
    }
    case Kind::AddWorldAxis:
    case Kind::AddLocalAxis:
        // b holds the angles of the turn, not an end, so it stays the same and only the start
        // moves.
        hot.a = Pack(Turned(Unpack(hot.a), glm::vec3(hot.b) * d, hot.kind == Kind::AddWorldAxis));
        break;
    case Kind::LookAt:
    case Kind::Call:
    case Kind::Sequence: break;
    }
}

// Jumps to a time counted from the start of the tween's own delay, forwards or backwards. Without
// `callbacks` it calls neither OnUpdate nor OnComplete and leaves a tween that has not started
// untouched.
void System::Goto(uint32_t index, Ticks time, bool callbacks)
{
    Hot& hot = _hot[index];
    Cold& cold = _cold[index];
    const uint32_t generation = GenerationOf(index);
    if (hot.hasTarget && !TargetAlive(index)) {
        KillNow(index);
        return;
    }
    const uint32_t plays = Plays(hot.loops);
    const Ticks total = cold.delay + hot.duration * plays;
    time = std::clamp<Ticks>(time, 0, total);
    if (!hot.started) {
        if (time < cold.delay || !callbacks) return;
        Begin(index);
        if (!IsLive(index, generation)) return;
    }
    hot.advanced = true;
    const Ticks play = std::max<Ticks>(time - cold.delay, 0);
    const Ticks lastPlay = plays - 1;
    // Capped at the last play, so the very end is the end of that play and not the start of one
    // more. With delay 10, duration 30 and 3 plays, time 75 falls 5 ticks into play index 2, and
    // time 100 gives index 2 with elapsed 30.
    const auto loop = static_cast<uint32_t>(hot.duration > 0 ? std::min<Ticks>(play / hot.duration, lastPlay) : lastPlay);
    // Change plays one at a time, so incremental shifts and nested timelines follow.
    while (hot.completedLoops < loop) {
        if (hot.kind == Kind::Sequence) {
            hot.elapsed = hot.duration;
            Render(index);
            if (!IsLive(index, generation)) return;
        }
        ++hot.completedLoops;
        NextPlay(index);
        if (!IsLive(index, generation)) return;
    }
    while (hot.completedLoops > loop) {
        if (hot.kind == Kind::Sequence) {
            // Going back, a sequence first runs to the start of the play it leaves, the mirror of
            // the forward loop above.
            hot.elapsed = 0;
            Render(index);
            if (!IsLive(index, generation)) return;
        }
        --hot.completedLoops;
        if (hot.kind == Kind::Sequence && hot.loopType != LoopType::Yoyo) {
            SnapSequence(index, hot.duration);
            if (!IsLive(index, generation)) return;
        } else if (hot.loopType == LoopType::Incremental) {
            ShiftPlay(hot, -1);
        }
    }
    hot.elapsed = play - static_cast<Ticks>(loop) * hot.duration;
    // True only on arrival. Jumping back clears `complete`, so reaching the end again calls
    // OnComplete again.
    const bool completing = time == total && !hot.complete;
    hot.complete = time == total;
    Render(index);
    if (!IsLive(index, generation)) return;
    if (callbacks && hot.hasOnUpdate) {
        cold.onUpdate();
        if (!IsLive(index, generation)) return;
    }
    if (completing && callbacks && cold.onComplete) cold.onComplete();
}

void System::Finish(uint32_t index)
{
    Hot& hot = _hot[index];
    const uint32_t generation = GenerationOf(index);
    hot.complete = true;
    const Cold& cold = _cold[index];
    if (cold.onComplete) {
        cold.onComplete();
        if (!IsLive(index, generation)) return;
    }
    // An element stays live after its end, as its sequence may still play it again or backwards.
    if (!hot.owned) KillNow(index);
}

void System::CompleteNow(uint32_t index)
{
    Hot& hot = _hot[index];
    if (hot.complete) return; // already finishing: called from its own OnComplete
    // Makes the current play the last one: an endless tween with 4 plays behind it gets 5 loops.
    // The cap keeps the count within a signed 32-bit value.
    if (hot.loops < 0) hot.loops = static_cast<int32_t>(std::min<uint32_t>(hot.completedLoops + 1, INT32_MAX));
    const Ticks playsLeft = static_cast<Ticks>(Plays(hot.loops)) - 1 - hot.completedLoops;
    // The exact time to the end, so one Advance does the rest, OnStart included if it has not run.
    // Fresh, with delay 5, duration 30 and 3 plays, it is 5 + 30 + 60 = 95 ticks.
    const Ticks remaining = hot.delayLeft + (hot.duration - hot.elapsed) + std::max<Ticks>(playsLeft, 0) * hot.duration;
    Advance(index, std::max<Ticks>(remaining, 0));
}

} // namespace platform::tween
