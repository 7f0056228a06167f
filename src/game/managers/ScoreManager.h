#pragma once

#include "runtime/display/Container.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class cTextField;
class ScoreManager;
using ScoreManagerPtr = std::shared_ptr<ScoreManager>;

// The money or score counter of the game screens: a label over a value. It keeps no total of
// its own: it shows the one its play holds (the level's LevelTally), counting up to it in 0.5 s.
class ScoreManager : public rt::Container {
public:
    static constexpr double kCountSeconds = 0.5;

    // An empty font name takes the default face.
    static ScoreManagerPtr create(float x = 0, float y = 0, const std::string& fontName = {},
                                  std::uint32_t color = 0xFFFFFF, const std::string& label = "SCORE",
                                  const std::string& unit = {});

    // Counts the shown value from where it is to `total` (a new call restarts the count from
    // the value shown). The count starts with the next frame of the tween engine.
    void showScore(int total);

    // The value shown; reaches the total kCountSeconds after the last showScore.
    int scoreDisplay() const { return m_scoreDisplay; }
    const std::string& unit() const { return m_unit; }

    // The label and the value (the owner may show another text in the value).
    std::shared_ptr<cTextField> scoreDescText;
    std::shared_ptr<cTextField> scoreDisplayText;

protected:
    ScoreManager() = default;
    void onDispose() override;

private:
    void showValue();

    int m_scoreDisplay = 0;
    std::string m_unit;
};

}  // namespace game
