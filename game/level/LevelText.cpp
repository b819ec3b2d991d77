/*
 * Lays out a JSON tree as indented text. One recursive function walks the tree and appends to a
 * single string, and it leaves plain values, member names and empty containers to JsonUtility's
 * compact writer.
 */
#include "game/level/LevelText.h"

#include <algorithm>

#include "json/JsonUtility.h"

namespace Game {

namespace {

bool IsPlain(const platform::JsonValue& value)
{
    return !value.Is(platform::JsonKind::Array) && !value.Is(platform::JsonKind::Object);
}

void Indent(std::string& out, int depth)
{
    out.append(static_cast<size_t>(depth) * 2, ' ');
}

// The caller has already written the indent or the member name, so the value starts where the text
// stands. `depth` belongs to the line the value starts on, and its closing bracket returns to that
// depth.
void Write(const platform::JsonValue& value, int depth, std::string& out)
{
    if (value.Is(platform::JsonKind::Object) && !value.AsObject().empty()) {
        out += "{\n";
        const platform::JsonObject& members = value.AsObject();
        for (size_t i = 0; i < members.size(); ++i) {
            Indent(out, depth + 1);
            out += platform::JsonUtility::WriteCompact(platform::JsonValue(members[i].first));
            out += ": ";
            Write(members[i].second, depth + 1, out);
            out += i + 1 < members.size() ? ",\n" : "\n";
        }
        Indent(out, depth);
        out += "}";
        return;
    }
    if (value.Is(platform::JsonKind::Array) && !value.AsArray().empty()) {
        const platform::JsonArray& items = value.AsArray();
        // A single nested array or object, even an empty one, puts the items on lines of their
        // own: [1, 2] stays on one line, while [1, []] takes four.
        if (std::all_of(items.begin(), items.end(), IsPlain)) {
            out += "[";
            for (size_t i = 0; i < items.size(); ++i) {
                if (i > 0) out += ", ";
                out += platform::JsonUtility::WriteCompact(items[i]);
            }
            out += "]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < items.size(); ++i) {
            Indent(out, depth + 1);
            Write(items[i], depth + 1, out);
            out += i + 1 < items.size() ? ",\n" : "\n";
        }
        Indent(out, depth);
        out += "]";
        return;
    }
    out += platform::JsonUtility::WriteCompact(value); // plain values, {} and []
}

} // namespace

std::string WriteLevelText(const platform::JsonValue& value)
{
    std::string out;
    Write(value, 0, out);
    out += "\n";
    return out;
}

} // namespace Game
