#pragma once
// One playing sound on the scene object of its audio source.
//   AudioStream             - drives its source from three settings layers (its own, its group's
//                             and the master layer) and runs its completion callbacks at the end
//   AudioStream::PlayOptions - the optional arguments of the one-call AudioStream::Play
//   AudioStream::Builder    - configures a fresh stream and plays it; one that is discarded
//                             unplayed gives a pooled stream back to its pool
//   AudioStreamExtensions   - the same few changes on any IAudioStream, tolerating none
//
// Combination (G counts only while the stream has a group and the matching override flag of
// OverrideGroupFlags is not set; the master layer M always counts):
//   volume = own x M x G,  pitch = own x M x G,  mute = own or M or G,  pause = own or M or G.
// Each change of any of the three layers recomputes the quantity it concerns. The pitch reaches
// the source only through pitch changes and the reset, so a stream keeps the pitch it had when it
// joined its group until one of the three pitches changes.
//
// Playing: a played stream belongs to a group (the default group unless one was set) and its
// source starts unless the combined pause holds; lifting the pause starts or resumes it. Every
// frame a stream that is not paused and whose source does not play completes: it runs its
// callbacks once, in registration order. A pooled stream's first callback takes it back to its
// pool, which resets it, so the caller's callbacks run on the reset stream (no id, no group).
// Callbacks registered while the callbacks run stay for the next completion: a sound played from
// a callback may get this very stream back from the pool.
//
// Reset (by every builder over an existing stream, and whenever the stream is switched off):
// no group, no id, own layer at its defaults, no callbacks, source without clip, loop off,
// pitch 1, no override flags; listening to its own and the master layer.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Component.h"
#include "core/Object.h"
#include "framework/audio/AudioGroup.h"
#include "framework/audio/AudioSettingsLayer.h"
#include "framework/audio/IAudioStream.h"
#include "framework/audio/OverrideAudioSettingsFlag.h"

namespace Tovrin {

class AudioStream final : public platform::ComponentOf<AudioStream>, public IAudioStream {
public:
    class Builder;
    using Callback = std::function<void()>;

    // Every option is absent unless set; designated initialisers name the ones wanted:
    // AudioStream::Play(clip, {.volume = 0.5f, .loop = true}).
    // (Every member has an initialiser, so naming only some of them draws no warning.)
    struct PlayOptions {
        platform::Ref<platform::AudioSource> source{}; // absent or gone: a stream from the pool
        std::optional<float> volume{};
        IAudioGroup* group = nullptr;
        std::optional<std::string> id{};
        std::optional<bool> loop{};
        std::optional<bool> mute{};
        std::optional<bool> pause{};
        std::optional<float> pitch{};
        std::optional<OverrideAudioSettingsFlag> overrideGroupFlags{};
        Callback onComplete{};
    };

    AudioStream() = default;
    // A copy of a template takes its id, its source (the copy's own) and its layer's values.
    AudioStream(const AudioStream& other);
    // Leaves its group and the master layer, also when it never got to run.
    ~AudioStream() override;

    // --- Making and playing streams ---
    // A new stream on the source's object, driving that source: not reset, in no group,
    // listening to nothing yet.
    static AudioStream* CreateFromSource(platform::AudioSource& source);
    // A builder over a new stream on the source's object (reset); each call adds a stream.
    static Builder GetBuilder(platform::AudioSource& source);
    // A builder over a stream from the stream manager's pool.
    static Builder GetBuilder();
    // Builds and plays in one call, applying the options given in the order declared; without
    // options the clip plays at the layer defaults in the default group.
    static IAudioStream* Play(std::shared_ptr<platform::AudioClip> clip, const PlayOptions& options);
    static IAudioStream* Play(std::shared_ptr<platform::AudioClip> clip);

