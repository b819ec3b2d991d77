#pragma once
// The stack of items a carrier (the player, the porter) holds in front of it.
//   Inventory - a bounded stack of Items, bottom first, parented to a container on the carrier;
//               each added item jumps to its place above the previous one
//
// Stack place: the item at index i (0 at the bottom) sits at (0, _offset * i, 0) in the
// container. A removed item stays parented to the container: the caller takes it over (re-parents,
// moves and in the end destroys it). The stack lives in memory only. Feedback (sound, haptics,
// the carrying animation) is the carrier's: it listens to OnAdd and OnRemove.

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

#include "core/Component.h"
#include "core/Event.h"
#include "core/Object.h"
#include "core/SceneObject.h"
#include "game/player/EItemType.h"
#include "game/player/Item.h"

namespace Game {

class Inventory : public platform::ComponentOf<Inventory> {
public:
    // Its members for the loader and the inspector (core/Fields.h).
    static void DescribeFields(platform::FieldList<Inventory>& fields);

    // --- Configuration ---
    platform::Ref<platform::SceneObject> _itemsContainer; // the stack's base; none: the carrier's own object
    int _maxItemsCount = 3;                                // capacity, in items
    float _offset = 0.35f;                                 // between stacked items, container's local units

    // --- Events ---
    platform::Event<> OnAdd;    // an item was added, once per item
    platform::Event<> OnRemove; // an item was taken out, once per item

    // --- State ---
    bool IsFull() const;
    bool IsEmpty() const;
    size_t Count() const; // items held

    // --- Operations ---
    // Puts the item on top and jumps it to its place (one hop, height 2, 0.4 s), then OnAdd.
    // A full stack, a missing item or one already held is left alone: nothing moves, no event.
    void AddItem(Item* item);
    // Takes out the lowest item of the type; the items above it drop one place at once. Then
    // OnRemove. nullptr and no event when there is none.
    Item* TryGetItem(EItemType type);
    // Takes out the top item; the others stay where they are. Then OnRemove. nullptr and no
    // event when the stack is empty.
    Item* TryGetLastItem();
    // Items already held beyond the new capacity stay.
    void SetCapacity(int capacity);
    // Puts every held item at once at its stack place, ending any jump still on its way.
    void UpdateItemsPosition();

private:
    platform::SceneObject& Container();
    glm::vec3 StackPlace(size_t index) const;
    // An item destroyed by someone else is no longer carried.
    void ForgetDestroyedItems();

    std::vector<platform::Ref<Item>> _items; // bottom first
    bool _missingContainerReported = false;
};

} // namespace Game
