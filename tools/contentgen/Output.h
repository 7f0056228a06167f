#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace contentgen {

class Canvas;

// Writes the generated files (creating their folders) and remembers what it wrote, so the
// run can report it. Every writer returns false and logs the reason on failure.
class Output {
public:
    [[nodiscard]] static bool text(const std::filesystem::path& file, const std::string& content);
    [[nodiscard]] static bool bytes(const std::filesystem::path& file, const std::vector<unsigned char>& content);
    [[nodiscard]] static bool png(const Canvas& canvas, const std::filesystem::path& file);
    [[nodiscard]] static bool jpg(const Canvas& canvas, const std::filesystem::path& file, int quality = 85);
    static void fail(const std::string& message);
    static const std::vector<std::filesystem::path>& written();

private:
    static bool prepare(const std::filesystem::path& file);
};

}  // namespace contentgen
