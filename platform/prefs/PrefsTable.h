#pragma once
// The preferences store's in-memory table (private to platform/prefs).
//   PrefsValue   - an int, a float or a string
//   PrefsRow     - one key and its value, as the file holds it
//   PrefsTable   - every entry by key, and the changes since the last commit
//
// Layout: the entries loaded from the file sit in one array sorted by key, filled straight from
// the file's key order (a million keys load in one pass, with no hashing and one allocation per
// long key); keys added afterwards live in a hash map. A key is in one of the two, never both.
// Lookups search both: a binary search, then a hash lookup.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using PrefsValue = std::variant<int, float, std::string>;
using PrefsRow = std::pair<std::string, PrefsValue>;

// Same type and same bits (0.0 and -0.0 differ, a NaN equals itself).
bool SamePrefsValue(const PrefsValue& a, const PrefsValue& b);

class PrefsTable {
public:
    PrefsTable() = default;
    PrefsTable(const PrefsTable&) = delete; // the pending list points into the table
    PrefsTable& operator=(const PrefsTable&) = delete;

    // Adds a loaded entry, unchanged. Keys come in strictly increasing byte order, before any
    // other change (the file returns them so).
    void AppendLoaded(std::string key, PrefsValue value);
    void Reserve(size_t loadedCount);
    // Drops everything, pending changes included, with no deletion to commit.
    void Reset();

    const PrefsValue* Find(std::string_view key) const;
    // Rewriting the value a key already holds is no change.
    void Set(std::string_view key, PrefsValue value);
    void Erase(std::string_view key);
    // Deletes every entry: the file is emptied at the next commit, before this frame's later writes.
    void EraseAll();

    // The changes to commit: whether the file is emptied first, then each changed key once, with
    // its new value or none for a deletion.
    bool ErasesAll() const { return _erasesAll; }
    void ForEachPending(const std::function<bool(const std::string& key, const std::optional<PrefsValue>& value)>& visit) const;
    size_t PendingCount() const; // an EraseAll counts as one
    void MarkCommitted();

    size_t Count() const; // keys with a value
    std::vector<PrefsRow> Snapshot() const; // ordered by key

private:
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A deleted entry keeps its place without a value until the deletion is committed (an added
    // one is then removed; a loaded one stays, to be reused), so a pending entry never moves.
    struct Entry {
        std::optional<PrefsValue> value;
        bool pending = false;
    };
    struct Loaded {
        std::string key;
        Entry entry;
    };
    using Added = std::unordered_map<std::string, Entry, StringHash, std::equal_to<>>;
    // Where a key's entry lives; also one change in the pending list.
    struct Slot {
        const std::string* key = nullptr;
        Entry* entry = nullptr;
        bool added = false; // in _added
    };

    Slot FindSlot(std::string_view key);
    void MarkPending(const Slot& slot);

    std::vector<Loaded> _loaded; // sorted by key; only AppendLoaded grows it, so entries never move
    Added _added;                // node-based: entries never move
    std::vector<Slot> _pending;
    bool _erasesAll = false;
};

} // namespace platform
