/*
 * Builds a hidden-object scene and carries a tapped item from the picture to the customer who
 * wants it. The constructor lays out the images through readItems or buildClues, and initCustomers
 * adds the slots afterwards. A tap runs from clickItems to correctClick, then through a chain of
 * tweens: correctClickAction starts the flight and onTweenCorrectComplete settles pay and wishes.
 * m_images runs parallel to m_scene.layers, while hoItems groups the same images by base name.
 * Tween callbacks hold m_alive weakly, and dispose expires it so that they stop touching the
 * engine.
 */
#include "game/hiddenobject/HOClass.h"

#include "game/Achievement.h"
#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/hiddenobject/HOCustomer.h"
#include "game/hiddenobject/HOObjectType.h"
#include "game/hiddenobject/HOSlotRules.h"
#include "game/hiddenobject/HOTapRules.h"
#include "game/managers/QuestManager.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TimerManager.h"
#include "game/managers/TutorialManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/core/Log.h"
#include "runtime/display/AlphaMap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Image.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Bitmap.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace game {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Does nothing when there is no Global or no sound asset, so callers need no checks of their own.
void playSFX(const std::string& name) {
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX(name);
}

TutorialManager* tutorial() {
    auto* g = Global::find();
    return g ? g->tutorialManager.get() : nullptr;
}

void changeCounter(int id, int amount = 1, bool set = false) {
    if (auto* g = Global::find(); g && g->questManager) g->questManager->changeCounter(id, amount, set);
}

std::string loc(const std::string& key) { return LanguageClass::Loc(key); }

std::shared_ptr<cTextField> caption(float w, float h, const std::string& text, const std::string& font, float size,
                                    std::uint32_t color) {
    auto t = cTextField::create(w, h, text, font, size, color);
    t->setHAlign(rt::HAlign::Center);
    t->setVAlign(rt::VAlign::Center);
    t->setTouchable(false);
    return t;
}

// Takes out the first match only: a name that stands twice in the list needs two calls. A name
// that is not there is ignored.
void remove(std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) names.erase(it);
}

}  // namespace

HOClass::HOClass(HiddenObjectScreen& screen, Pack pack, int count) : m_screen(screen), m_packName(pack.name) {
    itemsAtlas = std::move(pack.itemsAtlas);
    itemsXML = std::move(pack.itemsXML);
    atlasBitmap = std::move(pack.atlasBitmap);
    const HOOptions& o = options();
    const TGlobalClass::State& g = TGlobalClass::state();
    // The mode may change the requested count, so listedCount is taken from the result. Both it
    // and differenceModeLeftSide must be settled before readItems or buildClues copies them into
    // the scene setup.
    count = HOScene::wantedCount(g.HOGameMode, count);
    if (o.differenceMode) differenceModeLeftSide = TGlobalClass::RandomRange(0, 1) == 1;
    listedCount = count;
    // Has to exist before readItems, because place hands this one map to each image that asks for
    // pixel-exact hits. An empty bitmap leaves the pointer null.
    if (!o.clueSearchMode && atlasBitmap && !atlasBitmap->empty())
        pixelHitArea = rt::AlphaMap::create(atlasBitmap->rgba.data(), atlasBitmap->width, atlasBitmap->height, 0.5f);

    rt::Container& screenLayer = layer();
    if (o.magicLensMode && pack.backgroundTexture) {
        flashLightBG = rt::Image::create(pack.backgroundTexture);
        flashLightBG->setBlendMode(rt::BlendMode::None);
        // Aligns the picture with the right edge of a 1024 wide screen: a width of 824 gives x =
        // 200, where the scene area begins.
        flashLightBG->setX(1024 - flashLightBG->width());
        flashLightBG->setAlpha(0.3f);
        flashLightBG->setTouchable(false);
        screenLayer.addChild(flashLightBG);
    }
    zoomContainer = rt::Container::create();
    zoomContainer->setName("zoomContainer");
    screenLayer.addChild(zoomContainer);
    initZoom();
    if (screen.background) {
        _background = screen.background;
        _backgroundWidth = _background->width();
        // Index 0 keeps the background beneath whatever the zoom container holds already and the
        // items added later.
        zoomContainer->addChildAt(_background, 0);
    }
    // The right container must be there before readItems runs, since fillRightView adds the moved
    // and copied images to it.
    if (o.differenceMode) {
        zoomContainerRight = rt::Container::create();
        zoomContainerRight->setName("zoomContainerRight");
        zoomContainerRight->setClipRect(rt::Rect{612, 0, 412, 600});
        zoomContainerRight->setX(5);
        screenLayer.addChild(zoomContainerRight);
        zoomContainer->setClipRect(rt::Rect{0, 0, 607, 600});
    }
    itemLogo.clear();
    if (o.clueSearchMode) {
        m_clueBackground = pack.backgroundTexture;
    } else {
        readItems();
    }
    if (g.HOGameMode == ExtrasID::MEMORYFLASH_MODE) {
        whiteQuad = cQuad::create(824, 600, 0xFFFFFF);
        whiteQuad->setX(200);
        whiteQuad->setAlpha(0);
        whiteQuad->setTouchable(false);
        screenLayer.addChild(whiteQuad);
    }
    if (o.magicLensMode) {
        // Clips the scene to a square centred on (612, 300), the middle of the 824 by 600 area
        // that starts at x = 200. With a size of 200 the square would begin at (512, 200). The
        // faint background added earlier stays visible around it, and the lens frame sits on the
        // same centre.
        zoomContainer->setClipRect(rt::Rect{612 - magicflashlightSize / 2, 300 - magicflashlightSize / 2,
                                            magicflashlightSize, magicflashlightSize});
        rt::TexturePtr frame = screen.imageAtlas ? screen.imageAtlas->getTexture("bingkaiSenter") : nullptr;
        lens = rt::Image::create(frame);
        lens->setName("lens");
        lens->setPivot(lens->imageWidth() / 2, lens->imageHeight() / 2);
        lens->setPosition(612, 300);
        lens->setTouchable(false);
        screenLayer.addChild(lens);
    }
    if (o.nightMode) initNight();
    if (o.clueSearchMode) buildClues();

    // The penalty cover and the captions are added after the scene, so they draw above it, and
    // stay hidden until they are used. Each caption has its pivot at half its box, for example
    // (400, 75) for 800 by 150, so its position is its centre.
    penaltyQuad = cQuad::create(824, 600, 0x000000);
    penaltyQuad->setX(200);
    penaltyQuad->setAlpha(0.8f);
    penaltyQuad->setVisible(false);
    screenLayer.addChild(penaltyQuad);
    penaltyText = caption(800, 150, loc("be_careful") + "\n" + loc("penalty_info"), "brady", 48, 0xFFFFFF);
    penaltyText->setPivot(400, 75);
    penaltyText->setPosition(612, 300);
    penaltyText->setVisible(false);
    screenLayer.addChild(penaltyText);
    coinAddText = caption(100, 50, "", "brady", 30, 0xFFFF00);
    coinAddText->setPivot(50, 25);
    coinAddText->setVisible(false);
    screenLayer.addChild(coinAddText);
    foundText = caption(150, 50, "", "brady", 25, 0x00FF00);
    foundText->setPivot(75, 25);
    foundText->setVisible(false);
    screenLayer.addChild(foundText);
    customersServed = 0;
}

