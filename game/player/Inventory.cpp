/*
 * Keeps carried items as a bottom-first list of references whose index is also their place in the
 * stack. Adding and taking out first drop references to destroyed items, then edit the list, and
 * raise their event last, so a listener that asks IsEmpty or Count sees the new state. The const
 * queries drop nothing and count living items instead.
 */
#include "game/player/Inventory.h"

#include "core/Fields.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/World.h"
#include "log/Log.h"

namespace Game {

bool Inventory::IsFull() const
{
    // At or above, not equal: with 3 items held and the capacity lowered to 2, the stack still
    // counts as full.
    return static_cast<int>(Count()) >= _maxItemsCount;
}

bool Inventory::IsEmpty() const
{
    return Count() == 0;
}

size_t Inventory::Count() const
{
    // A destroyed item can stay in the list until the next purge, so the list's size could
    // overstate the load.
    return static_cast<size_t>(std::count_if(_items.begin(), _items.end(), [](const platform::Ref<Item>& item) {
        return item.IsAlive();
    }));
}

void Inventory::AddItem(Item* item)
{
    ForgetDestroyedItems();
    if (IsFull() || !item) return;
    // A second entry for the same item would give it two places and count it twice.
    if (std::find(_items.begin(), _items.end(), platform::Ref<Item>(item)) != _items.end()) return;
    // Read before the append, so the first item gets 0; with an offset of 0.35 the third gets 2
    // and lands at height 0.7.
    const size_t index = _items.size();
    _items.emplace_back(item);
    // Parented before the jump, because the stack place is in the container's space; keeping the
    // world pose lets the hop begin where the item was.
    item->Owner().SetParent(&Container(), /*keepWorldPose=*/true);
    item->LocalJumpTo(StackPlace(index));
    OnAdd.Raise();
}

Item* Inventory::TryGetItem(EItemType type)
{
    ForgetDestroyedItems();
    const auto found = std::find_if(_items.begin(), _items.end(), [type](const platform::Ref<Item>& item) {
        return item->Type() == type;
    });
    if (found == _items.end()) return nullptr;
    // The pointer is taken before the erase, which invalidates the iterator.
    Item* item = found->Get();
    _items.erase(found);
    UpdateItemsPosition();
    OnRemove.Raise();
    return item;
}

Item* Inventory::TryGetLastItem()
{
    ForgetDestroyedItems();
    if (_items.empty()) return nullptr;
    Item* item = _items.back().Get();
    _items.pop_back();
    OnRemove.Raise();
    return item;
}

void Inventory::SetCapacity(int capacity)
{
    _maxItemsCount = capacity;
}

void Inventory::UpdateItemsPosition()
{
    ForgetDestroyedItems();
    for (size_t i = 0; i < _items.size(); ++i) {
        // A jump still on its way would otherwise land the item on its old place.
        _items[i]->StopMove();
        _items[i]->Owner().SetLocalPosition(StackPlace(i));
    }
}

platform::SceneObject& Inventory::Container()
{
    if (platform::SceneObject* container = _itemsContainer.Get()) return *container;
    // Reached for each added item, so the flag keeps the error to one line per inventory.
    if (!_missingContainerReported) {
        _missingContainerReported = true;
        GetWorld().GetLog().Error(fmt::format(
            "Inventory on '{}': no items container set (expected a child transform); items stack on the carrier itself.",
            Owner().Path()));
    }
    return Owner();
}

glm::vec3 Inventory::StackPlace(size_t index) const
{
    return {0.0f, _offset * static_cast<float>(index), 0.0f};
}

void Inventory::ForgetDestroyedItems()
{
    std::erase_if(_items, [](const platform::Ref<Item>& item) { return !item.IsAlive(); });
}

void Inventory::DescribeFields(platform::FieldList<Inventory>& fields)
{
    fields
        .Add("_itemsContainer", &Inventory::_itemsContainer)
        .Add("_maxItemsCount", &Inventory::_maxItemsCount)
        .Add("_offset", &Inventory::_offset)
        .Property("_items", [](const Inventory& inventory) { return inventory._items; })
        .Property("Count", [](const Inventory& inventory) { return static_cast<int>(inventory.Count()); })
        .Property("IsFull", &Inventory::IsFull)
        .Property("IsEmpty", &Inventory::IsEmpty);
}

} // namespace Game
