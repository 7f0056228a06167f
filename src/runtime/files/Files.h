#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class TaskQueue;

namespace files {

// A whole file read, or why it could not be.
struct ReadResult {
    std::vector<std::uint8_t> bytes;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

struct TextResult {
    std::string text;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

struct Entry {
    std::string name;  // without the folder
    bool folder = false;
};

// Reads on a worker thread and posts the result to `queue`: `done` runs in a later drain of
// that queue on its thread, never inside this call. Results arrive in the order of the calls.
// `done` must stay valid until then (capture a weak_ptr to an owner that may go away).
void readBinaryAsync(std::filesystem::path file, std::function<void(ReadResult)> done);
void readBinaryAsync(std::filesystem::path file, std::function<void(ReadResult)> done, TaskQueue& queue);
void readTextAsync(std::filesystem::path file, std::function<void(TextResult)> done);
void readTextAsync(std::filesystem::path file, std::function<void(TextResult)> done, TaskQueue& queue);

// Content, saves and settings are far smaller (the largest shipped picture is a few MiB); a
// larger file is refused with a clear error, not read.
inline constexpr std::size_t kReadLimit = 16u << 20;

// Blocking reads, for the few places that need the data at once (the backup at start-up).
// Only regular files are read (a FIFO or a device is refused without blocking), and none
// larger than maxBytes.
ReadResult readBinary(const std::filesystem::path& file, std::size_t maxBytes = kReadLimit);
TextResult readText(const std::filesystem::path& file, std::size_t maxBytes = kReadLimit);

// Replaces the file as a whole or not at all: a temporary file of a new name made exclusively
// beside it (FILE.tmp-XXXXXX), fsync, rename, fsync of the folder. False (logged) on failure,
// and the old file is left as it was.
[[nodiscard]] bool writeAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
[[nodiscard]] bool writeAtomic(const std::filesystem::path& file, std::string_view text);
inline constexpr std::string_view kTempMarker = ".tmp-";
// Removes the temporary files a write cut short by a kill left in the folder (a start does it
// before anything is written there); the number removed.
int removeLeftoverTemps(const std::filesystem::path& folder);

bool exists(const std::filesystem::path& p);
bool isFile(const std::filesystem::path& p);
bool isFolder(const std::filesystem::path& p);

// The entries of a folder sorted by name, folders and files told apart (symbolic links by
// what they point at); nullopt when it is not a readable folder.
std::optional<std::vector<Entry>> list(const std::filesystem::path& folder);

// `base` joined with `relative`, a path from outside text (content files, the network,
// options), or nullopt when it would leave `base`: an absolute path, a NUL, a ".." that
// climbs above `base`, or a symbolic link inside `base` that points outside it. Every path
// built from outside text goes through here.
std::optional<std::filesystem::path> confine(const std::filesystem::path& base, std::string_view relative);

}  // namespace files
}  // namespace rt
