#pragma once

#include "runtime/display/Container.h"

#include <memory>

namespace rt {
class TextureAtlas;
}

namespace game {

class cImage;
class cTextField;

// The level widget of the throne room and the level map: the player's name plate, level and
// experience bar. It owns the experience curve and raises the level one step at a time, at
// the end of a bar animation, opening the level-up window each time; the level stops at 50.
class ExperienceManager : public rt::Container {
public:
    static constexpr int kMaxLevel = 50;

    static std::shared_ptr<ExperienceManager> create(const std::shared_ptr<rt::TextureAtlas>& atlas);
    ~ExperienceManager() override;

    // The experience total at which the current level ends.
    static int getExpNeeded();
    static int expNeededFor(int level);

    void addExp(int n);
    void tweenExp();
    void update();

    int expNeeded4LvlUp = 0;
    std::shared_ptr<cImage> expBar, glass, expIndicator, playerNameWidget;
    std::shared_ptr<cTextField> levelText, infoText, nameText;

protected:
    ExperienceManager() = default;
    void onDispose() override;

private:
    void build(const std::shared_ptr<rt::TextureAtlas>& atlas);
    double fraction() const;
    void tweenEnded();

    rt::ContainerPtr m_clip;
    float m_w = 0;
    bool m_disposed = false;
};

}  // namespace game
