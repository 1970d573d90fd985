/*
 * Composes the music and effects as sample buffers and returns them as named clips. Each piece
 * parses its chord and lead scores, checks that both fill the same number of bars, allocates
 * silence of that length and renders voices into it one after another. The helpers turn a single
 * chord list into bass, stabs or arpeggios, which keeps the accompaniment in step with the
 * harmony. Effects skip the grid and place their notes in seconds. Every buffer then goes through
 * make, which filters it and sets its loudness.
 */
#include "tracks.hpp"

#include "synth.hpp"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// ---- building blocks shared by the pieces -------------------------------------------------

// One hit of a repeating pattern: where in the period, how long, and which chord tone
// (0 root, 1 third, 2 fifth, 3 octave, 4 seventh or octave when the chord has none).
struct Hit {
    int at = 0;
    int length = 0;
    int degree = 0;
};

// A chord tone `degree` above a root placed in [low, low + 12).
int chordTone(const Chord& c, int degree, int low) {
    // C++ % keeps the sign of a negative number, hence the second + 12 and % 12. Root 60 with low
    // 40 gives 40 + 8 = 48, and root 60 with low 64 gives 64 + 8 = 72.
    int root = low + ((c.root - low) % 12 + 12) % 12;
    // Indexes 1 and 2 exist for each quality parseChords accepts. For sus4 the "third" is the
    // fourth, 5 semitones up.
    auto third = c.intervals[1];
    auto fifth = c.intervals[2];
    switch (degree) {
    case 0:
        return root;
    case 1:
        return root + third;
    case 2:
        return root + fifth;
    case 3:
        return root + 12;
    default:
        return root + (c.intervals.size() > 3 ? c.intervals[3] : 12);
    }
}

// The chord's tones folded into one octave from `low`, lowest first (a close voicing).
std::vector<int> voicing(const Chord& c, int low) {
    std::vector<int> v;
    for (int i : c.intervals)
        v.push_back(low + ((c.root + i - low) % 12 + 12) % 12);
    // Folding breaks the order: C major from 55 yields 60, 64 and 55, since its G drops to the
    // bottom. Sorted, that is 55, 60, 64, and arpeggio relies on this order to climb.
    std::sort(v.begin(), v.end());
    return v;
}

// Repeats `pattern` (of `period` sixteenths) under every chord, one note per hit.
std::vector<Note> patternLine(const std::vector<Chord>& chords, const Tempo& tempo, int period,
                              const std::vector<Hit>& pattern, int low, float velocity = 1) {
    std::vector<Note> out;
    int at = 0;
    for (const auto& c : chords) {
        for (int base = 0; base < c.sixteenths; base += period)
            for (const auto& h : pattern) {
                int start = base + h.at;
                // The pattern restarts with each chord, and a chord shorter than the period gets
                // only its beginning. A hit that overlaps the chord's end is shortened below, so
                // no note sounds into the next harmony.
                if (start >= c.sixteenths) continue;
                int length = std::min(h.length, c.sixteenths - start);
                out.push_back({tempo.at(at + start), tempo.at(length), midiToHz(chordTone(c, h.degree, low)),
                               velocity});
            }
        at += c.sixteenths;
    }
    return out;
}

// The chord's close voicing, struck together at each offset of the period.
std::vector<Note> stabs(const std::vector<Chord>& chords, const Tempo& tempo, int period,
                        const std::vector<int>& offsets, int length, int low, float velocity = 1) {
    std::vector<Note> out;
    int at = 0;
    for (const auto& c : chords) {
        // One voicing serves the whole chord. A seventh chord has four tones and so adds four
        // notes per stab, where a triad adds three.
        auto tones = voicing(c, low);
        for (int base = 0; base < c.sixteenths; base += period)
            for (int o : offsets) {
                int start = base + o;
                if (start >= c.sixteenths) continue;
                for (int m : tones)
                    out.push_back({tempo.at(at + start), tempo.at(std::min(length, c.sixteenths - start)),
                                   midiToHz(m), velocity});
            }
        at += c.sixteenths;
    }
    return out;
}

