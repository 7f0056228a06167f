/*
 * Runs the map's quests: unlocks them from the quest table, counts progress, marks them complete,
 * pays or skips them, and draws the portrait column and the letter. Progress lives in the player
 * profile, while activeQuest and activeQuestTask are parallel lists that checkQuestUnlock rebuilds
 * from it. The widgets sit in a View that exists from init to kill, and the model methods also
 * work without one. A tap goes through onButtonClick to showWindow, then to accept, collectReward
 * or skipQuest, and hideWindow rolls the letter up again.
 */
#include "game/managers/QuestManager.h"

#include "game/Achievement.h"
#include "game/DebugProfiles.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/TSettings.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/EventManager.h"
#include "game/managers/QuestLetterRules.h"
#include "game/managers/QuestRules.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowClass.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/core/Log.h"
#include "runtime/core/Strings.h"
#include "runtime/display/Quad.h"
#include "runtime/platform/OpenUrl.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <array>
#include <cmath>

namespace game {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kButtonScaleX = 0.7f, kButtonScaleY = 0.8f;
constexpr float kMainRunningX = 440, kMainCompleteX = 512, kButtonY = 540, kSkipX = 590;
constexpr const char* kNotEnoughGems = "windows.AllScreen::WNotEnoughGems";

rt::TweenEngine* engine() { return rt::TweenEngine::find(); }

TutorialManager* tutorial() {
    auto* g = Global::find();
    return g ? g->tutorialManager.get() : nullptr;
}

// Without a tutorial manager each press is let through; with one, it decides by the button's id.
bool admitted(const std::string& id) {
    TutorialManager* t = tutorial();
    return !t || t->canClickThisButton(id);
}

void report(const std::string& action) {
    if (TutorialManager* t = tutorial()) t->triggerTutorial(action);
}

void playSound(const std::string& name) {
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX(name);
}

// A null texture leaves the pivot as it was, so a widget whose picture is missing can still be
// placed.
void centre(rt::DisplayObject& o, const rt::TexturePtr& t) {
    if (t) o.setPivot(t->width() / 2, t->height() / 2);
}

rt::TexturePtr texture(const std::shared_ptr<rt::TextureAtlas>& atlas, const std::string& name) {
    return atlas ? atlas->getTexture(name) : nullptr;
}

// A missing picture shows nothing instead of stopping the map.
rt::TexturePtr orEmpty(rt::TexturePtr t) { return t ? t : TGlobalClass::EMPTY_TEXTURE(); }

std::shared_ptr<rt::TextureAtlas> windowAtlas() {
    auto* g = Global::find();
    return g && g->windowManager ? g->windowManager->windowAtlas : nullptr;
}

// One edge of the letter's clip band (its y or its height) moving to a value, beside the other.
rt::TweenVars clipTo(rt::Container* mask, float rt::Rect::*field, float to) {
    // Reads the clip rectangle afresh at each step and writes back one field, so a y tween and a
    // height tween can run on the same mask without undoing each other. The mask is held as a raw
    // pointer; disposeView kills these tweens before the View lets go of it.
    return rt::TweenVars()
        .prop([mask, field] { return mask->clipRect() ? (*mask->clipRect()).*field : 0.0f; },
              [mask, field](float value) {
                  rt::Rect r = mask->clipRect().value_or(rt::Rect{});
                  r.*field = value;
                  mask->setClipRect(r);
              },
              to)
        .overlap();
}

// x and y have separate targets because the letter's buttons rest at 0.7 by 0.8, not at one
// uniform scale. The button is a raw pointer, so it should also be the tween's target, which
// disposeView stops.
rt::TweenVars baseScaleTo(cButton* b, float x, float y) {
    return rt::TweenVars()
        .prop([b] { return b->baseScaleX(); }, [b](float s) { b->setBaseScaleX(s); }, x)
        .prop([b] { return b->baseScaleY(); }, [b](float s) { b->setBaseScaleY(s); }, y);
}

int stateOf(int position) {
    // A position outside the saved list reads as 0 instead of past its end.
    const auto& s = TPlayerData::state().questState;
    return position >= 0 && static_cast<std::size_t>(position) < s.size() ? s[static_cast<std::size_t>(position)] : 0;
}

// Saves questState with each change, so a caller has to save only the other fields it touches.
void setState(int position, int value) {
    TGlobalClass::countAt(TPlayerData::state().questState, position) = value;
    TPlayerData::saveVariable(&TPlayerData::State::questState);
}

bool onTheMap() { return Screens::currentSceneID == ScreenId::LEVELSCREEN_ID; }

}  // namespace

// What lives for one visit to the map. The column arrays are indexed by row on the screen, not by
// quest: row r shows activeQuest[questFirstIndex + r].
struct QuestManager::View {
    MapSide side;
    std::array<cButtonPtr, kRows> questImage;
    std::array<cImagePtr, kRows> questFrame, questAva, frameEdit;
    std::array<cTextFieldPtr, kRows> questText;
    std::array<std::string, kRows> portraitKeys;
    // Lets a row's pulse go on: pulse sets it, updateQuestDisplay clears it, and a repeat that
    // finds it cleared does nothing.
    std::array<bool, kRows> pulsing{};
    cButtonPtr questArrowUp, questArrowDown;

    std::shared_ptr<rt::Container> windowContainer, scrollMask;
    cImagePtr window, leftScroll, rightScroll;
    cTextFieldPtr title, descriptionText, taskTitleText, rewardText, questRewardText;
    std::array<cTextFieldPtr, 3> taskText;
    cButtonPtr button, skipBtn, closeButton;
    // The drawn size of the letter picture, scale included; text widths and the rolled-up clip
    // band are derived from it.
    float letterW = 600, letterH = 400;
    bool busy = false;  // a reward or skip text is rising
    std::vector<rt::Connection> links;
    // Delayed calls made for this visit check it (the view may be gone when they run).
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    // The targets whose tweens and delayed calls disposeView stops. A widget that is given a tween
    // has to be listed here, or the tween can outlive the visit.
    std::vector<rt::DisplayObject*> tweened() const {
        std::vector<rt::DisplayObject*> all;
        for (const auto& b : questImage) all.push_back(b.get());
        for (auto* o : std::initializer_list<rt::DisplayObject*>{
                 questArrowUp.get(), questArrowDown.get(), scrollMask.get(), leftScroll.get(), rightScroll.get(),
                 title.get(), descriptionText.get(), taskTitleText.get(), rewardText.get(), questRewardText.get(),
                 button.get(), skipBtn.get(), closeButton.get()})
            all.push_back(o);
        for (const auto& t : taskText) all.push_back(t.get());
        return all;
    }
};

