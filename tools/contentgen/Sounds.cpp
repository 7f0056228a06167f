/*
 * Synthesises the game's sounds in code and writes each one as a WAV file. catalogue() pairs a
 * name with a recipe and a peak level, and writeSounds() then runs the recipes one after another,
 * so a track is rendered, scaled and written before the next begins. Helpers cover the recurring
 * shapes, such as runs of bells or filtered noise, while one-off sounds mix their notes into a
 * Track inside their own lambda. Noise and random choices start from fixed seeds, so a rebuild
 * repeats them.
 */
#include "Sounds.h"

#include "Output.h"
#include "Synth.h"

#include "runtime/core/Random.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace contentgen {

namespace {

using Wave = Track::Wave;
using Env = Track::Env;

double hz(double midiNote) { return Track::midi(midiNote); }

// ---- Effects ---------------------------------------------------------------------------

Track blip(double freq, double length, Wave w = Wave::Sine, double toFreq = 0) {
    Track t(length + 0.02);
    t.tone(0, length, freq, 1.0, w, {0.002, length * 0.3, 0, 0.01}, toFreq);
    return t;
}

// Notes are MIDI numbers, start `step` apart and overlap while they ring. The track keeps a spare
// step plus 0.05 s after the last one: {76, 79, 84} with step 0.07 and ring 0.6 falls silent at
// 0.74 s in a track of 0.86 s.
Track chime(std::vector<double> notes, double step, double ring, Wave w = Wave::Bell, double amp = 1.0) {
    Track t(step * static_cast<double>(notes.size()) + ring + 0.05);
    for (std::size_t i = 0; i < notes.size(); ++i)
        t.tone(step * static_cast<double>(i), ring, hz(notes[i]), amp, w, {0.004, ring * 0.35, 0, 0.05});
    return t;
}

// The envelope times are shares of the length: the noise swells for the first 35%, then decays,
// and is faded to zero over the last 30%. `from` and `to` are filter cutoffs in Hz, so a rising
// pair brightens the sound.
Track whoosh(double length, double from, double to, std::uint64_t seed, double amp = 1.0) {
    Track t(length + 0.02);
    t.noise(0, length, amp, from, to, {length * 0.35, length * 0.3, 0, length * 0.3}, seed);
    return t;
}

Track coinClink(int variant, bool second) {
    Track t(0.55);
    const double base = variant == 1 ? 2093 : 2349;
    t.tone(0, 0.35, base, 0.7, Wave::Bell, {0.001, 0.08, 0, 0.05});
    t.tone(0, 0.3, base * 1.5, 0.4, Wave::Sine, {0.001, 0.05, 0, 0.05});
    if (second) {
        t.tone(0.09, 0.4, base * 1.26, 0.6, Wave::Bell, {0.001, 0.1, 0, 0.05});
        t.tone(0.09, 0.3, base * 1.89, 0.3, Wave::Sine, {0.001, 0.06, 0, 0.05});
    }
    return t;
}

// The thump slides from 1.6 times `freq` down to `freq`, so 220 starts at 352 Hz. The 0.05 s of
// noise on top is the contact click; a lower cutoff makes the material sound duller.
Track knock(double freq, double noiseCutoff, std::uint64_t seed, double length = 0.18) {
    Track t(length + 0.02);
    t.thump(0, 0.9, freq * 1.6, freq, length);
    t.noise(0, 0.05, 0.6, noiseCutoff, noiseCutoff * 0.5, {0.001, 0.015, 0, 0.01}, seed);
    return t;
}

Track metal(double freq, std::uint64_t seed) {
    Track t(0.4);
    t.tone(0, 0.35, freq, 0.5, Wave::Bell, {0.001, 0.06, 0, 0.05});
    t.tone(0, 0.3, freq * 2.41, 0.3, Wave::Sine, {0.001, 0.04, 0, 0.05});
    t.noise(0, 0.03, 0.4, 6000, 3000, {0.001, 0.01, 0, 0.01}, seed, true);
    return t;
}

// Decay 0 holds the glide at full level until the release over its last 30%. The six sparkle bells
// are spread evenly along it; the last starts at 5/6 of the length and rings for 0.25 s, which the
// extra 0.3 s of track holds. With `sparkle` 0 the seed goes unused.
Track sweep(double from, double to, double length, Wave w, double sparkle, std::uint64_t seed) {
    Track t(length + 0.3);
    t.tone(0, length, from, 0.7, w, {0.01, 0, 1, length * 0.3}, to, 0.2);
    if (sparkle > 0) {
        rt::Random r(seed);
        for (int i = 0; i < 6; ++i)
            t.tone(length * i / 6.0, 0.25, hz(84 + r.range(0, 12)), sparkle, Wave::Bell, {0.002, 0.06, 0, 0.05});
    }
    return t;
}

// Melody notes fill 95% of a step, so repeated pitches stay separate. The chord enters where the
// next melody note would fall: five notes at step 0.1 put it at 0.5 s, and a hold of 1.1 gives a
// track of 1.7 s.
Track fanfare(std::vector<double> melody, double step, std::vector<double> finalChord, double hold) {
    Track t(step * static_cast<double>(melody.size()) + hold + 0.1);
    for (std::size_t i = 0; i < melody.size(); ++i)
        t.tone(step * static_cast<double>(i), step * 0.95, hz(melody[i]), 0.6, Wave::Brass, {0.015, 0, 1, 0.04});
    const double at = step * static_cast<double>(melody.size());
    for (double n : finalChord) t.tone(at, hold, hz(n), 0.45, Wave::Brass, {0.02, hold * 0.6, 0.2, 0.2}, 0, 0.15);
    t.thump(at, 0.5, 110, 55, 0.3);
    return t;
}

Track ticks(int count, double interval, double freq) {
    Track t(interval * count + 0.1);
    for (int i = 0; i < count; ++i) {
        const double f = (i % 2 == 0) ? freq : freq * 0.75;
        t.tone(interval * i, 0.05, f, 0.8, Wave::Square, {0.001, 0.012, 0, 0.01});
    }
    return t;
}

// When closing, the rumble ends at 0.45 s, exactly as the slam starts, so those 0.45 values must
// change together. Opening puts the thump first and lets brightening noise and a rising, wavering
// saw tone follow.
Track gate(bool closing) {
    Track t(0.9);
    if (closing) {
        t.noise(0, 0.45, 0.5, 300, 900, {0.3, 0, 1, 0.05}, 7);
        t.thump(0.45, 1.0, 90, 38, 0.45);
        t.noise(0.45, 0.35, 0.6, 500, 120, {0.002, 0.1, 0, 0.1}, 8);
    } else {
        t.thump(0, 0.6, 70, 40, 0.3);
        t.noise(0.02, 0.8, 0.45, 200, 1200, {0.05, 0.4, 0.2, 0.2}, 9);
        t.tone(0.05, 0.6, 180, 0.15, Wave::Saw, {0.05, 0.3, 0.0, 0.1}, 260, 0.6);
    }
    return t;
}

// ---- Music -------------------------------------------------------------------------------

struct Chord {
    int root;  // MIDI note of the root in the bass octave
    bool minor;
};

// One chord per entry of `bars`, so their count sets the length. `swing` is the share of an eighth
// by which off-beat melody notes come late: at 120 bpm an eighth is 0.25 s, and 0.33 moves the
// second one to about 0.33 s, close to triplet time.
struct Song {
    const char* name;
    double bpm;
    int beatsPerBar;
    std::vector<Chord> bars;
    Wave lead, pad;
    bool drums;
    std::uint64_t seed;
    double swing;  // 0 for straight eighths
};

// Lays bass, pad, melody and optional drums over each other, bar by bar. The track is exactly as
// long as its bars and loops, so notes ringing past the last bar are folded into the first. Three
// beats at 132 bpm make a bar of 1.36 s, and eight bars 10.9 s.
Track music(const Song& s) {
    const double beat = 60.0 / s.bpm;
    const double barLen = beat * s.beatsPerBar;
    Track t(barLen * static_cast<double>(s.bars.size()), true);
    // One generator serves the whole song, so the number and order of its draws fix the melody.
    // Adding, removing or moving a draw changes the choices that follow.
    rt::Random rnd(s.seed);
    const int major[] = {0, 2, 4, 5, 7, 9, 11};
    const int minor[] = {0, 2, 3, 5, 7, 8, 10};
    int melodyDegree = 4;
    for (std::size_t b = 0; b < s.bars.size(); ++b) {
        const Chord& c = s.bars[b];
        const double t0 = barLen * static_cast<double>(b);
        const int third = c.minor ? 3 : 4;
        // Bass: root on the first beat, fifth on the middle or last beat.
        t.tone(t0, beat * 1.8, hz(c.root), 0.55, Wave::Pluck, {0.005, 0.5, 0, 0.1});
        t.tone(t0 + beat * (s.beatsPerBar == 3 ? 1 : 2), beat * 0.9, hz(c.root + 7), 0.4, Wave::Pluck,
               {0.005, 0.3, 0, 0.08});
        if (s.beatsPerBar == 3)
            t.tone(t0 + beat * 2, beat * 0.9, hz(c.root + 12), 0.32, Wave::Pluck, {0.005, 0.3, 0, 0.08});
        // Pad: the chord held over the bar.
        for (int n : {12, 12 + third, 19})
            t.tone(t0, barLen, hz(c.root + n + 12), 0.12, s.pad, {barLen * 0.2, 0, 1, barLen * 0.25});
        // Melody in eighths, walking the scale near the chord tones.
        const int* scale = c.minor ? minor : major;
        for (int e = 0; e < s.beatsPerBar * 2; ++e) {
            // The draw is the left operand, so it happens on each eighth although only off-beats
            // can rest. Swapping the operands would shift the random sequence and rewrite the
            // tune.
            if (rnd.nextDouble() < 0.22 && e % 2 == 1) continue;  // rests keep it breathing
            const int step = rnd.range(-2, 2);
            melodyDegree = std::max(0, std::min(9, melodyDegree + step));
            // Degree 4 is the chord's fifth and 2 its third, in both scales. The step drawn above
            // is discarded here, but its draw still counts.
            if (e == 0) melodyDegree = (rnd.nextDouble() < 0.5) ? 4 : 2;  // chord tone on the downbeat
            // Seven degrees make an octave: degree 9 gives octave 1 and scale index 2, so over a
            // major root of 48 the note is 48 + 24 + 4 + 12 = 88.
            const int octave = melodyDegree / 7;
            const int note = c.root + 24 + scale[melodyDegree % 7] + 12 * octave;
            double at = t0 + e * beat / 2;
            if (e % 2 == 1) at += s.swing * beat / 2;
            const bool longNote = (e % 2 == 0) && rnd.nextDouble() < 0.35;
            const double len = beat * (longNote ? 0.95 : 0.48);
            t.tone(at, len, hz(note), 0.3, s.lead, {0.008, len * 0.6, 0.25, 0.05}, 0, 0.08);
        }
        if (s.drums) {
            for (int k = 0; k < s.beatsPerBar; ++k) {
                const double at = t0 + k * beat;
                if (k % 2 == 0) t.thump(at, 0.45, 130, 48, 0.22);
                // Bar and beat, both counted from 0, enter the seed so each hi-hat gets its own
                // noise: bar 1, beat 2 of seed 404 uses 404 + 16 + 2 = 422.
                t.noise(at + beat / 2, 0.05, 0.12, 7000, 5000, {0.001, 0.015, 0, 0.01},
                        s.seed + b * 16 + static_cast<std::uint64_t>(k), true);
                if (k % 2 == 1) t.noise(at, 0.12, 0.22, 2500, 1200, {0.001, 0.04, 0, 0.02}, s.seed + 999 + b * 8 + k);
            }
        }
    }
    return t;
}

// `make` is stored, not run, so building the catalogue renders nothing. `peak` is where the
// loudest sample ends up, however many notes the recipe mixes.
struct Named {
    std::string name;
    std::function<Track()> make;
    double peak = 0.7;
};

// The recipes outlive this function, so they must capture by value: `songs` and `pentatonic` are
// gone once it returns. Names become file names, and a repeated one would make two sounds write to
// the same path.
std::vector<Named> catalogue() {
    std::vector<Named> v;
    auto add = [&](std::string name, std::function<Track()> f, double peak = 0.7) {
        v.push_back({std::move(name), std::move(f), peak});
    };

    // Music.
    const std::vector<Song> songs = {
        {"BGM_Menu",
         132,
         3,
         {{48, false}, {45, true}, {41, false}, {43, false}, {48, false}, {45, true}, {50, true}, {43, false}},
         Wave::Triangle,
         Wave::Organ,
         false,
         101,
         0},
        {"BGM_HO1",
         88,
         4,
         {{45, true}, {41, false}, {38, true}, {40, false}},
         Wave::Bell,
         Wave::Triangle,
         false,
         202,
         0},
        {"BGM_HO2",
         96,
         4,
         {{50, true}, {46, false}, {48, false}, {45, false}},
         Wave::Pluck,
         Wave::Organ,
         false,
         303,
         0.2},
        {"BGM_M3",
         132,
         4,
         {{43, false}, {40, true}, {48, false}, {50, false}},
         Wave::Square,
         Wave::Organ,
         true,
         404,
         0},
        {"BGM_Honey",
         120,
         4,
         {{41, false}, {38, true}, {46, false}, {48, false}},
         Wave::Pluck,
         Wave::Triangle,
         true,
         505,
         0.33},
        {"BGM_Plumber",
         124,
         4,
         {{50, false}, {43, false}, {45, false}, {50, false}},
         Wave::Brass,
         Wave::Organ,
         true,
         606,
         0},
    };
    for (const Song& s : songs)
        add(
            s.name, [s] { return music(s); }, 0.55);

    // Shell and windows.
    add("gate_close", [] { return gate(true); });
    add("gate_open", [] { return gate(false); });
    add("window_appears", [] {
        Track t = whoosh(0.3, 400, 4000, 31, 0.5);
        t.tone(0.12, 0.4, hz(84), 0.5, Wave::Bell, {0.003, 0.12, 0, 0.05});
        t.tone(0.18, 0.4, hz(91), 0.4, Wave::Bell, {0.003, 0.12, 0, 0.05});
        return t;
    });
    add("button_click", [] {
        Track t(0.08);
        t.tone(0, 0.06, 1400, 0.8, Wave::Sine, {0.001, 0.012, 0, 0.01}, 900);
        t.noise(0, 0.015, 0.4, 5000, 3000, {0.0005, 0.004, 0, 0.005}, 41, true);
        return t;
    });
    // Two square waves 7 Hz apart beat against each other, which gives the harsh buzz. Both slide
    // down, to 110 and 115 Hz, and the beating slows to 5 Hz.
    add("wrong_click", [] {
        Track t(0.32);
        t.tone(0, 0.3, 150, 0.6, Wave::Square, {0.005, 0.2, 0, 0.05}, 110);
        t.tone(0, 0.3, 157, 0.5, Wave::Square, {0.005, 0.2, 0, 0.05}, 115);
        return t;
    });

    // Hidden-object game.
    add("hint_1", [] { return chime({76, 79, 84}, 0.07, 0.6); });
    add("hint_2", [] { return chime({72, 76, 79, 84}, 0.06, 0.7); });
    add("hint_3", [] { return chime({67, 72, 76, 79, 84, 88}, 0.05, 0.8); });
    // A C major pentatonic scale. The item_found and HG_drag loops both read all eight entries,
    // the latter an octave lower, so the array and their bounds must stay in step.
    const double pentatonic[] = {72, 74, 76, 79, 81, 84, 86, 88};
    for (int i = 1; i <= 8; ++i) {
        const double n = pentatonic[i - 1];
        add("item_found_" + std::to_string(i), [n] {
            Track t(0.45);
            t.tone(0, 0.4, hz(n), 0.7, Wave::Bell, {0.002, 0.12, 0, 0.05});
            t.tone(0.05, 0.35, hz(n + 12), 0.3, Wave::Bell, {0.002, 0.08, 0, 0.05});
            return t;
        });
    }
    add("hint_sfx_1", [] { return sweep(hz(72), hz(96), 0.35, Wave::Triangle, 0.3, 51); });
    add("hint_sfx_2", [] { return sweep(hz(76), hz(100), 0.4, Wave::Triangle, 0.3, 52); });
    add("logo_found_1", [] { return chime({84, 91}, 0.09, 0.5); });
    add("logo_found_2", [] { return chime({86, 93}, 0.09, 0.5); });
    add("coin_found_1", [] { return coinClink(1, false); });
    add("coin_found_2", [] { return coinClink(2, false); });
    add("coin_found_1_V2", [] { return coinClink(1, true); });
    add("coin_found_2_V2", [] { return coinClink(2, true); });
    add("HOG_time", [] { return ticks(6, 0.25, 1800); });

    // Rewards and progress.
    add("collect_energy", [] { return sweep(300, 1200, 0.35, Wave::Saw, 0.0, 61); });
    add("collect_energy_V2", [] { return sweep(350, 1500, 0.3, Wave::Square, 0.2, 62); });
    add("collect_exp", [] { return chime({72, 76, 79, 84, 88}, 0.05, 0.5); });
    add("collect_exp_V2", [] { return chime({74, 78, 81, 86, 90}, 0.05, 0.5); });
    add("title_animation", [] { return fanfare({67, 72}, 0.12, {72, 76, 79}, 0.6); });
    // The last harp note starts at 0.56 s, just before the organ chord swells in at 0.6 s. The
    // chord ends at 2.5 s, inside the 2.6 s track.
    add("opening_scene", [] {
        Track t(2.6);
        const double harp[] = {60, 64, 67, 72, 76, 79, 84, 88};
        for (int i = 0; i < 8; ++i) t.tone(i * 0.08, 1.6, hz(harp[i]), 0.4, Wave::Pluck, {0.003, 0.8, 0, 0.2});
        for (double n : {48.0, 55.0, 64.0}) t.tone(0.6, 1.9, hz(n), 0.3, Wave::Organ, {0.4, 0, 1, 0.8});
        return t;
    });
    add("HOG_master", [] { return fanfare({72, 76, 79, 84}, 0.1, {72, 76, 79, 84}, 0.9); });
    add("level_up", [] { return fanfare({67, 72, 76, 79}, 0.09, {79, 84, 88}, 0.8); });
    add("map_open", [] {
        Track t = whoosh(0.5, 300, 2500, 71, 0.6);
        t.tone(0.35, 0.5, hz(79), 0.5, Wave::Bell, {0.003, 0.15, 0, 0.05});
        t.tone(0.45, 0.5, hz(84), 0.5, Wave::Bell, {0.003, 0.15, 0, 0.05});
        return t;
    });
    add("Unlock_new_location", [] {
        Track t(1.0);
        t.noise(0, 0.04, 0.7, 4000, 2000, {0.001, 0.01, 0, 0.01}, 81, true);
        t.tone(0.02, 0.15, 600, 0.5, Wave::Square, {0.001, 0.03, 0, 0.02}, 300);
        for (int i = 0; i < 3; ++i) t.tone(0.2 + i * 0.1, 0.6, hz(79 + i * 5), 0.5, Wave::Bell, {0.003, 0.2, 0, 0.1});
        return t;
    });
    add("quest_complete", [] { return fanfare({72, 74, 76}, 0.1, {77, 81, 84}, 0.6); });
    add("decor_purchase", [] {
        Track t = coinClink(1, true);
        t.tone(0.15, 0.6, hz(88), 0.5, Wave::Bell, {0.003, 0.2, 0, 0.1});
        return t;
    });
    for (int i = 1; i <= 3; ++i)
        add("logo_stamp_" + std::to_string(i), [i] {
            Track t(0.6);
            t.thump(0, 0.9, 200, 70, 0.2);
            t.noise(0, 0.06, 0.5, 2000, 600, {0.001, 0.02, 0, 0.02}, 90 + static_cast<std::uint64_t>(i));
            t.tone(0.08, 0.45, hz(76 + i * 3), 0.45, Wave::Bell, {0.003, 0.15, 0, 0.05});
            return t;
        });
    add("logo_collect", [] { return chime({79, 84, 88, 91}, 0.06, 0.6); });
    add("Crafting", [] {
        Track t(1.1);
        rt::Random r(101);
        for (int i = 0; i < 10; ++i)
            t.tone(i * 0.06, 0.08, 300 + r.range(0, 400), 0.4, Wave::Sine, {0.005, 0.03, 0, 0.02}, 900);
        t.tone(0.6, 0.5, hz(84), 0.6, Wave::Bell, {0.003, 0.2, 0, 0.1});
        t.tone(0.66, 0.45, hz(91), 0.4, Wave::Bell, {0.003, 0.2, 0, 0.1});
        return t;
    });
    add("myst_box", [] {
        Track t(1.4);
        t.noise(0, 1.2, 0.25, 2000, 8000, {0.4, 0, 1, 0.5}, 111, true);
        for (int i = 0; i < 5; ++i)
            t.tone(i * 0.18, 0.7, hz(71 + (i % 2) * 3 + i * 2), 0.35, Wave::Bell, {0.01, 0.3, 0, 0.2});
        return t;
    });
    add("got_Jackpot_prize", [] { return fanfare({72, 72, 72, 76, 79}, 0.1, {84, 88, 91, 96}, 1.1); });
    add("got_good_prize", [] { return chime({72, 76, 79, 84}, 0.09, 0.6); });
    // Three notes fall by semitones, then a fourth sags from 64 to 62 with a wide vibrato and ends
    // together with the track at 1.2 s.
    add("got_useless_prize", [] {
        Track t(1.2);
        const double fall[] = {67, 66, 65};
        for (int i = 0; i < 3; ++i) t.tone(i * 0.25, 0.3, hz(fall[i]), 0.5, Wave::Brass, {0.02, 0, 1, 0.05});
        t.tone(0.75, 0.45, hz(64), 0.5, Wave::Brass, {0.02, 0, 1, 0.15}, hz(62), 0.5);
        return t;
    });
    // The sparkles begin at 0.3 s, just after the chord enters at 3 * 0.09 = 0.27 s, and the last
    // ends at 1.09 s, before the fanfare's 1.17 s are over.
    add("got_wonderful_prize", [] {
        Track t = fanfare({76, 79, 84}, 0.09, {84, 88, 91}, 0.8);
        rt::Random r(121);
        for (int i = 0; i < 8; ++i)
            t.tone(0.3 + i * 0.07, 0.3, hz(96 + r.range(0, 7)), 0.2, Wave::Bell, {0.002, 0.08, 0, 0.05});
        return t;
    });

    // Match-3.
    add("found_item_1", [] { return blip(500, 0.12, Wave::Sine, 1200); });
    add("found_item_2", [] { return blip(600, 0.12, Wave::Sine, 1400); });
    add("match_wood_1", [] { return knock(220, 1800, 131); });
    add("match_wood_2", [] { return knock(250, 2000, 132); });
    add("match_nail_1", [] { return metal(1600, 133); });
    add("match_nail_2", [] { return metal(1800, 134); });
    add("match_stone_1", [] { return knock(110, 900, 135, 0.25); });
    add("match_stone_2", [] { return knock(125, 1000, 136, 0.25); });
    for (int i = 1; i <= 3; ++i)
        add("clean_spider_" + std::to_string(i),
            [i] { return whoosh(0.22, 1500.0 + i * 500, 6000, 140 + static_cast<std::uint64_t>(i), 0.8); });
    for (int i = 1; i <= 3; ++i)
        add("power_up_" + std::to_string(i), [i] {
            return sweep(200.0 * i, 800.0 * i + 400, 0.45, Wave::Square, 0.25, 150 + static_cast<std::uint64_t>(i));
        });

    // Honey and fireworks.
    add("HG_removed", [] { return blip(900, 0.09, Wave::Sine, 300); });
    add("FG_zoom", [] { return whoosh(0.35, 500, 5000, 161); });
    for (int i = 1; i <= 8; ++i) {
        const double n = pentatonic[i - 1] - 12;
        add("HG_drag_" + std::to_string(i), [n] { return blip(hz(n), 0.12, Wave::Triangle); });
    }
    add("rolling_wheel", [] { return ticks(14, 0.1, 2400); });
    for (int i = 1; i <= 3; ++i)
        add("FG_launch_" + std::to_string(i), [i] {
            Track t(1.0);
            t.tone(0, 0.8, 800.0 + i * 150, 0.35, Wave::Sine, {0.05, 0, 1, 0.1}, 2600.0 + i * 200, 0.3);
            t.noise(0, 0.8, 0.4, 1000, 4000, {0.02, 0.4, 0, 0.1}, 170 + static_cast<std::uint64_t>(i));
            return t;
        });
    // Eighteen crackles are strewn over a steady hiss. Their starts are scaled to 1.1 s so that
    // each fits in the 1.2 s track. `r` picks only the times; each crackle has its own seed, as a
    // shared one would repeat the same click.
    add("FG_fuse", [] {
        Track t(1.2);
        t.noise(0, 1.2, 0.5, 5000, 7000, {0.05, 0, 1, 0.1}, 181, true);
        rt::Random r(182);
        for (int i = 0; i < 18; ++i)
            t.noise(r.nextDouble() * 1.1, 0.02, 0.9, 3000, 2000, {0.001, 0.005, 0, 0.005},
                    200 + static_cast<std::uint64_t>(i), true);
        return t;
    });
    return v;
}

}  // namespace

// The write stands left of `&& ok` so that it runs even after an earlier failure. Swapped, the
// first failed file would keep the later ones from being written. The result is true only if every
// write succeeded.
bool writeSounds(const std::filesystem::path& dir) {
    bool ok = true;
    for (const Named& n : catalogue()) ok = Output::bytes(dir / (n.name + ".wav"), n.make().wav(n.peak)) && ok;
    return ok;
}

}  // namespace contentgen