// Broken chords: the voicing (extended upwards by octaves) walked through `order`, one tone
// every `step` sixteenths.
std::vector<Note> arpeggio(const std::vector<Chord>& chords, const Tempo& tempo, int step,
                           const std::vector<int>& order, int low, float velocity = 1) {
    std::vector<Note> out;
    int at = 0;
    // k runs on across chords, so the walk through `order` continues at a chord change instead of
    // restarting. It restarts in step with the chords only when each chord's step count is a
    // multiple of the order's size.
    std::size_t k = 0;
    for (const auto& c : chords) {
        auto tones = voicing(c, low);
        for (int s = 0; s < c.sixteenths; s += step, ++k) {
            int idx = order[k % order.size()];
            int n = static_cast<int>(tones.size());
            // Indexes beyond the voicing wrap around an octave higher. For the tones 55, 60, 64
            // index 3 gives 55 + 12 = 67; for a four-tone chord index 3 is still the top tone.
            int m = tones[idx % n] + 12 * (idx / n);
            out.push_back(
                {tempo.at(at + s), tempo.at(std::min(step, c.sixteenths - s)), midiToHz(m), velocity});
        }
        at += c.sixteenths;
    }
    return out;
}

// Drum hits from a one-bar grid string ('x' a hit, 'o' a soft hit, anything else silence),
// one string per bar; the last string repeats for the remaining bars. Each hit lasts until
// the next mark on its line or `maxLength` sixteenths, whichever comes first.
std::vector<Note> drumLine(const std::vector<std::string>& bars, int barCount, const Tempo& tempo,
                           double freq, int maxLength) {
    std::vector<Note> out;
    for (int bar = 0; bar < barCount; ++bar) {
        // `bars` needs at least one string, because size() - 1 picks the one that repeats.
        const std::string& grid = bars[std::min<std::size_t>(bar, bars.size() - 1)];
        if (grid.size() != 16) throw ScoreError("drum bar '" + grid + "' is not 16 steps long");
        for (int i = 0; i < 16; ++i) {
            if (grid[i] != 'x' && grid[i] != 'o') continue;
            int length = 1;
            // Only '.' lengthens a hit. In "x.......x.x....." with a maximum of 4 the three hits
            // last 4, 2 and 4 sixteenths, and none runs on into the next bar.
            while (i + length < 16 && length < maxLength && grid[i + length] == '.')
                ++length;
            out.push_back({tempo.at(bar * 16 + i), tempo.at(length), freq, grid[i] == 'o' ? 0.5f : 1.0f});
        }
    }
    return out;
}

// Copies of `notes` `delay` sixteenths later, cut off at `end` seconds so that the loop seam
// stays silent.
std::vector<Note> echo(const std::vector<Note>& notes, const Tempo& tempo, int delay, double end) {
    std::vector<Note> out;
    for (auto n : notes) {
        n.start += tempo.at(delay);
        // A copy starting within 0.02 s of the end would be a mere tick, so it is dropped. Later
        // ones are shortened rather than cut by the buffer, which lets the envelope still reach
        // zero: a four-sixteenth note starting one sixteenth before the end keeps one.
        if (n.start >= end - 0.02) continue;
        n.length = std::min(n.length, end - n.start);
        out.push_back(n);
    }
    return out;
}

void expectLength(const char* what, int sixteenths, int expected) {
    // A wrong length in a score would shift everything after it against the other voices, and
    // render would silently drop notes past the end. Throwing here turns that into an error naming
    // the voice.
    if (sixteenths != expected)
        throw ScoreError(std::string(what) + " lasts " + std::to_string(sixteenths) +
                         " sixteenths, expected " + std::to_string(expected));
}

