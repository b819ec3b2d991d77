/*
 * Turns a JSON value tree into text and reads text back by recursive descent. Writing appends to
 * one string while it recurses through arrays and objects. The readers share one byte position:
 * Value picks a reader by the next character, and Array and Object call Value again for their
 * contents, passing the depth down. A reader that fails records a message with the position and
 * returns false, which its callers hand straight up until Document returns nothing.
 */
#include "json/JsonUtility.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

namespace platform::JsonUtility {

namespace {

// --- Writing ---

void WriteString(const std::string& text, std::string& out)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                fmt::format_to(std::back_inserter(out), "\\u{:04x}", static_cast<unsigned>(c));
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void WriteNumber(double number, std::string& out)
{
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // fmt's shortest form round-trips exactly; "3" would read back as an integer.
    const std::string text = fmt::format("{}", number);
    out += text;
    // Text with an exponent, such as 1e+20, is left alone because a fraction after the exponent is
    // not valid JSON. Negative zero prints as -0 and becomes -0.0, which keeps its sign when read
    // back.
    if (text.find_first_of(".eE") == std::string::npos) out += ".0";
}

// Recurses once per nesting level. kMaxDepth is checked only in parsing, so text written from a
// deeper tree is refused by Parse.
void Write(const JsonValue& value, std::string& out)
{
    switch (value.Kind()) {
    case JsonKind::Null: out += "null"; break;
    case JsonKind::Bool: out += value.AsBool() ? "true" : "false"; break;
    case JsonKind::Integer: fmt::format_to(std::back_inserter(out), "{}", value.AsInteger()); break;
    case JsonKind::Number: WriteNumber(value.AsNumber(), out); break;
    case JsonKind::String: WriteString(value.AsString(), out); break;
    case JsonKind::Array: {
        out += '[';
        bool first = true;
        for (const JsonValue& item : value.AsArray()) {
            if (!first) out += ',';
            first = false;
            Write(item, out);
        }
        out += ']';
        break;
    }
    case JsonKind::Object: {
        out += '{';
        bool first = true;
        // Members go out in stored order. A JsonObject filled without Set may repeat a name, and
        // each occurrence is then written.
        for (const auto& [name, member] : value.AsObject()) {
            if (!first) out += ',';
            first = false;
            WriteString(name, out);
            out += ':';
            Write(member, out);
        }
        out += '}';
        break;
    }
    }
}

// --- Reading ---

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The first byte tells the sequence length and holds the top bits; each later byte holds six more.
// 0x20AC takes three bytes: E2, 82, AC. CodePoint passes no surrogates and nothing above 0x10FFFF,
// so four bytes are enough.
void AppendUtf8(uint32_t code, std::string& out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Serves one text only, as position and error are not reset. The view does not own its bytes, so
// the text must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view text) : _text(text) {}

    std::optional<JsonValue> Document(std::string* error)
    {
        SkipSpace();
        JsonValue value;
        // Tested before Value so that blank text gets its own message instead of a missing value.
        if (AtEnd()) {
            Fail("empty text");
        } else if (Value(value, 0)) {
            SkipSpace();
            if (AtEnd()) return value;
            Fail(fmt::format("unexpected {} after the value", Describe(Peek())));
        }
        // Reached only on failure; after a success the caller's string keeps what it held.
        if (error) *error = _error;
        return std::nullopt;
    }

private:
    bool AtEnd() const { return _pos >= _text.size(); }
    // Has no bounds check, so rule out AtEnd first. PeekIs and PeekDigit do that themselves and
    // simply give false at the end.
    char Peek() const { return _text[_pos]; }
    bool PeekIs(char c) const { return !AtEnd() && Peek() == c; }
    bool PeekDigit() const { return !AtEnd() && IsDigit(Peek()); }

    static std::string Describe(char c)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) return fmt::format("character '{}'", c);
        return fmt::format("byte 0x{:02x}", byte);
    }

