// Runs the real executable headless, as CI and scripted plays do.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Both fields begin as a run that never started. A test that expects a real exit code therefore
// also fails when the process could not be launched.
struct RunResult {
    // The value -1 covers two cases: popen failed, or the command did not end by a normal exit.
    // The tests here expect 0, 1 or 2, so neither case can pass for a result.
    int status = -1;
    std::string output;
};

// Gives back an existing, empty folder. A second call with the same name in the same process wipes
// what the first one left, so folders that must live side by side need different names. As the
// default argument of runCastle it is evaluated again on each call, which gives every run without
// an explicit home an empty one.
std::filesystem::path scratch(const std::string& name) {
    // One folder per process: several test runs may share the machine.
    auto dir = std::filesystem::temp_directory_path() / "castle-scenarios" / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Runs headless with its own home folder, so no test touches the user's saves.
RunResult runCastle(const std::string& args, const std::filesystem::path& home = scratch("home")) {
    // The line goes through the shell, so a path or argument with a space in it would be split.
    // Sending stderr into stdout lets the tests search error messages and normal output in one
    // string.
    std::string cmd = std::string(CASTLE_BINARY) + " --headless --home " + home.string() + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // fgets takes at most 511 characters at a time. A longer line arrives in pieces, which are
    // appended without a break, so a search over the output still finds text that spans two reads.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    // pclose waits for the command to end and returns a wait status, not the exit code. It has to
    // be unpacked first: a program that exits with 2 gives 2 here, while an end by signal gives
    // -1.
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Unlike scratch, this keeps the folder between calls, so several scripts of one test can exist
// together. A name used again replaces the earlier text, which is what the loops below rely on.
std::filesystem::path writeScript(const std::string& name, const std::string& text) {
    auto dir = std::filesystem::temp_directory_path() / "castle-scenarios" / ("scripts-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    // The stream is a temporary, closed at the end of this statement, so the whole text is written
    // before the caller starts a run that reads it.
    std::ofstream(file) << text;
    return file;
}

TEST(scenarios_Executable, runs_a_fixed_number_of_frames) {
    auto r = runCastle("--frames 120");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(scenarios_Executable, a_wrong_expectation_exits_1_naming_its_line) {
    auto file = writeScript("wrong.txt", "frames 2\n# the next line fails\nexpect-field Nothing.here 1\nframes 2\n");
    auto r = runCastle("--script " + file.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(file.string() + ":3:"), std::string::npos) << r.output;
}

TEST(scenarios_Executable, a_missing_settings_file_stops_the_start_with_a_message) {
    // The folder exists but is empty, so the start fails on the settings file itself and not on a
    // bad --data path.
    auto data = scratch("nodata");
    auto r = runCastle("--data " + data.string() + " --frames 5");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("settings.xml"), std::string::npos) << r.output;

    // Now the file is there, but its elements are never closed. This second start takes the other
    // way to fail: the file is found and cannot be parsed.
    std::ofstream(data / "settings.xml") << "<Settings><Product>";
    r = runCastle("--data " + data.string() + " --frames 5");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot start"), std::string::npos) << r.output;
}

TEST(scenarios_Executable, start_up_reads_the_settings_and_makes_every_screen) {
    // The dump is the last command of the script, so the file's existence at the end also shows
    // that the run got past every expectation before it.
    auto out = scratch("state") / "state.json";
    auto file = writeScript("state.txt",
                            "frames 2\n"
                            "expect-field TSettings.textureSize hd\n"
                            "expect-field Global.graphicsPath data/graphic/hd/\n"
                            "expect-field Global.pngExtension .png\n"
                            "expect-field Global.MuteMusic false\n"
                            "expect-field screen.class dumLoading\n"
                            "dump-state " +
                                out.string() + "\n");
    auto r = runCastle("--script " + file.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(out));
}

TEST(scenarios_Executable, a_created_profile_is_there_after_a_restart) {
    // Both runs get this same home. With the default argument the second run would start in an
    // emptied folder and find no profile.
    auto home = scratch("profile");
    auto create = writeScript("create.txt", "profile-create Ada\nexpect-field TSaveData.playerNames.0 Ada\n");
    auto r = runCastle("--script " + create.string(), home);
    ASSERT_EQ(r.status, 0) << r.output;
    // The only profile sits at index 0 of playerNames while lastPlayer is 1, so the two do not
    // count from the same number.
    auto check = writeScript("check.txt",
                             "expect-field TSaveData.playerNames.0 Ada\n"
                             "expect-field TSaveData.lastPlayer 1\n"
                             "expect-field TPlayerData.playerName Ada\n");
    r = runCastle("--script " + check.string(), home);
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(scenarios_Executable, the_default_content_loads_without_a_skipped_file) {
    for (const char* platform : {"desktop", "mobile"}) {
        auto file = writeScript("load.txt", "until-ready 60\nexpect-screen MainMenuScreen\n");
        auto r = runCastle(std::string("--platform ") + platform + " --script " + file.string());
        EXPECT_EQ(r.status, 0) << r.output;
        // These searches cover the whole output, because a zero exit code alone does not show that
        // no file was reported as skipped or missing.
        EXPECT_EQ(r.output.find("skipped"), std::string::npos) << platform << "\n" << r.output;
        EXPECT_EQ(r.output.find("missing"), std::string::npos) << platform << "\n" << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << platform << "\n" << r.output;
    }
}

// Reads in binary so that PNG bytes stay unchanged. A file that cannot be opened gives an empty
// string and no error, so callers must check for that themselves.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(scenarios_Executable, the_same_script_gives_the_same_pictures_and_state) {
    // Loads finish on worker threads; under the virtual clock they still land on the same frame.
    auto dir = scratch("repeat");
    std::string shots[2], states[2];
    // Each run writes to its own picture and state file, but starts from a newly emptied home.
    // Without that, saves left by run 0 could change what run 1 shows.
    for (int run = 0; run < 2; ++run) {
        auto shot = dir / ("splash" + std::to_string(run) + ".png");
        auto state = dir / ("state" + std::to_string(run) + ".json");
        // The picture is taken after 45 frames and the state after 7 more, at frame 52, so the two
        // runs are compared at two separate moments.
        auto file = writeScript(
            "repeat.txt", "frames 45\nscreenshot " + shot.string() + "\nframes 7\ndump-state " + state.string() + "\n");
        auto r = runCastle("--platform desktop --script " + file.string(), scratch("repeat-home"));
        ASSERT_EQ(r.status, 0) << r.output;
        shots[run] = readAll(shot);
        states[run] = readAll(state);
    }
    // Two pictures that were never written would both read as empty and compare equal, so one is
    // checked for content first.
    EXPECT_FALSE(shots[0].empty());
    EXPECT_EQ(shots[0], shots[1]);
    EXPECT_EQ(states[0], states[1]);
}

TEST(scenarios_Executable, bad_options_are_refused) {
    // Here named is a fragment the output must contain, and usage says whether the usage text must
    // come with it. A bad value for a known option expects no usage text; an unknown option or a
    // stray argument expects it.
    struct Case {
        const char* args;
        const char* named;
        bool usage;
    } cases[] = {
        {"--window 12", "--window", false},
        {"--audio loud", "--audio", false},
        {"--frames 1 --framez 5", "unknown option: --framez", true},
        {"--frames 1 -x", "unknown option: -x", true},
        {"--frames 1 stray", "unknown argument: stray", true},
    };
    for (const auto& c : cases) {
        auto r = runCastle(c.args);
        // Refused options end with 2, which sets them apart from the 1 of a failed start or a
        // failed script.
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
        // Comparing with the flag checks both directions: "--window 12" fails the test if the
        // usage text appears, "--frames 1 -x" fails it if the text is absent.
        EXPECT_EQ(r.output.find("usage: castle") != std::string::npos, c.usage) << r.output;
    }
}

// Script arguments go through the checked number reader: a NaN, an infinity or a value past
// the command's range stops the run at once, naming the line and the reason, instead of
// reaching a conversion or a loop that never ends.
TEST(scenarios_Executable, bad_numbers_in_a_script_are_refused_naming_the_line) {
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"drag 1 1 5 5 nan", "drag: argument 5 \"nan\": not finite"},
        {"pinch 512 300 10 50 1e30", "pinch: argument 5 \"1e30\": out of range"},
        {"monkey 99999999999", "monkey: argument 1 \"99999999999\": out of range"},
        {"until-screen LevelSelectScreen nan", "until-screen: not a number of seconds: \"nan\" (not finite)"},
        {"tap inf 3", "tap: argument 1 \"inf\": not finite"},
        {"frames 2.5", "frames: argument 1 \"2.5\": not a whole number"},
        {"wait -1", "wait: argument 1 \"-1\": out of range"},
        {"clock +1e300", "clock: +SECONDS: \"+1e300\": out of range"},
        {"open-window WBuyHint type=nan", "open-window: the value \"nan\": not finite"},
    };
    for (const auto& c : cases) {
        auto file = writeScript("numbers.txt", std::string("until-ready 60\n") + c.line + "\n");
        auto r = runCastle("--script " + file.string());
        EXPECT_EQ(r.status, 1) << c.line << "\n" << r.output;
        // Place and reason are searched as one string. For "wait -1" that is: numbers.txt:2: wait:
        // argument 1 "-1": out of range.
        EXPECT_NE(r.output.find("numbers.txt:2: " + std::string(c.reason)), std::string::npos) << c.line << "\n"
                                                                                               << r.output;
    }
}

}  // namespace

