/*
 * Converts a report to JSON text and back. Writing lays out the outer object by hand and leaves
 * each entry to the JSON library's compact writer. Reading parses the whole text, then passes each
 * array entry through an EntryReader that checks every member it is asked for. Problems found in
 * the parsed tree travel as std::runtime_error up to ReportFromJson, which turns them into the
 * error text and an empty result.
 */
#include "game/report/ReportData.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

#include "json/JsonUtility.h"
#include "json/JsonValue.h"

namespace Game {

namespace {

using platform::JsonArray;
using platform::JsonKind;
using platform::JsonObject;
using platform::JsonValue;

// The member names here and in the two overloads below must match those ReportFromJson asks for,
// or a written report can no longer be read back.
JsonValue ToJson(const TimelineEntry& e)
{
    JsonValue v{JsonObject{}};
    v.Set("time", e.time);
    v.Set("money", e.money);
    v.Set("stars", e.stars);
    v.Set("zooLevel", e.zooLevel);
    v.Set("visitorsServed", e.visitorsServed);
    v.Set("visitorsWaiting", e.visitorsWaiting);
    return v;
}

JsonValue ToJson(const PurchaseEntry& e)
{
    JsonValue v{JsonObject{}};
    v.Set("time", e.time);
    v.Set("zone", e.zone);
    v.Set("price", e.price);
    return v;
}

JsonValue ToJson(const StuckEntry& e)
{
    JsonValue v{JsonObject{}};
    v.Set("time", e.time);
    v.Set("where", e.where);
    v.Set("why", e.why);
    return v;
}

// One entry a line, so a long run's file reads and diffs line by line.
template <typename T>
void WriteList(std::string& text, std::string_view key, const std::vector<T>& entries, bool last)
{
    // The key is written without escaping, so it has to be plain text like the literals
    // ReportToJson passes.
    text += fmt::format("  \"{}\": [", key);
    for (size_t i = 0; i < entries.size(); ++i) {
        // The comma goes before each entry but the first, so none trails after the last, which
        // JSON forbids.
        text += i == 0 ? "\n    " : ",\n    ";
        text += platform::JsonUtility::WriteCompact(ToJson(entries[i]));
    }
    // An empty list closes on its own line as [], without the line break that follows entries.
    text += entries.empty() ? "]" : "\n  ]";
    text += last ? "\n" : ",\n";
}

// Reads the members of one entry; throws std::runtime_error naming the member.
class EntryReader {
public:
    // Keeps a reference to the entry, so the parsed tree must outlive the reader. `place` opens
    // every message, for example "timeline entry 3".
    EntryReader(const JsonValue& entry, std::string place) : _entry(entry), _place(std::move(place))
    {
        // The message uses _place because the parameter has already been moved from.
        if (!entry.Is(JsonKind::Object)) throw std::runtime_error(_place + " is not an object");
    }

    // Takes both number kinds, so a time written as 12 reads as well as 12.5. A value that is not
    // finite is refused.
    double Number(std::string_view name) const
    {
        const JsonValue& v = Member(name);
        if (v.Is(JsonKind::Integer)) return static_cast<double>(v.AsInteger());
        if (v.Is(JsonKind::Number) && std::isfinite(v.AsNumber())) return v.AsNumber();
        throw Wrong(name, "a number");
    }
    int Integer(std::string_view name) const
    {
        // The range is checked on the wide value before the cast: 3000000000 is reported as an
        // error instead of being cut down to some other int. A fraction such as 2.5 is refused
        // too.
        const JsonValue& v = Member(name);
        if (!v.Is(JsonKind::Integer) || v.AsInteger() < std::numeric_limits<int>::min() ||
            v.AsInteger() > std::numeric_limits<int>::max()) {
            throw Wrong(name, "a whole number");
        }
        return static_cast<int>(v.AsInteger());
    }
    std::string Text(std::string_view name) const
    {
        const JsonValue& v = Member(name);
        if (!v.Is(JsonKind::String)) throw Wrong(name, "a string");
        return v.AsString();
    }

private:
    // The reference points into the parsed tree. A missing member throws, so the callers need no
    // null check.
    const JsonValue& Member(std::string_view name) const
    {
        const JsonValue* v = _entry.Find(name);
        if (!v) throw std::runtime_error(fmt::format("{} has no \"{}\"", _place, name));
        return *v;
    }
    // Only builds the exception; the throw stays with the caller, where it visibly ends the path.
    std::runtime_error Wrong(std::string_view name, std::string_view expected) const
    {
        return std::runtime_error(fmt::format("{}: \"{}\" is not {}", _place, name, expected));
    }

    const JsonValue& _entry;
    std::string _place;
};

// Tells a missing list from one of the wrong kind. All three lists are required, but an empty
// array will do.
const JsonArray& ListOf(const JsonValue& root, std::string_view key)
{
    const JsonValue* list = root.Find(key);
    if (!list) throw std::runtime_error(fmt::format("there is no \"{}\"", key));
    if (!list->Is(JsonKind::Array)) throw std::runtime_error(fmt::format("\"{}\" is not an array", key));
    return list->AsArray();
}

template <typename T, typename Read>
std::vector<T> ReadList(const JsonValue& root, std::string_view key, Read read)
{
    std::vector<T> entries;
    const JsonArray& list = ListOf(root, key);
    // Entries are counted from 1 in messages, and the first bad one ends the reading by its
    // exception.
    for (size_t i = 0; i < list.size(); ++i) entries.push_back(read(EntryReader(list[i], fmt::format("{} entry {}", key, i + 1))));
    return entries;
}

} // namespace

std::string ReportToJson(const ReportData& report)
{
    std::string text = "{\n";
    WriteList(text, "timeline", report.timeline, false);
    WriteList(text, "purchases", report.purchases, false);
    // Only the final list passes true, which leaves out the comma after its bracket.
    WriteList(text, "stuck", report.stuck, true);
    text += "}\n";
    return text;
}

std::optional<ReportData> ReportFromJson(std::string_view text, std::string& error)
{
    const std::optional<JsonValue> root = platform::JsonUtility::Parse(text, &error);
    if (!root) return std::nullopt;
    if (!root->Is(JsonKind::Object)) {
        error = "the report is not a JSON object";
        return std::nullopt;
    }
    try {
        // Filled locally and returned only when all three lists have been read, so a bad entry
        // never yields half a report.
        ReportData report;
        report.timeline = ReadList<TimelineEntry>(*root, "timeline", [](const EntryReader& e) {
            // The values fill the struct by position, so their order must follow its declaration;
            // two swapped ints would still compile. Braces evaluate left to right, so the first
            // bad member in this order is the one named.
            return TimelineEntry{e.Number("time"), e.Integer("money"), e.Integer("stars"), e.Integer("zooLevel"),
                                 e.Integer("visitorsServed"), e.Integer("visitorsWaiting")};
        });
        report.purchases = ReadList<PurchaseEntry>(*root, "purchases", [](const EntryReader& e) {
            return PurchaseEntry{e.Number("time"), e.Text("zone"), e.Integer("price")};
        });
        report.stuck = ReadList<StuckEntry>(*root, "stuck", [](const EntryReader& e) {
            return StuckEntry{e.Number("time"), e.Text("where"), e.Text("why")};
        });
        return report;
    } catch (const std::runtime_error& e) {
        error = e.what();
        return std::nullopt;
    }
}

} // namespace Game