std::vector<float> silence(const Tempo& tempo, int sixteenths) {
    // Rounded to the nearest sample, as render does with note starts and lengths. 192 sixteenths
    // at 88 bpm make 1443273 samples.
    return std::vector<float>(static_cast<std::size_t>(std::llround(tempo.at(sixteenths) * kSampleRate)),
                              0.0f);
}

std::vector<float> silenceSeconds(double seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::llround(seconds * kSampleRate)), 0.0f);
}

// ---- instruments ---------------------------------------------------------------------------

Instrument kick() {
    Instrument i;
    i.wave = Wave::Triangle;
    // With a sustain of 0 the drum is silent 0.141 s after it starts, however long its slot is.
    // The slot matters only when it is shorter than that.
    i.env = {0.001, 0.14, 0.0, 0.01};
    i.gain = 0.6f;
    i.sweepFrom = 3.5;
    i.sweepTime = 0.025;
    return i;
}

Instrument snare() {
    Instrument i;
    i.wave = Wave::Noise;
    i.env = {0.001, 0.11, 0.0, 0.01};
    i.gain = 0.2f;
    i.noiseRate = 9000;
    return i;
}

Instrument snareBody() {
    // Plays the same grid as the noise snare, adding a short pitched thump beneath it.
    Instrument i;
    i.wave = Wave::Triangle;
    i.env = {0.001, 0.06, 0.0, 0.01};
    i.gain = 0.22f;
    i.sweepFrom = 1.6;
    i.sweepTime = 0.02;
    return i;
}

Instrument hat() {
    Instrument i;
    i.wave = Wave::Noise;
    i.env = {0.001, 0.03, 0.0, 0.005};
    i.gain = 0.07f;
    i.noiseRate = 32000;
    return i;
}

void drums(std::vector<float>& mix, const Tempo& tempo, int bars, const std::vector<std::string>& kicks,
           const std::vector<std::string>& snares, const std::vector<std::string>& hats) {
    render(mix, kick(), drumLine(kicks, bars, tempo, 52, 4));
    // The frequency 1 is a filler, since noise voices ignore it. Different seeds start the snare
    // and hat at different points of the noise sequence.
    render(mix, snare(), drumLine(snares, bars, tempo, 1, 4), 0x2a5);
    render(mix, snareBody(), drumLine(snares, bars, tempo, 185, 4));
    render(mix, hat(), drumLine(hats, bars, tempo, 1, 2), 0x51);
}

// ---- the music -----------------------------------------------------------------------------

// Calm, C major, a lyrical lead with a soft echo over broken chords.
std::vector<float> titleBgm() {
    const Tempo tempo{88};
    const int bars = 12;
    // The length 16 carries over to the eleven chords that follow, so each fills one bar.
    auto chords = parseChords("C:16 Em Am F C Em F G Am Em F G");
    auto lead =
        parseSteps("E5:6 D5:2 C5:4 G4:4   B4:6 C5:2 D5:4 E5:4   C5:6 B4:2 A4:4 E5:4   F5:8 E5:4 C5:4 "
                   "E5:6 D5:2 C5:4 G5:4   G5:6 E5:2 D5:4 B4:4   A5:6 G5:2 F5:4 C5:4   D5:12 r:4 "
                   "C5:4 E5:4 A5:6 G5:2   G5:4 E5:4 B4:8        A4:4 C5:4 F5:6 E5:2   D5:8 B4:4 G4:4");
    expectLength("TitleBgm chords", totalSixteenths(chords), bars * 16);
    expectLength("TitleBgm lead", totalSixteenths(lead), bars * 16);

    auto mix = silence(tempo, bars * 16);
    // The echo is the one voice that could reach past the last bar, so it needs the end of the
    // piece in seconds.
    const double end = tempo.at(bars * 16);

    Instrument leadVoice{Wave::Pulse25, {0.02, 0.3, 0.6, 0.06}, 0.26f, 0.15, 5.0, 0.25};
    auto leadNotes = toNotes(lead, tempo);
    render(mix, leadVoice, leadNotes);

    Instrument echoVoice{Wave::Pulse50, {0.03, 0.3, 0.5, 0.06}, 0.08f};
    // Three sixteenths is off the beat, which keeps the copy audible beside the lead. Its gain is
    // under a third of the lead's.
    render(mix, echoVoice, echo(leadNotes, tempo, 3, end));

    Instrument arp{Wave::Pulse12, {0.005, 0.25, 0.3, 0.05}, 0.11f};
    // Eight entries at two sixteenths each fill one bar, so here every chord begins at the lowest
    // tone. C major runs 55, 60, 64, 67 and back down.
    render(mix, arp, arpeggio(chords, tempo, 2, {0, 1, 2, 3, 2, 1, 2, 1}, 55));

    Instrument bass{Wave::Triangle, {0.01, 0.25, 0.8, 0.05}, 0.42f};
    // The three hits last 8 + 6 + 2 = 16 sixteenths: root, fifth, then the octave leading into the
    // next bar.
    render(mix, bass, patternLine(chords, tempo, 16, {{0, 8, 0}, {8, 6, 2}, {14, 2, 3}}, 40));
    return mix;
}