    // Returns false so that a reader can report and leave in one statement. The offset is the
    // current position, so a reader that wants to point elsewhere must move _pos before the call.
    bool Fail(std::string_view what)
    {
        _error = fmt::format("{} at offset {}", what, _pos);
        return false;
    }
    bool FailHere(std::string_view expected)
    {
        if (AtEnd()) return Fail(fmt::format("unexpected end of text, expected {}", expected));
        return Fail(fmt::format("unexpected {}, expected {}", Describe(Peek()), expected));
    }

    void SkipSpace()
    {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++_pos;
    }

    // `depth` counts the arrays and objects around this value. Document starts at 0 and each
    // container adds 1 here, so 256 nested '[' are accepted and the 257th is refused.
    bool Value(JsonValue& out, int depth)
    {
        SkipSpace();
        if (AtEnd()) return FailHere("a value");
        switch (Peek()) {
        case '{': return Object(out, depth + 1);
        case '[': return Array(out, depth + 1);
        case '"': {
            std::string text;
            if (!String(text)) return false;
            out = JsonValue(std::move(text));
            return true;
        }
        case 't': return Literal("true", JsonValue(true), out);
        case 'f': return Literal("false", JsonValue(false), out);
        case 'n': return Literal("null", JsonValue(), out);
        default:
            if (Peek() == '-' || IsDigit(Peek())) return Number(out);
            return FailHere("a value");
        }
    }

    bool Literal(std::string_view word, JsonValue value, JsonValue& out)
    {
        // substr stops at the end of the text, so a cut-off "tr" merely compares unequal. For
        // "truex" the word matches here and the caller then refuses the 'x'.
        if (_text.substr(_pos, word.size()) != word) return Fail(fmt::format("invalid literal, expected '{}'", word));
        _pos += word.size();
        out = std::move(value);
        return true;
    }

    // Walks the JSON grammar first and converts afterwards, because from_chars alone would also
    // take forms JSON forbids, such as "1." or "inf".
    bool Number(JsonValue& out)
    {
        const size_t start = _pos;
        if (PeekIs('-')) ++_pos;
        // A leading zero ends the integer part: "012" yields 0 here, and the caller then refuses
        // the '1'.
        if (PeekIs('0')) {
            ++_pos;
        } else if (PeekDigit()) {
            while (PeekDigit()) ++_pos;
        } else {
            return FailHere("a digit");
        }
        bool integral = true;
        if (PeekIs('.')) {
            integral = false;
            ++_pos;
            if (!PeekDigit()) return FailHere("a digit after '.'");
            while (PeekDigit()) ++_pos;
        }
        if (PeekIs('e') || PeekIs('E')) {
            integral = false;
            ++_pos;
            if (PeekIs('+') || PeekIs('-')) ++_pos;
            if (!PeekDigit()) return FailHere("a digit in the exponent");
            while (PeekDigit()) ++_pos;
        }
        const char* first = _text.data() + start;
        const char* last = _text.data() + _pos;
        if (integral) {
            std::int64_t integer = 0;
            // 9223372036854775808 is one above the int64 maximum, so this conversion fails and the
            // same characters are read again as a double. "-0" succeeds here and becomes the
            // integer 0.
            if (std::from_chars(first, last, integer).ec == std::errc{}) {
                out = JsonValue(integer);
                return true;
            }
            // Beyond int64: read on as a number.
        }
        double number = 0.0;
        if (std::from_chars(first, last, number).ec != std::errc{}) {
            // Moves back so that the message gives the offset of the number's first character, not
            // its end.
            _pos = start;
            return Fail("number out of range");
        }
        out = JsonValue(number);
        return true;
    }

    // Reads exactly four digits, each shifting the sum up by 16: "00e9" gives 233. A bad digit is
    // not consumed, so the error points at it.
    bool Hex4(uint32_t& code)
    {
        code = 0;
        for (int i = 0; i < 4; ++i, ++_pos) {
            if (AtEnd()) return FailHere("a hex digit");
            const char c = Peek();
            uint32_t digit = 0;
            if (c >= '0' && c <= '9') digit = static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<uint32_t>(c - 'A' + 10);
            else return FailHere("a hex digit");
            code = code * 16 + digit;
        }
        return true;
    }

