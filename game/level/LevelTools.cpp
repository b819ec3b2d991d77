/*
 * Runs the maintenance commands on a level file. The file is read and loaded, the command works on
 * the live objects and carries the outcome into the level's JSON document, and then the file is
 * replaced; `check` only looks and writes nothing. Live objects and the entries of the document's
 * "objects" array are paired by index, so neither may be reordered, added to or cut between the
 * load and the write. A LevelLoadError comes before the write, so the file is then still as it
 * was.
 */
#include "game/level/LevelTools.h"

#include <fmt/format.h>
#include <fstream>
#include <ostream>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "core/ComponentRegistry.h"
#include "core/Fields.h"
#include "core/SceneObject.h"
#include "game/level/CashSetup.h"
#include "game/level/ISaveable.h"
#include "game/level/LevelDocument.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelText.h"
#include "game/level/RoomsFill.h"
#include "game/level/SaveableObjectsHelper.h"
#include "log/Log.h"

namespace Game {

namespace {

using platform::JsonKind;
using platform::JsonValue;

constexpr int kCheckFailed = 1;
constexpr int kBadInput = 2;

// Every line to the tool's output, whatever its level.
class PrintingSink final : public platform::LogSink {
public:
    explicit PrintingSink(std::ostream& out) : _out(out) {}
    void Write(const platform::LogEntry& entry) override { _out << entry.text << "\n"; }

private:
    // Held by reference, so the stream must outlive the sink.
    std::ostream& _out;
};

// Takes the first helper in the order the objects were built. Renaming and checking both work
// through it, so a level without one is refused with an error.
SaveableObjectsHelper* FindHelper(const LoadedLevel& level)
{
    for (const LevelObjectRecord& record : level.Built().objects) {
        if (auto* helper = record.object->GetComponent<SaveableObjectsHelper>()) return helper;
    }
    throw LevelLoadError(level.FileName() + ": the level has no SaveableObjectsHelper");
}

// Rewrites the paths inside one field's value to the renamed objects' paths.
class ReferenceRewriter {
public:
    // `before` and `after` hold the paths of the same objects, index for index. `after` and
    // `fileName` are kept by reference and must outlive the rewriter.
    ReferenceRewriter(const std::vector<std::string>& before, const std::vector<std::string>& after,
                      const std::string& fileName)
        : _after(after), _fileName(fileName)
    {
        // Several objects can share a path, so all their indexes are kept; more than one index
        // marks the old path as ambiguous.
        for (size_t i = 0; i < before.size(); ++i) _before[before[i]].push_back(i);
        for (const std::string& path : after) ++_afterCount[path];
    }

