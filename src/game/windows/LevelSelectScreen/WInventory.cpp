/*
 * Builds the inventory window, a grid of three by three amulets, and carries out using or buying
 * them. The widget arrays are indexed by slot while the profile's counts are indexed by amulet id,
 * with slotOf and idOf converting between the two. A press goes to useItem, which opens a purchase
 * or shortage window when none is owned and otherwise calls applyEffect and rewrites the labels.
 * Countdowns are refreshed by updateCDText, which schedules itself again every second until kill
 * stops it. kill also disconnects the listeners before it lets go of the widgets they use.
 */
#include "game/windows/LevelSelectScreen/WInventory.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/windows/AllScreen/WNotEnoughCoins.h"
#include "game/windows/AllScreen/WNotEnoughGems.h"
#include "game/windows/LevelSelectScreen/WConfirmBuyAmulet.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Json.h"
#include "runtime/core/Strings.h"
#include "runtime/display/Quad.h"
#include "runtime/harness/Harness.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <ctime>

namespace game::windows::LevelSelectScreen {

namespace {

// The key of the countdown refresh.
const char kRefreshKey = 0;
// Holds the listeners that show adds. One of them sits on the window manager's backdrop and not on
// this window, so they have to be disconnected explicitly when the window closes.
std::vector<rt::Connection> s_links;

game::LevelSelectScreen& map() { return Screens::getInstance().get<game::LevelSelectScreen>(); }

// 1 February 2014, 01:01:01.000 local time, in epoch ms: long before any wait ends.
double pocketWatchDate() {
    std::tm t{};
    // tm_year counts from 1900, giving 114, and tm_mon counts from 0, so the 1 below is February.
    t.tm_year = 2014 - 1900;
    t.tm_mon = 1;
    t.tm_mday = 1;
    t.tm_hour = 1;
    t.tm_min = 1;
    t.tm_sec = 1;
    // A negative value leaves it to mktime to work out whether daylight saving applies on that
    // date.
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t)) * 1000.0;
}

// Ids beyond the end of the saved vector count as none owned, so a short vector needs no resizing
// before it is read.
int countOf(int id) {
    const auto& v = TPlayerData::state().currentAmulet;
    return id >= 0 && static_cast<std::size_t>(id) < v.size() ? v[static_cast<std::size_t>(id)] : 0;
}

// Rows are found by position, so the ItemCraft rows must stand in amulet id order. A missing asset
// manager, document or row gives an empty string.
std::string craftField(int id, const char* field) {
    Global& g = Global::getInstance();
    if (!g.permanentAssetManager) return {};
    auto doc = g.permanentAssetManager->getXml("Item_Craft");
    if (!doc) return {};
    const auto rows = doc->root().children("ItemCraft");
    if (id < 0 || static_cast<std::size_t>(id) >= rows.size()) return {};
    return std::string(rt::trim(rows[static_cast<std::size_t>(id)].childText(field)));
}

rt::TexturePtr windowTexture(const std::string& name) {
    Global& g = Global::getInstance();
    auto atlas = g.windowManager ? g.windowManager->windowAtlas : nullptr;
    return atlas ? atlas->getTexture(name) : nullptr;
}

rt::TexturePtr mapTexture(const std::string& name) {
    auto atlas = map().imageAtlas;
    return atlas ? atlas->getTexture(name) : nullptr;
}

std::shared_ptr<cImage> centred(const rt::TexturePtr& t, const std::string& name, float x, float y) {
    auto img = cImage::create(t ? t : TGlobalClass::EMPTY_TEXTURE());
    img->setName(name);
    // Without a texture the empty one is shown and the pivot is left alone, so a missing picture
    // does not stop the window from being built.
    if (t) img->setPivot(t->width() / 2, t->height() / 2);
    img->setPosition(x, y);
    return img;
}

std::shared_ptr<cButton> button(const rt::TexturePtr& t, const std::string& name, float x, float y,
                                const std::string& text = "", const std::string& font = "", float size = 25) {
    auto b = cButton::create(t ? t : TGlobalClass::EMPTY_TEXTURE(), text, font, size, 0xFFFFFF);
    b->setName(name);
    if (t) b->setPivot(t->width() / 2, t->height() / 2);
    b->setPosition(x, y);
    return b;
}

