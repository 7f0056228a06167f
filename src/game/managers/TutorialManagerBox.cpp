// The tutorial's layer: the touch blocker, the speech box with its speakers and buttons, and
// the pointer arrow with its named targets.
#include "game/managers/TutorialManager.h"

#include "game/ExtrasID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Global.h"
#include "game/base/ScreenBase.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/hiddenobject/HOCustomer.h"
#include "game/managers/QuestManager.h"
#include "game/managers/WindowManager.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/Event.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/skeleton/SkeletonFactory.h"
#include "runtime/text/Utf8.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <cmath>
#include <map>

namespace game {
namespace {

// The box's home point in the layer. The container's pivot is its centre as measured in init, so
// this is where the middle of the box sits until an arrow target shifts it.
constexpr float kBoxX = 550, kBoxY = 300;
// Times both the growing and the shrinking of the box, and also the wait before hideNow, so the
// parts vanish just as the shrink ends.
constexpr double kPopSeconds = 0.2;

// May be null. Callers then make the change at once or leave the animation out.
rt::TweenEngine* engine() { return rt::TweenEngine::find(); }

// Fixed targets: the point and the way the arrow points.
struct Fixed {
    float x, y, rotation;
};
// Keys are matched exactly, case included, which is why "energy" and "Energy" each have an entry
// for the same point.
const std::map<std::string, Fixed, std::less<>>& fixedTargets() {
    constexpr float L = TutorialManager::ROTATION_LEFT, R = TutorialManager::ROTATION_RIGHT,
                    U = TutorialManager::ROTATION_UP;
    static const std::map<std::string, Fixed, std::less<>> table = {
        {"Dot_1", {525, 400, L}},
        {"Dot_2", {520, 240, L}},
        {"play_btn", {575, 520, L}},
        {"Item List", {150, 300, L}},
        {"Quest btn", {885, 130, R}},
        {"Mode icon", {675, 135, R}},
        {"Stars", {730, 280, L}},
        {"Item Drop", {730, 395, L}},
        {"Drop Reward", {512, 450, U}},
        {"Finish quest", {600, 530, L}},
        {"Quest_ok", {550, 530, L}},
        {"Unlock btn", {600, 400, L}},
        {"Ruby item", {410, 180, L}},
        {"Craft btn", {575, 180, R}},
        {"Money indicator", {160, 22, L}},
        {"Jumble Sale btn", {830, 520, R}},
        {"Money on table", {150, 150, L}},
        {"Energy Bar", {512, 65, U}},
        {"Energy Decor", {650, 65, U}},
        {"Market btn", {290, 520, L}},
        {"Decor Buy", {150, 520, L}},
        {"Build btn", {460, 455, R}},
        {"Materials needed", {370, 340, R}},
        {"Build btn 2", {700, 460, L}},
        {"Close btn", {720, 120, L}},
        {"Close Quest", {715, 55, L}},
        {"Get Materials btn", {290, 455, R}},
        {"Rope 1", {610, 320, L}},
        {"Rope 2", {560, 320, L}},
        {"Chair", {220, 510, L}},
        {"Time bar", {200, 300, L}},
        {"match 3 bar", {200, 300, L}},
        {"Target", {150, 320, L}},
        {"Pause btn", {65, 575, L}},
        {"Hint btn", {130, 513, L}},
        {"Buy btn", {650, 455, L}},
        {"Level Bar", {460, 40, U}},
        {"Observe btn", {105, 550, L}},
        {"energy", {150, 513, L}},
        {"Energy", {150, 513, L}},
        {"Money bg", {150, 30, L}},
        {"Achievement btn", {175, 560, L}},
        {"Right arrow", {700, 310, R}},
        {"Fire", {270, 560, R}},
    };
    return table;
}

// Targets that are objects of the throne room's layout: the object's key and the direction.
const std::map<std::string, std::pair<const char*, float>, std::less<>>& throneRoomTargets() {
    constexpr float R = TutorialManager::ROTATION_RIGHT, D = TutorialManager::ROTATION_DOWN;
    // The first value is looked up in the room's _objects, so the point follows the layout.
    // Spelling must match the script to the letter: "M3 Clean  btn" has two spaces.
    static const std::map<std::string, std::pair<const char*, float>, std::less<>> table = {
        {"Item Collection btn", {"itemCollectionBtn", D}},
        {"Letters btn", {"taskBtn", R}},
        {"Stamp btn", {"stampRewardBtn", D}},
        {"Lucky spin btn", {"spinWheelBtn", D}},
        {"Mystery Box btn", {"mysteryBoxBtn", D}},
        {"Extras btn", {"extrasBtn", D}},
        {"M3 Clean  btn", {"cleanAisleBtn", R}},
        {"Camera btn", {"snapBtn", D}},
    };
    return table;
}

// Targets only the screen that shows them can find, with the direction of the arrow.
const std::map<std::string, float, std::less<>>& screenTargets() {
    constexpr float L = TutorialManager::ROTATION_LEFT, R = TutorialManager::ROTATION_RIGHT;
    // Holds no points: processArrowPosition asks hooks.arrowTarget for them, except for "Honey
    // Tiles", whose point it sets itself. The quotes around barrel are part of the key.
    static const std::map<std::string, float, std::less<>> table = {
        {"\"barrel\" item", L}, {"Make a match", R}, {"Honey Tiles", R},     {"Dropped item", L},
        {"Quillfen logo", R},   {"First slot", R},   {"Floor blueprint", L},
    };
    return table;
}

// Tells whether the active window lists a "buttonRight", since its presence shifts where the
// "Decor Button" and "Accept Button" targets lie. No manager or no active window counts as no.
bool activeWindowHasRightButton() {
    Global* g = Global::find();
    if (!g || !g->windowManager) return false;
    const ObjectsDictionary* dict = g->windowManager->currentActiveWindowDictionary();
    return dict && dict->count("buttonRight") != 0;
}

// Replaces one occurrence only and does not scan the inserted text again. Without a match the
// string comes back unchanged.
std::string replaceFirst(std::string s, std::string_view what, const std::string& with) {
    if (const auto at = s.find(what); at != std::string::npos) s.replace(at, what.size(), with);
    return s;
}

// Writes whole numbers without a decimal part and trims others: 30.0 gives "30", and 2.5 goes from
// "2.500000" to "2.5". The finite and 1e9 checks keep the integer cast within range.
std::string numberText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e9) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Trimming zeros stops at the point, so a large whole value such as "1000000000.000000" keeps
    // its own zeros and loses just the point left at the end.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Counts decoded characters, not bytes, so a text with multi-byte letters does not make the
// speaker talk longer than its length on screen suggests.
std::size_t characters(std::string_view s) {
    std::size_t n = 0, i = 0;
    while (i < s.size()) {
        rt::utf8::next(s, i);
        ++n;
    }
    return n;
}

}  // namespace

