/*
 * Draws a board tile as two stacked pictures, the kind's texture below and the selection mark
 * above. create builds both and ends with setKind for kind 0, so a new tile is unselected honey;
 * later calls to setKind swap the texture in place.
 */
#include "game/screens/HexaTile.h"

#include "runtime/display/Image.h"
#include "runtime/render/Texture.h"

namespace game {

const char* const HexaTile::tileNames[7] = {"honey",         "blue_flower", "green_flower", "pink_flower",
                                            "purple_flower", "red_flower",  "yellow_flower"};

HexaTilePtr HexaTile::create(std::shared_ptr<rt::Texture> texture, std::shared_ptr<rt::Texture> selectTexture) {
    HexaTilePtr t(new HexaTile());
    t->setTouchable(false);
    t->bg = rt::Image::create(texture);
    t->bg->setName("bg");
    t->addChild(t->bg);
    t->selectedQuad = rt::Image::create(selectTexture);
    t->selectedQuad->setName("selectedQuad");
    if (selectTexture) t->selectedQuad->setPivot(selectTexture->width() / 2, selectTexture->height() / 2);
    t->selectedQuad->setVisible(false);
    t->addChild(t->selectedQuad);
    t->setKind(0, std::move(texture));
    return t;
}

void HexaTile::setKind(int kind, std::shared_ptr<rt::Texture> texture) {
    type = kind;
    bg->setTexture(texture);
    // The picture has to take the new texture's size before it is re-centred.
    bg->readjustSize();
    if (texture) bg->setPivot(texture->width() / 2, texture->height() / 2);
    bg->setScale(kind == 0 ? 1.0f : 0.9f);
}

void HexaTile::setSelected(bool on) {
    m_selected = on;
    selectedQuad->setVisible(on);
}

}  // namespace game
