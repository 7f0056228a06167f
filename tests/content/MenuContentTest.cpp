// The content of the title screen, the level map (scene window, trader, inventory), the
// achievements screen and the extras: layouts, atlases, backgrounds, tables, fonts, texts.
// A failure lists each broken file with the rule it breaks.

#include "content/ContentManifest.h"
#include "content/MenuChecks.h"
#include "content/QuestChecks.h"
#include "game/TGlobalClass.h"
#include "runtime/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <ostream>

namespace content {
// Names the screen in test output instead of dumping the record's bytes.
inline void PrintTo(const ScreenContent& s, std::ostream* os) { *os << s.className; }
}  // namespace content

namespace {

using namespace content;

// The root comes from the build as a macro, so the tests find data/ whatever directory they are
// started from.
const fs::path kData = CASTLE_DATA_DIR;

// The checks gather their findings in a Problems list and report them here at the end, so one run
// shows them together instead of stopping at the first. ADD_FAILURE is non-fatal and does not
// leave the calling test.
void expectClean(const Problems& p) {
    if (!p.empty()) ADD_FAILURE() << p.size() << " content problem(s):\n" << p.report();
}

// Used on both sides of a comparison, which makes font names match whatever their case. The lambda
// takes an unsigned char because std::tolower is undefined for the negative values a plain char
// can hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The atlases of both texture sizes, read once.
struct Atlases {
    // An atlas that checkAtlas could not return has no entry here, so absence from the map is how
    // a missing or broken atlas shows.
    std::map<std::string, std::map<std::string, Atlas>> bySize;  // size -> atlas name -> atlas
    Problems problems;
    // The function-local static is filled on the first call and shared by the tests that follow in
    // the same process. It is const after that, so the pointers find() hands out stay valid and no
    // test can disturb another's data.
    static const Atlases& get() {
        static const Atlases a = [] {
            Atlases r;
            for (auto size : kTextureSizes)
                for (std::string name : {"window", "LevelSelectScreen", "MainMenuScreen", "AchievementScreen"})
                    if (auto atlas = checkAtlas(kData / "graphic" / std::string(size) / (name + ".xml"), r.problems))
                        r.bySize[std::string(size)][name] = *atlas;
            return r;
        }();
        return a;
    }
    // Returns null both for an unknown size and for an atlas that failed to load. Callers must
    // test the pointer, and each decides whether absence is a problem of its own or one that
    // another test reports.
    const Atlas* find(std::string_view size, const std::string& name) const {
        auto s = bySize.find(std::string(size));
        if (s == bySize.end()) return nullptr;
        auto a = s->second.find(name);
        return a == s->second.end() ? nullptr : &a->second;
    }
};

// Gives pixels per logical unit. Multiply a logical size by it to get the pixels expected in a
// file, and divide measured pixels by it to get back to logical units. Any size other than "sd"
// counts as full scale.
double sizeScale(std::string_view size) { return size == "sd" ? kSdScale : 1.0; }

// ---------------------------------------------------------------------------------------
// Layouts and the screens' own pictures

class MenuScreen : public testing::TestWithParam<ScreenContent> {};

// Runs once for each row of kMenuScreens. It first holds the layout file against the manifest's
// items, then reads the file again to check the fonts it names, including those of attributes the
// manifest does not list.
TEST_P(MenuScreen, layout_holds_the_items_the_screen_builds) {
    const ScreenContent& s = GetParam();
    const Atlases& atlases = Atlases::get();
    const std::string screen(s.className);
    // Tells checkLayout whether a texture name can be drawn. A "WIN:" name is looked up in the
    // shared window atlas and other names in the screen's own: "WIN:fb_logo" becomes "fb_logo" in
    // "window". One texture size lacking it is enough to fail.
    auto resolves = [&](const std::string& texture) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test; "WIN:" further inside a name does not count.
        const bool window = texture.rfind("WIN:", 0) == 0;
        const std::string name = window ? texture.substr(4) : texture;
        for (auto size : kTextureSizes) {
            const Atlas* a = atlases.find(size, window ? "window" : screen);
            if (!a || !a->textures.count(name)) return false;
        }
        return true;
    };
    Problems p;
    const fs::path file = kData / "UI" / (screen + "Pos.xml");
    // The manifest row keeps its items as a pointer and a length because the layouts differ in
    // size; the span joins them again for the checker.
    checkLayout(file, std::span(s.layout, s.layoutSize), resolves, p);
    // Every font a layout item names is mapped.
    if (const auto fonts = loadXml(kData / "fonts.xml", p); fonts && fs::is_regular_file(file))
        if (const auto doc = loadXml(file, p))
            for (const rt::XmlElement& e : doc->root().children("item")) {
                const std::string font = attr(e, "font");
                // Pictures and many buttons name no font, and for those there is nothing to look
                // up.
                if (font.empty()) continue;
                const auto mapped = fonts->root().children("font");
                if (std::none_of(mapped.begin(), mapped.end(),
                                 [&](const rt::XmlElement& f) { return lower(attr(f, "name")) == lower(font); }))
                    p.add(file,
                          "item \"" + attr(e, "name") + "\": the font \"" + font + "\" is not mapped in fonts.xml");
            }
    expectClean(p);
}

