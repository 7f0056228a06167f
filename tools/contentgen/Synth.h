#pragma once

#include <cstdint>
#include <vector>

namespace contentgen {

// A small deterministic synthesiser for the placeholder sounds: mono float buffers at
// 22050 Hz, written as 16-bit PCM WAV. A looping track wraps every note's tail round to
// its start, so music loops without a seam.
class Track {
public:
    static constexpr int kRate = 22050;

    enum class Wave { Sine, Triangle, Square, Saw, Bell, Pluck, Organ, Brass };
    struct Env {
        double attack = 0.005;  // seconds to full level
        double decay = 0.2;     // time constant of the exponential fall after the attack; 0 holds
        double sustain = 0.0;   // level the decay falls towards
        double release = 0.02;  // fade at the end of the note
    };

    explicit Track(double seconds, bool loop = false);
    double seconds() const { return static_cast<double>(m_samples.size()) / kRate; }

    // A note from `start` for `duration` seconds; the pitch glides exponentially to `toFreq`
    // when it is given. `vibrato` is the depth in semitones at 5.5 Hz.
    void tone(double start, double duration, double freq, double amp, Wave wave, Env env, double toFreq = 0,
              double vibrato = 0);
    // Noise through a one-pole low-pass whose cutoff (Hz) moves from `fromCutoff` to `toCutoff`.
    void noise(double start, double duration, double amp, double fromCutoff, double toCutoff, Env env,
               std::uint64_t seed, bool highPass = false);
    // A drum thump: a sine falling from `fromFreq` to `toFreq`.
    void thump(double start, double amp, double fromFreq, double toFreq, double length);

    // 16-bit PCM WAV bytes, scaled so the loudest sample reaches `peak` (0..1).
    std::vector<unsigned char> wav(double peak) const;

    static double midi(double note);  // frequency of a MIDI note number

private:
    void add(long index, double v);
    std::vector<double> m_samples;
    bool m_loop;
};

}  // namespace contentgen