// --- building ---

std::shared_ptr<cButton> TutorialManager::makeButton(const std::string& textureName, const std::string& caption, int id,
                                                     float x) {
    // A missing texture gives an empty one instead of no button, because showStep and hideNow use
    // the three buttons without null checks.
    rt::TexturePtr tex = atlas ? atlas->getTexture(textureName) : nullptr;
    if (!tex) tex = rt::Texture::empty();
    auto b = cButton::create(tex, caption, "brady", 25, 0xFFFFFF);
    b->idx = std::to_string(id);
    b->setName(id == MID_BTN ? "button" : id == LEFT_BTN ? "buttonLeft" : "buttonRight");
    b->setPivot(b->width() / 2, b->height() / 2);
    b->setPosition(x, 110);
    b->setVisible(false);
    // The manager owns the button and the listener link, so a strong pointer captured here would
    // form a cycle and keep the manager alive.
    std::weak_ptr<TutorialManager> self = weakSelf();
    m_links.push_back(b->addEventListener(rt::EventType::Triggered, [self, id](rt::Event&) {
        if (auto t = self.lock()) t->onBoxButton(std::to_string(id));
    }));
    return b;
}

// Builds each part once and hidden; showStep only switches parts on and fills them. The order of
// the addChild calls sets the layering: the name background, then Willy, then the name plate, text
// box, buttons and text.
void TutorialManager::init() {
    if (initialised()) return;
    setName("TutorialManager");
    // Makes a centred, hidden image that takes no touches. A texture that is missing is logged and
    // replaced by an empty one, so the image pointers are set after init whatever the atlas holds.
    auto image = [this](const std::string& name, const char* objectName) {
        rt::TexturePtr tex = atlas ? atlas->getTexture(name) : nullptr;
        if (!tex) {
            rt::Log::warning("tutorial: the window atlas has no \"" + name + "\"");
            tex = rt::Texture::empty();
        }
        auto img = cImage::create(tex);
        img->setName(objectName);
        img->setPivot(img->width() / 2, img->height() / 2);
        img->setVisible(false);
        img->setTouchable(false);
        return img;
    };

    // Fully transparent, so it changes nothing on screen. As the layer's first child it lies
    // beneath the box, leaving the box's buttons reachable while it covers the 1024 by 600 stage
    // behind them.
    touchBlocker = cQuad::create(1024, 600, 0x000000);
    touchBlocker->setName("touchBlocker");
    touchBlocker->setAlpha(0);
    touchBlocker->setVisible(false);
    addChild(touchBlocker);

    // Groups what pops in and out as one. The blocker and the arrow stay outside it, so scaling or
    // moving the box leaves them alone and arrow points are given in the layer's coordinates.
    container = rt::Container::create();
    container->setName("container");
    addChild(container);

    charNameBG = image("char_name_bg", "charNameBG");
    charNameBG->setScale(0.7f);
    charNameBG->setPosition(-272, 120);
    container->addChild(charNameBG);

    Global& g = Global::getInstance();
    // Skeleton data and atlas have to be registered before buildArmature, which finds them by the
    // names given here. The atlas is fetched as "willy" but registered as "willyatlas".
    if (rt::AssetStore* store = g.permanentAssetManager.get(); store && g.factory) {
        if (rt::XmlPtr xml = store->getXml("willysk"))
            if (auto data = rt::SkeletonData::parse(xml->root()))
                g.factory->addSkeletonData(std::make_shared<const rt::SkeletonData>(std::move(*data)), "willysk");
        if (auto willyAtlas = store->getTextureAtlas("willy")) g.factory->addTextureAtlas(willyAtlas, "willyatlas");
        tildaArmature = g.factory->buildArmature("animation willy brindlewick", "willysk", "willyatlas");
    }
    if (tildaArmature) {
        tildaArmature->setName("tildaArmature");
        tildaArmature->setPosition(-310, -90);
        tildaArmature->setTouchable(false);
        tildaArmature->setVisible(false);
        // The armature animates through the factory's clock, which updateAnim advances. It stays
        // on the clock while hidden, until onDispose takes it off.
        g.factory->clock().add(tildaArmature);
        container->addChild(tildaArmature);
    } else {
        rt::Log::warning("tutorial: Willy's skeleton is missing; the box shows no speaker");
    }

    charName = image("char_name", "charName");
    charName->setScale(0.7f);
    charName->setPosition(-272, 169);
    container->addChild(charName);

    charNameText = cTextField::create(200, 50, "Willy", "brady", 25, 0xFFFFFF);
    charNameText->setName("charNameText");
    charNameText->setPivot(100, 25);
    charNameText->setPosition(-272, 177);
    charNameText->setVisible(false);
    charNameText->setTouchable(false);
    container->addChild(charNameText);

    textBox = image("textbox", "textBox");
    textBox->setPosition(0, 0);
    // The text box's frame event drives updateAnim, and through it the speakers' animation. The
    // weak pointer keeps this link from holding the manager alive.
    std::weak_ptr<TutorialManager> self = weakSelf();
    m_links.push_back(textBox->addEventListener(rt::EventType::EnterFrame, [self](rt::Event&) {
        if (auto t = self.lock()) t->updateAnim();
    }));
    container->addChild(textBox);

    button = makeButton("blue_button", "Next", MID_BTN, 0);
    container->addChild(button);
    buttonLeft = makeButton("blue_button", "Skip", LEFT_BTN, -115);
    // The left button turns red only if the atlas has that texture; otherwise it keeps the blue
    // one makeButton gave it.
    if (rt::TexturePtr red = atlas ? atlas->getTexture("red_button") : nullptr) buttonLeft->setTexture(red, false);
    buttonLeft->setBaseScale(0.85f);
    container->addChild(buttonLeft);
    buttonRight = makeButton("blue_button", "OK", RIGHT_BTN, 115);
    buttonRight->setBaseScale(0.85f);
    container->addChild(buttonRight);

    // Leaves a margin inside the box: a 400 by 120 texture gives a 375 by 100 field. The lower
    // limit of 1 keeps the size positive when the texture is the empty one.
    const float tw = std::max(1.0f, textBox->width() - 25), th = std::max(1.0f, textBox->height() - 20);
    text = cTextField::create(tw, th, "", "amble", 18, 0xFFFFFF);
    text->setName("text");
    text->setPivot(tw / 2, th / 2);
    text->setPosition(0, -10);
    text->setHAlign(rt::HAlign::Center);
    text->setVAlign(rt::VAlign::Center);
    text->setVisible(false);
    text->setTouchable(false);
    container->addChild(text);

    arrow = image("arrow", "arrow");
    // Replaces the centred pivot with the middle of the left edge, so the arrow turns about that
    // edge and a target point places it there.
    arrow->setPivot(0, arrow->height() / 2);
    arrow->setPosition(300, 300);
    addChild(arrow);

    // Must come after the children are added, since the pivot is taken from their joint bounds.
    // Bounds starting at x = -400 with width 700, for example, give a pivot x of -50. Speakers
    // added later do not move it.
    const rt::Rect b = container->getBounds(container.get());
    container->setPivot(b.x + b.width / 2, b.y + b.height / 2);
    container->setPosition(kBoxX, kBoxY);
}

