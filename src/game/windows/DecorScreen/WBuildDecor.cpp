/*
 * Builds the window that compares an option's material needs with what the player holds, and
 * carries out the build. show fills the shared static fields, and the button handler, the
 * countdown and the state dump read them later. A build spends the materials, marks the option
 * built, saves, refreshes the room and closes the windows. The countdown on the Get Materials
 * button calls itself once a second until the wait is over. kill takes the window's objects off
 * the screen, while reset returns the fields to their defaults.
 */
#include "game/windows/DecorScreen/WBuildDecor.h"

#include "game/ButtonID.h"
#include "game/DecorIDs.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/ShopManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/HubLayout.h"
#include "game/windows/DecorScreen/BlueprintRules.h"
#include "game/windows/DecorScreen/WBuyMaterial.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

#include <cmath>
#include <vector>

namespace game::windows::DecorScreen {

namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

// One material column. The order in kSlots must match the needs and holds arrays in show, since
// all are read with the same index. The columns stand 115 apart around x 512.
struct Slot {
    const char* material;  // the state dump's name
    const char* icon;      // the window atlas's picture
    float x;
};
constexpr Slot kSlots[] = {{"lumber", "lumber", 397}, {"nail", "nails", 512}, {"brick", "brick", 627}};

// The picture, the icons and the need texts this window made (disposed on close).
std::vector<std::shared_ptr<rt::DisplayObject>> s_own;
// Second handles to texts that s_own also holds, kept so that stateJson can read them by column.
std::shared_ptr<cTextField> s_needText[3];
std::string s_title;
// Whether the last show found a readable catalogue row; without one the build is refused.
bool s_rowRead = false;

game::DecorScreen& hub() { return Screens::getInstance().get<game::DecorScreen>(); }

TutorialManager* tutorial() {
    Global* g = Global::find();
    return g ? g->tutorialManager.get() : nullptr;
}

// Falls back to the empty texture when the manager, the atlas or the picture is absent, so callers
// can ask for its size without a null test.
rt::TexturePtr windowTexture(const char* name) {
    Global* g = Global::find();
    auto atlas = g && g->windowManager ? g->windowManager->windowAtlas : nullptr;
    rt::TexturePtr t = atlas ? atlas->getTexture(name) : nullptr;
    return t ? t : TGlobalClass::EMPTY_TEXTURE();
}

std::shared_ptr<cButton> makeButton(const std::string& name, const std::string& caption, const std::string& id, float x,
                                    float fontSize) {
    rt::TexturePtr blue = windowTexture("blue_button");
    auto b = cButton::create(blue, caption, "brady", fontSize, kWhite);
    b->setName(name);
    b->setPivot(blue->width() / 2, blue->height() / 2);
    b->setPosition(x, 460);
    b->setBaseScale(0.8f);
    // The id is kept on the button, so changing idx later changes what a press means without
    // rebuilding the button.
    b->idx = id;
    return b;
}

void setButtonTexture(cButton& b, const char* name) {
    rt::TexturePtr t = windowTexture(name);
    b.setTexture(t, false);
    // The disabled picture is replaced too, or a disabled button would keep its former colour.
    b.setDisabledState(t);
}

// The caption keeps the upper part of Get Materials while the countdown shows under it.
void layoutCaption(bool counting) {
    cButton* b = WBuildDecor::getMaterialButton.get();
    if (!b || !b->upState()) return;
    const float w = b->upState()->width(), h = b->upState()->height();
    // On a face 60 high the caption gets the top 36 while counting, and the timer is centred at
    // 45.6, below it. Otherwise the caption has the whole face.
    b->setTextBounds(counting ? rt::Rect{0, 0, w, h * 0.6f} : rt::Rect{0, 0, w, h});
}

// A wait can be worked out only from a finite server time and a cooldown manager that is not in
// error.
bool serverClockUsable() {
    const auto& t = TGlobalClass::state().serverTime;
    return t && std::isfinite(*t) && CooldownManager::status != "error";
}

}  // namespace