HOClass::~HOClass() { dispose(); }

rt::Container& HOClass::layer() const {
    Global& g = Global::getInstance();
    if (!g._gameS) throw std::runtime_error("the hidden-object engine needs the screen layer");
    return *g._gameS;
}

// The steps after the pop animation ask this first: a find whose screen is no longer ready ends
// there without reaching customers or pay.
bool HOClass::screenReady() const { return !m_disposed && m_screen.ready; }

// Returns null for an unknown name and also for a known one whose instances have all been
// delivered, since a delivery erases the image from its record. Callers have to handle both.
HOImagePtr HOClass::firstInstance(const std::string& base) const {
    auto it = hoItems.find(base);
    if (it == hoItems.end() || it->second.items.empty()) return nullptr;
    return it->second.items.front();
}

void HOClass::place(const HOScene::Placed& p, const HOImagePtr& image) {
    image->setName(p.layer.baseName);
    // With the pivot in the middle, the placed x and y mean the centre of the picture, and a
    // negative horizontal scale mirrors it on the spot.
    image->setPivot(image->imageWidth() / 2, image->imageHeight() / 2);
    image->setPosition(p.x, p.y);
    image->setScaleX(p.scaleX);
    image->setVisible(p.visible);
    image->setTouchable(p.touchable);
    if (p.pixelHit) image->setHitArea(pixelHitArea);
    image->setPaddingX(p.paddingX);
    image->setPaddingY(p.paddingY);
    image->type = p.type;
    zoomContainer->addChild(image);
    // Filed under the base name so that correctClick can hide the shadow together with its item.
    if (p.layer.kind == HOLayerKind::Shadow && !options().differenceMode) hoItemsShadow[p.layer.baseName] = image;
    // Only layers with a type become objects of the search. Images that share a base name gather
    // in one record, which is how onTweenCorrectComplete knows whether more of them are left to
    // find.
    if (p.type != 0) {
        image->itemName = p.layer.baseName;
        HOObject& record = hoItems[p.layer.baseName];
        record.type = p.type;
        record.items.push_back(image);
        if (p.tapHandler) listenTo(image);
    }
}

void HOClass::listenTo(const HOImagePtr& image) {
    // A strong pointer here would keep the image alive for as long as its own listener exists. The
    // connection goes into m_links, so dispose can cut the handlers before the images go.
    std::weak_ptr<HOImage> weak = image;
    m_links.push_back(image->on<rt::TouchEvent>(rt::EventType::Touch, [this, weak](rt::TouchEvent& e) {
        if (auto item = weak.lock()) clickItems(e, *item);
    }));
}

