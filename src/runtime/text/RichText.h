#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The small HTML subset of rich texts (an info panel's lines):
//   <font face="NAME" size="N|+N|-N" color="#RRGGBB">...</font>, <b>...</b>, <br> (or <br/>),
//   and the entities &amp; &lt; &gt; &quot; &apos; &#N; &#xH;.
// Tag and attribute names compare without case; attribute values are quoted with " or '.
// Anything else (another tag, an attribute outside the list, a bad value, a closing tag with
// nothing open, an unknown entity) is shown as the plain text it is, never interpreted.
// Blanks are kept as written; a "\n" breaks the line like <br>.
class RichText {
public:
    struct Style {
        std::string face;
        float size = 12;
        std::uint32_t color = 0;  // 0xRRGGBB
        bool bold = false;
        bool italic = false;
        bool operator==(const Style&) const = default;
    };
    // A stretch of text in one style; a line break is a run of its own with the text "\n".
    struct Run {
        std::string text;
        Style style;
    };

    // Neighbouring runs of one style are merged.
    static std::vector<Run> parse(std::string_view html, const Style& base);
    // The text without its markup, line breaks as "\n".
    static std::string plainText(const std::vector<Run>& runs);
    // Makes any text (a player's name) safe to put into a rich text: it shows as written.
    static std::string escape(std::string_view plain);
};

}  // namespace rt
