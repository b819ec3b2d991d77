#pragma once
// The pool of reusable streams.
//   IAudioStreamManager - builders over pooled streams
//   AudioStreamManager  - the service manager: a template stream "AudioStream_Prefab" (2D, never
//                         played) and the pool "Pool_AudioStreams" of its copies, both kept
//                         across scene loads
//
// Ten copies are prepared at start, so the first sounds make no objects; when every copy is busy
// the pool makes one more, and it never shrinks. A stream goes back to the pool as it completes,
// before the caller's completion callbacks run.

#include "core/Component.h"
#include "core/Object.h"
#include "framework/audio/AudioStream.h"
#include "framework/pooling/Pool.h"
#include "framework/services/ServiceSlot.h"

namespace Tovrin {

class IAudioStreamManager {
public:
    virtual ~IAudioStreamManager() = default;
    // A builder over a stream from the pool (reset), whose first completion callback returns it.
    virtual AudioStream::Builder GetStreamBuilder() = 0;
};

class AudioStreamManager final : public platform::ComponentOf<AudioStreamManager>, public IAudioStreamManager {
public:
    static constexpr int kPreparedStreams = 10;

    static IAudioStreamManager* Instance() { return Slot::Get("AudioStreamManager"); }
    // The registered manager, or nullptr; never creates one.
    static IAudioStreamManager* Peek() { return Slot::Peek(); }
    static void SetInstance(IAudioStreamManager* manager) { Slot::Set(manager); }

    AudioStream::Builder GetStreamBuilder() override;
    Pooling::Pool* StreamPool() const { return _audioStreamPool.Get(); }

    // Makes the template stream and the pool of its copies.
    void Init();

protected:
    void OnCreated() override
    {
        if (Slot::Register(*this, DuplicateHandling::Destroy)) Init();
    }
    void OnDestroyed() override { Slot::Unregister(*this); }

private:
    using Slot = ServiceSlot<AudioStreamManager, IAudioStreamManager>;

    platform::Ref<Pooling::Pool> _audioStreamPool;
};

} // namespace Tovrin
