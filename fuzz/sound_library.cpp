// The sound library (framework/sfx/SoundLibrary.h) on any pair of files: the input is a designs
// file, a NUL byte and a list file, written to a folder of this process's own and loaded from it
// as the game loads assets/audio.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "engine/Resources.h"
#include "framework/sfx/SoundLibrary.h"
#include "log/Log.h"

namespace {

void Write(const std::filesystem::path& file, std::string_view text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    fuzz::Require(out.good(), "the fuzzer's library file is written");
}

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = std::filesystem::temp_directory_path() / ("zoo-fuzz-sound-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input = fuzz::AsText(data, size);
    const size_t split = input.find('\0');
    Write(Folder() / "SoundDesigns.json", input.substr(0, split));
    Write(Folder() / "IdToSfxList_Fuzz.json", split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

    platform::Log log; // no sinks: the problems are counted, not printed
    platform::Resources resources;
    // A small budget keeps each run's synthesis short; the budget's own checks are reached sooner.
    const Tovrin::SoundLibrarySettings settings{.memoryBudget = size_t{1} << 20};
    const Tovrin::SoundLibraryReport report = Tovrin::LoadSoundLibrary(Folder(), resources, log, settings);
    fuzz::Require(report.sampleBytes <= settings.memoryBudget, "the library's clips stay within its budget");
    fuzz::Require(report.entries >= 0 && report.lists <= 1 && report.clips >= 0, "the report counts what was loaded");
    return 0;
}
