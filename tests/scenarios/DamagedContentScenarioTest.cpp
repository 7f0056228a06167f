// Damaged content in the real executable, the way a careless or hostile content author leaves
// it: a file of the table missing, empty, cut short or replaced by garbage (in both picture
// sizes). The game either reaches the screen that reads it (the file left out with a log line)
// or stops at once with a clear error naming the file; it never waits on the loading screen.
#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kMenu = "until-ready 60\nexpect-screen MainMenuScreen\n";
const std::string kProfile =
    "until-ready 60\nexpect-screen MainMenuScreen\nwait 5\ntap-name story\nexpect-window WCreatePlayer\nwait 1\n"
    "type Ann\ntap-text OK\nwait 1\ntap-text Select\nwait 1\n";
const std::string kMap = kProfile + "tap-name story\nuntil-screen LevelSelectScreen 20\nuntil-ready 20\n";
// The achievements button shows once its quest has begun.
const std::string kAchievements = kProfile + "set-field TPlayerData.questState [0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]\n" +
                                  "tap-name story\nuntil-screen LevelSelectScreen 20\ntap 512 400\nwait 2\n"
                                  "tap-name achievementBtn\nuntil-screen AchievementScreen 20\nuntil-ready 20\n";
const std::string kPlay = kMap +
                          "tap 512 400\nwait 2\ntap-name dot_0\nwait 1\nexpect-window WLevelInfo\n"
                          "tap-name buttonLeft\nwait 5\ntap 512 300\nuntil-screen HiddenObjectScreen 20\n"
                          "until-ready 20\n";

enum class Damage { Missing, Empty, CutShort, Garbage };
const char* name(Damage d) {
    switch (d) {
        case Damage::Missing: return "missing";
        case Damage::Empty: return "empty";
        case Damage::CutShort: return "cut short";
        case Damage::Garbage: return "garbage";
    }
    return "?";
}

struct Row {
    const char* file;          // under the content folder; "graphic/hd/" stands for both sizes
    const std::string* route;  // the script to the screen that reads it
    const char* stops;         // the error's text when the game must stop, naming the file; "" when it goes on
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.file; }

const Row kRows[] = {
    {"graphic/hd/MainMenuScreen_BG.jpg", &kMenu, ""},
    {"graphic/hd/MainMenuScreen.png", &kMenu, "data/graphic/hd/MainMenuScreen.png"},
    {"graphic/hd/MainMenuScreen.xml", &kMenu, "data/graphic/hd/MainMenuScreen.xml"},
    {"UI/MainMenuScreenPos.xml", &kMenu, "data/UI/MainMenuScreenPos.xml"},
    {"graphic/hd/LevelSelectScreen.png", &kMap, "data/graphic/hd/LevelSelectScreen.png"},
    {"graphic/hd/LevelSelectScreen_BG.jpg", &kMap, ""},
    {"graphic/hd/AchievementScreen.xml", &kAchievements, "data/graphic/hd/AchievementScreen.xml"},
    {"graphic/hd/AchievementScreen_BG.jpg", &kAchievements, ""},
    // A scene pack that cannot be built leaves an empty play the player can leave.
    {"graphic/hd/ho/Road To Castle_data_A.xml", &kPlay, ""},
    {"graphic/hd/ho/Road To Castle_A.png", &kPlay, ""},
};

class DamagedContent : public testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dir = testsupport::scenarioDir("damaged-" + test);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The content as shipped, linked file by file (nothing is copied), with the row's file
    // damaged: the link is replaced, never written through.
    fs::path damagedContent(const Row& row, Damage damage) {
        const fs::path data = dir / "data";
        fs::remove_all(data);
        fs::copy(CASTLE_DATA_DIR, data, fs::copy_options::recursive | fs::copy_options::create_hard_links);
        std::vector<std::string> files{row.file};
        if (std::string f = row.file; f.starts_with("graphic/hd/")) files.push_back("graphic/sd/" + f.substr(11));
        for (const std::string& f : files) {
            const fs::path target = data / f;
            if (!fs::exists(target)) continue;
            std::string bytes;
            {
                std::ifstream in(target, std::ios::binary);
                bytes.assign(std::istreambuf_iterator<char>(in), {});
            }
            fs::remove(target);
            if (damage == Damage::Missing) continue;
            std::string damaged;
            if (damage == Damage::CutShort) damaged = bytes.substr(0, bytes.size() / 2);
            if (damage == Damage::Garbage) {
                std::mt19937 random(55);
                damaged.resize(std::max<std::size_t>(bytes.size(), 64));
                for (char& c : damaged) c = static_cast<char>(random());
            }
            std::ofstream(target, std::ios::binary) << damaged;
        }
        return data;
    }

    fs::path dir;
};

TEST_P(DamagedContent, the_game_goes_on_without_the_file_or_stops_naming_it) {
    const Row& row = GetParam();
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << *row.route;
    for (Damage damage : {Damage::Missing, Damage::Empty, Damage::CutShort, Damage::Garbage}) {
        SCOPED_TRACE(name(damage));
        const fs::path data = damagedContent(row, damage);
        const fs::path home = dir / "home";
        fs::remove_all(home);
        const auto r =
            testsupport::runCastle(home, "--platform mobile --data " + data.string() + " --script " + script.string());
        if (*row.stops) {
            EXPECT_EQ(r.status, 1) << r.output;
            EXPECT_NE(r.output.find("cannot start"), std::string::npos) << r.output;
            EXPECT_NE(r.output.find(row.stops), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find("not reached"), std::string::npos) << r.output;
        } else {
            EXPECT_EQ(r.status, 0) << r.output;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedContent, testing::ValuesIn(kRows));

}  // namespace