// Lively town walk, G major: bouncing bass, off-beat chords and a busy drum kit.
std::vector<float> mapBgm() {
    const Tempo tempo{132};
    const int bars = 16;
    // "Em:8 C" splits the fifteenth bar, as C inherits the 8. The final D must therefore state its
    // 16 again.
    auto chords = parseChords("G:16 D Em C G D C D Em C G D C D Em:8 C D:16");
    auto lead =
        parseSteps("G4:2 B4:2 D5:2 G5:2 F#5:2 G5:2 D5:4          A4:2 D5:2 F#5:2 A5:2 G5:2 F#5:2 E5:2 D5:2 "
                   "E5:3 E5:1 G5:2 E5:2 B4:4 E5:4                C5:2 E5:2 G5:2 E5:2 D5:4 r:2 D5:2 "
                   "G4:2 B4:2 D5:2 G5:2 A5:2 B5:2 A5:2 G5:2      F#5:4 A5:2 F#5:2 D5:4 A4:4 "
                   "G5:2 E5:2 C5:2 E5:2 G5:2 A5:2 G5:2 E5:2      F#5:6 E5:2 D5:8 "
                   "B4:2 E5:2 G5:2 B5:4 A5:2 G5:2 E5:2           C5:2 E5:2 G5:2 C6:4 B5:2 A5:2 G5:2 "
                   "B5:4 D6:2 B5:2 G5:4 D5:4                     A5:4 F#5:2 A5:2 D6:8 "
                   "E6:3 D6:1 C6:2 G5:2 E5:2 G5:2 C6:4           D6:3 C6:1 A5:2 F#5:2 D5:2 F#5:2 A5:4 "
                   "G5:4 B5:4 A5:2 G5:2 E5:2 C5:2                D5:4 F#5:2 A5:2 F#5:2 E5:2 D5:2 r:2");
    expectLength("MapBgm chords", totalSixteenths(chords), bars * 16);
    expectLength("MapBgm lead", totalSixteenths(lead), bars * 16);

    auto mix = silence(tempo, bars * 16);

    Instrument leadVoice{Wave::Pulse25, {0.004, 0.08, 0.55, 0.02}, 0.25f, 0.12, 6.0, 0.18};
    render(mix, leadVoice, toNotes(lead, tempo));

    Instrument chordVoice{Wave::Pulse50, {0.002, 0.08, 0.25, 0.02}, 0.06f};
    // Offset 2 in a period of 4 puts each stab halfway between beats, where the bass plays its
    // octave.
    render(mix, chordVoice, stabs(chords, tempo, 4, {2}, 2, 55));

    Instrument bass{Wave::Triangle, {0.003, 0.1, 0.7, 0.02}, 0.5f};
    render(mix, bass, patternLine(chords, tempo, 8, {{0, 2, 0}, {2, 2, 3}, {4, 2, 2}, {6, 2, 3}}, 40));

    // All bars but the last share one grid, and the string added afterwards is the closing bar's
    // variation. A new bar count needs no change here.
    std::vector<std::string> kicks(bars - 1, "x.......x.x.....");
    kicks.push_back("x.......x.......");
    std::vector<std::string> snares(bars - 1, "....x.......x...");
    snares.push_back("....x...x.x.xoxx");
    drums(mix, tempo, bars, kicks, snares, {"x.o.x.o.x.o.x.o."});
    return mix;
}

