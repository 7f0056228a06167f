/*
 * Shows the player's level and experience as a bar that slides behind a clip, and carries out
 * level-ups. addExp stores the gain and starts tweenExp; when the bar arrives, tweenEnded raises
 * the level if the threshold is reached. The figures live in the player state, while
 * expNeeded4LvlUp is kept here and must be recomputed whenever the level changes. update draws the
 * same state at once, without a tween.
 */
#include "game/managers/ExperienceManager.h"

#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/BarScreen.h"
#include "game/managers/PromptWindows.h"
#include "game/managers/WindowManager.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kBarRest = 40;  // the part of the fill that stays visible when empty

std::shared_ptr<cImage> image(const std::shared_ptr<rt::TextureAtlas>& atlas, const char* name) {
    auto img = cImage::create(atlas ? atlas->getTexture(name) : nullptr);
    img->setName(name);
    img->setTouchable(false);
    return img;
}

// Cuts off instead of rounding, so 0.999 reads "99 %" and 100 appears only when the step is full.
std::string percent(double f) { return std::to_string(static_cast<long long>(std::trunc(f * 100))) + " %"; }

}  // namespace

// The order matters: update writes to the widgets made by build and divides by a span taken from
// expNeeded4LvlUp.
std::shared_ptr<ExperienceManager> ExperienceManager::create(const std::shared_ptr<rt::TextureAtlas>& atlas) {
    std::shared_ptr<ExperienceManager> m(new ExperienceManager());
    m->setName("expManager");
    m->build(atlas);
    m->expNeeded4LvlUp = getExpNeeded();
    m->update();
    return m;
}

ExperienceManager::~ExperienceManager() = default;

// A total of experience, not the amount for one level. Level 1 gives 8 * 5 / 2 = 20, less 12 is 8;
// level 2 gives 67.5, rounded up to 68, less 12 is 56.
int ExperienceManager::expNeededFor(int level) {
    const double l = static_cast<double>(level) + 1;
    return static_cast<int>(std::floor(l * l * l * 5 / 2 + 0.5)) - 12;
}

int ExperienceManager::getExpNeeded() { return expNeededFor(TPlayerData::state().playerLevel); }

void ExperienceManager::build(const std::shared_ptr<rt::TextureAtlas>& atlas) {
    setTouchable(false);
    playerNameWidget = image(atlas, "playerNameWidget");
    playerNameWidget->setPivot(playerNameWidget->width() / 2, playerNameWidget->height() / 2);
    playerNameWidget->setPosition(120, 8);
    addChild(playerNameWidget);
    nameText = cTextField::create(std::max(1.0f, playerNameWidget->width()), std::max(1.0f, playerNameWidget->height()),
                                  TPlayerData::state().playerName, "chelsea", 20, 0xFFFF00);
    nameText->setName("nameText");
    nameText->setPivot(nameText->width() / 2, nameText->height() / 2);
    nameText->setPosition(120, 8);
    nameText->setTouchable(false);
    addChild(nameText);

    expBar = image(atlas, "expBar");
    glass = image(atlas, "glass");
    expIndicator = image(atlas, "expIndicator");
    m_w = expBar->width();
    glass->setPosition(10, 14);
    m_clip = rt::Container::create();
    m_clip->setName("expClip");
    m_clip->setTouchable(false);
    // The clip stays put while the bar moves left inside it, which hides the unfilled part. The
    // glass is added afterwards and so lies over the fill.
    m_clip->setClipRect(rt::Rect{0, 0, expBar->width(), expBar->height()});
    m_clip->addChild(expBar);
    m_clip->setPosition(glass->x() + 3, glass->y() + 4);
    addChild(m_clip);
    addChild(glass);
    expIndicator->setScale(0.5f);
    addChild(expIndicator);

    levelText = cTextField::create(60, 50, "", "brady", 30, 0xFFFFFF);
    levelText->setName("levelText");
    levelText->setPivot(30, 25);
    levelText->setPosition(25, 25);
    levelText->setTouchable(false);
    addChild(levelText);
    infoText = cTextField::create(200, 50, "", "brady", 30, 0xFFFFFF);
    infoText->setName("expText");
    infoText->setPivot(100, 25);
    infoText->setPosition(125, 30);
    infoText->setTouchable(false);
    addChild(infoText);
}

// The share of the current level's step: with thresholds 8 and 56, an experience of 20 gives 12 /
// 48 = 0.25. It passes 1 when the gain exceeds the step, and an empty step counts as full to avoid
// dividing by zero.
double ExperienceManager::fraction() const {
    const auto& p = TPlayerData::state();
    const double span = static_cast<double>(expNeeded4LvlUp) - p.expNeeded4LvlUpPrev;
    if (span == 0) return 1;
    return (static_cast<double>(p.experience) - p.expNeeded4LvlUpPrev) / span;
}

