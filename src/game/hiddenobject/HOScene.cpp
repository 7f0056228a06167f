/*
 * Builds the model of a scene: the placed layers, the records that group them by base name, and
 * the draw of wanted items. A normal scene comes from a layout and its picture sizes, a clue
 * search from randomly placed pieces, and both register their items the same way before the wanted
 * ones are drawn. Records and shadows refer to layers by index, so the layer list may grow but
 * must not be reordered. The order of steps matters, because each draw works on what the earlier
 * ones left visible or available.
 */
#include "game/hiddenobject/HOScene.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/TGlobalClass.h"
#include "game/hiddenobject/HOObjectType.h"
#include "runtime/core/Log.h"

#include <algorithm>

namespace game {
namespace {

// Random tries for one clue piece before the search turns to the systematic scan.
constexpr int kDrawsPerPiece = 1000;

// The list 0 to n-1, used as the pool for a random draw of indices.
std::vector<int> positions(std::size_t n) {
    std::vector<int> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<int>(i);
    return v;
}

}  // namespace

int HOScene::wantedCount(int gameMode, int count) { return gameMode == ConstClass::SPECIAL_MODE ? 1 : count; }

const HOScene::Record* HOScene::record(const std::string& base) const {
    // Looks up without inserting, so asking for an unknown name leaves no empty record behind.
    auto it = records.find(base);
    return it == records.end() ? nullptr : &it->second;
}

int HOScene::instances(const std::string& base) const {
    const Record* r = record(base);
    return r ? static_cast<int>(r->layers.size()) : 0;
}

void HOScene::addInstance(int layerIndex, int type) {
    Placed& p = layers[static_cast<std::size_t>(layerIndex)];
    Record& r = records[p.layer.baseName];
    r.layers.push_back(layerIndex);
    // The record's type is still the old one here, so a name with three instances enters the list
    // once. Setting the type before this test would keep every normal item out.
    if (type == HOObjectType::NORMAL && r.type != HOObjectType::NORMAL) itemNormal.push_back(p.layer.baseName);
    // Entered once for each layer, unlike normal items, so the size of this list is the number of
    // coins, which the build relies on.
    if (type == HOObjectType::COIN) itemCoins.push_back(p.layer.baseName);
    if (type == HOObjectType::LOGO) itemLogo.push_back(p.layer.baseName);
    r.type = type;
    p.type = type;
    p.tapHandler = true;
    // Small pictures get a wider touch area, judged separately for width and height.
    if (p.width < kSmallItem) p.paddingX = kTouchMargin;
    if (p.height < kSmallItem) p.paddingY = kTouchMargin;
}

HOScene HOScene::build(const std::vector<HOLayer>& layout, const std::vector<Size>& sizes, const Setup& setup) {
    const HOOptions& o = setup.options;
    HOScene s;
    s.listedCount = wantedCount(setup.gameMode, setup.listedCount);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        Placed p;
        p.layer = layout[i];
        // A layer without a matching size keeps its default one.
        if (i < sizes.size()) p.width = sizes[i].width, p.height = sizes[i].height;
        // The layout gives the top-left corner, while the scene works with centres.
        p.x = static_cast<float>(p.layer.locX) + p.width / 2;
        p.y = static_cast<float>(p.layer.locY) + p.height / 2;
        if (o.mirrorObjects) {
            // Reflects the centre about the mirror line: a layer 40 to its left lands 40 to its
            // right. The negative scale flips the picture as well.
            p.x = 2 * kMirrorX - p.x;
            p.scaleX = -1;
        }
        // Runs after mirroring, so the side is judged by where the layer really stands. Skipped
        // layers are not stored, so scene indices can differ from layout indices.
        if (o.differenceMode) {
            // A centre on the middle line stays on either side.
            const bool keep = setup.differenceLeftSide ? p.x <= kMirrorX : p.x >= kMirrorX;
            if (!keep) continue;
            if (!setup.differenceLeftSide) p.x -= kHalfShift;
        }
        s.layers.push_back(std::move(p));
        const int index = static_cast<int>(s.layers.size()) - 1;
        // Stays valid through the switch because registering an instance does not add layers.
        Placed& q = s.layers.back();
        switch (q.layer.kind) {
            case HOLayerKind::Overlay: q.touchable = false; break;
            case HOLayerKind::Blocker: q.pixelHit = true; break;
            case HOLayerKind::Shadow:
                q.touchable = false;
                // Hidden shadows are not registered here, and being invisible they are also left
                // out of the copies made for the second view below.
                if (o.differenceMode)
                    q.visible = false;
                else
                    s.shadows[q.layer.baseName] = index;
                break;
            case HOLayerKind::Coin:
                s.addInstance(index, HOObjectType::COIN);
                // With no coins wanted, they are hidden and lose the tap handler that registering
                // just gave them. Otherwise all start visible and the surplus is hidden after the
                // loop.
                if (o.numberOfCoinsShowed <= 0) {
                    q.tapHandler = false;
                    q.visible = false;
                }
                break;
            case HOLayerKind::Logo:
                s.addInstance(index, HOObjectType::LOGO);
                // Every logo starts hidden; one may be shown after the loop.
                q.visible = false;
                break;
            case HOLayerKind::Item:
                s.addInstance(index, HOObjectType::NORMAL);
                if (o.hideAllNormalItems) {
                    q.visible = false;
                    // Finds only shadows already read, so a shadow has to precede its item in the
                    // layout to be hidden with it.
                    if (auto sh = s.shadows.find(q.layer.baseName); sh != s.shadows.end())
                        s.layers[static_cast<std::size_t>(sh->second)].visible = false;
                }
                break;
        }
    }