namespace {

// Every window and button is cut from the window atlas: without it the start stops with a
// clear reason instead of showing a menu without buttons.
TEST(scenarios_Executable, a_missing_window_atlas_stops_the_start_with_a_clear_error) {
    // The "data" folder does not exist yet, so the recursive copy creates it with the contents of
    // the source folder directly inside. The source data itself is never changed.
    const auto data = scratch("no-window-atlas") / "data";
    std::filesystem::copy(CASTLE_DATA_DIR, data, std::filesystem::copy_options::recursive);
    // Picture and description are removed for both sizes, so the atlas is missing whichever size
    // the run picks.
    for (const char* size : {"hd", "sd"})
        for (const char* ext : {"png", "xml"})
            std::filesystem::remove(data / "graphic" / size / (std::string("window.") + ext));
    auto file = writeScript("no-atlas.txt", "until-ready 60\nexpect-screen MainMenuScreen\n");
    auto r = runCastle("--data " + data.string() + " --script " + file.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot start: the window atlas"), std::string::npos) << r.output;
    // The copied data goes even when an expectation above failed, since EXPECT checks do not leave
    // the test.
    std::filesystem::remove_all(data.parent_path());
}

}  // namespace

namespace {

// A run that ends with a damaged database beside good backups: the next run starts with
// every profile listed, named and with its fields, and keeps the broken file aside.
TEST(scenarios_Executable, a_damaged_database_beside_good_backups_brings_every_profile_back) {
    auto home = scratch("damaged-saves");
    // Ann is saved with 120 coins. Bob gets 55, which the new game sets back to 0, and is then
    // saved at level 3. Bob is the last one in use, so the second script expects him to be active.
    auto first = writeScript("first.txt",
                             "profile-create Ann\n"
                             "set-field TPlayerData.totalCoins 120\n"
                             "save\n"
                             "profile-create Bob\n"
                             "set-field TPlayerData.totalCoins 55\n"
                             "profile-new-game\n"
                             "expect-field TPlayerData.totalCoins 0\n"
                             "set-field TPlayerData.playerLevel 3\n"
                             "save\n");
    auto r = runCastle("--script " + first.string(), home);
    ASSERT_EQ(r.status, 0) << r.output;
    const auto db = home / "storage" / "saves.db";
    ASSERT_TRUE(std::filesystem::exists(db));
    // SQLite can hold committed changes in the -wal file that are not yet in the main file. Both
    // side files go, so nothing beside the database can stand in for it. Removing one that does
    // not exist is no error.
    for (const char* side : {"-wal", "-shm"}) std::filesystem::remove(db.string() + side);
    {
        std::ofstream out(db, std::ios::binary | std::ios::trunc);
        // Writes 20000 bytes that are the same on every run, beginning 0, 138, 25. The largest
        // product is about 158 million, so it fits an int.
        for (int i = 0; i < 20000; ++i) out.put(static_cast<char>((i * 7919) % 251));
    }
    // Bob is active at first, then profile 0 brings Ann's 120 coins back. Deleting index 1 removes
    // Bob, and Ann must remain at index 0 with lastPlayer 1.
    auto second = writeScript("second.txt",
                              "expect-field TSaveData.playerNames.0 Ann\n"
                              "expect-field TSaveData.playerNames.1 Bob\n"
                              "expect-field TPlayerData.playerName Bob\n"
                              "expect-field TPlayerData.playerLevel 3\n"
                              "profile-choose 0\n"
                              "expect-field TPlayerData.totalCoins 120\n"
                              "profile-delete 1\n"
                              "expect-field TSaveData.playerNames.0 Ann\n"
                              "expect-field TSaveData.lastPlayer 1\n");
    r = runCastle("--script " + second.string(), home);
    EXPECT_EQ(r.status, 0) << r.output;
    // Only the beginning of the kept file's name is known to the test, so the folder is scanned
    // for that prefix.
    bool keptAside = false;
    for (const auto& e : std::filesystem::directory_iterator(home / "storage"))
        keptAside = keptAside || e.path().filename().string().starts_with("saves.db.broken-");
    EXPECT_TRUE(keptAside);
    // Bad arguments of the new commands name their line.
    auto bad = writeScript("bad.txt", "profile-delete x\n");
    r = runCastle("--script " + bad.string(), home);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("profile-delete: not a number"), std::string::npos) << r.output;
    // The command is well formed but the field does not exist, so this shows that an unknown name
    // stops the run and is not quietly ignored.
    bad = writeScript("bad2.txt", "set-field TPlayerData.noSuchField 3\n");
    r = runCastle("--script " + bad.string(), home);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("set-field"), std::string::npos) << r.output;
}

}  // namespace