void ExperienceManager::update() {
    if (m_disposed) return;
    const auto& p = TPlayerData::state();
    const double span = m_w - kBarRest;
    const double f = fraction();
    // For a bar 200 wide the span is 160: empty puts x at -160, a quarter at -120 and full at 0.
    expBar->setX(static_cast<float>(f * span - span));
    infoText->setText(percent(f));
    levelText->setText(std::to_string(p.playerLevel));
    if (p.playerLevel >= kMaxLevel) {
        expBar->setX(0);
        infoText->setText("100 %");
    }
}

void ExperienceManager::addExp(int n) {
    auto& p = TPlayerData::state();
    // Added in 64 bits and capped, so a huge gain stops at the largest int instead of wrapping
    // round.
    p.experience = static_cast<int>(
        std::min<long long>(std::numeric_limits<int>::max(), static_cast<long long>(p.experience) + n));
    TPlayerData::saveVariable(&TPlayerData::State::experience);
    tweenExp();
}

void ExperienceManager::tweenExp() {
    if (m_disposed) return;
    const double span = m_w - kBarRest;
    // A bar left full by the step before starts again from empty; otherwise it would run backwards
    // to the new value.
    if (expBar->x() >= 0) expBar->setX(static_cast<float>(-span));
    const double target = std::min(fraction(), 1.0) * span - span;
    // Speed is constant, the whole span taking one second: from -160 to -120 is 40 / 160, a
    // quarter of a second.
    const double seconds = span > 0 ? std::abs(expBar->x() - target) / span : 0;
    auto* engine = rt::TweenEngine::find();
    if (!engine) {
        update();
        return;
    }
    // The tween holds the widget weakly, so a running tween does not keep it alive.
    std::weak_ptr<ExperienceManager> weak = std::static_pointer_cast<ExperienceManager>(shared_from_this());
    engine->to(expBar, seconds,
               rt::TweenVars()
                   .prop("x", static_cast<float>(target))
                   .onUpdate([weak] {
                       auto self = weak.lock();
                       if (!self || self->m_disposed) return;
                       const double s = self->m_w - kBarRest;
                       // Worked back from the bar's position, so the number climbs with the bar: x
                       // of -120 gives 40 / 160, "25 %".
                       self->infoText->setText(percent(s > 0 ? (self->expBar->x() + s) / s : 1));
                       self->levelText->setText(std::to_string(TPlayerData::state().playerLevel));
                   })
                   .onComplete([weak] {
                       if (auto self = weak.lock()) self->tweenEnded();
                   }));
}

// Raises at most one level per finished tween, even if the experience would cover more.
void ExperienceManager::tweenEnded() {
    if (m_disposed) return;
    auto& p = TPlayerData::state();
    if (p.experience >= expNeeded4LvlUp && p.playerLevel < kMaxLevel) {
        // The level goes up first because getExpNeeded reads it, and the old threshold is kept
        // before it is overwritten. From level 1 to 2 the pair becomes 8 and 56.
        p.playerLevel += 1;
        p.expNeeded4LvlUpPrev = expNeeded4LvlUp;
        expNeeded4LvlUp = getExpNeeded();
        TPlayerData::saveVariable(&TPlayerData::State::playerLevel);
        TPlayerData::saveVariable(&TPlayerData::State::expNeeded4LvlUpPrev);
        const WindowClass* levelUp = PromptWindows::of(PromptWindows::Prompt::LevelUp);
        if (auto* g = Global::find(); g && g->windowManager && levelUp)
            g->windowManager->showWindow(*levelUp, WindowData{}, false);
        // A level-up adds a full maxEnergy to the accumulated energy, again capped at the largest
        // int.
        p.accumulatedEnergy = static_cast<int>(std::min<long long>(
            std::numeric_limits<int>::max(), static_cast<long long>(p.accumulatedEnergy) + p.maxEnergy));
        TPlayerData::saveVariable(&TPlayerData::State::accumulatedEnergy);
        return;
    }
    // Reached only when no level was gained; the level-up branch returns before it.
    if (BarScreen* screen = BarScreen::current()) screen->checkAccumulatedItem();
}

void ExperienceManager::onDispose() {
    // Set before the tween is killed, so a callback that still arrives returns without touching
    // the widgets.
    m_disposed = true;
    if (auto* engine = rt::TweenEngine::find(); engine && expBar) engine->killTweensOf(expBar);
    rt::Container::onDispose();
}

}  // namespace game
