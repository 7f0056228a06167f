/*
 * Drives the sharing side of WrapperClass against a simulated social service and checks two traces
 * of it: the calls in that service's log, and the quest counter changes gathered in counts. A test
 * triggers an action, then posts the social event that answers it, because the counters react to
 * events and taps while the log shows the outgoing request. The identifiers and links are set
 * before Initialize runs, and the counter hook is put in place after it. A relaunch within a test
 * first calls WrapperClass::reset.
 */
#include "game/utilities/WrapperClass.h"

#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/base/ResetAllState.h"
#include "game/utilities/ScreenShot.h"
#include "runtime/core/TaskQueue.h"
#include "runtime/services/Services.h"
#include "runtime/services/SimSocialService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using game::QuestID;
using game::WrapperClass;
using rt::services::Services;
using rt::services::SocialEvent;
using Ev = SocialEvent::Type;

class WrapperClassSharingTest : public testing::Test {
protected:
    void SetUp() override {
        game::resetAllState();
        WrapperClass::socialAppId = "app-7";
        WrapperClass::socialPageId = "page-9";
        WrapperClass::shareLink = "https://example.org/play";
        WrapperClass::sharePicture = "https://example.org/icon.png";
        launch("ACME");
    }
    void TearDown() override {
        game::resetAllState();
        // The error_code overload keeps a failed removal from throwing out of the teardown. The
        // directory exists only in tests that called takePicture.
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    // The counter hook adds to counts rather than storing, so two reports of 1 show up as 2. It
    // also insists on increments, since a report with set true would overwrite progress.
    void launch(const char* publisher) {
        WrapperClass::Publisher = publisher;
        WrapperClass::Initialize();
        game::TGlobalClass::state().changeQuestCounter = [this](int id, int amount, bool set) {
            EXPECT_FALSE(set);
            counts[id] += amount;
        };
    }
    // Draining three times gives work that was queued during one drain further chances to run
    // before the caller checks results.
    void post(Ev type) {
        social().post({type, {}});
        for (int i = 0; i < 3; ++i) rt::TaskQueue::main().drain();
    }
    rt::services::SimSocialService& social() { return *services.simSocial(); }
    const rt::services::ServiceCall* last(const char* name) { return social().log().last(name); }
    // A screenshot taken and written, as the throne room's camera leaves it.
    std::filesystem::path takePicture() {
        // mkdtemp writes the real name over the six X characters, so the pattern has to be a
        // mutable string and is the directory name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "castle-share-XXXXXX").string();
        // An ASSERT macro cannot be used here, since it returns without a value and this function
        // returns a path.
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        auto& g = game::Global::getInstance();
        g._screenshot = std::make_unique<game::ScreenShot>();
        g._screenshot->bmData = std::make_shared<rt::Bitmap>();
        g._screenshot->lastFile = dir / "scrshot_1.jpg";
        // The temporary stream closes at the end of this statement, so the file is on disk before
        // the path is handed out.
        std::ofstream(g._screenshot->lastFile) << "jpg";
        return g._screenshot->lastFile;
    }

    // As a member it is built before SetUp launches the wrapper and outlives TearDown.
    Services services{Services::Kind::Simulated};
    std::map<int, int> counts;
    std::filesystem::path dir;
};

TEST_F(WrapperClassSharingTest, start_initialises_the_network_with_the_app_id) {
    ASSERT_NE(last("initNetwork"), nullptr);
    EXPECT_EQ(last("initNetwork")->args, (std::vector<std::string>{"app-7", ""}));

    // Support is switched off before the relaunch, so the start itself is covered too: no
    // initNetwork call, and later login and share requests leave the log empty.
    Services unsupported{Services::Kind::Simulated};
    unsupported.simSocial()->setSupported(false);
    WrapperClass::reset();
    launch("ACME");
    EXPECT_EQ(unsupported.simSocial()->log().count("initNetwork"), 0u);
    WrapperClass::LoginFacebook();
    WrapperClass::FacebookShareDialog(WrapperClass::FB_SHARE_LEVEL_UP);
    EXPECT_TRUE(unsupported.simSocial()->log().calls().empty());
    EXPECT_FALSE(WrapperClass::GenericShareAvailable());
}

// First tap logs in (the login event counts); each later tap counts again and opens the page.
TEST_F(WrapperClassSharingTest, login_counts_the_connect_task_and_then_opens_the_page) {
    WrapperClass::LoginFacebook();
    EXPECT_EQ(social().log().count("login"), 1u);
    // Reading through operator[] creates the entry with 0, which is why tests that check
    // counts.empty() do not read it this way.
    EXPECT_EQ(counts[QuestID::FB_CONNECT], 0);
    for (Ev failed : {Ev::LoginCancelled, Ev::LoginFailed, Ev::PermissionsFailed, Ev::PermissionsUpdated}) post(failed);
    EXPECT_EQ(counts[QuestID::FB_CONNECT], 0);
    post(Ev::LoggedIn);
    EXPECT_EQ(counts[QuestID::FB_CONNECT], 1);

    // Already logged in, both taps count and open the page: 1 from the login event plus 2 taps
    // gives 3, with the login call still at one.
    WrapperClass::LoginFacebook();
    WrapperClass::LoginFacebook();
    EXPECT_EQ(social().log().count("login"), 1u);
    EXPECT_EQ(social().log().count("openPage"), 2u);
    EXPECT_EQ(last("openPage")->args, (std::vector<std::string>{"page-9"}));
    EXPECT_EQ(counts[QuestID::FB_CONNECT], 3);

    // After a logout the tap asks for a login again, and the counter stays at 3 because no
    // LoggedIn event has followed.
    post(Ev::LoggedOut);
    WrapperClass::LoginFacebook();
    EXPECT_EQ(social().log().count("login"), 2u);
    EXPECT_EQ(counts[QuestID::FB_CONNECT], 3);
}

TEST_F(WrapperClassSharingTest, share_dialogs_carry_their_texts_and_count_only_when_finished) {
    struct Case {
        std::string_view type;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {WrapperClass::FB_SHARE_LEVEL_COMPLETE, "Level Complete!", "I have completed a level in Brindlewick 2 game!"},
        {WrapperClass::FB_SHARE_LEVEL_UP, "Level Up!", "I have just reached a new level in Brindlewick 2!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type));
        counts.clear();
        // The dialog is opened anew for each result, so three dialogs with one finished must add
        // exactly 1.
        for (Ev result : {Ev::ShareCancelled, Ev::ShareFailed, Ev::ShareFinished}) {
            WrapperClass::FacebookShareDialog(c.type);
            EXPECT_EQ(last("shareDialog")->args,
                      (std::vector<std::string>{c.title, c.text, "Come join the fun!", "https://example.org/play",
                                                "https://example.org/icon.png"}));
            post(result);
        }
        EXPECT_EQ(counts[QuestID::FB_SHARE], 1);
        post(Ev::ShareFinished);  // no dialog of ours is open
        EXPECT_EQ(counts[QuestID::FB_SHARE], 1);
    }
}

TEST_F(WrapperClassSharingTest, pictures_go_out_only_when_a_screenshot_was_written) {
    // With no screenshot present both picture routes must stay silent; the sum of the two call
    // counts covers them in one check.
    WrapperClass::FacebookShareDialog(WrapperClass::FB_POST_IMAGE);
    WrapperClass::FacebookShareDialog(WrapperClass::NATIVE_SHARE_IMAGE);
    EXPECT_EQ(social().log().count("postPhoto") + social().log().count("shareSheet"), 0u);

    const std::string picture = takePicture().string();
    WrapperClass::FacebookShareDialog(WrapperClass::FB_POST_IMAGE);
    WrapperClass::FacebookShareDialog(WrapperClass::NATIVE_SHARE_IMAGE);
    EXPECT_EQ(last("postPhoto")->args,
              (std::vector<std::string>{picture, "Take a look inside my magnificent Castle!"}));
    EXPECT_EQ(last("shareSheet")->args,
              (std::vector<std::string>{"My Castle", "Take a look inside my magnificent Castle!", picture}));
    post(Ev::ShareFinished);
    // Stricter than comparing with 0: the hook inserts a key on any report, so an empty map proves
    // that pictures never reached the quest counter.
    EXPECT_TRUE(counts.empty());
}

TEST_F(WrapperClassSharingTest, the_share_sheet_is_available_only_with_the_services_on) {
    EXPECT_TRUE(WrapperClass::GenericShareAvailable());
    social().setShareSheetAvailable(false);
    EXPECT_FALSE(WrapperClass::GenericShareAvailable());
    social().setShareSheetAvailable(true);

    WrapperClass::reset();
    launch(std::string(WrapperClass::PUBLISHER_NONE).c_str());
    social().log();
    // The log may already hold calls from the launch in SetUp, so the test compares sizes instead
    // of expecting it to be empty.
    const std::size_t before = social().log().calls().size();
    EXPECT_FALSE(WrapperClass::GenericShareAvailable());
    WrapperClass::LoginFacebook();
    WrapperClass::FacebookShareDialog(WrapperClass::FB_SHARE_LEVEL_COMPLETE);
    post(Ev::LoggedIn);
    EXPECT_EQ(social().log().calls().size(), before);
    EXPECT_TRUE(counts.empty());
}

}  // namespace
