/*
 * Gives the generator one route to disk: each writer first makes the target's folder, then writes,
 * and adds the path to a shared list only after success. Folder creation and the list are guarded
 * by one mutex, while the file contents are written outside it, so threads can encode and write in
 * parallel.
 */
#include "Output.h"

#include "Canvas.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace contentgen {

namespace {
// A local static is created on first use, and the language makes that creation thread-safe.
std::vector<std::filesystem::path>& writtenFiles() {
    static std::vector<std::filesystem::path> files;
    return files;
}
// Scenes are written from several threads.
std::mutex& outputMutex() {
    static std::mutex m;
    return m;
}
void remember(const std::filesystem::path& file) {
    std::lock_guard<std::mutex> lock(outputMutex());
    writtenFiles().push_back(file);
}
}  // namespace

void Output::fail(const std::string& message) { std::fprintf(stderr, "contentgen: %s\n", message.c_str()); }

const std::vector<std::filesystem::path>& Output::written() { return writtenFiles(); }

// The error_code overload reports failure without throwing, and a folder that already exists is
// not an error.
bool Output::prepare(const std::filesystem::path& file) {
    std::error_code ec;
    std::lock_guard<std::mutex> lock(outputMutex());
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        fail("cannot create " + file.parent_path().string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Output::text(const std::filesystem::path& file, const std::string& content) {
    // Going through the binary writer keeps line endings exactly as given on every platform.
    return bytes(file, std::vector<unsigned char>(content.begin(), content.end()));
}

bool Output::bytes(const std::filesystem::path& file, const std::vector<unsigned char>& content) {
    if (!prepare(file)) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers opening and
    // writing.
    if (!out) {
        fail("cannot write " + file.string());
        return false;
    }
    remember(file);
    return true;
}

bool Output::png(const Canvas& canvas, const std::filesystem::path& file) {
    // If the folder cannot be made, the canvas is not saved, and two messages are logged: one from
    // prepare and this one.
    if (!prepare(file) || !canvas.savePng(file)) {
        fail("cannot write " + file.string());
        return false;
    }
    remember(file);
    return true;
}

bool Output::jpg(const Canvas& canvas, const std::filesystem::path& file, int quality) {
    if (!prepare(file) || !canvas.saveJpg(file, quality)) {
        fail("cannot write " + file.string());
        return false;
    }
    remember(file);
    return true;
}

}  // namespace contentgen
