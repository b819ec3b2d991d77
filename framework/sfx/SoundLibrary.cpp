/*
 * Walks a folder once, sorts the matching paths and passes over them twice, first to synthesise
 * clips and then to build lists whose elements look those clips up in the same Resources. One
 * Loader lives for the whole call and carries the shared state: the report and the running total
 * of sample bytes measured against the budget. A design or entry is parsed, checked and then
 * registered, and the first stage to find something wrong sends it to Problem while the load goes
 * on. Because lookups go through Resources, clips registered before the call count too, both as
 * name clashes and as targets for list elements.
 */
#include "framework/sfx/SoundLibrary.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <new>
#include <vector>

#include <fmt/format.h>

#include "audio/AudioClip.h"
#include "engine/Resources.h"
#include "files/ReadFile.h"
#include "framework/json/JsonRecord.h"
#include "framework/sfx/ClipSynthesis.h"
#include "framework/sfx/SfxClipSettings.h"
#include "json/JsonUtility.h"
#include "log/Log.h"

namespace Tovrin {

namespace {

// Neither prefix begins with the other, so a file is taken by at most one of the two passes.
constexpr const char* kDesignsPrefix = "SoundDesigns";
constexpr const char* kListPrefix = "IdToSfxList";
// A library file is a page of JSON; anything larger is not read into memory.
constexpr size_t kMaxFileBytes = 16u << 20;

double Megabytes(size_t bytes)
{
    // The cast comes before the division to keep the fraction: 1572864 bytes give 1.5.
    return static_cast<double>(bytes) / (1 << 20);
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
    return text;
}

// Writes the load's error lines and counts them.
class Loader {
public:
    // Resources and log are held by reference and must outlive the Loader; the settings are
    // copied.
    Loader(platform::Resources& resources, platform::Log& log, const SoundLibrarySettings& settings)
        : _resources(resources), _log(log), _settings(settings)
    {
    }

    void LoadDesigns(const std::filesystem::path& file);
    void LoadList(const std::filesystem::path& file);
    // One call is one line and one count, so a design with three faults, joined by Joined, adds 1
    // to the problems.
    void Problem(const std::filesystem::path& file, const std::string& what)
    {
        _log.Error(fmt::format("Tovrin -> SFX -> {}: {}", file.string(), what));
        ++report.problems;
    }

    SoundLibraryReport report;

private:
    std::optional<platform::JsonValue> ReadObject(const std::filesystem::path& file);
    // The designs of one array member of a designs file.
    template <typename Design>
    void AddClips(const std::filesystem::path& file, const platform::JsonValue& json, const char* member, const char* kind);
    // Reads and checks one design, synthesises and registers its clip.
    template <typename Design>
    void AddClip(const std::filesystem::path& file, const char* kind, const platform::JsonValue& json, size_t index);
    // The entry's problems, its clips resolved when there are none.
    std::vector<std::string> Resolve(SfxClipSettings& settings) const;