void WBuildDecor::show(const WindowData* data) {
    Global* g = Global::find();
    if (!g || !g->windowManager) return;
    WindowManager& wm = *g->windowManager;
    auto shop = hub().shopManager();
    // Explicit data wins over the shop's current selection. With neither, the category and option
    // of the last show stay.
    if (data && data->has("category")) {
        category = data->getInt("category");
        option = data->getInt("option", 1);
    } else if (shop) {
        category = shop->currentDecorItem;
        option = shop->currentPreviewItem;
    }
    s_title = DecorIDs::getDecorNameByID(category);
    wm.showSmallWindow(s_title, LanguageClass::Loc("build_info"), "", "", true);
    if (!container) return;
    // Moves the info text between the picture, centred near y 220, and the icons at y 330.
    if (auto it = objectsDictionary.find("widgetNotifInfo"); it != objectsDictionary.end() && it->second)
        it->second->setY(280);

    // The option's picture from the room's atlas.
    const bool known = category >= 0 && category < DecorIDs::TOTAL_CATEGORIES;
    // The range test protects the index into decorNames here and the catalogue lookup below.
    if (known && hub().imageAtlas) {
        // The atlas name is the category's name, an underscore and the option, so option 2 ends in
        // "_2". If no such picture exists the window opens without one.
        const std::string name =
            DecorIDs::decorNames[static_cast<std::size_t>(category)] + "_" + std::to_string(option);
        if (auto tex = hub().imageAtlas->getTexture(name)) {
            auto preview = cImage::create(tex);
            preview->setName("preview");
            preview->setPivot(tex->width() / 2, tex->height() / 2);
            preview->setPosition(512 + DecorIDs::previewOffsetX(category), 220 + DecorIDs::previewOffsetY(category));
            preview->setScale(DecorIDs::previewScale(category));
            preview->setTouchable(false);
            container->addChild(preview);
            s_own.push_back(preview);
        }
    }

    // What the option needs against what is held.
    std::string why;
    std::optional<DecorIDs::Row> row;
    if (hub().decorXML && known) row = DecorIDs::readRow(*hub().decorXML, category, option, &why);
    s_rowRead = row.has_value();
    if (!s_rowRead) rt::Log::warning("WBuildDecor: the catalogue row cannot be built from (" + why + ")");
    // An unread row leaves default amounts as the need. The shortage then says nothing useful,
    // which is why s_rowRead blocks the build separately.
    const BlueprintRules::Materials need =
        row ? BlueprintRules::Materials{row->wood, row->nail, row->stone} : BlueprintRules::Materials{};
    const BlueprintRules::Materials held = BlueprintRules::held();
    const BlueprintRules::Materials lack = BlueprintRules::missing(need);
    // Kept beyond this call: a press on Build spends the needed amounts, and the purchase window
    // receives the missing ones.
    lumberNeeded = need.lumber, nailNeeded = need.nail, brickNeeded = need.brick;
    lumberMissing = lack.lumber, nailMissing = lack.nail, brickMissing = lack.brick;
    const int needs[] = {need.lumber, need.nail, need.brick}, holds[] = {held.lumber, held.nail, held.brick};
    for (std::size_t i = 0; i < 3; ++i) {
        auto icon = cImage::create(windowTexture(kSlots[i].icon));
        icon->setName(std::string("icon_") + kSlots[i].material);
        icon->setPivot(icon->width() / 2, icon->height() / 2);
        icon->setPosition(kSlots[i].x, 330);
        icon->setTouchable(false);
        container->addChild(icon);
        s_own.push_back(icon);
        // Reads as held/needed: 12/20 is red, while 20/20 is green because an exact amount is
        // enough.
        auto text = cTextField::create(150, 50, std::to_string(holds[i]) + "/" + std::to_string(needs[i]), "brady", 25,
                                       holds[i] < needs[i] ? kRed : kGreen);
        text->setName(std::string("need_") + kSlots[i].material);
        text->setPivot(75, 25);
        text->setPosition(kSlots[i].x, 365);
        text->setTouchable(false);
        container->addChild(text);
        s_own.push_back(text);
        s_needText[i] = text;
    }

    getMaterialButton = makeButton("getMaterialButton", "Get Materials", ButtonID::GET_MATERIALS_BUTTON, 415, 26);
    buildButton = makeButton("buildButton", "Build", ButtonID::BUILD_BUTTON, 620, 40);
    for (const auto& b : {getMaterialButton, buildButton}) {
        container->addChild(b);
        wm.attachButton(b);
    }
    // The countdown is a second line inside the button, under its caption.
    materialTimerText = cTextField::create(120, 30, "--:--", "brady", 22, kGreen);
    materialTimerText->setName("materialTimerText");
    materialTimerText->setTouchable(false);
    materialTimerText->setWordWrap(false);
    materialTimerText->setPivot(60, 15);
    const rt::TexturePtr& face = getMaterialButton->upState();
    const float faceH = face ? face->height() : 60;
    // The timer is a child of the button, so its place is counted in the button's own coordinates,
    // where pivotX is the middle of the face.
    materialTimerText->setPosition(getMaterialButton->pivotX(), faceH * 0.76f);
    getMaterialButton->addChild(materialTimerText);
    // Leaves room for the "--:--" placeholder, which stays when the server clock cannot be used.
    layoutCaption(true);

    // Has to follow the creation of the button and its timer text, as setTimeLeft gives up without
    // the button and the countdown without either.
    if (serverClockUsable()) setTimeLeft();
    // The caption still says Build, but a press now arrives in handleButton as a shortage and
    // opens the material purchase.
    if (lack.total() > 0) buildButton->idx = ButtonID::NOT_ENOUGH_BUTTON;
    // A row that cannot be read builds nothing.
    if (!s_rowRead) buildButton->setEnabled(false);
}

