#pragma once
// The sound library's data files, read into the engine's resources.
//   SoundLibrarySettings - the memory the library's clips may take together
//   SoundLibraryReport - what a load registered and how many problems it logged
//   LoadSoundLibrary   - reads a folder's sound designs and library lists, synthesises every
//                        clip and registers the clips (AudioClip) and the lists (IdToSfxList)
//   ClipResourceName   - the resource name a clip is registered under
//
// Files of the folder (JSON), each kind in file-name order, designs first; others are ignored:
//   SoundDesigns*.json  {"sounds": [SoundDesign, ...], "tracks": [TrackDesign, ...]}
//                       (ClipSynthesis.h); each design becomes a clip of its name
//   IdToSfxList*.json   {"_idToSfxDictionary": {"keyData": [id, ...], "valueData": [SfxClipSettings, ...]}}
//                       (SfxClipSettings.h); an element names its clip in "_audioClip"
// A list is registered under its file's stem, so the lists load, and win duplicate ids, in
// file-name order (SFXManager.h).
//
// Problems never stop a load. Each is one error line that names the file and the design or
// entry, "Tovrin -> SFX -> FILE: entry "ID": WHAT", and leaves out only that design or entry (a
// file that can't be read or parsed: the whole file; "FILE: not JSON: WHAT at line L, column C").
// An entry whose element names a clip that is not registered is a problem too.
// A file that is not a regular file (a folder, a device, a link that loops) or is larger than
// 16 MB is not read: "FILE: is a folder, not a file", "FILE: can't be opened: WHY", ...
//
// Memory: each clip's samples are weighed before it is synthesised; a design whose clip would
// take the library past its budget is a problem ("... more than the N MB left of the library's
// M MB; left out"), as is one whose memory can't be had, and designs after it still load. A
// file whose JSON needs more memory than there is: "FILE: not enough memory to read it; left out".

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {
class Log;
class Resources;
} // namespace platform

namespace Tovrin {

struct SoundLibrarySettings {
    // Bytes of samples (4 a sample) for all clips together. The game's own library takes about
    // 3.5 MB; 256 MB leaves room for a dozen two-minute tracks (21 MB each) on top.
    size_t memoryBudget = size_t{256} << 20;
};

struct SoundLibraryReport {
    int clips = 0;    // synthesised and registered
    int lists = 0;    // registered
    int entries = 0;  // in the registered lists
    int problems = 0; // error lines written
    size_t sampleBytes = 0; // the registered clips' samples
};

SoundLibraryReport LoadSoundLibrary(const std::filesystem::path& folder, platform::Resources& resources,
                                    platform::Log& log, const SoundLibrarySettings& settings = {});

// "AudioClips/" followed by the clip's name.
std::string ClipResourceName(std::string_view clipName);

} // namespace Tovrin
