#pragma once

#include "game/managers/QuestLetterRules.h"
#include "game/managers/QuestTable.h"
#include "runtime/core/Json.h"
#include "runtime/display/Container.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Texture;
class TextureAtlas;
class XmlDocument;
}  // namespace rt

namespace game {

// The quests: the model every game reports to (states, counters, the active list) and, while
// the level map is current, the column of portraits on its right edge and the quest letter on
// this layer, above the windows. Outside the map only the model works.
class QuestManager : public rt::Container {
public:
    static constexpr std::string_view ACCEPT_BUTTON = "accept", COLLECT_REWARD_BUTTON = "collect reward",
                                      CLOSE_BUTTON = "close", UP_BUTTON = "up", DOWN_BUTTON = "down",
                                      SKIP_BUTTON = "skip";
    static constexpr int kRows = 5;
    static constexpr float kColumnX = 1100, kColumnInX = 965;
    static constexpr int kSkipGems = 2;

    static std::shared_ptr<QuestManager> create();
    ~QuestManager() override;

    // The quest table, set by the loading screen.
    std::shared_ptr<const rt::XmlDocument> questXML;
    // The positions of the quests in state 1 or 2 in file order, and each one's (id, target)
    // pairs.
    std::vector<int> activeQuest;
    std::vector<std::vector<int>> activeQuestTask;
    int questFirstIndex = 0;
    int currentWindowIndex = -1;

    // Reports progress on a task id under its counting policy; on the level map the active
    // quests are judged at once.
    void changeCounter(int id, int amount = 1, bool set = false);
    int questIdIsActive(int id) const;
    int questActiveIdx(int id) const;
    // The done-task mask of active quest i; moves it to state 2 once every task is done.
    int checkQuestComplete(int i);
    void checkAllQuestsComplete();
    void checkQuestUnlock();
    // Unlocks and judges, then whether a reward waits.
    bool aQuestNotCollected();
    const QuestTable& table();

    // What the level map lends the column: its atlas and letter picture, its counters and
    // buttons, and the start of a quest's play (a hidden-object game or a puzzle).
    struct MapSide {
        std::shared_ptr<rt::TextureAtlas> atlas;
        std::shared_ptr<rt::Texture> letter;
        std::function<void()> updateText, setUIvisible;
        std::function<void(int scene)> tweenLocked;
        std::function<void(const QuestLetterRules::Accept& play, const std::string& questName)> play;
    };
    void init(MapSide side);
    void updateQuestDisplay();
    void showWindow(int idx);
    void hideWindow();
    void hideComplete();
    void kill();
    bool letterOpen() const;
    void onButtonClick(const std::string& id);
    // The portraits and arrows follow portrait 0 when the map slides the column.
    rt::DisplayObject* columnLead() const;
    void followColumn();

    // The link the last rate tap opened ("" before any).
    std::string lastRateLink;
    rt::Json stateJson() const;

protected:
    QuestManager() = default;

private:
    struct View;
    std::unique_ptr<View> m_view;
    QuestTable m_table;
    std::shared_ptr<const rt::XmlDocument> m_tableOf;

    void pulse(int row);
    void collectReward();
    void skipQuest();
    void accept();
    void floatText(const std::string& text, float x, float y, std::function<void()> done);
    void disposeView();
};

}  // namespace game