// Triumphant fanfare, C major, marching bass and a snare roll into the loop.
std::vector<float> clearBgm() {
    const Tempo tempo{120};
    const int bars = 12;
    auto chords = parseChords("C:16 F G C Am F D7 G C F G G7");
    auto lead = parseSteps(
        "G4:3 G4:1 C5:4 E5:3 E5:1 G5:4   A5:6 G5:2 F5:4 A5:4         G5:3 F5:1 E5:2 D5:2 B4:4 D5:4 "
        "C5:8 G4:2 C5:2 E5:2 G5:2        A5:6 E5:2 C5:4 E5:4         F5:3 G5:1 A5:4 C6:8 "
        "F#5:3 F#5:1 A5:4 D6:4 C6:4      B5:8 A5:4 G5:4              C6:3 B5:1 C6:4 G5:4 E5:4 "
        "F5:3 G5:1 A5:4 C6:4 A5:4        G5:3 A5:1 B5:4 D6:4 B5:4    G5:8 F5:2 D5:2 B4:2 D5:2");
    expectLength("ClearBgm chords", totalSixteenths(chords), bars * 16);
    expectLength("ClearBgm lead", totalSixteenths(lead), bars * 16);

    auto mix = silence(tempo, bars * 16);

    Instrument leadVoice{Wave::Pulse25, {0.01, 0.15, 0.7, 0.03}, 0.27f, 0.18, 5.5, 0.2};
    render(mix, leadVoice, toNotes(lead, tempo));

    Instrument chordVoice{Wave::Pulse12, {0.005, 0.15, 0.45, 0.03}, 0.06f};
    // Struck on each beat and held for three of its four sixteenths, which leaves a gap that
    // separates the chords.
    render(mix, chordVoice, stabs(chords, tempo, 4, {0}, 3, 55));

    Instrument bass{Wave::Triangle, {0.005, 0.15, 0.75, 0.03}, 0.48f};
    render(mix, bass, patternLine(chords, tempo, 8, {{0, 4, 0}, {4, 4, 2}}, 40));

    std::vector<std::string> snares(bars - 1, "....x.......x.oo");
    // The closing bar's roll alternates full and half-velocity hits before four full ones lead
    // back to the start.
    snares.push_back("x.x.x.x.xoxoxxxx");
    drums(mix, tempo, bars, {"x.......x......."}, snares, {"x...o...x...o..."});
    return mix;
}

// ---- the effects ---------------------------------------------------------------------------

std::vector<Note> seconds(std::initializer_list<std::pair<const char*, double>> notes, double gap = 0) {
    std::vector<Note> out;
    double at = 0;
    for (const auto& [name, length] : notes) {
        // A rest only moves the time on. Lengths are in seconds and notes follow one another
        // directly unless `gap` is given.
        if (std::string(name) != "r") out.push_back({at, length, midiToHz(parseNoteName(name)), 1});
        at += length + gap;
    }
    return out;
}

// A crisp two-step click upwards.
std::vector<float> button() {
    // The buffer is a little longer than the notes, 0.035 + 0.07 = 0.105 s, so the last release is
    // not cut off. Lengthening a note means lengthening this too.
    auto mix = silenceSeconds(0.11);
    Instrument click{Wave::Pulse25, {0.001, 0.04, 0.35, 0.02}, 0.5f};
    render(mix, click, seconds({{"E6", 0.035}, {"B6", 0.07}}));
    return mix;
}