// Turns the item layout into placed images. A missing or broken layout throws, because there is no
// scene without it; a missing picture is only logged and gets an empty texture. Sizes and textures
// receive an entry for each layer even then, so that they keep the same indexes as the layout.
void HOClass::readItems() {
    std::string error;
    if (!itemsXML) throw std::runtime_error("scene pack " + m_packName + ": no item layout");
    auto layout = HOLayout::read(itemsXML->root(), &error);
    if (!layout) throw std::runtime_error("scene pack " + m_packName + ": the item layout is broken: " + error);
    std::vector<HOScene::Size> sizes;
    std::vector<rt::TexturePtr> textures;
    for (const HOLayer& l : *layout) {
        rt::TexturePtr t = itemsAtlas ? itemsAtlas->getTexture(l.name) : nullptr;
        if (!t) rt::Log::warning("scene pack " + m_packName + ": no picture \"" + l.name + "\" in the item atlas");
        textures.push_back(t);
        sizes.push_back(t ? HOScene::Size{t->width(), t->height()} : HOScene::Size{});
    }
    const TGlobalClass::State& g = TGlobalClass::state();
    HOScene::Setup setup;
    setup.options = options();
    setup.gameMode = g.HOGameMode;
    setup.searchMode = g.HOSearchMode;
    setup.mapLevel = TPlayerData::state().currentLevelArcade;
    setup.listedCount = listedCount;
    setup.differenceLeftSide = differenceModeLeftSide;
    setup.pack = m_packName;
    m_scene = HOScene::build(*layout, sizes, setup);
    // Map the placed layers back to their textures (the difference view drops some).
    std::size_t next = 0;
    // Both lists run in the same order, so one forward walk is enough. With layers A, B, C in the
    // layout and only A and C placed, the second round skips B and takes texture 2. Stepping past
    // each match lets a repeated name find its own next entry.
    for (const HOScene::Placed& p : m_scene.layers) {
        while (next < layout->size() && (*layout)[next].name != p.layer.name) ++next;
        rt::TexturePtr t = next < textures.size() ? textures[next] : nullptr;
        ++next;
        HOImagePtr image = HOImage::create(t ? t : rt::Texture::empty());
        // One image is stored for each placed layer, in order; setListedItems and fillRightView
        // pair the two lists by index and depend on this.
        m_images.push_back(image);
        place(p, image);
    }
    itemNormal = m_scene.itemNormal;
    itemCoins = m_scene.itemCoins;
    itemLogo = m_scene.itemLogo;
    setListedItems();
    if (options().differenceMode) fillRightView();
}

// Copies the listed flags from the scene plan to the images and then refreshes the tally, which
// counts those flags. In memory mode it also prepares a text or a picture for each listed name;
// they are only collected here, not added to the screen.
void HOClass::setListedItems() {
    listedItems = m_scene.listedItems;
    for (std::size_t i = 0; i < m_images.size() && i < m_scene.layers.size(); ++i)
        m_images[i]->setListed(m_scene.layers[i].listed);
    countListed();
    if (TGlobalClass::state().HOGameMode != ExtrasID::MEMORY_MODE) return;
    const bool words = TGlobalClass::state().HOSearchMode == ConstClass::WORD_MODE;
    for (const std::string& name : listedItems) {
        if (words) {
            auto t = caption(140, 65, HOSlotRules::unquote(name), "chelsea", 24, 0xFFFFFF);
            t->setPivot(70, 32.5f);
            memoryToSearchTexts.push_back(t);
        } else if (HOImagePtr first = firstInstance(name)) {
            auto picture = rt::Image::create(first->texture());
            picture->setPivot(picture->imageWidth() / 2, picture->imageHeight() / 2);
            // The pivot is set from the unscaled picture size, then the picture is scaled to fit a
            // customer slot.
            HOCustomer::fitImageToCust(*picture);
            memoryToSearchImages.push_back(picture);
        }
    }
}

// Splits the difference scene over the two containers. A copied layer stays on the left and gets a
// plain twin on the right, which takes no touches and is in neither m_images nor hoItems. A moved
// layer is the original image itself, so its touch handler and its records go with it. The shift
// is the same for both kinds, which keeps the two halves comparable.
void HOClass::fillRightView() {
    for (std::size_t i = 0; i < m_images.size() && i < m_scene.layers.size(); ++i) {
        const HOImagePtr& image = m_images[i];
        switch (m_scene.layers[i].rightView) {
            case HOScene::RightView::Copy: {
                auto copy = rt::Image::create(image->texture());
                copy->setName(image->name());
                copy->setPivot(copy->imageWidth() / 2, copy->imageHeight() / 2);
                copy->setPosition(image->x() + HOScene::kHalfShift, image->y());
                copy->setScaleX(image->scaleX());
                copy->setTouchable(false);
                zoomContainerRight->addChild(copy);
                break;
            }
            case HOScene::RightView::Move:
                image->setX(image->x() + HOScene::kHalfShift);
                zoomContainerRight->addChild(image);
                break;
            case HOScene::RightView::None: break;
        }
    }
}