std::shared_ptr<QuestManager> QuestManager::create() {
    auto q = std::shared_ptr<QuestManager>(new QuestManager());
    q->setName("questManager");
    // Every report of the level rules reaches the counters through the quests.
    std::weak_ptr<QuestManager> weak = q;
    // The hook stays in the global state after this manager is gone, so it holds only a weak
    // pointer and then does nothing.
    TGlobalClass::state().changeQuestCounter = [weak](int id, int amount, bool set) {
        if (auto m = weak.lock()) m->changeCounter(id, amount, set);
    };
    return q;
}

// Defined here because View is a complete type only in this file, and deleting it needs the full
// type.
QuestManager::~QuestManager() = default;

// Parsed once for each document: the table is rebuilt only when questXML points to another one,
// and is empty when there is none. Row pointers reach into it, so they must not be kept across a
// change of questXML.
const QuestTable& QuestManager::table() {
    if (m_tableOf != questXML) {
        m_tableOf = questXML;
        m_table = questXML ? QuestTable(questXML->root()) : QuestTable();
    }
    return m_table;
}

// --- the model ---

int QuestManager::questIdIsActive(int id) const { return QuestRules::questIdIsActive(activeQuestTask, id); }

int QuestManager::questActiveIdx(int id) const { return QuestRules::questActiveIdx(activeQuestTask, id); }

void QuestManager::changeCounter(int id, int amount, bool set) {
    // The rules may refuse an id, judged also by whether an active quest asks for it; nothing is
    // then written or checked.
    if (!QuestRules::counts(id, questIdIsActive(id))) return;
    // An id that is counted but not stored skips the profile's counters yet still leads to the
    // completion check, because doneMask is given the whole player state and not just the
    // counters.
    if (QuestRules::stored(id)) {
        QuestRules::apply(TPlayerData::state().questCount, id, amount, set);
        TPlayerData::saveVariable(&TPlayerData::State::questCount);
    }
    // Away from the map the check is left out. init runs it when the map opens, so a quest
    // finished inside a level turns complete there.
    if (onTheMap()) checkAllQuestsComplete();
}

// i is an index into activeQuest, not a position in the table. The result has bit k set when task
// k is done, so 5 means the first and third tasks; an index out of range gives 0.
int QuestManager::checkQuestComplete(int i) {
    if (i < 0 || i >= static_cast<int>(activeQuest.size()) || i >= static_cast<int>(activeQuestTask.size())) return 0;
    const int position = activeQuest[static_cast<std::size_t>(i)];
    const auto& pairs = activeQuestTask[static_cast<std::size_t>(i)];
    const int state = stateOf(position);
    const int mask = QuestRules::doneMask(pairs, state == QuestRules::COMPLETE, TPlayerData::state());
    // A quest given up or collected since the list was built stays as it is.
    if (state == QuestRules::ACTIVE && QuestRules::allDone(pairs, mask)) setState(position, QuestRules::COMPLETE);
    return mask;
}

void QuestManager::checkAllQuestsComplete() {
    for (int i = 0; i < static_cast<int>(activeQuest.size()); ++i) checkQuestComplete(i);
}

// Unlocks what the rules now allow, then rebuilds both active lists in table order and scrolls the
// column back to its top. An index into activeQuest taken before the call may name another quest
// afterwards, so read what you need through it first.
void QuestManager::checkQuestUnlock() {
    const QuestTable& t = table();
    TPlayerData::State& p = TPlayerData::state();
    const auto n = static_cast<std::size_t>(t.size());
    // A table longer than the saved list gets its extra quests as LOCKED. A longer saved list is
    // not cut; its surplus entries are just not listed.
    if (p.questState.size() < n) {
        p.questState.resize(n, QuestRules::LOCKED);
        TPlayerData::saveVariable(&TPlayerData::State::questState);
    }
    // With an empty table the active lists, the scroll position and the display stay as they were.
    if (p.questState.empty() || n == 0) return;
    QuestRules::UnlockContext c;
    // Points at the profile's own list, not a copy, so a quest unlocked early in the loop below is
    // already visible when later rows are tested. One that waits for a row further down needs
    // another call.
    c.states = &p.questState;
    c.storyLevel = p.currentLevelArcade;
    c.desktop = TGlobalClass::state().desktopVersion;
    c.platform = TSettings::platform;
    c.debugProfile = DebugProfiles::kind(p.playerName) == DebugProfiles::Kind::ShortWaits;
    // A profile with too few tutorial flags counts as not having seen the blueprint, instead of
    // being read past its end.
    c.blueprintShown = TutorialID::FIRST_BLUEPRINT < static_cast<int>(p.tutorialShowed.size()) &&
                       p.tutorialShowed[static_cast<std::size_t>(TutorialID::FIRST_BLUEPRINT)];
    bool changed = false;
    for (int pos = 0; pos < t.size(); ++pos)
        if (p.questState[static_cast<std::size_t>(pos)] == QuestRules::LOCKED && QuestRules::unlocks(t, pos, c)) {
            p.questState[static_cast<std::size_t>(pos)] = QuestRules::ACTIVE;
            changed = true;
        }
    if (changed) TPlayerData::saveVariable(&TPlayerData::State::questState);
    // Both lists grow together, so entry i of one belongs to entry i of the other. The pairs are
    // flat: 5, 3, 8, 1 means 3 of id 5 and 1 of id 8.
    activeQuest.clear();
    activeQuestTask.clear();
    for (int pos = 0; pos < t.size(); ++pos) {
        const int s = p.questState[static_cast<std::size_t>(pos)];
        if (s != QuestRules::ACTIVE && s != QuestRules::COMPLETE) continue;
        activeQuest.push_back(pos);
        activeQuestTask.push_back(t.row(pos)->taskPairs());
    }
    questFirstIndex = 0;
    // Without a View only the lists change, and init draws them later.
    if (m_view) updateQuestDisplay();
}

// More than a question: it first unlocks and completes quests, saves those changes and resets the
// column's scroll. It needs no View.
bool QuestManager::aQuestNotCollected() {
    checkQuestUnlock();
    checkAllQuestsComplete();
    for (int s : TPlayerData::state().questState)
        if (s == QuestRules::COMPLETE) return true;
    return false;
}