    // Coins: exactly numberOfCoinsShowed stay visible (all of them when there are fewer).
    const int coins = static_cast<int>(s.itemCoins.size());
    // Six coins with four to show means two are drawn and hidden. The count is of layers, so coins
    // sharing a base name are drawn one by one.
    if (o.numberOfCoinsShowed > 0 && coins > o.numberOfCoinsShowed) {
        std::vector<int> coinLayers;
        for (std::size_t i = 0; i < s.layers.size(); ++i)
            if (s.layers[i].type == HOObjectType::COIN) coinLayers.push_back(static_cast<int>(i));
        for (int k : TGlobalClass::getRandomIndex(positions(coinLayers.size()), coins - o.numberOfCoinsShowed))
            s.layers[static_cast<std::size_t>(coinLayers[static_cast<std::size_t>(k)])].visible = false;
    }

    // At most one logo a level: always on story level 7, about every other level after it.
    if (o.showLogos && setup.mapLevel >= 7 && setup.gameMode != ConstClass::SPECIAL_MODE && !s.itemLogo.empty() &&
        (setup.mapLevel == 7 || TGlobalClass::RandomRange(1, 100) <= 50)) {
        const std::string& name =
            s.itemLogo[static_cast<std::size_t>(TGlobalClass::RandomRange(0, static_cast<int>(s.itemLogo.size()) - 1))];
        // Only the first instance of the drawn name appears.
        s.layers[static_cast<std::size_t>(s.records[name].layers.front())].visible = true;
        s.logoShown = name;
    }

