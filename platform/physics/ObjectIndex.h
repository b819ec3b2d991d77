#pragma once
// A small map from objects to numbers, for look-ups made many times a step.
//   ObjectIndex - open addressing on the object's address; rebuilt whole, never erased from
//
// Rebuilding allocates only when it needs more room than before; finding never allocates.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class ObjectIndex {
public:
    // Empties it, with room for `count` entries at most half full.
    void Reset(size_t count)
    {
        const size_t capacity = std::bit_ceil(count * 2 + 2);
        _entries.assign(capacity, Entry{});
        _mask = capacity - 1;
    }

    // Keeps the first value inserted for a key.
    void Insert(const void* key, int32_t value)
    {
        for (size_t i = Home(key);; i = (i + 1) & _mask) {
            if (_entries[i].key == key) return;
            if (_entries[i].key == nullptr) {
                _entries[i] = Entry{key, value};
                return;
            }
        }
    }

    // -1 when absent.
    int32_t Find(const void* key) const
    {
        if (_entries.empty()) return -1;
        for (size_t i = Home(key);; i = (i + 1) & _mask) {
            if (_entries[i].key == key) return _entries[i].value;
            if (_entries[i].key == nullptr) return -1;
        }
    }

private:
    struct Entry {
        const void* key = nullptr;
        int32_t value = -1;
    };

    size_t Home(const void* key) const
    {
        // Addresses are aligned, so the low bits say little: mix them in from above.
        const uint64_t x = reinterpret_cast<uintptr_t>(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(x >> 32) & _mask;
    }

    std::vector<Entry> _entries;
    size_t _mask = 0;
};

} // namespace platform
