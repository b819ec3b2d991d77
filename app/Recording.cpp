/*
 * Writes a run's input as JSON lines and reads such a file back strictly. The writer puts out the
 * start line when constructed, one line per EndFrame and the frame count when destroyed; toggles
 * noted in between wait for the next EndFrame. The reader hands the first line to ReadStart and
 * the others to ReadFrame or the end-line check. The helpers throw LineError, which ReadRecording
 * turns into a RecordingError with file and line number. Both sides spell out the same member
 * names, so a change of format has to touch writer and reader together.
 */
#include "Recording.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <variant>
#include <fmt/format.h>
#include <set>
#include <string_view>
#include <system_error>

#include "engine/Engine.h"
#include "engine/StateHash.h"
#include "hash/StateHasher.h"
#include "json/JsonUtility.h"

namespace app {

namespace {

using platform::JsonArray;
using platform::JsonKind;
using platform::JsonObject;
using platform::JsonValue;

constexpr std::string_view kMagic = "zoo input";
constexpr int64_t kVersion = 1;
// A line is a frame's input or the start's preferences; anything longer is no recording.
constexpr size_t kMaxLineBytes = 16u << 20;
// Upper bound for each side of a screen, in the start line and in a frame's size alike; the lower
// bound is 1.
constexpr int kMaxScreenSide = 8192;

// ReadFrame compares against these same names, so writer and reader can't drift apart. Whatever
// isn't PauseMenu comes out as "inspector": a third toggle needs a case of its own here and in
// ReadFrame.
std::string_view ToggleName(WindowToggle toggle)
{
    return toggle == WindowToggle::PauseMenu ? "pause-menu" : "inspector";
}

std::string_view PointerName(platform::PointerEventKind kind)
{
    switch (kind) {
    case platform::PointerEventKind::Press: return "press";
    case platform::PointerEventKind::Move: return "move";
    case platform::PointerEventKind::Release: return "release";
    }
    // Reached only by a value outside the three kinds; the switch returns for each of those.
    return "move";
}

JsonValue Pair(glm::vec2 v)
{
    return JsonValue(JsonArray{JsonValue(static_cast<double>(v.x)), JsonValue(static_cast<double>(v.y))});
}

JsonValue Pair(glm::ivec2 v)
{
    return JsonValue(JsonArray{JsonValue(v.x), JsonValue(v.y)});
}

JsonValue PrefsEntry(const platform::PrefsRow& row)
{
    // Indexed by the variant's index(), so the names must stand in the order of its alternatives.
    // ReadStart chooses how to read the value by this name.
    static constexpr std::string_view kTypes[] = {"int", "float", "string"};
    JsonValue value = std::visit(
        [](const auto& v) -> JsonValue {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, float>) return JsonValue(static_cast<double>(v));
            else return JsonValue(v);
        },
        row.second);
    return JsonValue(JsonArray{JsonValue(row.first), JsonValue(kTypes[row.second.index()]), std::move(value)});
}

// What is wrong with one line; ReadRecording adds the file and the line.
class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the members of one line's object, refusing any it does not know.
class Members {
public:
    // Keeps pointers into `line`, not copies of its values, so the parsed line must outlive this
    // object.
    Members(const JsonValue& line, std::set<std::string_view> known)
    {
        if (!line.Is(JsonKind::Object)) throw LineError("expected a JSON object, found " + std::string(platform::JsonKindName(line.Kind())));
        for (const auto& [name, value] : line.AsObject()) {
            if (!known.contains(name)) throw LineError("unknown member '" + name + "'");
            _members.emplace_back(name, &value);
        }
    }
    // Null means the member is absent. A member that is present with a JSON null still gives a
    // pointer, which is how ReadStart tells a null scene from a missing one.
    const JsonValue* Find(std::string_view name) const
    {
        for (const auto& [n, v] : _members) {
            if (n == name) return v;
        }
        return nullptr;
    }
    const JsonValue& Need(std::string_view name) const
    {
        const JsonValue* value = Find(name);
        if (!value) throw LineError("missing member '" + std::string(name) + "'");
        return *value;
    }

private:
    std::vector<std::pair<std::string, const JsonValue*>> _members;
};

// Both bounds are allowed values. The kind is tested first, so AsInteger is only called on an
// integer, and a value of kind Number is refused even when it is whole.
int64_t ReadInteger(const JsonValue& value, std::string_view what, int64_t low, int64_t high)
{
    if (!value.Is(JsonKind::Integer) || value.AsInteger() < low || value.AsInteger() > high) {
        throw LineError(fmt::format("{} must be a whole number from {} to {}", what, low, high));
    }
    return value.AsInteger();
}

float ReadFloat(const JsonValue& value, std::string_view what, float limit)
{
    double number = 0;
    if (value.Is(JsonKind::Integer)) number = static_cast<double>(value.AsInteger());
    else if (value.Is(JsonKind::Number)) number = value.AsNumber();
    else throw LineError(std::string(what) + " must be a number");
    // Written as a negated <= so that NaN, for which every such comparison is false, is refused
    // along with numbers beyond the limit. With limit 1, -1 passes and 1.5 does not.
    if (!(std::fabs(number) <= limit)) throw LineError(fmt::format("{} must lie within ±{}", what, limit));
    return static_cast<float>(number);
}

// Without `size` an array of any length will do, an empty one included. The result refers into
// `value`, so it is valid only as long as the parsed line.
const JsonArray& ReadArray(const JsonValue& value, std::string_view what, std::optional<size_t> size = std::nullopt)
{
    if (!value.Is(JsonKind::Array) || (size && value.AsArray().size() != *size)) {
        throw LineError(size ? fmt::format("{} must be an array of {}", what, *size) : std::string(what) + " must be an array");
    }
    return value.AsArray();
}

glm::vec2 ReadAxes(const JsonValue& value, std::string_view what)
{
    const JsonArray& pair = ReadArray(value, what, 2);
    return {ReadFloat(pair[0], what, 1.0f), ReadFloat(pair[1], what, 1.0f)};
}

glm::ivec2 ReadSize(const JsonValue& value)
{
    const JsonArray& pair = ReadArray(value, "size", 2);
    return {static_cast<int>(ReadInteger(pair[0], "size", 1, kMaxScreenSide)),
            static_cast<int>(ReadInteger(pair[1], "size", 1, kMaxScreenSide))};
}

const std::string& ReadString(const JsonValue& value, std::string_view what)
{
    if (!value.Is(JsonKind::String)) throw LineError(std::string(what) + " must be a string");
    return value.AsString();
}

RecordingStart ReadStart(const JsonValue& line)
{
    const Members members(line, {"recording", "version", "seed", "scene", "size", "window", "prefs"});
    // Looked up with Find, not Need, so that an object without the member is told it is no
    // recording instead of just missing a member.
    if (const JsonValue* magic = members.Find("recording"); !magic || !magic->Is(JsonKind::String) || magic->AsString() != kMagic) {
        throw LineError("not a recording of the zoo's input (the first line has no \"recording\": \"zoo input\")");
    }
    const JsonValue& version = members.Need("version");
    if (!version.Is(JsonKind::Integer) || version.AsInteger() != kVersion) {
        throw LineError(fmt::format("a recording of version {}; this build reads version {}", platform::FormatFieldValue(version), kVersion));
    }
    RecordingStart start;
    // As a string the seed can use the whole range of uint64_t, whose upper half a signed 64-bit
    // integer can't hold. The check on `end` refuses trailing characters, such as "12x", and
    // from_chars itself fails on an empty string or a minus sign.
    const std::string& seed = ReadString(members.Need("seed"), "seed");
    const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), start.seed);
    if (error != std::errc() || end != seed.data() + seed.size()) throw LineError("seed must be a whole number of 0 or more, as a string");
    // The member must be there; a null leaves start.scene empty, which stands for the boot scene.
    if (const JsonValue& scene = members.Need("scene"); !scene.IsNull()) start.scene = ReadString(scene, "scene");
    start.size = ReadSize(members.Need("size"));
    const JsonValue& window = members.Need("window");
    if (!window.Is(JsonKind::Bool)) throw LineError("window must be true or false");
    start.window = window.AsBool();
    for (const JsonValue& entry : ReadArray(members.Need("prefs"), "prefs")) {
        const JsonArray& triple = ReadArray(entry, "a stored preference", 3);
        const std::string& key = ReadString(triple[0], "a preference's key");
        const std::string& type = ReadString(triple[1], "a preference's type");
        if (type == "int") {
            start.prefs.emplace_back(key, static_cast<int>(ReadInteger(triple[2], "an int preference", std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
        } else if (type == "float") {
            start.prefs.emplace_back(key, ReadFloat(triple[2], "a float preference", std::numeric_limits<float>::max()));
        } else if (type == "string") {
            start.prefs.emplace_back(key, ReadString(triple[2], "a string preference"));
        } else {
            throw LineError("a preference's type must be int, float or string, not '" + type + "'");
        }
    }
    return start;
}

uint64_t ReadHash(const JsonValue& value)
{
    const std::string& text = ReadString(value, "hash");
    uint64_t hash = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hash, 16);
    // from_chars would take "ff" as 255; the length check insists on leading zeros. Sixteen
    // hexadecimal digits fill 64 bits exactly, so a text of that length can't overflow.
    if (text.size() != 16 || error != std::errc() || end != text.data() + text.size()) throw LineError("hash must be 16 hexadecimal digits");
    return hash;
}

RecordedFrame ReadFrame(const JsonValue& line, int64_t expected)
{
    const Members members(line, {"frame", "ticks", "size", "toggles", "pointer", "keys", "stick", "hash"});
    const int64_t number = ReadInteger(members.Need("frame"), "frame", 1, INT64_MAX);
    // Numbers must run on without gaps or repeats, so a lost or doubled line in the middle of the
    // file is caught here.
    if (number != expected) throw LineError(fmt::format("frame {} where frame {} comes next", number, expected));
    RecordedFrame frame;
    frame.ticks = ReadInteger(members.Need("ticks"), "ticks", 0, platform::kMaxFrameTicks);
    // An absent member leaves the optional empty, meaning that the size stays as it was; keys and
    // stick below work the same way.
    if (const JsonValue* size = members.Find("size")) frame.size = ReadSize(*size);
    if (const JsonValue* toggles = members.Find("toggles")) {
        for (const JsonValue& toggle : ReadArray(*toggles, "toggles")) {
            const std::string& name = ReadString(toggle, "a toggle");
            if (name == ToggleName(WindowToggle::PauseMenu)) frame.toggles.push_back(WindowToggle::PauseMenu);
            else if (name == ToggleName(WindowToggle::Inspector)) frame.toggles.push_back(WindowToggle::Inspector);
            else throw LineError("a toggle must be pause-menu or inspector, not '" + name + "'");
        }
    }
    if (const JsonValue* pointer = members.Find("pointer")) {
        for (const JsonValue& entry : ReadArray(*pointer, "pointer")) {
            const JsonArray& event = ReadArray(entry, "a pointer event", 3);
            const std::string& kind = ReadString(event[0], "a pointer event's kind");
            platform::PointerEvent read;
            if (kind == "press") read.kind = platform::PointerEventKind::Press;
            else if (kind == "move") read.kind = platform::PointerEventKind::Move;
            else if (kind == "release") read.kind = platform::PointerEventKind::Release;
            else throw LineError("a pointer event must be press, move or release, not '" + kind + "'");
            read.position = {ReadFloat(event[1], "a pointer position", 1e6f), ReadFloat(event[2], "a pointer position", 1e6f)};
            frame.input.pointer.push_back(read);
        }
    }
    if (const JsonValue* keys = members.Find("keys")) frame.input.keyboardAxes = ReadAxes(*keys, "keys");
    if (const JsonValue* stick = members.Find("stick")) frame.input.scriptedAxes = ReadAxes(*stick, "stick");
    frame.hash = ReadHash(members.Need("hash"));
    return frame;
}

} // namespace