// --- the column ---

void QuestManager::init(MapSide side) {
    // A second init without a kill first drops the old widgets, listeners and tweens; otherwise
    // the old portraits would stay on the screen under the new ones.
    disposeView();
    m_view = std::make_unique<View>();
    View& v = *m_view;
    v.side = std::move(side);
    Global& g = Global::getInstance();
    const auto& atlas = v.side.atlas;
    const auto win = windowAtlas();
    auto bg = texture(atlas, "charBG"), frame = texture(atlas, "char_frame"), edge = texture(atlas, "frame_edit"),
         ava = texture(atlas, "char_9");
    // Without the background picture 88 is taken as its size, so the frame, face and label keep
    // their places relative to each other.
    const float bw = bg ? bg->width() : 88, bh = bg ? bg->height() : 88;
    // idx is read at the tap, not when the listener is made, because the main button's idx changes
    // between accepting and collecting while the letter is in use.
    auto onTap = [this](cButton* b) {
        return b->addEventListener(rt::EventType::Triggered, [this, b](rt::Event&) { onButtonClick(b->idx); });
    };
    for (int r = 0; r < kRows; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        auto portrait = cButton::create(orEmpty(bg));
        portrait->setName("questImage_" + std::to_string(r));
        // The row number as text is the id that onButtonClick turns back into a quest index.
        portrait->idx = std::to_string(r);
        centre(*portrait, bg);
        // Rows lie 90 apart, with centres at 148, 238, 328 and so on.
        portrait->setPosition(kColumnX, 148 + 90.0f * r);
        portrait->setVisible(false);
        auto f = cImage::create(orEmpty(frame));
        centre(*f, frame);
        f->setPosition(bw / 2, bh / 2);
        f->setTouchable(false);
        auto a = cImage::create(orEmpty(ava));
        a->setName("questAva_" + std::to_string(r));
        centre(*a, ava);
        a->setPosition(bw / 2, 28);
        a->setScale(0.95f);
        a->setTouchable(false);
        auto e = cImage::create(orEmpty(edge));
        e->setName("frameEdit_" + std::to_string(r));
        centre(*e, edge);
        e->setPosition(39.5f, 64);
        e->setTouchable(false);
        auto label = cTextField::create(100, 50, "", "brady", 20, 0xFFFFFF);
        label->setName("questText_" + std::to_string(r));
        label->setWordWrap(false);
        label->setVAlign(rt::VAlign::Top);
        label->setAutoScale(true);
        label->setPivot(50, 25);
        label->setPosition(bw / 2, bh / 2 + 35);
        label->setTouchable(false);
        // Added from back to front: the face, the frame over it, the edge that shows the quest's
        // state, then the label on top.
        portrait->addChild(a);
        portrait->addChild(f);
        portrait->addChild(e);
        portrait->addChild(label);
        v.links.push_back(onTap(portrait.get()));
        g._gameS->addChild(portrait);
        v.questImage[ri] = portrait;
        v.questFrame[ri] = f;
        v.questAva[ri] = a;
        v.frameEdit[ri] = e;
        v.questText[ri] = label;
        v.portraitKeys[ri] = "char_9";
    }
    auto arrowTex = texture(win, "arrow");
    // One arrow picture serves both directions, turned a quarter one way or the other.
    auto makeArrow = [&](std::string_view id, float y, float rotation) {
        auto b = cButton::create(orEmpty(arrowTex));
        b->setName(id == UP_BUTTON ? "questArrowUp" : "questArrowDown");
        b->idx = std::string(id);
        centre(*b, arrowTex);
        b->setPosition(kColumnX, y);
        b->setRotation(rotation);
        b->setBaseScale(0.75f);
        b->setVisible(false);
        v.links.push_back(onTap(b.get()));
        g._gameS->addChild(b);
        return b;
    };
    v.questArrowUp = makeArrow(UP_BUTTON, 71, kPi / 2);
    v.questArrowDown = makeArrow(DOWN_BUTTON, 570, -kPi / 2);

    // The letter: a rolled-up band of the letter picture between two rollers.
    v.windowContainer = rt::Container::create();
    v.windowContainer->setName("questLetter");
    v.windowContainer->setVisible(false);
    addChild(v.windowContainer);
    v.scrollMask = rt::Container::create();
    v.scrollMask->setName("questScrollMask");
    v.scrollMask->setTouchable(false);
    v.windowContainer->addChild(v.scrollMask);
    auto letter = v.side.letter;
    v.window = cImage::create(orEmpty(letter));
    v.window->setName("questWindow");
    centre(*v.window, letter);
    v.window->setScaleX(1.05f);
    v.window->setScaleY(1.2f);
    v.window->setPosition(512, 300);
    v.window->setTouchable(false);
    v.scrollMask->addChild(v.window);
    // Measured with the same factors as the picture's scale above; without a picture 600 by 400
    // gives 630 by 480. Change both places together.
    v.letterW = (letter ? letter->width() : 600) * 1.05f;
    v.letterH = (letter ? letter->height() : 400) * 1.2f;
    // The rolled-up band: with a height of 480 it starts at 240 - 80 = 160 and is 90 high, a strip
    // near the middle. hideWindow tweens back to the same y and height, and the two must agree or
    // the second opening starts from another band than the first.
    v.scrollMask->setClipRect(rt::Rect{0, v.letterH / 2 - 80, v.letterW * 2, 90});
    auto roller = texture(win, "scroll");
    v.leftScroll = cImage::create(orEmpty(roller));
    v.rightScroll = cImage::create(orEmpty(roller));
    for (auto* s : {v.leftScroll.get(), v.rightScroll.get()}) {
        centre(*s, roller);
        s->setTouchable(false);
        s->setVisible(false);
        v.windowContainer->addChild(s->shared_from_this());
    }
    v.leftScroll->setName("questUpperRoller");
    v.rightScroll->setName("questLowerRoller");
    v.leftScroll->setPosition(512, 280);
    v.rightScroll->setPosition(512, 350);
    // Flipped upside down, so one roller picture serves for both ends.
    v.rightScroll->setScaleY(-1);

    auto text = [&](const char* name, float w, float h, const char* font, float size, std::uint32_t color, float x,
                    float y, float alpha) {
        auto t = cTextField::create(w, h, "", font, size, color);
        t->setName(name);
        // The pivot is the middle of the box, so the x and y given to each text are its centre:
        // 512 keeps the lines on one axis whatever their widths.
        t->setPivot(w / 2, h / 2);
        t->setPosition(x, y);
        t->setAlpha(alpha);
        t->setTouchable(false);
        v.windowContainer->addChild(t);
        return t;
    };
    v.title = text("questTitle", 600, 100, "brady", 40, 0xFFFF00, 512, 65, 0);
    v.descriptionText = text("questDescription", v.letterW - 40, 150, "Pristina", 23, 0xFFFFFF, 512, 175, 0);
    // Starts at alpha 1, unlike the texts around it, because showWindow has no fade for it; the
    // hidden container covers it until the letter opens.
    v.taskTitleText = text("questTaskTitle", v.letterW - 35, 35, "Pristina", 23, 0xFFFFFF, 512, 270, 1);
    v.taskTitleText->setText("Tasks:");
    // The third task line is centred at 330 + 120 = 450 on the desktop and at 330 + 70 = 400
    // elsewhere.
    const float step = TGlobalClass::state().desktopVersion ? 60 : 35;
    for (int k = 0; k < 3; ++k) {
        const std::string name = "questTask_" + std::to_string(k);
        auto t = text(name.c_str(), v.letterW - 35, 100, "Pristina", 23, 0xFFFFFF, 512, 330 + step * k, 0);
        t->setVAlign(rt::VAlign::Top);
        v.taskText[static_cast<std::size_t>(k)] = t;
    }
    v.rewardText = text("questReward", v.letterW - 35, 70, "Pristina", 28, 0xFFFFFF, 512, 465, 0);
    // Serves both the paid reward and the price of a skip: floatText moves it to the button
    // concerned, and busy keeps a second text from starting while one is rising.
    v.questRewardText = text("questRewardText", 250, 50, "bradyedit", 32, 0xFFFFFF, 512, 540, 1);
    v.questRewardText->setVisible(false);

    auto makeButton = [&](const char* tex, const std::string& caption, const char* font, std::string_view id,
                          const char* name, float x, float y) {
        auto t = texture(win, tex);
        auto b = cButton::create(orEmpty(t), caption, font, 28, 0xFFFFFF);
        b->setName(name);
        b->idx = std::string(id);
        centre(*b, t);
        b->setPosition(x, y);
        // Hidden until the letter has unrolled, so no press can land on a half-open one.
        b->setVisible(false);
        v.links.push_back(onTap(b.get()));
        v.windowContainer->addChild(b);
        return b;
    };
    v.button = makeButton("blue_button", "OK!", "brady", ACCEPT_BUTTON, "questButton", kMainRunningX, kButtonY);
    v.skipBtn = makeButton("red_button", "Skip 2 ~", "bradyedit", SKIP_BUTTON, "questSkip", kSkipX, kButtonY);
    for (auto* b : {v.button.get(), v.skipBtn.get()}) {
        b->setBaseScaleX(kButtonScaleX);
        b->setBaseScaleY(kButtonScaleY);
    }
    v.closeButton = makeButton("close_button", "", "brady", CLOSE_BUTTON, "questClose", 700, 45);

    // The order matters: unlocking builds the lists that the completion check walks, and that
    // check changes states without redrawing, so the drawing comes last.
    checkQuestUnlock();
    checkAllQuestsComplete();
    updateQuestDisplay();
}

