/*
 * Turns score text into timed notes, synthesises them into a float buffer and saves that buffer as
 * a WAV file. Score tokens become Steps or Chords on an integer sixteenth grid, and toNotes
 * converts Steps to seconds and hertz through Tempo. render adds one instrument at a time to a
 * buffer the caller has already sized, so voices are layered by repeated calls. Filtering and
 * scaling work in place on the finished mix, before writeWav converts it to 16-bit samples.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>

namespace soundgen {

// MIDI note 69 is A at 440 Hz and twelve semitones double the frequency, so 57 gives 220 Hz and 60
// about 261.6 Hz.
double midiToHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

int parseNoteName(std::string_view name) {
    // Semitones above C, because octave numbers change at C: A and B sit at the top of their
    // octave although they come first in the table.
    static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2) throw ScoreError("bad note '" + std::string(name) + "'");
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') throw ScoreError("bad note '" + std::string(name) + "'");
    int semitone = kOffsets[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must remain. For "C#" the index already equals the size, so the first test
    // fails the name before name[i] is looked at.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8')
        throw ScoreError("bad octave in note '" + std::string(name) + "'");
    int octave = name[i] - '0';
    // "Bb3" gives (3 + 1) * 12 + 11 - 1 = 58. An accidental may cross the octave: "Cb4" is 59, one
    // below C4.
    return (octave + 1) * 12 + semitone;
}

namespace {

std::vector<std::string> tokens(std::string_view score) {
    std::vector<std::string> out;
    std::istringstream in{std::string(score)};
    for (std::string t; in >> t;)
        out.push_back(t);
    return out;
}

// Splits "X:N" into X and N; N is kept from `previous` when missing.
std::pair<std::string, int> splitLength(const std::string& token, int previous) {
    auto colon = token.find(':');
    if (colon == std::string::npos) {
        // parseSteps and parseChords start with a previous length of 0, which no valid token can
        // have, so 0 marks that there is nothing to carry over yet.
        if (previous <= 0) throw ScoreError("first token '" + token + "' needs a length");
        return {token, previous};
    }
    std::string head = token.substr(0, colon);
    std::string tail = token.substr(colon + 1);
    if (tail.empty() || tail.find_first_not_of("0123456789") != std::string::npos)
        throw ScoreError("bad length in '" + token + "'");
    int length = std::stoi(tail);
    if (length <= 0 || length > 256) throw ScoreError("bad length in '" + token + "'");
    return {head, length};
}

} // namespace

std::vector<Step> parseSteps(std::string_view score) {
    std::vector<Step> out;
    int previous = 0;
    for (const auto& token : tokens(score)) {
        auto [pitch, length] = splitLength(token, previous);
        previous = length;
        // Rests take part in the length carry-over too: in "r:4 G4" the G4 also lasts 4.
        out.push_back({pitch == "r" ? -1 : parseNoteName(pitch), length});
    }
    return out;
}

std::vector<Chord> parseChords(std::string_view score) {
    std::vector<Chord> out;
    int previous = 0;
    for (const auto& token : tokens(score)) {
        auto [name, length] = splitLength(token, previous);
        previous = length;
        // The accidental belongs to the root, so "Bbm7" splits into "Bb" and "m7". A token such as
        // ":4" has an empty name and reaches parseNoteName as just "4", which throws before the
        // quality is cut out.
        std::size_t rootEnd = (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) ? 2 : 1;
        Chord chord;
        chord.root = parseNoteName(name.substr(0, rootEnd) + "4");
        std::string quality = name.substr(rootEnd);
        if (quality.empty())
            chord.intervals = {0, 4, 7};
        else if (quality == "m")
            chord.intervals = {0, 3, 7};
        else if (quality == "7")
            chord.intervals = {0, 4, 7, 10};
        else if (quality == "m7")
            chord.intervals = {0, 3, 7, 10};
        else if (quality == "maj7")
            chord.intervals = {0, 4, 7, 11};
        else if (quality == "sus4")
            chord.intervals = {0, 5, 7};
        else
            throw ScoreError("unknown chord '" + name + "'");
        chord.sixteenths = length;
        out.push_back(chord);
    }
    return out;
}

int totalSixteenths(const std::vector<Step>& steps) {
    int n = 0;
    for (const auto& s : steps)
        n += s.sixteenths;
    return n;
}

int totalSixteenths(const std::vector<Chord>& chords) {
    int n = 0;
    for (const auto& c : chords)
        n += c.sixteenths;
    return n;
}

std::vector<Note> toNotes(const std::vector<Step>& steps, const Tempo& tempo, float velocity,
                          int offsetSixteenths) {
    std::vector<Note> out;
    int at = offsetSixteenths;
    for (const auto& s : steps) {
        // A rest produces no note but still moves the position on. Start times come from the
        // integer position rather than a running sum of seconds, so rounding errors do not build
        // up along a piece.
        if (s.midi >= 0) out.push_back({tempo.at(at), tempo.at(s.sixteenths), midiToHz(s.midi), velocity});
        at += s.sixteenths;
    }
    return out;
}

namespace {

// Band-limited step correction; keeps the pulse edges from aliasing into a harsh buzz.
double polyBlep(double t, double dt) {
    // t is the phase measured from an upward edge and dt the phase step per sample, so only
    // samples within one step of the edge are changed. The correction rises from 0 to 1 just
    // before the edge, then from -1 back to 0 after it. At t = 0 it turns the raw +1 into the
    // midpoint 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double dutyOf(Wave w) {
    switch (w) {
    case Wave::Pulse12:
        return 0.125;
    case Wave::Pulse25:
        return 0.25;
    default:
        return 0.5;
    }
}

// Level of the envelope `t` seconds into a note whose slot is `length` seconds long. The
// release is fitted inside the slot so every note ends at exactly zero: no clicks between
// notes or at the loop seam.
double envelopeAt(const Envelope& e, double t, double length) {
    // A slot of 0.035 s with a 0.02 s release gets a release of 0.0175 s, leaving the first half
    // for attack and decay. The 0.001 s floor on the attack keeps the division in held away from
    // zero.
    double release = std::min(e.release, length * 0.5);
    double gate = length - release;
    double attack = std::max(std::min(e.attack, gate), 0.001);
    auto held = [&](double x) {
        if (x < attack) return x / attack;
        x -= attack;
        if (x < e.decay) return 1.0 + (e.sustain - 1.0) * (x / e.decay);
        return e.sustain;
    };
    if (t < gate) return held(t);
    // The release starts from the level actually reached at the gate, so a note too short to
    // finish its attack or decay fades without a jump.
    double level = held(gate);
    return level * std::max(0.0, 1.0 - (t - gate) / release);
}

} // namespace

void render(std::vector<float>& out, const Instrument& ins, const std::vector<Note>& notes,
            std::uint32_t noiseSeed) {
    // The 15-bit shift register must not be zero, since it would then stay zero and the noise
    // would freeze; setting the low bit rules that out. It lives outside the note loop, so
    // successive hits continue the sequence instead of repeating the same burst.
    std::uint32_t lfsr = noiseSeed ? (noiseSeed & 0x7fff) | 1 : 1;
    for (const auto& note : notes) {
        auto first = static_cast<std::size_t>(std::llround(note.start * kSampleRate));
        auto count = static_cast<std::size_t>(std::llround(note.length * kSampleRate));
        double phase = 0, noisePhase = 0, noiseValue = 1;
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            double freq = note.freq;
            // The pitch starts at sweepFrom times the note and decays exponentially towards it.
            // With 52 Hz, 3.5 and 0.025 s it starts at 182 Hz and is near 100 Hz after 0.025 s.
            if (ins.sweepTime > 0) freq *= 1.0 + (ins.sweepFrom - 1.0) * std::exp(-t / ins.sweepTime);
            if (ins.vibratoDepth > 0 && t > ins.vibratoDelay) {
                double depth = ins.vibratoDepth * std::min(1.0, (t - ins.vibratoDelay) / 0.3);
                freq *= std::pow(2.0, depth * std::sin(2 * std::numbers::pi * ins.vibratoRate * t) / 12.0);
            }
            double dt = freq / kSampleRate;
            double v = 0;
            switch (ins.wave) {
            case Wave::Pulse12:
            case Wave::Pulse25:
            case Wave::Pulse50: {
                double duty = dutyOf(ins.wave);
                // The first correction smooths the rising edge at phase 0. The second is
                // subtracted for the falling edge, with the phase shifted so that `duty` lands on
                // 0.
                v = (phase < duty ? 1.0 : -1.0) + polyBlep(phase, dt) -
                    polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
                // At a duty of 0.125 the mean is -0.75, so the two levels become 1.75 and -0.25. A
                // voice may therefore exceed 1 before gain, and normalize brings the mix back in
                // range.
                v -= 2.0 * duty - 1.0; // a narrow pulse is not centred; remove its offset
                break;
            }
            case Wave::Triangle:
                v = 4.0 * std::abs(phase - 0.5) - 1.0;
                break;
            case Wave::Noise:
                // Noise is clocked by noiseRate alone; the note's frequency, sweep and vibrato do
                // not affect it. Between steps the last value is held, so a lower rate sounds
                // darker.
                noisePhase += ins.noiseRate / kSampleRate;
                while (noisePhase >= 1.0) {
                    noisePhase -= 1.0;
                    std::uint32_t bit = (lfsr ^ (lfsr >> 1)) & 1u;
                    lfsr = (lfsr >> 1) | (bit << 14);
                    noiseValue = (lfsr & 1u) ? 1.0 : -1.0;
                }
                v = noiseValue;
                break;
            }
            phase += dt;
            phase -= std::floor(phase);
            out[first + i] +=
                static_cast<float>(v * envelopeAt(ins.env, t, note.length) * ins.gain * note.velocity);
        }
    }
}

void soften(std::vector<float>& samples, double cutoffHz) {
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate);
    double y = 0;
    for (float& s : samples) {
        // Each output moves a fraction `a` of the way to the input; a 7000 Hz cutoff gives about
        // 0.63.
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void normalize(std::vector<float>& samples, float peak) {
    float largest = 0;
    for (float s : samples)
        largest = std::max(largest, std::abs(s));
    if (largest <= 0) return;
    float k = peak / largest;
    for (float& s : samples)
        s *= k;
}

namespace {

void put16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

} // namespace

void writeWav(const std::filesystem::path& file, const std::vector<float>& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string b;
    b.reserve(44 + dataBytes);
    b += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 44 header bytes minus 8 is 36.
    put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, kSampleRate);
    put32(b, kSampleRate * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, dataBytes);
    for (float s : samples) {
        // Scaling by 32767 maps -1 and 1 to -32767 and 32767, so the rounded value fits in 16
        // bits; anything louder is clipped.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    // Written beside the target and renamed, so an interrupted build never leaves half a file.
    std::filesystem::create_directories(file.parent_path());
    auto temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename. Flushing first makes a failed write
        // show up in the check, so the old target is not replaced by an incomplete file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(b.data(), static_cast<std::streamsize>(b.size()));
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, file);
}

} // namespace soundgen
