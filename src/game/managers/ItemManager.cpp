#include "game/managers/ItemManager.h"

#include "game/base/Global.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/managers/TooltipManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "runtime/display/Image.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/ui/ScrollList.h"

namespace game {

namespace {

constexpr float kPanelW = 700, kPanelH = 500;

}  // namespace

std::shared_ptr<ItemManager> ItemManager::create(std::shared_ptr<rt::TextureAtlas> decorAtlas,
                                                 std::shared_ptr<rt::TextureAtlas> itemsAtlas,
                                                 std::shared_ptr<const rt::XmlDocument> collectionXML,
                                                 std::shared_ptr<const rt::XmlDocument> craftXML) {
    std::shared_ptr<ItemManager> m(new ItemManager());
    m->m_decorAtlas = std::move(decorAtlas);
    m->m_itemsAtlas = std::move(itemsAtlas);
    m->m_collectionXML = std::move(collectionXML);
    m->m_craftXML = std::move(craftXML);
    m->setName("itemManager");
    m->build();
    m->setVisible(false);
    return m;
}

void ItemManager::build() {
    m_backdrop = cQuad::create(1024, 600, 0x000000);
    m_backdrop->setName("itemBackdrop");
    m_backdrop->setAlpha(0.6f);
    addChild(m_backdrop);
    // A tap beside the panel closes it, except while a dialogue explains it.
    m_backdropTouch = m_backdrop->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) {
        if (!e.getTouch(m_backdrop.get(), rt::TouchPhase::Ended)) return;
        Global* g = Global::find();
        if (g && g->tutorialManager && g->tutorialManager->textBox && g->tutorialManager->textBox->visible()) return;
        hide();
    });

    m_panel = rt::Container::create();
    m_panel->setName("itemPanel");
    m_panel->setPivot(kPanelW / 2, kPanelH / 2);
    m_panel->setPosition(512, 300);
    addChild(m_panel);
    Global* g = Global::find();
    auto windowAtlas = g && g->windowManager ? g->windowManager->windowAtlas : nullptr;
    if (auto bg = windowAtlas ? windowAtlas->getTexture("widget_BG") : nullptr) {
        auto img = cImage::create(bg);
        img->setName("itemPanelBG");
        img->setSize(kPanelW, kPanelH);
        img->setTouchable(true);
        m_panel->addChild(img);
    }
    auto title = cTextField::create(kPanelW - 120, 60, "Item Collection", "brady", 34, 0xFFFFFF);
    title->setName("itemTitle");
    title->setPosition(60, 22);
    title->setTouchable(false);
    m_panel->addChild(title);

    list = rt::ScrollList::create(kPanelW - 100, kPanelH - 140);
    list->setName("list");
    list->setPosition(50, 100);
    m_panel->addChild(list);

    if (auto close = windowAtlas ? windowAtlas->getTexture("close_button") : nullptr) {
        m_closeBtn = cButton::create(close);
        m_closeBtn->setName("closeBtn");
        m_closeBtn->setPivot(close->width() / 2, close->height() / 2);
        m_closeBtn->setPosition(kPanelW - 30, 30);
        m_panel->addChild(m_closeBtn);
        m_closeLink = m_closeBtn->addEventListener(rt::EventType::Triggered, [this](rt::Event&) {
            Global* gl = Global::find();
            if (gl && gl->tutorialManager && !gl->tutorialManager->canClickThisButton("closeBtn")) return;
            hide();
        });
    }
}

void ItemManager::show() {
    if (disposed()) return;
    m_hiding = false;
    auto& tw = rt::TweenEngine::current();
    tw.killTweensOf(m_panel.get());
    setVisible(true);
    m_panel->setPosition(512, 300);
    m_panel->setScale(0);
    tw.to(m_panel, 0.3, rt::TweenVars().prop("scale", 1).ease(rt::Ease::backOut));
}

void ItemManager::hide() {
    if (disposed() || !visible() || m_hiding) return;
    m_hiding = true;
    auto self = std::static_pointer_cast<ItemManager>(this->self());
    std::weak_ptr<ItemManager> weak = self;
    rt::TweenEngine::current().to(m_panel, 0.2, rt::TweenVars().prop("scale", 0).prop("y", 600).onComplete([weak] {
        auto m = weak.lock();
        if (!m || m->disposed()) return;
        m->m_hiding = false;
        m->setVisible(false);
        if (m->onHidden) m->onHidden();
    }));
}

void ItemManager::onDispose() {
    m_backdropTouch.disconnect();
    m_closeLink.disconnect();
    if (auto* tw = rt::TweenEngine::find(); tw && m_panel) tw->killTweensOf(m_panel.get());
    onHidden = nullptr;
    rt::Container::onDispose();
}

}  // namespace game
