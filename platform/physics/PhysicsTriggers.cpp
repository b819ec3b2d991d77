// Steps 2 and 3: the pairs of trigger and body colliders that overlap, what changed since the
// last step, and the notifications.
#include <algorithm>

#include "core/SceneObject.h"
#include "core/World.h"
#include "physics/Collider.h"
#include "physics/Overlap.h"
#include "physics/PhysicsWorld.h"
#include "physics/TriggerListener.h"

namespace platform {

namespace {

// Every pair that counts has a trigger on one side and a body's collider on the other, so a solid
// static collider can never be in one and stays out of the sweep.
bool TakesPart(bool trigger, int32_t body)
{
    return trigger || body >= 0;
}

} // namespace

void PhysicsWorld::FindOverlaps()
{
    // Keep the sweep list in last step's order, less those gone, plus those new: it is then
    // nearly sorted, and insertion sort costs little more than a pass.
    size_t kept = 0;
    for (const SweepEntry& entry : _sweep) {
        // A slot freed and taken again was reset by AddCollider, so its inSweep is already false
        // and the new collider is appended below.
        if (!IsLive(entry.ref)) continue;
        Slot& slot = _slots[entry.ref.index];
        if (!TakesPart(slot.trigger, slot.body)) {
            // Cleared so that the collider is appended again once it takes part again.
            slot.inSweep = false;
            continue;
        }
        // The write position never passes the entry being read, so the list is compacted in place.
        // minX is taken afresh because shapes have moved.
        _sweep[kept++] = SweepEntry{slot.bounds.min.x, entry.ref};
    }
    _sweep.resize(kept);
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (!slot.collider || slot.inSweep || !TakesPart(slot.trigger, slot.body)) continue;
        slot.inSweep = true;
        _sweep.push_back(SweepEntry{slot.bounds.min.x, _ids.At(static_cast<uint32_t>(i))});
    }
    for (size_t i = 1; i < _sweep.size(); ++i) {
        const SweepEntry entry = _sweep[i];
        size_t j = i;
        for (; j > 0 && _sweep[j - 1].minX > entry.minX; --j) _sweep[j] = _sweep[j - 1];
        _sweep[j] = entry;
    }

    _current.clear();
    for (size_t i = 0; i < _sweep.size(); ++i) {
        const Slot& p = _slots[_sweep[i].ref.index];
        const float maxX = p.bounds.max.x;
        // The list is sorted by minX, so the first entry that starts beyond p ends the search.
        // With p from 0 to 2 along x, entries starting at 1 and 2 are tested and one at 2.5 stops
        // the loop.
        for (size_t j = i + 1; j < _sweep.size() && _sweep[j].minX <= maxX; ++j) {
            const Slot& q = _slots[_sweep[j].ref.index];
            if (p.body == q.body) continue; // one body, or both static
            const bool counts = (p.trigger && q.body >= 0) || (q.trigger && p.body >= 0);
            if (!counts || !Overlaps(p.bounds, q.bounds) || !Overlaps(p.shape, q.shape)) continue;
            SlotRef a = _sweep[i].ref;
            SlotRef b = _sweep[j].ref;
            // Sweep order changes as things move, so the key is built from the serials: 7 and 3
            // give 3 in the upper half and 7 in the lower, whichever came first.
            uint32_t low = p.serial;
            uint32_t high = q.serial;
            if (low > high) {
                std::swap(a, b);
                std::swap(low, high);
            }
            _current.push_back(Pair{(uint64_t{low} << 32) | high, a, b});
        }
    }
    std::sort(_current.begin(), _current.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

// Merges two lists sorted by key. With old keys 1 and 3 and new keys 3 and 5, 1 exits, 5 enters
// and 3 is passed over in both.
void PhysicsWorld::CompareOverlaps()
{
    _exits.clear();
    _enters.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < _pairs.size() || j < _current.size()) {
        if (j == _current.size() || (i < _pairs.size() && _pairs[i].key < _current[j].key)) {
            _exits.push_back(_pairs[i++]);
        } else if (i == _pairs.size() || _current[j].key < _pairs[i].key) {
            _enters.push_back(_current[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    // Done before any delivery, so a collider removed by a listener is erased from the new list.
    _pairs.swap(_current);
}

void PhysicsWorld::Deliver(const Pair& pair, bool enter)
{
    if (!IsLive(pair.a) || !IsLive(pair.b)) return;
    // The trigger's side hears first.
    const bool aFirst = _slots[pair.a.index].trigger || !_slots[pair.b.index].trigger;
    const SlotRef& first = aFirst ? pair.a : pair.b;
    const SlotRef& second = aFirst ? pair.b : pair.a;
    Notify(first, second, enter);
    Notify(second, first, enter);
}

void PhysicsWorld::Notify(const SlotRef& receiver, const SlotRef& other, bool enter)
{
    if (!IsLive(receiver) || !IsLive(other)) return;
    const Slot& slot = _slots[receiver.index];
    const SceneObject& object = slot.collider->Owner();
    World& world = object.GetWorld();
    // One shared list is enough because Step refuses to nest.
    _listeners.clear();
    CollectListeners(object);
    if (slot.body >= 0) {
        // Looked up by id, since an earlier listener may have destroyed the body's object.
        const Object* bodyObject = world.Resolve(_bodies[static_cast<size_t>(slot.body)].ownerId);
        if (bodyObject && bodyObject != &object) CollectListeners(static_cast<const SceneObject&>(*bodyObject));
    }
    // Listeners run one by one, and each may switch off or destroy anything, this very pair too.
    for (size_t i = 0; i < _listeners.size(); ++i) {
        if (!IsLive(receiver) || !IsLive(other)) return;
        auto* component = dynamic_cast<Component*>(world.Resolve(_listeners[i]));
        if (!component || !component->IsActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<TriggerListener*>(component);
        // Indexed anew for each listener: one that adds a collider can make _slots reallocate.
        Collider& otherCollider = *_slots[other.index].collider;
        if (enter) listener->OnTriggerEnter(otherCollider);
        else listener->OnTriggerExit(otherCollider);
    }
}

// Disabled components are recorded too; Notify checks their state just before each call.
void PhysicsWorld::CollectListeners(const SceneObject& object)
{
    for (const auto& component : object.Components()) {
        if (dynamic_cast<TriggerListener*>(component.get())) _listeners.push_back(component->Id());
    }
}

} // namespace platform
