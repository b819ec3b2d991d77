// Records: making them, finding them by handle, killing and freeing them, and the phase lists
// that the advance walks.
#include <fmt/format.h>
#include <type_traits>

#include "hash/StateHasher.h"
#include "log/Log.h"
#include "tween/TweenMath.h"
#include "tween/TweenSystem.h"

namespace platform::tween {

using namespace tween_math;

namespace {

// Keeps the tween records: Allocate takes a slot from the id pool, fills the hot and cold arrays
// and enters the tween in the Normal phase list. Killing only marks a record Dead and queues it;
// Cleanup destroys its callables and releases the slot once the busy count is back at zero, so a
// running callback keeps its record. Phase lists may hold outdated entries until Compact drops
// them, which is why an index is checked together with its generation.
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

} // namespace

System::BusyScope::~BusyScope()
{
    // Scopes nest: with _busy at 2 the inner one only lowers it to 1, and the outermost frees the
    // dead records.
    if (--_system._busy == 0) _system.Cleanup();
}

System::System(Log& log) : _log(log) {}

System::~System()
{
    // Callables are destroyed while the system is whole: a captured object's destructor may
    // still reach for its tween handles.
    ++_busy;
    for (uint32_t i = 0; i < _hot.Size(); ++i) KillNow(i);
    --_busy;
    Cleanup();
}

uint32_t System::Allocate(Kind kind, Ticks duration, Getter getter, Setter setter)
{
    const IdHandle id = _ids.Acquire();
    const uint32_t index = id.index;
    if (index == _hot.Size()) {
        _hot.Grow();
        _cold.Grow();
        _targets.Grow();
    }
    Hot& hot = _hot[index];
    // A reused slot still holds its last tween's hot values; Cleanup has already reset the cold
    // record and the targets.
    hot = Hot{};
    hot.state = SlotState::Live;
    hot.kind = kind;
    hot.duration = duration;
    // A zero duration stores 0 instead of dividing by zero; 4 ticks store 0.25.
    hot.inverseDuration = duration > 0 ? 1.0f / static_cast<float>(duration) : 0.0f;
    hot.setter = std::move(setter);
    Cold& cold = _cold[index];
    cold.getter = std::move(getter);
    // Must agree with the push below: SetPhase reads this bit to decide whether a list already
    // holds the tween.
    cold.listed = 1u << static_cast<unsigned>(UpdateType::Normal);
    _lists[static_cast<size_t>(UpdateType::Normal)].push_back({&hot, index, id.generation});
    ++_liveCount;
    return index;
}

Tween System::Handle(uint32_t index)
{
    return Tween(this, index, GenerationOf(index));
}

Hot* System::Live(const Tween& handle)
{
    if (handle._system != this || !IsLive(handle._index, handle._generation)) return nullptr;
    return &_hot[handle._index];
}

const Hot* System::Live(const Tween& handle) const
{
    if (handle._system != this || !IsLive(handle._index, handle._generation)) return nullptr;
    return &_hot[handle._index];
}

Tween System::MakeValueTween(Kind kind, const glm::vec4& end, float duration, Getter getter, Setter setter)
{
    // Checked before Allocate, so a refusal takes no slot and returns an empty handle.
    if (!HoldsFunction(getter) || !HoldsFunction(setter)) {
        _log.Warning("A tween needs both a getter and a setter; none was made.");
        return {};
    }
    const uint32_t index = Allocate(kind, ToTicks(duration), std::move(getter), std::move(setter));
    _hot[index].b = end;
    return Handle(index);
}

Tween System::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale)
{
    const uint32_t index = Allocate(Kind::Call, ToTicks(seconds), {}, {});
    _hot[index].ease = Ease::Linear;
    _hot[index].independent = ignoreTimeScale;
    _cold[index].onComplete = std::move(callback);
    return Handle(index);
}

void System::KillNow(uint32_t index)
{
    Hot& hot = _hot[index];
    if (hot.state != SlotState::Live) return;
    // Keeps Cleanup from emptying the items while they are walked below, nested kills included.
    BusyScope busy(*this);
    hot.state = SlotState::Dead; // every handle and list entry of it reads as stale at once
    --_liveCount;
    // One flag is enough: SetPhase has already marked the lists this tween moved out of.
    _dirty[static_cast<size_t>(hot.phase)] = true;
    _dead.push_back(index);
    if (hot.kind == Kind::Sequence) {
        for (const SequenceItem& item : _cold[index].items) {
            // A callback item keeps the default index 0, which would otherwise be looked up as an
            // element's slot.
            if (!item.callback && IsLive(item.index, item.generation)) KillNow(item.index);
        }
    }
}

void System::Cleanup()
{
    ++_busy; // destroying a callable may kill tweens: those wait in _dead for this same loop
    _retired.clear();
    for (size_t i = 0; i < _dead.size(); ++i) {
        const uint32_t index = _dead[i];
        _hot[index].setter = {};
        _cold[index] = Cold{};
        _targets[index] = Targets{};
        _hot[index].state = SlotState::Free;
        // Released last, or the pool could hand out the slot while its old callables are still
        // being destroyed.
        _ids.Release(_ids.At(index)); // its handles stay stale; the slot may be taken again
    }
    _dead.clear();
    --_busy;
}

void System::Compact(UpdateType phase)
{
    const auto p = static_cast<size_t>(phase);
    const auto bit = static_cast<uint8_t>(1u << p);
    std::erase_if(_lists[p], [&](const Entry& entry) {
        const Hot& hot = _hot[entry.index];
        // The slot may belong to a newer tween by now, so its listed bits are left alone; clearing
        // one would let SetPhase add a second entry.
        if (!IsLive(entry.index, entry.generation)) return true;
        if (hot.owned || hot.phase != phase) {
            _cold[entry.index].listed &= static_cast<uint8_t>(~bit);
            return true;
        }
        return false;
    });
    _dirty[p] = false;
}

void System::SetPhase(uint32_t index, UpdateType phase)
{
    Hot& hot = _hot[index];
    if (hot.phase == phase) return;
    _dirty[static_cast<size_t>(hot.phase)] = true;
    hot.phase = phase;
    Cold& cold = _cold[index];
    const auto bit = static_cast<uint8_t>(1u << static_cast<unsigned>(phase));
    // A tween moved away from Normal and back before Compact ran still has its Normal entry;
    // another push would list it twice.
    if ((cold.listed & bit) == 0) {
        _lists[static_cast<size_t>(phase)].push_back({&hot, index, GenerationOf(index)});
        cold.listed |= bit;
    }
}


void System::HashState(StateHasher& hasher) const
{
    // Records are added in slot order, each led by its index, so the same tweens in other slots
    // feed the hash differently.
    for (uint32_t index = 0; index < _hot.Size(); ++index) {
        const Hot& hot = _hot[index];
        if (hot.state != SlotState::Live) continue;
        hasher.Add(index);
        hasher.Add(hot.elapsed);
        hasher.Add(hot.duration);
        hasher.Add(hot.delayLeft);
        hasher.Add(hot.loops);
        hasher.Add(hot.completedLoops);
        hasher.Add(static_cast<int>(hot.kind));
        hasher.Add(static_cast<int>(hot.ease));
        hasher.Add(static_cast<int>(hot.loopType));
        hasher.Add(static_cast<int>(hot.phase));
        hasher.Add(hot.started);
        hasher.Add(hot.paused);
        hasher.Add(hot.complete);
        hasher.Add(hot.owned);
        hasher.Add(hot.a);
        hasher.Add(hot.b);
        hasher.Add(_cold[index].playhead);
    }
}

} // namespace platform::tween
