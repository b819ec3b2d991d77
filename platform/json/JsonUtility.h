#pragma once
// The engine's JSON utility: value trees to compact text and back, on nlohmann-json (which stays
// inside JsonUtility.cpp).
//   JsonParseError - what was wrong with a text, and where: line, column, byte offset
//   WriteOptions   - member order, and what becomes of a string that isn't UTF-8
//   WriteCompact   - compact text, members in their order; never fails
//   Write          - compact text as the options say, or nothing (and why)
//   Parse          - the tree of one whole JSON text, or nothing (and why, with the place)
//
// Numbers. Integers are written as integers. Doubles are written in a short form that reads back
// to the same double, always with a fraction or an exponent ("3.0", "1e+20"; from 1e15 on with an
// exponent), so that they read back as numbers and not as integers. JSON has no infinity or NaN:
// a non-finite double is written as null. An integer literal beyond int64 reads as a number; a
// number beyond double is refused.
// Strings are UTF-8. \u escapes become UTF-8; a text holding bytes that aren't UTF-8 is refused.
// A string that isn't UTF-8 is written with U+FFFD for its bad bytes, or refused (strictUtf8).
// Objects: a member name that occurs twice keeps its first position and its last value, when
// read and when written.
// Nesting deeper than kMaxDepth arrays and objects is refused, so hostile text cannot exhaust
// the stack of the walks over a tree (writing, comparing, destroying).
// A UTF-8 byte order mark before the value is skipped.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "json/JsonValue.h"

namespace platform::JsonUtility {

inline constexpr int kMaxDepth = 256;

struct JsonParseError {
    std::string what;   // what was wrong, in words
    size_t line = 1;    // counted from 1
    size_t column = 1;  // counted from 1, in bytes; one past the last byte when the text ends early
    size_t offset = 0;  // bytes from the start of the text to the place

    // "<what> at line <line>, column <column>"
    std::string Message() const;
};

struct WriteOptions {
    bool sortMembers = false; // members by name (bytewise) instead of in their order
    bool strictUtf8 = false;  // a string that isn't UTF-8 fails the write instead of taking U+FFFD
};

std::string WriteCompact(const JsonValue& value);

// Fails only with strictUtf8, on a string that isn't UTF-8; *error (when given) says which.
std::optional<std::string> Write(const JsonValue& value, const WriteOptions& options, std::string* error = nullptr);

// Leading and trailing white space is allowed, anything else after the value is not. On failure
// *error (when given) says what was wrong and where; the second form gives JsonParseError's
// Message().
std::optional<JsonValue> Parse(std::string_view text, JsonParseError* error);
std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);

} // namespace platform::JsonUtility
