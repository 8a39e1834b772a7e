/*
 * Synthesizes every sound effect and music track from code and saves each as an MP3. addJobs
 * queues one job per file name. An effect job sizes a SoundSynth from effectLength and lets render
 * draw the named sound into it. A music job takes the track's Tune, sizes the buffer from tempo
 * and bars, and lets composeMusic lay out melody, bass and drums. Both then finish the buffer and
 * encode it. The melody's random choices are seeded from a hash of the file name, so a track's
 * melody is the same on every run.
 */
#include "AudioArt.h"

#include <cmath>
#include <map>
#include <vector>

#include "JobRunner.h"
#include "Mp3Encoder.h"
#include "OutputDir.h"
#include "Manifest.h"
#include "SoundSynth.h"

namespace assetgen {
namespace {

// Music file names; all but allwin.mp3 have their own entry in tuneOf.
const char* const kMusic[] = {"top.mp3",   "bg1_1.mp3", "bg1_2.mp3", "bg3_1.mp3", "bg5_1.mp3", "bg6_1.mp3",
                              "bg6_2.mp3", "bg7_2.mp3", "wait.mp3",  "win.mp3",   "allwin.mp3"};

// 32-bit FNV-1a hash (offset basis 2166136261, prime 16777619), used to seed each synth and the
// melody generator per file name.
uint32_t seedOf(const std::string& name)
{
    uint32_t h = 2166136261u;
    for (char c : name)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

// Equal-tempered pitch: note 69 gives 440 Hz, 81 gives 880 Hz, 76 about 659 Hz.
double midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// The last argument grows with the length: a 0.22 s whoosh passes 0.088, a 0.3 s one 0.12.
void whoosh(SoundSynth& s, double t, double dur, double gain) { s.noise(t, dur, gain, 0.03, 0.35, dur * 0.4); }

// Draws the named effect, with start times in seconds from the buffer's start; a name with no
// branch leaves the buffer silent.
void render(const std::string& name, SoundSynth& s)
{
    if (name == "attack.mp3") {
        whoosh(s, 0, 0.22, 0.9);
    } else if (name == "attack1.mp3") {
        whoosh(s, 0, 0.3, 0.9);
        s.drum(0.12, 120, 60, 0.2, 0.6);
    } else if (name == "attackdown.mp3") {
        s.drum(0, 90, 38, 0.45, 1.0, 0.6);
        s.noise(0, 0.3, 0.4, 0.08, 0.02, 0.002);
    } else if (name == "break.mp3") {
        // Five noise bursts 35 ms apart, gain falling 0.8, 0.7, 0.6, 0.5, 0.4.
        for (int i = 0; i < 5; ++i)
            s.noise(i * 0.035, 0.07, 0.8 - i * 0.1, 0.6, 0.2, 0.001);
        s.drum(0, 240, 140, 0.12, 0.4, 0.8);
        s.pluck(0.02, 180, 0.2, 0.3, 0.2);
    } else if (name == "choiced.mp3") {
        s.pluck(0, midi(76), 0.5, 0.6, 0.9);
        s.pluck(0.09, midi(81), 0.5, 0.6, 0.9);
        s.gong(0.05, 660, 0.5, 0.2);
    } else if (name == "click.mp3") {
        s.click(0, 1800, 0.8);
    } else if (name == "click1.mp3") {
        s.click(0, 900, 0.8);
    } else if (name == "cut.mp3") {
        s.noise(0, 0.12, 1.0, 0.9, 0.5, 0.001);
        s.tone(0, 3200, 2600, 0.25, 0.15, 0.001);
    } else if (name == "cut1.mp3") {
        s.noise(0, 0.25, 1.0, 0.2, 0.8, 0.05);
        s.tone(0.1, 2900, 2400, 0.35, 0.15, 0.001);
    } else if (name == "dead.mp3") {
        s.voice(0, 150, 80, 0.8, 1.0, 600, 1000);
        s.drum(0.5, 80, 40, 0.3, 0.5);
    } else if (name == "down.mp3") {
        s.drum(0, 110, 45, 0.3, 1.0, 0.5);
        s.noise(0.02, 0.2, 0.3, 0.1, 0.05, 0.002);
    } else if (name == "feifeirun.mp3") {
        // Six drum hits 0.1 s apart, gain alternating 0.7 and 0.5.
        for (int i = 0; i < 6; ++i)
            s.drum(i * 0.1, 160, 90, 0.08, 0.7 - (i % 2) * 0.2, 0.6);
    } else if (name == "fire.mp3") {
        s.noise(0, 0.9, 1.0, 0.02, 0.12, 0.1);
        s.noise(0.1, 0.6, 0.3, 0.4, 0.2, 0.05);
    } else if (name == "get.mp3") {
        // Rising arpeggio on notes 72, 76, 79 and 84, one every 60 ms.
        for (int i = 0; i < 4; ++i)
            s.pluck(i * 0.06, midi(72 + (int[]){0, 4, 7, 12}[i]), 0.3, 0.5, 0.9);
    } else if (name == "go.mp3") {
        s.gong(0, 110, 1.6, 1.0);
    } else if (name == "hurt1.mp3") {
        s.voice(0, 190, 140, 0.22, 1.0, 700, 1200);
        s.drum(0, 150, 70, 0.1, 0.5);
    } else if (name == "hurt2.mp3") {
        s.voice(0, 150, 110, 0.3, 1.0, 550, 950);
        s.drum(0, 120, 55, 0.15, 0.7);
    } else if (name == "jian.mp3") {
        s.pluck(0, 220, 0.25, 0.7, 0.95);
        s.noise(0.02, 0.3, 0.5, 0.3, 0.05, 0.01);
    } else if (name == "jian3.mp3") {
        // Three strikes 0.12 s apart at 220, 240 and 260 Hz, each with its own noise tail.
        for (int i = 0; i < 3; ++i) {
            s.pluck(i * 0.12, 220 + i * 20, 0.25, 0.6, 0.95);
            s.noise(i * 0.12 + 0.02, 0.25, 0.4, 0.3, 0.05, 0.01);
        }
    } else if (name == "jumpdown.mp3") {
        s.drum(0, 140, 70, 0.14, 0.7, 0.5);
    } else if (name == "kill.mp3") {
        s.drum(0, 80, 35, 0.5, 1.0, 0.7);
        s.gong(0.05, 147, 1.0, 0.6);
    } else if (name == "laugh.mp3") {
        // Four calls 0.22 s apart, each pitched 8 Hz lower than the one before.
        for (int i = 0; i < 4; ++i)
            s.voice(i * 0.22, 170 - i * 8, 150 - i * 8, 0.16, 1.0, 800, 1300);
    } else if (name == "longattack.mp3") {
        s.noise(0, 0.5, 1.0, 0.02, 0.5, 0.2);
    } else if (name == "mdead.mp3") {
        s.voice(0, 420, 230, 0.8, 1.0, 900, 1700);
    } else if (name == "mhurt.mp3") {
        s.voice(0, 460, 380, 0.25, 1.0, 950, 1800);
    } else if (name == "playerattack.mp3") {
        s.voice(0, 200, 170, 0.2, 1.0, 750, 1150);
        whoosh(s, 0.08, 0.3, 0.7);
    } else if (name == "playerblood.mp3") {
        s.noise(0, 0.5, 0.8, 0.01, 0.6, 0.35);
        s.drum(0.4, 90, 40, 0.35, 1.0, 0.6);
        s.gong(0.42, 220, 0.4, 0.3);
    } else if (name == "playerkick.mp3") {
        whoosh(s, 0, 0.15, 0.7);
        s.drum(0.1, 130, 60, 0.18, 0.8, 0.5);
    }
}

// Buffer length in seconds per effect; any name not listed gets 0.4 s.
double effectLength(const std::string& name)
{
    static const std::map<std::string, double> len = {
        {"attackdown.mp3", 0.5}, {"choiced.mp3", 0.7},      {"click.mp3", 0.08}, {"click1.mp3", 0.08},
        {"dead.mp3", 0.9},       {"feifeirun.mp3", 0.7},    {"fire.mp3", 1.0},   {"go.mp3", 1.7},
        {"jian3.mp3", 0.6},      {"kill.mp3", 1.1},         {"laugh.mp3", 1.0},  {"longattack.mp3", 0.55},
        {"mdead.mp3", 0.9},      {"playerblood.mp3", 0.85}, {"get.mp3", 0.5},    {"cut1.mp3", 0.5},
        {"break.mp3", 0.4}};
    auto it = len.find(name);
    return it == len.end() ? 0.4 : it->second;
}

// Music: pentatonic melodies over a drone bass and drums, laid out in bars.
struct Tune {
    int tempo;  // beats per minute
    int bars;   // 4 beats each
    int tonic;  // MIDI note of the tonic
    bool minor; // yu mode (la-do-re-mi-sol) instead of gong (do-re-mi-sol-la)
    // Drum pattern selector read by the switch in composeMusic.
    int drums;  // 0 none, 1 march, 2 battle, 3 slow
    bool flute; // melody on the flute, else plucked
    // When false, music adds three beats of tail and composeMusic ends with a low gong.
    bool loop;
};

// Per-track settings; any other name, which among kMusic is only allwin.mp3, gets 120 bpm, 5 bars,
// tonic 62, no loop.
Tune tuneOf(const std::string& name)
{
    static const std::map<std::string, Tune> tunes = {
        {"top.mp3", {96, 8, 62, false, 3, true, true}},     {"bg1_1.mp3", {120, 8, 64, false, 1, false, true}},
        {"bg1_2.mp3", {138, 8, 57, true, 2, false, true}},  {"bg3_1.mp3", {112, 8, 62, true, 1, true, true}},
        {"bg5_1.mp3", {126, 8, 60, false, 1, false, true}}, {"bg6_1.mp3", {118, 8, 59, true, 1, true, true}},
        {"bg6_2.mp3", {144, 8, 55, true, 2, false, true}},  {"bg7_2.mp3", {150, 8, 57, true, 2, true, true}},
        {"wait.mp3", {72, 4, 57, true, 3, true, true}},     {"win.mp3", {132, 3, 64, false, 1, false, false}}};
    auto it = tunes.find(name);
    if (it != tunes.end())
        return it->second;
    return {120, 5, 62, false, 1, true, false}; // allwin
}

void composeMusic(const std::string& name, SoundSynth& s, double beat, const Tune& tune)
{
    const int gongScale[] = {0, 2, 4, 7, 9};
    const int yuScale[] = {0, 3, 5, 7, 10};
    const int* scale = tune.minor ? yuScale : gongScale;
    // Linear congruential generator seeded per track, so each track's melody repeats run to run.
    uint32_t st = seedOf(name);
    auto rnd = [&st](int n) {
        st = st * 1103515245u + 12345u;
        return static_cast<int>((st >> 16) % n);
    };
    auto note = [&](int degree) {
        // Maps a scale degree to a MIDI note, five degrees per octave with floor division for
        // negatives: in the gong scale degree 7 gives tonic+16, degree 5 the tonic an octave up,
        // degree -1 tonic-3.
        int oct = degree >= 0 ? degree / 5 : (degree - 4) / 5;
        int d = degree - oct * 5;
        return tune.tonic + oct * 12 + scale[d];
    };

    // Two-bar motifs: A, A', B, A''; the last bar returns to the tonic.
    std::vector<std::vector<std::pair<double, int>>> motifs;
    // Beat lengths for one bar, ended by a zero; every row sums to 4 beats, so each two-bar motif
    // lasts exactly 8 beats.
    static const double rhythms[4][6] = {
        {1, 1, 0.5, 0.5, 1, 0}, {0.5, 0.5, 1, 1, 1, 0}, {1.5, 0.5, 1, 1, 0, 0}, {2, 1, 1, 0, 0, 0}};
    // Starts on degree 5, the tonic an octave above.
    int degree = 5;
    for (int m = 0; m < 2; ++m) {
        std::vector<std::pair<double, int>> motif;
        for (int bar = 0; bar < 2; ++bar) {
            const double* r = rhythms[rnd(4)];
            for (int i = 0; i < 6 && r[i] > 0; ++i) {
                // Random walk of -2..+2 degrees, clamped to 2..9.
                degree += rnd(5) - 2;
                degree = std::max(2, std::min(9, degree));
                motif.push_back({r[i], degree});
            }
        }
        motifs.push_back(motif);
    }
    double t = 0;
    int bars = tune.bars;
    // One phrase per two bars, rounded up: 8 bars give 4 phrases, 3 bars give 2.
    for (int phrase = 0; phrase * 2 < bars; ++phrase) {
        const auto& motif = motifs[phrase % 4 == 2 ? 1 : 0];
        // Across each group of four phrases: the first motif as is, raised one degree, the second
        // motif, then lowered one degree.
        int shift = phrase % 4 == 1 ? 1 : phrase % 4 == 3 ? -1 : 0;
        double phraseStart = t;
        for (size_t i = 0; i < motif.size(); ++i) {
            double len = motif[i].first * beat;
            int d = motif[i].second + shift;
            // The final note of the final phrase is forced to degree 5, ignoring the shift, so the
            // melody closes on the tonic.
            bool last = (phrase + 1) * 2 >= bars && i + 1 == motif.size();
            if (last)
                d = 5;
            double f = midi(note(d));
            if (tune.flute)
                s.flute(t, f, len * 0.95, 0.5);
            else
                s.pluck(t, f, len + beat, 0.55, 0.8);
            t += len;
        }
        // Keeps phrases on the two-bar grid; t ends at phrases × 8 beats, which the closing gong
        // uses.
        t = phraseStart + 8 * beat;
    }
    // Bass drone on the tonic and fifth, plucked on the beat.
    for (int bar = 0; bar < bars; ++bar) {
        double b0 = bar * 4 * beat;
        // Root two octaves below the tonic, raised a fifth in the third bar of every four.
        int root = tune.tonic - 24 + (bar % 4 == 2 ? 7 : 0);
        s.pluck(b0, midi(root), 4 * beat, 0.45, 0.3);
        s.pluck(b0 + 2 * beat, midi(root + 7), 2 * beat, 0.3, 0.3);
        // Drums.
        for (int b = 0; b < 4; ++b) {
            double tb = b0 + b * beat;
            switch (tune.drums) {
            case 1:
                if (b % 2 == 0)
                    s.drum(tb, 90, 50, 0.35, 0.7);
                else
                    s.click(tb, 1200, 0.25);
                break;
            case 2:
                s.drum(tb, 95, 50, 0.3, 0.75);
                s.drum(tb + beat / 2, 180, 120, 0.12, 0.35, 0.6);
                if (b == 3)
                    s.noise(tb + beat * 0.75, 0.1, 0.3, 0.6, 0.3, 0.002);
                break;
            case 3:
                if (b == 0)
                    s.drum(tb, 70, 40, 0.8, 0.7);
                break;
            default: break;
            }
        }
        if (tune.drums == 2 && bar % 4 == 0)
            s.gong(b0, 130, 2.5, 0.25);
    }
    // Non-looping tracks get a low gong one beat before the melody's end time.
    if (!tune.loop)
        s.gong(t - beat, 98, 3.0 * beat, 0.5);
}

} // namespace

void AudioArt::addJobs(JobRunner& jobs)
{
    // Each lambda captures its name by value, so it does not refer to the loop variable.
    for (const std::string& e : soundEffectNames())
        jobs.add(e, [this, e] { effect(e); });
    for (const char* m : kMusic)
        jobs.add(m, [this, m] { music(m); });
}

void AudioArt::effect(const std::string& name)
{
    SoundSynth s(effectLength(name), seedOf(name));
    render(name, s);
    // Effects call finish with true as its second argument, the same value music passes for
    // non-looping tracks.
    s.finish(0.9, true);
    m_out.saveBytes(name, Mp3Encoder::encode(s.samples(), SoundSynth::kRate, 96));
}

void AudioArt::music(const std::string& name)
{
    Tune tune = tuneOf(name);
    // Seconds per beat: 120 bpm gives 0.5 s, 96 bpm 0.625 s.
    double beat = 60.0 / tune.tempo;
    // Non-looping tracks get three extra beats; win.mp3: (12 + 3) beats × 60/132 s ≈ 6.8 s.
    double seconds = tune.bars * 4 * beat + (tune.loop ? 0 : 3 * beat);
    SoundSynth s(seconds, seedOf(name));
    s.setLooping(tune.loop);
    composeMusic(name, s, beat, tune);
    s.finish(0.8, !tune.loop);
    m_out.saveBytes(name, Mp3Encoder::encode(s.samples(), SoundSynth::kRate, 96));
}

} // namespace assetgen
