// Shared by the fuzz targets: a quiet log, and a scratch file for readers that take a path.
#pragma once

#include "runtime/core/Log.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// Readers log every refusal; at thousands of inputs a second that is only noise.
inline void quiet() {
    static const bool once = [] {
        rt::Log::setSink([](rt::LogLevel, std::string_view) {});
        return true;
    }();
    (void)once;
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own under the temporary folder.
inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("castle-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Writes the input to `name` in the scratch folder and returns its path.
inline std::filesystem::path writeScratch(const char* name, const std::uint8_t* data, std::size_t size) {
    const auto file = scratchFolder() / name;
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return file;
}

}  // namespace fuzz
