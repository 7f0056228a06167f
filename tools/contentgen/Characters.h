#pragma once

#include <filesystem>

namespace contentgen {

// The three conversation speakers (Willy, Edward, E. Ville): per speaker an atlas of body
// parts (<id>.png, <id>.xml) and a skeleton file (<id>sk.xml) in the format described in
// tools/contentgen/README.md.
[[nodiscard]] bool writeCharacters(const std::filesystem::path& conversationDir, double scale);

}  // namespace contentgen
