/*
 * Plays story scenes: init reads them into parallel lists, checkEvent compares a trigger with the
 * one the profile waits for, and showEvent lays out the box and its first piece. From then on taps
 * drive nextDialog, which has animateTalk speak another piece or stores the progress and closes
 * through hideEvent. Timing rests on tweens and delayed calls that capture the bare object, so
 * each way out must cancel them; m_listening decides whether taps and the pulsing note still act.
 * The saved currentEventID in the player state names the story waited for, while the member of the
 * same name follows the story on screen.
 */
#include "game/managers/EventManager.h"

#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/hiddenobject/HOCustomer.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/harness/Harness.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/SkeletonData.h"
#include "runtime/skeleton/SkeletonFactory.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"
#include "runtime/xml/XmlElement.h"

#include <cstdlib>

namespace game {

namespace {

// Looked up at each use and null when there is no engine; callers check it and then do without the
// animation.
rt::TweenEngine* engine() { return rt::TweenEngine::find(); }

// The speakers' skeletons: the same as the tutorial's.
struct Speaker {
    const char* skeleton;
    const char* atlasKey;
    const char* atlasName;
    const char* armature;
    float x, y;
};
// Any index other than EVILLE or EDWARD falls through to willy, so a speaker is found for every
// text.
const Speaker& speakerOf(const std::string& character) {
    static const Speaker eville{"evillesk", "eville", "evilleatlas", "animation edison ville", 175, -45};
    static const Speaker edward{"edwardsk", "edward", "edwardatlas", "animation edmund", 160, -70};
    static const Speaker willy{"willysk", "willy", "willyatlas", "animation willy brindlewick", 170, -45};
    const int id = TGlobalClass::getCharIndex(character);
    if (id == HOCustomer::EVILLE) return eville;
    if (id == HOCustomer::EDWARD) return edward;
    return willy;
}

// Changes the first occurrence only: a second "(player)" in the same piece would stay as written.
// Text without the marker is left alone.
void replaceFirst(std::string& s, std::string_view what, std::string_view with) {
    if (auto at = s.find(what); at != std::string::npos) s.replace(at, what.size(), with);
}

// Characters of UTF-8 text (continuation bytes do not count).
std::size_t characters(const std::string& s) {
    // For "é", stored as C3 A9, the first byte counts and A9 does not, since A9 & C0 is 80. Speech
    // time thus follows the letters seen, not the bytes stored.
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The pivot is the middle of the texture, so x and y place the centre and scaling grows from
// there. A missing texture is replaced by an empty one after a warning, which lets the rest of the
// box be built. Parts start hidden until showEvent reveals them.
std::shared_ptr<cImage> part(const std::shared_ptr<rt::TextureAtlas>& atlas, const char* name, float x, float y,
                             float scaleX, float scaleY) {
    rt::TexturePtr tex = atlas ? atlas->getTexture(name) : nullptr;
    if (!tex) {
        rt::Log::warning(std::string("EventManager: the window atlas has no \"") + name + "\"");
        tex = rt::Texture::empty();
    }
    auto img = cImage::create(tex);
    img->setName(name);
    img->setPivot(tex->width() / 2, tex->height() / 2);
    img->setPosition(x, y);
    img->setScaleX(scaleX);
    img->setScaleY(scaleY);
    img->setTouchable(false);
    img->setVisible(false);
    return img;
}

}  // namespace

// Only registers the loading step and makes the bare object; no child exists until init runs,
// which is why showEvent checks container first.
std::shared_ptr<EventManager> EventManager::create() {
    registerHandOver();
    auto m = std::shared_ptr<EventManager>(new EventManager());
    m->setName("eventManager");
    return m;
}

// Clears the lists and removes the children before building, so a second run does not add to the
// results of the first. Without a store or story file the lists stay empty and checkEvent answers
// false, but the hidden box is still built.
void EventManager::init() {
    Global* g = Global::find();
    rt::AssetStore* store = g ? g->permanentAssetManager.get() : nullptr;
    auto atlas = store ? store->getTextureAtlas("window") : nullptr;
    eventTriggerID.clear();
    eventType.clear();
    m_stories.clear();
    if (auto doc = store ? store->getXml("Vallor_Events") : nullptr) {
        for (const rt::XmlElement& s : doc->root().children("Story")) {
            const std::string event = s.childText("Event");
            const auto hash = event.find('#');
            const auto blank = event.find(' ');
            // A trigger without an id is never asked for: it stops the stories there.
            if (hash == std::string::npos)
                rt::Log::warning("EventManager: the Event \"" + event + "\" of story " +
                                 std::to_string(m_stories.size() + 1) + " has no id after \"#\"");
            // The id is the number after "#" and the kind is the single character after the first
            // blank: "tap Q#12" gives 12 and "Q". All three lists must grow together, because one
            // index is used for them all.
            eventTriggerID.push_back(hash == std::string::npos ? 0 : std::atoi(event.c_str() + hash + 1));
            eventType.push_back(blank == std::string::npos || blank + 1 >= event.size() ? std::string()
                                                                                        : event.substr(blank + 1, 1));
            m_stories.push_back({s.childText("Text"), s.childText("Character")});
        }
    } else {
        rt::Log::warning("EventManager: no story file \"Vallor_Events\"");
    }

    removeAll(true);
    blackQuad = cQuad::create(1024, 600, 0x000000);
    blackQuad->setName("eventDimmer");
    blackQuad->setAlpha(0.5f);
    blackQuad->setVisible(false);
    addChild(blackQuad);
    // The parts of the box are untouchable, so a tap on them reaches the dimmer behind. Only the
    // Began phase counts, otherwise one tap would skip several pieces.
    m_quadTouch = blackQuad->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) {
        if (m_listening && e.getTouch(blackQuad.get(), rt::TouchPhase::Began)) nextDialog();
    });

