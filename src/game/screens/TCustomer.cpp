/*
 * Builds the customer panel as a container with one text child, parked off stage, and on disposal
 * stops its tweens before releasing the text and the container.
 */
#include "game/screens/TCustomer.h"

#include "game/base/cTextField.h"
#include "game/match3/Match3Rules.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

std::shared_ptr<TCustomer> TCustomer::create(int value) {
    std::shared_ptr<TCustomer> c(new TCustomer());
    c->setName("customer");
    c->value = value;
    c->valueText = cTextField::create(90, 50, match3::Match3Rules::customerText(value), "brady", 30, 0xFFFFFF);
    c->valueText->setName("valueText");
    c->valueText->setPosition(60, 50);  // (70, 50), moved 10 left
    c->valueText->setTouchable(false);
    c->addChild(c->valueText);
    c->setX(-250);
    return c;
}

void TCustomer::onDispose() {
    // A slide still running would otherwise keep moving a disposed panel.
    if (auto* e = rt::TweenEngine::find()) e->killTweensOf(this);
    if (valueText) valueText->dispose();
    rt::Container::onDispose();
}

}  // namespace game
