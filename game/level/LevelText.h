#pragma once
// The level file's layout, so a tool that rewrites a level changes only what it means to.
//   WriteLevelText - a JSON tree as indented text: members one a line, arrays of plain values
//                    (numbers, strings, bools, null) on one line, a newline at the end
//
// Values keep the engine's JSON writing (JsonUtility): member order as in the tree, integers as
// integers, numbers in their shortest form that reads back the same.

#include <string>

#include "json/JsonValue.h"

namespace Game {

std::string WriteLevelText(const platform::JsonValue& value);

} // namespace Game
