#include "prefs/PrefsRows.h"

#include "prefs/PrefsFormat.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <functional>
#include <limits>

namespace platform {

namespace {

// Text of a column, embedded NULs included.
std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// The entry in columns `kind` and `kind + 1` (kind, value) of a row, or none when they hold no
// valid entry.
std::optional<PrefsValue> DecodeValue(sqlite3_stmt* row, int kind)
{
    const int value = kind + 1;
    const int type = sqlite3_column_type(row, value);
    switch (sqlite3_column_int(row, kind)) {
    case kPrefsKindInt:
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 i = sqlite3_column_int64(row, value);
            if (i >= INT_MIN && i <= INT_MAX) return PrefsValue(static_cast<int>(i));
        }
        break;
    case kPrefsKindFloat:
        // SQLite keeps no NaN: it stores one as NULL.
        if (type == SQLITE_NULL) return PrefsValue(std::numeric_limits<float>::quiet_NaN());
        if (type == SQLITE_FLOAT) return PrefsValue(static_cast<float>(sqlite3_column_double(row, value)));
        break;
    case kPrefsKindString:
        if (type == SQLITE_TEXT) return PrefsValue(ColumnText(row, value));
        break;
    }
    return std::nullopt;
}

struct Bound {
    std::string key;
    bool inclusive = false;
};

struct WalkEnd {
    int rc = SQLITE_OK;               // SQLITE_OK when the range was read to its end
    std::optional<std::string> last;  // the key of the last row read
};

// Reads the rows with keys between `lower` and `upper` (none: unbounded), ascending or
// descending, handing each row with a text key to `take`, until the range ends or a read fails.
// `columns` are what to read; the key comes first. A walk with no bound on its starting side
// starts at the table's end without a seek. Reading keys only never touches a value's own pages
// (a long one spills over many), so their damage cannot stop such a walk.
WalkEnd Walk(sqlite3* db, const char* columns, const std::optional<Bound>& lower, const std::optional<Bound>& upper,
             bool descending, const std::function<void(const std::string& key, sqlite3_stmt* row)>& take)
{
    std::string sql = std::string("SELECT ") + columns + " FROM prefs";
    if (lower) sql += lower->inclusive ? " WHERE key >= ?1" : " WHERE key > ?1";
    if (upper) sql += std::string(lower ? " AND" : " WHERE") + (upper->inclusive ? " key <= ?2" : " key < ?2");
    sql += descending ? " ORDER BY key DESC" : " ORDER BY key";

    WalkEnd end;
    sqlite3_stmt* statement = nullptr;
    end.rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (end.rc == SQLITE_OK && lower)
        sqlite3_bind_text(statement, 1, lower->key.data(), static_cast<int>(lower->key.size()), SQLITE_STATIC);
    if (end.rc == SQLITE_OK && upper)
        sqlite3_bind_text(statement, 2, upper->key.data(), static_cast<int>(upper->key.size()), SQLITE_STATIC);
    while (end.rc == SQLITE_OK && (end.rc = sqlite3_step(statement)) == SQLITE_ROW) {
        end.rc = SQLITE_OK;
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) continue;
        end.last = ColumnText(statement, 0);
        take(*end.last, statement);
    }
    if (end.rc == SQLITE_DONE) end.rc = SQLITE_OK;
    sqlite3_finalize(statement);
    return end;
}

using Take = std::function<void(const std::string& key, sqlite3_stmt* row)>;

