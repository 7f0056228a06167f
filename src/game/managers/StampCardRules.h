#pragma once

namespace game {

// The stamp card's figures apart from its panel: a card of five stamps, numbered on across
// cards, fifty cards in all, and the prize of a full one. The hidden-object game fills the
// card; a redemption pays and starts the next card.
class StampCardRules {
public:
    static constexpr int kSlots = 5;
    static constexpr int kCards = 50;

    // Coins for redeeming a card when cardLevel cards were redeemed before it.
    static int prize(int cardLevel);
    // The number printed on slot (0 to 4) of the card after cardLevel redeemed ones.
    static int stampNumber(int cardLevel, int slot);
    // Stamps drawn on the card for that many logos (a card shows five at most).
    static int stampsShown(int logos);
    // Whether the current card holds five stamps.
    static bool full();
    // Whether every card has been redeemed.
    static bool allCollected();
    // Pays the full current card: coins, the money-earned quest task, the card count up, an
    // empty card (logos beyond the fifth are dropped), each field stored, the card-trader
    // achievement. Returns the prize; 0 and nothing changes when the card is not full or
    // every card was redeemed.
    static int redeem();
};

}  // namespace game
