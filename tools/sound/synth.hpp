#pragma once
// A tiny chiptune synthesiser: pulse, triangle and noise voices with linear envelopes,
// a score notation for note tables, and a 16-bit PCM WAV writer. Used only at build time.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

enum class Wave { Pulse12, Pulse25, Pulse50, Triangle, Noise };

struct Envelope {
    double attack = 0.005;  // seconds to full level
    double decay = 0.05;    // seconds from full level to sustain
    double sustain = 0.7;   // level held while the note is on
    double release = 0.015; // seconds to silence; always ends inside the note's slot
};

struct Instrument {
    Wave wave = Wave::Pulse25;
    Envelope env;
    float gain = 0.3f;
    double vibratoDepth = 0;   // semitones
    double vibratoRate = 5.5;  // Hz
    double vibratoDelay = 0.2; // seconds before vibrato sets in
    double sweepFrom = 1;      // start pitch as a multiple of the note's pitch (drums)
    double sweepTime = 0;      // seconds for the pitch to settle
    double noiseRate = 12000;  // noise voices: how often the generator steps, per second
};

struct Note {
    double start = 0;  // seconds
    double length = 0; // seconds, the whole slot including the release
    double freq = 0;   // Hz
    float velocity = 1;
};

// A malformed score or a score whose voices do not line up; the generator fails the build.
struct ScoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double midiToHz(int midi);
// "C4" = 60, "F#5", "Bb3"; throws ScoreError on anything else.
int parseNoteName(std::string_view name);

// One step of a score on the sixteenth-note grid. midi < 0 is a rest.
struct Step {
    int midi = -1;
    int sixteenths = 0;
};

// "E5:6 D5:2 C5:4 r:4 G4" -- pitch or r for a rest, then the length in sixteenths; a token
// without a length keeps the previous one.
std::vector<Step> parseSteps(std::string_view score);

struct Chord {
    int root = 0;               // midi, octave 4
    std::vector<int> intervals; // semitones above the root
    int sixteenths = 0;
};

// "C:16 Am:8 G7:8" -- root, quality (none, m, 7, m7, maj7, sus4) and length in sixteenths.
std::vector<Chord> parseChords(std::string_view score);

int totalSixteenths(const std::vector<Step>& steps);
int totalSixteenths(const std::vector<Chord>& chords);

// Timing of a piece on the sixteenth grid.
struct Tempo {
    double bpm = 120;
    double secondsPerSixteenth() const { return 15.0 / bpm; }
    double at(int sixteenth) const { return sixteenth * secondsPerSixteenth(); }
};

// Notes from steps; velocity applies to all of them.
std::vector<Note> toNotes(const std::vector<Step>& steps, const Tempo& tempo, float velocity = 1,
                          int offsetSixteenths = 0);

// Adds the instrument playing `notes` into `out` (mono, kSampleRate). Samples past the end of
// `out` are dropped, so callers keep their notes inside it.
void render(std::vector<float>& out, const Instrument& instrument, const std::vector<Note>& notes,
            std::uint32_t noiseSeed = 1);

// A gentle one-pole low-pass that takes the fizz off the pulse voices.
void soften(std::vector<float>& samples, double cutoffHz);

// Scales the buffer so that its largest magnitude is `peak` (no-op for silence).
void normalize(std::vector<float>& samples, float peak);

// Mono 16-bit PCM WAV; throws std::runtime_error when the file cannot be written.
void writeWav(const std::filesystem::path& file, const std::vector<float>& samples);

} // namespace soundgen
