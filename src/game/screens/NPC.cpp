/*
 * Builds the trader's portrait for the current trade offer. create settles which offer is current,
 * derives the character from its row and only then calls build, which needs avaIdx to pick the
 * picture. The current offer lives in the player's data, shared with getEventID, which looks up
 * the following offer without storing it.
 */
#include "game/screens/NPC.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/cImage.h"
#include "game/screens/TradeTable.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"

#include <string>

namespace game {

namespace {

// Portrait sizes differ; these bring the first twelve characters to one head size.
constexpr std::array<float, 12> kPortraitFactor{0.8f, 1.05f, 1, 1, 1.05f, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

std::shared_ptr<NPC> NPC::create(const std::shared_ptr<rt::TextureAtlas>& atlas) {
    std::shared_ptr<NPC> n(new NPC());
    n->setName("NPC");
    TPlayerData::State& p = TPlayerData::state();
    const TradeTable table = TradeTable::fromStore();
    // An index outside the table is replaced by the first offer found from -1 and saved; if none
    // is found, the old value stays and row may be null below.
    if (p.lastNPCEvent < 0 || p.lastNPCEvent >= table.size()) {
        const int row = table.nextOffer(-1);
        if (row >= 0) {
            p.lastNPCEvent = row;
            TPlayerData::saveVariable(&TPlayerData::State::lastNPCEvent);
        }
    }
    n->evtIdx = p.lastNPCEvent;
    const TradeTable::Row* row = table.row(n->evtIdx);
    n->avaIdx = TGlobalClass::getCharIndex(row ? std::string_view(row->Char) : std::string_view());
    n->build(atlas);
    return n;
}

int NPC::getEventID() { return TradeTable::fromStore().nextOffer(TPlayerData::state().lastNPCEvent); }

void NPC::build(const std::shared_ptr<rt::TextureAtlas>& atlas) {
    auto piece = [&](const std::string& name, float x, float y, float anchorY) -> std::shared_ptr<cImage> {
        rt::TexturePtr tex = atlas ? atlas->getTexture(name) : nullptr;
        if (!tex) return nullptr;
        auto img = cImage::create(tex);
        img->setName(name);
        // An anchorY of 0.5 centres the piece vertically; 1 puts the pivot on its bottom edge, so
        // the portrait scales upward from y 26.
        img->setPivot(tex->width() / 2, tex->height() * anchorY);
        img->setPosition(x, y);
        addChild(img);
        return img;
    };
    piece("charPointer", 0, 40, 0.5f);
    piece("charBG", 0, 0, 0.5f);
    piece("char_frame", 0, 0, 0.5f);
    if (auto portrait = piece("char_" + std::to_string(avaIdx), 0, 26, 1.f)) {
        // Characters beyond the table use factor 1. Index 0 gives 0.9 * 0.8 = 0.72.
        const float factor = avaIdx >= 0 && avaIdx < static_cast<int>(kPortraitFactor.size())
                                 ? kPortraitFactor[static_cast<std::size_t>(avaIdx)]
                                 : 1.f;
        portrait->setScale(0.9f * factor);
    }
    piece("frame_edit", 0, 24, 0.5f);
}

}  // namespace game