void HOClass::buildClues() {
    const TGlobalClass::State& g = TGlobalClass::state();
    HOScene::Setup setup;
    setup.options = options();
    setup.gameMode = g.HOGameMode;
    setup.searchMode = g.HOSearchMode;
    setup.listedCount = listedCount;
    setup.pack = m_packName;
    m_scene = HOScene::buildClues(setup);
    // The pieces are regions of the background: an atlas over its texture, "1" to "N".
    if (m_clueBackground)
        m_clueAtlas = rt::TextureAtlas::create(m_clueBackground, std::vector<rt::TextureAtlas::Region>{});
    for (std::size_t i = 0; i < m_scene.layers.size(); ++i) {
        // Piece i and layer i describe the same region, and its atlas name is i + 1, so the first
        // piece is "1".
        const HOScene::Rect& r = m_scene.cluePieces[i];
        rt::TexturePtr t;
        if (m_clueAtlas) {
            m_clueAtlas->addRegion(std::to_string(i + 1), rt::Rect{r.x, r.y, r.width, r.height});
            t = m_clueAtlas->getTexture(std::to_string(i + 1));
        }
        HOImagePtr image = HOImage::create(t ? t : rt::Texture::empty());
        // An empty texture says nothing about the piece's extent, so the size comes from its
        // rectangle.
        if (!t) image->setSize(r.width, r.height);
        m_images.push_back(image);
        place(m_scene.layers[i], image);
    }
    itemNormal = m_scene.itemNormal;
    setListedItems();
}

void HOClass::initCustomers() {
    rt::Container& screenLayer = layer();
    for (int i = 0; i < options().customerCount; ++i) {
        // Customers are numbered from 1, which matches custIndex on the images, and slotOf
        // subtracts the 1 again. Rows are 93 apart: the first three stand at y 111, 204 and 297.
        // The money text is a sibling in the screen layer and not a child of the customer, so it
        // needs the row's y as well.
        HOCustomerPtr c = HOCustomer::create(*this, i + 1);
        c->setPosition(HOCustomer::kOffX, 111 + 93 * static_cast<float>(i));
        screenLayer.addChild(c);
        c->moneyGotText->setY(c->y());
        screenLayer.addChild(c->moneyGotText);
        customers.push_back(c);
    }
    if (TGlobalClass::state().HOGameMode == ExtrasID::MEMORYFLASH_MODE) {
        startText = cTextField::create(170, 300, "Memorize this scene!\nTap here to start!", "chelsea", 26, 0xFFFFFF);
        startText->setName("startText");
        startText->setHAlign(rt::HAlign::Center);
        startText->setVAlign(rt::VAlign::Center);
        startText->setPosition(15, 145);
        screenLayer.addChild(startText);
        m_links.push_back(startText->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) {
            // Reacts when the finger goes down, not on release. Clearing startText at the end of
            // the handler makes this check turn away further touches.
            if (!startText || !e.getTouch(startText.get(), rt::TouchPhase::Began)) return;
            tweenInCustomers();
            startText->removeFromParent();
            startText->dispose();
            startText.reset();
            flashScene();
        }));
    }
    initHintPools();
}

void HOClass::tweenInCustomers() {
    // Each customer starts 0.4 seconds after the one before: 0, 0.4, 0.8 and so on.
    for (std::size_t i = 0; i < customers.size(); ++i) customers[i]->tweenIn(0.4 * static_cast<double>(i));
}

// Turns touch phases into a tap on an item. The start point is kept when the touch begins and
// compared on release, so a drag that begins on an item does not count as a click. The tutorial
// can block either phase.
void HOClass::clickItems(rt::TouchEvent& event, HOImage& item) {
    if (TutorialManager* t = tutorial(); t && !t->canClickThisButton(item.itemName)) return;
    if (const rt::Touch* began = event.getTouch(&item, rt::TouchPhase::Began)) {
        m_touchStarted = true;
        m_startX = began->globalX;
        m_startY = began->globalY;
        return;
    }
    const rt::Touch* ended = event.getTouch(&item, rt::TouchPhase::Ended);
    if (!ended) return;
    const bool tap = m_touchStarted && HOTapRules::isTap(m_startX, m_startY, ended->globalX, ended->globalY);
    // Cleared before the tap test returns, so a release without a new beginning can't reuse the
    // old start point.
    m_touchStarted = false;
    if (!tap) return;
    HOCustomer::chainBonus = 0;
    if (item.found) return;
    if (item.type == HOObjectType::NORMAL) {
        // A normal item is right only while it is listed and assigned to a customer; otherwise the
        // tap goes to wrongClick. Coins and logos need neither, and other types fall through
        // without effect.
        if (item.listed() && item.custIndex > 0)
            correctClick(item);
        else
            wrongClick(&item);
    } else if (item.type == HOObjectType::COIN || item.type == HOObjectType::LOGO) {
        correctClick(item);
    }
}