    // Memory flash: five decoys show from the start and are never wanted.
    if (setup.gameMode == ExtrasID::MEMORYFLASH_MODE) {
        // Stops early when the normal items run out, so a small scene has fewer decoys.
        for (int k = 0; k < kDecoys && !s.itemNormal.empty(); ++k) {
            const auto i =
                static_cast<std::size_t>(TGlobalClass::RandomRange(0, static_cast<int>(s.itemNormal.size()) - 1));
            // A copy, because the erase below removes or moves the string in the list.
            const std::string name = s.itemNormal[i];
            s.layers[static_cast<std::size_t>(s.records[name].layers.front())].visible = true;
            s.decoys.push_back(name);
            // Taking the name out of the pool is what keeps a decoy from being wanted, so this
            // must happen before the wanted items are drawn.
            s.itemNormal.erase(s.itemNormal.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // Needs the final pool of normal items, and sets the listed marks that the difference step
    // reads.
    s.setListedItems(setup);

    // Difference: every unlisted visible layer shows in both views, every wanted item in one.
    if (o.differenceMode) {
        for (Placed& p : s.layers) {
            const bool collectible = p.type == HOObjectType::COIN || p.type == HOObjectType::LOGO;
            // Coins and logos are left out of both cases. A wanted item is moved to the right view
            // on half of the draws and otherwise keeps its default view.
            if (!p.listed && !collectible && p.visible)
                p.rightView = RightView::Copy;
            else if (p.listed && p.type == HOObjectType::NORMAL && TGlobalClass::RandomRange(0, 1) == 1)
                p.rightView = RightView::Move;
        }
    }
    return s;
}

void HOScene::setListedItems(const Setup& setup) {
    const bool everyItem = setup.gameMode == ConstClass::SPECIAL_MODE ||
                           (setup.gameMode == ConstClass::CLASSIC_MODE && setup.searchMode == ConstClass::WORD_MODE);
    std::vector<int> candidates;
    // Normally only items with a single instance can be wanted; the modes above also admit those
    // with several. The candidates are indices into the list of normal items.
    for (std::size_t i = 0; i < itemNormal.size(); ++i)
        if (everyItem || instances(itemNormal[i]) == 1) candidates.push_back(static_cast<int>(i));
    // A negative request counts as none.
    int count = std::max(0, listedCount);
    if (count > static_cast<int>(candidates.size())) {
        // Invalid content (the validator refuses such a pack): the level lists what there is.
        rt::Log::warning("scene pack " + setup.pack + ": " + std::to_string(candidates.size()) +
                         " items can be wanted, the play asks for " + std::to_string(count));
        count = static_cast<int>(candidates.size());
    }
    for (int k : TGlobalClass::getRandomIndex(candidates, count)) {
        const std::string& name = itemNormal[static_cast<std::size_t>(k)];
        // Every instance of a wanted name is marked and counted: an item with three instances adds
        // 3 to the total but one name to the list.
        for (int l : records[name].layers) {
            layers[static_cast<std::size_t>(l)].listed = true;
            ++totalListedItems;
        }
        listedItems.push_back(name);
    }
}

std::vector<HOScene::Rect> HOScene::placeCluePieces(int n) {
    // The largest offsets that keep a whole piece inside the play area.
    const int maxX = static_cast<int>(kPlayWidth - kClueWidth);
    const int maxY = static_cast<int>(kPlayHeight - kClueHeight);
    std::vector<Rect> pieces;
    // Sees the pieces placed so far through a reference, so each new piece is tested against all
    // the earlier ones.
    auto fits = [&pieces](const Rect& r) {
        return std::none_of(pieces.begin(), pieces.end(), [&r](const Rect& p) { return p.overlaps(r); });
    };
    for (int i = 0; i < n; ++i) {
        bool placed = false;
        for (int d = 0; d < kDrawsPerPiece && !placed; ++d) {
            Rect r{static_cast<float>(TGlobalClass::RandomRange(0, maxX)),
                   static_cast<float>(TGlobalClass::RandomRange(0, maxY)), kClueWidth, kClueHeight};
            if (fits(r)) pieces.push_back(r), placed = true;
        }
        // Out of draws: a free place, if any, can be slid left and up until it meets the
        // scene's edge or a piece, so those edges are the only places left to try.
        std::vector<float> xs{0}, ys{0};
        // Together with the 0 entries these are the candidate left and top edges: the right and
        // bottom sides of the pieces already placed.
        for (const Rect& p : pieces) xs.push_back(p.x + p.width), ys.push_back(p.y + p.height);
        for (float y : ys)
            for (float x : xs) {
                Rect r{x, y, kClueWidth, kClueHeight};
                // Once a piece is placed, by a draw or by this scan, the remaining candidates are
                // passed over.
                if (!placed && x <= maxX && y <= maxY && fits(r)) pieces.push_back(r), placed = true;
            }
        // All pieces have the same size, so a failed scan means that later ones would not fit
        // either. The result is then shorter than n.
        if (!placed) {
            rt::Log::warning("clue search: room for " + std::to_string(pieces.size()) + " pieces only");
            break;
        }
    }
    return pieces;
}

HOScene HOScene::buildClues(const Setup& setup) {
    HOScene s;
    s.listedCount = wantedCount(setup.gameMode, setup.listedCount);
    // Pieces keep play-area coordinates, while the layers made from them below are shifted right
    // by the play area's left edge.
    s.cluePieces = placeCluePieces(s.listedCount);
    for (std::size_t i = 0; i < s.cluePieces.size(); ++i) {
        const Rect& r = s.cluePieces[i];
        Placed p;
        p.layer.name = std::to_string(i + 1);
        // A distinct base name gives each piece its own record with one instance, which makes it
        // eligible in every mode. The layer name counts from 1, this one from 0.
        p.layer.baseName = "clue" + std::to_string(i);
        p.layer.kind = HOLayerKind::Item;
        p.layer.locX = static_cast<int>(r.x + kPlayLeft);
        p.layer.locY = static_cast<int>(r.y);
        p.width = r.width;
        p.height = r.height;
        p.x = r.x + kPlayLeft + kClueWidth / 2;
        p.y = r.y + kClueHeight / 2;
        s.layers.push_back(std::move(p));
        s.addInstance(static_cast<int>(s.layers.size()) - 1, HOObjectType::NORMAL);
    }
    // Asks for as many items as pieces were requested; if fewer found room, the request is cut to
    // those that did.
    s.setListedItems(setup);
    return s;
}

}  // namespace game
