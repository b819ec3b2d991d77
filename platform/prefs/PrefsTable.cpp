/*
 * Keeps preference values in memory and tracks which entries changed since the last commit.
 * Lookups, writes and deletions share FindSlot, which returns pointers to an entry in the sorted
 * array or the hash map, and an entry's first change puts those pointers on the pending list.
 * Saving walks that list, and MarkCommitted then clears it; until then the changes stay ready for
 * another try. Loading has to come before any change, because growing the array can move the
 * entries that pending pointers refer to.
 */
#include "prefs/PrefsTable.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>

namespace platform {

bool SamePrefsValue(const PrefsValue& a, const PrefsValue& b)
{
    // Int 1 and float 1.0 differ here already, and past this check std::get<float>(b) cannot
    // throw.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

void PrefsTable::AppendLoaded(std::string key, PrefsValue value)
{
    assert(_pending.empty() && !_erasesAll && _added.empty());
    assert(_loaded.empty() || _loaded.back().key < key);
    _loaded.push_back(Loaded{std::move(key), Entry{std::move(value), false}});
}

void PrefsTable::Reserve(size_t loadedCount)
{
    _loaded.reserve(loadedCount);
}

void PrefsTable::Reset()
{
    _loaded.clear();
    _loaded.shrink_to_fit();
    _added.clear();
    _pending.clear();
    _erasesAll = false;
}

PrefsTable::Slot PrefsTable::FindSlot(std::string_view key)
{
    const auto loaded = std::lower_bound(_loaded.begin(), _loaded.end(), key,
                                         [](const Loaded& entry, std::string_view k) { return entry.key < k; });
    // lower_bound gives the first key not below the wanted one, so equality must still be tested.
    if (loaded != _loaded.end() && loaded->key == key) return Slot{&loaded->key, &loaded->entry, false};
    const auto added = _added.find(key);
    if (added != _added.end()) return Slot{&added->first, &added->second, true};
    return {};
}

const PrefsValue* PrefsTable::Find(std::string_view key) const
{
    const Slot slot = const_cast<PrefsTable*>(this)->FindSlot(key);
    return slot.entry && slot.entry->value ? &*slot.entry->value : nullptr;
}

void PrefsTable::MarkPending(const Slot& slot)
{
    // Listing an entry once lets MarkCommitted free an added node without leaving a second slot
    // pointing at it.
    if (slot.entry->pending) return;
    slot.entry->pending = true;
    _pending.push_back(slot);
}

void PrefsTable::Set(std::string_view key, PrefsValue value)
{
    Slot slot = FindSlot(key);
    if (!slot.entry) {
        const auto it = _added.emplace(std::string(key), Entry{}).first;
        slot = Slot{&it->first, &it->second, true};
    } else if (slot.entry->value && SamePrefsValue(*slot.entry->value, value)) {
        return;
    }
    // Also revives an erased entry in place; if its deletion is still pending, the same slot now
    // carries the new value.
    slot.entry->value = std::move(value);
    MarkPending(slot);
}

void PrefsTable::Erase(std::string_view key)
{
    // A key not in memory is not in the file either, so there is nothing to record.
    const Slot slot = FindSlot(key);
    if (!slot.entry || !slot.entry->value) return;
    slot.entry->value.reset();
    MarkPending(slot);
}

void PrefsTable::EraseAll()
{
    Reset();
    // Set after Reset, which clears the flag. Three pending sets followed by EraseAll count as 1
    // change, and one more Set makes 2.
    _erasesAll = true;
}

void PrefsTable::ForEachPending(
    const std::function<bool(const std::string& key, const std::optional<PrefsValue>& value)>& visit) const
{
    // Goes in order of each key's first change but passes its latest value; a false from visit
    // stops the walk.
    for (const Slot& change : _pending)
        if (!visit(*change.key, change.entry->value)) return;
}

size_t PrefsTable::PendingCount() const
{
    return _pending.size() + (_erasesAll ? 1 : 0);
}

void PrefsTable::MarkCommitted()
{
    for (const Slot& change : _pending) {
        change.entry->pending = false;
        // A saved deletion of an added key frees its node; a loaded key keeps its place.
        if (change.added && !change.entry->value) _added.erase(_added.find(std::string_view(*change.key)));
    }
    _pending.clear();
    _erasesAll = false;
}

size_t PrefsTable::Count() const
{
    const auto live = [](const auto& entry) { return entry.value.has_value(); };
    size_t count = static_cast<size_t>(
        std::count_if(_loaded.begin(), _loaded.end(), [&](const Loaded& l) { return live(l.entry); }));
    for (const auto& [key, entry] : _added) count += live(entry) ? 1 : 0;
    return count;
}

std::vector<PrefsRow> PrefsTable::Snapshot() const
{
    std::vector<PrefsRow> rows;
    rows.reserve(_loaded.size() + _added.size());
    for (const Loaded& l : _loaded)
        if (l.entry.value) rows.emplace_back(l.key, *l.entry.value);
    // Rows before this offset are already in key order, so only the added ones need sorting before
    // the merge.
    const auto loadedEnd = static_cast<std::ptrdiff_t>(rows.size());
    for (const auto& [key, entry] : _added)
        if (entry.value) rows.emplace_back(key, *entry.value);
    const auto byKey = [](const PrefsRow& a, const PrefsRow& b) { return a.first < b.first; };
    std::sort(rows.begin() + loadedEnd, rows.end(), byKey);
    std::inplace_merge(rows.begin(), rows.begin() + loadedEnd, rows.end(), byKey);
    return rows;
}

} // namespace platform
