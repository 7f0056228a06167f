// The engine's smaller rules of play around the wanted items: misses and the penalty, the
// find-sound combo, scattered coins, and the check that ends a level after its time is up.
#include "game/hiddenobject/HOClass.h"

#include "game/Achievement.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/hiddenobject/HOCustomer.h"
#include "game/hiddenobject/HOMissRules.h"
#include "game/hiddenobject/HOTapRules.h"
#include "game/managers/QuestManager.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TimerManager.h"
#include "game/managers/TutorialManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/utilities/LoanShark.h"
#include "runtime/display/Container.h"
#include "runtime/display/Image.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/tween/TweenEngine.h"

namespace game {
namespace {

// Any missing link in the chain, from Global to the text box, counts as no dialogue showing.
bool dialogueBoxShowing() {
    auto* g = Global::find();
    return g && g->tutorialManager && g->tutorialManager->textBox && g->tutorialManager->textBox->visible();
}

}  // namespace

// A miss costs the find combo at once, whether or not a penalty follows. Misses add up in
// penaltyCounter until showPenalty sets it back to 0.
void HOClass::wrongClick(HOImage*) {
    soundCombo = 0;
    m_tally.missedTap();
    ++penaltyCounter;
    if (HOMissRules::showsPenalty(penaltyCounter, dialogueBoxShowing())) showPenalty();
}

void HOClass::showPenalty() {
    // Cleared before the widgets are tested, so a level without them also starts its next run of
    // misses from zero.
    penaltyCounter = 0;
    if (!penaltyQuad || !penaltyText) return;
    penaltyQuad->setVisible(true);
    penaltyText->setVisible(true);
    // The callback may fire after the engine is gone. It holds only a weak reference to m_alive
    // and must find it unexpired before touching this; the other delayed calls and tweens here
    // follow the same pattern.
    std::weak_ptr<int> alive = m_alive;
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    // The address of penaltyCounter serves as the key for this one delayed call. Killing by that
    // key removes an earlier hide, which would otherwise cut a new penalty short, and leaves the
    // engine's other calls running.
    tweens.killDelayedCallsTo(&penaltyCounter);
    tweens.delayedCall(
        HOMissRules::kPenaltySeconds,
        [this, alive] {
            if (!alive.expired()) hidePenalty();
        },
        &penaltyCounter);
}

void HOClass::hidePenalty() {
    if (m_disposed) return;
    if (penaltyQuad) penaltyQuad->setVisible(false);
    if (penaltyText) penaltyText->setVisible(false);
}

bool HOClass::penaltyShowing() const { return penaltyQuad && penaltyQuad->visible(); }

// Each call drops the pending reset and starts a new one, so the combo lives as long as finds
// follow each other within kComboSeconds. The key is the address of soundCombo, which keeps it
// apart from the penalty's call.
void HOClass::setSoundComboTimer() {
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    tweens.killDelayedCallsTo(&soundCombo);
    std::weak_ptr<int> alive = m_alive;
    tweens.delayedCall(
        HOTapRules::kComboSeconds,
        [alive, this] {
            if (!alive.expired()) resetSoundCombo();
        },
        &soundCombo);
}

void HOClass::correctClickCoinAction(const HOImagePtr& coin) {
    if (!screenReady() || !coin) return;
    const float x = coin->x(), y = coin->y();
    // The same offset bends the path at both inner points, added near the start and subtracted
    // near the target.
    const float off = HOMissRules::coinSwing(y, TGlobalClass::CosmeticRange(1, 2));
    const float dx = x - HOMissRules::kCoinTargetX;
    std::weak_ptr<int> alive = m_alive;
    std::weak_ptr<HOImage> weak = coin;
    // The first point lies away from the target by a sixth of the distance, so the coin swings
    // back before it flies in. If the target were at x 80, a coin at 500 would have dx 420 and
    // head for 570 first.
    rt::TweenEngine::current().to(coin, HOMissRules::kCoinFlightSeconds,
                                  rt::TweenVars()
                                      .bezierThrough({{x + dx / 6, y + off},
                                                      {50, HOMissRules::kCoinTargetY - off},
                                                      {HOMissRules::kCoinTargetX, HOMissRules::kCoinTargetY}})
                                      .ease(rt::Ease::sineOut)
                                      .onUpdate([weak] {
                                          // The particles are not moved by the tween itself, so
                                          // the emitter is set to the coin's place at every
                                          // update.
                                          if (auto c = weak.lock(); c && c->foundParticle) {
                                              c->foundParticle->setEmitterX(c->x());
                                              c->foundParticle->setEmitterY(c->y());
                                          }
                                      })
                                      .onComplete([this, alive, weak] {
                                          auto c = weak.lock();
                                          if (!alive.expired() && c) onTweenCorrectCoinComplete(c);
                                      }));
}

void HOClass::onTweenCorrectCoinComplete(const HOImagePtr& coin) {
    if (!screenReady() || !coin) return;
    // The particle system is stopped before it goes back to the pool, and the coin then drops its
    // reference so that it no longer steers a system that may be in use by another item.
    if (coin->foundParticle) {
        coin->foundParticle->stop();
        if (foundPSPool) foundPSPool->returnObject(coin->foundParticle);
        coin->foundParticle.reset();
    }
    // Order matters: the pay is taken from the coin, entered in the tally, and only then is
    // money() read for the display.
    const int pay = takePendingPay(*coin);
    m_tally.coinLanded(pay);
    if (m_screen.scoreManager) m_screen.scoreManager->showScore(m_tally.money());
    showCoinText(coin->x(), coin->y(), pay);
    Achievement::addValue(Achievement::NUMISMATIST);
    if (auto* g = Global::find(); g && g->questManager) g->questManager->changeCounter(QuestID::COIN_FIND);
    std::weak_ptr<HOImage> weak = coin;
    // The coin shrinks to nothing first and is removed and disposed of when the tween ends;
    // disposing of it earlier would cut the effect off.
    rt::TweenEngine::current().to(
        coin, kPopSeconds,
        rt::TweenVars().prop("scaleX", 0).prop("scaleY", 0).ease(rt::Ease::backIn).onComplete([weak] {
            if (auto c = weak.lock()) {
                c->removeFromParent();
                c->dispose();
            }
        }));
}

void HOClass::showCoinText(float x, float y, int amount) {
    if (!coinAddText) return;
    if (auto* g = Global::find(); g && g->_soundAsset)
        g->_soundAsset->playSFX("coin_found_" + std::to_string(TGlobalClass::CosmeticRange(1, 2)) + "_V2");
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    // One text field serves all coins. The tween of an earlier coin must go, or its completion
    // would hide the text while the new amount is still rising.
    tweens.killTweensOf(coinAddText);
    layer().addChild(coinAddText);
    coinAddText->setPosition(x, y);
    coinAddText->setText("+" + LanguageClass::Loc("dollar") + std::to_string(amount));
    coinAddText->setVisible(true);
    std::weak_ptr<cTextField> weak = coinAddText;
    tweens.to(coinAddText, 0.8, rt::TweenVars().prop("y", HOMissRules::coinTextTargetY(y)).onComplete([weak] {
        if (auto t = weak.lock()) t->setVisible(false);
    }));
}

void HOClass::checkToCollectCoins() {
    // The counter is shared by all slots, so the level waits until the last one has slid out, even
    // when the list is already empty.
    if (HOCustomer::totalActiveCustomers != 0) return;
    const bool timesUp = m_screen.timerManager && m_screen.timerManager->timer().timesUp;
    if (listedItems.empty() || timesUp) collectAllCoins();
}

// Schedules the end of the level one second ahead and pays nothing itself. Repeated calls add
// further delayed calls, which the gameOver test in levelEnded absorbs.
void HOClass::collectAllCoins() {
    std::weak_ptr<int> alive = m_alive;
    rt::TweenEngine::current().delayedCall(
        1.0,
        [this, alive] {
            if (!alive.expired()) levelEnded();
        },
        this);
}

}  // namespace game