// Also true while the window is being hidden, when its buttons still exist and could be pressed.
bool closing() {
    Global& g = Global::getInstance();
    return !WInventory::container || (g.windowManager && g.windowManager->hidingWindow());
}

void hideBubble() {
    if (WInventory::infoWidget) WInventory::infoWidget->setVisible(false);
    if (WInventory::infoText) WInventory::infoText->setVisible(false);
}

void closeInventory() {
    Global& g = Global::getInstance();
    // Only closes when the inventory is the active window, so another window opened over it is not
    // closed by mistake.
    if (g.windowManager && g.windowManager->currentActiveWindow() == "WInventory")
        g.windowManager->hideCurrentActiveWindow();
}

void countQuest(int id) {
    if (auto* g = Global::find(); g && g->questManager) g->questManager->changeCounter(id);
}

rt::Json inventoryState() {
    rt::Json j = rt::Json::object();
    j.set("open", WInventory::container != nullptr);
    j.set("purchasePending", WInventory::purchasePending);
    rt::Json labels = rt::Json::array(), counts = rt::Json::array(), cds = rt::Json::array();
    for (int s = 0; s < WInventory::kSlots; ++s) {
        // A button that has not been built gives a null entry, while one replaced by its countdown
        // gives "hidden", so the two cases can be told apart.
        const auto& b = WInventory::useBtn[static_cast<std::size_t>(s)];
        labels.push(b ? rt::Json(b->visible() ? b->text() : std::string("hidden")) : rt::Json());
        const auto& t = WInventory::itemTxt[static_cast<std::size_t>(s)];
        counts.push(t ? rt::Json(t->text()) : rt::Json());
        const auto& c = WInventory::cdTxt[static_cast<std::size_t>(s)];
        cds.push(c && c->visible() ? rt::Json(c->text()) : rt::Json(""));
    }
    j.set("useBtn", labels);
    j.set("itemTxt", counts);
    j.set("cdTxt", cds);
    j.set("bubble", WInventory::infoWidget && WInventory::infoWidget->visible());
    return j;
}

}  // namespace

rt::Json WInventory::stateJson() { return inventoryState(); }

// Ordered by slot, not by id: entry 2, for example, is the picture of amulet id 5.
const std::array<std::string, WInventory::kSlots> WInventory::itemTexture = {
    "energy_drink",  "double_coins", "moves_card", "lucky_drop", "exp_star",
    "energy_refill", "pocket_watch", "snowflake",  "searchlight"};

// Ids 2 to 4 have no place in this window and give -1. Id 1 stays slot 1, and id 5 becomes slot 2.
int WInventory::slotOf(int id) {
    if (id == 0 || id == 1) return id;
    if (id >= 5 && id < TOTAL_AMULET) return id - 3;
    return -1;
}

// The inverse of slotOf: slot 1 gives id 1, slot 2 gives id 5, and a slot outside the grid gives
// -1.
int WInventory::idOf(int slot) {
    if (slot < 0 || slot >= kSlots) return -1;
    return slot < 2 ? slot : slot + 3;
}

int WInventory::idByName(std::string_view name) { return TGlobalClass::amuletId(name); }

// Prices are kept by slot. On desktop they are paid in coins at 500 times the base value, so a
// base of 2 would become 1000.
void WInventory::rebuildPrices() {
    const bool desktop = TGlobalClass::state().desktopVersion;
    amuletPrice.assign(kBasePrice.begin(), kBasePrice.end());
    if (desktop)
        for (int& p : amuletPrice) p *= 500;
}

int WInventory::priceOf(int id) {
    // The list is empty until first use and again after reset, so it is filled here for callers
    // that ask before the window has been shown.
    if (amuletPrice.size() != static_cast<std::size_t>(kSlots)) rebuildPrices();
    const int s = slotOf(id);
    // An id without a slot costs 0, so callers must check the slot themselves before handing
    // anything out.
    return s < 0 ? 0 : amuletPrice[static_cast<std::size_t>(s)];
}

std::string WInventory::amuletName(int id) { return craftField(id, "Craft_Item"); }
std::string WInventory::amuletNote(int id) { return craftField(id, "Note"); }

