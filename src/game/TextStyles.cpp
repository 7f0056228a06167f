#include "game/TextStyles.h"

namespace game {
namespace {

rt::TextFormat style(float size, std::uint32_t color, bool bold = false) {
    rt::TextFormat f;
    f.font = "brady";
    f.size = size;
    f.color = color;
    f.bold = bold;
    f.horizontalAlign = rt::HAlign::Center;
    f.verticalAlign = rt::VAlign::Center;
    return f;
}

}  // namespace

const rt::TextFormat TextStyles::DELICIOUS_40_BLACK = style(40, 0x000000);
const rt::TextFormat TextStyles::DELICIOUS_35_WHITE = style(45, 0xFFFF00, true);
const rt::TextFormat TextStyles::DELICIOUS_24_WHITE = style(30, 0xFFFFFF);
const rt::TextFormat TextStyles::DELICIOUS_24_RED = style(30, 0xFF0000);
const rt::TextFormat TextStyles::DELICIOUS_24_GRAY = style(30, 0x808080);
const rt::TextFormat TextStyles::DELICIOUS_24_BLACK = style(24, 0x000000);

}  // namespace game
