/*
 * Draws a caption above a number and animates the number towards a given total. create builds the
 * two text fields, showScore starts a tween over a progress value, and each tween step recomputes
 * the shown number and writes it through showValue. Disposal stops the tween before the fields go.
 */
#include "game/managers/ScoreManager.h"

#include "game/TGlobalClass.h"
#include "game/base/cTextField.h"
#include "runtime/tween/TweenEngine.h"

#include <cmath>

namespace game {

namespace {

// The fields let touches through, so the counter does not take input from what lies beneath.
std::shared_ptr<cTextField> makeField(float y, const std::string& text, const std::string& font, float size,
                                      std::uint32_t color) {
    auto field = cTextField::create(150, 50, text, font, size, color);
    field->setY(y);
    field->setTouchable(false);
    return field;
}

}  // namespace

ScoreManagerPtr ScoreManager::create(float x, float y, const std::string& fontName, std::uint32_t color,
                                     const std::string& label, const std::string& unit) {
    ScoreManagerPtr s(new ScoreManager());
    s->setPosition(x, y);
    s->m_unit = unit;
    s->scoreDescText = s->addChild(makeField(0, label, fontName, 20, color));
    s->scoreDisplayText = s->addChild(makeField(25, unit + "0", fontName, 25, color));
    return s;
}

void ScoreManager::showScore(int total) {
    if (disposed()) return;
    // The start is captured by value, since m_scoreDisplay itself changes at every step.
    const int from = m_scoreDisplay;
    const int to = total;
    // The tween runs a progress from 0 to 1 so that totals beyond a float's precision land exactly.
    auto progress = std::make_shared<float>(0.0f);
    rt::TweenEngine::current().to(
        std::static_pointer_cast<ScoreManager>(self()), kCountSeconds,
        rt::TweenVars().prop([progress] { return *progress; },
                             [this, progress, from, to](float p) {
                                 *progress = p;
                                 // Counting from 100 to 200, a progress of 0.25 shows 125. The
                                 // last step takes the total itself instead of a rounded product,
                                 // and the difference is formed in double so that it cannot
                                 // overflow an int.
                                 const double v = p >= 1.0f ? to : from + (static_cast<double>(to) - from) * p;
                                 m_scoreDisplay = static_cast<int>(std::trunc(v));
                                 showValue();
                             },
                             1.0f));
}

void ScoreManager::showValue() {
    if (scoreDisplayText) scoreDisplayText->setText(m_unit + TGlobalClass::addCommas(m_scoreDisplay));
}

void ScoreManager::onDispose() {
    // The tween's setter captures this, so it has to be stopped before the fields are disposed.
    if (auto* engine = rt::TweenEngine::find()) engine->killTweensOf(this);
    rt::Container::onDispose();  // disposes both text fields
}

}  // namespace game
