#pragma once
// The engine's own JSON utility: value trees to compact text and back.
//   WriteCompact(value)  - compact text, no spaces
//   Parse(text, error)   - the tree of one whole JSON text, or nothing (and why, in *error)
//
// Numbers. Integers are written as integers. Doubles are written in the shortest form that reads
// back to the same double, always with a fraction or an exponent ("3.0", "1e+20"), so that they
// read back as numbers and not as integers. JSON has no infinity or NaN: a non-finite double is
// written as null. An integer literal beyond int64 reads as a number; a number beyond double is
// refused.
// Strings are bytes: \u escapes become UTF-8, other bytes pass through unchecked both ways.
// Objects: a member name that occurs twice keeps its first position and its last value.
// Nesting deeper than kMaxDepth arrays and objects is refused, so hostile text cannot exhaust
// the stack.

#include <optional>
#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace platform::JsonUtility {

inline constexpr int kMaxDepth = 256;

std::string WriteCompact(const JsonValue& value);

// Leading and trailing white space is allowed, anything else after the value is not. On failure
// *error (when given) says what was wrong and at which byte offset.
std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);

} // namespace platform::JsonUtility