// A very short, soft blip for each step of typed-out text.
std::vector<float> textRead() {
    auto mix = silenceSeconds(0.035);
    Instrument blip{Wave::Triangle, {0.006, 0.01, 0.6, 0.02}, 0.5f};
    // The note fills the buffer exactly and fades out over its second half, so the blip ends
    // without a click.
    render(mix, blip, {{0, 0.035, midiToHz(84), 1}});
    return mix;
}

// A sinking, sighing phrase over a low minor chord.
std::vector<float> gameOver() {
    auto mix = silenceSeconds(2.6);
    Instrument lead{Wave::Pulse50, {0.01, 0.1, 0.7, 0.12}, 0.3f, 0.35, 4.5, 0.25};
    render(mix, lead, seconds({{"G4", 0.32}, {"F#4", 0.32}, {"F4", 0.32}, {"E4", 1.6}}));
    Instrument low{Wave::Triangle, {0.02, 0.3, 0.7, 0.3}, 0.45f};
    render(mix, low, seconds({{"C3", 0.96}, {"A2", 1.6}}));
    Instrument pad{Wave::Pulse12, {0.05, 0.4, 0.5, 0.3}, 0.08f};
    // 0.96 s is where three lead notes of 0.32 s end. The pad's A and C join the lead's E and the
    // bass A there to form A minor, and changing those lead lengths would break the alignment.
    render(mix, pad, {{0.96, 1.6, midiToHz(57), 1}, {0.96, 1.6, midiToHz(60), 1}});
    return mix;
}

// A rising arpeggio that lands on a held major chord.
std::vector<float> clear() {
    auto mix = silenceSeconds(1.9);
    Instrument lead{Wave::Pulse25, {0.003, 0.1, 0.75, 0.25}, 0.3f, 0.2, 6.0, 0.35};
    render(mix, lead, seconds({{"C5", 0.09}, {"E5", 0.09}, {"G5", 0.09}, {"C6", 1.6}}));
    Instrument harmony{Wave::Pulse12, {0.01, 0.2, 0.6, 0.25}, 0.1f};
    // The harmony enters at 3 * 0.09 = 0.27 s, together with the lead's C6 and the bass C3, and
    // adds E5 and G5 to complete C major.
    render(mix, harmony, {{0.27, 1.6, midiToHz(76), 1}, {0.27, 1.6, midiToHz(79), 1}});
    Instrument bass{Wave::Triangle, {0.005, 0.2, 0.8, 0.25}, 0.5f};
    render(mix, bass, seconds({{"G3", 0.27}, {"C3", 1.6}}));
    return mix;
}

Clip make(const char* folder, const char* name, std::vector<float> samples, float peak) {
    // Filtering lowers peaks, so it has to come before normalize for the clip to end up at exactly
    // the requested level. Peaks below 1 also keep writeWav from clipping.
    soften(samples, 7000);
    normalize(samples, peak);
    return {folder, name, std::move(samples)};
}

} // namespace

std::vector<Clip> allClips() {
    std::vector<Clip> clips;
    // The folder and name become the output path in main, so changing either moves the file. The
    // last argument sets relative loudness: the text blip, at 0.3, stays well below the music's
    // 0.6.
    clips.push_back(make("BGM", "TitleBgm", titleBgm(), 0.6f));
    clips.push_back(make("BGM", "MapBgm", mapBgm(), 0.6f));
    clips.push_back(make("BGM", "ClearBgm", clearBgm(), 0.6f));
    clips.push_back(make("SE", "Button", button(), 0.55f));
    clips.push_back(make("SE", "TextRead", textRead(), 0.3f));
    clips.push_back(make("SE", "AtherGameOver", gameOver(), 0.7f));
    clips.push_back(make("SE", "Clear", clear(), 0.7f));
    return clips;
}

} // namespace soundgen
