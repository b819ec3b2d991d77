#pragma once
// Slots named by handles with a generation: the one allocator behind world object ids, physics
// collider slots and tween records.
//   IdHandle - a slot index and the generation it was handed out at; generation 0 names nothing
//   IdPool   - hands slots out, takes them back (their handles go stale), reuses the last freed
//
// What a slot holds stays with its user, in arrays of its own indexed by the handle's index: a
// pointer per object, a collider record walked every step, hot and cold tween records that must
// never move. The pool keeps only what the three share. A new slot's index is always the
// previous Size(), so a user grows its arrays when Acquire returns an index past their end.
//
// Generations. A slot starts at generation 1 and goes up by one each time it is released, so
// every handle handed out before reads as stale from then on, also once the slot is in use
// again. After `lastGeneration` it starts again at 1, never 0: a handle that old would read as
// live again, which at 32 bits takes four billion reuses of one slot.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

struct IdHandle {
    uint32_t index = 0;
    uint32_t generation = 0; // 0: no handle

    friend bool operator==(const IdHandle&, const IdHandle&) = default;
};

class IdPool {
public:
    explicit IdPool(uint32_t lastGeneration = std::numeric_limits<uint32_t>::max()) : _lastGeneration(lastGeneration)
    {
        assert(lastGeneration >= 1);
    }

    // The slot freed last, else a new one at index Size() (before the call).
    IdHandle Acquire()
    {
        if (!_free.empty()) {
            const uint32_t index = _free.back();
            _free.pop_back();
            _slots[index].live = true;
            return {index, _slots[index].generation};
        }
        _slots.push_back(Slot{1, true});
        return {static_cast<uint32_t>(_slots.size() - 1), 1};
    }

    // Frees the slot: its handles go stale. False, and nothing done, for a stale handle.
    bool Release(IdHandle handle)
    {
        if (!IsLive(handle)) return false;
        Slot& slot = _slots[handle.index];
        slot.generation = slot.generation >= _lastGeneration ? 1 : slot.generation + 1;
        slot.live = false;
        _free.push_back(handle.index);
        return true;
    }

    bool IsLive(IdHandle handle) const
    {
        return handle.index < _slots.size() && _slots[handle.index].live &&
               _slots[handle.index].generation == handle.generation;
    }

    // The handle of the slot at `index` as it stands now; stale when the slot is free.
    IdHandle At(uint32_t index) const
    {
        assert(index < _slots.size());
        return {index, _slots[index].live ? _slots[index].generation : 0};
    }

    // Every index handed out so far is below this, live or free.
    uint32_t Size() const { return static_cast<uint32_t>(_slots.size()); }
    size_t LiveCount() const { return _slots.size() - _free.size(); }

private:
    struct Slot {
        uint32_t generation = 1;
        bool live = false;
    };

    std::vector<Slot> _slots;
    std::vector<uint32_t> _free; // the last freed is taken first
    uint32_t _lastGeneration;
};

} // namespace platform
