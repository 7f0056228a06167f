#pragma once

#include "runtime/audio/SoundTransform.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace rt::audio {

// One thing the recording audio system saw.
struct SoundLogEntry {
    enum class Kind { Play, Stop, Transform, Complete };

    Kind kind = Kind::Play;
    double timeMs = 0;          // the App's clock
    std::uint64_t channel = 0;  // the play's id (SoundChannel::id)
    std::string sound;          // the sound's name
    double startMs = 0;         // Play
    int loops = 0;              // Play
    SoundTransform transform;   // Play and Transform: the clamped values applied
    double positionMs = 0;      // Stop and Complete: where the play ended
};

// What the recording backend logs, for tests that assert on the game's sound calls.
class SoundLog {
public:
    using Kind = SoundLogEntry::Kind;

    void add(SoundLogEntry entry);
    const std::vector<SoundLogEntry>& entries() const { return m_entries; }
    // The entries of one kind, optionally only those of one sound.
    std::vector<SoundLogEntry> entries(Kind kind, std::string_view sound = {}) const;
    std::size_t count(Kind kind, std::string_view sound = {}) const;
    // The last entry of a kind (of a channel when channel != 0), or nullptr.
    const SoundLogEntry* last(Kind kind, std::uint64_t channel = 0) const;
    void clear() { m_entries.clear(); }

    static const char* kindName(Kind kind);

private:
    std::vector<SoundLogEntry> m_entries;
};

std::ostream& operator<<(std::ostream& out, const SoundLogEntry& e);

}  // namespace rt::audio