// Redraws each row from activeQuest and questFirstIndex. Call it after a change to either of them
// or to a quest's state; changeCounter does not do so itself.
void QuestManager::updateQuestDisplay() {
    if (!m_view) return;
    View& v = *m_view;
    auto* tw = engine();
    // A row may be about to show another quest, so its pulse is stopped first. The scale is put
    // back to 1 because a tween killed midway would leave the portrait enlarged.
    for (auto& b : v.questImage) {
        if (tw) {
            tw->killTweensOf(b);
            tw->killDelayedCallsTo(b.get());
        }
        b->setBaseScale(1);
    }
    v.pulsing.fill(false);
    const int count = static_cast<int>(activeQuest.size());
    v.questArrowUp->setVisible(questFirstIndex > 0);
    // Shown while at least one quest lies below the last row; with exactly kRows quests both
    // arrows stay hidden.
    v.questArrowDown->setVisible(questFirstIndex + kRows < count);
    const QuestTable& t = table();
    for (int r = 0; r < kRows; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        auto& portrait = v.questImage[ri];
        if (auto bg = texture(v.side.atlas, "charBG")) portrait->setTexture(bg, false);
        const int i = questFirstIndex + r;
        // A row beyond the end of the list, or one whose quest the table does not have, gets no
        // data and is hidden below.
        const QuestTable::Row* row = i >= 0 && i < count ? t.row(activeQuest[static_cast<std::size_t>(i)]) : nullptr;
        if (!row) {
            portrait->setVisible(false);
            continue;
        }
        portrait->setVisible(true);
        v.questText[ri]->setText(row->name);
        // Only the map atlas's own portraits: a key it lacks shows the default one.
        std::string key = QuestLetterRules::portraitKey(row->character);
        auto ava = texture(v.side.atlas, key);
        if (!ava) {
            rt::Log::warning("quests: no portrait \"" + key + "\" for \"" + row->character + "\"");
            key = "char_9";
            ava = texture(v.side.atlas, key);
        }
        v.portraitKeys[ri] = key;
        if (ava) {
            v.questAva[ri]->setTexture(ava);
            centre(*v.questAva[ri], ava);
        }
        const bool complete = stateOf(activeQuest[static_cast<std::size_t>(i)]) == QuestRules::COMPLETE;
        if (auto edge = texture(v.side.atlas, complete ? "green_frame" : "frame_edit")) {
            v.frameEdit[ri]->setTexture(edge);
            centre(*v.frameEdit[ri], edge);
        }
        // The name carries the state: stateJson tells a complete quest by the "green_frame"
        // prefix, so the two places must stay in step.
        v.frameEdit[ri]->setName(complete ? "green_frame_" + std::to_string(r) : "frameEdit_" + std::to_string(r));
        if (complete) pulse(r);
    }
}