void HOClass::showFoundCaption(const HOImage& item, bool logo) {
    rt::Container& screenLayer = layer();
    // Adding the caption again brings it to the front, above items that were lifted into the same
    // layer since.
    screenLayer.addChild(foundText);
    foundText->setText(loc(logo ? "Found Logo" : "Found Coin"));
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    // A caption from a find moments ago may still be moving, and its completion would hide the
    // text in the middle of the new run.
    tweens.killTweensOf(foundText);
    const rt::Point at = item.localToGlobal({item.pivotX(), item.pivotY()});
    foundText->setPosition(at.x, at.y);
    foundText->setVisible(true);
    // The caption drifts 50 pixels up, except near the top edge, where it drifts down: from y 300
    // to 250, but from y 80 to 130.
    const float to = at.y < 100 ? at.y + 50 : at.y - 50;
    std::weak_ptr<cTextField> weak = foundText;
    tweens.to(foundText, 0.8, rt::TweenVars().prop("y", to).onComplete([weak] {
        if (auto t = weak.lock()) t->setVisible(false);
    }));
}

// Takes a find from the tap to the start of its pop animation. What must not happen twice or wait
// for the animation is done at once: the found flag, the tally, the quest counters and the sound.
// What belongs to the arrival is left to the callbacks.
void HOClass::correctClick(HOImage& itemRef) {
    if (itemRef.found) return;
    HOImagePtr item = std::static_pointer_cast<HOImage>(itemRef.self());
    const bool logo = item->type == HOObjectType::LOGO;
    const bool coin = item->type == HOObjectType::COIN;
    if (coin || logo) {
        showFoundCaption(*item, logo);
        if (logo)
            if (TutorialManager* t = tutorial()) t->triggerTutorial("found_logo");
    } else {
        const int mode = TGlobalClass::state().HOGameMode;
        m_tally.itemFound(mode == ExtrasID::MEMORYFLASH_MODE || mode == ConstClass::SPECIAL_MODE ||
                          mode == ExtrasID::DIFFERENCE_MODE);
    }
    // The amount is fixed at the tap and kept by image address until takePendingPay collects it on
    // landing.
    m_pendingPay[item.get()] = HOTapRules::landingPay(item->type);
    penaltyCounter = 0;
    // The sound is picked before soundCombo goes up, so it reflects the finds before this one.
    playSFX(HOTapRules::foundSound(soundCombo, logo));
    if (TutorialManager* t = tutorial()) t->triggerTutorial("correct_click");
    ++soundCombo;
    setSoundComboTimer();
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    std::weak_ptr<int> alive = m_alive;

    item->found = true;
    stopHintParticle(*item);
    if (!coin) startFoundParticle(*item);
    // Position, child index and home values have to be read while the item still sits in its old
    // parent; the addChild below moves it to the screen layer. Home and childIndex are what the
    // memory flash branch of onTweenCorrectComplete uses to put it back.
    const rt::Point at = item->localToGlobal({item->pivotX(), item->pivotY()});
    rt::Container* parent = item->parent();
    item->childIndex = parent ? parent->getChildIndex(item.get()) : 0;
    m_home[item.get()] = Home{item->x(), item->y(), item->scaleX(), item->scaleY()};
    const float containerScale = parent ? std::fabs(parent->scaleX()) : 1;
    rt::Container& screenLayer = layer();
    screenLayer.addChild(item);
    if (auto sh = hoItemsShadow.find(item->itemName); sh != hoItemsShadow.end()) sh->second->setVisible(false);
    // Unmirrored from the moment it is found, at the size it shows.
    item->setPosition(at.x, at.y);
    item->setScaleX(containerScale);
    item->setScaleY(containerScale);

    std::weak_ptr<HOImage> weak = item;
    // Pops 0.4 above the shown size. An item with scaleX -1 in a container at 1.5 is set to 1.5
    // and grows to 1.9; correctClickAction later takes the same 0.4 off when the item stays in
    // place.
    tweens.to(item, kPopSeconds,
              rt::TweenVars()
                  .prop("scaleX", containerScale + 0.4f)
                  .prop("scaleY", containerScale + 0.4f)
                  .ease(rt::Ease::elasticOut)
                  .onComplete([this, alive, weak, coin] {
                      auto i = weak.lock();
                      if (alive.expired() || !i) return;
                      if (coin)
                          correctClickCoinAction(i);
                      else
                          correctClickAction(i);
                  }));
    if (!coin) {
        changeCounter(QuestID::HO_FOUND);
        countQuickFinds();
    }
    if (!coin && !logo) {
        const TGlobalClass::State& g = TGlobalClass::state();
        if (g.HOGameMode == ConstClass::EXPRESS_MODE) {
            // The clock stands still while the item flies and runs again 0.2 seconds after it
            // lands at its customer.
            if (m_screen.timerManager) m_screen.timerManager->timer().paused = true;
            if (auto* gl = Global::find(); gl && gl->_soundAsset) gl->_soundAsset->PauseSFX();
        }
        if (g.arcadeMode) Achievement::addValue(Achievement::ITEM_HUNTER);
        if (g.HOGameMode == ExtrasID::MEMORYFLASH_MODE || g.HOGameMode == ExtrasID::DIFFERENCE_MODE)
            payMoney(TGlobalClass::getMoneyModifier());
    }
    m_tally.correctTap();
}