    // Goes by the field's declared type, not by the look of the text: a plain string that happens
    // to equal a path is left alone. Lists are followed down to their elements, lists within lists
    // included.
    void Rewrite(JsonValue& value, const platform::FieldType& type, const std::string& place)
    {
        if (type.kind == platform::FieldKind::List && type.element && value.Is(JsonKind::Array)) {
            for (JsonValue& element : value.AsArray()) Rewrite(element, *type.element, place);
            return;
        }
        const bool byPath = type.kind == platform::FieldKind::ObjectRef || type.kind == platform::FieldKind::ComponentRef;
        if (!byPath || !value.Is(JsonKind::String)) return;
        const auto found = _before.find(value.AsString());
        if (found == _before.end() || found->second.size() != 1) return; // the load proved it names one
        const std::string& renamed = _after[found->second.front()];
        // If A/X and A/Y both became A/Z, a reference to either could no longer tell them apart,
        // so the rename is refused. This is asked only for paths that a field refers to; objects
        // that share a new path without being referred to pass.
        if (_afterCount[renamed] > 1) {
            throw LevelLoadError(fmt::format("{}: {}: after renaming, the path '{}' would name {} objects", _fileName,
                                             place, renamed, _afterCount[renamed]));
        }
        value = JsonValue(renamed);
    }

private:
    std::unordered_map<std::string, std::vector<size_t>> _before;
    const std::vector<std::string>& _after;
    std::unordered_map<std::string, int> _afterCount;
    const std::string& _fileName;
};

void RewriteFields(JsonValue& fields, const platform::ComponentType& type, ReferenceRewriter& rewriter,
                   const std::string& place)
{
    if (!fields.Is(JsonKind::Object)) return;
    for (auto& [name, value] : fields.AsObject()) {
        // A name the component type doesn't know has no declared type to say whether it holds a
        // path, so its value is left as it stands.
        if (const platform::FieldDescription* member = type.FindMember(name)) {
            rewriter.Rewrite(value, member->type, place + ": " + type.Name() + "." + name);
        }
    }
}

// Writes `text` beside `file` and moves it over the file, so the old file stays whole until the
// new one is, and keeps the old file's permissions; false after telling why.
bool ReplaceFile(const std::filesystem::path& file, const std::string& text, std::ostream& err)
{
    // The suffix goes after the whole name, as in zoo.json.tmp, which keeps the new file in the
    // same directory as the old one for the rename below.
    const std::filesystem::path written = file.string() + ".tmp";
    std::error_code error;
    {
        // The inner scope closes the stream before the file is moved. The flush brings a failed
        // write, such as on a full disk, to light while the old file is still untouched.
        std::ofstream rewrite(written, std::ios::binary | std::ios::trunc);
        rewrite << text;
        if (!rewrite.flush()) error = std::make_error_code(std::errc::io_error);
    }
    if (!error) {
        // Copied before the move, while the old file is still there to read them from.
        std::filesystem::permissions(written, std::filesystem::status(file).permissions(), error);
    }
    if (error) {
        err << "zoo: can't write " << written.string() << "\n";
    } else {
        std::filesystem::rename(written, file, error);
        if (error) err << "zoo: can't replace " << file.string() << ": " << error.message() << "\n";
    }
    if (!error) return true;
    // `error` is reused only to keep this call from throwing; the failure itself has been reported
    // above.
    std::filesystem::remove(written, error); // no leftover beside the level
    return false;
}

} // namespace

// Takes the old paths, renames the live objects, takes the new paths, then brings the document
// into line with them. ObjectPaths has to run on both sides of the rename, since the references
// are matched by old path and written with the new one. If the rewriter throws, the document is
// unchanged but the live objects already have their new names.
std::vector<std::string> RenameSaveables(LoadedLevel& level)
{
    const BuiltLevel& built = level.Built();
    SaveableObjectsHelper* helper = FindHelper(level);
    const std::vector<std::string> before = ObjectPaths(built);
    std::unordered_set<const platform::SceneObject*> listed;
    // The search below goes through the live hierarchy, which can also hold objects without an
    // entry in the file. They are looked for before the rename, so a refusal here leaves the names
    // alone.
    for (const LevelObjectRecord& record : built.objects) listed.insert(record.object);
    for (const ISaveable* saveable : helper->Owner().GetComponentsInChildren<ISaveable>(true)) {
        const auto* component = dynamic_cast<const platform::Component*>(saveable);
        if (!listed.contains(&component->Owner())) {
            throw LevelLoadError(fmt::format("{}: {}: a saveable object inside a template copy or a look, whose name "
                                             "the level can't store",
                                             level.FileName(), component->Owner().Path()));
        }
    }

    helper->RenameAllSaveableObjects();
    const std::vector<std::string> after = ObjectPaths(built);

    // The edits go into a copy that is moved back at the end, so a throw halfway doesn't leave the
    // document partly rewritten.
    JsonValue renamed = level.Document();
    platform::JsonArray& objects = Member(renamed, "objects")->AsArray();
    ReferenceRewriter rewriter(before, after, level.FileName());
    const platform::ComponentRegistry& registry = level.GetWorld().ComponentTypes();
    std::vector<std::string> changes;
    for (size_t i = 0; i < objects.size(); ++i) {
        const LevelObjectRecord& record = built.objects[i];
        JsonValue& entry = objects[i];
        // Compares the object's own name, so a child whose path changed only because its parent
        // was renamed is not reported as a change.
        if (entry.Find("name")->AsString() != record.object->Name()) {
            changes.push_back(before[i] + " -> " + record.object->Name());
            entry.Set("name", JsonValue(record.object->Name()));
        }
        // Written whether or not the parent itself was renamed, because a new name further up
        // changes this path too. A negative index means there is no parent.
        if (record.parent >= 0) entry.Set("parent", JsonValue(after[static_cast<size_t>(record.parent)]));
        if (JsonValue* components = Member(entry, "components")) {
            for (JsonValue& component : components->AsArray()) {
                const platform::ComponentType* type = registry.Find(component.Find("type")->AsString());
                if (JsonValue* fields = Member(component, "fields")) RewriteFields(*fields, *type, rewriter, after[i]);
            }
        }
        JsonValue* look = Member(entry, "look");
        // A look's overrides are keyed by component type name, whereas an entry in "components"
        // carries its name under "type".
        if (JsonValue* overrides = look ? Member(*look, "fields") : nullptr) {
            for (auto& [typeName, fields] : overrides->AsObject()) RewriteFields(fields, *registry.Find(typeName), rewriter, after[i]);
        }
    }
    level.Document() = std::move(renamed);
    return changes;
}

// Returns the process's exit status. The rewriting commands replace the file first and print their
// report afterwards, so a reported change is one that has been written.
int RunLevelCommand(const std::vector<std::string>& arguments, const LevelCatalogue& catalogue, std::ostream& out,
                    std::ostream& err)
{
    const std::string usage =
        "usage: zoo level rename FILE | zoo level check FILE | zoo level fill-rooms FILE | zoo level setup-cash FILE\n";
    if (arguments.size() == 1 && arguments[0] == "--help") {
        out << usage;
        return 0;
    }
    // `rename` has no branch of its own and is what runs when the others don't match. A new
    // command therefore needs both its name here and a branch below, or it would rename.
    const std::unordered_set<std::string> commands = {"rename", "check", "fill-rooms", "setup-cash"};
    if (arguments.size() != 2 || !commands.contains(arguments[0])) {
        err << "zoo: " << usage;
        return kBadInput;
    }
    const std::filesystem::path file = arguments[1];
    const platform::FileRead text = ReadLevelFile(file);
    if (!text.ok) {
        err << "zoo: " << file.string() << ": " << text.error << "\n";
        return kBadInput;
    }
    LevelLoad load = LoadLevel(file.string(), text.text, catalogue);
    if (!load.level) {
        err << "zoo: " << load.error << "\n";
        return kBadInput;
    }
    LoadedLevel& level = *load.level;
    PrintingSink printing(out);
    platform::CapturingSink captured;
    // Added after the load, so what these sinks receive starts with the command's own work.
    level.GetLog().AddSink(&printing);
    level.GetLog().AddSink(&captured);
    try {
        if (arguments[0] == "check") {
            FindHelper(level)->CheckForSameNames();
            // The helper reports through the log and returns nothing, so the result is read back
            // from the captured lines. This text must stay part of the message logged for a shared
            // name, or `check` would report success.
            return captured.Contains("Has identity key") ? kCheckFailed : 0;
        }
        if (arguments[0] == "fill-rooms") {
            const std::vector<std::string> registries = FillRoomsInLevel(level);
            if (!ReplaceFile(file, WriteLevelText(level.Document()), err)) return kBadInput;
            for (const std::string& registry : registries) out << registry << "\n";
            out << fmt::format("{} registries filled\n", registries.size());
            return 0;
        }
        if (arguments[0] == "setup-cash") {
            const std::vector<std::string> piles = SetupCashInLevel(level);
            if (!ReplaceFile(file, WriteLevelText(level.Document()), err)) return kBadInput;
            for (const std::string& pile : piles) out << pile << "\n";
            out << fmt::format("{} cash piles set up\n", piles.size());
            return 0;
        }
        const std::vector<std::string> changes = RenameSaveables(level);
        if (!ReplaceFile(file, WriteLevelText(level.Document()), err)) return kBadInput;
        for (const std::string& change : changes) out << change << "\n";
        out << fmt::format("{} objects renamed\n", changes.size());
        return 0;
    } catch (const LevelLoadError& e) {
        err << "zoo: " << e.what() << "\n";
        return kBadInput;
    }
}

} // namespace Game