    container = rt::Container::create();
    container->setName("eventBox");
    addChild(container);
    charBG = part(atlas, "char_name_bg", 208, 155, 0.7f, 0.7f);
    charBG->setName("charBG");
    container->addChild(charBG);
    charName = part(atlas, "char_name", 208, 204, 0.7f, 0.7f);
    charName->setName("charName");
    container->addChild(charName);
    charText = cTextField::create(200, 50, "Willy", "brady", 25, 0xFFFFFF);
    charText->setName("charText");
    charText->setPivot(100, 25);
    charText->setPosition(208, 212);
    charText->setTouchable(false);
    charText->setVisible(false);
    container->addChild(charText);
    // The negative x scale mirrors the box; animateTalk must tween back to the same pair of
    // scales.
    textBox = part(atlas, "textbox", -80, -10, -1.1f, 1.1f);
    textBox->setName("textBox");
    container->addChild(textBox);
    // Uses the unscaled image size times 1.1, which stays positive despite the mirroring. An image
    // 300 wide gives 330, and text 300 wide; the lower limit of 1 covers the empty texture.
    const float boxW = textBox->imageWidth() * 1.1f, boxH = textBox->imageHeight() * 1.1f;
    text = cTextField::create(std::max(1.0f, boxW - 30), std::max(1.0f, boxH - 30), "", "amble", 17, 0xFFFFFF);
    text->setName("eventText");
    text->setPivot(text->width() / 2, text->height() / 2);
    text->setPosition(-80, -18);
    text->setHAlign(rt::HAlign::Center);
    text->setVAlign(rt::VAlign::Center);
    text->setTouchable(false);
    text->setVisible(false);
    container->addChild(text);
    noteText =
        cTextField::create(std::max(1.0f, boxW - 25), 60, LanguageClass::Loc("event_notif"), "amble", 20, 0xFFFFFF);
    noteText->setName("noteText");
    noteText->setPivot(noteText->width() / 2, 30);
    noteText->setPosition(-80, 90);
    noteText->setHAlign(rt::HAlign::Center);
    noteText->setTouchable(false);
    noteText->setVisible(false);
    noteText->setAlpha(0);
    container->addChild(noteText);
    // Not tied to m_listening: the shared skeleton clock is also advanced from here while no story
    // is showing.
    m_frames = textBox->addEventListener(rt::EventType::EnterFrame, [this](rt::Event&) { updateAnim(); });

    if (auto* harness = rt::harness::Harness::current())
        harness->setStateSection("EventManager", [this] { return stateJson(); });
}

// Looks at the one story the profile waits for, never further ahead. Once the saved index equals
// the number of stories, the range check refuses every trigger.
bool EventManager::checkEvent(int id, std::string_view kind) {
    const int next = TPlayerData::state().currentEventID;
    if (next < 0 || next >= static_cast<int>(eventTriggerID.size())) return false;
    const auto i = static_cast<std::size_t>(next);
    if (id != eventTriggerID[i] || kind != eventType[i]) return false;
    showEvent(next);
    return true;
}