// Starts or restarts the countdown from the server time and the last material game. It leaves
// everything as it was when the window is closed or the clock cannot be used.
void WBuildDecor::setTimeLeft() {
    if (!container || !getMaterialButton) return;
    if (!serverClockUsable()) return;
    setButtonTexture(*getMaterialButton, "red_button");
    const auto& g = TGlobalClass::state();
    materialTimeLeft =
        HubLayout::activityWait(g.GetMaterialCooldown, *g.serverTime, TPlayerData::state().lastPlayedGetMaterial);
    if (materialTimerText) materialTimerText->setVisible(true);
    layoutCaption(true);
    // The field's address serves as the tag of the countdown's delayed calls. Dropping the pending
    // one keeps a single chain; with two, the time would fall twice as fast.
    if (auto* tw = rt::TweenEngine::find()) tw->killDelayedCallsTo(&materialTimeLeft);
    updateMaterialText();
}

// Subtracts before it shows: a wait of 3 displays 2 at once, then 1, then 0, and the next call a
// second later hides the timer and turns the button blue. The three steps last three seconds in
// all.
void WBuildDecor::updateMaterialText() {
    if (!container || !getMaterialButton || !materialTimerText) return;
    if (!(materialTimeLeft > 0)) {
        materialTimerText->setVisible(false);
        layoutCaption(false);
        setButtonTexture(*getMaterialButton, "blue_button");
        return;
    }
    materialTimeLeft -= 1;
    materialTimerText->setText(CooldownManager::cdText(materialTimeLeft));
    if (auto* tw = rt::TweenEngine::find()) {
        tw->killDelayedCallsTo(&materialTimeLeft);
        // The next step carries the same tag, so kill and setTimeLeft can cancel it.
        tw->delayedCall(
            1, [] { updateMaterialText(); }, &materialTimeLeft);
    }
}

void WBuildDecor::handleButton(const std::string& id) {
    Global* g = Global::find();
    if (!g || !g->windowManager) return;
    if (id == ButtonID::CLOSE_BUTTON) {
        g->windowManager->hideCurrentActiveWindow();
    } else if (id == ButtonID::GET_MATERIALS_BUTTON) {
        hub().pressGetMaterial();
    } else if (id == ButtonID::BUILD_BUTTON) {
        // The row test comes before spendForBuild, so an unreadable row takes no materials. If the
        // spending is refused, nothing is built.
        if (!s_rowRead || !BlueprintRules::spendForBuild({lumberNeeded, nailNeeded, brickNeeded})) return;
        buildDecor();
        TPlayerData::save();
        if (auto* t = tutorial()) t->triggerTutorial("tap_build_button");
    } else if (id == ButtonID::NOT_ENOUGH_BUTTON) {
        // Passes on the shortages as show found them, so the purchase window knows how much of
        // each material to cover.
        g->windowManager->showWindow<WBuyMaterial>(
            WindowData{{"brick", brickMissing}, {"lumber", lumberMissing}, {"nail", nailMissing}});
        if (auto* t = tutorial()) t->triggerTutorial("tap_not_enough_button");
    }
}