// Recounts from the flags on the images, so it has to be called after the flags or m_images
// change. After dispose has cleared the images it reports zero.
void HOClass::countListed() {
    m_tally.setListedItems(static_cast<int>(
        std::count_if(m_images.begin(), m_images.end(), [](const HOImagePtr& image) { return image->listed(); })));
}

void HOClass::payMoney(int amount) {
    m_tally.addMoney(amount);
    if (m_screen.scoreManager) m_screen.scoreManager->showScore(m_tally.money());
}

int HOClass::takePendingPay(const HOImage& item) {
    auto it = m_pendingPay.find(&item);
    // An item that flies without a find (a test, the harness) pays what a find would.
    const int pay = it != m_pendingPay.end() ? it->second : HOTapRules::landingPay(item.type);
    if (it != m_pendingPay.end()) m_pendingPay.erase(it);
    return pay;
}

void HOClass::countQuickFinds() {
    QuestManager* q = Global::find() ? Global::find()->questManager.get() : nullptr;
    const int target = q ? q->questIdIsActive(QuestID::HO_MULTIPLE) : 0;
    // A target of zero means that the quest is not active or that there is no quest manager; then
    // the find is not marked as a quick one either.
    if (target == 0) return;
    // The last argument sets the counter to the target instead of adding to it.
    if (HOTapRules::quickFindsMet(target, m_tally.markQuickFind())) changeCounter(QuestID::HO_MULTIPLE, target, true);
}

// Converts the 1-based custIndex: 1 gives customers[0]. An index of 0 or one past the last
// customer gives null, which callers take as having no slot to fly to.
HOCustomer* HOClass::slotOf(const HOImage& item) const {
    if (item.custIndex < 1 || item.custIndex > static_cast<int>(customers.size())) return nullptr;
    return customers[static_cast<std::size_t>(item.custIndex - 1)].get();
}

// Second step of a find, after the pop. With a slot to go to, the item flies there along a curve
// while a second tween matches its size and rotation to the slot. Otherwise it shrinks on the
// spot. Both ways end in the same landing callback.
void HOClass::correctClickAction(const HOImagePtr& item) {
    if (!screenReady()) return;
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    std::weak_ptr<int> alive = m_alive;
    std::weak_ptr<HOImage> weak = item;
    auto landing = [this, alive, weak] {
        auto i = weak.lock();
        if (!alive.expired() && i) onTweenCorrectComplete(i);
    };
    HOCustomer* slot = slotOf(*item);
    if (options().tweenItemToCustomer && item->type != HOObjectType::LOGO && slot) {
        itemTweeningToCustomer = true;
        const rt::Point target = slot->localToGlobal({HOCustomer::kPictureX, HOCustomer::kPictureY});
        const float dx = item->x() - target.x;
        const float dy = item->y() - target.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // The curve leaves to a random side, but near an edge it is forced inward: an item at y
        // 550 gets -100 and heads up, one at y 50 gets 100 and heads down.
        float bend = TGlobalClass::CosmeticRange(0, 1) == 1 ? 100.f : -100.f;
        if (item->y() > 500) bend = -100;
        if (item->y() < 100) bend = 100;
        // Longer flights take longer: 600 pixels give 0.8 + 0.2 = 1 second.
        const double t = 0.8 + d / 3000.0;
        if (item->foundParticle && item->foundParticle->parent() == item->parent() && item->parent()) {
            rt::Container& p = *item->parent();
            // Puts the item directly above its particle effect. The index is limited to the child
            // count, because the item may itself be one of the children counted.
            p.addChildAt(item, std::min(p.getChildIndex(item->foundParticle.get()) + 1, p.numChildren()));
        }
        tweens.to(item, t,
                  rt::TweenVars()
                      .bezierThrough({{item->x() + dx / 6, item->y() + bend}, {target.x - 50, target.y - bend}, target})
                      .ease(rt::Ease::sineOut)
                      .onUpdate([this, alive, weak] {
                          auto i = weak.lock();
                          if (!alive.expired() && i) onTweenCorrectUpdate(i);
                      })
                      .onComplete(landing));
        float sx, sy, rotation;
        // A text slot shows no picture to copy, so the scale comes from fitImage. Otherwise the
        // item ends at the size and angle of the picture in the slot. The added full turn makes it
        // spin once on the way without changing the final look.
        if (options().useText) {
            const HOSlotRules::Fit f = HOSlotRules::fitImage(item->imageWidth(), item->imageHeight());
            sx = sy = f.scale;
            rotation = kTwoPi + (f.rotated ? -std::numbers::pi_v<float> / 2 : 0);
        } else {
            const cImage& picture = *slot->itemWantedImage;
            sx = picture.scaleX() * slot->itemWantedImageWidthScale;
            sy = picture.scaleY() * slot->itemWantedImageHeightScale;
            rotation = kTwoPi + picture.rotation();
        }
        // Beside the path on the same item, so the two run together.
        tweens.to(item, t,
                  rt::TweenVars()
                      .prop(
                          [weak] {
                              auto i = weak.lock();
                              return i ? i->scaleX() : 0.f;
                          },
                          [weak](float v) {
                              if (auto i = weak.lock()) i->setScaleX(v);
                          },
                          sx)
                      .prop(
                          [weak] {
                              auto i = weak.lock();
                              return i ? i->scaleY() : 0.f;
                          },
                          [weak](float v) {
                              if (auto i = weak.lock()) i->setScaleY(v);
                          },
                          sy)
                      .prop(
                          [weak] {
                              auto i = weak.lock();
                              return i ? i->rotation() : 0.f;
                          },
                          [weak](float v) {
                              if (auto i = weak.lock()) i->setRotation(v);
                          },
                          rotation)
                      .ease(rt::Ease::linear)
                      .overlap());
        return;
    }
    const bool logo = item->type == HOObjectType::LOGO;
    // Undoes the 0.4 of the pop, so 1.4 returns to 1. A logo shrinks to nothing instead, as it is
    // disposed on landing.
    const float to = logo ? 0.f : item->scaleX() - 0.4f;
    tweens.to(item, kPopSeconds,
              rt::TweenVars()
                  .prop("scaleX", to)
                  .prop("scaleY", logo ? 0.f : item->scaleY() - 0.4f)
                  .ease(rt::Ease::quadIn)
                  .onComplete(landing));
}

