#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

// A small additive/subtractive synthesiser writing into a float buffer at 44.1 kHz: plucked
// strings, a bamboo flute, drums, a gong, noise sweeps and voice-like grunts. All randomness
// comes from its own seeded generator.
class SoundSynth final {
public:
    static constexpr int kRate = 44100;

    explicit SoundSynth(double seconds, uint32_t seed);

    std::vector<float>& samples() { return m_buf; }
    // When set, notes that run past the end wrap to the start (for seamless music loops).
    void setLooping(bool looping) { m_loop = looping; }

    void pluck(double t, double freq, double dur, double gain, double brightness = 0.5);
    void flute(double t, double freq, double dur, double gain);
    void tone(double t, double f0, double f1, double dur, double gain, double attack = 0.005);
    void drum(double t, double f0, double f1, double dur, double gain, double noise = 0.3);
    void gong(double t, double freq, double dur, double gain);
    void noise(double t, double dur, double gain, double cutoff0, double cutoff1, double attack = 0.01);
    void voice(double t, double f0, double f1, double dur, double gain, double formant1, double formant2);
    void click(double t, double freq, double gain);

    // Scales to the given peak and fades the edges of one-shot sounds.
    void finish(double peak, bool fadeEdges);

private:
    void add(long i, double v);
    double rnd();

    std::vector<float> m_buf;
    uint32_t m_state;
    bool m_loop = false;
};

} // namespace assetgen