// Grows the portrait to 1.15 in 0.3 s, settles it in 0.7 s, waits 2 s and starts again, a round of
// 3 s. Each step tests the token before it uses this or the button: the manager owns the View and
// the View owns the token, so a live token means both still exist.
void QuestManager::pulse(int row) {
    View& v = *m_view;
    auto* tw = engine();
    if (!tw) return;
    const auto ri = static_cast<std::size_t>(row);
    v.pulsing[ri] = true;
    cButton* b = v.questImage[ri].get();
    std::weak_ptr<int> alive = v.alive;
    tw->to(v.questImage[ri], 0.3,
           baseScaleTo(b, 1.15f, 1.15f).ease(rt::Ease::backOut).onComplete([this, b, row, alive] {
               if (alive.expired()) return;
               rt::TweenEngine::current().to(
                   b->shared_from_this(), 0.7,
                   baseScaleTo(b, 1, 1).ease(rt::Ease::backOut).onComplete([this, b, row, alive] {
                       if (alive.expired()) return;
                       rt::TweenEngine::current().delayedCall(
                           2,
                           [this, row, alive] {
                               if (!alive.expired() && m_view && m_view->pulsing[static_cast<std::size_t>(row)])
                                   pulse(row);
                           },
                           b);
                   }));
           }));
}

rt::DisplayObject* QuestManager::columnLead() const { return m_view ? m_view->questImage[0].get() : nullptr; }

// The first portrait leads: whoever moves the object from columnLead calls this to copy its x to
// the other rows and both arrows. The heights are not touched.
void QuestManager::followColumn() {
    if (!m_view) return;
    const float x = m_view->questImage[0]->x();
    for (int r = 1; r < kRows; ++r) m_view->questImage[static_cast<std::size_t>(r)]->setX(x);
    m_view->questArrowUp->setX(x);
    m_view->questArrowDown->setX(x);
}

// --- the letter ---

bool QuestManager::letterOpen() const { return m_view && m_view->windowContainer->visible(); }

// idx is an index into activeQuest. The unrolling is only started here, and the texts are filled
// in the same call, so they are in place before the fades make them visible.
void QuestManager::showWindow(int idx) {
    if (!m_view || idx < 0 || idx >= static_cast<int>(activeQuest.size())) return;
    const QuestTable::Row* row = table().row(activeQuest[static_cast<std::size_t>(idx)]);
    if (!row) return;
    View& v = *m_view;
    auto* tw = engine();
    currentWindowIndex = idx;
    const int position = activeQuest[static_cast<std::size_t>(idx)];
    // Read before checkQuestComplete runs further down. A quest that turns complete in that call
    // still gets the running letter this time, and skipQuest then turns the button without a
    // charge.
    const bool complete = stateOf(position) == QuestRules::COMPLETE;

    v.windowContainer->setVisible(true);
    v.leftScroll->setVisible(true);
    v.rightScroll->setVisible(true);
    // skipQuest shrinks both buttons to 0 and leaves the skip button there, so each opening puts
    // their sizes back.
    v.skipBtn->setBaseScaleX(kButtonScaleX);
    v.skipBtn->setBaseScaleY(kButtonScaleY);
    v.button->setBaseScaleX(kButtonScaleX);
    v.button->setBaseScaleY(kButtonScaleY);
    if (auto* g = Global::find(); g && g->windowManager && g->windowManager->blackQuad())
        g->windowManager->blackQuad()->setVisible(true);
    playSound("map_open");

    if (tw) {
        std::weak_ptr<int> alive = v.alive;
        tw->to(v.leftScroll, 0.35, rt::TweenVars().prop("y", 65).ease(rt::Ease::sineOut));
        tw->to(v.rightScroll, 0.35, rt::TweenVars().prop("y", 530).ease(rt::Ease::sineOut));
        rt::Container* mask = v.scrollMask.get();
        // The band opens both ways: with a letter 480 high it goes from 160 to 250 at rest to -30
        // to 570, while the rollers travel to 65 and 530.
        tw->to(v.scrollMask, 0.5, clipTo(mask, &rt::Rect::y, -30));
        // The buttons appear only when the unrolling ends. The letterOpen test covers a letter
        // that was put away before then, whose buttons must not come back.
        tw->to(v.scrollMask, 0.5, clipTo(mask, &rt::Rect::height, 600).onComplete([this, alive, complete] {
            if (alive.expired() || !letterOpen()) return;
            m_view->closeButton->setVisible(true);
            m_view->button->setVisible(true);
            m_view->skipBtn->setVisible(!complete);
        }));
        auto fade = [tw](const cTextFieldPtr& t, double delay) {
            tw->to(t, 0.15, rt::TweenVars().prop("alpha", 1).delay(delay));
        };
        fade(v.title, 0.3);
        fade(v.descriptionText, 0.15);
        for (const auto& t : v.taskText) fade(t, 0.1);
        fade(v.rewardText, 0.2);
    }

    const std::string speaker = row->character;
    if (!complete) {
        v.title->setText(row->name);
        v.descriptionText->setText(QuestLetterRules::description(speaker, row->additionalText));
        const int task1 = activeQuestTask[static_cast<std::size_t>(idx)].empty()
                              ? -1
                              : activeQuestTask[static_cast<std::size_t>(idx)][0];
        const auto a = QuestLetterRules::acceptFor(task1, TPlayerData::state().princeChallengeIdx);
        // What a press does is decided by idx, so each branch sets idx and caption together.
        v.button->idx = std::string(ACCEPT_BUTTON);
        v.button->setText(a.captionKey == "OK" ? LanguageClass::Loc("OK") + "!" : LanguageClass::Loc(a.captionKey));
    } else {
        v.title->setText(LanguageClass::Loc("quest_completed"));
        v.descriptionText->setText(QuestLetterRules::description(speaker, row->completeText));
        v.button->idx = std::string(COLLECT_REWARD_BUTTON);
        v.button->setText(LanguageClass::Loc("Collect Reward"));
    }

    // Checked again now, since counters may have moved since the last check; bit k of the mask
    // marks line k as done.
    const int mask = checkQuestComplete(idx);
    const auto& pairs = activeQuestTask[static_cast<std::size_t>(idx)];
    const auto& counts = TPlayerData::state().questCount;
    for (int k = 0; k < 3; ++k) {
        const auto& task = row->tasks[static_cast<std::size_t>(k)];
        auto& line = v.taskText[static_cast<std::size_t>(k)];
        // The first line is shown even without a text; the second and third are hidden when the
        // quest has fewer tasks.
        if (k > 0 && task.text.empty()) {
            line->setVisible(false);
            continue;
        }
        line->setVisible(true);
        // The pair of task k starts at 2k: for k = 1 the id is pairs[2] and the target pairs[3].
        // When the pair is missing the id is -1, which turns the progress text off.
        const auto pk = static_cast<std::size_t>(k) * 2;
        const int id = pk + 1 < pairs.size() ? pairs[pk] : -1;
        const int target = pk + 1 < pairs.size() ? pairs[pk + 1] : 0;
        const int counter =
            id >= 0 && static_cast<std::size_t>(id) < counts.size() ? counts[static_cast<std::size_t>(id)] : 0;
        const bool progress = id >= 0 && QuestLetterRules::showsProgress(complete, id, target);
        line->setText(QuestLetterRules::taskLine(k, task.text, (mask >> k) & 1, progress, counter));
    }
    v.rewardText->setText(QuestLetterRules::rewardLine(row->reward.kind, row->reward.value, complete));
    // collectReward disables the button and does not enable it again, so each opening does.
    v.button->setEnabled(true);
    // Alone, the main button sits on the letter's axis at 512; beside the skip button at 590 it
    // moves left to 440.
    v.button->setX(complete ? kMainCompleteX : kMainRunningX);
}

