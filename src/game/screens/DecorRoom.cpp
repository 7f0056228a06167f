/*
 * Works out from the saved bought and level lists what the throne room shows, without drawing
 * anything itself. atEntry walks the categories and, for an owned one, asks placed for the pieces
 * of its shown option; placed finds texture, scale and centre by category * 3 + option. The flame
 * look-ups return ranges into the header's tables. Options count from 0 here and from 1 in texture
 * names.
 */
#include "game/screens/DecorRoom.h"

#include "game/DecorIDs.h"
#include "runtime/xml/XmlDocument.h"
#include "runtime/xml/XmlElement.h"

#include <algorithm>

namespace game {

namespace {

// The place in this list picks the pair's three entries in secondPair, so the order has to match
// the data: torch, at 3, with option 2 reads entry 3 * 3 + 2 = 11.
constexpr std::array<std::string_view, 8> kPairOrder = {"flag",    "stoneFence", "candleHolder", "torch",
                                                        "curtain", "rug",        "pillar",       "throne"};

// An index outside the list reads as 0, so a short saved list means not bought and first option.
int at(const std::vector<int>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0;
}

std::vector<DecorRoom::Position> read(const rt::XmlElement& parent) {
    std::vector<DecorRoom::Position> out;
    for (const rt::XmlElement& e : parent.children("item"))
        out.push_back({std::string(e.attribute("name", "")), static_cast<float>(e.attributeNumber("locX")),
                       static_cast<float>(e.attributeNumber("locY"))});
    return out;
}

}  // namespace

DecorRoom::Positions DecorRoom::Positions::parse(const rt::XmlDocument& doc) {
    Positions p;
    const rt::XmlElement root = doc.root();
    p.items = read(root);
    if (const rt::XmlElement second = root.child("secondPair")) p.secondPair = read(second);
    return p;
}

const DecorRoom::Position* DecorRoom::Positions::item(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? &items[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

const DecorRoom::Position* DecorRoom::Positions::second(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < secondPair.size()
               ? &secondPair[static_cast<std::size_t>(index)]
               : nullptr;
}

int DecorRoom::getIDforSecondPair(std::string_view stem) {
    auto it = std::find(kPairOrder.begin(), kPairOrder.end(), stem);
    return it == kPairOrder.end() ? 0 : static_cast<int>(it - kPairOrder.begin());
}

int DecorRoom::shownOption(const std::vector<int>& level, int category) {
    const int k = at(level, category);
    return k >= 0 && k < DecorIDs::OPTIONS ? k : 0;
}

bool DecorRoom::owned(const std::vector<int>& bought, int category) { return at(bought, category) > 0; }

std::vector<DecorRoom::Piece> DecorRoom::placed(int c, int k, const Positions& pos) {
    std::vector<Piece> out;
    // The wallpaper yields no piece, since it is changed as the background and not placed in the
    // room.
    if (c <= DecorIDs::WALLPAPER || c >= DecorIDs::TOTAL_CATEGORIES || k < 0 || k >= DecorIDs::OPTIONS) return out;
    const std::string& stem = DecorIDs::decorNames[static_cast<std::size_t>(c)];
    const std::string texture = stem + "_" + std::to_string(k + 1);
    const float sx = DecorIDs::getDecorItemScaleX(c), sy = DecorIDs::getDecorItemScaleY(c);
    const bool pair = DecorIDs::hasPairDecorItem(stem);
    if (const Position* p = pos.item(c * 3 + k))
        out.push_back({pair ? stem + "Pair1" : stem, texture, p->x, p->y, sx, sy});
    // The second half takes its centre from the other table and a negated x scale, which mirrors
    // it.
    if (pair)
        if (const Position* p = pos.second(getIDforSecondPair(stem) * 3 + k))
            out.push_back({stem + "Pair2", texture, p->x, p->y, -sx, sy});
    return out;
}

std::vector<DecorRoom::Piece> DecorRoom::atEntry(const std::vector<int>& bought, const std::vector<int>& level,
                                                 const Positions& pos) {
    std::vector<Piece> out;
    for (int c = 0; c < DecorIDs::TOTAL_CATEGORIES; ++c) {
        if (c == DecorIDs::WALLPAPER) continue;
        const std::string& stem = DecorIDs::decorNames[static_cast<std::size_t>(c)];
        std::vector<Piece> pieces;
        if (owned(bought, c)) {
            pieces = placed(c, shownOption(level, c), pos);
        } else if (DecorIDs::hasDefault(c)) {
            // Defaults bring centres of their own, so these two pieces appear even when the
            // position tables are empty.
            const float sx = DecorIDs::getDecorItemScaleX(c), sy = DecorIDs::getDecorItemScaleY(c);
            const auto y = static_cast<float>(DecorIDs::getDefaultY(c));
            pieces.push_back(
                {stem + "Pair1", stem + "_default", static_cast<float>(DecorIDs::getDefaultX(c)), y, sx, sy});
            pieces.push_back(
                {stem + "Pair2", stem + "_default", static_cast<float>(DecorIDs::getDefaultSecondX(c)), y, -sx, sy});
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

int DecorRoom::wallpaper(const std::vector<int>& bought, const std::vector<int>& level) {
    return owned(bought, DecorIDs::WALLPAPER) ? shownOption(level, DecorIDs::WALLPAPER) + 1 : 0;
}

// Options 0, 1 and 2 use entries 0 to 1, 2 to 9 and 10 to 11, which together fill the twelve-entry
// candle tables.
DecorRoom::CandleSet DecorRoom::candles(int option) {
    if (option == 1) return {2, 8, 8.39f, 0, 0};
    if (option == 2) return {10, 2, 20, 2, 2};
    return {0, 2, 25, 12, 12};
}

// Options 0, 1 and 2 cover entries 0 to 6, 7 to 12 and 13 to 18. An unbought chandelier gives a
// count of 0, so no flame is shown.
DecorRoom::ChandelierSet DecorRoom::chandelier(const std::vector<int>& bought, const std::vector<int>& level) {
    if (at(bought, DecorIDs::CHANDELIER) == 0) return {};
    const int k = shownOption(level, DecorIDs::CHANDELIER);
    if (k == 1) return {7, 6};
    if (k == 2) return {13, 6};
    return {0, 7};
}

}  // namespace game
