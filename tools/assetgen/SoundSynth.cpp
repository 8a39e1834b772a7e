/*
 * Synthesises sounds by mixing notes into one float buffer of seconds × 44100 zeroed samples made
 * at construction. Each instrument method turns its start time and duration into sample indices
 * and mixes its output through add, which wraps indices around the buffer when looping is set and
 * otherwise drops any outside it. All randomness comes from rnd, a generator seeded in the
 * constructor, so the same seed and the same call order give the same sound. finish rescales the
 * whole mix, so notes added after it are not normalised.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// A zero seed becomes 1. The length truncates, so 0.5 s gives 22050 samples.
SoundSynth::SoundSynth(double seconds, uint32_t seed)
    : m_buf(static_cast<size_t>(seconds * kRate), 0.0f), m_state(seed ? seed : 1)
{}

double SoundSynth::rnd()
{
    // Linear congruential step; the uint32_t arithmetic wraps modulo 2^32.
    m_state = m_state * 1664525u + 1013904223u;
    // Keeps 24 bits (0 to 16777215) and divides by 2^23, giving [-1, 1); 0x800000 maps to 0.0.
    return ((m_state >> 8) & 0xFFFFFF) / double(0x800000) - 1.0;
}

void SoundSynth::add(long i, double v)
{
    long n = static_cast<long>(m_buf.size());
    // The double modulo also wraps negative indices: with n = 100, i = -3 gives 97.
    if (m_loop)
        i = ((i % n) + n) % n;
    if (i >= 0 && i < n)
        m_buf[i] += static_cast<float>(v);
}

void SoundSynth::pluck(double t, double freq, double dur, double gain, double brightness)
{
    // Karplus-Strong: a noise burst circulating in a delay line with a gentle low-pass.
    int period = std::max(2, static_cast<int>(kRate / freq));
    // The line holds kRate/freq samples, at least 2, so it repeats at about freq: 440 Hz gives 100
    // samples, seeded with noise.
    std::vector<double> line(period);
    for (double& v : line)
        v = rnd();
    long start = static_cast<long>(t * kRate), n = static_cast<long>(dur * kRate);
    // Each pass averages neighbours scaled by 2 × damp; at brightness 0.5 that is 0.9955, so the
    // tone decays, and more slowly when brighter.
    double damp = 0.496 + brightness * 0.0035;
    size_t p = 0;
    for (long i = 0; i < n; ++i) {
        double v = line[p];
        size_t q = (p + 1) % period;
        line[p] = (line[p] + line[q]) * damp;
        p = q;
        // The last 800 samples, about 18 ms, fade linearly so the note ends without a click.
        double env = i > n - 800 ? (n - i) / 800.0 : 1.0;
        add(start + i, v * gain * env);
    }
}

void SoundSynth::flute(double t, double freq, double dur, double gain)
{
    long start = static_cast<long>(t * kRate), n = static_cast<long>(dur * kRate);
    double phase = 0;
    double lp = 0;
    for (long i = 0; i < n; ++i) {
        double s = i / double(kRate);
        // A 5.2 Hz vibrato of ±0.6 % that ramps in over the first third of a second.
        double vib = 1 + 0.006 * std::sin(2 * M_PI * 5.2 * s) * std::min(1.0, s * 3);
        phase += 2 * M_PI * freq * vib / kRate;
        // 60 ms linear attack and 80 ms release, each capped at 1.
        double env = std::min(1.0, s / 0.06) * std::min(1.0, (dur - s) / 0.08);
        lp += (rnd() - lp) * 0.08;
        double v = std::sin(phase) + 0.22 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase) + lp * 0.12;
        add(start + i, v * env * gain);
    }
}

void SoundSynth::tone(double t, double f0, double f1, double dur, double gain, double attack)
{
    long start = static_cast<long>(t * kRate), n = static_cast<long>(dur * kRate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        // The pitch glides linearly from f0 to f1, and the envelope rises over attack and then
        // falls as (1 - k)^2 to zero at the end.
        double s = i / double(kRate), k = s / dur;
        phase += 2 * M_PI * (f0 + (f1 - f0) * k) / kRate;
        double env = std::min(1.0, s / attack) * std::pow(1 - k, 2);
        add(start + i, std::sin(phase) * env * gain);
    }
}

void SoundSynth::drum(double t, double f0, double f1, double dur, double gain, double noiseAmount)
{
    long start = static_cast<long>(t * kRate), n = static_cast<long>(dur * kRate);
    double phase = 0, lp = 0;
    for (long i = 0; i < n; ++i) {
        double s = i / double(kRate), k = s / dur;
        // The pitch falls from f0 toward f1 with a time constant of 1/30 s.
        double f = f1 + (f0 - f1) * std::exp(-s * 30);
        phase += 2 * M_PI * f / kRate;
        lp += (rnd() - lp) * 0.3;
        double env = std::exp(-k * 5) * std::min(1.0, s / 0.002);
        double nenv = std::exp(-s * 60);
        add(start + i, (std::sin(phase) * env + lp * noiseAmount * nenv) * gain);
    }
}

void SoundSynth::gong(double t, double freq, double dur, double gain)
{
    // Inharmonic partials that beat against each other, with a slow bloom.
    static const double ratios[] = {1.0, 1.52, 2.07, 2.63, 3.31, 4.1, 5.2};
    static const double amps[] = {1.0, 0.7, 0.55, 0.4, 0.3, 0.2, 0.12};
    long start = static_cast<long>(t * kRate), n = static_cast<long>(dur * kRate);
    for (int p = 0; p < 7; ++p) {
        // Higher partials decay faster (1.5, 2.7, 3.9 …), so the sound darkens as it rings.
        double f = freq * ratios[p], phase = 0, decay = 1.5 + p * 1.2;
        for (long i = 0; i < n; ++i) {
            double s = i / double(kRate);
            // A 0.2 % wobble, offset per partial, makes the partials beat.
            phase += 2 * M_PI * f * (1 + 0.002 * std::sin(s * 3 + p)) / kRate;
            double env = std::min(1.0, s / (0.004 + p * 0.01)) * std::exp(-s * decay / dur * 2.2);
            add(start + i, std::sin(phase) * env * amps[p] * gain * 0.4);
        }
    }
    // A short filtered noise burst for the strike.
    noise(t, 0.08, gain * 0.4, 0.5, 0.2, 0.001);
}

void SoundSynth::noise(double t, double dur, double gain, double cutoff0, double cutoff1, double attack)
{
    // White noise through a one-pole low-pass whose coefficient sweeps (0..1, 1 = open).
    long start = static_cast<long>(t * kRate), n = static_cast<long>(dur * kRate);
    double lp = 0, lp2 = 0;
    for (long i = 0; i < n; ++i) {
        double s = i / double(kRate), k = s / dur;
        double a = cutoff0 + (cutoff1 - cutoff0) * k;
        lp += (rnd() - lp) * a;
        // Two cascaded one-pole stages, both using the coefficient swept from cutoff0 to cutoff1.
        lp2 += (lp - lp2) * a;
        double env = std::min(1.0, s / attack) * (1 - k) * (1 - k);
        add(start + i, lp2 * env * gain * 2);
    }
}

void SoundSynth::voice(double t, double f0, double f1, double dur, double gain, double formant1, double formant2)
{
    // A buzzing pulse through two resonators: crude but reads as a shout or a groan.
    long start = static_cast<long>(t * kRate), n = static_cast<long>(dur * kRate);
    double phase = 0;
    double y1a = 0, y1b = 0, y2a = 0, y2b = 0;
    auto coef = [](double f, double bw, double& a1, double& a2) {
        // Two-pole resonator: the pole radius comes from the bandwidth in Hz, the pole angle from
        // the centre frequency.
        double r = std::exp(-M_PI * bw / kRate);
        a1 = 2 * r * std::cos(2 * M_PI * f / kRate);
        a2 = -r * r;
    };
    double a11, a12, a21, a22;
    coef(formant1, 90, a11, a12);
    coef(formant2, 120, a21, a22);
    for (long i = 0; i < n; ++i) {
        double s = i / double(kRate), k = s / dur;
        double f = f0 + (f1 - f0) * k;
        phase += f / kRate;
        if (phase >= 1)
            phase -= 1;
        // A pulse that is high for 10 % of each cycle; subtracting 0.1 centres it on zero, and a
        // little noise roughens it.
        double src = (phase < 0.1 ? 1.0 : 0.0) - 0.1 + rnd() * 0.05;
        double o1 = src + a11 * y1a + a12 * y1b;
        y1b = y1a;
        y1a = o1;
        double o2 = src + a21 * y2a + a22 * y2b;
        y2b = y2a;
        y2a = o2;
        double env = std::min(1.0, s / 0.02) * std::min(1.0, (dur - s) / 0.06);
        add(start + i, (o1 * 0.06 + o2 * 0.04) * env * gain);
    }
}

void SoundSynth::click(double t, double freq, double gain)
{
    tone(t, freq, freq * 0.8, 0.03, gain, 0.0005);
    noise(t, 0.01, gain * 0.5, 0.9, 0.5, 0.0005);
}

void SoundSynth::finish(double peak, bool fadeEdges)
{
    // Remove any DC offset, then normalise.
    double mean = 0;
    for (float v : m_buf)
        mean += v;
    // The max keeps an empty buffer from dividing by zero; m starts at 1e-9 for a silent one.
    mean /= std::max<size_t>(1, m_buf.size());
    double m = 1e-9;
    for (float& v : m_buf) {
        v = static_cast<float>(v - mean);
        m = std::max(m, static_cast<double>(std::fabs(v)));
    }
    double g = peak / m;
    // Fade-in of up to 220 samples (5 ms), or a quarter of a short buffer.
    size_t fade = fadeEdges ? std::min<size_t>(m_buf.size() / 4, 220) : 0;
    for (size_t i = 0; i < m_buf.size(); ++i) {
        double e = 1;
        if (i < fade)
            e = i / double(fade);
        // Fade-out over the last 441 samples (10 ms).
        if (fadeEdges && i + 441 > m_buf.size())
            e = std::min(e, (m_buf.size() - i) / 441.0);
        // tanh soft-clips the scaled mix, so the result lies below the requested peak: 0.9 ends
        // near tanh(0.99) ≈ 0.76.
        m_buf[i] = static_cast<float>(std::tanh(m_buf[i] * g * 1.1) * e);
    }
}

} // namespace assetgen