// The buttons go at once, so nothing can be pressed while the letter rolls up. hideComplete does
// the rest when the clip band has closed after 0.4 s, or immediately when there is no tween
// engine.
void QuestManager::hideWindow() {
    if (!m_view) return;
    View& v = *m_view;
    auto* tw = engine();
    v.button->setVisible(false);
    v.skipBtn->setVisible(false);
    v.closeButton->setVisible(false);
    if (!tw) {
        hideComplete();
        return;
    }
    std::weak_ptr<int> alive = v.alive;
    tw->to(v.leftScroll, 0.5, rt::TweenVars().prop("y", 250).ease(rt::Ease::sineOut));
    tw->to(v.rightScroll, 0.4, rt::TweenVars().prop("y", 330).ease(rt::Ease::sineOut));
    rt::Container* mask = v.scrollMask.get();
    tw->to(v.scrollMask, 0.4, clipTo(mask, &rt::Rect::y, v.letterH / 2 - 80).ease(rt::Ease::sineOut));
    tw->to(v.scrollMask, 0.4, clipTo(mask, &rt::Rect::height, 90).ease(rt::Ease::sineOut).onComplete([this, alive] {
        if (!alive.expired()) hideComplete();
    }));
    auto fade = [tw](const cTextFieldPtr& t, double delay) {
        tw->to(t, 0.1, rt::TweenVars().prop("alpha", 0).delay(delay));
    };
    fade(v.title, 0);
    fade(v.rewardText, 0);
    fade(v.descriptionText, 0.1);
    for (const auto& t : v.taskText) fade(t, 0.1);
    fade(v.taskTitleText, 0.2);
}

// Returns the letter to the state showWindow starts from: container hidden, texts at alpha 0, task
// title at 1.
void QuestManager::hideComplete() {
    if (!m_view) return;
    View& v = *m_view;
    // A fade still running would overwrite the alphas set below, so these are stopped first; the
    // task lines get the same in their loop.
    if (auto* tw = engine())
        for (auto* o :
             {static_cast<rt::DisplayObject*>(v.title.get()), static_cast<rt::DisplayObject*>(v.rewardText.get()),
              static_cast<rt::DisplayObject*>(v.descriptionText.get()),
              static_cast<rt::DisplayObject*>(v.taskTitleText.get())})
            tw->killTweensOf(o);
    v.windowContainer->setVisible(false);
    v.leftScroll->setVisible(false);
    v.rightScroll->setVisible(false);
    // The dark quad is shared with the window manager's windows, so it stays up while one of them
    // is active.
    if (auto* g = Global::find();
        g && g->windowManager && g->windowManager->blackQuad() && g->windowManager->currentActiveWindow().empty())
        g->windowManager->blackQuad()->setVisible(false);
    v.title->setAlpha(0);
    v.descriptionText->setAlpha(0);
    v.rewardText->setAlpha(0);
    for (const auto& t : v.taskText) {
        if (auto* tw = engine()) tw->killTweensOf(t);
        t->setAlpha(0);
    }
    // hideWindow fades the task title out but showWindow never fades it in, so without this it
    // would be missing from the next letter.
    v.taskTitleText->setAlpha(1);
    report("reward_collected");
    report("close_quest");
    if (v.side.tweenLocked)
        for (int s = 0; s < TGlobalClass::totalScenes; ++s) v.side.tweenLocked(s);
}

// Each tap on the column or the letter arrives here and is told apart by idx, once the tutorial
// has let it through. The letter's own buttons do nothing while busy is set, because the end of
// the rising text will itself close or change the letter.
void QuestManager::onButtonClick(const std::string& id) {
    if (!m_view || !admitted(id)) return;
    View& v = *m_view;
    if (id == UP_BUTTON) {
        if (questFirstIndex > 0) --questFirstIndex;
        updateQuestDisplay();
    } else if (id == DOWN_BUTTON) {
        // Moves by one quest and stops when the last one stands in the last row, so no empty row
        // is scrolled into view.
        if (questFirstIndex + kRows < static_cast<int>(activeQuest.size())) ++questFirstIndex;
        updateQuestDisplay();
    } else if (id == CLOSE_BUTTON) {
        if (!v.busy) hideWindow();
    } else if (id == ACCEPT_BUTTON) {
        if (!v.busy) accept();
    } else if (id == COLLECT_REWARD_BUTTON) {
        if (!v.busy) collectReward();
    } else if (id == SKIP_BUTTON) {
        if (!v.busy) skipQuest();
    } else if (id.size() == 1 && id[0] >= '0' && id[0] < '0' + kRows) {
        // While a letter is open the column does not answer, so currentWindowIndex keeps naming
        // the quest on show.
        if (letterOpen()) return;
        // Row "2" with questFirstIndex 3 opens activeQuest[5]. The id is a single digit, so this
        // works for at most ten rows.
        const int idx = questFirstIndex + (id[0] - '0');
        if (idx >= static_cast<int>(activeQuest.size())) return;
        report("click_quest");
        showWindow(idx);
        if (auto* g = Global::find(); g && g->eventManager)
            g->eventManager->checkEvent(activeQuest[static_cast<std::size_t>(idx)] + 1, EventManager::QUEST);
    }
}

