#pragma once

#include "runtime/text/TextField.h"

namespace game {

// The shared text formats, all in the font "brady" and centred. The names keep their old
// sizes and colours only as labels (DELICIOUS_24_WHITE is size 30).
struct TextStyles {
    static const rt::TextFormat DELICIOUS_40_BLACK;
    static const rt::TextFormat DELICIOUS_35_WHITE;
    static const rt::TextFormat DELICIOUS_24_WHITE;
    static const rt::TextFormat DELICIOUS_24_RED;
    static const rt::TextFormat DELICIOUS_24_GRAY;
    static const rt::TextFormat DELICIOUS_24_BLACK;
};

}  // namespace game
