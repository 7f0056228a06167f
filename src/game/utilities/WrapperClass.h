#pragma once

#include "game/managers/WindowData.h"

#include <functional>
#include <string>
#include <string_view>

namespace rt::services {
struct AdEvent;
struct BillingEvent;
struct SocialEvent;
}  // namespace rt::services

namespace game {

// The facade to the platform services (advertising, purchases, sharing). With the
// publisher "NONE" every service is off, except that a helper advertisement asked for
// runs its fallback at once.
class WrapperClass {
public:
    static constexpr std::string_view PUBLISHER_NONE = "NONE";

    static constexpr std::string_view GAMESTATE_MAIN_MENU = "Main Menu";
    static constexpr std::string_view GAMESTATE_LEVEL_SELECT = "Level Select";
    static constexpr std::string_view GAMESTATE_DECOR_SCREEN = "Decor Screen";
    static constexpr std::string_view GAMESTATE_PLAYING = "Playing";
    static constexpr std::string_view GAMESTATE_GAME_END = "Game End";

    static constexpr std::string_view SUCCESS_LEVEL_UP = "SUCCESS_LEVEL_UP";
    static constexpr std::string_view SUCCESS_LEVEL_COMPLETE = "SUCCESS_LEVEL_COMPLETE";
    static constexpr std::string_view HELPER_PLAYER_ENERGY = "HELPER_PLAYER_ENERGY";
    static constexpr std::string_view HELPER_HOG_HINT = "HELPER_HOG_HINT";
    static constexpr std::string_view HELPER_MATCH3_ENERGY = "HELPER_MATCH3_ENERGY";
    static constexpr std::string_view HELPER_MATERIALS_ENERGY = "HELPER_MATERIALS_ENERGY";
    static constexpr std::string_view HELPER_HONEY_ENERGY = "HELPER_HONEY_ENERGY";
    static constexpr std::string_view HELPER_FIREWORKS_ENERGY = "HELPER_FIREWORKS_ENERGY";
    static constexpr std::string_view HELPER_QUESTS_ENERGY = "HELPER_QUESTS_ENERGY";
    static constexpr std::string_view NEUTRAL_MYSTERY_BOX = "NEUTRAL_MYSTERY_BOX";
    static constexpr std::string_view REWARD_VIDEO_ACHIEVEMENT = "VIDEO_ACHIEVEMENT";

    static constexpr std::string_view FB_SHARE_LEVEL_COMPLETE = "FB_SHARE_LEVEL_COMPLETE";
    static constexpr std::string_view FB_SHARE_LEVEL_UP = "FB_SHARE_LEVEL_UP";
    static constexpr std::string_view FB_POST_IMAGE = "FB_POST_IMAGE";
    static constexpr std::string_view NATIVE_SHARE_IMAGE = "NATIVE_SHARE_IMAGE";

    // A consumable pack of the shops: what its consumption credits, and whether it also
    // switches advertisements off.
    struct Product {
        std::string_view id;
        int coins = 0;
        int gems = 0;
        bool suspendsAds = false;
    };
    static const Product* findProduct(std::string_view id);

    static inline std::string Publisher;
    // Deployment settings (settings.xml), empty unless the build sets them: the billing
    // service's public key (never logged or shown), the social network's app and page ids,
    // and the link and picture the share dialogs carry.
    static inline std::string billingPublicKey, socialAppId, socialPageId, shareLink, sharePicture;
    static inline bool testingMode = false;
    static inline bool debugMode = false;
    static inline int rewardVideoStartLevel = 3;

    // Per family: the kind last prepared or asked for, its readiness, its grant since it was
    // last prepared, and the filter of its ready report.
    static inline std::string currentSuccessReward, currentHelperReward, currentNeutralReward;
    static inline bool rewardSuccessReady = false, rewardHelperReady = false, rewardNeutralReady = false;
    static inline bool rewardSuccessGranted = false, rewardHelperGranted = false, rewardNeutralGranted = false;
    static inline std::string rewardSuccessFilter, rewardHelperFilter, rewardNeutralFilter;
    // The hint a HELPER_HOG_HINT advertisement refills: 1 magnifiers, 2 binoculars, 3 magnets.
    static inline int currentHelperHintType = 0;

    // What the grants and fallbacks call in screens and windows that install them; an
    // empty one does nothing.
    struct Hooks {
        std::function<void()> levelCompleteSpecialOffer;  // the level-complete window's double money
        std::function<void()> hoRefillTimer, hoTimesUp, hoUpdateHintTexts;
        std::function<void()> match3Rescue, match3EndGame;
        std::function<void()> honeyRefillTimer, honeyTimesUp;
        std::function<void()> fireworksRefillTimer, fireworksTimesUp;
        std::function<void(bool)> unlockMysteryBoxBtn;  // only while the throne room is current
        std::function<void()> updateText;               // the current bar screen's counters
    };
    static Hooks& hooks();

    // Always yes: the game may start at once.
    static bool IsGameReady() { return true; }
    // Starts the platform services for the publisher set above.
    static void Initialize();
    static bool initialized() { return s_initialized; }
    static bool servicesOn() { return s_initialized && Publisher != PUBLISHER_NONE; }

    static void LoadAd(std::string_view kind);
    static void ShowAd(std::string_view kind, const WindowData* data = nullptr);
    static void ReportGameState(std::string_view state);
    static void ShowMoreGames();

    // Purchases: buy, then consume on success; the consumption credits the profile.
    static void PurchaseItem(const std::string& productId);
    static void ConsumeItem(const std::string& productId);
    // Products bought and never consumed (the game closed in between, or the consume
    // failed) are consumed now, each credited once; only while a profile is current.
    static void consumePendingPurchases();

    // Sharing.
    static void LoginFacebook();
    static void FacebookShareDialog(std::string_view shareType);
    static bool GenericShareAvailable();

    // Empty hooks: analytics and log lines record nothing here.
    static void LogEvent(const std::string&) {}
    static void Log(const std::string& = "") {}
    static void CheckRewardVideoCondition(const std::string&, const std::string& = "") {}
    static void ShowInterstitialAds() {}
    static void Show3rdPartyAd() {}

    // The connector's events (public for the tests that drive them).
    static void onAdEvent(const rt::services::AdEvent& event);
    static void onBillingEvent(const rt::services::BillingEvent& event);
    static void onSocialEvent(const rt::services::SocialEvent& event);
    static void reset();

private:
    static void grant(const std::string& kind);
    static void fallback(const std::string& kind);
    static void onConsumed(const std::string& productId);
    static void startBilling();
    static void startSocial();
    static void resetBilling();
    static void resetSocial();
    static inline bool s_initialized = false;
};

}  // namespace game
