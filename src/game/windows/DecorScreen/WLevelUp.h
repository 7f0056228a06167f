#pragma once

#include "game/managers/WindowStatics.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Container;
class Json;
class ParticleSystem;
}  // namespace rt

namespace game {
class cButton;
class cImage;
}  // namespace game

namespace game::windows::DecorScreen {

// The level-up letter. Opening it pays the reward row of the current player level at once,
// before any of its animation, so the reward is the player's whether or not the letter is
// watched; then the scroll opens, trumpets spread, the title is spelled and, five seconds
// in, a rewarded advertisement worth one gem is asked for. Closing it lets the experience
// bar of the screen below go on (which may open it again for the next level).
class WLevelUp : public WindowStatics<WLevelUp> {
public:
    static constexpr std::string_view qualifiedName = "windows.DecorScreen::WLevelUp";

    struct Shown {
        int level = 0;
        std::string body;
        bool adAsked = false;
        bool operator==(const Shown&) const = default;
    };
    static Shown shown;

    // Reward lines of the body (the unlocked hint counts 2).
    static inline int lineCount = 0;
    static inline std::shared_ptr<cButton> badge;
    static inline std::shared_ptr<cImage> light, leftScroll, rightScroll, shareIcon;
    static inline std::array<std::shared_ptr<cImage>, 2> swords;
    static inline std::array<std::shared_ptr<cImage>, 8> trumpets;  // left 0-3, right 4-7
    static inline std::shared_ptr<rt::ParticleSystem> psCongrats, psFire;
    static inline std::shared_ptr<rt::Container> scrollMask, maskContainer;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    static void reset();
    static rt::Json stateJson();

    // The reward lines of the current level's row after the icons; pays the row.
    static std::string getReward();
};

}  // namespace game::windows::DecorScreen
