/*
 * Shows a freshly crafted amulet on a letter that unrolls in front of a turning light. show takes
 * the shared small window apart and layers it anew: light, clipped letter with background and
 * amulet, two rolls, title, text and OK. Tweens and one delayed call then play the opening, and OK
 * stays unusable until the letter is open. Several pieces are borrowed and restyled, so kill has
 * to stop the tweens, put the pieces back and only then let go of them through reset.
 */
#include "game/windows/DecorScreen/WItemCrafted.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/items/ItemRules.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <numbers>

namespace game::windows::DecorScreen {

namespace {

constexpr float kCentreX = 512, kCentreY = 300;
// The letter's clip window: a band across its middle while rolled up.
constexpr float kBandAbove = 80, kBandHeight = 90;
// Only its address matters: it is the key under which the delayed call for OK is registered.
char s_okKey = 0;

// Returns shared ownership, since show moves these pieces between parents and keeps a weak
// reference to OK.
template <typename T>
std::shared_ptr<T> widget(const char* key) {
    auto it = WItemCrafted::objectsDictionary.find(key);
    return it == WItemCrafted::objectsDictionary.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
}

// Never null: a missing texture is logged and replaced by the empty one, so the window still
// opens.
rt::TexturePtr storeTexture(const std::string& name) {
    Global* g = Global::find();
    rt::TexturePtr t = g && g->assetManager ? g->assetManager->getTexture(name) : nullptr;
    if (!t) rt::Log::warning("crafted-amulet window: no texture \"" + name + "\"");
    return t ? t : rt::Texture::empty();
}

// The light turns a full turn every 5 s for as long as it lives, dimming on every other turn.
void playLight() {
    auto* tw = rt::TweenEngine::find();
    if (!tw || !WItemCrafted::light) return;
    const auto& l = WItemCrafted::light;
    // The target is the present angle plus a full circle, so each repeat ends where it began and,
    // with linear easing, the turn shows no jump.
    tw->to(l, 5,
           rt::TweenVars()
               .prop("rotation", l->rotation() + 2 * std::numbers::pi_v<float>)
               .ease(rt::Ease::linear)
               .repeat(-1)
               .overlap());
    // With yoyo the alpha takes 5 s down to 0.2 and 5 s back up, hence a cycle of two turns.
    tw->to(l, 5, rt::TweenVars().prop("alpha", 0.2f).ease(rt::Ease::linear).repeat(-1).yoyo().overlap());
}

}  // namespace

void WItemCrafted::show(const WindowData* data) {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    WindowManager& wm = *g.windowManager;
    const auto& recipes = TGlobalClass::state().content.recipes;
    shown = {};
    shown.amuletID = data ? data->getInt("amuletID", -1) : -1;
    // The id indexes the recipe table directly, so with 10 rows 0 to 9 are valid. Anything else is
    // logged and becomes -1, and the window opens with an empty recipe.
    if (shown.amuletID < 0 || static_cast<std::size_t>(shown.amuletID) >= recipes.size()) {
        rt::Log::error("crafted-amulet window: no recipe row " + std::to_string(shown.amuletID));
        shown.amuletID = -1;
    }
    // Declared outside the choice below because row is a reference and may refer to it until show
    // ends.
    const ItemTables::Recipe empty;
    const ItemTables::Recipe& row = shown.amuletID >= 0 ? recipes[static_cast<std::size_t>(shown.amuletID)] : empty;
    shown.item = row.Craft_Item;
    wm.showSmallWindow(LanguageClass::Loc("Congratulations"),
                       LanguageClass::Loc("crafted_amulet") + "\n\n" + row.Craft_Item + "\n" + row.Note,
                       ButtonID::OK_BUTTON, "", false);
    WrapperClass::LogEvent("Amulet Crafted");
    if (!container) return;

    auto bg = widget<cImage>("widgetBG");
    auto body = widget<cTextField>("widgetNotifInfo");
    auto title = widget<cTextField>("widgetNotifMenu");
    auto ok = widget<cButton>("buttonLeft");
    // Letter size used for the layout when there is no background to measure.
    float bgW = 690, bgH = 500;
    if (bg) {
        bg->setTexture(storeTexture("letter"));
        bg->readjustSize();
        bg->setScaleX(1.05f);
        bg->setScaleY(1.2f);
        // The drawn size includes the scale: an image of 600 by 400 makes a letter of 630 by 480.
        // Pivots, text box, clip band and rolls are all derived from it.
        bgW = bg->imageWidth() * 1.05f;
        bgH = bg->imageHeight() * 1.2f;
        // From here on the background is placed by its top left corner, because it becomes a child
        // of the letter, which carries the centring pivot itself. kill sets the pivot back to the
        // middle.
        bg->setPivot(0, 0);
        bg->setPosition(0, 0);
    }
    if (body) {
        body->setX(body->x() + 50);
        body->setBoxSize(bgW - 60, 210);
        body->setPivot((bgW - 60) / 2, 105);
        body->setFontSize(24);
        body->setColor(0x5a3a1a);
        // Text and title start invisible and are faded in by the tweens at the end.
        body->setAlpha(0);
    }
    if (title) {
        title->setY(title->y() - 80);
        title->setFontSize(42);
        title->setAlpha(0);
    }

    // The light lies lowest, the rolled-up letter just above it.
    light = cImage::create(storeTexture("light_effect"));
    light->setName("light");
    light->setPivot(light->imageWidth() / 2, light->imageHeight() / 2);
    light->setPosition(kCentreX, kCentreY);
    light->setScale(0.1f);
    light->setTouchable(false);
    container->addChildAt(light, 0);

    scrollMask = rt::Container::create();
    scrollMask->setName("letter");
    scrollMask->setTouchable(false);
    scrollMask->setPivot(bgW / 2, bgH / 2);
    scrollMask->setPosition(kCentreX, kCentreY);
    // In the letter's own coordinates. For a letter 500 high the band starts at 250 - 80 = 170 and
    // ends at 260. The width is twice the letter's, so nothing is cut off at the right.
    scrollMask->setClipRect(rt::Rect{0, bgH / 2 - kBandAbove, 2 * bgW, kBandHeight});
    container->addChildAt(scrollMask, 1);
    if (bg) scrollMask->addChild(bg);

    // The amulet, inside the letter so that it comes into view as the letter opens.
    itemImg = wm.imagePool->borrowObject();
    Global* gp = Global::find();
    auto items = gp && gp->assetManager ? gp->assetManager->getTextureAtlas("items") : nullptr;
    rt::TexturePtr pic = items ? items->getTexture(ItemRules::pictureOf(row.Craft_Item)) : nullptr;
    // A recipe without a picture shows the empty texture; this also replaces whatever the borrowed
    // image showed before.
    itemImg->setTexture(pic ? pic : rt::Texture::empty());
    itemImg->readjustSize();
    itemImg->setPivot(itemImg->imageWidth() / 2, itemImg->imageHeight() / 2);
    itemImg->setScale(1.2f);
    itemImg->setTouchable(false);
    // Near the letter's left edge and 5 below its middle, in the letter's coordinates.
    itemImg->setPosition(110, bgH / 2 + 5);
    scrollMask->addChild(itemImg);

    // The two rolls, the second upside down, then the title and OK above them.
    const rt::TexturePtr roll = wm.windowAtlas ? wm.windowAtlas->getTexture("scroll") : nullptr;
    for (auto* r : {&leftScroll, &rightScroll}) {
        *r = wm.imagePool->borrowObject();
        (*r)->setTexture(roll ? roll : rt::Texture::empty());
        (*r)->readjustSize();
        (*r)->setPivot((*r)->imageWidth() / 2, (*r)->imageHeight() / 2);
        (*r)->setTouchable(false);
        (*r)->setPosition(kCentreX, r == &leftScroll ? 280 : 350);
        // As wide as the letter they hold.
        if ((*r)->imageWidth() > 0) (*r)->setScaleX(std::max(1.0f, (bgW + 30) / (*r)->imageWidth()));
        if (r == &rightScroll) (*r)->setScaleY(-1);
        container->addChild(*r);
    }
    if (title) container->addChild(title);
    if (body) container->addChild(body);
    if (ok) {
        ok->setPosition(512, 550);
        // At scale 0 the button can be neither seen nor pressed; the delayed call below brings it
        // to 1.
        ok->setScale(0);
        container->addChild(ok);
    }

    auto* tw = rt::TweenEngine::find();
    if (!tw) return;
    // The letter opens at 0.5 s: the rolls part, the band grows to the whole letter.
    tw->to(leftScroll, 0.5, rt::TweenVars().prop("y", 65).delay(0.5).ease(rt::Ease::sineOut));
    // The lower roll goes from 350 to 530 while the upper one goes from 280 to 65, both between
    // 0.5 s and 1 s.
    tw->to(rightScroll, 0.5, rt::TweenVars().prop("y", 530).delay(0.5).ease(rt::Ease::sineOut));
    rt::Container* mask = scrollMask.get();
    // The clip rectangle is no plain property, so the tweens reach its top and height through
    // these getter and setter pairs. Each setter reads the current rectangle and changes one
    // value, which lets the two tweens run side by side without undoing each other.
    auto clipGet = [mask](bool top) {
        return [mask, top] {
            const auto& c = mask->clipRect();
            return c ? (top ? c->y : c->height) : 0.0f;
        };
    };
    auto clipSet = [mask](bool top) {
        return [mask, top](float v) {
            rt::Rect c = mask->clipRect().value_or(rt::Rect{});
            (top ? c.y : c.height) = v;
            mask->setClipRect(c);
        };
    };
    // The top rises to -30 by 1 s and the height reaches 600 by 1.3 s. The final band runs from
    // -30 to 570, which covers a letter 500 high with room to spare.
    tw->to(scrollMask, 0.5,
           rt::TweenVars().prop(clipGet(true), clipSet(true), -30).delay(0.5).ease(rt::Ease::sineOut).overlap());
    tw->to(scrollMask, 0.8,
           rt::TweenVars().prop(clipGet(false), clipSet(false), 600).delay(0.5).ease(rt::Ease::sineOut).overlap());
    if (body) tw->to(body, 1, rt::TweenVars().prop("alpha", 1).delay(0.5));
    // The endless turning and dimming start when the light has reached full size, at 1 s.
    tw->to(light, 0.5, rt::TweenVars().prop("scale", 1.3f).delay(0.5).onComplete(playLight));
    if (title) tw->to(title, 1, rt::TweenVars().prop("alpha", 1).delay(0.8));
    // Open at 1.3 s: only now can OK be pressed.
    std::weak_ptr<cButton> weakOk = ok;
    tw->delayedCall(
        1.3,
        [weakOk] {
            if (auto b = weakOk.lock()) b->setScale(1);
        },
        &s_okKey);
}

void WItemCrafted::handleButton(const std::string& id) {
    Global* g = Global::find();
    if (id == ButtonID::OK_BUTTON && g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

void WItemCrafted::kill() {
    // The whole game's tweens and calls stand still first, so that a lesson step the report
    // below starts keeps its own animations.
    if (auto* tw = rt::TweenEngine::find()) tw->killAll();
    if (auto* t = Global::find() ? Global::find()->tutorialManager.get() : nullptr)
        t->triggerTutorial("tap_close_button");
    // The pooled pieces go back to the window's container so the pools get them back as
    // other windows expect them: the background with its ordinary picture.
    Global* g = Global::find();
    // The background and the amulet image were moved into the letter by show, so they must be
    // added to the container again before reset lets go of the letter.
    if (container) {
        if (auto bg = widget<cImage>("widgetBG")) {
            rt::TexturePtr plain = g && g->windowManager && g->windowManager->windowAtlas
                                       ? g->windowManager->windowAtlas->getTexture("widget_BG")
                                       : nullptr;
            if (plain) bg->setTexture(plain);
            // The size and the centred pivot depend on the picture, so they follow the change of
            // texture.
            bg->readjustSize();
            bg->setPivot(bg->imageWidth() / 2, bg->imageHeight() / 2);
            container->addChild(bg);
        }
        if (auto body = widget<cTextField>("widgetNotifInfo")) {
            // Back to white from the letter's brown.
            body->setColor(0xFFFFFF);
            container->addChild(body);
        }
        if (itemImg) container->addChild(itemImg);
    }
    if (light) light->removeFromParent(true);
    // Last, since the steps above still use the references it clears.
    reset();
}

// Releases the pieces without detaching them or restoring their looks; shown keeps its values, so
// stateJson can still name the amulet.
void WItemCrafted::reset() {
    light.reset();
    itemImg.reset();
    leftScroll.reset();
    rightScroll.reset();
    scrollMask.reset();
}

rt::Json WItemCrafted::stateJson() {
    rt::Json j = rt::Json::object();
    j.set("amuletID", shown.amuletID);
    j.set("item", shown.item);
    j.set("open", container != nullptr);
    auto ok = widget<cButton>("buttonLeft");
    // Mirrors how show locks the button: a scale of 0 means not yet pressable.
    j.set("okPressable", ok && ok->scaleX() > 0);
    // The clip, roll and light values are left out while their pieces do not exist, so a reader
    // must expect the keys to be absent.
    if (scrollMask && scrollMask->clipRect()) {
        j.set("clipTop", static_cast<double>(scrollMask->clipRect()->y));
        j.set("clipHeight", static_cast<double>(scrollMask->clipRect()->height));
    }
    if (leftScroll && rightScroll) {
        rt::Json rolls = rt::Json::array();
        rolls.push(static_cast<double>(leftScroll->y()));
        rolls.push(static_cast<double>(rightScroll->y()));
        j.set("rollsY", std::move(rolls));
    }
    if (light) {
        j.set("lightScale", static_cast<double>(light->scaleX()));
        j.set("lightAlpha", static_cast<double>(light->alpha()));
    }
    if (auto t = widget<cTextField>("widgetNotifMenu"))
        j.set("title", t->text()), j.set("titleAlpha", static_cast<double>(t->alpha()));
    if (auto b = widget<cTextField>("widgetNotifInfo"))
        j.set("body", b->text()), j.set("bodyAlpha", static_cast<double>(b->alpha()));
    return j;
}

}  // namespace game::windows::DecorScreen