void WInventory::show(const WindowData*) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    WindowManager& wm = *g.windowManager;
    wm.showSmallWindow(LanguageClass::Loc("INVENTORY"), "", "", "", true);
    // The container comes from the window call above, and nothing below can be placed without it.
    if (!container) return;
    auto entry = [](const char* key) -> rt::DisplayObject* {
        auto it = objectsDictionary.find(key);
        return it == objectsDictionary.end() ? nullptr : it->second.get();
    };
    if (auto* bg = entry("widgetBG")) {
        bg->setScale(0.85f);
        bg->setY(300);
    }
    if (auto* close = entry("closeButton")) close->setPosition(720, 120);
    if (auto* title = entry("widgetNotifMenu")) title->setPosition(512, 115);

    // Plate and grid background directly above the window background.
    titlePlate = centred(windowTexture("title_widget"), "titlePlate", 512, 115);
    titlePlate->setScale(0.75f);
    gridBG = centred(windowTexture("inventory_BG"), "gridBG", 512, 285);
    // Decoration only, so it must not catch touches meant for the buttons.
    for (auto* o : {titlePlate.get(), gridBG.get()}) o->setTouchable(false);
    container->addChildAt(gridBG, 1);
    // Inserted at the same index after the grid, which pushes the grid up one: background 0, plate
    // 1, grid 2.
    container->addChildAt(titlePlate, 1);
    // The title was added before the plate, so it is raised again to keep the plate from covering
    // it.
    if (auto* title = entry("widgetNotifMenu")) container->setChildIndex(title, container->numChildren() - 1);

    helpBtn = button(windowTexture("help"), "help", 290, 115);
    helpBtn->idx = "help";
    container->addChild(helpBtn);
    s_links.push_back(helpBtn->addEventListener(rt::EventType::Triggered, [](rt::Event&) {
        if (closing() || !helpBtn) return;
        // The help button stands at the left edge, so its bubble opens to the right and downwards.
        toggleBubble("<font color='#FFFF00'>" + LanguageClass::Loc("Help") + "</font><br>" +
                         LanguageClass::Loc("Inventory_Help"),
                     helpBtn->x(), helpBtn->y(), false);
    }));

    rebuildPrices();
    auto items = map().itemsAtlas;
    // Falls back to the shared asset manager when the map screen holds no items atlas.
    if (!items && g.assetManager) items = g.assetManager->getTextureAtlas("items");
    for (int s = 0; s < kSlots; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const int id = idOf(s);
        // Columns are 110 apart and rows 95, centred on 512 and 280. Slot 5 has column offset 1
        // and row offset 0, which puts it at 622, 280.
        const float x = 512 + static_cast<float>(s % 3 - 1) * 110, y = 280 + static_cast<float>(s / 3 - 1) * 95;
        itemImg[i] = centred(items ? items->getTexture(itemTexture[i]) : nullptr, "itemImg_" + std::to_string(s), x, y);
        itemImg[i]->setTouchable(false);
        container->addChild(itemImg[i]);
        infoImg[i] = button(mapTexture("infoBtn"), "infoImg_" + std::to_string(s), x - 25, y - 25);
        infoImg[i]->idx = std::to_string(id);
        container->addChild(infoImg[i]);
        useBtn[i] = button(mapTexture("useBtn"), "useBtn_" + std::to_string(s), x + 5, y + 40, "USE", "Narkisim", 16);
        useBtn[i]->idx = std::to_string(id);
        useBtn[i]->setBaseScale(1.25f);
        container->addChild(useBtn[i]);
        itemTxt[i] = cTextField::create(65, 35, "", "brady", 25, 0xFFFFFF);
        itemTxt[i]->setName("itemTxt_" + std::to_string(s));
        itemTxt[i]->setPivot(32.5f, 17.5f);
        itemTxt[i]->setPosition(x + 35, y + 15);
        itemTxt[i]->setTouchable(false);
        container->addChild(itemTxt[i]);
        // Only amulets listed in hasCooldowns get a countdown field; for the others cdTxt stays
        // null, and its readers check for that.
        bool timed = false;
        for (int a : hasCooldowns) timed = timed || a == id;
        if (timed) {
            cdTxt[i] = cTextField::create(80, 35, "", "brady", 22, 0x00FF00);
            cdTxt[i]->setName("cdTxt_" + std::to_string(s));
            cdTxt[i]->setPivot(40, 17.5f);
            // The same spot as the use button, because updateCDText shows either one or the other.
            cdTxt[i]->setPosition(x + 5, y + 40);
            cdTxt[i]->setTouchable(false);
            cdTxt[i]->setVisible(false);
            container->addChild(cdTxt[i]);
        }
        // The listener captures a plain pointer, since a shared one stored in the button's own
        // listener would keep the button alive. The array owns the button until kill, which
        // disconnects the listener first.
        cButton* info = infoImg[i].get();
        s_links.push_back(info->addEventListener(rt::EventType::Triggered, [info, id](rt::Event&) {
            if (closing()) return;
            toggleBubble("<font color='#FFFF00'>" + amuletName(id) + "</font><br><br>" + amuletNote(id), info->x(),
                         info->y(), true);
        }));
        s_links.push_back(useBtn[i]->addEventListener(rt::EventType::Triggered, [id](rt::Event&) {
            if (closing()) return;
            useItem(id);
        }));
    }

    infoWidget = centred(windowTexture("item_info"), "infoWidget", 0, 0);
    // toggleBubble positions the bubble by its top left corner, so the middle pivot set by centred
    // is undone.
    infoWidget->setPivot(0, 0);
    infoWidget->setVisible(false);
    container->addChild(infoWidget);
    // Without a texture the size would be 0 and the text field would get a negative width, so a
    // default size is used.
    const float bw = infoWidget->imageWidth() > 0 ? infoWidget->imageWidth() : 200;
    const float bh = infoWidget->imageHeight() > 0 ? infoWidget->imageHeight() : 120;
    infoText = cTextField::create(bw - 5, bh - 5, "", "bradyttf", 20, 0xFFFFFF);
    infoText->setName("infoText");
    infoText->setHtmlText(true);
    infoText->setTouchable(false);
    infoText->setVisible(false);
    container->addChild(infoText);

    // A touch that begins elsewhere on the window, on the backdrop or on the bubble hides it.
    s_links.push_back(container->on<rt::TouchEvent>(rt::EventType::Touch, [](rt::TouchEvent& e) {
        if (!container || !e.getTouch(container.get(), rt::TouchPhase::Began)) return;
        // Touches on the info buttons are left out because their press toggles the bubble: hiding
        // it when the touch begins would make the press open it again. The help button below is
        // left out for the same reason.
        for (const auto& b : infoImg)
            if (b && e.getTouch(b.get())) return;
        for (const auto& b : useBtn)
            if (b && e.getTouch(b.get())) return;
        if (helpBtn && e.getTouch(helpBtn.get())) return;
        hideBubble();
    }));
    if (const auto& quad = wm.blackQuad()) {
        rt::Quad* raw = quad.get();
        s_links.push_back(quad->on<rt::TouchEvent>(rt::EventType::Touch, [raw](rt::TouchEvent& e) {
            if (e.getTouch(raw, rt::TouchPhase::Began)) hideBubble();
        }));
    }

    updateText();
    // updateText skips the searchlight once it is owned for good, so its label and disabled state
    // are set here.
    if (TPlayerData::state().betterFlashlight)
        if (auto& b = useBtn[static_cast<std::size_t>(slotOf(SEARCHLIGHT))]) {
            b->setFontName("Narkisim");
            b->setText(LanguageClass::Loc("In Use"));
            b->setEnabled(false);
        }
    // Besides filling in the countdowns, this first call starts the refresh that repeats every
    // second.
    updateCDText();
}

