#pragma once
// The layout of a preferences file (private to platform/prefs).
//
// Table prefs holds one row per key: its kind (below) and its value. Table prefs_count holds one
// row, the number of rows in prefs, kept by two triggers in the same transactions, so a damaged
// file still tells how many entries it had. The header's application id marks the file as ours.

namespace platform {

// "ZooP": stamped into the file header so we never adopt another program's database.
constexpr int kPrefsApplicationId = 0x5A6F6F50;

// How a value's type is kept on disk, next to the value itself.
enum PrefsKind : int { kPrefsKindInt = 0, kPrefsKindFloat = 1, kPrefsKindString = 2 };

// Every statement can run again on a file that has some or all of it.
constexpr const char* kPrefsSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS prefs_count(entries INTEGER NOT NULL);"
    "CREATE TRIGGER IF NOT EXISTS prefs_added AFTER INSERT ON prefs "
    "BEGIN UPDATE prefs_count SET entries = entries + 1; END;"
    "CREATE TRIGGER IF NOT EXISTS prefs_removed AFTER DELETE ON prefs "
    "BEGIN UPDATE prefs_count SET entries = entries - 1; END;"
    "DELETE FROM prefs_count;"
    "INSERT INTO prefs_count SELECT count(*) FROM prefs;";

// The number of schema objects above that a complete file has.
constexpr const char* kPrefsSchemaObjects =
    "SELECT count(*) FROM sqlite_master WHERE (type = 'table' AND name IN ('prefs', 'prefs_count')) OR "
    "(type = 'trigger' AND name IN ('prefs_added', 'prefs_removed'))";
constexpr int kPrefsSchemaObjectCount = 4;

} // namespace platform