    // After "\u": one code point, two escapes for a surrogate pair.
    bool CodePoint(std::string& out)
    {
        uint32_t code = 0;
        if (!Hex4(code)) return false;
        // A low half is consumed only together with the high half before it, so one met first has
        // no partner.
        if (code >= 0xDC00 && code <= 0xDFFF) return Fail("unpaired low surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (_text.substr(_pos, 2) != "\\u") return Fail("unpaired high surrogate");
            _pos += 2;
            uint32_t low = 0;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("unpaired high surrogate");
            // Each half carries ten bits above its base. D83D and DE00 give 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(code, out);
        return true;
    }

    // Expects _pos on the opening quote and appends decoded bytes to `out`, so callers pass in an
    // empty string.
    bool String(std::string& out)
    {
        ++_pos; // the opening quote
        for (;;) {
            if (AtEnd()) return Fail("unterminated string");
            const char c = Peek();
            if (c == '"') {
                ++_pos;
                return true;
            }
            // The unsigned cast lets UTF-8 bytes from 0x80 up through, while a raw line break or
            // tab is refused.
            if (static_cast<unsigned char>(c) < 0x20) return Fail(fmt::format("unescaped {} in a string", Describe(c)));
            if (c != '\\') {
                out += c;
                ++_pos;
                continue;
            }
            ++_pos;
            if (AtEnd()) return Fail("unterminated string");
            const char escape = Peek();
            // Stepping past the escape letter first leaves _pos on the first hex digit, where
            // CodePoint starts. The default case steps back so its error points at the letter.
            ++_pos;
            switch (escape) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u':
                if (!CodePoint(out)) return false;
                break;
            default:
                --_pos;
                return Fail(fmt::format("invalid escape {}", Describe(escape)));
            }
        }
    }

    bool Array(JsonValue& out, int depth)
    {
        if (depth > kMaxDepth) return Fail(fmt::format("nesting deeper than {} levels", kMaxDepth));
        ++_pos; // '['
        JsonArray items;
        SkipSpace();
        if (PeekIs(']')) {
            ++_pos;
            out = JsonValue(std::move(items));
            return true;
        }
        for (;;) {
            JsonValue item;
            // `depth` goes on unchanged because Value adds the next level. After a comma a value
            // is required, so "[1,]" fails here at the ']'.
            if (!Value(item, depth)) return false;
            items.push_back(std::move(item));
            SkipSpace();
            if (PeekIs(',')) {
                ++_pos;
                continue;
            }
            if (PeekIs(']')) {
                ++_pos;
                out = JsonValue(std::move(items));
                return true;
            }
            return FailHere("',' or ']'");
        }
    }

    bool Object(JsonValue& out, int depth)
    {
        if (depth > kMaxDepth) return Fail(fmt::format("nesting deeper than {} levels", kMaxDepth));
        ++_pos; // '{'
        // Has to start as an empty object, since Set throws on a null value.
        JsonValue object{JsonObject{}};
        SkipSpace();
        if (PeekIs('}')) {
            ++_pos;
            out = std::move(object);
            return true;
        }
        for (;;) {
            SkipSpace();
            // Also refuses a trailing comma: after ',' only a name may follow, not '}'.
            if (!PeekIs('"')) return FailHere("a member name");
            std::string name;
            if (!String(name)) return false;
            SkipSpace();
            if (!PeekIs(':')) return FailHere("':'");
            ++_pos;
            JsonValue member;
            if (!Value(member, depth)) return false;
            // Set handles repeats: {"a":1,"b":2,"a":3} ends as a = 3, then b = 2.
            object.Set(name, std::move(member));
            SkipSpace();
            if (PeekIs(',')) {
                ++_pos;
                continue;
            }
            if (PeekIs('}')) {
                ++_pos;
                out = std::move(object);
                return true;
            }
            return FailHere("',' or '}'");
        }
    }

    std::string_view _text;
    size_t _pos = 0;
    std::string _error;
};

} // namespace

std::string WriteCompact(const JsonValue& value)
{
    std::string out;
    Write(value, out);
    return out;
}

std::optional<JsonValue> Parse(std::string_view text, std::string* error)
{
    // The tree holds its own copies of the strings, so it stays valid after `text` is gone.
    return Parser(text).Document(error);
}

} // namespace platform::JsonUtility