// Asks acceptFor again with the same inputs as showWindow, so the action matches the caption on
// the button. Each kind ends with the letter rolling up.
void QuestManager::accept() {
    View& v = *m_view;
    const int idx = currentWindowIndex;
    if (idx < 0 || idx >= static_cast<int>(activeQuest.size())) {
        hideWindow();
        return;
    }
    const QuestTable::Row* row = table().row(activeQuest[static_cast<std::size_t>(idx)]);
    const auto& pairs = activeQuestTask[static_cast<std::size_t>(idx)];
    const int task1 = pairs.empty() ? -1 : pairs[0];
    const auto a = QuestLetterRules::acceptFor(task1, TPlayerData::state().princeChallengeIdx);
    using Kind = QuestLetterRules::Accept::Kind;
    switch (a.kind) {
        case Kind::HiddenObject:
        case Kind::Honey:
        case Kind::Match3:
        case Kind::Fireworks:
            if (v.side.play && row) v.side.play(a, row->name);
            break;
        case Kind::Rate: {
            // Only the store's own scheme, built from the deployment's package name.
            lastRateLink = QuestLetterRules::rateLink(TSettings::platform, TSettings::packageName);
            if (!lastRateLink.empty() && !rt::openUrl(lastRateLink))
                rt::Log::info("quests: the review page " + lastRateLink + " was not opened");
            // Counted whether or not a page was opened, so the task does not depend on a store
            // being there.
            changeCounter(QuestID::RATE_GAME);
            if (auto* tw = engine()) {
                std::weak_ptr<int> alive = v.alive;
                // changeCounter may have completed this quest but leaves the column as drawn, so a
                // redraw follows shortly. It is keyed to this manager, and disposeView cancels it.
                tw->delayedCall(
                    0.1,
                    [this, alive] {
                        if (!alive.expired()) updateQuestDisplay();
                    },
                    this);
            }
            break;
        }
        case Kind::Arrow:
            if (auto* tw = engine()) {
                // Not keyed to the column: the pointer hides even when the map ends before it would.
                const float x = a.arrowX, y = a.arrowY;
                const std::string dir(a.arrowDirection);
                // The arrow appears 1 s after the press and goes at 3 s, so it is up for 2 s. The
                // calls have no key and use neither the manager nor the View; position and
                // direction are copied into the lambda.
                tw->delayedCall(1, [x, y, dir] {
                    if (TutorialManager* t = tutorial(); t && onTheMap()) t->showArrow(x, y, dir);
                });
                tw->delayedCall(3, [] {
                    if (TutorialManager* t = tutorial()) t->hideArrow();
                });
            }
            break;
        case Kind::Close: break;
    }
    hideWindow();
}

void QuestManager::collectReward() {
    View& v = *m_view;
    const int idx = currentWindowIndex;
    if (idx < 0 || idx >= static_cast<int>(activeQuest.size())) return;
    const int position = activeQuest[static_cast<std::size_t>(idx)];
    const QuestTable::Row* row = table().row(position);
    // Only a quest in state COMPLETE is paid. With the change to COLLECTED below, made before the
    // payment, a second press cannot pay the same reward again.
    if (!row || stateOf(position) != QuestRules::COMPLETE) return;
    TPlayerData::State& p = TPlayerData::state();
    v.button->setEnabled(false);
    WrapperClass::LogEvent("completed quest " + row->name);
    setState(position, QuestRules::COLLECTED);
    playSound("quest_complete");
    // This refers into activeQuestTask, which checkQuestUnlock clears further down, so it must be
    // used before that call.
    const auto& pairs = activeQuestTask[static_cast<std::size_t>(idx)];
    if (!pairs.empty()) QuestRules::resetOnCollect(p.questCount, pairs[0]);

    const std::string kind = rt::toLower(row->reward.kind);
    QuestRules::payReward(kind, row->reward.amount, p);
    // The reward and the counter reset may touch several fields, so the whole profile is saved
    // once. A failed save is logged and play goes on with the values in memory.
    if (!TPlayerData::save()) rt::Log::error("quests: the profile was not saved");
    // Collecting may open further quests, and the collected one leaves the lists. From here on idx
    // may name another quest, so the rest works from row and kind.
    checkQuestUnlock();
    checkAllQuestsComplete();
    updateQuestDisplay();

    if (kind == "money") playSound("coin_found_" + std::to_string(TGlobalClass::CosmeticRange(1, 2)) + "_V2");
    // Set before floatText, which calls back at once when there is no tween engine; set
    // afterwards, it would stay true and block the letter's buttons.
    v.busy = true;
    std::weak_ptr<int> alive = v.alive;
    floatText(QuestLetterRules::collectedText(kind, row->reward.value), v.button->x(), v.button->y(), [this, alive] {
        if (alive.expired()) return;
        m_view->busy = false;
        hideWindow();
        report("collect_reward");
    });
    if (v.side.updateText) v.side.updateText();
    if (v.side.setUIvisible) v.side.setUIvisible();
}

