/*
 * Runs tweens: values, rotations, jumps, delayed calls and sequences that move over time and
 * report through callbacks. Handles forward to the system, which finds the record by index and
 * generation, so a stale handle finds nothing. Update walks one phase's list and hands each
 * free-standing tween to Advance, which uses up the delay, lets Begin read the start value, counts
 * plays and calls Render. A sequence owns its elements and places them with Goto instead, so they
 * are skipped in the walk. Killing only marks a record; its callables are destroyed by Cleanup
 * when the outermost BusyScope ends, so code that runs callbacks must hold a scope and check
 * IsLive afterwards.
 */
#include "tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fmt/format.h>
#include <type_traits>

#include "core/CopyScope.h"
#include "core/SceneObject.h"
#include "log/Log.h"
#include "tween/TweenMath.h"

namespace platform {

using namespace tween_math;

namespace {

// A variant can be empty in two ways: it holds monostate, or it holds a std::function with nothing
// in it. Both give false. The constexpr branch is needed because monostate does not convert to
// bool.
template <typename Variant>
bool HoldsFunction(const Variant& v)
{
    return std::visit(
        [](const auto& f) {
            if constexpr (std::is_same_v<std::decay_t<decltype(f)>, std::monostate>) return false;
            else return static_cast<bool>(f);
        },
        v);
}

// The getter's value widened to four components (unused ones 0).
template <typename Variant>
glm::vec4 ReadVector(const Variant& getter)
{
    if (const auto* f = std::get_if<std::function<float()>>(&getter)) return {(*f)(), 0.0f, 0.0f, 0.0f};
    if (const auto* f = std::get_if<std::function<glm::vec2()>>(&getter)) return {(*f)(), 0.0f, 0.0f};
    if (const auto* f = std::get_if<std::function<glm::vec3()>>(&getter)) return {(*f)(), 0.0f};
    if (const auto* f = std::get_if<std::function<glm::vec4()>>(&getter)) return (*f)();
    // A getter of another type, or none, reads as zeros instead of throwing.
    return glm::vec4(0.0f);
}

// Any variant without a quaternion getter reads as the identity rotation.
template <typename Variant>
glm::quat ReadQuat(const Variant& getter)
{
    if (const auto* f = std::get_if<std::function<glm::quat()>>(&getter)) return (*f)();
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// The number of plays as a count of at least 1: 3 gives 3, while 0 and the endless -1 both give 1.
// Code that must tell endless apart tests loops < 0 itself.
uint32_t Plays(int32_t loops)
{
    return static_cast<uint32_t>(std::max(loops, 1));
}

} // namespace

// --- Tween -----------------------------------------------------------------------------------

Tween::Tween(const Tween& other)
{
    // While a CopyScope is active the copy stays an empty handle, so a copied owner does not end
    // up controlling the tween of the one it was copied from.
    if (CopyScope::Active()) return;
    _system = other._system;
    _index = other._index;
    _generation = other._generation;
}

Tween& Tween::operator=(const Tween& other)
{
    // Assignment follows the same rule as copying, but must clear the fields explicitly because
    // this handle may already point at a tween.
    const bool empty = CopyScope::Active();
    _system = empty ? nullptr : other._system;
    _index = empty ? 0 : other._index;
    _generation = empty ? 0 : other._generation;
    return *this;
}

// The setters below share one pattern: an empty handle does nothing, a stale one is turned away by
// Live inside the system, and the handle is returned either way so that calls can be chained.
Tween& Tween::SetEase(Ease ease)
{
    if (_system) _system->SetEase(*this, ease);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve)
{
    if (_system) _system->SetEase(*this, curve);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (_system) _system->SetLoops(*this, loops, type);
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (_system) _system->SetDelay(*this, seconds);
    return *this;
}

Tween& Tween::SetUpdate(UpdateType type, bool independentOfTimeScale)
{
    if (_system) _system->SetUpdate(*this, type, independentOfTimeScale);
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale)
{
    // An empty phase leaves the tween in the update phase it already has.
    if (_system) _system->SetUpdate(*this, std::nullopt, independentOfTimeScale);
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target)
{
    if (_system) _system->SetTarget(*this, std::move(target));
    return *this;
}

Tween& Tween::SetRelative(bool relative)
{
    if (_system) _system->SetRelative(*this, relative);
    return *this;
}

// With no value given, the type None tells SetFrom to swap the ends: the tween starts at its end
// value and travels to the current one.
Tween& Tween::From()
{
    if (_system) _system->SetFrom(*this, Tweens::ValueType::None, glm::vec4(0.0f));
    return *this;
}

Tween& Tween::From(float value)
{
    if (_system) _system->SetFrom(*this, Tweens::ValueType::Float, {value, 0.0f, 0.0f, 0.0f});
    return *this;
}

Tween& Tween::From(const glm::vec2& value)
{
    if (_system) _system->SetFrom(*this, Tweens::ValueType::Vec2, {value, 0.0f, 0.0f});
    return *this;
}

// On a rotation tween these three numbers are read as Euler degrees; on a value tween they are the
// start itself. Begin makes that choice from the recorded type and the tween's kind.
Tween& Tween::From(const glm::vec3& value)
{
    if (_system) _system->SetFrom(*this, Tweens::ValueType::Vec3, {value, 0.0f});
    return *this;
}

Tween& Tween::From(const glm::vec4& value)
{
    if (_system) _system->SetFrom(*this, Tweens::ValueType::Vec4, value);
    return *this;
}

Tween& Tween::From(const glm::quat& value)
{
    if (_system) _system->SetFrom(*this, Tweens::ValueType::Quat, Pack(value));
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    if (_system) _system->SetCallback(*this, &Tweens::Cold::onStart, std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (_system) _system->SetCallback(*this, &Tweens::Cold::onUpdate, std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (_system) _system->SetCallback(*this, &Tweens::Cold::onComplete, std::move(callback));
    return *this;
}

bool Tween::IsActive() const
{
    return _system && _system->IsActive(*this);
}

bool Tween::IsPlaying() const
{
    return _system && _system->IsPlaying(*this);
}

// A free-standing tween is killed once it finishes, which makes its handle stale, so this is true
// for it only while its last callbacks run. An element of a sequence stays and keeps answering
// true until it is rewound.
bool Tween::IsComplete() const
{
    return _system && _system->IsComplete(*this);
}

// The length of one play in seconds, without the delay and without counting loops.
float Tween::Duration() const
{
    return _system ? _system->Duration(*this) : 0.0f;
}

void Tween::Pause()
{
    if (_system) _system->SetPaused(*this, true);
}

void Tween::Play()
{
    if (_system) _system->SetPaused(*this, false);
}

void Tween::TogglePause()
{
    // No value means toggle: SetPaused then inverts the present state.
    if (_system) _system->SetPaused(*this, std::nullopt);
}

void Tween::Kill(bool complete)
{
    if (_system) _system->Kill(*this, complete);
}

void Tween::Complete()
{
    Kill(true);
}

// --- Sequence --------------------------------------------------------------------------------

Sequence& Sequence::Append(const Tween& tween)
{
    if (_system) _system->Place(*this, Tweens::Placement::AtEnd, 0, tween);
    return *this;
}

// Starts the tween together with the tween placed last, whatever its end; the 0 is not used for
// this placement.
Sequence& Sequence::Join(const Tween& tween)
{
    if (_system) _system->Place(*this, Tweens::Placement::WithLast, 0, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween)
{
    if (_system) _system->Place(*this, Tweens::Placement::AtTime, ToTicks(atSeconds), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (_system) _system->AddInterval(*this, ToTicks(seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    // Without a time the callback goes at the present end of the sequence.
    if (_system) _system->PlaceCallback(*this, std::nullopt, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    if (_system) _system->PlaceCallback(*this, ToTicks(atSeconds), std::move(callback));
    return *this;
}

// --- Tweens: records -------------------------------------------------------------------------

Tweens::BusyScope::~BusyScope()
{
    // Scopes nest when a callback calls back into the system. Only the outermost one cleans up,
    // because until then a callable stored in a dead record may still be on the call stack.
    if (--_tweens._busy == 0) _tweens.Cleanup();
}

Tweens::Tweens(Log& log) : _log(log) {}

Tweens::~Tweens()
{
    // Callables are destroyed while the system is whole: a captured object's destructor may
    // still reach for its tween handles.
    ++_busy;
    // The raised count keeps the scope inside each KillNow from cleaning up, so every tween is
    // dead before the first callable is destroyed by the Cleanup below.
    for (uint32_t i = 0; i < _hot.Size(); ++i) KillNow(i);
    --_busy;
    Cleanup();
}

// Takes a freed record if there is one, otherwise grows both arrays together so that one index
// serves the hot and the cold half. The new tween is entered in the Normal list at once.
uint32_t Tweens::Allocate(Kind kind, Ticks duration, Getter getter, Setter setter)
{
    static_assert(sizeof(Hot) == 128, "an advance reads two cache lines per tween; keep it so");
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = _hot.Grow();
        _cold.Grow();
    }
    Hot& hot = _hot[index];
    // The generation outlives the reset. Starting it again from its default could make an old
    // handle or list entry match the new tween in the same slot.
    const uint32_t generation = hot.generation;
    hot = Hot{};
    hot.generation = generation;
    hot.state = SlotState::Live;
    hot.kind = kind;
    hot.duration = duration;
    // A tween of no length gets 0 rather than a division by zero. Progress does not use the factor
    // then, since any position is already at the end.
    hot.inverseDuration = duration > 0 ? 1.0f / static_cast<float>(duration) : 0.0f;
    hot.setter = std::move(setter);
    Cold& cold = _cold[index];
    cold.getter = std::move(getter);
    // One bit per update phase records which lists hold an entry for this tween; SetPhase relies
    // on it to avoid a second entry.
    cold.listed = 1u << static_cast<unsigned>(UpdateType::Normal);
    // The entry may keep a raw pointer because the records live in chunks that do not move as the
    // array grows.
    _lists[static_cast<size_t>(UpdateType::Normal)].push_back({&hot, index, generation});
    ++_liveCount;
    return index;
}

Tween Tweens::Handle(uint32_t index)
{
    return Tween(this, index, _hot[index].generation);
}

// Turns a handle into its record, or null when the handle is empty, belongs to another system, or
// its tween was killed. The generation check is what separates a dead tween from a newer one in
// the same slot.
Tweens::Hot* Tweens::Live(const Tween& handle)
{
    if (handle._system != this || handle._index >= _hot.Size()) return nullptr;
    Hot& hot = _hot[handle._index];
    return hot.state == SlotState::Live && hot.generation == handle._generation ? &hot : nullptr;
}

const Tweens::Hot* Tweens::Live(const Tween& handle) const
{
    if (handle._system != this || handle._index >= _hot.Size()) return nullptr;
    const Hot& hot = _hot[handle._index];
    return hot.state == SlotState::Live && hot.generation == handle._generation ? &hot : nullptr;
}

// The index is not range-checked, so it must come from an existing record. Callers take the
// generation before running a callback and ask here afterwards whether the tween survived it.
bool Tweens::IsLive(uint32_t index, uint32_t generation) const
{
    const Hot& hot = _hot[index];
    return hot.state == SlotState::Live && hot.generation == generation;
}

// A reference that was never set does not count against the tween. If both the target and the
// transform's object are set, both must be alive.
bool Tweens::TargetAlive(uint32_t index) const
{
    const Cold& cold = _cold[index];
    return (cold.target.Id().IsNone() || cold.target.IsAlive()) && (cold.object.Id().IsNone() || cold.object.IsAlive());
}

Tween Tweens::MakeValueTween(Kind kind, const glm::vec4& end, float duration, Getter getter, Setter setter)
{
    // Refusing here lets Begin and the setter calls assume callables are present. The caller gets
    // an empty handle, on which further calls do nothing.
    if (!HoldsFunction(getter) || !HoldsFunction(setter)) {
        _log.Warning("A tween needs both a getter and a setter; none was made.");
        return {};
    }
    const uint32_t index = Allocate(kind, ToTicks(duration), std::move(getter), std::move(setter));
    // Only the end is known so far, and b may still be a relative amount, a turn or a point to
    // look at. Begin fills in a and gives b its final meaning.
    _hot[index].b = end;
    return Handle(index);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration)
{
    return MakeValueTween(Kind::Float, {end, 0.0f, 0.0f, 0.0f}, duration, std::move(getter), std::move(setter));
}

Tween Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, const glm::vec2& end,
                 float duration)
{
    return MakeValueTween(Kind::Vec2, {end, 0.0f, 0.0f}, duration, std::move(getter), std::move(setter));
}

Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, const glm::vec3& end,
                 float duration)
{
    return MakeValueTween(Kind::Vec3, {end, 0.0f}, duration, std::move(getter), std::move(setter));
}

Tween Tweens::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, const glm::vec4& end,
                 float duration)
{
    return MakeValueTween(Kind::Vec4, end, duration, std::move(getter), std::move(setter));
}

Tween Tweens::To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, const glm::quat& end,
                 float duration)
{
    return MakeValueTween(Kind::Quat, Pack(end), duration, std::move(getter), std::move(setter));
}

// Starts with no length; Place, AddInterval and PlaceCallback extend it. It has no getter or
// setter, so it goes straight to Allocate instead of through the check in MakeValueTween.
Sequence Tweens::NewSequence()
{
    const uint32_t index = Allocate(Kind::Sequence, 0, {}, {});
    _hot[index].ease = Ease::Linear;
    return Sequence(this, index, _hot[index].generation);
}

// The wait is the tween's duration, not its delay, and the callback is its OnComplete. With 0
// seconds it fires at the first advance. Given three loops, it waits three durations and then
// fires once.
Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale)
{
    const uint32_t index = Allocate(Kind::Call, ToTicks(seconds), {}, {});
    _hot[index].ease = Ease::Linear;
    _hot[index].independent = ignoreTimeScale;
    _cold[index].onComplete = std::move(callback);
    return Handle(index);
}

// --- Tweens: playing -------------------------------------------------------------------------

template <typename Step>
void Tweens::Guarded(uint32_t index, Step&& step)
{
    // The entry is taken before the step runs, because a kill inside the step changes the
    // generation, and Failed must not then kill a newer state of the record.
    const Entry entry{&_hot[index], index, _hot[index].generation};
    try {
        step();
    } catch (const std::exception& e) {
        Failed(entry, e.what());
    } catch (...) {
        Failed(entry, "an unknown error");
    }
}

// Advances the tweens of one phase. Each picks the game or the unscaled delta by its own flag, and
// a throwing callback ends only the entry being walked.
void Tweens::Update(UpdateType phase, Ticks gameDelta, Ticks unscaledDelta)
{
    BusyScope busy(*this);
    const auto p = static_cast<size_t>(phase);
    // Compacting moves entries, so it is left out when this call is nested in a callback: an outer
    // Update may be walking the same list by index. The list stays dirty and is compacted by a
    // later call.
    if (_dirty[p] && _busy == 1) Compact(phase);
    // Index walk over the entries present now: callbacks may append to the list.
    std::vector<Entry>& list = _lists[p];
    // The count is fixed up front, so tweens started by callbacks during this walk wait for the
    // next update.
    const size_t count = list.size();
    size_t i = 0;
    while (i < count) {
        // One guard around the whole walk keeps the loop tight; a throw ends the tween that threw
        // and the walk goes on after it.
        try {
            for (; i < count; ++i) {
                // Copied, not referenced: a callback that starts a tween can make the list
                // reallocate.
                const Entry entry = list[i];
                Hot& hot = *entry.hot;
                // Dead tweens and those moved to another phase can remain in the list until it is
                // compacted, so each entry is checked before use.
                if (hot.generation != entry.generation || hot.state != SlotState::Live || hot.phase != phase) continue;
                const Ticks dt = hot.independent ? unscaledDelta : gameDelta;
                // The common case, done here in short: a float tween inside a play, only its setter to call.
                if (hot.quick && hot.elapsed + dt < hot.duration) {
                    // Requick has already ruled out pause, owner, target, curve and OnUpdate. A
                    // step that reaches the end of the play goes to Advance instead, which handles
                    // loops and completion.
                    hot.elapsed += dt;
                    CallSetter(hot.setter, FloatValue(hot));
                    continue;
                }
                if (!hot.paused && !hot.owned) Advance(entry.index, dt);
            }
        } catch (const std::exception& e) {
            // Position i still names the tween that threw, since nothing removes entries during a
            // walk. Stepping past it afterwards keeps the loop from trying it again.
            Failed(list[i], e.what());
            ++i;
        } catch (...) {
            Failed(list[i], "an unknown error");
            ++i;
        }
    }
}

// Ends a tween without OnComplete. An error inside a sequence's element arrives here under the
// sequence's own entry, so the whole sequence is killed. The check is needed because the callback
// may have killed its tween before throwing.
void Tweens::Failed(Entry entry, const char* what)
{
    _log.Error(fmt::format("A tween callback failed; the tween was killed: {}", what));
    if (IsLive(entry.index, entry.generation)) KillNow(entry.index);
}

void Tweens::ManualUpdate(float seconds)
{
    const Ticks dt = ToTicks(seconds);
    // The same delta is passed twice, so ignoring the time scale makes no difference in the manual
    // phase.
    Update(UpdateType::Manual, dt, dt);
}

// Moves one free-standing tween forward by dt: first the delay, then the start, then as many plays
// as the step covers, then one render. Callbacks run at several points and may kill the tween, so
// each is followed by a check before the record is used further. It does not look at the pause
// flag; Update does that.
void Tweens::Advance(uint32_t index, Ticks dt)
{
    Hot& hot = _hot[index];
    const uint32_t generation = hot.generation;
    // Checked before any callable runs, because getters and setters may hold the object by raw
    // pointer. A tween whose target is gone ends without OnComplete.
    if (hot.hasTarget && !TargetAlive(index)) {
        KillNow(index);
        return;
    }
    // Set even while the delay is still running. From here on the tween cannot be placed in a
    // sequence, and a sequence takes no new elements.
    hot.advanced = true;
    if (hot.delayLeft > 0) {
        if (dt < hot.delayLeft) {
            hot.delayLeft -= dt;
            return;
        }
        // The rest of the step is not lost: with 100 ticks of delay left and a step of 130, the
        // play begins 30 ticks in.
        dt -= hot.delayLeft;
        hot.delayLeft = 0;
    }
    if (!hot.started) {
        Begin(index);
        if (!IsLive(index, generation)) return;
    }
    hot.elapsed += dt;
    while (hot.elapsed >= hot.duration) {
        const bool endless = hot.loops < 0;
        const uint32_t plays = Plays(hot.loops);
        // With three loops the last play is the one begun with two completed, as 2 + 1 reaches 3.
        if (!endless && hot.completedLoops + 1 >= plays) {
            // Any overshoot is cut off, so Progress sees exactly the end. On a yoyo's way back
            // that means exactly the start value.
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
            // One whole play is left for the next pass. With a duration of 100 and 350 elapsed,
            // two plays are skipped, leaving 150; the next pass takes the third and leaves 50. The
            // skipped plays are still counted, so a yoyo keeps its direction. Sequences must fire
            // their callbacks and incremental tweens must shift for each play, so neither skips.
            Ticks skip = hot.elapsed / hot.duration - 1;
            // Never skips past the last play, so the next pass finds it and finishes there.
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
            // The real elapsed time returns after the end was shown, so the surplus carries into
            // the next play.
            hot.elapsed = reached;
        }
        hot.elapsed -= hot.duration;
        ++hot.completedLoops;
        // The count must already include the play just ended, because NextPlay and Progress work
        // from it.
        NextPlay(index);
        if (!IsLive(index, generation)) return;
    }
    Render(index);
    if (!IsLive(index, generation)) return;
    if (hot.hasOnUpdate) _cold[index].onUpdate();
}

// Runs once, when the delay is over, and settles a and b from the current value, the stored end
// and any From setting. OnStart comes last, when both are final. It may kill the tween, so callers
// check IsLive afterwards.
void Tweens::Begin(uint32_t index)
{
    Hot& hot = _hot[index];
    Cold& cold = _cold[index];
    hot.started = true;
    // A tween started by Goto has not counted its delay down, since there the delay is part of the
    // given time.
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
        // Relative is measured from the current value, even when From gives another start. With a
        // current value of 2, a relative end of 5 and From(10), the tween runs from 10 to 7.
        glm::vec4 end = cold.relative ? hot.b + current : hot.b;
        glm::vec4 start = current;
        // The swap comes after the relative sum: a current value of 2 and a relative 5 then run
        // from 7 to 2.
        if (cold.fromEnd) {
            start = end;
            end = current;
        } else if (cold.fromType == ValueType::Quat) {
            _log.Warning("A From rotation was given to a tween of a value; it starts from the current value.");
        } else if (cold.fromType != ValueType::None) {
            start = cold.fromValue;
        }
        hot.a = start;
        hot.b = end;
        // The assignments above overwrote w with position arithmetic, so height and count are put
        // back.
        if (hot.kind == Kind::Jump) {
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
            const auto* object = static_cast<const SceneObject*>(cold.object.Get());
            // The aim is computed once, from the object's position now. If the object is gone, the
            // end equals the current rotation and nothing turns.
            end = object ? LookRotation(glm::vec3(hot.b) - object->Position(), cold.up, current) : current;
            // From here on b holds a rotation, so the tween must be treated as one by Render and
            // ShiftPlay.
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
        // A quaternion and its negative are the same rotation. Flipping the end when the dot
        // product is negative makes the interpolation take the shorter arc.
        if (glm::dot(start, end) < 0.0f) end = -end; // the short way round
        hot.a = Pack(start);
        hot.b = Pack(end);
        break;
    }
    case Kind::EulerPath: {
        // Angles are kept as plain numbers here, so turns beyond one circle survive: from 0 to 720
        // is two full turns, which a quaternion end could not express.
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
        // For these kinds b is the amount to turn, not an end rotation; it stays that way for the
        // whole tween.
        glm::vec3 turn(hot.b);
        if (cold.fromType == ValueType::Quat) start = Unpack(cold.fromValue);
        if (cold.fromType == ValueType::Vec3) start = EulerToQuat(glm::vec3(cold.fromValue));
        // Starts from the turned pose and applies the turn with its sign reversed. SetFrom makes
        // this exclusive with a given start value, so start is the object's own rotation here.
        if (cold.fromEnd) {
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
    if (cold.onStart) cold.onStart();
}

// Caches the test for the short path in Update. Whoever changes one of these conditions must call
// this again; a stale true would skip a pause, a target check or an OnUpdate.
void Tweens::Requick(Hot& hot)
{
    hot.quick = hot.kind == Kind::Float && hot.started && !hot.curve && !hot.paused && !hot.owned && !hot.hasTarget &&
                !hot.hasOnUpdate;
}

float Tweens::Progress(const Hot& hot)
{
    // A yoyo's way back is its way out played in reverse: position duration - elapsed. Worked
    // out with a mask, not a branch: neighbouring tweens turn at different times, and a branch
    // here mispredicts about every other tween.
    const Ticks back = -static_cast<Ticks>(hot.loopType == LoopType::Yoyo && (hot.completedLoops & 1u) != 0);
    // The mask is all ones on the way back and 0 otherwise. With a duration of 100 and 30 elapsed,
    // the way back gives 30 + (100 - 60) = 70, and the way out gives 30 + 0 = 30.
    const Ticks position = hot.elapsed + ((hot.duration - 2 * hot.elapsed) & back);
    // Exactly 1 at the end, so every ease lands exactly on its end value.
    return position >= hot.duration ? 1.0f : static_cast<float>(position) * hot.inverseDuration;
}

// Only for Float tweens without a curve, since the curve is not consulted here. At half time the
// default ease gives 0.5 * 1.5 = 0.75, so a tween from 0 to 10 reads 7.5.
float Tweens::FloatValue(const Hot& hot)
{
    const float t = Progress(hot);
    // The default ease is worked out in place: most tweens use it, and it is exact at both ends.
    const float e = hot.ease == Ease::OutQuad ? t * (2.0f - t) : EaseValue(hot.ease, t);
    return Lerp(hot.a.x, hot.b.x, e);
}

// Shows the tween at its present elapsed time and changes no timing itself. Plain tweens call
// their setter, while a sequence passes the time on to its elements.
void Tweens::Render(uint32_t index)
{
    const Hot& hot = _hot[index];
    if (hot.kind == Kind::Sequence) {
        const bool backward = hot.loopType == LoopType::Yoyo && (hot.completedLoops & 1u) != 0;
        // Progress is not used for sequences: their elements need a position in ticks, so a yoyo's
        // way back is mirrored here directly.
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

// Moves the playhead from its last position to the given one and touches only elements whose span
// lies on that way. Callbacks fire when crossed in either direction. The playhead is stored before
// any element runs.
void Tweens::RenderSequence(uint32_t index, Ticks to)
{
    Cold& cold = _cold[index];
    const uint32_t generation = _hot[index].generation;
    const Ticks from = cold.playhead;
    if (to == from) return;
    cold.playhead = to;
    // The element list is fixed once the sequence plays, and a killed sequence keeps its record
    // until no callback runs, so walking it by index is safe.
    const std::vector<SequenceItem>& items = cold.items;
    if (to > from) {
        for (size_t i = 0; i < items.size(); ++i) {
            const SequenceItem& item = items[i];
            if (item.callback) {
                // The old position is excluded and the new one included, so a callback at 50 fires
                // in the step from 0 to 50 and not again from 50 to 80.
                if (from < item.start && item.start <= to) item.callback();
            } else if (item.start <= to && item.start + item.length > from && IsLive(item.index, item.generation)) {
                // The time passed on may lie beyond the element's end; Goto clamps it, which is
                // how an element lands on its final value.
                Goto(item.index, to - item.start, true);
            }
            if (!IsLive(index, generation)) return;
        }
    } else {
        // Backwards, elements are visited in reverse order, so among those sharing a property the
        // earliest has the last word.
        for (size_t i = items.size(); i-- > 0;) {
            const SequenceItem& item = items[i];
            if (item.callback) {
                // The mirror of the forward rule. A yoyo that turns at 100 fires a callback placed
                // there on arrival and not again on leaving.
                if (to <= item.start && item.start < from) item.callback();
            } else if (item.start < from && item.start + item.length >= to && IsLive(item.index, item.generation)) {
                Goto(item.index, to - item.start, true);
            }
            if (!IsLive(index, generation)) return;
        }
    }
}

// Puts the started elements at a time without sweeping through what lies between. Callback items
// are passed over, and the direct elements' OnUpdate and OnComplete stay silent.
void Tweens::SnapSequence(uint32_t index, Ticks to)
{
    Cold& cold = _cold[index];
    const uint32_t generation = _hot[index].generation;
    const std::vector<SequenceItem>& items = cold.items;
    // Elements sharing a property: at the start the earliest must be set last, at the end the latest.
    const bool toStart = to <= 0;
    for (size_t n = 0; n < items.size(); ++n) {
        const SequenceItem& item = items[toStart ? items.size() - 1 - n : n];
        // An element that has not started has no start value to return to, and its property is
        // still untouched, so it is left alone.
        if (item.callback || !IsLive(item.index, item.generation) || !_hot[item.index].started) continue;
        Goto(item.index, to - item.start, false);
        if (!IsLive(index, generation)) return;
    }
    cold.playhead = to;
}

// Prepares the play after the one just counted. A Restart or Yoyo tween of a value needs nothing,
// because its ends stay the same and Progress works out the direction.
void Tweens::NextPlay(uint32_t index)
{
    Hot& hot = _hot[index];
    if (hot.kind == Kind::Sequence) {
        // A yoyo's timeline runs on backwards from where it is; the others begin again.
        if (hot.loopType != LoopType::Yoyo) {
            SnapSequence(index, 0);
            // One tick before the start, so callbacks and zero-length elements placed at 0 count
            // as crossed again in the new play.
            _cold[index].playhead = -1;
        }
        return;
    }
    if (hot.loopType == LoopType::Incremental) ShiftPlay(hot, 1);
}

// Moves an incremental tween by one whole play, forward for 1 and back for -1. From 0 to 10
// becomes 10 to 20, and the way back restores 0 to 10.
void Tweens::ShiftPlay(Hot& hot, int direction)
{
    const auto d = static_cast<float>(direction);
    switch (hot.kind) {
    case Kind::Float:
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Vec4:
    case Kind::EulerPath: {
        // Taken before either end is changed, since both must move by the same amount.
        const glm::vec4 change = hot.b - hot.a;
        hot.a += change * d;
        hot.b += change * d;
        break;
    }
    case Kind::Jump: {
        // Only the position shifts; the height and the number of jumps in w must stay as they are.
        const glm::vec3 change = glm::vec3(hot.b) - glm::vec3(hot.a);
        hot.a = glm::vec4(glm::vec3(hot.a) + change * d, hot.a.w);
        hot.b = glm::vec4(glm::vec3(hot.b) + change * d, hot.b.w);
        break;
    }
    case Kind::Quat: {
        const glm::quat a = Unpack(hot.a);
        const glm::quat b = Unpack(hot.b);
        // The rotation that leads from a to b. Applied to b it gives the next end, so 0 to 90
        // degrees becomes 90 to 180; normalising keeps rounding errors from building up over many
        // loops.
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
        // Only the start moves, because b is the turn itself and is the same in every play.
        hot.a = Pack(Turned(Unpack(hot.a), glm::vec3(hot.b) * d, hot.kind == Kind::AddWorldAxis));
        break;
    case Kind::LookAt:
    case Kind::Call:
    case Kind::Sequence: break;
    }
}

// Places a sequence's element at a time counted from its start in the sequence, with its delay and
// all its plays included. Time may run either way. Reaching the end does not kill the element, as
// the sequence may rewind it later. With callbacks off, its own OnUpdate and OnComplete are not
// called.
void Tweens::Goto(uint32_t index, Ticks time, bool callbacks)
{
    Hot& hot = _hot[index];
    Cold& cold = _cold[index];
    const uint32_t generation = hot.generation;
    if (hot.hasTarget && !TargetAlive(index)) {
        KillNow(index);
        return;
    }
    const uint32_t plays = Plays(hot.loops);
    const Ticks total = cold.delay + hot.duration * plays;
    time = std::clamp<Ticks>(time, 0, total);
    if (!hot.started) {
        // An element whose delay is not over has not read its start value yet, and a silent move
        // must not be what starts it.
        if (time < cold.delay || !callbacks) return;
        Begin(index);
        if (!IsLive(index, generation)) return;
    }
    hot.advanced = true;
    const Ticks play = std::max<Ticks>(time - cold.delay, 0);
    const Ticks lastPlay = plays - 1;
    // The cap keeps the very end in the last play. With a delay of 10, a duration of 100 and two
    // plays, time 210 gives play 200 and loop 1, so elapsed becomes 100 and not the start of a
    // third play.
    const auto loop = static_cast<uint32_t>(hot.duration > 0 ? std::min<Ticks>(play / hot.duration, lastPlay) : lastPlay);
    // Change plays one at a time, so incremental shifts and nested timelines follow.
    while (hot.completedLoops < loop) {
        if (hot.kind == Kind::Sequence) {
            // A nested sequence runs to the end of the play it leaves, so callbacks and elements
            // up to there are not missed.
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
            // Going back, a nested sequence first returns to the start of the play it leaves.
            hot.elapsed = 0;
            Render(index);
            if (!IsLive(index, generation)) return;
        }
        --hot.completedLoops;
        if (hot.kind == Kind::Sequence && hot.loopType != LoopType::Yoyo) {
            // The earlier play is entered from its end, so its elements are put there before time
            // runs backwards through it. A yoyo's timeline is continuous and needs no such jump.
            SnapSequence(index, hot.duration);
            if (!IsLive(index, generation)) return;
        } else if (hot.loopType == LoopType::Incremental) {
            ShiftPlay(hot, -1);
        }
    }
    hot.elapsed = play - static_cast<Ticks>(loop) * hot.duration;
    // Only arriving at the end counts, not staying there. Rewinding clears the flag, so the
    // element completes again the next time it gets there.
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

// The flag is set before the callback, so a Complete() called from inside it returns at once. A
// plain kill from inside is allowed, hence the check before the tween is killed here.
void Tweens::Finish(uint32_t index)
{
    Hot& hot = _hot[index];
    const uint32_t generation = hot.generation;
    hot.complete = true;
    const Cold& cold = _cold[index];
    if (cold.onComplete) {
        cold.onComplete();
        if (!IsLive(index, generation)) return;
    }
    if (!hot.owned) KillNow(index);
}

void Tweens::CompleteNow(uint32_t index)
{
    Hot& hot = _hot[index];
    if (hot.complete) return; // already finishing: called from its own OnComplete
    // An endless tween is made to end with the play it is in: with four plays completed, loops
    // becomes 5.
    if (hot.loops < 0) hot.loops = static_cast<int32_t>(std::min<uint32_t>(hot.completedLoops + 1, INT32_MAX));
    const Ticks playsLeft = static_cast<Ticks>(Plays(hot.loops)) - 1 - hot.completedLoops;
    // The step that reaches the end exactly. With three loops of 100, no delay and 30 elapsed in
    // the first play, it is 70 + 2 * 100 = 270. Going through Advance means a tween that has not
    // started yet still begins, shows its end and runs its callbacks. The max on playsLeft covers
    // loops being lowered below the plays already done.
    const Ticks remaining = hot.delayLeft + (hot.duration - hot.elapsed) + std::max<Ticks>(playsLeft, 0) * hot.duration;
    Advance(index, std::max<Ticks>(remaining, 0));
}

// Ends a tween without running its callbacks. The record leaves service at once, but its callables
// stay until Cleanup, because one of them may be what called this. A second kill finds the state
// changed and does nothing.
void Tweens::KillNow(uint32_t index)
{
    Hot& hot = _hot[index];
    if (hot.state != SlotState::Live) return;
    BusyScope busy(*this);
    hot.state = SlotState::Dead;
    ++hot.generation; // every handle and list entry of it goes stale at once
    --_liveCount;
    // The list entry is only stale now; the mark makes the next Update of that phase remove it.
    _dirty[static_cast<size_t>(hot.phase)] = true;
    _dead.push_back(index);
    if (hot.kind == Kind::Sequence) {
        // The elements belong to the sequence and have no one else to advance them, so they end
        // with it. A nested sequence passes the kill on to its own elements.
        for (const SequenceItem& item : _cold[index].items) {
            if (!item.callback && IsLive(item.index, item.generation)) KillNow(item.index);
        }
    }
}

void Tweens::Cleanup()
{
    ++_busy; // destroying a callable may kill tweens: those wait in _dead for this same loop
    _retired.clear();
    // The size is read again on each pass, since destroying a callable can add more dead tweens to
    // the end.
    for (size_t i = 0; i < _dead.size(); ++i) {
        const uint32_t index = _dead[i];
        _hot[index].setter = {};
        _cold[index] = Cold{};
        // The record becomes free only after its callables are gone, so a tween created by one of
        // their destructors cannot be given a half-cleared slot.
        _hot[index].state = SlotState::Free;
        _free.push_back(index);
    }
    _dead.clear();
    --_busy;
}

// Drops the entries this phase no longer advances. It must not run while a walk over the same list
// is in progress.
void Tweens::Compact(UpdateType phase)
{
    const auto p = static_cast<size_t>(phase);
    const auto bit = static_cast<uint8_t>(1u << p);
    std::erase_if(_lists[p], [&](const Entry& entry) {
        const Hot& hot = _hot[entry.index];
        // The listed bit is left alone here: the slot may already belong to a newer tween that has
        // its own entry in this list.
        if (hot.generation != entry.generation || hot.state != SlotState::Live) return true;
        if (hot.owned || hot.phase != phase) {
            // The same tween still lives, so its bit is cleared, and SetPhase can enter it again
            // if it returns to this phase.
            _cold[entry.index].listed &= static_cast<uint8_t>(~bit);
            return true;
        }
        return false;
    });
    _dirty[p] = false;
}

// The old entry is not searched for; its list is marked dirty and the walk skips it by phase.
void Tweens::SetPhase(uint32_t index, UpdateType phase)
{
    Hot& hot = _hot[index];
    if (hot.phase == phase) return;
    _dirty[static_cast<size_t>(hot.phase)] = true;
    hot.phase = phase;
    Cold& cold = _cold[index];
    const auto bit = static_cast<uint8_t>(1u << static_cast<unsigned>(phase));
    // A tween moved from Normal to Manual and back before compaction still has its first Normal
    // entry. Adding another would advance it twice in each update.
    if ((cold.listed & bit) == 0) {
        _lists[static_cast<size_t>(phase)].push_back({&hot, index, hot.generation});
        cold.listed |= bit;
    }
}

// --- Tweens: handle calls --------------------------------------------------------------------

bool Tweens::Controllable(const Hot& hot, const char* what)
{
    if (!hot.owned) return true;
    _log.Warning(fmt::format("{} was ignored: a tween inside a sequence is controlled through its sequence.", what));
    return false;
}

// Allowed for elements of a sequence as well, since an ease changes neither length nor timing.
// Sequences themselves ignore it.
void Tweens::SetEase(const Tween& handle, Ease ease)
{
    Hot* hot = Live(handle);
    if (!hot || hot->kind == Kind::Sequence) return;
    hot->ease = ease;
    hot->curve = false;
    Requick(*hot);
}

void Tweens::SetEase(const Tween& handle, const AnimationCurve& curve)
{
    Hot* hot = Live(handle);
    if (!hot || hot->kind == Kind::Sequence) return;
    _cold[handle._index].curve = curve;
    // An empty curve reads 0 everywhere and would hold the tween at its start, so it means going
    // back to the named ease.
    hot->curve = !curve.Empty();
    Requick(*hot);
}

void Tweens::SetLoops(const Tween& handle, int loops, LoopType type)
{
    Hot* hot = Live(handle);
    if (!hot || !Controllable(*hot, "SetLoops")) return;
    // Any negative number becomes -1 for endless, and 0 becomes a single play.
    hot->loops = loops < 0 ? -1 : std::max(loops, 1);
    hot->loopType = type;
}

void Tweens::SetDelay(const Tween& handle, float seconds)
{
    Hot* hot = Live(handle);
    // An element's delay is part of the length its sequence recorded in Place, so it must not
    // change afterwards.
    if (!hot || !Controllable(*hot, "SetDelay")) return;
    if (hot->started) {
        _log.Warning("SetDelay was ignored: the tween has started.");
        return;
    }
    const Ticks delay = ToTicks(seconds);
    // The delay is kept twice: the full amount for Place and Goto, and the remainder that Advance
    // counts down.
    _cold[handle._index].delay = delay;
    hot->delayLeft = delay;
}

void Tweens::SetUpdate(const Tween& handle, std::optional<UpdateType> type, bool independent)
{
    Hot* hot = Live(handle);
    if (!hot || !Controllable(*hot, "SetUpdate")) return;
    hot->independent = independent;
    if (type) SetPhase(handle._index, *type);
}

void Tweens::SetTarget(const Tween& handle, Ref<Object> target)
{
    Hot* hot = Live(handle);
    if (!hot) return;
    Cold& cold = _cold[handle._index];
    cold.target = target;
    // Clearing the target does not end the checks for a transform tween, because its object is
    // still held and still has to be alive.
    hot->hasTarget = !cold.target.Id().IsNone() || !cold.object.Id().IsNone();
    Requick(*hot);
}

void Tweens::SetRelative(const Tween& handle, bool relative)
{
    Hot* hot = Live(handle);
    if (!hot) return;
    if (hot->started) {
        _log.Warning("SetRelative was ignored: the tween has started.");
        return;
    }
    _cold[handle._index].relative = relative;
}

// Only records the wish; Begin applies it. The last call wins, because each one overwrites both
// the swap flag and the type.
void Tweens::SetFrom(const Tween& handle, ValueType type, const glm::vec4& value)
{
    Hot* hot = Live(handle);
    if (!hot || hot->kind == Kind::Sequence || hot->kind == Kind::Call) return;
    if (hot->started) {
        _log.Warning("From was ignored: the tween has started.");
        return;
    }
    Cold& cold = _cold[handle._index];
    cold.fromEnd = type == ValueType::None;
    cold.fromType = type;
    cold.fromValue = value;
}

void Tweens::SetCallback(const Tween& handle, std::function<void()> Cold::*slot, std::function<void()> callback)
{
    Hot* hot = Live(handle);
    if (!hot) return;
    Cold& cold = _cold[handle._index];
    // The callback replaced may be the one running now; it is destroyed once nothing runs.
    if (_busy > 0 && cold.*slot) _retired.push_back(std::move(cold.*slot));
    cold.*slot = std::move(callback);
    // Worked out from onUpdate whichever slot was set, so clearing that callback also brings the
    // short path back into reach.
    hot->hasOnUpdate = static_cast<bool>(cold.onUpdate);
    Requick(*hot);
}

// A tween whose target has died counts as inactive right away, although its record lives on until
// something advances it.
bool Tweens::IsActive(const Tween& handle) const
{
    return Live(handle) && TargetAlive(handle._index);
}

// A tween waiting out its delay counts as playing. For an element of a sequence this looks at its
// own flags, not at whether the sequence is paused.
bool Tweens::IsPlaying(const Tween& handle) const
{
    const Hot* hot = Live(handle);
    return hot && !hot->paused && !hot->complete && TargetAlive(handle._index);
}

bool Tweens::IsComplete(const Tween& handle) const
{
    const Hot* hot = Live(handle);
    return hot && hot->complete;
}

float Tweens::Duration(const Tween& handle) const
{
    const Hot* hot = Live(handle);
    return hot ? static_cast<float>(TicksToSeconds(hot->duration)) : 0.0f;
}

void Tweens::SetPaused(const Tween& handle, std::optional<bool> paused)
{
    Hot* hot = Live(handle);
    if (!hot || !Controllable(*hot, "Pause")) return;
    hot->paused = paused.value_or(!hot->paused);
    Requick(*hot);
}

void Tweens::Kill(const Tween& handle, bool complete)
{
    Hot* hot = Live(handle);
    if (!hot || !Controllable(*hot, "Kill")) return;
    if (complete && hot->complete) return; // it is finishing already and ends when that is done
    BusyScope busy(*this);
    const uint32_t index = handle._index;
    // The guard keeps an exception from a callback out of the caller's code; the tween is logged
    // and killed instead.
    if (complete) Guarded(index, [&] { CompleteNow(index); });
    // Completing normally ends the tween already. This kill covers the plain case and a completion
    // that left it alive.
    if (IsLive(index, handle._generation)) KillNow(index);
}

// Matches the target set by hand as well as a transform tween's object, and returns how many
// tweens were ended.
int Tweens::Kill(const Object& target, bool complete)
{
    BusyScope busy(*this);
    const ObjectId id = target.Id();
    int count = 0;
    const uint32_t size = _hot.Size(); // tweens made by completion callbacks are left alone
    for (uint32_t i = 0; i < size; ++i) {
        const Hot& hot = _hot[i];
        // Elements are passed over even if their target matches, because only their sequence
        // controls them.
        if (hot.state != SlotState::Live || hot.owned) continue;
        if (_cold[i].target.Id() != id && _cold[i].object.Id() != id) continue;
        const uint32_t generation = hot.generation;
        ++count;
        if (complete) Guarded(i, [&] { CompleteNow(i); });
        if (IsLive(i, generation)) KillNow(i);
    }
    return count;
}

int Tweens::KillAll(bool complete)
{
    BusyScope busy(*this);
    int count = 0;
    // Records added at the end by completion callbacks lie beyond this size and are not visited.
    const uint32_t size = _hot.Size();
    for (uint32_t i = 0; i < size; ++i) {
        const Hot& hot = _hot[i];
        if (hot.state != SlotState::Live || hot.owned) continue;
        const uint32_t generation = hot.generation;
        ++count;
        if (complete) Guarded(i, [&] { CompleteNow(i); });
        if (IsLive(i, generation)) KillNow(i);
    }
    return count;
}

bool Tweens::Extendable(const Sequence& sequence)
{
    const Hot* seq = Live(sequence);
    if (!seq || seq->kind != Kind::Sequence) return false;
    // Its length is fixed from then on: a sequence that plays, or that another one holds.
    if (seq->advanced || seq->owned) {
        _log.Warning(seq->advanced ? "A sequence that has started takes no new elements."
                                   : "A sequence placed in another takes no new elements.");
        return false;
    }
    return true;
}

void Tweens::Place(const Sequence& sequence, Placement placement, Ticks at, const Tween& tween)
{
    Hot* element = Live(tween);
    if (!element || !Extendable(sequence)) return;
    // Looked up again without a null check, as Extendable has just confirmed that the sequence is
    // live.
    Hot* seq = Live(sequence);
    if (tween._index == sequence._index) {
        _log.Warning("A sequence cannot hold itself.");
        return;
    }
    if (element->owned) {
        _log.Warning("The tween is in a sequence already.");
        return;
    }
    if (element->advanced) {
        _log.Warning("A tween that has started cannot join a sequence.");
        return;
    }
    // The sequence needs a finite length for each element, so endless looping cannot be kept.
    if (element->loops < 0) {
        _log.Warning("An endless tween plays once inside a sequence.");
        element->loops = 1;
    }
    Cold& seqCold = _cold[sequence._index];
    Cold& elementCold = _cold[tween._index];
    const Ticks start = placement == Placement::AtEnd ? seq->duration
                      : placement == Placement::WithLast ? seqCold.lastStart
                                                          : std::max<Ticks>(at, 0);
    // A delay of 10 and two plays of 100 take up 210 ticks. The length is stored now and not
    // updated later.
    const Ticks length = elementCold.delay + element->duration * Plays(element->loops);
    element->owned = true;
    // Update's short path does not test for an owner, so the quick flag has to fall as soon as the
    // tween gets one.
    Requick(*element);
    _dirty[static_cast<size_t>(element->phase)] = true;
    SequenceItem item;
    item.start = start;
    item.length = length;
    item.index = tween._index;
    item.generation = tween._generation;
    auto& items = seqCold.items;
    // Finds the place after all items with the same start, so items stay sorted by time and those
    // starting together keep the order in which they were added.
    const auto after = std::upper_bound(items.begin(), items.end(), start,
                                        [](Ticks t, const SequenceItem& i) { return t < i.start; });
    items.insert(after, std::move(item));
    seqCold.lastStart = start;
    // An element inserted within the existing span does not shorten the sequence; only one
    // reaching past its end extends it.
    seq->duration = std::max(seq->duration, start + length);
}

void Tweens::AddInterval(const Sequence& sequence, Ticks length)
{
    if (!Extendable(sequence)) return;
    // A gap has no item of its own: the longer duration makes the next appended tween start later.
    Live(sequence)->duration += length;
}

// The last start is left unchanged, so a Join after a callback still lines up with the tween
// placed before it.
void Tweens::PlaceCallback(const Sequence& sequence, std::optional<Ticks> at, std::function<void()> callback)
{
    if (!callback || !Extendable(sequence)) return;
    Hot* seq = Live(sequence);
    SequenceItem item;
    item.start = at ? std::max<Ticks>(*at, 0) : seq->duration;
    item.callback = std::move(callback);
    auto& items = _cold[sequence._index].items;
    // Copied out because the item is moved into the list before the duration is updated.
    const Ticks start = item.start;
    const auto after = std::upper_bound(items.begin(), items.end(), start,
                                        [](Ticks t, const SequenceItem& i) { return t < i.start; });
    items.insert(after, std::move(item));
    seq->duration = std::max(seq->duration, start);
}

} // namespace platform