// The engine's real ticks at this moment are the base for the first frame's length, so construct
// the writer just before the first recorded frame runs. _size begins as the start line's size, so
// the first frame names a size only if it differs.
RecordingWriter::RecordingWriter(const std::filesystem::path& file, const RecordingStart& start, platform::Engine& engine)
    : _file(file), _out(file, std::ios::binary | std::ios::trunc), _realTicks(engine.GetTime().RealTicks()),
      _size(start.size)
{
    if (!_out) throw RecordingError("can't write the recording " + file.string());
    JsonArray prefs;
    for (const platform::PrefsRow& row : start.prefs) prefs.push_back(PrefsEntry(row));
    const JsonObject first{{"recording", JsonValue(kMagic)},
                           {"version", JsonValue(kVersion)},
                           {"seed", JsonValue(std::to_string(start.seed))},
                           {"scene", start.scene ? JsonValue(*start.scene) : JsonValue()},
                           {"size", Pair(start.size)},
                           {"window", JsonValue(start.window)},
                           {"prefs", JsonValue(std::move(prefs))}};
    _out << platform::JsonUtility::WriteCompact(JsonValue(first)) << '\n' << std::flush;
}

// Writes the count that ReadRecording compares with the frames it holds: after three frames,
// {"end":3}. If the process dies before this runs, the file has no end line and is refused as cut
// short.
RecordingWriter::~RecordingWriter()
{
    _out << platform::JsonUtility::WriteCompact(JsonValue(JsonObject{{"end", JsonValue(_frames)}})) << '\n' << std::flush;
}

