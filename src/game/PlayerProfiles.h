#pragma once

#include <string>
#include <string_view>

namespace game {

// The profile operations the profile windows carry out: create, choose, start anew and
// delete. They change TSaveData's profile list and the slot stores; store names come only
// from the checked slot number, never from a profile name.
class PlayerProfiles {
public:
    static constexpr std::size_t kMaxNameLength = 15;

    enum class CreateResult { Created, SameName, Full, BadName, WriteFailed };

    // The name trimmed, or "" when it is empty or holds more than 15 letters, digits and blanks.
    static std::string checkName(std::string_view name);

    // Creates a profile in the smallest free slot and makes it current. The slot's store and
    // backup are cleared first; the new profile's store (with its name) is written, then the
    // profile list. When a write fails nothing is created (WriteFailed) and the list and
    // the current profile stay as they were.
    static CreateResult create(std::string_view name);
    // Makes the profile at position i (0-based) current; false when there is none.
    static bool choose(int i);
    // Starts the current profile anew: every field but the name back to its default, written
    // at once with its backup.
    static bool startAnew();
    // Deletes the profile at position i with its store and backup; the fields in memory
    // are not reloaded. When it was the current one, its store is closed.
    static bool remove(int i);
    // Deletes "picture_<name>.jpg" from the private folder (the remove and startAnew above do
    // it for their profile), only for a name that passes the name rule as it is, so it cannot
    // reach outside the folder, and only when it is a plain file.
    static void deletePicture(std::string_view name);
};

}  // namespace game
