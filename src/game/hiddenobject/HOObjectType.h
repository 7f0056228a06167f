#pragma once

namespace game {

// Kinds of a scene record. Only NORMAL, COIN and LOGO are given to layers and records; the
// others name the blocker, overlay and shadow kinds, whose layers keep type 0.
struct HOObjectType {
    static constexpr int NORMAL = 1;
    static constexpr int BACKGROUND = 2;
    static constexpr int BACKGROUND_NOT_TOUCHABLE = 3;
    static constexpr int COIN = 4;
    static constexpr int LOGO = 5;
    static constexpr int SHADOW = 6;
};

}  // namespace game