// Must be called once after each frame, since everything it writes is measured against the
// previous call.
void RecordingWriter::EndFrame(platform::Engine& engine)
{
    // The count goes up before it is written, so the first frame is 1. If real ticks went from
    // 500,000 to 1,500,000, the line says 1,000,000, a sixtieth of a second.
    JsonObject line{{"frame", JsonValue(++_frames)}, {"ticks", JsonValue(engine.GetTime().RealTicks() - _realTicks)}};
    _realTicks = engine.GetTime().RealTicks();
    if (const glm::ivec2 size(engine.GetUi().ScreenSize()); size != _size) {
        _size = size;
        line.emplace_back("size", Pair(size));
    }
    if (!_toggles.empty()) {
        JsonArray toggles;
        for (const WindowToggle toggle : _toggles) toggles.emplace_back(ToggleName(toggle));
        line.emplace_back("toggles", JsonValue(std::move(toggles)));
        // Each noted toggle belongs to one frame only; left in the list, it would be written again
        // with the next.
        _toggles.clear();
    }
    const platform::InputFrame& input = engine.GetInput().Applied();
    if (!input.pointer.empty()) {
        JsonArray events;
        for (const platform::PointerEvent& event : input.pointer) {
            events.emplace_back(JsonArray{JsonValue(PointerName(event.kind)), JsonValue(static_cast<double>(event.position.x)),
                                          JsonValue(static_cast<double>(event.position.y))});
        }
        line.emplace_back("pointer", JsonValue(std::move(events)));
    }
    // The axes hold until changed: only a change is news.
    if (input.keyboardAxes && *input.keyboardAxes != _keys) line.emplace_back("keys", Pair(_keys = *input.keyboardAxes));
    // The assignment inside the call remembers what was written. An axis held at (1, 0) for three
    // frames appears in the first one only, and since the memory starts at zero, an initial (0, 0)
    // is not written at all.
    if (input.scriptedAxes && *input.scriptedAxes != _stick) line.emplace_back("stick", Pair(_stick = *input.scriptedAxes));
    line.emplace_back("hash", JsonValue(platform::FormatStateHash(platform::HashEngineState(engine))));
    _out << platform::JsonUtility::WriteCompact(JsonValue(std::move(line))) << '\n' << std::flush;
    // Tested after the flush, so that a failed write shows up in the frame where it happens.
    if (!_out) throw RecordingError("can't write the recording " + _file.string());
}

