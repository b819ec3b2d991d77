// Clip synthesis: lengths, oscillator shapes and pitch, sweeps, envelopes, noise, clamping,
// determinism, note lists, seamless tracks, and the checks that keep bad designs out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/sfx/ClipSynthesis.h"

namespace Tovrin::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A float copy of the rate, so that seconds times rate stays in float arithmetic.
constexpr float kRate = static_cast<float>(kSampleRate);

// One steady tone: no envelope shaping (full level at once, held, no release).
ToneDesign Steady(const char* wave, float frequency, float seconds)
{
    // Fields not set here keep their defaults, and the tests then change only what they are about.
    ToneDesign tone;
    tone.wave = wave;
    tone.frequency = frequency;
    tone.length = seconds;
    tone.attack = tone.decay = tone.release = 0.0f;
    // With no attack or decay, the level stays at full for the whole length.
    tone.sustain = 1.0f;
    return tone;
}

// The name is more than a label: it seeds the noise, so two sounds with equal tones but different
// names can differ in their samples.
SoundDesign Sound(std::vector<ToneDesign> tones, const char* name = "test")
{
    SoundDesign design;
    design.name = name;
    design.tones = std::move(tones);
    return design;
}

// Upward zero crossings in [from, to) samples.
int RisingCrossings(const std::vector<float>& s, size_t from, size_t to)
{
    int count = 0;
    // Starts at 1 at the earliest because each step looks at the sample before. A sample of
    // exactly zero counts as the upper side, so -0.1, 0, 0.1 is one crossing. A wave that starts
    // at zero has no crossing at its first sample, which is one reason the tests allow a small
    // tolerance.
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, s.size()); ++i) count += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return count;
}

