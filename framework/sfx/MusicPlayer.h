#pragma once
// A scene's background music.
//   MusicPlayer - plays a sound-effect id (a looping entry in the music group, as the library
//                 sets it) on its first frame, and stops that sound when it goes
//
// The sound is started through SFXManager like every other, so the library entry decides the
// clip, loop, group and volume, and a single-instance entry replaces music still playing.

#include <string>

#include "core/Component.h"
#include "core/Object.h"
#include "framework/audio/AudioStream.h"

namespace Tovrin {

class MusicPlayer final : public platform::ComponentOf<MusicPlayer> {
public:
    // --- Configuration ---
    std::string _musicId = "ZooMusic";

    // The stream playing the music; nullptr before the first frame and once it has completed.
    AudioStream* Stream() const;

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    platform::Ref<AudioStream> _stream; // let go when the music completes: the pool reuses the stream
};

} // namespace Tovrin