void WInventory::toggleBubble(const std::string& text, float x, float y, bool fromBottomRight) {
    if (!infoWidget || !infoText) return;
    const float w = infoWidget->imageWidth(), h = infoWidget->imageHeight();
    // From an info button the bubble grows up and to the left. A bubble of 200 by 120 opened at
    // 597, 255 has its corner at 397, 135.
    const float left = fromBottomRight ? x - w : x, top = fromBottomRight ? y - h : y;
    infoWidget->setPosition(left, top);
    infoText->setPosition(left + 5, top + 5);
    infoText->setText(text);
    // Visibility flips whichever button asks, so a press while the bubble is open closes it.
    const bool show = !infoWidget->visible();
    infoWidget->setVisible(show);
    infoText->setVisible(show);
    if (container) {
        // Both are raised to the top, the text last, so it lies above its own background.
        container->setChildIndex(infoWidget.get(), container->numChildren() - 1);
        container->setChildIndex(infoText.get(), container->numChildren() - 1);
    }
}

void WInventory::updateText() {
    // The purchase confirmation calls this too, possibly after the inventory has closed, and it
    // then does nothing.
    if (!container) return;
    const bool desktop = TGlobalClass::state().desktopVersion;
    for (int s = 0; s < kSlots; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const int id = idOf(s);
        const int n = countOf(id);
        if (itemTxt[i]) itemTxt[i]->setText("x" + std::to_string(n));
        auto& b = useBtn[i];
        if (!b) continue;
        // A searchlight in use keeps its own label; without this skip it would be overwritten by a
        // price or "USE".
        if (id == SEARCHLIGHT && TPlayerData::state().betterFlashlight) continue;
        // With none owned the button shows the price, and useItem treats the press as a purchase
        // by the same count.
        if (n <= 0) {
            b->setFontName("bradyedit");
            b->setText(TGlobalClass::replacetoIcon(std::to_string(priceOf(id)) + (desktop ? " $" : " ~")));
        } else {
            b->setFontName("Narkisim");
            b->setText("USE");
        }
    }
}