Recording ReadRecording(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecordingError("can't read the recording " + file.string());
    Recording recording;
    std::string text;
    int64_t lineNumber = 0;
    bool ended = false;
    // Only builds the error; the caller throws it. lineNumber is captured by reference, so the
    // message carries the line being read at the time of the call.
    const auto fail = [&](const std::string& what) {
        return RecordingError(fmt::format("{}:{}: {}", file.string(), lineNumber, what));
    };
    while (std::getline(in, text)) {
        ++lineNumber;
        if (text.size() > kMaxLineBytes) throw fail("the line is too long for a recording");
        if (ended) {
            // Blank lines may follow the end line, and "\r" counts as blank for files with Windows
            // line ends.
            if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
            throw fail("more after the end line");
        }
        std::string error;
        const std::optional<JsonValue> line = platform::JsonUtility::Parse(text, &error);
        try {
            // Thrown inside the try, so that a parse failure gets its file and line from the same
            // catch as the other faults of a line.
            if (!line) throw LineError("not JSON: " + error);
            if (lineNumber == 1) {
                recording.start = ReadStart(*line);
            } else if (line->Is(JsonKind::Object) && line->AsObject().size() == 1 && line->AsObject()[0].first == "end") {
                const int64_t frames = ReadInteger(line->AsObject()[0].second, "end", 0, INT64_MAX);
                // Frame numbering can't notice frames missing just before the end line; this count
                // does. An end of 5 after three frames is refused.
                if (frames != static_cast<int64_t>(recording.frames.size())) {
                    throw LineError(fmt::format("the end line counts {} frames, the file holds {}", frames, recording.frames.size()));
                }
                ended = true;
            } else {
                // The expected number comes from what is already held: with two frames read, the
                // next must be 3.
                recording.frames.push_back(ReadFrame(*line, static_cast<int64_t>(recording.frames.size()) + 1));
            }
        } catch (const LineError& e) {
            throw fail(e.what());
        }
    }
    if (lineNumber == 0) throw RecordingError(file.string() + ":1: empty, not a recording");
    if (!ended) {
        ++lineNumber;
        throw fail("the recording stops without its end line: it was cut short");
    }
    return recording;
}

} // namespace app
