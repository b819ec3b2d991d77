/*
 * Builds a pool from copies of one template stream and hands out builders over the pooled streams.
 * Init must run first, since it stores the pool that GetStreamBuilder draws from. Without a pool
 * or a stream, the builder comes back empty.
 */
#include "framework/audio/AudioStreamManager.h"

#include <limits>

#include "audio/AudioSource.h"
#include "core/SceneObject.h"
#include "core/World.h"

namespace Tovrin {

void AudioStreamManager::Init()
{
    platform::SceneObject* prefab = GetWorld().CreateRootNow("AudioStream_Prefab");
    auto* source = prefab->AddComponent<platform::AudioSource>();
    AudioStream::CreateFromSource(*source);
    // Flat sound, heard alike at any distance.
    source->spatialBlend = 0.0f;
    source->maxDistance = std::numeric_limits<float>::max();
    source->minDistance = -std::numeric_limits<float>::max();
    Pooling::Pool* pool = Pooling::Pool::Create(*prefab, kPreparedStreams, "Pool_AudioStreams");
    _audioStreamPool = pool;
    pool->Owner().MarkPersistent();
    prefab->MarkPersistent();
}

AudioStream::Builder AudioStreamManager::GetStreamBuilder()
{
    Pooling::Pool* pool = StreamPool();
    AudioStream* stream = pool ? pool->Get<AudioStream>() : nullptr;
    AudioStream::Builder builder(stream);
    if (stream) {
        platform::Ref<Pooling::Pool> home = pool;
        platform::Ref<platform::SceneObject> object = &stream->Owner();
        // Added after the builder's reset, which clears callbacks, and before the caller can add
        // any, so the return runs first. Either Ref may be gone by then.
        stream->SetOnComplete([home, object] {
            if (home && object) home->Return(object.Get());
        });
    }
    return builder;
}

} // namespace Tovrin