// Checks three things for each screen: the atlas holds the textures listed for it, the background
// has its exact pixel size, and the hd and sd atlases agree on logical sizes.
TEST_P(MenuScreen, atlas_and_background_exist_at_both_texture_sizes) {
    const ScreenContent& s = GetParam();
    const std::string screen(s.className);
    const Atlases& atlases = Atlases::get();
    Problems p;
    // The list is chosen by class name. It stays empty for a name not handled below, and the
    // texture check would then pass without looking at anything, so a new row in kMenuScreens
    // needs its own line here.
    std::vector<std::string_view> want;
    if (screen == "LevelSelectScreen") want.assign(std::begin(kLevelSelectTextures), std::end(kLevelSelectTextures));
    if (screen == "MainMenuScreen") want.assign(std::begin(kMainMenuTextures), std::end(kMainMenuTextures));
    if (screen == "AchievementScreen") want.assign(std::begin(kAchievementTextures), std::end(kAchievementTextures));
    for (auto size : kTextureSizes) {
        const fs::path dir = kData / "graphic" / std::string(size);
        const fs::path xml = dir / (screen + ".xml");
        const Atlas* a = atlases.find(size, screen);
        if (!a) {
            p.add(xml, "the screen's atlas is missing or broken");
            // Without an atlas this size is left at once, so its background is not looked at until
            // the atlas loads.
            continue;
        }
        for (auto t : want)
            if (!a->textures.count(std::string(t))) p.add(xml, "the texture \"" + std::string(t) + "\" is missing");
        const fs::path bg = dir / (screen + "_BG.jpg");
        const auto bgSize = imageSize(bg);
        // Logical sizes that do not fall on a whole pixel round up: at a scale of 0.8, 1024 units
        // are 819.2 pixels, so 820 are expected. The small amount taken off first keeps a product
        // that floating point leaves just above a whole number, such as 480.0000001, from becoming
        // 481.
        const int w = static_cast<int>(std::ceil(s.bgWidth * sizeScale(size) - 1e-6));
        const int h = static_cast<int>(std::ceil(s.bgHeight * sizeScale(size) - 1e-6));
        // An empty result is handled first, as the next branch reads through bgSize.
        if (!bgSize)
            p.add(bg, "the background is missing or cannot be decoded");
        else if (bgSize->width != w || bgSize->height != h)
            p.add(bg, "is " + std::to_string(bgSize->width) + " by " + std::to_string(bgSize->height) + ", not " +
                          std::to_string(w) + " by " + std::to_string(h));
    }
    // The same textures at the same logical size in sd, so layouts match on both sizes.
    const Atlas* hd = atlases.find("hd", screen);
    const Atlas* sd = atlases.find("sd", screen);
    // Needs both atlases; one that is absent was already reported in the loop above. The walk goes
    // over the hd names, so a texture found in sd alone is not reported.
    if (hd && sd)
        for (const auto& [name, r] : hd->textures) {
            // The sd size is scaled back to logical units and may differ by 1.5, which leaves room
            // for rounding to whole pixels. At a scale of 0.8, an hd width of 101 accepts 81
            // pixels (101.25 units) but not 79 (98.75 units).
            auto it = sd->textures.find(name);
            if (it == sd->textures.end() || std::abs(it->second.width / kSdScale - r.width) > 1.5 ||
                std::abs(it->second.height / kSdScale - r.height) > 1.5)
                p.add(kData / "graphic" / "sd" / (screen + ".xml"),
                      "\"" + name + "\" is not the hd texture at 0.8 scale");
        }
    expectClean(p);
}

