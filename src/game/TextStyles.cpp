/*
 * Holds the values of the shared text formats and pushes one into a field setter by setter; no
 * entry names an alignment, so the defaults of Format apply to them all.
 */
#include "game/TextStyles.h"

#include "runtime/text/TextField.h"

namespace game {

void TextStyles::Format::applyTo(rt::TextField& field) const {
    field.setFontName(font);
    field.setFontSize(size);
    field.setColor(color);
    field.setBold(bold);
    field.setHAlign(hAlign);
    field.setVAlign(vAlign);
}

const TextStyles::Format TextStyles::DELICIOUS_40_BLACK{"brady", 40, 0x000000, false};
// At 45 it is the largest size here, and its colour is yellow.
const TextStyles::Format TextStyles::DELICIOUS_35_WHITE{"brady", 45, 0xFFFF00, true};
const TextStyles::Format TextStyles::DELICIOUS_24_WHITE{"brady", 30, 0xFFFFFF, false};
const TextStyles::Format TextStyles::DELICIOUS_24_RED{"brady", 30, 0xFF0000, false};
const TextStyles::Format TextStyles::DELICIOUS_24_GRAY{"brady", 30, 0x808080, false};
const TextStyles::Format TextStyles::DELICIOUS_24_BLACK{"brady", 24, 0x000000, false};

}  // namespace game