void TutorialManager::onDispose() {
    // Delayed calls and tweens live in the engine, not in this object, so they are stopped here
    // before the objects they act on are disposed.
    if (auto* e = engine()) {
        e->killDelayedCallsTo(&m_hideKey);
        e->killDelayedCallsTo(&m_laterKey);
        if (container) e->killTweensOf(container.get());
        if (arrow) e->killTweensOf(arrow.get());
        if (tildaArmature) e->killDelayedCallsTo(tildaArmature.get());
    }
    disposeNewArmature();
    // The factory is shared through Global, so Willy has to leave its clock here;
    // disposeNewArmature has done the same for a guest speaker.
    if (Global* g = Global::find(); g && g->factory && tildaArmature) g->factory->clock().remove(tildaArmature.get());
    rt::Container::onDispose();
}

// --- showing a step ---

void TutorialManager::placeLayer(bool aboveWindows) {
    rt::Container* root = parent();
    if (!root) return;
    // Holds a reference for the whole call, so the layer stays alive while its parent reorders its
    // children.
    auto keep = shared_from_this();
    // Going to the top first means that taking the layer out later does not shift the indices read
    // below. With scene, windows, quests and tutorial at 0 to 3, the normal case moves the layer
    // to 1 and pushes the windows up to 2, just above it.
    root->setChildIndex(this, root->numChildren() - 1);
    Global* g = Global::find();
    // Here the layer goes directly over the quest manager. If that is not a child of the same
    // parent, the layer simply stays on top.
    if (aboveWindows) {
        if (g && g->questManager && g->questManager->parent() == root)
            root->setChildIndex(this, root->getChildIndex(g->questManager.get()) + 1);
    } else if (g && g->windowManager && g->windowManager->parent() == root) {
        root->setChildIndex(this, root->getChildIndex(g->windowManager.get()));
    }
}