// Last step of a find, with three outcomes. An item at a customer pays and may complete the order,
// a logo counts toward its collection and disappears, and without flights to customers the item
// returns to the scene. Only the first of these credits the landing pay.
void HOClass::onTweenCorrectComplete(const HOImagePtr& item) {
    if (!screenReady()) return;
    releaseFoundParticle(*item);
    const TGlobalClass::State& g = TGlobalClass::state();
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    std::weak_ptr<int> alive = m_alive;
    std::weak_ptr<HOImage> weak = item;
    const bool logo = item->type == HOObjectType::LOGO;
    HOCustomer* slotPtr = slotOf(*item);
    const int pay = takePendingPay(*item);
    if (options().tweenItemToCustomer && !logo && slotPtr) {
        std::weak_ptr<HOCustomer> slot = std::static_pointer_cast<HOCustomer>(slotPtr->self());
        if (pay > 0) payMoney(pay);
        // The calls are registered under this object, so that dispose can cancel them together.
        tweens.delayedCall(
            0.2,
            [this, alive] {
                if (alive.expired()) return;
                itemTweeningToCustomer = false;
                if (TGlobalClass::state().HOGameMode == ConstClass::EXPRESS_MODE && m_screen.timerManager)
                    m_screen.timerManager->timer().paused = false;
            },
            this);
        HOObject& record = hoItems[item->itemName];
        // The landed image leaves its record first; what remains tells whether more instances of
        // the same name are still to be found.
        record.items.erase(std::remove(record.items.begin(), record.items.end(), item), record.items.end());
        auto shrinkAway = [&tweens, weak, slot, alive] {
            if (auto i = weak.lock())
                tweens.to(i, kPopSeconds,
                          rt::TweenVars()
                              .prop("scaleX", 0)
                              .prop("scaleY", 0)
                              .ease(rt::Ease::backIn)
                              .onComplete([weak, slot, alive] {
                                  auto s = slot.lock();
                                  // The callback runs after the shrink, when the customer may
                                  // already be gone, so engine and slot are both checked. The
                                  // image is cleaned up in either case.
                                  if (!alive.expired() && s && !s->disposed()) s->updateWantedText();
                                  if (auto img = weak.lock()) {
                                      img->removeFromParent();
                                      img->dispose();
                                  }
                              }));
        };
        // The name leaves the wish list only with its last instance. With three cups wanted, two
        // landings merely shrink away and the third removes the name. If another name is still
        // wanted, the customer stays; if not, the customer leaves and takes the item along.
        if (!record.items.empty()) {
            shrinkAway();
        } else if (slotPtr->itemsWanted.size() > 1) {
            remove(slotPtr->itemsWanted, item->itemName);
            shrinkAway();
        } else {
            if (!(g.extrasMode && !g.arcadeMode)) slotPtr->showCoinsGot();
            remove(slotPtr->itemsWanted, item->itemName);
            tweens.delayedCall(
                0.2,
                [slot, weak, alive] {
                    auto s = slot.lock();
                    if (!alive.expired() && s && !s->disposed()) s->tweenOut(weak.lock());
                },
                this);
        }
    }
    if (logo) {
        changeCounter(QuestID::QUILLFEN_LOGO);
        TPlayerData::State& p = TPlayerData::state();
        // Logos count toward the card below level 50 only; the quest counter above goes up
        // regardless.
        if (p.stampCardLevel < 50) ++p.currentCardLogoCollected;
        WrapperClass::LogEvent("got quillfen logo");
    }
    if (!options().tweenItemToCustomer && !logo) {
        // Memory flash: back into the scene, where and as it was.
        const Home home = m_home[item.get()];
        item->setPosition(home.x, home.y);
        item->setScaleX(home.scaleX);
        item->setScaleY(home.scaleY);
        item->setRotation(0);
        // The stored index restores the drawing order; it is limited because the container may
        // hold fewer children by now. The found flag stays set, so the returned item ignores
        // further taps.
        zoomContainer->addChildAt(item, std::min(item->childIndex, zoomContainer->numChildren()));
        item->setVisible(true);
        if (HOCustomer* s = slotOf(*item)) {
            remove(s->itemsWanted, item->itemName);
            s->updateWantedText();
            if (!s->itemsWanted.empty()) {
                // With wishes left, the next item is flashed after a second; otherwise the
                // customer leaves after 0.2 seconds.
                tweens.delayedCall(
                    1.0,
                    [this, alive] {
                        if (!alive.expired()) flashScene();
                    },
                    this);
            } else {
                std::weak_ptr<HOCustomer> slot = std::static_pointer_cast<HOCustomer>(s->self());
                tweens.delayedCall(
                    0.2,
                    [slot, alive] {
                        auto c = slot.lock();
                        if (!alive.expired() && c && !c->disposed()) c->tweenOut();
                    },
                    this);
            }
        }
    }
    if (logo) {
        item->removeFromParent();
        item->dispose();
    }
}