// The class name becomes the last part of the test's name, which makes it easy to filter by
// screen. GoogleTest wants these suffixes to be unique and made of letters, digits and
// underscores, so a className must keep to that.
INSTANTIATE_TEST_SUITE_P(Content, MenuScreen, testing::ValuesIn(kMenuScreens),
                         [](const testing::TestParamInfo<ScreenContent>& i) { return std::string(i.param.className); });

// Covers sizes that the screens' movement and placing code depends on. Pictures that are absent
// are mostly passed over here, because the atlas and background test reports them.
TEST(MenuPictures, map_background_picture_and_ribbon_fit_the_screens_that_move_them) {
    const Atlases& atlases = Atlases::get();
    Problems p;
    for (auto size : kTextureSizes) {
        const double k = sizeScale(size);
        const fs::path dir = kData / "graphic" / std::string(size);
        const fs::path bg = dir / "LevelSelectScreen_BG.jpg";
        // This is a lower limit, not an exact size, with one pixel of slack for rounding: at full
        // scale 1023 by 629 still passes. A background that cannot be read is skipped.
        if (const auto s = imageSize(bg);
            s && (s->width < kMapBackgroundMinWidth * k - 1 || s->height < kMapBackgroundMinHeight * k - 1))
            p.add(bg, "the map background must be at least " + std::to_string(kMapBackgroundMinWidth) + " by " +
                          std::to_string(kMapBackgroundMinHeight) + " units, or panning uncovers the stage");
        // The width is compared in logical units, so the same number serves both sizes. The
        // tolerance of 1.5 covers a rounded sd picture: at a scale of 0.8, 820 pixels come back as
        // 1025 units.
        if (const Atlas* map = atlases.find(size, "LevelSelectScreen"))
            if (auto it = map->textures.find("map");
                it != map->textures.end() && std::abs(it->second.width / k - kMapPictureWidth) > 1.5)
                p.add(dir / "LevelSelectScreen.xml",
                      "the map picture must be " + std::to_string(kMapPictureWidth) + " units wide");
        if (const Atlas* menu = atlases.find(size, "MainMenuScreen")) {
            // The ribbon clip takes every "pita_" frame in name order: 00, 01, ... without gaps.
            int frames = 0;
            // Counting first tells the loop below how many numbers to expect. With "pita_00" and
            // "pita_02" the count is 2, so "pita_00" and "pita_01" are looked for and the second
            // is reported as the gap.
            for (const auto& [name, r] : menu->textures)
                if (name.rfind(kRibbonPrefix, 0) == 0) ++frames;
            for (int f = 0; f < frames; ++f) {
                // Large enough for the five letters of the prefix, the digits and the terminating
                // zero. A much longer prefix would be cut off by snprintf and the lookup would
                // then fail, so enlarge the buffer along with it.
                char want[16];
                // The prefix is copied into a std::string because %s needs a terminating zero,
                // which a string_view does not promise.
                std::snprintf(want, sizeof want, "%s%02d", std::string(kRibbonPrefix).c_str(), f);
                if (!menu->textures.count(want))
                    p.add(dir / "MainMenuScreen.xml",
                          "the ribbon frames must be numbered from 00 without gaps (" + std::string(want) + ")");
            }
            // With no frames at all the loop above does not run and reports nothing; this check
            // catches that case.
            if (frames < kRibbonMinFrames)
                p.add(dir / "MainMenuScreen.xml",
                      "the ribbon needs at least " + std::to_string(kRibbonMinFrames) + " frames");
        }
        // Only the upper limit matters, so a narrower star passes. One pixel of slack is allowed:
        // at full scale a star of 41 pixels is accepted and one of 42 is not.
        for (const auto& [atlas, star] : kNarrowStars)
            if (const Atlas* a = atlases.find(size, std::string(atlas)))
                if (auto it = a->textures.find(std::string(star));
                    it != a->textures.end() && it->second.width > kStarMaxWidth * k + 1)
                    p.add(dir / (std::string(atlas) + ".xml"), "\"" + std::string(star) + "\" is wider than " +
                                                                   std::to_string(kStarMaxWidth) +
                                                                   " units, so the star slots overlap");
        // Here a missing texture is a problem too, and it gets the same message as a wrong size.
        // The `||` order matters: the size is read only once the entry is known to exist. At a
        // scale of 0.8, 180 by 60 units are 144 by 48 pixels.
        if (const Atlas* w = atlases.find(size, "window"))
            for (const SizedTexture& t : kWindowSizes)
                if (auto it = w->textures.find(std::string(t.name)); it == w->textures.end() ||
                                                                     std::abs(it->second.width / k - t.width) > 1.5 ||
                                                                     std::abs(it->second.height / k - t.height) > 1.5)
                    p.add(dir / "window.xml", "\"" + std::string(t.name) + "\" must be " + std::to_string(t.width) +
                                                  " by " + std::to_string(t.height) +
                                                  " units: window buttons are placed by its size");
    }
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// Tables

TEST(MenuTables, achievements_have_ascending_tiers_and_the_grand_trophy_counts_the_others) {
    Problems p;
    // The same checker is run on deliberately wrong tables in BrokenMenuContent below, so a change
    // to its messages must be carried over there.
    checkAchievements(kData / "Achievements.xml", p);
    expectClean(p);
}

TEST(MenuTables, quests_keep_the_story_chain_and_have_every_portrait) {
    const Atlases& atlases = Atlases::get();
    Problems p;
    // A portrait counts only when the map's atlas has it at both sizes. The checker asks by full
    // texture key, such as "char_16".
    auto portraitExists = [&](const std::string& key) {
        for (auto size : kTextureSizes) {
            const Atlas* a = atlases.find(size, "LevelSelectScreen");
            if (!a || !a->textures.count(key)) return false;
        }
        return true;
    };
    // The quest numbers are read from the events file and handed to both quest tables, so the two
    // variants are held to one and the same story order.
    const auto triggers = storyTriggers(kData / "Vallor_Events.xml", p);
    // With fewer than two triggers there would be no link between quests to check, and the chain
    // rule would pass on nothing.
    if (triggers.size() < 2) p.add(kData / "Vallor_Events.xml", "fewer than two quest triggers");
    for (const char* f : {"Vallor_Quests.xml", "Vallor_Quests_PC.xml"})
        checkQuestStory(kData / f, triggers, portraitExists, p);
    // "green_frame" and "char_9" are not in kLevelSelectTextures, so this loop is what asks for
    // them. The message names the hd atlas even if the texture is absent only from sd.
    for (const char* key : {"green_frame", "frame_edit", "char_9", "charBG", "char_frame"})
        if (!portraitExists(key)) p.add(kData / "graphic" / "hd" / "LevelSelectScreen.xml", std::string("no ") + key);
    expectClean(p);
}

// Feeds the checker a table whose rows break one rule or more and expects each rule to be named.
// This guards against a checker that has stopped noticing and would let the real tables pass.
TEST(MenuTables, a_quest_table_that_breaks_the_story_is_reported_rule_by_rule) {
    // The process id keeps test processes running side by side from writing to the same directory.
    const fs::path dir = fs::temp_directory_path() / ("castle-quests-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Builds one quest with a single task. The parameters are, in order, the required quest, the
    // required level, the reward, the task's label and value, and the speaker; an empty string
    // gives an empty element.
    auto row = [](const std::string& req, const std::string& level, const std::string& reward, const std::string& label,
                  const std::string& value, const std::string& who) {
        return "<Quest><Quest_Name>Q</Quest_Name><Char>" + who + "</Char><Req_Quest>" + req +
               "</Req_Quest><Req_Level>" + level + "</Req_Level><Reward>" + reward +
               "</Reward><Task_1>t</Task_1><Task_1_Label>" + label + "</Task_1_Label><Task_1_Value>" + value +
               "</Task_1_Value></Quest>";
    };
    // Quests are numbered from 1 by their place in the table, which is the number the expected
    // messages use, so inserting a row shifts them. The stream is a temporary that closes at the
    // end of this statement; the checker therefore reads a complete file.
    std::ofstream(dir / "q.xml") << "<xml>" + row("", "2", "MONEY:10", "HO_LOCATION", "1", "Edward") +
                                        row("", "Special", "MONEY:25", "GAME_M3MATERIAL", "1", "Willy") +
                                        row("", "20", "MATERIALS:5", "GAME_M3CLEAN", "1", "Willy") +
                                        row("", "", "MAGNIFIER:1", "HO_LOCATION", "1", "Willy") +     // 4: not after 1
                                        row("4", "", "MATERIALS:-5", "HO_MULTIPLE", "3", "Nobody") +  // 5
                                        row("", "3", "GEM:1", "RATE_GAME", "1", "Willy") +            // 6
                                        row("6", "", "GEM:1", "DECOR_BUY", "DESK", "Willy") +         // 7
                                        "</xml>";
    Problems p;
    // The triggers 1, 5, 4 ask quest 5 to wait for quest 1 and quest 4 to wait for quest 5. The
    // rows above do neither: quest 5 requires 4, and quest 4 requires nothing. The portrait
    // callback denies "char_16" alone.
    checkQuestStory(
        dir / "q.xml", {1, 5, 4}, [](const std::string& k) { return k != "char_16"; }, p);
    // The directory can go before the results are judged, since the findings are already held in
    // memory.
    fs::remove_all(dir);
    const std::string report = p.report();
    // Each text is searched for anywhere in the report, so the order of the problems and
    // additional ones do not matter. The full report is printed with a failure to show what was
    // said instead.
    for (const char* rule :
         {"quest 4 must stay as the game starts it", "quest 5 must wait for quest 1", "quest 4 must wait for quest 5",
          "quest 5: the reward \"MATERIALS:-5\" pays nothing", "quest 5: HO_MULTIPLE measures",
          "quest 6: a service quest", "quest 7: points at the throne room", "quest 5: the speaker \"Nobody\""})
        EXPECT_NE(report.find(rule), std::string::npos) << rule << "\n" << report;
}

TEST(MenuTables, trades_resolve_their_goods_speakers_and_letters) {
    const Atlases& atlases = Atlases::get();
    Problems p;
    // Unlike the quest check, this one gets a portrait number and forms the key itself: 16 becomes
    // "char_16". Both texture sizes must have it.
    auto portraitExists = [&](int id) {
        for (auto size : kTextureSizes) {
            const Atlas* a = atlases.find(size, "LevelSelectScreen");
            if (!a || !a->textures.count("char_" + std::to_string(id))) return false;
        }
        return true;
    };
    checkTrades(
        kData / "Trade.xml", [](const std::string& n) { return game::TGlobalClass::itemId(n); },
        [](const std::string& n) { return game::TGlobalClass::amuletId(n); },
        [](const std::string& n) { return game::TGlobalClass::getCharIndex(n); }, portraitExists, p);
    // Any other name shows Willy's portrait.
    if (!portraitExists(game::TGlobalClass::getCharIndex("")))
        p.add(kData / "graphic" / "hd" / "LevelSelectScreen.xml", "the fallback portrait char_16 is missing");
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// Fonts and texts

TEST(MenuText, fonts_are_mapped_and_icon_words_have_icon_glyphs) {
    Problems p;
    const fs::path file = kData / "fonts.xml";
    const auto doc = loadXml(file, p);
    // Stays empty when fonts.xml cannot be read or "bradyedit" is not mapped. The glyph check is
    // then skipped, as the cause is already in the problem list.
    fs::path editFile;
    if (doc) {
        const auto fonts = doc->root().children("font");
        for (auto name : kMenuFonts) {
            auto it = std::find_if(fonts.begin(), fonts.end(), [&](const rt::XmlElement& f) {
                return lower(attr(f, "name")) == lower(std::string(name));
            });
            if (it == fonts.end())
                p.add(file, "the font name \"" + std::string(name) + "\" is not mapped");
            else if (lower(std::string(name)) == "bradyedit")
                editFile = kData / attr(*it, "file");
        }
    }
    if (!editFile.empty())
        if (const auto font = checkBitmapFont(editFile, p))
            for (auto word : kIconWords) {
                // The reward texts put the icon's character in place of the word.
                const std::string icon = game::TGlobalClass::replacetoIcon(word);
                // A result that is not exactly one character cannot be an icon and is treated like
                // a missing glyph. The cast matters for codes above 127, which are negative where
                // char is signed and would not match the glyph's key.
                auto it = icon.size() == 1 ? font->chars.find(static_cast<unsigned char>(icon[0])) : font->chars.end();
                // A glyph that exists but has no width would be invisible, and one without a
                // positive advance would not move the text on, so both count as missing. The end
                // test must come first because the others read through the iterator.
                if (it == font->chars.end() || it->second.width == 0 || it->second.xadvance <= 0)
                    p.add(editFile, "has no icon glyph for \"" + std::string(word) + "\" (drawn as \"" + icon + "\")");
            }
    expectClean(p);
}

TEST(MenuText, every_key_of_the_menus_is_localised) {
    Problems p;
    const fs::path file = kData / "EnglishText.csv";
    // If no table comes back, the checker's problems stay in the list and the test fails with
    // them. They are dropped only once there is a table to look the keys up in.
    if (const auto table = checkLocalisation(file, p)) {
        p = Problems();  // the format is the other validator's rule; here only the keys
        for (auto key : kMenuKeys) {
            auto it = table->find(std::string(key));
            if (it == table->end() || it->second.empty())
                p.add(file, "the key \"" + std::string(key) + "\" is missing or empty");
        }
    }
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// Particles

TEST(MenuParticles, emitters_parse_and_name_their_texture_beside_them) {
    Problems p;
    for (auto size : kTextureSizes)
        for (const auto& [config, texture] : kMenuParticles) {
            // Configuration and picture share one folder per texture size: "star_ps" at hd means
            // graphic/hd/particle/star_ps.xml with star_ps_tex.png next to it.
            const fs::path dir = kData / "graphic" / std::string(size) / "particle";
            const fs::path file = dir / (std::string(config) + ".xml");
            // Tested before reading so that a missing file gets a message of its own and is not
            // reported as one that fails to parse.
            if (!fs::is_regular_file(file)) {
                p.add(file, "the particle configuration is missing");
                continue;
            }
            // Receives the parser's reason, which is added to the message if parsing fails.
            std::string why;
            const auto c = rt::ParticleConfig::parse(readFile(file), &why);
            if (!c) {
                p.add(file, "not a particle configuration the game reads: " + why);
                continue;
            }
            if (c->maxParticles <= 0) p.add(file, "maxParticles must be above 0, or the emitter shows nothing");
            // The name is compared exactly and without an extension; ".png" is added only for the
            // lookup below. That lookup uses the manifest's name, so a wrong name in the
            // configuration does not hide a missing picture.
            if (c->textureName != texture)
                p.add(file, "must name its texture \"" + std::string(texture) + "\", not \"" + c->textureName + "\"");
            if (!imageSize(dir / (std::string(texture) + ".png")))
                p.add(dir / (std::string(texture) + ".png"), "the particle texture is missing or cannot be decoded");
        }
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// The checks name the broken file and the rule

class BrokenMenuContent : public testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so every test starts by creating the directory
    // its predecessor removed. The process id separates runs that happen at the same time.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("castle_menu_content_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    // Runs even when a test stops early at a failed ASSERT, so no files are left behind.
    void TearDown() override { fs::remove_all(m_dir); }
    // Returns the path so that a call can stand directly as a checker's argument. The temporary
    // stream closes before the return, so the file is complete when read; writing the same name
    // again replaces it.
    fs::path write(const std::string& name, const std::string& content) {
        const fs::path f = m_dir / name;
        std::ofstream(f, std::ios::binary) << content;
        return f;
    }
    fs::path m_dir;
};

// Builds eleven ordinary achievements followed by the grand trophy at index 11. Only the first
// target and the last one vary, so an expected message always concerns achievement 0 or
// achievement 11.
std::string achievementsXml(const std::string& firstTarget, const std::string& grandTarget) {
    std::string x = "<xml>";
    for (int i = 0; i < 11; ++i)
        x += "<Info><Name>n</Name><Info>i</Info><Target>" + (i == 0 ? firstTarget : "1,2,3") + "</Target></Info>";
    return x + "<Info><Name>g</Name><Info>i</Info><Target>" + grandTarget + "</Target></Info></xml>";
}

// Builds twelve offers of which only the first takes the arguments; that is why the expected
// messages all say "offer 0". The other eleven use values that the callbacks in these tests
// accept.
std::string tradeXml(const std::string& item, const std::string& itemType, const std::string& speaker,
                     const std::string& text) {
    std::string x = "<xml>";
    for (int i = 0; i < 12; ++i)
        x += "<Trade><Char>" + (i == 0 ? speaker : "Mayor") + "</Char><Item>" + (i == 0 ? item : "5 Coins") +
             "</Item><Item_Type>" + (i == 0 ? itemType : "Regular") +
             "</Item_Type><Reward>Shell</Reward><Reward_Type>Item Collection</Reward_Type><Text>" +
             (i == 0 ? text : "Hello there.") + "</Text></Trade>";
    return x + "</xml>";
}

// Each case breaks one thing in an otherwise valid file and names the message it must cause. The
// lambdas write their file only when the loop at the end runs them.
TEST_F(BrokenMenuContent, each_broken_file_is_reported_with_its_rule) {
    const LayoutItem want[] = {
        {"BTN", "story", "flag_button", 1300, 250, {{{"btnText", "PLAY"}, {"baseScale", ""}}}},
        {"TXT", "playerText", "", -300, 540, {{{"hAlign", "left"}}}},
    };
    auto resolves = [](const std::string& t) { return t == "flag_button"; };
    // These callbacks replace the game's tables with one known name each, so the cases do not
    // depend on real game data. -1 stands for a name that is not found.
    auto item = [](const std::string& n) { return n == "Shell" ? 41 : -1; };
    auto amulet = [](const std::string& n) { return n == "Snowflake" ? 10 : -1; };
    // Any speaker but "Mayor" gets 16, and the next callback knows only portrait 22. "Stranger"
    // therefore leads to the expected "no portrait char_16".
    auto portrait = [](const std::string& n) { return n == "Mayor" ? 22 : 16; };
    auto portraitExists = [](int id) { return id == 22; };
    struct Case {
        std::function<void(Problems&)> check;
        std::string file, rule;
    };
    // Both items exactly as `want` asks. The cases for a lost and an extra item derive their files
    // from this text.
    const std::string good = R"(<item name="BTN_story" texture="flag_button" locX="1300" locY="250" btnText="PLAY"/>)"
                             R"(<item name="TXT_playerText" locX="-300" locY="540" hAlign="left"/>)";
    const Case cases[] = {
        {[&](Problems& p) {
             checkLayout(
                 write(
                     "moved.xml",
                     "<xml>" +
                         std::string(
                             R"(<item name="BTN_story" texture="flag_button" locX="1200" locY="250" btnText="PLAY"/>)") +
                         R"(<item name="TXT_playerText" locX="-300" locY="540" hAlign="left"/></xml>)"),
                 want, resolves, p);
         },
         "moved.xml", "item \"story\": stands at (1200, 250), not at (1300, 250)"},
        {[&](Problems& p) {
             // Cutting at the start of the second item leaves "story" alone in the file, so
             // "playerText" is the one reported.
             checkLayout(write("lost.xml", "<xml>" + good.substr(0, good.find("<item name=\"TXT")) + "</xml>"), want,
                         resolves, p);
         },
         "lost.xml", "the item \"playerText\" is missing"},
        {[&](Problems& p) {
             checkLayout(
                 write("extra.xml",
                       "<xml>" + good + R"(<item name="IMG_logo" texture="flag_button" locX="1" locY="1"/></xml>)"),
                 want, resolves, p);
         },
         "extra.xml", "the item \"logo\" is not one the screen builds"},
        {[&](Problems& p) {
             // The label stands in the right place but has no hAlign, which shows that an
             // attribute left out is reported like one with a wrong value.
             checkLayout(
                 write(
                     "unaligned.xml",
                     "<xml>" +
                         std::string(
                             R"(<item name="BTN_story" texture="flag_button" locX="1300" locY="250" btnText="PLAY"/>)") +
                         R"(<item name="TXT_playerText" locX="-300" locY="540"/></xml>)"),
                 want, resolves, p);
         },
         "unaligned.xml", "item \"playerText\": hAlign must be \"left\""},
        {[&](Problems& p) {
             checkLayout(
                 write(
                     "scaled.xml",
                     "<xml>" +
                         std::string(
                             R"(<item name="BTN_story" texture="flag_button" locX="1300" locY="250" btnText="PLAY" baseScale="0.85"/>)") +
                         R"(<item name="TXT_playerText" locX="-300" locY="540" hAlign="left"/></xml>)"),
                 want, resolves, p);
         },
         "scaled.xml", "item \"story\": baseScale must be absent"},
        {[&](Problems& p) { checkAchievements(write("descending.xml", achievementsXml("5,3,9", "11")), p); },
         "descending.xml", "achievement 0: Target must be three positive ascending thresholds"},
        {[&](Problems& p) { checkAchievements(write("grand.xml", achievementsXml("1,2,3", "12")), p); }, "grand.xml",
         "achievement 11: the grand trophy's Target must be 11"},
        {[&](Problems& p) {
             // "3 Rubies" has a proper amount, so it is the currency word that breaks the rule.
             checkTrades(write("currency.xml", tradeXml("3 Rubies", "Regular", "Mayor", "Pay me.")), item, amulet,
                         portrait, portraitExists, p);
         },
         "currency.xml", "offer 0: Item \"3 Rubies\" must be an amount and \"Coins\" or \"Gems\""},
        {[&](Problems& p) {
             checkTrades(write("amulet.xml", tradeXml("Moonstone", "Amulet", "Mayor", "Pay me.")), item, amulet,
                         portrait, portraitExists, p);
         },
         "amulet.xml", "offer 0: Item \"Moonstone\" names no amulet"},
        {[&](Problems& p) {
             checkTrades(write("portrait.xml", tradeXml("5 Gems", "Regular", "Stranger", "Pay me.")), item, amulet,
                         portrait, portraitExists, p);
         },
         "portrait.xml", "offer 0: the speaker \"Stranger\" has no portrait char_16"},
        {[&](Problems& p) {
             // Four sentences, one more than the longest letter allowed.
             checkTrades(write("letter.xml", tradeXml("5 Gems", "Regular", "Mayor", "One. Two. Three. Four.")), item,
                         amulet, portrait, portraitExists, p);
         },
         "letter.xml", "offer 0: the letter must say one to three sentences"},
    };
    for (const Case& c : cases) {
        Problems p;
        c.check(p);
        // Must be the fatal form: front() on an empty list is undefined. A case that reports
        // nothing therefore ends the loop, and the cases after it are not run.
        ASSERT_FALSE(p.empty()) << c.file;
        // Only the first problem is compared, so a new case must break its rule before anything
        // else in the file is found wrong.
        const std::string& msg = p.list().front();
        EXPECT_NE(msg.find(c.file), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.rule), std::string::npos) << msg;
    }
}

// The counterpart to the test above: with valid values the same builders give no problems, so the
// failures there come from the field each case changes and not from the surrounding rows.
TEST_F(BrokenMenuContent, well_formed_fixtures_pass) {
    Problems p;
    checkAchievements(write("ok.xml", achievementsXml("1,2,3", "11")), p);
    checkTrades(
        write("trade.xml", tradeXml("Snowflake", "Amulet", "Mayor", "A fine day! Will you trade?")),
        [](const std::string& n) { return n == "Shell" ? 41 : -1; }, [](const std::string&) { return 10; },
        [](const std::string&) { return 22; }, [](int id) { return id == 22; }, p);
    EXPECT_TRUE(p.empty()) << p.report();
}

}  // namespace