// Also serves to replace a story still on screen: the old one is torn down at once before the new
// one is laid out. An index out of range, or a call before init, does nothing.
void EventManager::showEvent(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_stories.size() || !container) return;
    currentEventID = index;
    currentTextCounter = 0;
    // Directly above the quest letter, wherever the layers stand now.
    if (rt::Container* root = parent()) {
        // Going to the top first takes this layer out from below the quest layer, so the index
        // read next is not shifted by its own move. Without a quest manager under the same parent
        // it simply stays on top.
        root->setChildIndex(this, root->numChildren() - 1);
        Global* g = Global::find();
        if (g && g->questManager && g->questManager->parent() == root)
            root->setChildIndex(this, root->getChildIndex(g->questManager.get()) + 1);
    }
    // A story closed less than kPopTime ago still has its final hide pending, which would
    // otherwise blank the new one. killPending does not cancel that call, hence the separate line.
    if (auto* tw = engine()) tw->killDelayedCallsTo(&m_hideCall);
    hideEvent(false);

    const Story& story = m_stories[static_cast<std::size_t>(index)];
    buildSpeaker(story.character);
    currentTextAr.clear();
    std::size_t from = 0;
    // The separator is a backslash followed by the letter n, two characters in the file and not a
    // line break, so the search resumes 2 further on. Two separators give three pieces; text
    // without any gives one, so front() below has an element.
    for (std::size_t at = story.text.find("\\n"); at != std::string::npos; at = story.text.find("\\n", from)) {
        currentTextAr.push_back(story.text.substr(from, at - from));
        from = at + 2;
    }
    currentTextAr.push_back(story.text.substr(from));
    noteText->setText(LanguageClass::Loc("event_notif"));
    std::string first = currentTextAr.front();
    replaceFirst(first, "(player)", TPlayerData::state().playerName);
    text->setText(first);

    if (avaArmature) {
        // Inserted at the index of the name plate, which puts the speaker behind the plate but in
        // front of charBG.
        container->addChildAt(avaArmature, container->getChildIndex(charName.get()));
        avaArmature->setVisible(true);
    }
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(charBG.get()), static_cast<rt::DisplayObject*>(charName.get()),
          static_cast<rt::DisplayObject*>(charText.get()), static_cast<rt::DisplayObject*>(textBox.get()),
          static_cast<rt::DisplayObject*>(text.get()), static_cast<rt::DisplayObject*>(noteText.get()),
          static_cast<rt::DisplayObject*>(blackQuad.get())})
        o->setVisible(true);
    m_listening = true;
    // With "prev" the name plate keeps the name from the story before.
    if (story.character != "prev") charText->setText(story.character);

    // The box pops open first with its text box still at scale 0; animateTalk runs once that pop
    // ends and scales the text box and text up in turn. It also sets the text again, this time
    // with the laugh marker removed.
    container->setPosition(540, 200);
    container->setScale(0);
    textBox->setScale(0);
    text->setScale(0);
    auto* tw = engine();
    if (!tw) return;
    tw->to(container, kPopTime, rt::TweenVars().prop("scale", 1).ease(rt::Ease::backOut));
    tw->delayedCall(
        kPopTime, [this] { animateTalk(); }, &m_talkCall);
    tw->delayedCall(
        kNotifDelay, [this] { tweenNotif(); }, &m_notifCall);
}

// Skeleton and atlas are handed to the factory once and found there by name for later stories. If
// something is missing avaArmature stays null, and the story plays without a figure.
void EventManager::buildSpeaker(const std::string& character) {
    Global* g = Global::find();
    if (!g || !g->factory || !g->permanentAssetManager) return;
    const Speaker& s = speakerOf(character);
    rt::AssetStore& store = *g->permanentAssetManager;
    if (!g->factory->skeletonData(s.skeleton))
        if (auto xml = store.getXml(s.skeleton))
            if (auto data = rt::SkeletonData::parse(xml->root()))
                g->factory->addSkeletonData(std::make_shared<const rt::SkeletonData>(std::move(*data)), s.skeleton);
    if (!g->factory->textureAtlas(s.atlasName))
        if (auto atlas = store.getTextureAtlas(s.atlasKey)) g->factory->addTextureAtlas(atlas, s.atlasName);
    avaArmature = g->factory->buildArmature(s.armature, s.skeleton, s.atlasName);
    if (!avaArmature) return;
    avaArmature->setName("eventSpeaker");
    avaArmature->setPosition(s.x, s.y);
    avaArmature->setTouchable(false);
    avaArmature->play("idle");
    // The armature moves only while it is on the factory's clock; freeSpeaker has to take it off
    // again.
    g->factory->clock().add(avaArmature);
}