// Reveals the first customer's next wanted item behind a white flash. The quad is raised to the
// front and faded to full white, the item is made visible while covered, and the white fades out
// again, 0.4 seconds each way. Without a quad, a customer or a wish it does nothing.
void HOClass::flashScene() {
    if (!whiteQuad || customers.empty() || customers.front()->itemsWanted.empty()) return;
    const std::string name = customers.front()->itemsWanted.front();
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    std::weak_ptr<int> alive = m_alive;
    std::weak_ptr<cQuad> quad = whiteQuad;
    layer().addChild(whiteQuad);
    tweens.to(whiteQuad, 0.4, rt::TweenVars().prop("alpha", 1).onComplete([this, alive, quad, name] {
        if (alive.expired()) return;
        if (HOImagePtr first = firstInstance(name)) first->setVisible(true);
        if (auto q = quad.lock()) rt::TweenEngine::current().to(q, 0.4, rt::TweenVars().prop("alpha", 0));
    }));
}

// Runs once, whether called directly or by the destructor. The alive token and the touch links go
// first, so that no callback reaches the engine while its parts are being taken down.
void HOClass::dispose() {
    if (m_disposed) return;
    m_disposed = true;
    m_alive.reset();
    m_links.clear();
    if (auto* e = rt::TweenEngine::find()) {
        e->killDelayedCallsTo(this);
        // The addresses of the two counters serve as tags for delayed calls of their own, which
        // cancelling by this object would miss.
        e->killDelayedCallsTo(&soundCombo);
        e->killDelayedCallsTo(&penaltyCounter);
        if (coinAddText) e->killTweensOf(coinAddText);
    }
    disposeHints();
    for (auto& c : customers) {
        c->removeFromParent();
        c->dispose();
    }
    customers.clear();
    for (auto& [name, record] : hoItems) record.dispose();
    hoItems.clear();
    for (const HOImagePtr& image : m_images) {
        image->setListed(false);
        image->removeFromParent();
        image->dispose();
    }
    m_images.clear();
    // Runs after m_images is empty and so brings the tally to zero.
    countListed();
    m_pendingPay.clear();
    hoItemsShadow.clear();
    // Accepts null, since several of these objects exist only in certain modes and startText goes
    // away once it is tapped.
    auto drop = [](auto& object) {
        if (!object) return;
        object->removeFromParent();
        object->dispose();
        object.reset();
    };
    drop(zoomContainer);
    drop(zoomContainerRight);
    drop(flashLightBG);
    drop(lens);
    drop(whiteQuad);
    drop(penaltyQuad);
    drop(penaltyText);
    drop(coinAddText);
    drop(foundText);
    drop(startText);
    memoryToSearchImages.clear();
    memoryToSearchTexts.clear();
    // Gives up this object's share only; the constructor took the background from the screen,
    // which has its own pointer to it.
    _background.reset();
    pixelHitArea.reset();
    itemsAtlas.reset();
    itemsXML.reset();
    atlasBitmap.reset();
    m_clueAtlas.reset();
    m_clueBackground.reset();
    m_home.clear();
}

}  // namespace game