    platform::Resources& _resources;
    platform::Log& _log;
    const SoundLibrarySettings _settings;
    size_t _sampleBytes = 0; // of the clips registered so far
};

// An empty result means the problem has already been logged, so callers just return without a
// message of their own.
std::optional<platform::JsonValue> Loader::ReadObject(const std::filesystem::path& file)
{
    platform::FileRead read;
    std::string error;
    std::optional<platform::JsonValue> json;
    try {
        read = platform::ReadFile(file, kMaxFileBytes);
        if (read.ok) json = platform::JsonUtility::Parse(read.text, &error);
    } catch (const std::bad_alloc&) {
        // A file within the size bound whose tree still needs more memory than there is.
        Problem(file, "not enough memory to read it; left out");
        return std::nullopt;
    }
    // Tested before json, which is also empty after a failed read; the other way round, an
    // unreadable file would be reported as bad JSON.
    if (!read.ok) {
        Problem(file, read.error);
        return std::nullopt;
    }
    if (!json) {
        Problem(file, fmt::format("not JSON: {}", error));
        return std::nullopt;
    }
    if (!json->Is(platform::JsonKind::Object)) {
        Problem(file, fmt::format("expected an object, found {}", platform::JsonKindName(json->Kind())));
        return std::nullopt;
    }
    return json;
}

// Design is SoundDesign or TrackDesign; the calls to FromJsonValue, DesignProblems, SampleCount
// and Synthesize pick their version by its type.
template <typename Design>
void Loader::AddClip(const std::filesystem::path& file, const char* kind, const platform::JsonValue& json, size_t index)
{
    Design design;
    JsonProblems problems;
    FromJsonValue(json, design, &problems);
    // Built after the read, which fills in the name. The index counts from 0, so a nameless third
    // design is reported as "#2".
    const std::string label = design.name.empty() ? fmt::format("#{}", index) : fmt::format("\"{}\"", design.name);
    // Each check runs only when the one before found nothing, so DesignProblems never judges a
    // half-read design and the name lookup never uses a rejected one.
    if (problems.empty()) problems = DesignProblems(design);
    if (problems.empty() && _resources.Has(ClipResourceName(design.name))) problems.push_back("a clip of that name is loaded already");
    if (!problems.empty()) {
        Problem(file, fmt::format("{} {}: {}", kind, label, Joined(problems)));
        return;
    }
    // Weighed before it is made: a library whose clips together need more memory than there is
    // loses the clips past its budget, not the game.
    const size_t bytes = SampleCount(design) * sizeof(float);
    // Subtracting instead of adding the two sizes avoids a sum that could wrap. With a budget of
    // 1048576 and 800000 bytes used, 248576 are left: a clip of 100000 samples (400000 bytes) is
    // left out, and a later one of 50000 (200000 bytes) still fits. An exact fit is accepted.
    if (bytes > _settings.memoryBudget - _sampleBytes) { // never below 0: only clips that fit count
        Problem(file, fmt::format("{} {}: its samples need {:.1f} MB, more than the {:.1f} MB left of the library's {:.1f} MB; "
                                  "left out",
                                  kind, label, Megabytes(bytes), Megabytes(_settings.memoryBudget - _sampleBytes),
                                  Megabytes(_settings.memoryBudget)));
        return;
    }
    std::shared_ptr<platform::AudioClip> clip;
    try {
        // The budget reserves nothing, so allocation can still fail here. Returning from the catch
        // keeps the null pointer out of Resources and leaves the byte total as it was.
        clip = std::make_shared<platform::AudioClip>(design.name, Synthesize(design), kSampleRate);
    } catch (const std::bad_alloc&) {
        Problem(file, fmt::format("{} {}: not enough memory for its {:.1f} MB of samples; left out", kind, label, Megabytes(bytes)));
        return;
    }
    _resources.Add(ClipResourceName(design.name), clip);
    _sampleBytes += bytes;
    report.sampleBytes = _sampleBytes;
    ++report.clips;
}

template <typename Design>
void Loader::AddClips(const std::filesystem::path& file, const platform::JsonValue& json, const char* member, const char* kind)
{
    const platform::JsonValue* designs = json.Find(member);
    // A missing member is no problem: a file may hold only sounds or only tracks.
    if (!designs) return;
    if (!designs->Is(platform::JsonKind::Array)) {
        Problem(file, fmt::format("{}: {}", member, platform::JsonKindMismatch(platform::JsonKind::Array, designs->Kind())));
        return;
    }
    for (size_t i = 0; i < designs->AsArray().size(); ++i) AddClip<Design>(file, kind, designs->AsArray()[i], i);
}

void Loader::LoadDesigns(const std::filesystem::path& file)
{
    const std::optional<platform::JsonValue> json = ReadObject(file);
    if (!json) return;
    // Sounds and tracks share one set of clip names and one budget. With sounds first, a track
    // named like a sound of the same file is the one left out, and the sounds take their memory
    // before the tracks.
    AddClips<SoundDesign>(file, *json, "sounds", "sound");
    AddClips<TrackDesign>(file, *json, "tracks", "track");
}

// Fills in the elements' clips in place and goes on past a missing one, so a single line can name
// them all. Some elements may already hold clips when problems come back; LoadList then drops the
// whole entry.
std::vector<std::string> Loader::Resolve(SfxClipSettings& settings) const
{
    std::vector<std::string> problems;
    for (size_t i = 0; i < settings._sfxElements.size(); ++i) {
        SfxElement& element = settings._sfxElements[i];
        if (element._audioClipName.empty()) continue; // no clip: plays silence
        element._audioClip = _resources.Load<platform::AudioClip>(ClipResourceName(element._audioClipName));
        if (!element._audioClip) {
            problems.push_back(fmt::format("_sfxElements[{}]._audioClip: no clip named \"{}\"", i, element._audioClipName));
        }
    }
    return problems;
}

void Loader::LoadList(const std::filesystem::path& file)
{
    const std::optional<platform::JsonValue> json = ReadObject(file);
    if (!json) return;
    const platform::JsonValue* dictionary = json->Find("_idToSfxDictionary");
    const platform::JsonValue* keys = dictionary ? dictionary->Find("keyData") : nullptr;
    const platform::JsonValue* values = dictionary ? dictionary->Find("valueData") : nullptr;
    // Each lookup above yields null when the one before it did, so a missing dictionary, a missing
    // array and a member of the wrong kind all end in this one message.
    if (!keys || !values || !keys->Is(platform::JsonKind::Array) || !values->Is(platform::JsonKind::Array)) {
        Problem(file, "expected \"_idToSfxDictionary\" with the arrays \"keyData\" and \"valueData\"");
        return;
    }
    const platform::JsonArray& keyData = keys->AsArray();
    const platform::JsonArray& valueData = values->AsArray();
    if (keyData.size() != valueData.size()) {
        Problem(file, fmt::format("{} ids in keyData but {} entries in valueData; the unpaired ones are left out",
                                  keyData.size(), valueData.size()));
    }
    auto list = std::make_shared<IdToSfxList>();
    IdToSfxDictionary& loaded = list->_idToSfxDictionary;
    // Ids and entries pair by position, up to the shorter array: 5 ids and 3 entries give one
    // problem above and three pairs here.
    for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) {
        if (!keyData[i].Is(platform::JsonKind::String)) {
            Problem(file, fmt::format("entry #{}: keyData[{}]: {}", i, i,
                                      platform::JsonKindMismatch(platform::JsonKind::String, keyData[i].Kind())));
            continue;
        }
        const std::string& id = keyData[i].AsString();
        SfxClipSettings settings;
        JsonProblems problems;
        FromJsonValue(valueData[i], settings, &problems);
        if (problems.empty()) problems = Resolve(settings);
        if (!problems.empty()) {
            Problem(file, fmt::format("entry \"{}\": {}", id, Joined(problems)));
            continue;
        }
        // Both arrays grow together, and only for a good entry, so equal indexes still belong
        // together after a skip. If entry 1 of 0 to 2 is bad, entry 2 lands at index 1 in both.
        loaded.keyData.push_back(id);
        loaded.valueData.push_back(std::move(settings));
    }
    // Called once both arrays are complete, and before size() is read for the report.
    loaded.OnAfterDeserialize();
    report.entries += static_cast<int>(loaded.size());
    ++report.lists;
    // A list is registered and counted even when all its entries were left out; only a fault in
    // the file's overall shape returns before this.
    _resources.Add(file.stem().string(), list);
}

// Both comparisons are case-sensitive. "SoundDesigns_ui.json" passes, while
// "SoundDesigns.json.bak" fails because its extension is ".bak".
bool IsJsonWithPrefix(const std::filesystem::path& file, std::string_view prefix)
{
    return file.extension() == ".json" && file.filename().string().starts_with(prefix);
}

} // namespace

