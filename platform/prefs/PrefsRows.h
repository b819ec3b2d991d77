#pragma once
// Reading the rows of a preferences file's table (private to platform/prefs).
//   LoadPrefsRows     - every row, in key order, straight into the in-memory table
//   SalvagePrefsRows  - from a damaged file: every entry that still reads, key by key, walking
//                       around the damaged pages, and how many entries the file says it had
//   KeyAbove, KeyBelow - keys ever further above or below a key, for jumping past damage
//
// The table is a B-tree ordered by key, so a read that starts at a key seeks straight to it:
// rows on either side of a damaged page are reached by reading up to it from below, down to it
// from above, and, past several damaged pages, from keys probed in between.

#include "prefs/PrefsTable.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace platform {

// Reads every row into `table` (Reset first) in ascending key order. Returns the SQLite result:
// SQLITE_OK, or the error that stopped the read. `skipped` counts rows that hold no valid entry
// (a key that is no text, a value that does not match its kind).
int LoadPrefsRows(sqlite3* db, PrefsTable& table, size_t& skipped);

struct PrefsSalvage {
    std::vector<PrefsRow> rows;        // ordered by key
    std::optional<long long> expected; // the entries the file counts, when that count still reads
};
PrefsSalvage SalvagePrefsRows(sqlite3* db);

// A key above `low`: `low` as a base-256 fraction with one more digit, plus 2^step units of
// that digit, so each step doubles the distance. None once that passes every possible key.
std::optional<std::string> KeyAbove(std::string_view low, int step);
// The same downwards: `high` with one more digit, minus 2^step units of it. None once that
// passes below every key.
std::optional<std::string> KeyBelow(std::string_view high, int step);

} // namespace platform