void WBuildDecor::buildDecor() {
    // Copied because the delayed call below runs half a second later, when another show or a reset
    // may have changed the fields.
    const int c = category, o = option;
    // Options count from 1 while categories count from 0, hence the different limits.
    if (c < 0 || c >= DecorIDs::TOTAL_CATEGORIES || o < 1 || o > DecorIDs::OPTIONS) return;
    // The build is recorded and saved before the room is touched, so the refresh calls that follow
    // work on the new state.
    BlueprintRules::completeBuild(c, o);
    TPlayerData::save();
    game::DecorScreen& room = hub();
    TutorialManager* t = tutorial();
    // While the tutorial's text box is on screen, the check for an accumulated item is skipped.
    const bool talking = t && t->textBox && t->textBox->visible();
    if (!talking) room.checkAccumulatedItem();
    room.updateBlueprints();
    room.updateText();
    Global* g = Global::find();
    if (g && g->windowManager)
        g->windowManager->hideCurrentActiveWindow(true, [] {
            // Looks the manager up again when the callback runs instead of keeping a pointer from
            // the time of the press.
            if (Global* gl = Global::find(); gl && gl->windowManager) gl->windowManager->hideAllWindow();
        });
    if (auto* tw = rt::TweenEngine::find())
        tw->delayedCall(0.5, [c, o] {
            // This call has no tag, so closing the window does not cancel it. The player may have
            // left the room within the half second, and then there is no decor to show.
            if (Screens::currentSceneID != ScreenId::DECORSCREEN_ID) return;
            // The room takes the option counted from 0: option 3 is passed as 2.
            hub().showDecor(DecorIDs::decorNames[static_cast<std::size_t>(c)], c, o - 1);
        });
    if (auto shop = room.shopManager()) shop->closeShop();
}

// Stops the countdown first, so no later step reaches for the buttons and texts removed below. The
// category, option and title are kept, and stateJson still reports them after closing.
void WBuildDecor::kill() {
    if (auto* tw = rt::TweenEngine::find()) tw->killDelayedCallsTo(&materialTimeLeft);
    for (auto& o : s_own)
        if (o) o->removeFromParent(true);
    s_own.clear();
    for (auto& t : s_needText) t.reset();
    for (auto* b : {&getMaterialButton, &buildButton}) {
        if (*b) (*b)->removeFromParent(true);
        b->reset();
    }
    if (materialTimerText) materialTimerText->removeFromParent(true);
    materialTimerText.reset();
}

// Lets go of the objects without taking them off their parents, unlike kill. A countdown step
// still waiting finds no button and ends itself.
void WBuildDecor::reset() {
    s_own.clear();
    for (auto& t : s_needText) t.reset();
    getMaterialButton.reset();
    buildButton.reset();
    materialTimerText.reset();
    materialTimeLeft = 0;
    category = 0, option = 1;
    lumberNeeded = nailNeeded = brickNeeded = 0;
    lumberMissing = nailMissing = brickMissing = 0;
    s_title.clear();
    s_rowRead = false;
}

// Can be called with the window closed: absent texts and buttons are written as empty strings,
// colour 0 or false, so the dump has the same keys either way.
rt::Json WBuildDecor::stateJson() {
    rt::Json j = rt::Json::object();
    j.set("open", container != nullptr);
    j.set("title", s_title);
    j.set("category", category);
    j.set("option", option);
    rt::Json needs = rt::Json::array();
    for (std::size_t i = 0; i < 3; ++i) {
        rt::Json n = rt::Json::object();
        n.set("material", kSlots[i].material);
        n.set("text", s_needText[i] ? s_needText[i]->text() : std::string());
        n.set("color", s_needText[i] ? static_cast<double>(s_needText[i]->color()) : 0.0);
        needs.push(n);
    }
    j.set("needs", needs);
    // Tells the two meanings of the Build button apart, as its caption is the same with and
    // without enough materials.
    j.set("buildId", buildButton ? buildButton->idx : std::string());
    rt::Json get = rt::Json::object();
    get.set("texture",
            getMaterialButton && getMaterialButton->upState() ? getMaterialButton->upState()->name : std::string());
    get.set("countdown", materialTimerText ? materialTimerText->text() : std::string());
    get.set("countdownShown", materialTimerText && materialTimerText->visible());
    j.set("getMaterials", get);
    return j;
}

}  // namespace game::windows::DecorScreen