    // --- Properties ---
    bool IsPaused() const { return _pause; } // the combined pause at its last update
    const std::string& ID() const override { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    bool Loop() const override;                    // the source's loop flag
    void SetLoop(bool loop);
    float Pitch() const;                           // the source's pitch itself, not the layer's
    void SetPitch(float pitch);
    std::shared_ptr<platform::AudioClip> Clip() const override; // the source's clip
    void SetClip(std::shared_ptr<platform::AudioClip> clip);
    AudioSettingsLayer& Settings() override { return _settings; }
    platform::AudioSource* Source() const override { return _source.Get(); }
    IAudioGroup* Group() const override { return _group; }
    OverrideAudioSettingsFlag OverrideGroupFlags() const override { return _overrideGroupFlags; }
    // Stores the flags and brings volume, mute and pause up to date.
    void SetOverrideGroupFlags(OverrideAudioSettingsFlag flags);

    // --- Operations ---
    void Play(); // starts the source without applying any settings
    void Stop(); // stops the source, then completes
    void SetOnComplete(Callback callback); // appended

protected:
    void OnCreated() override; // hands its layer its world's tweens
    void Update() override;
    void OnBecameDisabled() override;
    void OnDestroyed() override;

private:
    friend class AudioGroup; // tells its members when it goes

    struct Combined {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool mute = false;
        bool pause = false;
    };

    Combined Combine() const;
    // Volume, mute and pause to the source; starts (if active and enabled), pauses or resumes it.
    void InternalUpdate();
    // The same; without `mayStart` a source standing at 0 is left for the caller to start
    // (Builder::Play starts it once, itself).
    void ApplyCombined(bool mayStart);
    // Pauses the source, or starts it when it stands at 0 and `mayStart`, or resumes it.
    void ApplyPause(bool mayStart);
    bool SourcePlaying() const;

    // The four handlers, each listening to the own, the master and the group layer.
    void OnVolumeSetting(float);
    void OnPitchSetting(float);
    void OnMuteSetting(bool);
    void OnPauseSetting(bool);
    void Listen(AudioSettingsLayer& layer);   // at most one registration per handler
    void StopListening(AudioSettingsLayer& layer);
    void SubscribeSettings();                 // own and master layer
    void UnsubscribeSettings();

    void SetGroup(IAudioGroup* group);
    void ForgetGroup(const AudioGroup& group);
    void Reset();
    // Out of its group and off the master layer, without creating any manager.
    void Detach();
    void InvokeComplete();

    bool _pause = false;
    std::string _id;
    platform::Ref<platform::AudioSource> _source;
    AudioSettingsLayer _settings;
    IAudioGroup* _group = nullptr;
    OverrideAudioSettingsFlag _overrideGroupFlags = OverrideAudioSettingsFlag::None;
    std::vector<Callback> _onComplete;
};

class AudioStream::Builder {
public:
    // Takes the stream (it must be an AudioStream; any other gives an empty builder) and resets it.
    explicit Builder(IAudioStream* stream);
    // A new stream on the source's object, not reset: it listens to no layer, so the setters
    // change only its own layer until Play.
    explicit Builder(platform::AudioSource& source);
    Builder(Builder&& other) noexcept;
    Builder& operator=(Builder&& other) noexcept;
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    ~Builder() { Dispose(); } // a discarded builder disposes its stream

    // The stream being configured; nullptr once played or disposed.
    AudioStream* Stream() const { return _stream.Get(); }

    // --- Configuration (each returns the builder; nothing happens on an empty builder) ---
    Builder& SetClip(std::shared_ptr<platform::AudioClip> clip);
    Builder& SetGroup(IAudioGroup* group);
    Builder& SetID(std::string id);
    Builder& SetLoop(bool loop);
    Builder& SetVolume(float volume); // own layer, clamped to [0, 1]
    Builder& SetMute(bool mute);      // own layer
    Builder& SetPause(bool pause);    // own layer
    Builder& SetPitch(float pitch);   // own layer, at least 0
    Builder& SetOverrideGroupFlags(OverrideAudioSettingsFlag flags);
    Builder& SetOnComplete(Callback callback);

    // Joins the default group unless in one, listens to its own and the master layer, applies
    // the settings and starts the source unless paused; releases the stream and returns it.
    IAudioStream* Play();
    // An unplayed stream goes back to its pool, if it came from one; the builder lets it go.
    void Dispose();

private:
    platform::Ref<AudioStream> _stream;
};

// Changes on any stream; on none (or a stream that is not an AudioStream) each logs the warning
// "Stream not found." and does nothing else.
namespace AudioStreamExtensions {
IAudioStream* SetID(IAudioStream* stream, std::string id);
IAudioStream* SetOnComplete(IAudioStream* stream, AudioStream::Callback onComplete);
IAudioStream* SetOverrideGroupFlags(IAudioStream* stream, OverrideAudioSettingsFlag overrideSettingsFlag);
void Stop(IAudioStream* stream);
} // namespace AudioStreamExtensions

} // namespace Tovrin
