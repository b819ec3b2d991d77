#include "framework/sfx/MusicPlayer.h"

#include "framework/sfx/SFXManager.h"

namespace Tovrin {

AudioStream* MusicPlayer::Stream() const
{
    return _stream.Get();
}

void MusicPlayer::OnFirstFrame()
{
    auto* stream = dynamic_cast<AudioStream*>(SFXManager::Instance()->Play(_musicId, true));
    _stream = stream;
    if (!stream) return;
    platform::Ref<MusicPlayer> self = this;
    stream->SetOnComplete([self] {
        if (MusicPlayer* player = self.Get()) player->_stream.Reset();
    });
}

void MusicPlayer::OnDestroyed()
{
    // A stream going with the world at the same time is left to go by itself.
    AudioStream* stream = Stream();
    if (stream && !stream->Owner().IsDestroyed()) stream->Stop();
    _stream.Reset();
}

} // namespace Tovrin