float Peak(const std::vector<float>& s, size_t from, size_t to)
{
    // An empty range gives 0, the same as silence.
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

// --- Sounds ----------------------------------------------------------------------------------

TEST(SoundSynthesisTest, ASoundLastsUntilItsLastToneHasBeenReleased)
{
    ToneDesign early = Steady("sine", 440.0f, 0.1f);
    early.release = 0.05f;
    ToneDesign late = Steady("sine", 880.0f, 0.2f);
    late.start = 0.3f;
    late.release = 0.1f;
    // The release is added after the length. The late tone ends at 0.3 + 0.2 + 0.1 = 0.6 s and the
    // early one at 0.1 + 0.05 = 0.15 s, so the late one decides, rounded up to a whole sample.
    EXPECT_EQ(Synthesize(Sound({early, late})).size(), static_cast<size_t>(std::ceil(0.6f * kRate)));
}

TEST(SoundSynthesisTest, EachShapeSoundsAtItsFrequencyAndGain)
{
    for (const char* wave : {"sine", "square", "triangle", "saw"}) {
        SCOPED_TRACE(wave);
        ToneDesign tone = Steady(wave, 441.0f, 1.0f); // 100 samples a period
        tone.gain = 0.5f;
        const std::vector<float> s = Synthesize(Sound({tone}));
        // One rising crossing per period, so 441 in one second, whatever the shape.
        EXPECT_NEAR(RisingCrossings(s, 0, s.size()), 441, 2);
        EXPECT_NEAR(Peak(s, 0, s.size()), 0.5f, 0.02f);
    }
}

TEST(SoundSynthesisTest, ASweepGlidesFromTheFrequencyToItsEnd)
{
    ToneDesign tone = Steady("sine", 200.0f, 1.0f);
    tone.sweepTo = 800.0f;
    const std::vector<float> s = Synthesize(Sound({tone}));
    const size_t tenth = static_cast<size_t>(kRate / 10);
    // The expected counts come from a glide by equal ratios, 200 * 4^t Hz. Over the first tenth
    // that averages about 214 Hz, or 21 periods in 0.1 s; over the last tenth it averages about
    // 750 Hz, or 75 periods.
    EXPECT_NEAR(RisingCrossings(s, 0, tenth), 21, 3) << "about 214 Hz over the first tenth";
    EXPECT_NEAR(RisingCrossings(s, s.size() - tenth, s.size()), 75, 3) << "about 750 Hz over the last tenth";
}

TEST(SoundSynthesisTest, TheEnvelopeRisesDecaysHoldsAndReleasesToSilence)
{
    // The resulting timeline is attack 0 to 0.1 s, decay to 0.2 s, hold until the length ends at
    // 0.4 s, then release to 0.6 s.
    ToneDesign tone = Steady("square", 441.0f, 0.4f); // a square shows the level directly
    tone.attack = 0.1f;
    tone.decay = 0.1f;
    tone.sustain = 0.5f;
    tone.release = 0.2f;
    const std::vector<float> s = Synthesize(Sound({tone}));
    const auto levelAt = [&](float seconds) {
        const size_t at = static_cast<size_t>(seconds * kRate);
        // The window is one period of 100 samples. Its peak on a slope lies slightly above the
        // level at the centre: 50 samples up the attack add about 0.011, which the 0.02 tolerance
        // covers. The subtraction is unsigned, so the time asked for must be at least 50 samples
        // in.
        return Peak(s, at - 50, at + 50); // the period around it
    };
    EXPECT_NEAR(levelAt(0.05f), 0.5f, 0.02f) << "half way up the attack";
    EXPECT_NEAR(levelAt(0.1f), 1.0f, 0.02f);
    EXPECT_NEAR(levelAt(0.15f), 0.75f, 0.02f) << "half way down the decay";
    EXPECT_NEAR(levelAt(0.3f), 0.5f, 0.02f) << "held at the sustain level";
    // The release starts from the sustain level, so half way down is 0.25 and not 0.5.
    EXPECT_NEAR(levelAt(0.5f), 0.25f, 0.02f) << "half way through the release";
    EXPECT_LT(std::fabs(s.back()), 0.01f);
}

TEST(SoundSynthesisTest, NoiseReplacesTheToneByItsAmountAndIsTheSameForTheSameName)
{
    // Only the noise amount varies between calls with the same name, so differences in the count
    // come from the mix alone.
    const auto crossings = [](float noise, const char* name) {
        ToneDesign tone = Steady("sine", 441.0f, 0.2f);
        tone.noise = noise;
        const std::vector<float> s = Synthesize(Sound({tone}, name));
        return RisingCrossings(s, 0, s.size());
    };
    ToneDesign hiss = Steady("sine", 441.0f, 0.2f);
    hiss.noise = 1.0f;
    const std::vector<float> a = Synthesize(Sound({hiss}, "hiss"));
    // Compared sample by sample, without tolerance: the noise must repeat exactly.
    EXPECT_EQ(a, Synthesize(Sound({hiss}, "hiss")));
    EXPECT_NE(a, Synthesize(Sound({hiss}, "other hiss"))) << "the name seeds the noise";
    EXPECT_GT(Peak(a, 0, a.size()), 0.5f);

    // 441 Hz over 0.2 s is 88.2 periods.
    EXPECT_NEAR(crossings(0.0f, "hiss"), 88, 1) << "the tone alone";
    EXPECT_GT(crossings(1.0f, "hiss"), 1000) << "white noise crosses far more often";
    // A half mix must land strictly between the two extremes, so the amount blends tone and noise
    // and does not act as a switch.
    EXPECT_GT(crossings(0.5f, "hiss"), crossings(0.0f, "hiss"));
    EXPECT_LT(crossings(0.5f, "hiss"), crossings(1.0f, "hiss"));
}

TEST(SoundSynthesisTest, TheMixIsClampedToFullScale)
{
    ToneDesign loud = Steady("square", 441.0f, 0.1f);
    loud.gain = 3.0f;
    // Two equal tones in phase at gain 3 would add up to 6 without the clamp.
    const std::vector<float> s = Synthesize(Sound({loud, loud}));
    EXPECT_FLOAT_EQ(Peak(s, 0, s.size()), 1.0f);
}

// --- Notes and tracks ------------------------------------------------------------------------

TEST(SoundSynthesisTest, NoteNamesGiveEqualTemperedFrequencies)
{
    struct Case {
        const char* name;
        float frequency;
    };
    // The good names follow from A4 = 440 Hz: C4 is nine semitones lower, 440 * 2^(-9/12) =
    // 261.626, and Bb4 is one higher, 466.164. The bad ones must give 0: an unknown letter, an
    // octave out of range, a missing octave, a lower-case letter and a two-digit octave.
    const Case cases[] = {
        {"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.626f}, {"F#3", 184.997f}, {"Bb4", 466.164f}, {"C0", 16.352f},
        {"H4", 0.0f},   {"C9", 0.0f},   {"C", 0.0f},      {"c4", 0.0f},      {"C#", 0.0f},      {"C44", 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(NoteFrequency(c.name), c.frequency, 0.01f) << c.name;
}

TEST(SoundSynthesisTest, NoteListsReadNamesRestsAndBeats_AndNameTheFirstBadWord)
{
    std::vector<Note> notes;
    // Words may be separated by any mix of spaces, tabs and newlines. A word without a colon lasts
    // one beat, and "-" is a rest, stored as a note of frequency 0.
    ASSERT_TRUE(ParseNotes("  A4 -:2\tC5:0.5\n", notes));
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_FLOAT_EQ(notes[0].frequency, 440.0f);
    EXPECT_FLOAT_EQ(notes[0].beats, 1.0f);
    EXPECT_FLOAT_EQ(notes[1].frequency, 0.0f);
    EXPECT_FLOAT_EQ(notes[1].beats, 2.0f);
    EXPECT_FLOAT_EQ(notes[2].beats, 0.5f);

    // The first word is good in every list, so the problem has to name the second. The durations
    // cover zero, negative, non-numeric, trailing text, missing and too long; 65 is refused here,
    // while a track test below uses 64.
    for (const char* bad : {"A4 X4", "A4 C5:0", "A4 C5:-1", "A4 C5:two", "A4 C5:1x", "A4 C5:", "A4 C5:65"}) {
        std::string problem;
        EXPECT_FALSE(ParseNotes(bad, notes, &problem)) << bad;
        // Dropping the first three characters, "A4 ", leaves the bad word itself.
        EXPECT_THAT(problem, HasSubstr(std::string(bad).substr(3))) << bad;
    }
}

// Makes one voice per note list, with the other voice fields at their defaults. At the default
// tempo of 120 a beat lasts half a second.
TrackDesign Track(std::vector<std::string> notes, float tempo = 120.0f)
{
    TrackDesign track;
    track.name = "track";
    track.tempo = tempo;
    for (std::string& list : notes) {
        VoiceDesign voice;
        voice.notes = std::move(list);
        track.voices.push_back(voice);
    }
    return track;
}

TEST(SoundSynthesisTest, ATrackLastsItsLongestVoiceAndEndsInSilenceSoItLoopsWithoutASeam)
{
    // The first voice has 1 + 1 + 1 + 2 = 5 beats and the second 2 + 2 + 2 = 6, so the second sets
    // the length: 6 * 60 / 120 = 3 s.
    const std::vector<float> s = Synthesize(Track({"C4 E4 G4 C5:2", "C3:2 G2:2 C3:2"}, 120.0f));
    EXPECT_EQ(s.size(), static_cast<size_t>(3.0f * kRate)) << "six beats at 120 a minute";
    // A loop jumps from the last sample to the first, so both ends must be near zero or the join
    // would click.
    EXPECT_LT(std::fabs(s.front()), 1e-6f);
    EXPECT_LT(Peak(s, s.size() - 20, s.size()), 0.01f) << "every note is released within its beats";
    EXPECT_GT(Peak(s, 0, s.size()), 0.3f);
}

TEST(SoundSynthesisTest, ARestIsSilentAndTheNotesAroundItSoundAtTheirPitch)
{
    TrackDesign track = Track({"A4 - A5"});
    // A sine crosses upwards once per period, so the crossings can be read as pitch.
    track.voices[0].wave = "sine";
    const std::vector<float> s = Synthesize(track);
    const size_t beat = static_cast<size_t>(0.5f * kRate);
    // Half a second of 440 Hz is 220 periods, and of 880 Hz below, 440.
    EXPECT_NEAR(RisingCrossings(s, 0, beat), 220, 4);
    // Ten samples are left out at each side so that rounding of the beat borders cannot let a
    // neighbouring note in. Inside, the rest must be exactly zero.
    EXPECT_EQ(Peak(s, beat + 10, 2 * beat - 10), 0.0f);
    EXPECT_NEAR(RisingCrossings(s, 2 * beat, 3 * beat), 440, 4);
}

TEST(SoundSynthesisTest, TheSameDesignAlwaysGivesTheSameSamples)
{
    TrackDesign track = Track({"C4 E4:0.5 G4:0.5", "C2:2"});
    // Noise in one voice makes the comparison cover the random part of a track too.
    track.voices[1].noise = 0.3f;
    EXPECT_EQ(Synthesize(track), Synthesize(track));
}

// --- Checks ----------------------------------------------------------------------------------

TEST(SoundSynthesisTest, AGoodDesignHasNoProblems)
{
    EXPECT_THAT(DesignProblems(Sound({Steady("saw", 300.0f, 0.2f)})), IsEmpty());
    EXPECT_THAT(DesignProblems(Track({"C4 D4 E4"})), IsEmpty());
}

TEST(SoundSynthesisTest, EachBadFieldOfASoundIsReportedByItsPath)
{
    struct Case {
        const char* problem;
        void (*spoil)(SoundDesign&);
    };
    // Most cases spoil the second tone, so the path must carry the right index and not simply the
    // first. In the last one the tone would end at 20 + 0.1 s, beyond the 10 s limit.
    const Case cases[] = {
        {"name: must not be empty", [](SoundDesign& d) { d.name.clear(); }},
        {"gain: must not be negative", [](SoundDesign& d) { d.gain = -1.0f; }},
        {"tones: a sound needs at least one tone", [](SoundDesign& d) { d.tones.clear(); }},
        {"tones[1].wave: \"pulse\" is not", [](SoundDesign& d) { d.tones[1].wave = "pulse"; }},
        {"tones[1].frequency: must lie in [20, 20000]", [](SoundDesign& d) { d.tones[1].frequency = 0.0f; }},
        {"tones[1].sweepTo: must lie in [20, 20000]", [](SoundDesign& d) { d.tones[1].sweepTo = 30000.0f; }},
        {"tones[1].noise: must lie in [0, 1]", [](SoundDesign& d) { d.tones[1].noise = 2.0f; }},
        {"tones[1].sustain: must lie in [0, 1]", [](SoundDesign& d) { d.tones[1].sustain = -0.1f; }},
        {"tones[1].start: must not be negative", [](SoundDesign& d) { d.tones[1].start = -1.0f; }},
        {"tones[1].release: must not be negative", [](SoundDesign& d) { d.tones[1].release = -1.0f; }},
        {"tones: the sound must last more than 0 and at most 10 s", [](SoundDesign& d) { d.tones[1].start = 20.0f; }},
    };
    for (const Case& c : cases) {
        // A fresh valid design for each case, so no damage carries over to the next.
        SoundDesign design = Sound({Steady("sine", 440.0f, 0.1f), Steady("sine", 660.0f, 0.1f)});
        c.spoil(design);
        const std::vector<std::string> problems = DesignProblems(design);
        // Exactly one problem: a bad field must not set off follow-up reports, such as a length
        // complaint when there are no tones.
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        EXPECT_THAT(problems[0], HasSubstr(c.problem));
    }
}

TEST(SoundSynthesisTest, EachBadFieldOfATrackIsReportedByItsPath)
{
    struct Case {
        const char* problem;
        void (*spoil)(TrackDesign&);
    };
    // "Sine" is refused because wave names are case-sensitive. Notes of a single space parse as an
    // empty list, so that track fails on its length and not on its notes. In the last case 64
    // beats at 20 a minute last 192 s, over the limit of 120.
    const Case cases[] = {
        {"tempo: must lie in [20, 400]", [](TrackDesign& d) { d.tempo = 0.0f; }},
        {"voices: a track needs at least one voice", [](TrackDesign& d) { d.voices.clear(); }},
        {"voices[1].wave:", [](TrackDesign& d) { d.voices[1].wave = "Sine"; }},
        {"voices[1].notes: \"Q4\" is not a note", [](TrackDesign& d) { d.voices[1].notes = "C4 Q4"; }},
        {"voices: the track must last more than 0", [](TrackDesign& d) { d.voices[0].notes = d.voices[1].notes = " "; }},
        {"voices: the track must last more than 0 and at most 120 s", [](TrackDesign& d) { d.tempo = 20.0f; d.voices[1].notes = "C4:64"; }},
    };
    for (const Case& c : cases) {
        // Both voices are valid and one beat long, so only the spoilt field can cause a report.
        TrackDesign design = Track({"C4", "E4"});
        c.spoil(design);
        const std::vector<std::string> problems = DesignProblems(design);
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        EXPECT_THAT(problems[0], HasSubstr(c.problem));
    }
}

} // namespace
} // namespace Tovrin::testing
