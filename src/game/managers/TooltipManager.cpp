/*
 * Shows one reusable panel with a title and an optional text, either at once or through two
 * delayed calls on the tween engine. The calls are keyed by the addresses of m_showKey and
 * m_hideKey, so a pending show and a pending hide can be cancelled separately. The window atlas is
 * read once, in build(), so it has to be loaded before create().
 */
#include "game/managers/TooltipManager.h"

#include "game/base/Global.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

std::shared_ptr<TooltipManager> TooltipManager::create() {
    std::shared_ptr<TooltipManager> t(new TooltipManager());
    t->setName("tooltip");
    t->build();
    return t;
}

void TooltipManager::build() {
    setTouchable(false);
    setVisible(false);
    rt::TexturePtr tex;
    if (auto* g = Global::find(); g && g->windowManager && g->windowManager->windowAtlas)
        tex = g->windowManager->windowAtlas->getTexture("item_info");
    infoWidget = cImage::create(tex ? tex : rt::Texture::empty());
    infoWidget->setName("infoWidget");
    addChild(infoWidget);
    // Measured before showTooltip changes the panel's height, so both text fields are sized from
    // the image's own dimensions.
    const float w = infoWidget->width(), h = infoWidget->height();
    infoTitle = cTextField::create(w - 10, 50, "", "brady", 20, 0xFFFFFF);
    infoTitle->setName("infoTitle");
    infoTitle->setPosition(5, -5);
    infoTitle->setTouchable(false);
    addChild(infoTitle);
    infoText = cTextField::create(w - 8, h - 10, "", "brady", 18, 0xFFFFFF);
    infoText->setName("infoText");
    infoText->setPosition(5, 15);
    addChild(infoText);
}

void TooltipManager::showTooltip(float x, float y, const std::string& title, const std::string& text) {
    // infoWidget is null after disposal, which makes a late call do nothing.
    if (!infoWidget) return;
    setPosition(x, y);
    infoText->setText(text);
    infoTitle->setText(title);
    const bool titleOnly = text.empty();
    infoTitle->setColor(titleOnly ? 0xFFFFFF : 0xFFFF00);
    infoWidget->setHeight(titleOnly ? kLineHeight : kPanelHeight);
    setVisible(true);
}

void TooltipManager::hideTooltip() {
    // Only hides are cancelled here; a pending show stays queued, and cancelTooltip is the call
    // that removes both.
    if (auto* e = rt::TweenEngine::find()) e->killDelayedCallsTo(&m_hideKey);
    setVisible(false);
}

void TooltipManager::scheduleTooltip(float x, float y, const std::string& title, const std::string& text) {
    auto* e = rt::TweenEngine::find();
    if (!e) return;
    e->killDelayedCallsTo(&m_showKey);
    // A weak pointer keeps the queued calls from holding the panel alive; the strings are copied
    // into the call.
    std::weak_ptr<TooltipManager> weak = std::static_pointer_cast<TooltipManager>(shared_from_this());
    e->delayedCall(
        kShowDelay,
        [weak, x, y, title, text] {
            if (auto t = weak.lock()) t->showTooltip(x, y, title, text);
        },
        &m_showKey);
    // Both delays count from this call, so an undisturbed panel stands for 3.5 - 0.5 = 3 seconds.
    e->delayedCall(
        kHideDelay,
        [weak] {
            if (auto t = weak.lock()) t->hideTooltip();
        },
        &m_hideKey);
}

void TooltipManager::cancelTooltip() {
    if (auto* e = rt::TweenEngine::find()) e->killDelayedCallsTo(&m_showKey);
    hideTooltip();
}

void TooltipManager::onDispose() {
    if (auto* e = rt::TweenEngine::find()) {
        // The keys are addresses inside this object, so their calls must go before the object
        // does.
        e->killDelayedCallsTo(&m_showKey);
        e->killDelayedCallsTo(&m_hideKey);
    }
    const rt::DisplayObjectPtr parts[] = {infoWidget, infoTitle, infoText};
    for (const auto& part : parts)
        if (part) part->removeFromParent(true);
    infoWidget.reset();
    infoTitle.reset();
    infoText.reset();
    rt::Container::onDispose();
}

}  // namespace game
