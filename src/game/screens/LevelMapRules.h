#pragma once

#include <vector>

namespace game {

class SceneInfo;

// The level map's rules, apart from its display: what each scene's dot shows for a profile,
// the visit counter of the opening and the pan's edge rule.
class LevelMapRules {
public:
    static constexpr int kScenes = 15;
    static constexpr int kMaxStars = 5;

    struct Profile {
        std::vector<bool> sceneUnlocked;
        std::vector<int> sceneCurrentStars;
        int totalStarGained = 0;
        int playerLevel = 1;
    };
    // The profile's view the map reads (TPlayerData's current state).
    static Profile currentProfile();

    struct Mark {
        bool locked = false;     // the dot shows the lock and the level badge
        bool flag = false;       // open and mastered: the five-star flag
        bool canUnlock = false;  // locked, and the stars and the level it needs are there: it pulses
        int badgeLevel = 0;      // the badge's caption
    };
    // A missing profile entry counts as locked / 0 stars.
    static Mark markOf(int scene, const Profile& p, const SceneInfo& info);
    // Path piece k leads to scene k + 1 and shows while that scene is locked.
    static bool pathPieceShown(int piece, const Profile& p);

    // The opening plays when the counter is 0; Kill advances it, back to 0 after 5.
    static bool opens(int animCounter) { return animCounter == 0; }
    static int nextCounter(int animCounter) { return animCounter + 1 > 5 ? 0 : animCounter + 1; }

    // After a pan step the background's stage edges are measured; true undoes that axis.
    static bool undoHorizontal(float left, float right, float backgroundWidth) {
        return left > 1024 - backgroundWidth || right < 1024;
    }
    static bool undoVertical(float top, float bottom) { return top > 0 || bottom < 600; }
};

}  // namespace game