// Clears the previous step, fills in text, speaker, buttons and arrow, then pops the box in.
// Returns false, changing nothing, before init, and true otherwise.
bool TutorialManager::showStep(const Step& step, bool aboveWindows) {
    if (!initialised()) return false;
    placeLayer(aboveWindows);
    // A hide that is still waiting from hideTutorial would otherwise fire during this step and
    // blank it. hideNow then clears the old step at once, including its guest speaker.
    if (auto* e = engine()) e->killDelayedCallsTo(&m_hideKey);
    hideNow();

    textBox->setVisible(true);
    const bool willy = step.speaker == "Willy";
    // Willy is built once in init and reused; another speaker is built for this step and disposed
    // by the next hideNow.
    if (!willy) createNewArmature(step.speaker);

    std::string said = cTextField::convert(step.text);
    // The player's name goes in as written, never read as markup of the file.
    said = replaceFirst(said, "(player)", TPlayerData::state().playerName);
    // Numbers go in trimmed by numberText, so a cooldown of 30 reads "30" and not "30.000000".
    said = replaceFirst(said, "(flower cooldown)", numberText(TGlobalClass::state().FlowerHarvestCooldown));
    // Names the base class's setter on purpose: the script text was already converted above, and
    // this bypasses cTextField's own setText for the text that now holds the player's name.
    text->rt::TextField::setText(said);
    button->setText(step.button);
    // Talking lasts one second for every 20 characters, so a text of 60 characters moves the mouth
    // for 3 seconds.
    double talkSeconds = static_cast<double>(characters(said)) / 20.0;

    if (willy) {
        avaDisp = tildaArmature;
        if (tildaArmature) {
            // Applies only when the whole text is "*blush*". Its 7 characters would give just 0.35
            // seconds, hence the fixed 2.
            const bool blush = said == "*blush*";
            if (blush) talkSeconds = 2;
            talk(*tildaArmature, blush ? "ketawa" : "bicara 1", talkSeconds);
        }
    } else if (tempArmature) {
        avaDisp = tempArmature;
        const bool memoryFlash = Screens::currentSceneID == ScreenId::HIDDENOBJECT_ID &&
                                 TGlobalClass::state().HOGameMode == ExtrasID::MEMORYFLASH_MODE;
        // In memory flash mode on the hidden object screen the guest keeps the position and the
        // top place in the container that it got when built. Elsewhere it moves to just above the
        // name background, behind the name plate and the text box.
        if (!memoryFlash) {
            tempArmature->setPosition(-310, -100);
            container->setChildIndex(tempArmature.get(), container->getChildIndex(charNameBG.get()) + 1);
        }
        talk(*tempArmature, "bicara", talkSeconds);
    }
    if (avaDisp) avaDisp->setVisible(true);
    charNameBG->setVisible(true);
    charName->setVisible(true);
    charNameText->setVisible(true);
    // The speaker "prev" leaves speakerName as the earlier step set it, so the plate goes on
    // showing that name.
    if (willy)
        speakerName = "Willy";
    else if (step.speaker != "prev")
        speakerName = step.speaker;
    charNameText->setText(speakerName);

    const bool arrowShows = !step.arrow.empty();
    if (arrowShows) arrow->setVisible(true);

    const int level = TPlayerData::state().currentLevelArcade;
    // Touch has to be switched on again because hideTutorial turns it off on all three buttons.
    auto showButton = [](cButton& b) {
        b.setVisible(true);
        b.setTouchable(true);
    };
    // The button text doubles as a code. "OK&SKIP" shows two buttons, or a single OK when the
    // arcade level is 4; "YES&PASS" always shows two; an empty text or "-" shows none. Without a
    // button the blocker stays off too, so taps reach the game.
    if (step.button == "OK&SKIP") {
        if (level == 4) {
            button->setText(LanguageClass::Loc("OK"));
            showButton(*button);
        } else {
            buttonLeft->setText(LanguageClass::Loc("Skip"));
            buttonRight->setText(LanguageClass::Loc("OK"));
            showButton(*buttonLeft);
            showButton(*buttonRight);
        }
        touchBlocker->setVisible(true);
    } else if (step.button == "YES&PASS") {
        buttonLeft->setText(LanguageClass::Loc("Pass"));
        buttonRight->setText(LanguageClass::Loc("Yes") + " (+$200)");
        showButton(*buttonLeft);
        showButton(*buttonRight);
        touchBlocker->setVisible(true);
    } else if (!step.button.empty() && step.button != "-") {
        showButton(*button);
        touchBlocker->setVisible(true);
    }

    text->setVisible(true);
    // Goes home before the arrow is placed, because processArrowPosition moves the box relative to
    // where it stands. Without this the shifts would add up from step to step.
    container->setPosition(kBoxX, kBoxY);
    arrow->setRotation(ROTATION_LEFT);
    if (arrowShows) {
        // The call also sets the arrow's rotation, which is read back for the tween. No point
        // means the target is not available now, so the arrow made visible above is hidden again.
        if (const std::optional<rt::Point> at = processArrowPosition(step.arrow)) {
            arrow->setPosition(at->x, at->y);
            tweenArrow(arrow->rotation());
        } else {
            hideArrow();
        }
    }
    popIn();
    return true;
}

