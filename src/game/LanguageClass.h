#pragma once

#include <map>
#include <string>
#include <string_view>

namespace game {

// The localisation table: every text the game shows comes through Loc(key).
class LanguageClass {
public:
    // Starts loading the table file (relative to the content folder) without waiting;
    // when it arrives the table is rebuilt from it. A file that cannot be read leaves
    // the table as it was.
    static void initLocalization(const std::string& path);
    // Builds the table from the file's text, replacing what it held.
    static void buildTable(std::string_view text);
    // The text of a key, or "[key]" when the table has no such key.
    static std::string Loc(std::string_view key);
    static bool loaded();
    static const std::map<std::string, std::string, std::less<>>& LocData();
    static void reset();
};

}  // namespace game
