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

// The value of a row of `SELECT key, kind, value`, or none when it holds no valid entry.
std::optional<PrefsValue> DecodeValue(sqlite3_stmt* row)
{
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == kPrefsKindInt && type == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value >= INT_MIN && value <= INT_MAX) return PrefsValue(static_cast<int>(value));
    } else if (kind == kPrefsKindFloat && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
        // SQLite keeps no NaN: it stores one as NULL.
        return PrefsValue(type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                              : static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (kind == kPrefsKindString && type == SQLITE_TEXT) {
        return PrefsValue(ColumnText(row, 2));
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
WalkEnd Walk(sqlite3* db, const std::optional<Bound>& lower, const std::optional<Bound>& upper, bool descending,
             const std::function<void(std::string key, sqlite3_stmt* row)>& take)
{
    std::string sql = "SELECT key, kind, value FROM prefs";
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
        if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
            take({}, nullptr);
            continue;
        }
        std::string key = ColumnText(statement, 0);
        end.last = key;
        take(std::move(key), statement);
    }
    if (end.rc == SQLITE_DONE) end.rc = SQLITE_OK;
    sqlite3_finalize(statement);
    return end;
}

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

// Collects the readable rows inside `first`. From the low end of a gap it jumps ever further
// (KeyAbove with a growing step) until a read starting there does not fail at once; from that
// key it reads up and down as far as the rows go, and whatever is left unread on either side is
// a smaller gap. Stops when `probes` run out.
void ProbeGaps(sqlite3* db, Gap first, int probes, const std::function<void(std::string key, sqlite3_stmt* row)>& take)
{
    std::deque<Gap> gaps{std::move(first)};
    while (probes > 0 && !gaps.empty()) {
        const Gap gap = std::move(gaps.front());
        gaps.pop_front();
        const auto below = gap.low ? std::optional<Bound>(Bound{*gap.low, false}) : std::nullopt;
        const auto above = gap.high ? std::optional<Bound>(Bound{*gap.high, false}) : std::nullopt;
        for (int step = 0; probes > 0; ++step, --probes) {
            const std::optional<std::string> probe = KeyAbove(gap.low.value_or(std::string()), step);
            if (!probe || (gap.high && !(*probe < *gap.high))) break;
            const WalkEnd up = Walk(db, Bound{*probe, true}, above, false, take);
            if (up.rc != SQLITE_OK && !up.last) continue; // landed on damage: jump further
            if (up.rc != SQLITE_OK) gaps.push_back(Gap{up.last, gap.high});
            const WalkEnd down = Walk(db, below, Bound{*probe, false}, true, take);
            if (down.rc != SQLITE_OK) gaps.push_back(Gap{gap.low, down.last ? down.last : probe});
            break;
        }
    }
}

} // namespace

int LoadPrefsRows(sqlite3* db, PrefsTable& table, size_t& skipped)
{
    table.Reset();
    skipped = 0;
    // The file's own count sizes the table at once; a wrong count only costs a reallocation.
    if (const std::optional<long long> count = CountedEntries(db); count && *count > 0 && *count < (1LL << 32))
        table.Reserve(static_cast<size_t>(*count));
    return Walk(db, std::nullopt, std::nullopt, false, [&](std::string key, sqlite3_stmt* row) {
               std::optional<PrefsValue> value = row ? DecodeValue(row) : std::nullopt;
               if (value) table.AppendLoaded(std::move(key), std::move(*value));
               else ++skipped;
           }).rc;
}

PrefsSalvage SalvagePrefsRows(sqlite3* db)
{
    PrefsSalvage salvage;
    salvage.expected = CountedEntries(db);
    const auto take = [&](std::string key, sqlite3_stmt* row) {
        if (!row) return;
        if (std::optional<PrefsValue> value = DecodeValue(row)) salvage.rows.emplace_back(std::move(key), std::move(*value));
    };
    const WalkEnd up = Walk(db, std::nullopt, std::nullopt, false, take);
    if (up.rc != SQLITE_OK) {
        const std::optional<Bound> above = up.last ? std::optional<Bound>(Bound{*up.last, false}) : std::nullopt;
        const WalkEnd down = Walk(db, above, std::nullopt, true, take);
        // Enough probes to get past a good many damaged pages; each costs a seek or two.
        if (down.rc != SQLITE_OK) ProbeGaps(db, Gap{up.last, down.last}, 4096, take);
    }
    std::sort(salvage.rows.begin(), salvage.rows.end(),
              [](const PrefsRow& a, const PrefsRow& b) { return a.first < b.first; });
    return salvage;
}

std::optional<std::string> KeyAbove(std::string_view low, int step)
{
    // `low` as a base-256 fraction 0.k0k1k2... with one digit more than it has, plus 2^step
    // units of that last digit.
    std::string key(low);
    key.push_back('\0');
    if (step < 0 || static_cast<size_t>(step) >= 8 * key.size()) return std::nullopt;
    size_t digit = key.size() - 1 - static_cast<size_t>(step) / 8;
    unsigned carry = 1u << (step % 8);
    for (;; --digit) {
        const unsigned sum = static_cast<unsigned char>(key[digit]) + carry;
        key[digit] = static_cast<char>(sum % 256);
        carry = sum / 256;
        if (carry == 0) return key;
        if (digit == 0) return std::nullopt; // past 1.0: above every key
    }
}

} // namespace platform
