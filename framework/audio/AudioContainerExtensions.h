#pragma once
// One-call changes of the settings layer of any container: a stream, a group or the settings
// manager. Each takes the container first and returns it, so calls chain; on none each logs the
// warning "Container not found." and returns nullptr. Clamping is the layer's
// (AudioSettingsLayer.h).
//   SetVolume, SetPitch, SetMute, SetPause
//   TweenVolume, TweenPitch   - start the layer's tween and hand it to the optional callback
//   StopVolumeTween, StopPitchTween

#include <concepts>
#include <functional>

#include "framework/audio/AudioSettingsLayer.h"
#include "tween/Tween.h"

namespace Tovrin::AudioContainerExtensions {

template <typename T>
concept Container = std::derived_from<T, IAudioSettingsContainer>;

using OnTween = std::function<void(platform::Tween&)>;

// Logs "Container not found.".
void ReportContainerNotFound();

// Applies `change` to the container's layer and returns the container; on none, reports it.
template <Container T, typename Change>
T* Apply(T* container, Change change)
{
    if (!container) {
        ReportContainerNotFound();
        return nullptr;
    }
    change(container->Settings());
    return container;
}

template <Container T>
T* SetVolume(T* container, float volume)
{
    return Apply(container, [&](AudioSettingsLayer& layer) { layer.SetVolume(volume); });
}

template <Container T>
T* SetPitch(T* container, float pitch)
{
    return Apply(container, [&](AudioSettingsLayer& layer) { layer.SetPitch(pitch); });
}

template <Container T>
T* SetMute(T* container, bool mute)
{
    return Apply(container, [&](AudioSettingsLayer& layer) { layer.SetMute(mute); });
}

template <Container T>
T* SetPause(T* container, bool pause)
{
    return Apply(container, [&](AudioSettingsLayer& layer) { layer.SetPause(pause); });
}

template <Container T>
T* TweenVolume(T* container, float volume, float duration, const OnTween& onTween = {})
{
    return Apply(container, [&](AudioSettingsLayer& layer) {
        platform::Tween tween = layer.TweenVolume(volume, duration);
        if (onTween) onTween(tween);
    });
}

template <Container T>
T* StopVolumeTween(T* container)
{
    return Apply(container, [](AudioSettingsLayer& layer) { layer.StopVolumeTween(); });
}

template <Container T>
T* TweenPitch(T* container, float pitch, float duration, const OnTween& onTween = {})
{
    return Apply(container, [&](AudioSettingsLayer& layer) {
        platform::Tween tween = layer.TweenPitch(pitch, duration);
        if (onTween) onTween(tween);
    });
}

template <Container T>
T* StopPitchTween(T* container)
{
    return Apply(container, [](AudioSettingsLayer& layer) { layer.StopPitchTween(); });
}

} // namespace Tovrin::AudioContainerExtensions
