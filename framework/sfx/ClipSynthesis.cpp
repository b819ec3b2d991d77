/*
 * Turns sound and track designs into float samples at kSampleRate, and checks designs beforehand.
 * Synthesize sizes a silent buffer with SampleCount, turns each tone or sounding note into a
 * Partial and lets Render add it to the buffer; Clamp limits the finished sum. DesignProblems has
 * to come back empty first, because Synthesize ignores parse failures and divides by the tempo
 * unchecked. Noise comes from generators seeded by the design's name and the part's index, so the
 * same design gives the same noise on every run.
 */
#include "framework/sfx/ClipSynthesis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

#include <fmt/format.h>

namespace Tovrin {

namespace {

// Limits that DesignProblems and ParseNotes apply; the rendering code does not test them again.
// The note limit does not replace the track limit: 64 beats at tempo 20 last 64 * 60 / 20 = 192 s,
// above the 120 s allowed.
constexpr float kMinFrequency = 20.0f;
constexpr float kMaxFrequency = 20000.0f;
constexpr float kMaxSoundSeconds = 10.0f;
constexpr float kMaxTrackSeconds = 120.0f;
constexpr float kMinTempo = 20.0f;
constexpr float kMaxTempo = 400.0f;
constexpr float kMaxNoteBeats = 64.0f;

// --- Noise -----------------------------------------------------------------------------------

// Its own generator, so synthesis never draws on (and shifts) the game's random source.
class NoiseSource {
public:
    // A state of 0 would stay 0 through every shift and XOR below, so a seed of 0 is replaced.
    explicit NoiseSource(uint32_t seed) : _state(seed == 0 ? 0x6D2B79F5u : seed) {}
    float Next() // in [-1, 1]
    {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(static_cast<double>(_state) / 4294967295.0 * 2.0 - 1.0);
    }

private:
    uint32_t _state;
};

uint32_t NameSeed(std::string_view name)
{
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name) {
        // Without the cast a negative char would be sign-extended and flip the upper bits too, so
        // the seed of a name outside ASCII would depend on whether the platform's char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// The noise of a design's `index`-th tone or voice: each its own stream, all from the name.
NoiseSource PartNoise(std::string_view designName, size_t index)
{
    // The + 1 keeps the first part from using the bare name seed, and the odd multiplier gives
    // different indexes different products modulo 2^32.
    return NoiseSource(NameSeed(designName) ^ (static_cast<uint32_t>(index + 1) * 0x9E3779B9u));
}

// --- One enveloped note ----------------------------------------------------------------------

struct Partial {
    Wave wave = Wave::Sine;
    int64_t startSample = 0;
    float gate = 0.0f;    // seconds before the release
    float release = 0.0f; // seconds
    float frequency = 440.0f;
    float sweepTo = 0.0f; // 0: none
    float noise = 0.0f;
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float gain = 1.0f;
};

float Oscillator(Wave wave, float phase) // phase in [0, 1); every shape starts at 0
{
    switch (wave) {
    case Wave::Sine: return std::sin(2.0f * std::numbers::pi_v<float> * phase);
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle: {
        // Shifted by three quarters of a cycle so the wave starts at 0 and rises: phase 0 gives 4
        // * 0.25 - 1 = 0, phase 0.25 gives 1, phase 0.75 gives -1.
        const float shifted = phase + 0.75f;
        return 4.0f * std::fabs(shifted - std::floor(shifted) - 0.5f) - 1.0f;
    }
    case Wave::Saw: {
        const float shifted = phase + 0.5f;
        return 2.0f * (shifted - std::floor(shifted)) - 1.0f;
    }
    }
    return 0.0f;
}

// The envelope before the release, `t` seconds into the note.
float HeldLevel(const Partial& p, float t)
{
    // With an attack of 0 this test fails for every t from 0 up, so nothing is divided by 0; the
    // decay test works the same way. With attack 0.1, decay 0.2 and sustain 0.5, t = 0.05 gives
    // 0.5 and t = 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75.
    if (t < p.attack) return t / p.attack;
    const float intoDecay = t - p.attack;
    if (intoDecay < p.decay) return 1.0f - (1.0f - p.sustain) * intoDecay / p.decay;
    return p.sustain;
}

void Render(const Partial& p, NoiseSource& noise, std::vector<float>& out)
{
    const float rate = static_cast<float>(kSampleRate);
    const int64_t count = static_cast<int64_t>(std::ceil((p.gate + p.release) * rate));
    const int64_t gateSamples = static_cast<int64_t>(std::ceil(p.gate * rate));
    // The release starts from the level really reached, which a short gate can cut off mid-attack:
    // gate 0.05 with attack 0.1 releases from 0.5 without a jump.
    const float releaseFrom = HeldLevel(p, p.gate);
    // A per-sample factor gives the exponential glide without a pow per sample.
    const bool sweeps = p.sweepTo > 0.0f && gateSamples > 0;
    // Multiplying by the factor gateSamples times covers the whole ratio: from 440 to 880 Hz in 4
    // samples each step is 2^(1/4), about 1.189.
    const float sweepStep = sweeps ? std::pow(p.sweepTo / p.frequency, 1.0f / static_cast<float>(gateSamples)) : 1.0f;
    float frequency = p.frequency;
    float phase = 0.0f;
    const int64_t end = std::min<int64_t>(p.startSample + count, static_cast<int64_t>(out.size()));
    for (int64_t at = std::max<int64_t>(p.startSample, 0); at < end; ++at) {
        const int64_t i = at - p.startSample;
        const float t = static_cast<float>(i) / rate;
        float level = 0.0f;
        // Past the gate with no release the level stays 0, which also avoids dividing by 0.
        if (t < p.gate) level = HeldLevel(p, t);
        else if (p.release > 0.0f) level = releaseFrom * std::max(0.0f, 1.0f - (t - p.gate) / p.release);
        const float tone = p.noise < 1.0f ? Oscillator(p.wave, phase) : 0.0f;
        // Drawn only when used, so a part without noise leaves its generator untouched. A noise of
        // 0.25 mixes 0.75 of the tone with 0.25 of the hiss.
        const float hiss = p.noise > 0.0f ? noise.Next() : 0.0f;
        out[static_cast<size_t>(at)] += p.gain * level * ((1.0f - p.noise) * tone + p.noise * hiss);
        phase += frequency / rate;
        // Keeps the phase in [0, 1), as Oscillator requires, and keeps a long note from losing
        // float precision as the phase grows.
        phase -= std::floor(phase);
        if (sweeps && i < gateSamples) frequency *= sweepStep;
    }
}

void Clamp(std::vector<float>& samples)
{
    // Runs once all parts are added: clamping earlier would cut peaks that a later part may
    // cancel.
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
}

// --- Checks ----------------------------------------------------------------------------------

class Checker {
public:
    explicit Checker(std::vector<std::string>& problems) : _problems(problems) {}

    void Require(bool holds, const std::string& path, const std::string& what)
    {
        if (!holds) _problems.push_back(fmt::format("{}: {}", path, what));
    }
    void Range(float value, float min, float max, const std::string& path)
    {
        // Written so that NaN fails too, since both comparisons are false for it.
        Require(value >= min && value <= max, path, fmt::format("must lie in [{}, {}], found {}", min, max, value));
    }
    void AtLeastZero(float value, const std::string& path)
    {
        Require(value >= 0.0f, path, fmt::format("must not be negative, found {}", value));
    }
    void WaveName(const std::string& wave, const std::string& path)
    {
        Wave parsed;
        Require(ParseWave(wave, parsed), path, fmt::format("\"{}\" is not sine, square, triangle or saw", wave));
    }

private:
    std::vector<std::string>& _problems;
};

// The checks of the fields a tone and a voice share, in their field order; `between` checks
// what lies between the wave and the noise (a tone's timing and pitch).
template <typename Design, typename Between>
void CheckShared(Checker& check, const Design& design, const std::string& path, Between between)
{
    check.WaveName(design.wave, path + ".wave");
    between();
    check.Range(design.noise, 0.0f, 1.0f, path + ".noise");
    check.AtLeastZero(design.attack, path + ".attack");
    check.AtLeastZero(design.decay, path + ".decay");
    check.Range(design.sustain, 0.0f, 1.0f, path + ".sustain");
    check.AtLeastZero(design.release, path + ".release");
    check.AtLeastZero(design.gain, path + ".gain");
}

Wave WaveOf(const std::string& text)
{
    // The fallback: ParseWave leaves the value alone when it does not know the text.
    Wave wave = Wave::Sine;
    ParseWave(text, wave);
    return wave;
}

// A partial with the shape a tone or a voice gives all its notes; timing and pitch are the
// caller's.
template <typename Design>
Partial SharedPartial(const Design& design, Wave wave, float designGain)
{
    Partial p;
    p.wave = wave;
    p.noise = design.noise;
    p.attack = design.attack;
    p.decay = design.decay;
    p.sustain = design.sustain;
    p.gain = designGain * design.gain;
    return p;
}

float SoundSeconds(const SoundDesign& design)
{
    float seconds = 0.0f;
    // Tones may overlap, so the latest end counts, not the sum: start 0.1, length 0.2 and release
    // 0.3 end at 0.6 s.
    for (const ToneDesign& tone : design.tones) seconds = std::max(seconds, tone.start + tone.length + tone.release);
    return seconds;
}

float VoiceBeats(const std::vector<Note>& notes)
{
    float beats = 0.0f;
    for (const Note& note : notes) beats += note.beats;
    return beats;
}

std::vector<Note> NotesOf(const VoiceDesign& voice)
{
    std::vector<Note> notes;
    // The result is ignored: on bad text the notes before the bad word remain.
    ParseNotes(voice.notes, notes);
    return notes;
}

} // namespace

// --- Text forms ------------------------------------------------------------------------------

bool ParseWave(std::string_view text, Wave& wave)
{
    if (text == "sine") wave = Wave::Sine;
    else if (text == "square") wave = Wave::Square;
    else if (text == "triangle") wave = Wave::Triangle;
    else if (text == "saw") wave = Wave::Saw;
    else return false;
    return true;
}

float NoteFrequency(std::string_view name)
{
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    // A result of 0 stands for a name that is no note. The size test comes first, as name[0] and
    // name[1] are read without another check.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0f;
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // One octave digit must end the name. For "C#" `at` is 2, and 3 != 2 stops the test before
    // name[2] is read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0.0f;
    const int octave = name[at] - '0';
    // An accidental may cross the octave: Cb4 gives 60 - 1 = 59, the same as B3. C5 gives 72,
    // three semitones above A4 (69), or about 523.25 Hz.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

bool ParseNotes(std::string_view text, std::vector<Note>& notes, std::string* problem)
{
    notes.clear();
    const auto fail = [&](const std::string& why) {
        if (problem) *problem = why;
        return false;
    };
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ' || text[at] == '\t' || text[at] == '\n') {
            ++at;
            continue;
        }
        const size_t end = std::min(text.find_first_of(" \t\n", at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end;
        const size_t colon = word.find(':');
        const std::string_view name = word.substr(0, colon);
        Note note;
        if (colon != std::string_view::npos) {
            const std::string_view beats = word.substr(colon + 1);
            const auto [last, error] = std::from_chars(beats.data(), beats.data() + beats.size(), note.beats);
            // The negated comparison also refuses NaN, which from_chars can read, and `last` must
            // reach the end so that "C5:1x" fails instead of counting as 1.
            if (error != std::errc() || last != beats.data() + beats.size() || !(note.beats > 0.0f) || note.beats > kMaxNoteBeats) {
                return fail(fmt::format("\"{}\": the beats must be a number above 0 and at most {}", word, kMaxNoteBeats));
            }
        }
        if (name != "-") {
            note.frequency = NoteFrequency(name);
            if (note.frequency <= 0.0f) return fail(fmt::format("\"{}\" is not a note such as C5, F#3, Bb4 or - (a rest)", word));
        }
        notes.push_back(note);
    }
    return true;
}

// --- Checks ----------------------------------------------------------------------------------

std::vector<std::string> DesignProblems(const SoundDesign& design)
{
    std::vector<std::string> problems;
    Checker check(problems);
    check.Require(!design.name.empty(), "name", "must not be empty");
    check.AtLeastZero(design.gain, "gain");
    check.Require(!design.tones.empty(), "tones", "a sound needs at least one tone");
    for (size_t i = 0; i < design.tones.size(); ++i) {
        const ToneDesign& tone = design.tones[i];
        const std::string path = fmt::format("tones[{}]", i);
        CheckShared(check, tone, path, [&] {
            check.AtLeastZero(tone.start, path + ".start");
            check.AtLeastZero(tone.length, path + ".length");
            check.Range(tone.frequency, kMinFrequency, kMaxFrequency, path + ".frequency");
            if (tone.sweepTo != 0.0f) check.Range(tone.sweepTo, kMinFrequency, kMaxFrequency, path + ".sweepTo");
        });
    }
    // The total length means something only once each field is valid. It catches what those checks
    // let through, such as a lone tone with start, length and release all 0.
    if (problems.empty()) {
        const float seconds = SoundSeconds(design);
        check.Require(seconds > 0.0f && seconds <= kMaxSoundSeconds, "tones",
                      fmt::format("the sound must last more than 0 and at most {} s, found {} s", kMaxSoundSeconds, seconds));
    }
    return problems;
}

std::vector<std::string> DesignProblems(const TrackDesign& design)
{
    std::vector<std::string> problems;
    Checker check(problems);
    check.Require(!design.name.empty(), "name", "must not be empty");
    check.Range(design.tempo, kMinTempo, kMaxTempo, "tempo");
    check.AtLeastZero(design.gain, "gain");
    check.Require(!design.voices.empty(), "voices", "a track needs at least one voice");
    float beats = 0.0f;
    for (size_t i = 0; i < design.voices.size(); ++i) {
        const VoiceDesign& voice = design.voices[i];
        const std::string path = fmt::format("voices[{}]", i);
        CheckShared(check, voice, path, [] {});
        std::vector<Note> notes;
        std::string problem;
        // Require takes its text by reference and reads it after ParseNotes has run, so the order
        // in which the arguments are evaluated does not matter.
        check.Require(ParseNotes(voice.notes, notes, &problem), path + ".notes", problem);
        beats = std::max(beats, VoiceBeats(notes));
    }
    if (problems.empty()) {
        // The longest voice sets the length, and the tempo is at least 20 here. 32 beats at tempo
        // 120 last 16 s.
        const float seconds = beats * 60.0f / design.tempo;
        check.Require(seconds > 0.0f && seconds <= kMaxTrackSeconds, "voices",
                      fmt::format("the track must last more than 0 and at most {} s, found {} s", kMaxTrackSeconds, seconds));
    }
    return problems;
}

// --- Synthesis -------------------------------------------------------------------------------

size_t SampleCount(const SoundDesign& design)
{
    return static_cast<size_t>(std::ceil(SoundSeconds(design) * static_cast<float>(kSampleRate)));
}

size_t SampleCount(const TrackDesign& design)
{
    float beats = 0.0f;
    for (const VoiceDesign& voice : design.voices) beats = std::max(beats, VoiceBeats(NotesOf(voice)));
    return static_cast<size_t>(std::llround(beats * (60.0f / design.tempo) * static_cast<float>(kSampleRate)));
}

std::vector<float> Synthesize(const SoundDesign& design)
{
    const float rate = static_cast<float>(kSampleRate);
    std::vector<float> samples(SampleCount(design), 0.0f);
    for (size_t i = 0; i < design.tones.size(); ++i) {
        const ToneDesign& tone = design.tones[i];
        Partial p = SharedPartial(tone, WaveOf(tone.wave), design.gain);
        p.startSample = std::llround(tone.start * rate);
        p.gate = tone.length;
        p.release = tone.release;
        p.frequency = tone.frequency;
        p.sweepTo = tone.sweepTo;
        NoiseSource noise = PartNoise(design.name, i);
        Render(p, noise, samples);
    }
    Clamp(samples);
    return samples;
}

std::vector<float> Synthesize(const TrackDesign& design)
{
    const float rate = static_cast<float>(kSampleRate);
    const float beatSeconds = 60.0f / design.tempo;
    std::vector<std::vector<Note>> voices;
    for (const VoiceDesign& voice : design.voices) voices.push_back(NotesOf(voice));
    std::vector<float> samples(SampleCount(design), 0.0f);
    for (size_t v = 0; v < design.voices.size(); ++v) {
        const VoiceDesign& voice = design.voices[v];
        const Partial shape = SharedPartial(voice, WaveOf(voice.wave), design.gain);
        // One source for the whole voice, so each note goes on in the stream instead of repeating
        // the same hiss.
        NoiseSource noise = PartNoise(design.name, v);
        float beat = 0.0f;
        for (const Note& note : voices[v]) {
            if (note.frequency > 0.0f) {
                const float slot = note.beats * beatSeconds;
                Partial p = shape;
                // Computed from the running total of beats, so the rounding of one start does not
                // carry over to the next.
                p.startSample = std::llround(beat * beatSeconds * rate);
                // Released inside its own beats: nothing rings past the loop's end.
                p.release = std::min(voice.release, slot / 2.0f);
                // With a slot of 0.5 s and a voice release of 0.4 s, the release is cut to 0.25 s
                // and the gate gets the other 0.25 s.
                p.gate = slot - p.release;
                p.frequency = note.frequency;
                Render(p, noise, samples);
            }
            // Outside the test above, so a rest renders nothing but still moves the next note on.
            beat += note.beats;
        }
    }
    Clamp(samples);
    return samples;
}

} // namespace Tovrin