void WInventory::updateCDText() {
    if (!container) return;
    // The index in hasCooldowns is also the number passed to CooldownManager, so the order of that
    // list must match the manager's numbering.
    for (std::size_t slot = 0; slot < hasCooldowns.size(); ++slot) {
        // The result is used as an index unchecked, so each id in hasCooldowns must have a slot.
        const auto i = static_cast<std::size_t>(slotOf(hasCooldowns[slot]));
        const bool running = CooldownManager::getCooldown(static_cast<int>(slot)) > 0;
        if (cdTxt[i]) {
            cdTxt[i]->setVisible(running);
            if (running) cdTxt[i]->setText(CooldownManager::getCdText(static_cast<int>(slot)));
        }
        if (useBtn[i]) useBtn[i]->setVisible(!running);
    }
    if (auto* tw = rt::TweenEngine::find()) {
        // show and useItem call this as well as the timer. Dropping the waiting call first keeps a
        // single refresh chain instead of adding one with each call.
        tw->killDelayedCallsTo(&kRefreshKey);
        tw->delayedCall(
            1.0, [] { updateCDText(); }, &kRefreshKey);
    }
}

void WInventory::useItem(int id) {
    // One purchase at a time: the one under way decides what is owned.
    if (purchasePending) return;
    hideBubble();
    if (countOf(id) <= 0) {
        Global& g = Global::getInstance();
        if (!g.windowManager) return;
        const bool desktop = TGlobalClass::state().desktopVersion;
        const int price = priceOf(id);
        const auto& p = TPlayerData::state();
        // A balance equal to the price is enough. Nothing is charged here; the confirmation does
        // that after its wait.
        if ((desktop ? p.totalCoins : p.totalGems) >= price)
            g.windowManager->showWindow<WConfirmBuyAmulet>(WindowData{{"name", amuletName(id)}, {"itemID", id}});
        else if (desktop)
            g.windowManager->showWindow<AllScreen::WNotEnoughCoins>();
        else
            g.windowManager->showWindow<AllScreen::WNotEnoughGems>();
        return;
    }
    applyEffect(id);
    // The label is set here because updateText leaves the searchlight's button alone from now on.
    if (id == SEARCHLIGHT)
        if (auto& b = useBtn[static_cast<std::size_t>(slotOf(SEARCHLIGHT))]) {
            b->setFontName("Narkisim");
            b->setText(LanguageClass::Loc("In Use"));
            b->setEnabled(false);
        }
    // Shows a countdown just started by the effect at once, rather than at the next one-second
    // refresh.
    updateCDText();
    updateText();
    if (id == ENERGY_REFILL || id == POCKET_WATCH) closeInventory();
}

