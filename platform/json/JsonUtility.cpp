#include "json/JsonUtility.h"

// Index: the package's messages; reading (a SAX handler that builds the tree); writing.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace platform::JsonUtility {

namespace {

// One package type for reading and writing alike, so that one parser is linked in. Its objects
// keep their insertion order, as JsonObject does.
using Package = nlohmann::ordered_json;

// The package's what() is "[json.exception.parse_error.101] parse error at line 1, column 4:
// syntax error ..."; the place is ours to give, so only the description is kept.
std::string Description(const Package::exception& e)
{
    std::string_view text = e.what();
    if (const size_t end = text.find("] "); text.starts_with("[json.exception.") && end != std::string_view::npos) {
        text.remove_prefix(end + 2);
    }
    if (const size_t colon = text.find(": "); text.starts_with("parse error") && colon != std::string_view::npos) {
        text.remove_prefix(colon + 2);
    }
    return std::string(text);
}

// The package quotes the whole token it failed in; a string that runs on to the end of a long
// line would fill the message, so only the token's last bytes are quoted.
std::string WithShortToken(std::string description, const std::string& token)
{
    constexpr size_t kShown = 40; // bytes
    if (token.size() <= kShown) return description;
    const size_t at = description.find(token);
    if (at == std::string::npos) return description;
    size_t start = token.size() - kShown;
    while (start < token.size() && (static_cast<unsigned char>(token[start]) & 0xC0) == 0x80) ++start; // whole UTF-8 sequences
    return description.replace(at, token.size(), "..." + token.substr(start));
}

JsonParseError ErrorAt(std::string_view text, size_t offset, std::string what)
{
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const size_t lineStart = before.rfind('\n');
    JsonParseError error;
    error.what = std::move(what);
    error.line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
    error.column = 1 + offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    error.offset = offset;
    return error;
}

// --- Reading ---

// Builds the tree from the package's parse events, without recursion: each value goes into the
// slot that the innermost open array or object offers.
class TreeBuilder {
public:
    bool null() { return Put(JsonValue()); }
    bool boolean(bool value) { return Put(JsonValue(value)); }
    bool number_integer(std::int64_t value) { return Put(JsonValue(value)); }
    bool number_unsigned(std::uint64_t value)
    {
        // Non-negative integers arrive here; beyond int64 they read on as numbers.
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return Put(JsonValue(static_cast<std::int64_t>(value)));
        }
        return Put(JsonValue(static_cast<double>(value)));
    }
    bool number_float(double value, const std::string&) { return Put(JsonValue(value)); }
    bool string(std::string& value) { return Put(JsonValue(std::move(value))); }
    bool binary(Package::binary_t&) { return false; } // JSON text holds none
    bool start_object(std::size_t) { return Open(JsonValue(JsonObject{})); }
    bool key(std::string& name)
    {
        JsonObject& members = _open.back()->AsObject();
        const auto found = std::find_if(members.begin(), members.end(), [&](const JsonMember& m) { return m.first == name; });
        if (found != members.end()) {
            _member = &found->second; // first position, last value
        } else {
            _member = &members.emplace_back(std::move(name), JsonValue()).second;
        }
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonValue(JsonArray{})); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string& token, const Package::exception& e)
    {
        // `position` counts the bytes read, the one that failed included.
        _failedAt = position > 0 ? position - 1 : 0;
        _failure = WithShortToken(Description(e), token);
        return false;
    }

    JsonValue Take() { return std::move(_root); }
    bool TooDeep() const { return _tooDeep; }
    size_t FailedAt() const { return _failedAt; }
    const std::string& Failure() const { return _failure; }

private:
    // Where the next value goes. Slots stay put: a container's elements only grow once the
    // containers opened inside it have closed.
    JsonValue& Slot()
    {
        if (_open.empty()) return _root;
        JsonValue& innermost = *_open.back();
        if (innermost.Is(JsonKind::Array)) return innermost.AsArray().emplace_back();
        return *_member;
    }
    bool Put(JsonValue value)
    {
        Slot() = std::move(value);
        return true;
    }
    bool Open(JsonValue container)
    {
        if (_open.size() >= static_cast<size_t>(kMaxDepth)) {
            _tooDeep = true;
            return false;
        }
        JsonValue& slot = Slot();
        slot = std::move(container);
        _open.push_back(&slot);
        return true;
    }
    bool Close()
    {
        _open.pop_back();
        return true;
    }

    JsonValue _root;
    std::vector<JsonValue*> _open; // arrays and objects not closed yet, innermost last
    JsonValue* _member = nullptr;  // the slot of the innermost object's latest member
    bool _tooDeep = false;
    size_t _failedAt = 0;
    std::string _failure;
};

