/*
 * Shows three closed boxes and settles the prize on the first tap. init() builds the display and
 * hooks each box's touch to pick(), which draws all three prizes at once, opens the boxes, writes
 * the chosen one into DecorScreen and then calls onPicked. m_picked gates the draw, so later taps
 * change nothing, and stateJson() reads the same flag to decide whether there are prizes to
 * report. kill() undoes init() and also runs from the destructor, so the callbacks that hold this
 * end with the object.
 */
#include "game/minigames/DailyBonus.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/screens/DecorScreen.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Json.h"
#include "runtime/display/Container.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

namespace game {

namespace {

// Box centres, 165 apart; the texts under the boxes and the particle emitter are placed from the
// same values.
constexpr float kBoxX[3] = {348, 513, 678};
constexpr float kBoxY = 390.5f;

DecorScreen& room() { return Screens::getInstance().get<DecorScreen>(); }

// Null without an atlas, which centred() turns into an empty image.
rt::TexturePtr roomTexture(const std::string& name) {
    auto atlas = room().imageAtlas;
    return atlas ? atlas->getTexture(name) : nullptr;
}

rt::TexturePtr windowTexture(const std::string& name) {
    auto* g = Global::find();
    auto atlas = g && g->windowManager ? g->windowManager->windowAtlas : nullptr;
    return atlas ? atlas->getTexture(name) : nullptr;
}

// The pivot sits in the middle of the texture, so x and y name the centre and a later setScale()
// shrinks the image in place. Without a texture an empty one is used, so callers get an object
// either way.
std::shared_ptr<cImage> centred(const rt::TexturePtr& tex, const std::string& name, float x, float y) {
    auto img = cImage::create(tex ? tex : TGlobalClass::EMPTY_TEXTURE());
    img->setName(name);
    if (tex) img->setPivot(tex->width() / 2, tex->height() / 2);
    img->setPosition(x, y);
    img->setTouchable(false);
    return img;
}

std::shared_ptr<cTextField> label(const std::string& name, float w, float h, const std::string& text, float size,
                                  std::uint32_t colour, float cx, float cy) {
    auto t = cTextField::create(w, h, text, "brady", size, colour);
    t->setName(name);
    t->setPivot(w / 2, h / 2);
    t->setPosition(cx, cy);
    t->setTouchable(false);
    return t;
}

}  // namespace

DailyBonus::DailyBonus(std::shared_ptr<rt::Container> host) : m_host(std::move(host)) {}

DailyBonus::~DailyBonus() { kill(); }

void DailyBonus::init() {
    if (!m_host) return;
    m_title = label("prizeList", 300, 50, "Prize List", 34, 0xFFFF00, 512, 120);
    m_host->addChild(m_title);

    // The kinds of prize: the first from the window's atlas, the hints from the room's.
    const int level = TPlayerData::state().playerLevel;
    const int n = DailyBonusRules::iconCount(level);
    static const char* const kIcons[6] = {"coins", "exp", "materials", "magnifier", "binocular", "magnet"};
    // Tiles are 80 apart, so the row starts 40 * (n - 1) left of its middle: four kinds run from
    // 510 - 120 = 390 to 630, five from 515 - 160 = 355 to 675.
    const float left = (n % 2 == 0 ? 510.0f : 515.0f) - 40.0f * static_cast<float>(n - 1);
    for (int k = 0; k < n; ++k) {
        const float x = left + 80.0f * static_cast<float>(k);
        auto tile = centred(roomTexture("item_bg"), "item_bg_" + std::to_string(k), x, 220);
        m_host->addChild(tile);
        // Tile and icon go in as a pair, which puts the icons at the odd indexes; stateJson()
        // relies on that.
        m_icons.push_back(tile);
        const std::string name = kIcons[k];
        auto icon = centred(k < 3 ? windowTexture(name) : roomTexture(name), "icon_" + std::to_string(k), x, 220);
        if (k == 1) icon->setScale(0.9f);
        if (k == 2) icon->setScale(0.8f);
        m_host->addChild(icon);
        m_icons.push_back(icon);
    }

    for (int i = 0; i < 3; ++i) {
        auto box = centred(roomTexture("close_box"), "box_" + std::to_string(i), kBoxX[i], kBoxY);
        box->idx = i;
        box->setTouchable(true);
        m_host->addChild(box);
        cImage* raw = box.get();
        // The handler takes a raw pointer so that it owns no share of the box; kill() disconnects
        // it before the box is released. Only the start of a touch counts as the tap.
        m_touches.push_back(box->on<rt::TouchEvent>(rt::EventType::Touch, [this, raw, i](rt::TouchEvent& e) {
            if (e.getTouch(raw, rt::TouchPhase::Began)) pick(i);
        }));
        boxAr[static_cast<std::size_t>(i)] = box;
        auto text = label("boxText_" + std::to_string(i), 160, 40, "", 24, 0xFFFFFF, kBoxX[i], kBoxY + 10);
        text->setVisible(false);
        m_host->addChild(text);
        m_boxTexts[static_cast<std::size_t>(i)] = text;
    }
    m_pickText = label("pickOneBox", 400, 50, "PICK ONE BOX", 28, 0xFFFF00, 512, 300);
    m_host->addChild(m_pickText);

    // If any link of this chain is missing, psFound stays null and pick() opens the boxes without
    // particles.
    if (auto* g = Global::find(); g && g->assetManager)
        if (auto doc = g->assetManager->getXml("star_ps"))
            if (auto cfg = rt::ParticleConfig::parse(doc->root())) {
                cfg->emitAngleVariance = 3;
                cfg->speed = 70;
                cfg->startColorVariance = {1, 1, 1, 1};
                // Created now but attached to the host only in pick(), once the box to emit from
                // is known.
                psFound = rt::ParticleSystem::create(*cfg, g->assetManager->getTexture("star_ps_tex"));
                psFound->setName("psFound");
                psFound->setTouchable(false);
            }
}

void DailyBonus::pick(int id) {
    if (m_picked || id < 0 || id > 2) return;
    m_picked = id;
    // The tapped index has no part in the draw: id only selects among three finished prizes.
    boxPrizes = DailyBonusRules::drawBoxes(TPlayerData::state().playerLevel);
    for (std::size_t i = 0; i < 3; ++i) {
        auto& box = boxAr[i];
        // A box is missing before init() has built it or after kill(); its text is then missing
        // too, hence the skip before either is used.
        if (!box) continue;
        if (auto open = roomTexture("open_box")) box->setTexture(open);
        box->setTouchable(false);
        box->setScale(static_cast<int>(i) == id ? 1.0f : 0.6f);
        auto& text = m_boxTexts[i];
        text->setText(DailyBonusRules::boxText(boxPrizes[i]));
        if (static_cast<int>(i) == id) text->setColor(0x00FF00);
        text->setVisible(true);
        // Raising the text to the last child index draws it over the boxes.
        m_host->setChildIndex(text.get(), m_host->numChildren() - 1);
    }
    // The throne room keeps the pick until the window closes.
    const DailyBonusRules::Prize& p = boxPrizes[static_cast<std::size_t>(id)];
    DecorScreen& r = room();
    r.prize.kind = p.key;
    // All six amounts are written, five of them as 0, so no amount from an earlier pick is left
    // beside the new one.
    r.coinPrize = p.key == "coins" ? p.amount : 0;
    r.materialPrize = p.key == "materials" ? p.amount : 0;
    r.expPrize = p.key == "exp" ? p.amount : 0;
    r.hint1Prize = p.key == "hint1" ? p.amount : 0;
    r.hint2Prize = p.key == "hint2" ? p.amount : 0;
    r.hint3Prize = p.key == "hint3" ? p.amount : 0;
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX("myst_box");
    if (psFound) {
        psFound->setEmitterPosition(kBoxX[id], kBoxY);
        m_host->addChild(psFound);
        psFound->start();
        // The delayed call holds the particle system weakly and so does not prolong its life; this
        // is passed as the owner so that kill() can cancel the call.
        std::weak_ptr<rt::ParticleSystem> weak = psFound;
        if (auto* tw = rt::TweenEngine::find())
            tw->delayedCall(
                2,
                [weak] {
                    if (auto ps = weak.lock(); ps && !ps->disposed()) ps->stop();
                },
                this);
    }
    // Comes last, so the listener finds the prizes and the room's fields already set.
    if (onPicked) onPicked();
}

// Callbacks are cut first and the display is taken apart afterwards, since the touch handlers and
// the delayed call could otherwise run on released pieces. Members are emptied as they go, so a
// second run, as from the destructor, finds nothing to do. m_picked is kept, and picked() still
// answers afterwards.
void DailyBonus::kill() {
    for (auto& c : m_touches) c.disconnect();
    m_touches.clear();
    if (auto* tw = rt::TweenEngine::find()) tw->killDelayedCallsTo(this);
    if (psFound) {
        psFound->stop(true);
        psFound->removeFromParent(true);
        psFound.reset();
    }
    for (auto& i : m_icons) i->removeFromParent(true);
    m_icons.clear();
    for (auto& b : boxAr)
        if (b) {
            b->removeFromParent(true);
            b.reset();
        }
    for (auto* t : {&m_title, &m_pickText, &m_boxTexts[0], &m_boxTexts[1], &m_boxTexts[2]})
        if (*t) {
            (*t)->removeFromParent(true);
            t->reset();
        }
    m_host.reset();
}

rt::Json DailyBonus::stateJson() const {
    rt::Json j = rt::Json::object();
    rt::Json icons = rt::Json::array();
    // Starts at 1 and steps by 2 to pass over the background tiles: with four kinds the names are
    // icon_0 to icon_3.
    for (std::size_t k = 1; k < m_icons.size(); k += 2) icons.push(m_icons[k]->name());
    j.set("icons", std::move(icons));
    rt::Json boxes = rt::Json::array();
    for (std::size_t i = 0; i < 3; ++i) {
        rt::Json b = rt::Json::object();
        b.set("open", m_picked.has_value());
        b.set("text", m_boxTexts[i] ? m_boxTexts[i]->text() : std::string());
        b.set("scale", boxAr[i] ? boxAr[i]->scaleX() : 0.0f);
        // Before the tap boxPrizes holds only defaults, so key and amount are left out rather than
        // reported as an empty prize.
        if (m_picked) {
            b.set("key", boxPrizes[i].key);
            b.set("amount", boxPrizes[i].amount);
        }
        boxes.push(std::move(b));
    }
    j.set("boxes", std::move(boxes));
    j.set("pick", m_picked ? *m_picked : -1);
    return j;
}

}  // namespace game
