#pragma once
// What the fuzz targets share.
//   Require    - stops the run (so libFuzzer keeps the input) when a property of a loader fails
//   AsText     - the fuzzer's bytes as the text a loader reads

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void Require(bool holds, const char* what)
{
    if (holds) return;
    std::fprintf(stderr, "fuzz: property failed: %s\n", what);
    std::abort();
}

inline std::string_view AsText(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
