#pragma once
// Clips made from sound designs: deterministic mono float samples at kSampleRate.
//   Wave          - an oscillator shape: "sine", "square", "triangle" or "saw"
//   ToneDesign    - one note of a sound effect: shape, start, length, frequency and sweep, noise,
//                   envelope and gain
//   SoundDesign   - a named sound effect: its tones, mixed
//   VoiceDesign   - one part of a music track: shape, noise, envelope, gain and its note list
//   TrackDesign   - a named music track: tempo and voices, made to loop without a seam
//   Note          - a parsed note: frequency (0 for a rest) and length in beats
//   ParseWave, ParseNotes, NoteFrequency - the text forms in the designs
//   DesignProblems - what keeps a design from being synthesised, one line each
//   SampleCount   - how many samples Synthesize will make of a design without problems
//   Synthesize    - the samples of a design without problems
//
// Envelope (per tone or note): linear attack to 1, linear decay to the sustain level, held while
// the note lasts, then a linear release to 0. A sweep glides exponentially from the frequency to
// sweepTo over the tone's length and holds there through the release. Noise mixes white noise
// in (0: the oscillator only, 1: noise only) from a generator seeded by the design's name, so a
// design always gives the same samples. The mix is clamped to [-1, 1].
//
// Note lists: words "NAME:BEATS" (":BEATS" may be left out for one beat). NAME is a letter A-G,
// an optional '#' or 'b' and an octave 0-8 ("C5", "F#3", "Bb4"; A4 is 440 Hz), or "-" for a
// rest. Each note is released within its own beats, so a track's end meets its start.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrin {

inline constexpr int kSampleRate = 44100; // Hz

enum class Wave { Sine, Square, Triangle, Saw };

struct ToneDesign {
    std::string wave = "sine";
    float start = 0.0f;     // seconds into the sound
    float length = 0.1f;    // seconds before the release
    float frequency = 440.0f; // Hz
    float sweepTo = 0.0f;   // Hz at the end of the length; 0: no sweep
    float noise = 0.0f;     // 0..1
    float attack = 0.005f;  // seconds
    float decay = 0.05f;    // seconds
    float sustain = 0.5f;   // level 0..1
    float release = 0.05f;  // seconds
    float gain = 1.0f;

    template <typename V>
    void VisitFields(V& v)
    {
        v("wave", wave);
        v("start", start);
        v("length", length);
        v("frequency", frequency);
        v("sweepTo", sweepTo);
        v("noise", noise);
        v("attack", attack);
        v("decay", decay);
        v("sustain", sustain);
        v("release", release);
        v("gain", gain);
    }
};

struct SoundDesign {
    std::string name; // the clip's name
    float gain = 1.0f;
    std::vector<ToneDesign> tones;

    template <typename V>
    void VisitFields(V& v)
    {
        v("name", name);
        v("gain", gain);
        v("tones", tones);
    }
};

struct VoiceDesign {
    std::string wave = "triangle";
    float noise = 0.0f;
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.6f;
    float release = 0.05f; // at most half a note's length
    float gain = 1.0f;
    std::string notes;     // see Note lists above

    template <typename V>
    void VisitFields(V& v)
    {
        v("wave", wave);
        v("noise", noise);
        v("attack", attack);
        v("decay", decay);
        v("sustain", sustain);
        v("release", release);
        v("gain", gain);
        v("notes", notes);
    }
};

struct TrackDesign {
    std::string name; // the clip's name
    float tempo = 120.0f; // beats a minute
    float gain = 1.0f;
    std::vector<VoiceDesign> voices; // the longest sets the track's length

    template <typename V>
    void VisitFields(V& v)
    {
        v("name", name);
        v("tempo", tempo);
        v("gain", gain);
        v("voices", voices);
    }
};

struct Note {
    float frequency = 0.0f; // Hz; 0 for a rest
    float beats = 1.0f;
};

bool ParseWave(std::string_view text, Wave& wave);
// False, with the reason in *problem, at the first word that is not a note.
bool ParseNotes(std::string_view text, std::vector<Note>& notes, std::string* problem = nullptr);
// The equal-tempered frequency of a note name ("A4" is 440 Hz); 0 when it is not one.
float NoteFrequency(std::string_view name);

// Empty when the design can be synthesised; otherwise one line per problem, named by its
// field path ("tones[1].frequency: ...").
std::vector<std::string> DesignProblems(const SoundDesign& design);
std::vector<std::string> DesignProblems(const TrackDesign& design);

// Known before synthesis, so a clip's memory can be weighed before it is spent.
size_t SampleCount(const SoundDesign& design);
size_t SampleCount(const TrackDesign& design);

std::vector<float> Synthesize(const SoundDesign& design);
std::vector<float> Synthesize(const TrackDesign& design);

} // namespace Tovrin