// Starts from nothing and grows to full size. A shrink still running from hideTutorial is stopped
// first, or both tweens would pull at the scale. Without an engine the box appears at full size.
void TutorialManager::popIn() {
    container->setScale(0);
    if (auto* e = engine()) {
        e->killTweensOf(container.get());
        e->to(container, kPopSeconds, rt::TweenVars().prop("scaleX", 1).prop("scaleY", 1).ease(rt::Ease::backOut));
    } else {
        container->setScale(1);
    }
}

// Plays the animation now and returns to "idle" after the given seconds. The armature's address is
// the key of the delayed call, so a new text cancels the old return and is not cut short by it.
void TutorialManager::talk(rt::Armature& who, const std::string& animation, double seconds) {
    rt::TweenEngine* e = engine();
    if (e) e->killDelayedCallsTo(&who);
    who.play(animation);
    if (!e) return;
    // The speaker may be gone before the time is up, so the call holds it weakly and checks that
    // it is not disposed.
    std::weak_ptr<rt::DisplayObject> weak = who.self();
    e->delayedCall(
        seconds,
        [weak] {
            if (auto a = std::dynamic_pointer_cast<rt::Armature>(weak.lock()); a && !a->disposed()) a->play("idle");
        },
        &who);
}

// --- speakers ---

