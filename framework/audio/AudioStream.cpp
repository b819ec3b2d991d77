/*
 * Drives one audio source from three layers of settings: the stream's own, its group's and the
 * master's. A builder prepares a stream and, on Play, gives it a group if it has none, subscribes
 * it to the layers and starts the source. From then on a change in one of those layers calls a
 * handler that combines the tiers again and writes the result to the source. Update watches for
 * the end of the sound and runs the completion callbacks. The layers and the group refer back to
 * the stream, so Detach has to run before it goes.
 */
#include "framework/audio/AudioStream.h"

#include <utility>

#include "audio/AudioSource.h"
#include "core/SceneObject.h"
#include "engine/RunningEngine.h"
#include "framework/audio/AudioGroupManager.h"
#include "framework/audio/AudioSettingsManager.h"
#include "framework/audio/AudioStreamManager.h"
#include "framework/pooling/PoolableElement.h"
#include "log/Log.h"

namespace Tovrin {

namespace {

// Looked up on each call rather than kept, because the registered manager can be replaced.
AudioSettingsLayer& MasterLayer()
{
    return AudioSettingsManager::Instance()->Settings();
}

// A free helper of the extensions, with no stream at hand: the running engine's log.
void ReportStreamNotFound()
{
    platform::EngineLog().Warning("Stream not found.");
}

} // namespace

// --- Making and playing ----------------------------------------------------------------------

AudioStream::AudioStream(const AudioStream& other)
    : ComponentOf(other), IAudioStream(other), _id(other._id), _source(other._source), _settings(other._settings)
{
}

// Detach may already have run from OnBecameDisabled or OnDestroyed; then there is no group left to
// leave.
AudioStream::~AudioStream()
{
    Detach();
}

AudioStream* AudioStream::CreateFromSource(platform::AudioSource& source)
{
    AudioStream* stream = source.Owner().AddComponent<AudioStream>();
    stream->_source = &source;
    return stream;
}

AudioStream::Builder AudioStream::GetBuilder(platform::AudioSource& source)
{
    return Builder(CreateFromSource(source));
}

AudioStream::Builder AudioStream::GetBuilder()
{
    return AudioStreamManager::Instance()->GetStreamBuilder();
}

IAudioStream* AudioStream::Play(std::shared_ptr<platform::AudioClip> clip, const PlayOptions& options)
{
    platform::AudioSource* source = options.source.Get();
    // Without a source in the options, the stream comes from the stream manager's builder.
    Builder builder = source ? GetBuilder(*source) : GetBuilder();
    builder.SetClip(std::move(clip));
    if (options.group) builder.SetGroup(options.group);
    // These tests ask whether an option was given, not what it holds, so a loop of false or a
    // volume of 0 is still applied.
    if (options.id) builder.SetID(*options.id);
    if (options.loop) builder.SetLoop(*options.loop);
    if (options.volume) builder.SetVolume(*options.volume);
    if (options.mute) builder.SetMute(*options.mute);
    if (options.pause) builder.SetPause(*options.pause);
    if (options.pitch) builder.SetPitch(*options.pitch);
    if (options.overrideGroupFlags) builder.SetOverrideGroupFlags(*options.overrideGroupFlags);
    if (options.onComplete) builder.SetOnComplete(options.onComplete);
    return builder.Play();
}

IAudioStream* AudioStream::Play(std::shared_ptr<platform::AudioClip> clip)
{
    return Play(std::move(clip), PlayOptions{});
}

// --- Properties ------------------------------------------------------------------------------

bool AudioStream::Loop() const
{
    const platform::AudioSource* source = Source();
    return source && source->loop;
}

void AudioStream::SetLoop(bool loop)
{
    if (platform::AudioSource* source = Source()) source->loop = loop;
}

// Reads the source, so this is the pitch in effect, not the value of the stream's own layer.
float AudioStream::Pitch() const
{
    const platform::AudioSource* source = Source();
    return source ? source->pitch : 1.0f;
}

// Writes the source directly and leaves the layers alone, so the next pitch change in a layer the
// stream listens to replaces it with the combined pitch.
void AudioStream::SetPitch(float pitch)
{
    if (platform::AudioSource* source = Source()) source->pitch = pitch;
}

std::shared_ptr<platform::AudioClip> AudioStream::Clip() const
{
    const platform::AudioSource* source = Source();
    return source ? source->clip : nullptr;
}

void AudioStream::SetClip(std::shared_ptr<platform::AudioClip> clip)
{
    if (platform::AudioSource* source = Source()) source->clip = std::move(clip);
}

void AudioStream::SetOverrideGroupFlags(OverrideAudioSettingsFlag flags)
{
    _overrideGroupFlags = flags;
    InternalUpdate();
}

// --- Operations ------------------------------------------------------------------------------

void AudioStream::Play()
{
    if (platform::AudioSource* source = Source()) source->Play();
}

void AudioStream::Stop()
{
    if (platform::AudioSource* source = Source()) source->Stop();
    // A stopped sound completes like one that played out. The callbacks are used up here, so
    // Update does not call them again.
    InvokeComplete();
}

void AudioStream::SetOnComplete(Callback callback)
{
    _onComplete.push_back(std::move(callback));
}

void AudioStream::OnCreated()
{
    // Copied streams need this too, as a copied layer carries no tweens.
    _settings.UseTweens(GetWorld().GetTweens());
}

void AudioStream::Update()
{
    // A paused source is not playing either, so without the first test a pause would count as the
    // end of the sound.
    if (!_pause && !SourcePlaying()) InvokeComplete();
}

void AudioStream::OnBecameDisabled()
{
    // Going with its object: only let go of others; a reset would reach for the managers.
    if (Owner().IsDestroyed()) {
        Detach();
        return;
    }
    // Disabled but still alive, so the stream is cleared for its next use. Its pending callbacks
    // are dropped, not called.
    Reset();
}

void AudioStream::OnDestroyed()
{
    Detach();
}

// --- Settings --------------------------------------------------------------------------------

AudioStream::Combined AudioStream::Combine() const
{
    // Volumes and pitches multiply, while mute and pause hold if one counted tier sets them. An
    // own volume of 0.8, a master of 0.5 and a group of 0.5 give 0.2; with the Volume override
    // flag set the group drops out and the result is 0.4.
    const AudioSettingsLayer& master = MasterLayer();
    Combined c;
    c.volume = _settings.Volume() * master.Volume();
    c.pitch = _settings.Pitch() * master.Pitch();
    c.mute = _settings.Mute() || master.Mute();
    c.pause = _settings.Pause() || master.Pause();
    if (!_group) return c;
    const AudioSettingsLayer& group = _group->Settings();
    // A set flag leaves the group out for that one setting; the master layer cannot be overridden.
    const auto counts = [&](OverrideAudioSettingsFlag flag) { return !HasFlag(_overrideGroupFlags, flag); };
    if (counts(OverrideAudioSettingsFlag::Volume)) c.volume *= group.Volume();
    if (counts(OverrideAudioSettingsFlag::Pitch)) c.pitch *= group.Pitch();
    if (counts(OverrideAudioSettingsFlag::Mute)) c.mute = c.mute || group.Mute();
    if (counts(OverrideAudioSettingsFlag::Pause)) c.pause = c.pause || group.Pause();
    return c;
}

void AudioStream::InternalUpdate()
{
    ApplyCombined(true);
}

void AudioStream::ApplyCombined(bool mayStart)
{
    platform::AudioSource* source = Source();
    const Combined c = Combine();
    // Stored even when there is no source, because Update and Builder::Play read it.
    _pause = c.pause;
    if (!source) return;
    source->volume = c.volume;
    source->mute = c.mute;
    // The active checks keep Reset from starting the source while its object is being disabled.
    ApplyPause(mayStart && IsActiveAndEnabled() && source->IsActiveAndEnabled());
}

void AudioStream::ApplyPause(bool mayStart)
{
    platform::AudioSource* source = Source();
    if (!source) return;
    // Three cases once the pause is known. A pause holds the source. A source at time 0 that is
    // not playing has nothing to resume, so it is started if the caller allows it. Otherwise it
    // resumes: one paused at 2.5 seconds goes on from there instead of starting over.
    if (_pause) {
        source->Pause();
    } else if (source->Time() <= 0.0f && !source->IsPlaying()) {
        if (mayStart) source->Play();
    } else {
        source->UnPause();
    }
}

bool AudioStream::SourcePlaying() const
{
    const platform::AudioSource* source = Source();
    return source && source->IsPlaying();
}

// The argument is the new value of one layer, while the source needs all tiers combined, so it is
// ignored. If the group drops to 0.5 with the own volume at 0.8 and the master at 1, the source
// gets 0.4.
void AudioStream::OnVolumeSetting(float)
{
    if (platform::AudioSource* source = Source()) source->volume = Combine().volume;
}

void AudioStream::OnPitchSetting(float)
{
    if (platform::AudioSource* source = Source()) source->pitch = Combine().pitch;
}

// Combined again for the same reason: unmuting one layer must not unmute the source while another
// tier is still muted.
void AudioStream::OnMuteSetting(bool)
{
    if (platform::AudioSource* source = Source()) source->mute = Combine().mute;
}

void AudioStream::OnPauseSetting(bool)
{
    // Updated first, since ApplyPause decides by this field.
    _pause = Combine().pause;
    // Idle pooled streams listen too; they hold no clip, so their start does nothing.
    ApplyPause(true);
}

// Events keep duplicates, and both Reset and Builder::Play subscribe the stream, so each handler
// is added only if it is not there yet; otherwise it would run twice per change.
void AudioStream::Listen(AudioSettingsLayer& layer)
{
    if (!layer.OnVolumeChanged().Contains(this, &AudioStream::OnVolumeSetting)) {
        layer.OnVolumeChanged().Add(this, &AudioStream::OnVolumeSetting);
    }
    if (!layer.OnPitchChanged().Contains(this, &AudioStream::OnPitchSetting)) {
        layer.OnPitchChanged().Add(this, &AudioStream::OnPitchSetting);
    }
    if (!layer.OnMute().Contains(this, &AudioStream::OnMuteSetting)) layer.OnMute().Add(this, &AudioStream::OnMuteSetting);
    if (!layer.OnPause().Contains(this, &AudioStream::OnPauseSetting)) {
        layer.OnPause().Add(this, &AudioStream::OnPauseSetting);
    }
}

// Has to mirror Listen handler by handler, or a layer the stream has left would go on changing its
// source.
void AudioStream::StopListening(AudioSettingsLayer& layer)
{
    layer.OnVolumeChanged().Remove(this, &AudioStream::OnVolumeSetting);
    layer.OnPitchChanged().Remove(this, &AudioStream::OnPitchSetting);
    layer.OnMute().Remove(this, &AudioStream::OnMuteSetting);
    layer.OnPause().Remove(this, &AudioStream::OnPauseSetting);
}

// The group's layer is not included: SetGroup adds and removes those handlers as the membership
// changes.
void AudioStream::SubscribeSettings()
{
    Listen(_settings);
    Listen(MasterLayer());
}

void AudioStream::UnsubscribeSettings()
{
    StopListening(_settings);
    // Peek, because this also runs during teardown, when the manager may be gone and must not be
    // created again.
    if (IAudioSettingsManager* manager = AudioSettingsManager::Peek()) StopListening(manager->Settings());
}

// --- Group, reset and completion -------------------------------------------------------------

void AudioStream::SetGroup(IAudioGroup* group)
{
    // The old group is left completely before the new one is joined, so the stream is never a
    // member of two. Null just leaves. Setting the same group again moves the stream to the end of
    // its joining order. The source is not updated here; Reset and Builder::Play do that
    // afterwards.
    if (_group) {
        StopListening(_group->Settings());
        _group->Remove(this);
    }
    _group = group;
    if (_group) {
        _group->Add(this);
        Listen(_group->Settings());
    }
}

// For a group that is going away: only the pointer is dropped, as the member list and the layer go
// with the group. The comparison leaves a stream alone that has since joined another group.
void AudioStream::ForgetGroup(const AudioGroup& group)
{
    if (_group == &group) _group = nullptr;
}

void AudioStream::Reset()
{
    // Unsubscribed first, so the events raised by resetting the layer do not reach the source one
    // by one; the update at the end applies the result in one go.
    UnsubscribeSettings();
    SetGroup(nullptr);
    _id.clear();
    _pause = false;
    _settings.Reset();
    // Dropped without a call, since a reset is not a completion.
    _onComplete.clear();
    if (platform::AudioSource* source = Source()) {
        source->loop = false;
        // Has to be gone before the closing update, which may start the source of an active stream
        // and must find nothing to play.
        source->clip = nullptr;
        source->pitch = 1.0f;
    }
    _overrideGroupFlags = OverrideAudioSettingsFlag::None;
    SubscribeSettings();
    InternalUpdate();
}

// Needs no manager to exist and leaves settings and source as they are, which is why the
// destruction paths use it instead of Reset.
void AudioStream::Detach()
{
    SetGroup(nullptr);
    UnsubscribeSettings();
}

void AudioStream::InvokeComplete()
{
    // Taken out before the calls, so callbacks a call registers (a sound it plays on this very
    // stream, fresh from the pool) stay for that sound's own completion.
    const std::vector<Callback> callbacks = std::exchange(_onComplete, {});
    for (const Callback& callback : callbacks) {
        // SetOnComplete stores whatever it is given, so an empty callback can be in the list.
        if (callback) callback();
    }
}

// --- Builder ---------------------------------------------------------------------------------

AudioStream::Builder::Builder(IAudioStream* stream) : _stream(dynamic_cast<AudioStream*>(stream))
{
    // Clears what an earlier use left, including the source's clip, loop and pitch, so a setting
    // the caller skips has its default. For null or another kind of stream the cast gives null;
    // the setters then do nothing and Play returns nullptr.
    if (AudioStream* target = Stream()) target->Reset();
}

// No reset here: the stream is new, and the source keeps the clip, loop and pitch it was set up
// with.
AudioStream::Builder::Builder(platform::AudioSource& source) : _stream(CreateFromSource(source)) {}

// Empties the other builder, so one stream is not played or disposed of by two.
AudioStream::Builder::Builder(Builder&& other) noexcept : _stream(std::exchange(other._stream, nullptr)) {}

AudioStream::Builder& AudioStream::Builder::operator=(Builder&& other) noexcept
{
    if (this != &other) {
        // The stream held so far was never played, so it goes back to its pool before the new one
        // takes its place.
        Dispose();
        _stream = std::exchange(other._stream, nullptr);
    }
    return *this;
}

// Like the setters below, returns the builder even when there is no stream, so a chain needs no
// checks.
AudioStream::Builder& AudioStream::Builder::SetClip(std::shared_ptr<platform::AudioClip> clip)
{
    if (AudioStream* stream = Stream()) stream->SetClip(std::move(clip));
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetGroup(IAudioGroup* group)
{
    if (AudioStream* stream = Stream()) stream->SetGroup(group);
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetID(std::string id)
{
    if (AudioStream* stream = Stream()) stream->SetID(std::move(id));
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetLoop(bool loop)
{
    if (AudioStream* stream = Stream()) stream->SetLoop(loop);
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetVolume(float volume)
{
    if (AudioStream* stream = Stream()) stream->_settings.SetVolume(volume);
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetMute(bool mute)
{
    if (AudioStream* stream = Stream()) stream->_settings.SetMute(mute);
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetPause(bool pause)
{
    if (AudioStream* stream = Stream()) stream->_settings.SetPause(pause);
    return *this;
}

// Goes through the stream's own layer, so it is clamped and combined with the other tiers, unlike
// AudioStream::SetPitch.
AudioStream::Builder& AudioStream::Builder::SetPitch(float pitch)
{
    if (AudioStream* stream = Stream()) stream->_settings.SetPitch(pitch);
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetOverrideGroupFlags(OverrideAudioSettingsFlag flags)
{
    if (AudioStream* stream = Stream()) stream->SetOverrideGroupFlags(flags);
    return *this;
}

AudioStream::Builder& AudioStream::Builder::SetOnComplete(Callback callback)
{
    if (AudioStream* stream = Stream()) stream->SetOnComplete(std::move(callback));
    return *this;
}

IAudioStream* AudioStream::Builder::Play()
{
    AudioStream* stream = Stream();
    if (!stream) return nullptr;
    // Let go before playing, so a later Dispose finds nothing and does not return a playing stream
    // to the pool.
    _stream.Reset();
    // The default group is chosen this late so that it applies only when the caller picked none.
    if (!stream->_group) stream->SetGroup(AudioGroupManager::Instance()->DefaultGroup());
    // A builder made straight from a source skipped Reset and its subscriptions; after a Reset
    // they are already there and Listen adds nothing.
    stream->SubscribeSettings();
    // The update must not start the source too: a second Play would restart it at once.
    stream->ApplyCombined(false);
    // The pause was combined one step earlier. A stream that begins paused is not started here;
    // when the pause lifts, OnPauseSetting finds it at time 0 and starts it.
    if (!stream->_pause) stream->Play();
    return stream;
}

void AudioStream::Builder::Dispose()
{
    AudioStream* stream = Stream();
    // Cleared before the return, so disposing twice returns the stream once.
    _stream.Reset();
    if (!stream) return;
    // A stream whose object has no such element did not come from a pool and stays where it is.
    if (auto* element = stream->Owner().GetComponent<Pooling::PoolableElement>()) element->Return();
}

// --- AudioStreamExtensions -------------------------------------------------------------------

namespace AudioStreamExtensions {

namespace {
// Null and streams of another kind end in the same warning and nullptr, so the helpers below test
// one pointer and return it for chaining.
AudioStream* Found(IAudioStream* stream)
{
    auto* found = dynamic_cast<AudioStream*>(stream);
    if (!found) ReportStreamNotFound();
    return found;
}
} // namespace

IAudioStream* SetID(IAudioStream* stream, std::string id)
{
    AudioStream* found = Found(stream);
    if (found) found->SetID(std::move(id));
    return found;
}

IAudioStream* SetOnComplete(IAudioStream* stream, AudioStream::Callback onComplete)
{
    AudioStream* found = Found(stream);
    if (found) found->SetOnComplete(std::move(onComplete));
    return found;
}

IAudioStream* SetOverrideGroupFlags(IAudioStream* stream, OverrideAudioSettingsFlag overrideSettingsFlag)
{
    AudioStream* found = Found(stream);
    if (found) found->SetOverrideGroupFlags(overrideSettingsFlag);
    return found;
}

void Stop(IAudioStream* stream)
{
    if (AudioStream* found = Found(stream)) found->Stop();
}

} // namespace AudioStreamExtensions

} // namespace Tovrin