// Each handled case breaks to the shared end, which counts the quest and takes one amulet away.
// The default case returns before that, so an id without an effect here costs nothing.
void WInventory::applyEffect(int id) {
    if (countOf(id) <= 0) return;
    TPlayerData::State& p = TPlayerData::state();
    auto& m = map();
    switch (id) {
        case ENERGY_DRINK:
            CooldownManager::resetCooldown(CooldownManager::ENERGY_DRINK);
            // The time left is set only after the cooldown has been restarted, and only when the
            // map is ready and has an energy manager.
            if (auto e = m.ready ? m.energyManager() : nullptr) e->setTimeLeft();
            break;
        case DOUBLE_COINS: CooldownManager::resetCooldown(CooldownManager::GOLD); break;
        case MOVES_CARD: CooldownManager::resetCooldown(CooldownManager::BOOTS); break;
        case LUCKY_DROP: CooldownManager::resetCooldown(CooldownManager::CLOVER); break;
        case EXP_STAR: CooldownManager::resetCooldown(CooldownManager::STAR); break;
        case SNOWFLAKE: CooldownManager::resetCooldown(CooldownManager::SNOWFLAKE); break;
        case ENERGY_REFILL:
            if (auto e = m.ready ? m.energyManager() : nullptr) {
                e->addEnergy(p.maxEnergy);
            } else {
                // Without an energy manager the profile is filled directly. The larger value is
                // kept, so with a maximum of 100, energy of 30 becomes 100 and 120 stays 120.
                p.energy = std::max(p.energy, p.maxEnergy);
                TPlayerData::saveVariable(&TPlayerData::State::energy);
            }
            countQuest(QuestID::ENERGY_REFILL);
            break;
        case POCKET_WATCH: {
            const double past = pocketWatchDate();
            // Moving the last play times far into the past makes the waits counted from them
            // already over.
            p.lastPlayedCleanAisle = past;
            p.lastPlayedGetMaterial = past;
            p.lastPlayedWheel = past;
            // Saved at once, so a revert of the saves keeps what the watch did.
            TPlayerData::saveVariable(&TPlayerData::State::lastPlayedCleanAisle);
            TPlayerData::saveVariable(&TPlayerData::State::lastPlayedGetMaterial);
            TPlayerData::saveVariable(&TPlayerData::State::lastPlayedWheel);
            // These two waits are held by CooldownManager and not by a last play time, so they are
            // ended separately.
            CooldownManager::endCooldown(CooldownManager::MINIGAME_FIREWORKS);
            CooldownManager::endCooldown(CooldownManager::MINIGAME_HONEY);
            break;
        }
        case SEARCHLIGHT:
            p.betterFlashlight = true;
            TPlayerData::saveVariable(&TPlayerData::State::betterFlashlight);
            break;
        default: return;  // the hints are used in the hidden-object scenes
    }
    countQuest(QuestID::ITEM_USE);
    // The count was checked to be above zero on entry, so it cannot become negative here.
    TGlobalClass::countAt(p.currentAmulet, id) -= 1;
    TPlayerData::saveVariable(&TPlayerData::State::currentAmulet);
}

void WInventory::handleButton(const std::string& id) {
    Global& g = Global::getInstance();
    if (id == ButtonID::CLOSE_BUTTON && g.windowManager) g.windowManager->hideCurrentActiveWindow();
}

void WInventory::kill() {
    // Stopped first, so no refresh is left waiting for widgets that are released below.
    if (auto* tw = rt::TweenEngine::find()) tw->killDelayedCallsTo(&kRefreshKey);
    for (auto& c : s_links) c.disconnect();
    s_links.clear();
    infoImg = {};
    useBtn = {};
    itemImg = {};
    itemTxt = {};
    cdTxt = {};
    helpBtn.reset();
    infoWidget.reset();
    infoText.reset();
    titlePlate.reset();
    gridBG.reset();
    auto& m = map();
    // purchasePending is left as it is in this method, because the purchase's wait goes on after
    // the window closes and clears the flag itself.
    if (m.ready)
        for (int s = 0; s < game::LevelSelectScreen::kScenes; ++s) m.tweenLocked(s);
}

void WInventory::reset() {
    for (auto& c : s_links) c.disconnect();
    s_links.clear();
    infoImg = {};
    useBtn = {};
    itemImg = {};
    itemTxt = {};
    cdTxt = {};
    helpBtn.reset();
    infoWidget.reset();
    infoText.reset();
    titlePlate.reset();
    gridBG.reset();
    purchasePending = false;
    // An empty list makes the next priceOf rebuild the prices for the platform set at that time.
    amuletPrice.clear();
}

}  // namespace game::windows::LevelSelectScreen