void TutorialManager::createNewArmature(const std::string& speaker) {
    disposeNewArmature();
    Global* g = Global::find();
    if (!g || !g->factory || !g->permanentAssetManager) return;
    const int id = TGlobalClass::getCharIndex(speaker);
    const char *xmlKey = "willysk", *atlasKey = "willy", *atlasName = "willyatlas",
               *armature = "animation willy brindlewick";
    if (id == HOCustomer::EVILLE) {
        xmlKey = "evillesk", atlasKey = "eville", atlasName = "evilleatlas", armature = "animation edison ville";
    } else if (id == HOCustomer::EDWARD) {
        xmlKey = "edwardsk", atlasKey = "edward", atlasName = "edwardatlas", armature = "animation edmund";
    }
    rt::AssetStore& store = *g->permanentAssetManager;
    if (rt::XmlPtr xml = store.getXml(xmlKey))
        if (auto data = rt::SkeletonData::parse(xml->root()))
            g->factory->addSkeletonData(std::make_shared<const rt::SkeletonData>(std::move(*data)), xmlKey);
    if (auto a = store.getTextureAtlas(atlasKey)) g->factory->addTextureAtlas(a, atlasName);
    tempArmature = g->factory->buildArmature(armature, xmlKey, atlasName);
    // A failed build leaves tempArmature null; showStep then shows the box and the name with no
    // figure.
    if (!tempArmature) {
        rt::Log::warning("tutorial: no skeleton for the speaker \"" + speaker + "\"");
        return;
    }
    tempArmature->setName("tempArmature");
    tempArmature->setVisible(false);
    tempArmature->setTouchable(false);
    g->factory->clock().add(tempArmature);
    container->addChild(tempArmature);
}

// Undoes createNewArmature: the guest leaves the clock, its pending return to "idle" is cancelled
// and avaDisp lets go of it before it is removed and disposed. Does nothing without a guest.
void TutorialManager::disposeNewArmature() {
    if (!tempArmature) return;
    if (Global* g = Global::find(); g && g->factory) g->factory->clock().remove(tempArmature.get());
    if (auto* e = engine()) e->killDelayedCallsTo(tempArmature.get());
    if (avaDisp == tempArmature) avaDisp.reset();
    tempArmature->removeFromParent(true);
    tempArmature.reset();
}

void TutorialManager::updateAnim() {
    Global* g = Global::find();
    rt::TweenEngine* e = engine();
    if (!g || !g->factory || !e) return;
    // Whoever ticks first in a frame advances the clock; the other finds no time passed.
    const double now = e->time();
    // A negative factoryClockTime means no tick yet, so the first call only records the time.
    // Later, from 10.00 to 10.02 the clock advances by 0.02, and a second caller in the same frame
    // adds nothing.
    if (g->factoryClockTime >= 0 && now > g->factoryClockTime) g->factory->clock().advance(now - g->factoryClockTime);
    g->factoryClockTime = now;
}

// --- hiding ---

void TutorialManager::hideTutorial(bool animate) {
    if (!initialised()) return;
    // No button fires twice while the box shrinks (the reward pays once).
    button->setTouchable(false);
    buttonLeft->setTouchable(false);
    buttonRight->setTouchable(false);
    rt::TweenEngine* e = engine();
    // Hides at once if asked to or if there is no engine, and drops a waiting hide that would only
    // repeat the work.
    if (!animate || !e) {
        if (e) e->killDelayedCallsTo(&m_hideKey);
        hideNow();
        return;
    }
    e->to(container, kPopSeconds, rt::TweenVars().prop("scaleX", 0).prop("scaleY", 0).ease(rt::Ease::backIn));
    // Calling this again while the box shrinks restarts the wait, so no more than one hideNow is
    // pending.
    e->killDelayedCallsTo(&m_hideKey);
    std::weak_ptr<TutorialManager> self = weakSelf();
    e->delayedCall(
        kPopSeconds,
        [self] {
            if (auto t = self.lock()) t->hideNow();
        },
        &m_hideKey);
}

