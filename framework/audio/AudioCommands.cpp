/*
 * Adds a scenario command that compares the number of playing streams with an expected one. The
 * arguments are parsed once, when the step is built, so a bad count fails there; the returned step
 * keeps only the number and counts the streams afresh each time it runs.
 */
#include "framework/audio/AudioCommands.h"

#include <string>
#include <vector>

#include "audio/AudioSource.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "engine/Engine.h"
#include "framework/audio/AudioStream.h"
#include "scenario/Scenario.h"

namespace Tovrin {

namespace {

// Streams anywhere in the world, pooled or not; only active ones can play.
size_t PlayingStreams(platform::World& world)
{
    size_t playing = 0;
    for (const platform::SceneObject* root : world.Roots()) {
        for (const AudioStream* stream : root->GetComponentsInChildren<AudioStream>()) {
            const platform::AudioSource* source = stream->Source();
            // A stream without a source counts as silent.
            if (source && source->IsPlaying()) ++playing;
        }
    }
    return playing;
}

} // namespace

void AddAudioCommands(platform::ScenarioCommands& commands)
{
    commands.Add("expect playing", "expect playing N", [](const std::vector<std::string>& args) -> platform::ScenarioStep {
        platform::ExpectArgumentCount(args, 1);
        const int expected = platform::ParseIntArgument(args[0]);
        // Rejected before the cast to size_t below, where -1 would become a huge count.
        if (expected < 0) throw platform::ScenarioSyntaxError("N must not be negative");
        return [expected](platform::ScenarioContext& c) {
            const size_t playing = PlayingStreams(c.GetEngine().GetWorld());
            return playing == static_cast<size_t>(expected) ? platform::CheckResult::Held()
                                                             : platform::CheckResult::Failed(std::to_string(playing));
        };
    });
}

} // namespace Tovrin
