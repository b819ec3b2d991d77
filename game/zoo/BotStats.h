#pragma once
// What the staff bots share: the row of their per-level stats table for a level.
//   StatsForLevel - entry `level` of the table, the level held to the table's range; nullptr for
//                   an empty table (a level author's error, reported by the bot once)

#include <algorithm>
#include <vector>

namespace Game {

template <typename Stats>
const Stats* StatsForLevel(const std::vector<Stats>& table, int level)
{
    if (table.empty()) return nullptr;
    const int last = static_cast<int>(table.size()) - 1;
    return &table[static_cast<size_t>(std::clamp(level, 0, last))];
}

} // namespace Game