// Registration, the duplicate check and the lookup for list elements all build their key here, so
// the form can change in one place: "door" gives "AudioClips/door".
std::string ClipResourceName(std::string_view clipName)
{
    return fmt::format("AudioClips/{}", clipName);
}

SoundLibraryReport LoadSoundLibrary(const std::filesystem::path& folder, platform::Resources& resources,
                                    platform::Log& log, const SoundLibrarySettings& settings)
{
    Loader loader(resources, log, settings);
    // By name alone: nothing is followed or looked into here, so a link that loops or an entry
    // that can't be looked at costs the walk nothing; the read of a library file tells its fault.
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error_code forms report a failure through error instead of throwing. The loop also stops
    // when a step fails midway.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (IsJsonWithPrefix(file, kDesignsPrefix) || IsJsonWithPrefix(file, kListPrefix)) files.push_back(file);
    }
    if (error) {
        loader.Problem(folder, fmt::format("the sound library folder can't be read ({})", error.message()));
        // Paths collected before the failure are dropped, so no clip or list is loaded from a
        // partly read folder.
        return loader.report;
    }
    // Directory order is unspecified, yet order decides which of two clips with one name is kept
    // and which clips fit the budget. The comparison is textual: "SoundDesigns10.json" comes
    // before "SoundDesigns2.json".
    std::sort(files.begin(), files.end());
    // Designs first: the lists refer to their clips.
    for (const auto& file : files) {
        if (IsJsonWithPrefix(file, kDesignsPrefix)) loader.LoadDesigns(file);
    }
    for (const auto& file : files) {
        if (IsJsonWithPrefix(file, kListPrefix)) loader.LoadList(file);
    }
    return loader.report;
}

} // namespace Tovrin
