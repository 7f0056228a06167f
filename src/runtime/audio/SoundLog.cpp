/*
 * Keeps a bounded list of sound events in the order they were added, and offers searches by kind,
 * sound name or channel. The filtered entries() and count() share one matching rule, and the
 * stream operator prints an entry with the fields that its kind uses.
 */
#include "runtime/audio/SoundLog.h"

#include <ostream>

namespace rt::audio {
namespace {

// A long scripted run plays sounds all the time; the oldest half goes past this.
constexpr std::size_t kMaxEntries = 100000;

// An empty name matches every sound.
bool matches(const SoundLogEntry& e, SoundLogEntry::Kind kind, std::string_view sound) {
    return e.kind == kind && (sound.empty() || e.sound == sound);
}

}  // namespace

// At 100000 entries the oldest 50000 go first, leaving 50001 after the insert. Dropping half at
// once spares shifting the whole list on each later add.
void SoundLog::add(SoundLogEntry entry) {
    if (m_entries.size() >= kMaxEntries)
        m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(kMaxEntries / 2));
    m_entries.push_back(std::move(entry));
}

std::vector<SoundLogEntry> SoundLog::entries(Kind kind, std::string_view sound) const {
    std::vector<SoundLogEntry> out;
    for (const auto& e : m_entries)
        if (matches(e, kind, sound)) out.push_back(e);
    return out;
}

std::size_t SoundLog::count(Kind kind, std::string_view sound) const {
    std::size_t n = 0;
    for (const auto& e : m_entries) n += matches(e, kind, sound) ? 1 : 0;
    return n;
}

// Searches from the newest end. The pointer refers into the list, so add() or clear() can
// invalidate it; copy the entry to keep it.
const SoundLogEntry* SoundLog::last(Kind kind, std::uint64_t channel) const {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (it->kind == kind && (channel == 0 || it->channel == channel)) return &*it;
    return nullptr;
}

const char* SoundLog::kindName(Kind kind) {
    switch (kind) {
        case Kind::Play: return "play";
        case Kind::Stop: return "stop";
        case Kind::Transform: return "transform";
        case Kind::Complete: return "complete";
    }
    return "?";
}

// A play may print as: play #3 click at 250 ms from 0 loops 2 volume 1 pan 0. No line break is
// added.
std::ostream& operator<<(std::ostream& out, const SoundLogEntry& e) {
    out << SoundLog::kindName(e.kind) << " #" << e.channel << ' ' << e.sound << " at " << e.timeMs << " ms";
    switch (e.kind) {
        case SoundLogEntry::Kind::Play:
            out << " from " << e.startMs << " loops " << e.loops << " volume " << e.transform.volume << " pan "
                << e.transform.pan;
            break;
        case SoundLogEntry::Kind::Transform:
            out << " volume " << e.transform.volume << " pan " << e.transform.pan;
            break;
        case SoundLogEntry::Kind::Stop:
        case SoundLogEntry::Kind::Complete: out << " position " << e.positionMs; break;
    }
    return out;
}

}  // namespace rt::audio