// With three pieces the counter stands at 0, 1 and 2, and the tap that makes it 3 closes the
// story. Progress is stored only then, so a story broken off earlier is still the one waited for.
void EventManager::nextDialog() {
    ++currentTextCounter;
    if (currentTextCounter == static_cast<int>(currentTextAr.size())) {
        if (Global* g = Global::find(); g && g->tutorialManager) g->tutorialManager->triggerTutorial("event_end");
        currentTextCounter = -1;
        ++currentEventID;
        TPlayerData::state().currentEventID = currentEventID;
        TPlayerData::saveVariable("currentEventID");
        hideEvent(true);
    } else {
        animateTalk();
    }
}

// Shows the piece at currentTextCounter and lets the speaker talk for as long as its length
// suggests. The range check also covers the -1 set after the last piece.
void EventManager::animateTalk() {
    if (currentTextCounter < 0 || static_cast<std::size_t>(currentTextCounter) >= currentTextAr.size()) return;
    std::string piece = currentTextAr[static_cast<std::size_t>(currentTextCounter)];
    // Looked up before the marker is cut out below, since afterwards nothing in the text tells
    // that a laugh is due.
    const bool laugh = piece.find("*laugh*") != std::string::npos;
    replaceFirst(piece, "(player)", TPlayerData::state().playerName);
    replaceFirst(piece, "*laugh*", "");
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    text->setText(piece);
    auto* tw = engine();
    if (!tw) return;
    textBox->setScale(0);
    text->setScale(0);
    tw->to(textBox, kPopTime, rt::TweenVars().prop("scaleX", -1.1f).prop("scaleY", 1.1f).ease(rt::Ease::backOut));
    tw->to(text, kPopTime, rt::TweenVars().prop("scale", 1).ease(rt::Ease::backOut));
    if (!avaArmature) return;
    // Counted after the name is filled in and the marker removed: 80 characters talk for 2
    // seconds. With a laugh, "ketawa" then starts at 2 and "idle" at 3.75 seconds.
    const double talk = static_cast<double>(characters(piece)) / kCharactersPerSecond;
    const bool willy = currentEventID >= 0 && static_cast<std::size_t>(currentEventID) < m_stories.size() &&
                       m_stories[static_cast<std::size_t>(currentEventID)].character == "Willy";
    avaArmature->play(willy ? "bicara 1" : "bicara");
    // A quick tap leaves the previous piece's calls pending; they would send the speaker to idle
    // in the middle of the new piece.
    tw->killDelayedCallsTo(&m_animCall);
    // The delayed calls hold the armature weakly, so they neither keep a freed speaker alive nor
    // play on a disposed one.
    std::weak_ptr<rt::Armature> weak = avaArmature;
    auto play = [weak](const char* name) {
        return [weak, name] {
            if (auto a = weak.lock(); a && !a->disposed()) a->play(name);
        };
    };
    if (laugh) {
        tw->delayedCall(talk, play("ketawa"), &m_animCall);
        tw->delayedCall(talk + kLaughTime, play("idle"), &m_animCall);
    } else {
        tw->delayedCall(talk, play("idle"), &m_animCall);
    }
}

// Stops the pop, the pulsing note and the delayed start of both. The hide and animation calls are
// left out on purpose of their own owners: showEvent and onDispose cancel the first, freeSpeaker
// the second.
void EventManager::killPending() {
    auto* tw = engine();
    if (!tw) return;
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(container.get()), static_cast<rt::DisplayObject*>(textBox.get()),
          static_cast<rt::DisplayObject*>(text.get()), static_cast<rt::DisplayObject*>(noteText.get())})
        if (o) tw->killTweensOf(o);
    tw->killDelayedCallsTo(&m_notifCall);
    tw->killDelayedCallsTo(&m_talkCall);
}