// Sells the completion, not the reward: the letter stays open and its main button turns into
// "Collect Reward", so payment goes through collectReward alone.
void QuestManager::skipQuest() {
    View& v = *m_view;
    const int idx = currentWindowIndex;
    if (idx < 0 || idx >= static_cast<int>(activeQuest.size())) return;
    const int position = activeQuest[static_cast<std::size_t>(idx)];
    TPlayerData::State& p = TPlayerData::state();
    auto* tw = engine();
    std::weak_ptr<int> alive = v.alive;
    // Shrinks the main button to nothing, changes its id, caption and place while it cannot be
    // seen, and grows it again at the centre. The skip button shrinks along with it and is then
    // hidden.
    auto becomeCollect = [this, alive] {
        if (alive.expired() || !m_view) return;
        View& w = *m_view;
        auto* t = engine();
        if (!t) return;
        cButton* main = w.button.get();
        t->to(w.button, 0.5, baseScaleTo(main, 0, 0).onComplete([this, alive, main] {
            if (alive.expired()) return;
            main->idx = std::string(COLLECT_REWARD_BUTTON);
            main->setText(LanguageClass::Loc("Collect Reward"));
            main->setX(kMainCompleteX);
            rt::TweenEngine::current().to(main->shared_from_this(), 0.5,
                                          baseScaleTo(main, kButtonScaleX, kButtonScaleY));
        }));
        cButton* skip = w.skipBtn.get();
        t->to(w.skipBtn, 0.5, baseScaleTo(skip, 0, 0).onComplete([alive, skip] {
            if (!alive.expired()) skip->setVisible(false);
        }));
    };
    // A quest its letter already found complete costs nothing: the letter only turns.
    if (stateOf(position) == QuestRules::COMPLETE) {
        becomeCollect();
        return;
    }
    // With too few gems nothing is charged. The letter rolls up in 0.4 s and the gem window
    // follows at 0.5 s, so the two do not overlap; a kill in between cancels the window.
    if (p.totalGems < kSkipGems) {
        hideWindow();
        if (tw)
            tw->delayedCall(
                0.5,
                [] {
                    auto* g = Global::find();
                    const WindowClass* cls = WindowClass::find(kNotEnoughGems);
                    if (g && g->windowManager && cls) g->windowManager->showWindow(*cls);
                },
                this);
        return;
    }
    TGlobalClass::setTotalGems(kSkipGems, "-");
    // setState saves only questState, so the gems taken above need the save of their own that
    // follows.
    setState(position, QuestRules::COMPLETE);
    TPlayerData::saveVariable(&TPlayerData::State::totalGems);
    updateQuestDisplay();
    if (v.side.updateText) v.side.updateText();
    v.busy = true;
    // The price is written out in this text and in the skip button's caption, so both have to be
    // edited when kSkipGems changes.
    floatText("- 2 ~", v.skipBtn->x(), v.skipBtn->y(), [this, alive, becomeCollect] {
        if (alive.expired()) return;
        m_view->busy = false;
        becomeCollect();
    });
}

// Shows the text at the given point, lifts it by 40 in 1 s, hides it and runs done. Without a
// tween engine done runs before this returns, so callers must have their state ready beforehand.
void QuestManager::floatText(const std::string& text, float x, float y, std::function<void()> done) {
    View& v = *m_view;
    v.questRewardText->setText(text);
    v.questRewardText->setPosition(x, y);
    v.questRewardText->setAlpha(1);
    v.questRewardText->setVisible(true);
    auto* tw = engine();
    if (!tw) {
        v.questRewardText->setVisible(false);
        if (done) done();
        return;
    }
    cTextField* t = v.questRewardText.get();
    tw->to(v.questRewardText, 1, rt::TweenVars().prop("y", y - 40).ease(rt::Ease::expoOut).onComplete([t, done] {
        t->setVisible(false);
        if (done) done();
    }));
}

// Delayed calls and tweens are stopped first, then the listeners go, then the widgets, and the
// View last. Freeing it ends the alive token, so a callback that still arrives does nothing.
void QuestManager::disposeView() {
    if (!m_view) return;
    View& v = *m_view;
    if (auto* tw = engine()) {
        // Stops the calls keyed to the manager, such as the late redraw and the gem window; the
        // pointer calls made in accept have no key and still run.
        tw->killDelayedCallsTo(this);
        for (auto* o : v.tweened())
            if (o) {
                tw->killTweensOf(o);
                tw->killDelayedCallsTo(o);
            }
    }
    v.links.clear();
    // The portraits and arrows were added to the global _gameS and not to this container, so they
    // would stay on the screen unless removed one by one.
    for (auto& b : v.questImage) b->removeFromParent(true);
    v.questArrowUp->removeFromParent(true);
    v.questArrowDown->removeFromParent(true);
    v.windowContainer->removeFromParent(true);
    if (auto* g = Global::find();
        g && g->windowManager && g->windowManager->blackQuad() && g->windowManager->currentActiveWindow().empty())
        g->windowManager->blackQuad()->setVisible(false);
    m_view.reset();
}

// Ends the visit but keeps the active lists, so counters go on working away from the map. With the
// index at -1 no quest counts as chosen.
void QuestManager::kill() {
    disposeView();
    currentWindowIndex = -1;
}

rt::Json QuestManager::stateJson() const {
    rt::Json j = rt::Json::object();
    rt::Json active = rt::Json::array(), tasks = rt::Json::array();
    for (int p : activeQuest) active.push(p);
    for (const auto& pairs : activeQuestTask) {
        rt::Json t = rt::Json::array();
        for (int x : pairs) t.push(x);
        tasks.push(std::move(t));
    }
    j.set("activeQuest", std::move(active));
    j.set("activeQuestTask", std::move(tasks));
    j.set("questFirstIndex", questFirstIndex);
    j.set("currentWindowIndex", currentWindowIndex);
    j.set("letterOpen", letterOpen());
    j.set("lastRateLink", lastRateLink);
    // Off the map only the model's figures are given, and the keys for the widgets are absent.
    if (!m_view) return j;
    const View& v = *m_view;
    rt::Json rows = rt::Json::array();
    for (int r = 0; r < kRows; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        rt::Json row = rt::Json::object();
        const bool shown = v.questImage[ri]->visible();
        row.set("shown", shown);
        // A hidden row still holds the label of the quest it last showed, so it is reported as
        // empty.
        row.set("label", shown ? v.questText[ri]->text() : std::string());
        row.set("portrait", v.portraitKeys[ri]);
        row.set("edge", v.frameEdit[ri]->name().rfind("green_frame", 0) == 0 ? "green_frame" : "frame_edit");
        row.set("pulsing", v.pulsing[ri]);
        row.set("x", static_cast<double>(v.questImage[ri]->x()));
        rows.push(std::move(row));
    }
    j.set("rows", std::move(rows));
    j.set("arrowUp", v.questArrowUp->visible());
    j.set("arrowDown", v.questArrowDown->visible());
    j.set("title", v.title->text());
    j.set("description", v.descriptionText->text());
    rt::Json lines = rt::Json::array();
    for (const auto& t : v.taskText)
        if (t->visible()) lines.push(t->text());
    j.set("tasks", std::move(lines));
    j.set("reward", v.rewardText->text());
    rt::Json main = rt::Json::object();
    main.set("id", v.button->idx);
    main.set("caption", v.button->text());
    main.set("x", static_cast<double>(v.button->x()));
    main.set("enabled", v.button->enabled());
    main.set("shown", v.button->visible());
    j.set("mainButton", std::move(main));
    rt::Json skip = rt::Json::object();
    skip.set("shown", v.skipBtn->visible());
    skip.set("caption", v.skipBtn->text());
    j.set("skip", std::move(skip));
    j.set("floatingText", v.questRewardText->visible() ? v.questRewardText->text() : std::string());
    return j;
}

}  // namespace game
