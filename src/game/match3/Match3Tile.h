#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace game::match3 {

// One piece of the match-3 board: its kind, its cell and the flags the board's swap, match,
// fall and hint rules read. It holds no picture; the board's view draws it from these fields
// and the board's events. The board owns every tile for its whole life and recycles them.
class Match3Tile {
public:
    static constexpr int DROP_ITEM_TILE = 101;
    static constexpr int ROCK_TILE = 151;  // reserved; never produced
    static constexpr int BOMB = 201;
    static constexpr int DYNAMITE = 202;
    static constexpr int ROCKET = 203;

    explicit Match3Tile(int tileId) : id(tileId) {}

    // Kinds 1 to 15 make runs; a board still being dealt holds kind 0, which matches nothing.
    static bool plainKind(int kind) { return kind >= 1 && kind <= 15; }
    static bool powerUpKind(int kind) { return kind >= 200 && kind <= 210; }
    bool isPlain() const { return plainKind(type); }
    bool isPowerUp() const { return powerUpKind(type); }
    bool isDropItem() const { return type == DROP_ITEM_TILE; }
    // Swapping, falling or on its way out: no drag or swap may start from it.
    bool isMoving() const { return isSwapping || isDropping || removed; }

    int id;  // fixed index of the tile in its board, 0..63
    int row = 0;
    int col = 0;
    int type = 0;
    int picture = 0;  // a drop item's picture, "item1".."item5"
    bool isSwapping = false;
    bool isDropping = false;
    bool removed = false;
    bool removeAfterDrop = false;
    bool changingType = false;
    bool tweening = false;  // counted in the board's tilesTweening
    bool highlighting = false;
    int tweenCount = 0;
    // Raised each time the tile is recycled, so a step meant for its former life is dropped.
    std::uint32_t life = 0;
    // Raised by each new fall and pulse, so a replaced one never lands or ends.
    std::uint32_t fallSerial = 0;
    std::uint32_t pulseSerial = 0;
    // Partner tile ids of a move in each direction (UP, LEFT, RIGHT, DOWN), filled by the
    // move search with collect and emptied by the hint.
    std::array<std::vector<int>, 4> possibleMatches;
};

}  // namespace game::match3