// Switches off everything a step can show. The container's scale and position are left as they
// are, since showStep sets both again. Call it only after init: the parts are used unchecked.
void TutorialManager::hideNow() {
    disposeNewArmature();
    textBox->setVisible(false);
    if (avaDisp) avaDisp->setVisible(false);
    if (tildaArmature) tildaArmature->setVisible(false);
    arrow->setVisible(false);
    button->setVisible(false);
    buttonLeft->setVisible(false);
    buttonRight->setVisible(false);
    text->setVisible(false);
    touchBlocker->setVisible(false);
    charNameBG->setVisible(false);
    charName->setVisible(false);
    charNameText->setVisible(false);
    // Stopping the tweens also ends the arrow's bobbing, as each swing is started by the end of
    // the one before.
    if (auto* e = engine()) e->killTweensOf(arrow.get());
    avaDisp.reset();
}

// Looks at the middle button alone, so a step with two buttons gives false. It stays true while
// the box shrinks, until hideNow hides the button.
bool TutorialManager::waitingForPlayer() const { return button && button->visible(); }

// True from showStep until hideNow, the shrinking included; false before init.
bool TutorialManager::boxShowing() const { return textBox && textBox->visible(); }

// --- the arrow ---

std::optional<rt::Point> TutorialManager::processArrowPosition(const std::string& key) {
    if (!arrow || !container) return std::nullopt;
    if (auto it = fixedTargets().find(key); it != fixedTargets().end()) {
        arrow->setRotation(it->second.rotation);
        return rt::Point{it->second.x, it->second.y};
    }
    if (key == "Decor Button" || key == "Accept Button") {
        arrow->setRotation(ROTATION_LEFT);
        // A right button in the active window means its buttons sit further left: "Decor Button"
        // moves from x = 525 to 395 and "Accept Button" from 685 to 600.
        const bool right = activeWindowHasRightButton();
        if (key == "Decor Button") return rt::Point{right ? 395.0f : 525.0f, 530};
        return rt::Point{right ? 600.0f : 685.0f, 530};
    }
    if (auto it = throneRoomTargets().find(key); it != throneRoomTargets().end()) {
        arrow->setRotation(it->second.second);
        if (Screens::currentSceneID != ScreenId::DECORSCREEN_ID) return std::nullopt;
        ScreenBase* room = Screens::getInstance().byId(ScreenId::DECORSCREEN_ID);
        if (!room) return std::nullopt;
        auto found = room->_objects.find(it->second.first);
        if (found == room->_objects.end() || !found->second) return std::nullopt;
        const rt::DisplayObject& o = *found->second;
        rt::Point p{o.x(), o.y()};
        // The object's x and y are relative to its parent, so they are converted to global
        // coordinates before the arrow uses them.
        if (o.parent()) p = o.parent()->localToGlobal(p);
        if (key == "Item Collection btn") p.y -= 60;
        return p;
    }
    if (auto it = screenTargets().find(key); it != screenTargets().end()) {
        arrow->setRotation(it->second);
        std::optional<rt::Point> p;
        if (key == "Honey Tiles")
            p = rt::Point{490, 110};
        else if (hooks.arrowTarget)
            p = hooks.arrowTarget(key);
        if (!p) return std::nullopt;
        rt::Container& box = *container;
        // Moves the box away from the target: at y = 110 the box goes down from 300 to 450, at y =
        // 400 it goes up to 150.
        const float upOrDown = p->y < 300 ? 150.0f : -150.0f;
        if (key == "\"barrel\" item") {
            box.setY(box.y() + 80);
        } else if (key == "Make a match") {
            box.setPosition(350, box.y() + upOrDown);
        } else if (key == "Honey Tiles") {
            // The point is fixed at y = 110, near the top, so the box always goes down here.
            box.setPosition(350, box.y() + 150);
        } else if (key == "Dropped item" || key == "Quillfen logo") {
            box.setY(box.y() + upOrDown);
        }
        return p;
    }
    if (key == "Blueprint icon") {
        arrow->setRotation(ROTATION_LEFT);
        container->setY(container->y() - 60);
        return rt::Point{720, 500};
    }
    // An unknown name still yields a point, so the arrow shows in the top left corner instead of
    // being hidden as for a target that is not there.
    rt::Log::warning("tutorial: unknown arrow target \"" + key + "\"");
    arrow->setRotation(ROTATION_LEFT);
    return rt::Point{0, 0};
}