// Animated, it shrinks the box and calls itself again without animation after kPopTime to do the
// real clearing. Without an engine it clears at once. Either way the story counts as over from the
// first call.
void EventManager::hideEvent(bool animated) {
    // The dimmer stays and keeps swallowing taps while the box shrinks; it no longer reacts.
    m_listening = false;
    killPending();
    auto* tw = engine();
    if (animated && tw && container) {
        tw->to(container, kPopTime, rt::TweenVars().prop("scale", 0).ease(rt::Ease::backIn));
        tw->delayedCall(
            kPopTime, [this] { hideEvent(false); }, &m_hideCall);
        return;
    }
    freeSpeaker();
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(textBox.get()), static_cast<rt::DisplayObject*>(text.get()),
          static_cast<rt::DisplayObject*>(noteText.get()), static_cast<rt::DisplayObject*>(blackQuad.get()),
          static_cast<rt::DisplayObject*>(charBG.get()), static_cast<rt::DisplayObject*>(charName.get()),
          static_cast<rt::DisplayObject*>(charText.get())})
        if (o) o->setVisible(false);
    if (noteText) noteText->setAlpha(0);
}

// The pending animation calls go first, then the clock entry, then the display, so nothing drives
// the armature once it is disposed.
void EventManager::freeSpeaker() {
    if (auto* tw = engine()) tw->killDelayedCallsTo(&m_animCall);
    if (!avaArmature) return;
    if (Global* g = Global::find(); g && g->factory) g->factory->clock().remove(avaArmature.get());
    avaArmature->removeFromParent(true);
    avaArmature.reset();
}

void EventManager::tweenNotif() {
    auto* tw = engine();
    if (!tw || !noteText) return;
    std::weak_ptr<cTextField> weak = noteText;
    // One second in, one second out, then again from the start as long as the story listens. The
    // expiry of the text is tested before m_listening, so the object is not read once its text is
    // gone.
    tw->to(noteText, 1, rt::TweenVars().prop("alpha", 1).ease(rt::Ease::sineOut).onComplete([this, weak] {
        auto* e = engine();
        if (!e || weak.expired() || !m_listening) return;
        e->to(noteText, 1, rt::TweenVars().prop("alpha", 0).ease(rt::Ease::sineIn).onComplete([this] {
            if (m_listening) tweenNotif();
        }));
    }));
}

void EventManager::updateAnim() {
    Global* g = Global::find();
    rt::TweenEngine* e = engine();
    if (!g || !g->factory || !e) return;
    // Whoever ticks first in a frame advances the clock; the other finds no time passed.
    const double now = e->time();
    // A negative factoryClockTime means no base yet: the first call only records the time. After
    // 10.00, a call at 10.02 advances the clock by 0.02.
    if (g->factoryClockTime >= 0 && now > g->factoryClockTime) g->factory->clock().advance(now - g->factoryClockTime);
    g->factoryClockTime = now;
}

// The handlers and delayed calls hold a bare pointer to this object, so they are cut before the
// children are disposed.
void EventManager::onDispose() {
    m_quadTouch.disconnect();
    m_frames.disconnect();
    m_listening = false;
    killPending();
    if (auto* tw = engine()) tw->killDelayedCallsTo(&m_hideCall);
    freeSpeaker();
    rt::Container::onDispose();
}

// While the box shrinks "showing" is already false though "speaker" and the dimmer are still
// reported. Missing objects give null, and without a parent both layer indices are -1.
rt::Json EventManager::stateJson() const {
    rt::Json j = rt::Json::object();
    j.set("showing", m_listening);
    j.set("storyIndex", currentEventID);
    j.set("currentTextCounter", currentTextCounter);
    j.set("text", text ? rt::Json(text->text()) : rt::Json());
    j.set("name", charText ? rt::Json(charText->text()) : rt::Json());
    j.set("speaker", avaArmature ? rt::Json(avaArmature->currentAnimation()) : rt::Json());
    j.set("dimmerVisible", blackQuad && blackQuad->visible());
    j.set("dimmerAlpha", blackQuad ? static_cast<double>(blackQuad->alpha()) : 0.0);
    rt::Json box = rt::Json::object();
    if (container) {
        box.set("x", static_cast<double>(container->x()));
        box.set("y", static_cast<double>(container->y()));
        box.set("scale", static_cast<double>(container->scaleX()));
    }
    j.set("box", box);
    int layer = -1, quest = -1;
    if (rt::Container* root = parent()) {
        layer = root->getChildIndex(this);
        if (Global* g = Global::find(); g && g->questManager) quest = root->getChildIndex(g->questManager.get());
    }
    j.set("layerIndex", layer);
    j.set("questLayerIndex", quest);
    return j;
}

}  // namespace game