std::optional<long long> CountedEntries(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    std::optional<long long> count;
    if (sqlite3_prepare_v2(db, "SELECT entries FROM prefs_count", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) == SQLITE_INTEGER)
        count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

// A stretch of keys, between `low` and `high` (exclusive; none is the table's end), that reads
// coming from both sides failed to cross.
struct Gap {
    std::optional<std::string> low;
    std::optional<std::string> high;
};

// Collects the readable keys inside `first`. From the low end of a gap it jumps ever further
// (KeyAbove with a growing step) until a read starting there does not fail at once; from that
// key it reads up and down as far as the rows go, and whatever is left unread on either side is
// a smaller gap. Stops when `probes` run out.
void ProbeGaps(sqlite3* db, Gap first, int probes, const Take& take)
{
    // Where a gap spans the whole table: probes above the empty key would have a single byte
    // to grow in, so their eight steps leap from "@" past every key. Seven NULs give them 64
    // steps (keys below them are still read, by the walk down from the probe).
    const std::string kFirstProbeBase(7, '\0');
    std::deque<Gap> gaps{std::move(first)};
    while (probes > 0 && !gaps.empty()) {
        const Gap gap = std::move(gaps.front());
        gaps.pop_front();
        const auto below = gap.low ? std::optional<Bound>(Bound{*gap.low, false}) : std::nullopt;
        const auto above = gap.high ? std::optional<Bound>(Bound{*gap.high, false}) : std::nullopt;
        for (int step = 0; probes > 0; ++step, --probes) {
            // From the gap's low end up; a gap that starts at the table's start, from its high
            // end down, since no key near its low end is known.
            const std::optional<std::string> probe = gap.low || !gap.high ? KeyAbove(gap.low.value_or(kFirstProbeBase), step)
                                                                          : KeyBelow(*gap.high, step);
            if (!probe || (gap.high && !(*probe < *gap.high)) || (gap.low && !(*gap.low < *probe))) break;
            const WalkEnd up = Walk(db, "key", Bound{*probe, true}, above, false, take);
            if (up.rc != SQLITE_OK && !up.last) continue; // landed on damage: jump further
            if (up.rc != SQLITE_OK) gaps.push_back(Gap{up.last, gap.high});
            const WalkEnd down = Walk(db, "key", below, Bound{*probe, false}, true, take);
            if (down.rc != SQLITE_OK) gaps.push_back(Gap{gap.low, down.last ? down.last : probe});
            break;
        }
    }
}

// Every key that still reads, in order: walks from both ends, then probes past damaged pages.
std::vector<std::string> ReadableKeys(sqlite3* db)
{
    std::vector<std::string> keys;
    const Take take = [&](const std::string& key, sqlite3_stmt*) { keys.push_back(key); };
    const WalkEnd up = Walk(db, "key", std::nullopt, std::nullopt, false, take);
    if (up.rc != SQLITE_OK) {
        const auto above = up.last ? std::optional<Bound>(Bound{*up.last, false}) : std::nullopt;
        const WalkEnd down = Walk(db, "key", above, std::nullopt, true, take);
        // Enough probes to get past a good many damaged pages; each costs a seek or two.
        if (down.rc != SQLITE_OK) ProbeGaps(db, Gap{up.last, down.last}, 4096, take);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

int LoadPrefsRows(sqlite3* db, PrefsTable& table, size_t& skipped)
{
    table.Reset();
    skipped = 0;
    // The file's own count sizes the table at once; a wrong count only costs a reallocation.
    if (const std::optional<long long> count = CountedEntries(db); count && *count > 0 && *count < (1LL << 32))
        table.Reserve(static_cast<size_t>(*count));
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::optional<PrefsValue> value =
            sqlite3_column_type(statement, 0) == SQLITE_TEXT ? DecodeValue(statement, 1) : std::nullopt;
        if (value) table.AppendLoaded(ColumnText(statement, 0), std::move(*value));
        else ++skipped;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

PrefsSalvage SalvagePrefsRows(sqlite3* db)
{
    PrefsSalvage salvage;
    salvage.expected = CountedEntries(db);
    // Keys alone read past a damaged value, so they tell which rows to look for.
    const std::vector<std::string> keys = ReadableKeys(db);
    std::vector<bool> read(keys.size(), false);
    const Take take = [&](const std::string& key, sqlite3_stmt* row) {
        if (const auto at = std::lower_bound(keys.begin(), keys.end(), key); at != keys.end() && *at == key)
            read[static_cast<size_t>(at - keys.begin())] = true;
        if (std::optional<PrefsValue> value = DecodeValue(row, 1)) salvage.rows.emplace_back(key, std::move(*value));
    };
    constexpr const char* kRow = "key, kind, value";
    const WalkEnd up = Walk(db, kRow, std::nullopt, std::nullopt, false, take);
    if (up.rc != SQLITE_OK) {
        const auto above = up.last ? std::optional<Bound>(Bound{*up.last, false}) : std::nullopt;
        Walk(db, kRow, above, std::nullopt, true, take);
    }
    // Rows left between where those walks stopped are reached by walks that start at their keys.
    // A seek compares the long keys on its way in full, so a damaged long value fails the seeks
    // of keys around it; a walk starting further off still passes through them. `next` is the
    // first key above `i` already read, `previous` the last one below it.
    std::optional<size_t> previous;
    size_t next = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (read[i]) {
            previous = i;
            continue;
        }
        while (next <= i || (next < keys.size() && !read[next])) ++next;
        const auto upper = next < keys.size() ? std::optional<Bound>(Bound{keys[next], false}) : std::nullopt;
        if (!Walk(db, kRow, Bound{keys[i], true}, upper, false, take).last) continue; // its seek or its row failed
        const auto lower = previous ? std::optional<Bound>(Bound{keys[*previous], false}) : std::nullopt;
        Walk(db, kRow, lower, Bound{keys[i], false}, true, take);
        previous = i;
    }
    std::sort(salvage.rows.begin(), salvage.rows.end(),
              [](const PrefsRow& a, const PrefsRow& b) { return a.first < b.first; });
    salvage.rows.erase(std::unique(salvage.rows.begin(), salvage.rows.end(),
                                   [](const PrefsRow& a, const PrefsRow& b) { return a.first == b.first; }),
                       salvage.rows.end());
    return salvage;
}

namespace {

// `key` as a base-256 fraction 0.k0k1k2... with one digit more than it has, plus (or minus)
// 2^step units of that last digit; none once that leaves [0, 1), past every key.
std::optional<std::string> StepKey(std::string_view from, int step, bool up)
{
    std::string key(from);
    key.push_back('\0');
    if (step < 0 || static_cast<size_t>(step) >= 8 * key.size()) return std::nullopt;
    size_t digit = key.size() - 1 - static_cast<size_t>(step) / 8;
    int carry = (up ? 1 : -1) * (1 << (step % 8));
    for (;; --digit) {
        const int sum = static_cast<unsigned char>(key[digit]) + carry;
        key[digit] = static_cast<char>((sum + 256) % 256);
        carry = sum >= 256 ? 1 : sum < 0 ? -1 : 0;
        if (carry == 0) return key;
        if (digit == 0) return std::nullopt;
    }
}

} // namespace

std::optional<std::string> KeyAbove(std::string_view low, int step)
{
    return StepKey(low, step, true);
}

std::optional<std::string> KeyBelow(std::string_view high, int step)
{
    return StepKey(high, step, false);
}

} // namespace platform
