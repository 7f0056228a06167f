/*
 * Derives what the map draws from a copy of the player's progress, without touching the display.
 * currentProfile takes the copy, and markOf and pathPieceShown read it.
 */
#include "game/screens/LevelMapRules.h"

#include "game/TPlayerData.h"
#include "game/screens/SceneInfo.h"

namespace game {
namespace {

template <typename T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

}  // namespace

LevelMapRules::Profile LevelMapRules::currentProfile() {
    const auto& s = TPlayerData::state();
    Profile p;
    p.sceneUnlocked = s.sceneUnlocked;
    p.sceneCurrentStars = s.sceneCurrentStars;
    p.totalStarGained = s.totalStarGained;
    p.playerLevel = s.playerLevel;
    return p;
}

LevelMapRules::Mark LevelMapRules::markOf(int scene, const Profile& p, const SceneInfo& info) {
    Mark m;
    const auto& row = info.row(scene);
    m.badgeLevel = row.Player_Level;
    m.locked = !at(p.sceneUnlocked, scene);
    m.flag = !m.locked && at(p.sceneCurrentStars, scene) == kMaxStars;
    // A scene outside the table can never be unlocked; otherwise both the stars and the player
    // level must be reached.
    m.canUnlock = m.locked && scene >= 0 && static_cast<std::size_t>(scene) < info.size() &&
                  p.totalStarGained >= row.Unlock_Star && p.playerLevel >= row.Player_Level;
    return m;
}

// Piece 0 leads to scene 1, so it disappears once scene 1 is open.
bool LevelMapRules::pathPieceShown(int piece, const Profile& p) { return !at(p.sceneUnlocked, piece + 1); }

}  // namespace game