// Shows the arrow without a dialogue step. A direction other than "right", "up" or "down" counts
// as left. The position is set before tweenArrow, which takes it as the resting point.
void TutorialManager::showArrow(float x, float y, std::string_view direction) {
    if (!arrow) return;
    float r = ROTATION_LEFT;
    if (direction == "right")
        r = ROTATION_RIGHT;
    else if (direction == "up")
        r = ROTATION_UP;
    else if (direction == "down")
        r = ROTATION_DOWN;
    arrow->setRotation(r);
    arrow->setPosition(x, y);
    arrow->setVisible(true);
    tweenArrow(r);
}

void TutorialManager::hideArrow() {
    if (!arrow) return;
    arrow->setVisible(false);
    if (auto* e = engine()) e->killTweensOf(arrow.get());
}

// Swings the arrow between its present position and a point 40 away, on the side opposite to where
// it points. Pointing left from x = 525, it moves to 565 and back.
void TutorialManager::tweenArrow(float rotation) {
    rt::TweenEngine* e = engine();
    if (!arrow || !e) return;
    e->killTweensOf(arrow.get());
    const float tx = arrow->x(), ty = arrow->y();
    const bool horizontal = rotation == ROTATION_LEFT || rotation == ROTATION_RIGHT;
    float ax = tx, ay = ty;
    if (rotation == ROTATION_LEFT)
        ax += 40;
    else if (rotation == ROTATION_RIGHT)
        ax -= 40;
    else if (rotation == ROTATION_UP)
        ay += 40;
    else
        ay -= 40;
    // The function refers to itself only through bobPtr, which is weak, so it does not keep itself
    // alive; the arrow is held weakly too. Either one being gone ends the loop.
    std::weak_ptr<rt::DisplayObject> weak = arrow;
    // Out and back, then again, until the arrow's tweens are stopped.
    auto bob = std::make_shared<std::function<void()>>();
    *bob = [weak, horizontal, tx, ty, ax, ay, bobPtr = std::weak_ptr<std::function<void()>>(bob)] {
        auto a = weak.lock();
        rt::TweenEngine* eng = rt::TweenEngine::find();
        if (!a || !eng) return;
        rt::TweenVars out;
        out.prop("x", ax).prop("y", ay).prop("scaleY", 0.95f);
        // The squeeze along the x axis is for left and right arrows only; the others change just
        // scaleY.
        if (horizontal) out.prop("scaleX", 0.8f);
        out.onComplete([weak, horizontal, tx, ty, bobPtr] {
            auto b = weak.lock();
            rt::TweenEngine* en = rt::TweenEngine::find();
            if (!b || !en) return;
            rt::TweenVars back;
            back.prop("x", tx).prop("y", ty).prop("scaleY", 1);
            if (horizontal) back.prop("scaleX", 1);
            back.onComplete([bobPtr] {
                if (auto again = bobPtr.lock()) (*again)();
            });
            en->to(b, 0.5, std::move(back));
        });
        eng->to(a, 0.6, std::move(out));
    };
    // The member is the lasting owner of the loop function. A new call replaces it, so callbacks
    // of an earlier loop find their weak pointer empty and stop.
    m_arrowBob = bob;
    (*bob)();
}

// Replaces the bobbing with a path that shows a move: after a pause of 0.3 seconds the arrow
// travels from (490, 110) to (500, 240) in 1.8 seconds, then starts over. Killing the arrow's
// tweens, as hideArrow does, ends it.
void TutorialManager::moveArrow() {
    rt::TweenEngine* e = engine();
    if (!arrow || !e) return;
    e->killTweensOf(arrow.get());
    arrow->setPosition(490, 110);
    std::weak_ptr<rt::DisplayObject> weak = arrow;
    std::weak_ptr<TutorialManager> self = weakSelf();
    e->to(arrow, 1.8, rt::TweenVars().delay(0.3).bezierThrough({{550, 150}, {500, 190}, {500, 240}}).onComplete([self] {
        if (auto t = self.lock()) t->moveArrow();
    }));
}

}  // namespace game