// The offset of the bracket that opens nesting level `level`. Called once the parse stopped at
// that bracket, so the text before it is valid JSON and strings are all there is to skip.
size_t OpeningOfLevel(std::string_view text, size_t level)
{
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth == level) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

std::optional<JsonValue> ParseWhole(std::string_view text, JsonParseError& error)
{
    if (text.find_first_not_of(" \t\n\r") == std::string_view::npos) {
        error = ErrorAt(text, text.size(), "empty text");
        return std::nullopt;
    }
    TreeBuilder builder;
    const bool parsed = Package::sax_parse(text.data(), text.data() + text.size(), &builder);
    if (builder.TooDeep()) {
        error = ErrorAt(text, OpeningOfLevel(text, kMaxDepth + 1), fmt::format("nesting deeper than {} levels", kMaxDepth));
        return std::nullopt;
    }
    // The package takes a NUL byte between tokens for the end of the text; JSON text never
    // holds one there, so the parse ended at the first NUL, or failed on it.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos && (parsed || builder.FailedAt() >= nul)) {
        error = ErrorAt(text, nul, "unexpected byte 0x00");
        return std::nullopt;
    }
    if (!parsed) {
        error = ErrorAt(text, builder.FailedAt(), builder.Failure());
        return std::nullopt;
    }
    return builder.Take();
}

// --- Writing ---

Package ToPackage(const JsonValue& value, bool sortMembers)
{
    switch (value.Kind()) {
    case JsonKind::Null: return nullptr;
    case JsonKind::Bool: return value.AsBool();
    case JsonKind::Integer: return value.AsInteger();
    case JsonKind::Number: return value.AsNumber();
    case JsonKind::String: return value.AsString();
    case JsonKind::Array: {
        Package items = Package::array();
        for (const JsonValue& item : value.AsArray()) items.push_back(ToPackage(item, sortMembers));
        return items;
    }
    case JsonKind::Object: {
        std::vector<const JsonMember*> members;
        members.reserve(value.AsObject().size());
        for (const JsonMember& member : value.AsObject()) members.push_back(&member);
        if (sortMembers) {
            std::stable_sort(members.begin(), members.end(), [](const JsonMember* a, const JsonMember* b) { return a->first < b->first; });
        }
        Package object = Package::object();
        for (const JsonMember* member : members) object[member->first] = ToPackage(member->second, sortMembers);
        return object;
    }
    }
    return nullptr;
}

std::string Dump(const Package& package, Package::error_handler_t onBadUtf8)
{
    return package.dump(-1, ' ', false, onBadUtf8);
}

} // namespace

std::string JsonParseError::Message() const
{
    return fmt::format("{} at line {}, column {}", what, line, column);
}

std::string WriteCompact(const JsonValue& value)
{
    return Dump(ToPackage(value, false), Package::error_handler_t::replace);
}

std::optional<std::string> Write(const JsonValue& value, const WriteOptions& options, std::string* error)
{
    const Package package = ToPackage(value, options.sortMembers);
    if (!options.strictUtf8) return Dump(package, Package::error_handler_t::replace);
    try {
        return Dump(package, Package::error_handler_t::strict);
    } catch (const Package::exception& e) {
        if (error) *error = Description(e);
        return std::nullopt;
    }
}

std::optional<JsonValue> Parse(std::string_view text, JsonParseError* error)
{
    JsonParseError failure;
    std::optional<JsonValue> tree = ParseWhole(text, failure);
    if (!tree && error) *error = std::move(failure);
    return tree;
}

std::optional<JsonValue> Parse(std::string_view text, std::string* error)
{
    JsonParseError failure;
    std::optional<JsonValue> tree = ParseWhole(text, failure);
    if (!tree && error) *error = failure.Message();
    return tree;
}

} // namespace platform::JsonUtility
