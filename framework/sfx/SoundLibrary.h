#pragma once
// The sound library's data files, read into the engine's resources.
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

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {
class Log;
class Resources;
} // namespace platform

namespace Tovrin {

struct SoundLibraryReport {
    int clips = 0;    // synthesised and registered
    int lists = 0;    // registered
    int entries = 0;  // in the registered lists
    int problems = 0; // error lines written
};

SoundLibraryReport LoadSoundLibrary(const std::filesystem::path& folder, platform::Resources& resources,
                                    platform::Log& log);

// "AudioClips/" followed by the clip's name.
std::string ClipResourceName(std::string_view clipName);

} // namespace Tovrin
