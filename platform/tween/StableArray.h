#pragma once
// A growable array whose elements never move: it grows by fixed-size chunks. The tween system
// keeps its records in these, so a callback running out of one record survives the creation of
// new tweens.

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

template <typename T>
class StableArray {
public:
    static constexpr uint32_t kChunkBits = 10;
    static constexpr uint32_t kChunkSize = uint32_t{1} << kChunkBits;

    uint32_t Size() const { return _size; }

    // Appends a value-initialised element and returns its index.
    uint32_t Grow()
    {
        if (_size == _chunks.size() * kChunkSize) _chunks.push_back(std::make_unique<T[]>(kChunkSize));
        return _size++;
    }

    T& operator[](uint32_t index) { return _chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }
    const T& operator[](uint32_t index) const { return _chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }

private:
    std::vector<std::unique_ptr<T[]>> _chunks;
    uint32_t _size = 0;
};

} // namespace platform
