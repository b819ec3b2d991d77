/*
 * Sets up a pooled stream from a library entry: one element is picked at random, and its volume
 * and pitch are used alone or multiplied by the entry's own. Fixed values use no random draw, so
 * the number of draws per play depends on the flags.
 */
#include "framework/sfx/SfxClipSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/RunningEngine.h"
#include "random/Random.h"

namespace Tovrin {

namespace {

// Settings records have no world at hand: the running engine's one random source.
platform::Random& RandomSource()
{
    return platform::EngineRandom();
}

bool IsBlank(const std::string& text)
{
    // An empty text counts as blank, since all_of is true for no characters. The unsigned char
    // parameter keeps isspace defined for bytes above 127.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

float SfxVolumePitch::DrawVolume() const
{
    return _useRandomVolume ? RandomSource().Range(_minMaxVolume.x, _minMaxVolume.y) : _volume;
}

float SfxVolumePitch::DrawPitch() const
{
    return _useRandomPitch ? RandomSource().Range(_minMaxPitch.x, _minMaxPitch.y) : _pitch;
}

float SfxElement::GetVolume() const
{
    return _advancedSettings ? DrawVolume() : 1.0f;
}

float SfxElement::GetPitch() const
{
    return _advancedSettings ? DrawPitch() : 1.0f;
}

bool SfxClipSettings::IsValidSingletone() const
{
    return _singletone && !IsBlank(Id());
}

bool SfxClipSettings::IsInvalidSingletone() const
{
    return _singletone && IsBlank(Id());
}

std::optional<AudioStream::Builder> SfxClipSettings::GetStreamBuilder() const
{
    // Checked before a stream is taken, so an empty entry never touches the pool.
    if (_sfxElements.empty()) return std::nullopt;
    AudioStream::Builder builder = AudioStream::GetBuilder();
    // Relies on Range leaving out its upper bound: three elements give Range(0, 3), so picks 0 to
    // 2.
    const int pick = RandomSource().Range(0, static_cast<int>(_sfxElements.size()));
    const SfxElement& element = _sfxElements[static_cast<size_t>(pick)];
    builder.SetClip(element.GetAudioClip());
    // This path sets no id, group or loop on the builder, whatever the entry stores for them.
    if (!_advancedSettings) {
        builder.SetVolume(element.GetVolume());
        builder.SetPitch(element.GetPitch());
        return builder;
    }
    builder.SetID(Id());
    // The entry's draw comes before the element's, in both cases.
    const float volume = DrawVolume();
    // An entry volume of 0.5 and an element volume of 0.8 give 0.4. The entry's draw sits in a
    // local because C++ does not fix the order in which operands of * are evaluated.
    builder.SetVolume(volume * element.GetVolume());
    const float pitch = DrawPitch();
    builder.SetPitch(pitch * element.GetPitch());
    IAudioGroupManager* groups = AudioGroupManager::Instance();
    builder.SetGroup(_useCustomGroup ? groups->GetGroup(_customGroup) : groups->DefaultGroup());
    builder.SetLoop(_isLoop);
    builder.SetOverrideGroupFlags(_overrideAudioGroupSettings);
    return builder;
}

} // namespace Tovrin
