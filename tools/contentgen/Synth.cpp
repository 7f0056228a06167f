/*
 * Mixes notes and noise into one buffer of samples and packs it as a WAV file. tone() and noise()
 * compute a value per sample, shape it with envelope() and hand it to add(), which sums it into
 * the buffer; thump() is a preset of tone(). Since sounds are summed, they can be added in any
 * order, and amplitudes matter only relative to each other, because wav() rescales the finished
 * mix.
 */
#include "Synth.h"

#include "runtime/core/Random.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {

// The release multiplies whatever the attack or decay gives, so it may overlap them and still end
// at zero. With sustain 0, the level has dropped to about 0.37 one `decay` after the attack. An
// attack of 0 skips the first branch and its division.
double envelope(const Track::Env& e, double t, double duration) {
    double level;
    if (t < e.attack)
        level = t / e.attack;
    else if (e.decay > 0)
        level = e.sustain + (1 - e.sustain) * std::exp(-(t - e.attack) / e.decay);
    else
        level = 1;
    const double tail = duration - t;
    if (e.release > 0 && tail < e.release) level *= std::max(0.0, tail / e.release);
    return level;
}

// Additive waveforms, limited to partials below the Nyquist frequency.
double wave(Track::Wave w, double phase, double freq, double t) {
    const double nyquist = Track::kRate / 2.0;
    // sin(n x) by the recurrence sin((n+1)x) = 2 cos(x) sin(nx) - sin((n-1)x).
    auto partials = [&](auto amplitude, int maxN) {
        const double c2 = 2 * std::cos(phase);
        double prev = 0, cur = std::sin(phase), v = 0;
        // Partials stop at the Nyquist frequency, as higher ones would fold back as false tones.
        // At 1800 Hz n reaches 6 (10800 < 11025), so a square wave keeps partials 1, 3 and 5.
        for (int n = 1; n <= maxN && n * freq < nyquist; ++n) {
            v += amplitude(n) * cur;
            const double next = c2 * cur - prev;
            prev = cur;
            cur = next;
        }
        return v;
    };
    switch (w) {
        case Track::Wave::Sine: return std::sin(phase);
        case Track::Wave::Triangle:
            return partials([](int n) { return (n % 2 == 0) ? 0.0 : ((n / 2) % 2 == 0 ? 1.0 : -1.0) * 0.81 / (n * n); },
                            15);
        case Track::Wave::Square: return partials([](int n) { return (n % 2 == 0) ? 0.0 : 0.8 / n; }, 25);
        case Track::Wave::Saw: return partials([](int n) { return 0.6 / n; }, 25);
        case Track::Wave::Organ:
            return 0.6 * std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase) +
                   0.08 * std::sin(4 * phase);
        case Track::Wave::Brass:
            return partials([t](int n) { return std::exp(-0.35 * n) * (1 + 0.4 * std::exp(-t * 8) * n / 3.0); }, 12) *
                   0.7;
        case Track::Wave::Bell:
            // Inharmonic partials that fade faster the higher they are.
            return 0.6 * std::sin(phase) + 0.3 * std::exp(-t * 3) * std::sin(2.76 * phase) +
                   0.18 * std::exp(-t * 5) * std::sin(5.4 * phase) + 0.1 * std::exp(-t * 8) * std::sin(8.93 * phase);
        case Track::Wave::Pluck: return partials([t](int n) { return std::exp(-t * 2.5 * n) / n; }, 12);
    }
    return 0;
}

}  // namespace

// At least one sample is allocated, so the modulo in add() never divides by zero.
Track::Track(double seconds, bool loop)
    : m_samples(static_cast<std::size_t>(std::max(1.0, std::round(seconds * kRate))), 0.0), m_loop(loop) {}

double Track::midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A loop wraps the index, and the extra step is needed because % keeps the sign: with n = 1000, -1
// becomes 999. Otherwise samples outside the buffer are dropped; it never grows.
void Track::add(long index, double v) {
    const long n = static_cast<long>(m_samples.size());
    if (m_loop) {
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    m_samples[static_cast<std::size_t>(index)] += v;
}

void Track::tone(double start, double duration, double freq, double amp, Wave w, Env env, double toFreq,
                 double vibrato) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(duration * kRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = toFreq > 0 ? freq * std::pow(toFreq / freq, t / duration) : freq;
        if (vibrato > 0) f *= std::pow(2.0, vibrato * std::sin(2 * M_PI * 5.5 * t) / 12.0);
        // Summing the phase keeps the wave continuous while the pitch moves. It must not be
        // wrapped at 2 pi: Bell multiplies it by fractions such as 2.76 and would click at each
        // wrap.
        phase += 2 * M_PI * f / kRate;
        add(first + i, amp * envelope(env, t, duration) * wave(w, phase, f, t));
    }
}

void Track::noise(double start, double duration, double amp, double fromCutoff, double toCutoff, Env env,
                  std::uint64_t seed, bool highPass) {
    rt::Random rnd(seed);
    const long first = std::lround(start * kRate);
    const long count = std::lround(duration * kRate);
    double low = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cutoff = fromCutoff * std::pow(toCutoff / fromCutoff, t / duration);
        // Share of the gap to the new sample that the filter closes per step: a 1000 Hz cutoff
        // gives about 0.25. High-pass output is what this low-pass leaves over.
        const double a = 1 - std::exp(-2 * M_PI * cutoff / kRate);
        const double white = rnd.nextDouble() * 2 - 1;
        low += a * (white - low);
        const double v = highPass ? white - low : low;
        add(first + i, amp * envelope(env, t, duration) * v);
    }
}

void Track::thump(double start, double amp, double fromFreq, double toFreq, double length) {
    tone(start, length, fromFreq, amp, Wave::Sine, {0.002, length * 0.35, 0, 0.02}, toFreq);
}

std::vector<unsigned char> Track::wav(double peak) const {
    double maxAbs = 0;
    for (double s : m_samples) maxAbs = std::max(maxAbs, std::abs(s));
    // A silent track gets gain 0 instead of a division by zero.
    const double gain = maxAbs > 0 ? peak / maxAbs : 0;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(m_samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<unsigned char>(v & 0xFF));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
    };
    tag("RIFF");
    // RIFF counts the bytes after this field: the 44-byte header less its first 8, plus the data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (double s : m_samples) {
        // A peak of 0.7 puts the loudest sample at 22937. The clamp keeps a peak above 1 from
        // wrapping round to the opposite sign.
        const long v = std::clamp(std::lround(s * gain * 32767.0), -32767L, 32767L);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

}  // namespace contentgen
