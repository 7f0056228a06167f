// The content validator: loads data/ and checks every rule the game's code puts on its
// content. A failure lists each broken file with the rule it breaks.

#include "content/ContentChecks.h"
#include "content/ContentManifest.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

namespace {

using namespace content;

const fs::path kData = CASTLE_DATA_DIR;

fs::path dataFile(std::string_view relative) { return kData / fs::path(std::string(relative)); }

void expectClean(const Problems& p) {
    if (!p.empty()) ADD_FAILURE() << p.size() << " content problem(s):\n" << p.report();
}

std::string text(const rt::XmlElement& n, std::string_view child) { return n.childText(child); }

std::vector<rt::XmlElement> rows(const rt::XmlElement& root, std::string_view name) { return root.children(name); }

template <class Range, class Value>
bool contains(const Range& r, const Value& v) {
    return std::find(std::begin(r), std::end(r), v) != std::end(r);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Element children in document order, comments and text skipped (the readers go by position).
std::vector<rt::XmlElement> elements(const rt::XmlElement& n) { return n.children(); }

// The first child `element` whose attribute `name` is `value`, or an empty element.
rt::XmlElement childWith(const rt::XmlElement& n, std::string_view element, std::string_view name,
                         std::string_view value) {
    for (const rt::XmlElement& c : n.children(element))
        if (c.attribute(name) == value) return c;
    return {};
}

std::map<std::string, std::string> localisation() {
    Problems ignored;
    auto t = checkLocalisation(dataFile("EnglishText.csv"), ignored);
    return t ? *t : std::map<std::string, std::string>{};
}

// ---------------------------------------------------------------------------------------
// The files the loading screen loads

class LoadedTable : public testing::TestWithParam<TableFile> {};

TEST_P(LoadedTable, parses_with_its_root_and_rows) {
    const TableFile& t = GetParam();
    const fs::path file = dataFile(t.file);
    Problems p;
    if (const auto doc = loadXml(file, p)) {
        const auto root = doc->root();
        if (std::string_view(root.name()) != t.root)
            p.add(file, "the root element is not <" + std::string(t.root) + ">");
        const auto n = static_cast<int>(rows(root, std::string(t.row).c_str()).size());
        if (t.rows >= 0 && n != t.rows)
            p.add(file, "holds " + std::to_string(n) + " <" + std::string(t.row) + "> rows, the game reads " +
                            std::to_string(t.rows));
        if (n < t.minRows) p.add(file, "holds fewer than " + std::to_string(t.minRows) + " rows");
    }
    expectClean(p);
}

INSTANTIATE_TEST_SUITE_P(Content, LoadedTable, testing::ValuesIn(kLoadedTables),
                         [](const testing::TestParamInfo<TableFile>& i) {
                             std::string n(fs::path(std::string(i.param.file)).stem().string());
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

TEST(LoadedTables, each_variant_has_the_same_rows_as_its_desktop_twin) {
    const std::pair<const char*, const char*> twins[] = {{"Vallor_Quests.xml", "Vallor_Quests_PC.xml"},
                                                         {"Vallor_TipsFacts.xml", "Vallor_TipsFacts_PC.xml"},
                                                         {"Vallor_Dialogs.xml", "Vallor_Dialogs_PC.xml"}};
    Problems p;
    for (const auto& [mobile, desktop] : twins) {
        const auto a = loadXml(dataFile(mobile), p), b = loadXml(dataFile(desktop), p);
        if (!a || !b) continue;
        const auto ra = elements(a->root()), rb = elements(b->root());
        if (ra.size() != rb.size()) {
            p.add(dataFile(desktop), "does not hold the same number of rows as " + std::string(mobile));
            continue;
        }
        for (std::size_t i = 0; i < ra.size(); ++i)
            if (elements(ra[i]).size() != elements(rb[i]).size())
                p.add(dataFile(desktop), "row " + std::to_string(i + 1) + " has other elements than in " + mobile);
    }
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// Graphics per texture size

class TextureSize : public testing::TestWithParam<std::string_view> {
protected:
    fs::path graphics() const { return kData / "graphic" / std::string(GetParam()); }
    double scale() const { return GetParam() == "sd" ? kSdScale : 1.0; }
};

TEST_P(TextureSize, window_atlas_holds_every_texture_the_code_names) {
    Problems p;
    const fs::path xml = graphics() / "window.xml";
    if (auto atlas = checkAtlas(xml, p))
        for (auto name : kWindowTextures)
            if (!atlas->textures.count(std::string(name)))
                p.add(xml, "the window texture \"" + std::string(name) + "\" is missing");
    expectClean(p);
}

TEST_P(TextureSize, pictures_exist_at_their_size) {
    Problems p;
    for (const Picture& pic : kPictures) {
        const fs::path file = graphics() / fs::path(std::string(pic.file));
        const auto size = imageSize(file);
        if (!size) {
            p.add(file, "the picture is missing or cannot be decoded");
            continue;
        }
        // Logical size = pixels / scale; the generator rounds pixels up.
        const int w = static_cast<int>(std::ceil(pic.width * scale() - 1e-6));
        const int h = static_cast<int>(std::ceil(pic.height * scale() - 1e-6));
        if (pic.width > 0 && (size->width != w || size->height != h))
            p.add(file, "is " + std::to_string(size->width) + " by " + std::to_string(size->height) + ", not " +
                            std::to_string(w) + " by " + std::to_string(h));
    }
    expectClean(p);
}

TEST_P(TextureSize, speakers_have_an_atlas_and_a_skeleton_of_its_textures) {
    Problems p;
    for (const auto& [id, armature] : kSpeakers) {
        const fs::path dir = graphics() / "conversation";
        const auto atlas = checkAtlas(dir / (std::string(id) + ".xml"), p);
        const fs::path skFile = dir / (std::string(id) + "sk.xml");
        if (!atlas) continue;
        const auto doc = loadXml(skFile, p);
        if (!doc) continue;
        const rt::XmlElement root = doc->root();
        if (root.name() != "skeleton" || root.attributeInt("version") != 1) {
            p.add(skFile, "the root is not <skeleton version=\"1\">");
            continue;
        }
        if (root.attributeNumber("frameRate") <= 0) p.add(skFile, "frameRate is not positive");
        const auto arm = childWith(root, "armature", "name", armature);
        if (!arm) {
            p.add(skFile, "has no armature \"" + std::string(armature) + "\"");
            continue;
        }
        std::set<std::string> bones, slots;
        for (const rt::XmlElement& b : arm.children("bone")) {
            const std::string parent = attr(b, "parent");
            if (!parent.empty() && !bones.count(parent))
                p.add(skFile, "bone \"" + attr(b, "name") + "\" comes before its parent");
            if (!bones.insert(attr(b, "name")).second) p.add(skFile, "a bone name is used twice");
        }
        auto textureKnown = [&](const std::string& t) { return atlas->textures.count(t) > 0; };
        for (const rt::XmlElement& s : arm.children("slot")) {
            if (!bones.count(attr(s, "bone"))) p.add(skFile, "slot \"" + attr(s, "name") + "\" names an unknown bone");
            if (!textureKnown(attr(s, "image")))
                p.add(skFile, "slot image \"" + attr(s, "image") + "\" is not in the atlas");
            slots.insert(attr(s, "name"));
        }
        for (auto anim : kSpeakerAnimations) {
            const auto a = childWith(arm, "animation", "name", anim);
            if (!a) {
                p.add(skFile, "the animation \"" + std::string(anim) + "\" is missing");
                continue;
            }
            const int frames = a.attributeInt("frames");
            if (frames <= 0) p.add(skFile, "animation \"" + std::string(anim) + "\" has no frames");
            for (const rt::XmlElement& track : a.children()) {
                const std::string kind(track.name()), name = attr(track, "name");
                if ((kind == "bone" && !bones.count(name)) || (kind == "slot" && !slots.count(name)))
                    p.add(skFile,
                          "animation \"" + std::string(anim) + "\" moves an unknown " + kind + " \"" + name + "\"");
                int last = -1;
                for (const rt::XmlElement& key : track.children("key")) {
                    const int f = key.attributeInt("frame", -1);
                    if (f < 0 || f > frames || f <= last)
                        p.add(skFile, "animation \"" + std::string(anim) + "\" has keys out of frame order");
                    last = f;
                    if (key.attribute("texture") && !textureKnown(attr(key, "texture")))
                        p.add(skFile, "key texture \"" + attr(key, "texture") + "\" is not in the atlas");
                }
            }
        }
    }
    expectClean(p);
}

INSTANTIATE_TEST_SUITE_P(Content, TextureSize, testing::ValuesIn(kTextureSizes),
                         [](const testing::TestParamInfo<std::string_view>& i) { return std::string(i.param); });

TEST(WindowAtlas, sd_textures_are_the_hd_textures_at_the_sd_scale) {
    Problems p;
    const auto hd = checkAtlas(kData / "graphic" / "hd" / "window.xml", p);
    const auto sd = checkAtlas(kData / "graphic" / "sd" / "window.xml", p);
    if (hd && sd) {
        for (const auto& [name, r] : hd->textures) {
            auto it = sd->textures.find(name);
            if (it == sd->textures.end()) {
                p.add(kData / "graphic" / "sd" / "window.xml", "lacks \"" + name + "\", which the hd atlas has");
                continue;
            }
            // Same logical size within a pixel, so layouts match on both sizes.
            if (std::abs(it->second.width / kSdScale - r.width) > 1.5 ||
                std::abs(it->second.height / kSdScale - r.height) > 1.5)
                p.add(kData / "graphic" / "sd" / "window.xml", "\"" + name + "\" is not the hd texture at 0.8 scale");
        }
    }
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// Sounds

TEST(Sounds, every_sound_name_has_exactly_one_decodable_file) {
    Problems p;
    const fs::path dir = kData / "sounds";
    std::map<std::string, std::vector<fs::path>> byName;  // upper-cased, as the bank keys them
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) {
                std::string n = e.path().stem().string();
                std::transform(n.begin(), n.end(), n.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
                byName[n].push_back(e.path());
            }
    for (const auto& [name, files] : byName)
        if (files.size() > 1)
            p.add(files[1], "shares its name with " + files[0].string() + "; the game keeps only one");
    for (auto name : kSounds) {
        std::string key(name);
        std::transform(key.begin(), key.end(), key.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        auto it = byName.find(key);
        if (it == byName.end()) {
            p.add(dir / std::string(name), "the sound is missing");
            continue;
        }
        const fs::path& file = it->second.front();
        if (file.extension() != ".wav" && file.extension() != ".ogg") {
            p.add(file, "a sound must be a .wav or .ogg file");
            continue;
        }
        if (file.extension() == ".wav") {
            const auto seconds = soundSeconds(file);
            if (!seconds || *seconds <= 0.0)
                p.add(file, "cannot be decoded as WAV");
            else if (contains(kMusic, name) && *seconds < 2.0)
                p.add(file, "a music loop shorter than 2 s");
        }
    }
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// Fonts

struct FontEntry {
    std::string name, kind;
    fs::path file;
};

std::vector<FontEntry> fontMapping(Problems& p, std::string& defaultName) {
    std::vector<FontEntry> out;
    const fs::path file = dataFile("fonts.xml");
    const auto doc = loadXml(file, p);
    if (!doc) return out;
    const rt::XmlElement root = doc->root();
    if (root.name() != "fonts") {
        p.add(file, "the root element is not <fonts>");
        return out;
    }
    defaultName = attr(root, "default");
    for (const rt::XmlElement& f : root.children("font")) {
        fs::path path(attr(f, "file"));
        if (!path.is_absolute()) path = kData / path;
        out.push_back({attr(f, "name"), attr(f, "kind"), path});
    }
    return out;
}

TEST(Fonts, every_font_name_resolves_to_a_font_that_opens) {
    ASSERT_EQ(TTF_Init(), 0);
    Problems p;
    std::string defaultName;
    const auto fonts = fontMapping(p, defaultName);
    const fs::path file = dataFile("fonts.xml");
    auto find = [&](std::string_view name) {
        return std::find_if(fonts.begin(), fonts.end(),
                            [&](const FontEntry& f) { return lower(f.name) == lower(std::string(name)); });
    };
    for (auto name : kFonts)
        if (find(name) == fonts.end()) p.add(file, "the font name \"" + std::string(name) + "\" is not mapped");
    if (defaultName.empty() || find(defaultName) == fonts.end())
        p.add(file, "the default font is not one of the mapped names");
    std::set<std::string> seen;
    for (const FontEntry& f : fonts) {
        if (!seen.insert(lower(f.name)).second) p.add(file, "the font name \"" + f.name + "\" is mapped twice");
        if (f.kind == "vector") {
            TTF_Font* font = TTF_OpenFont(f.file.string().c_str(), 20);
            if (!font)
                p.add(file, "\"" + f.name + "\": " + f.file.string() + " is missing or not a font");
            else
                TTF_CloseFont(font);
        } else if (f.kind == "bitmap") {
            checkBitmapFont(f.file, p);
        } else {
            p.add(file, "\"" + f.name + "\" has the kind \"" + f.kind + "\"; it is vector or bitmap");
        }
    }
    expectClean(p);
    TTF_Quit();
}

TEST(Fonts, bitmap_fonts_draw_plain_text_and_their_icons) {
    Problems p;
    std::string defaultName;
    for (const FontEntry& f : fontMapping(p, defaultName)) {
        if (f.kind != "bitmap") continue;
        const auto font = checkBitmapFont(f.file, p);
        if (!font) continue;
        for (std::uint32_t c = 32; c < 127; ++c)
            if (!font->chars.count(c)) p.add(f.file, "lacks the character " + std::string(1, static_cast<char>(c)));
        for (const auto& [name, icons] : kIconGlyphs) {
            if (lower(std::string(name)) != lower(f.name)) continue;
            for (char c : icons) {
                auto it = font->chars.find(static_cast<unsigned char>(c));
                // An icon stands where a glyph of the text font would: it must be drawn and advance.
                if (it == font->chars.end() || it->second.width == 0 || it->second.xadvance <= 0)
                    p.add(f.file, std::string("has no icon glyph for '") + c + "'");
            }
        }
    }
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// Localisation

TEST(Localisation, table_has_its_format_and_every_key_the_code_asks_for) {
    Problems p;
    const fs::path file = dataFile("EnglishText.csv");
    const auto table = checkLocalisation(file, p);
    if (table) {
        auto need = [&](std::string_view key) -> const std::string* {
            auto it = table->find(std::string(key));
            if (it == table->end()) {
                p.add(file, "the key \"" + std::string(key) + "\" is missing");
                return nullptr;
            }
            return &it->second;
        };
        // A button's id is its caption, so these texts must equal their keys.
        for (auto key : kButtonKeys)
            if (const std::string* v = need(key); v && *v != key)
                p.add(file, "the button key \"" + std::string(key) + "\" must read itself, not \"" + *v + "\"");
        for (const auto& [key, value] : kFixedTexts)
            if (const std::string* v = need(key); v && *v != value)
                p.add(file,
                      "\"" + std::string(key) + "\" must read \"" + std::string(value) + "\", not \"" + *v + "\"");
        for (auto key : kShellKeys)
            if (const std::string* v = need(key); v && v->empty()) p.add(file, "\"" + std::string(key) + "\" is empty");
    }
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// Settings

TEST(Settings, groups_and_values_stand_in_their_positions) {
    Problems p;
    const fs::path file = dataFile("settings.xml");
    if (const auto doc = loadXml(file, p)) {
        const auto groups = elements(doc->root());
        for (std::size_t g = 0; g < std::size(kSettingsGroups); ++g) {
            const SettingsGroup& want = kSettingsGroups[g];
            if (g >= groups.size() || std::string_view(groups[g].name()) != want.name) {
                p.add(file, "group " + std::to_string(g) + " is not <" + std::string(want.name) + ">");
                continue;
            }
            const auto items = elements(groups[g]);
            for (std::size_t e = 0; e < want.elements.size() && !want.elements[e].empty(); ++e)
                if (e >= items.size() || std::string_view(items[e].name()) != want.elements[e])
                    p.add(file, std::string(want.name) + " element " + std::to_string(e) + " is not <" +
                                    std::string(want.elements[e]) + ">");
        }
        for (const auto& [g, e, value] : kSettingsValues) {
            if (g >= static_cast<int>(groups.size())) continue;
            const auto items = elements(groups[static_cast<std::size_t>(g)]);
            if (e < static_cast<int>(items.size()) && items[static_cast<std::size_t>(e)].text() != value)
                p.add(file, std::string(items[static_cast<std::size_t>(e)].name()) + " must read \"" +
                                std::string(value) + "\"");
        }
    }
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// Content tables

TEST(Tables, scenes_name_their_drops_and_unlock_rules) {
    Problems p;
    const fs::path file = dataFile("SceneInfo.xml");
    const auto loc = localisation();
    if (const auto doc = loadXml(file, p)) {
        int i = 0;
        for (const rt::XmlElement& row : rows(doc->root(), "Info")) {
            const std::string where = "scene " + std::to_string(i);
            const auto drops = split(text(row, "Item_Drop"), ',');
            if (drops.size() != 6) p.add(file, where + ": Item_Drop must name six items");
            for (std::size_t k = 0; k < drops.size(); ++k) {
                if (!contains(kItems, drops[k]))
                    p.add(file, where + ": \"" + drops[k] + "\" is no item (blanks around commas?)");
                if (contains(kIngredients, drops[k]) != (k >= 4))
                    p.add(file, where + ": the drops are four collection items, then two ingredients");
            }
            if (!isWholeNumber(text(row, "Unlock_Star")) || !isWholeNumber(text(row, "Player_Level")))
                p.add(file, where + ": Unlock_Star and Player_Level must be whole numbers");
            auto name = loc.find("latar_" + std::to_string(i));
            if (name != loc.end() && name->second != text(row, "Scene"))
                p.add(file, where + ": Scene differs from the localised latar_" + std::to_string(i));
            ++i;
        }
    }
    expectClean(p);
}

TEST(Tables, achievements_have_titles_and_tier_targets) {
    Problems p;
    const fs::path file = dataFile("Achievements.xml");
    if (const auto doc = loadXml(file, p)) {
        const auto list = rows(doc->root(), "Info");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto targets = split(text(list[i], "Target"), ',');
            const std::size_t tiers = (i + 1 == list.size()) ? 1 : 3;
            bool numbers = std::all_of(targets.begin(), targets.end(),
                                       [](const std::string& t) { return isWholeNumber(trim(t)); });
            if (targets.size() != tiers || !numbers)
                p.add(file, "achievement " + std::to_string(i) + ": Target must hold " + std::to_string(tiers) +
                                " whole numbers");
            if (text(list[i], "Name").empty() || text(list[i], "Info").empty())
                p.add(file, "achievement " + std::to_string(i) + ": Name and Info must not be empty");
        }
    }
    expectClean(p);
}

TEST(Tables, collections_and_recipes_use_known_items) {
    Problems p;
    std::set<std::string> used;
    const fs::path cFile = dataFile("Item_Collection.xml");
    const std::regex term(R"(\s*\d+( Money| Exp|% Refill Energy| Materials))");
    if (const auto c = loadXml(cFile, p)) {
        int i = 0;
        for (const rt::XmlElement& row : rows(c->root(), "ItemCollection")) {
            const std::string where = "collection " + std::to_string(i++);
            std::set<std::string> items;
            for (const rt::XmlElement& it : row.children("Item")) {
                const std::string n = it.text();
                if (!contains(kItems, n) || contains(kIngredients, n))
                    p.add(cFile, where + ": \"" + n + "\" is no collection item");
                items.insert(n);
                used.insert(n);
            }
            if (items.size() != 5) p.add(cFile, where + ": needs five different items");
            const auto terms = split(text(row, "Reward"), ',');
            if (terms.empty() || terms.size() > 2) p.add(cFile, where + ": Reward must hold one or two terms");
            for (const auto& t : terms)
                if (!std::regex_match(t, term)) p.add(cFile, where + ": reward term \"" + t + "\" is not understood");
            if (text(row, "Collection_Gift").empty()) p.add(cFile, where + ": Collection_Gift is empty");
        }
    }
    const fs::path rFile = dataFile("Item_Craft.xml");
    if (const auto r = loadXml(rFile, p)) {
        std::size_t i = 0;
        for (const rt::XmlElement& row : rows(r->root(), "ItemCraft")) {
            const std::string where = "recipe " + std::to_string(i);
            std::set<std::string> items;
            for (const rt::XmlElement& it : row.children("Item")) {
                const std::string n = it.text();
                if (!contains(kIngredients, n)) p.add(rFile, where + ": \"" + n + "\" is no crafting ingredient");
                items.insert(n);
                used.insert(n);
            }
            const auto q = split(text(row, "Quantity"), ',');
            if (items.size() != 5 || q.size() != 5 || !std::all_of(q.begin(), q.end(), [](const std::string& s) {
                    return isWholeNumber(trim(s)) && std::stoi(s) > 0;
                }))
                p.add(rFile, where + ": needs five different ingredients with five positive quantities");
            // The row is the amulet id, so the order is fixed.
            if (i < std::size(kAmulets) && text(row, "Craft_Item") != kAmulets[i])
                p.add(rFile, where + ": must craft \"" + std::string(kAmulets[i]) + "\"");
            ++i;
        }
    }
    for (auto item : kItems)
        if (!used.count(std::string(item)))
            p.add(cFile, "the item \"" + std::string(item) + "\" occurs in no collection or recipe");
    expectClean(p);
}

TEST(Tables, trades_name_what_they_want_and_give) {
    Problems p;
    const fs::path file = dataFile("Trade.xml");
    const std::regex regular(R"(\d+ [A-Za-z]+)");
    if (const auto doc = loadXml(file, p)) {
        int i = 0, alwaysOffered = 0;
        for (const rt::XmlElement& row : rows(doc->root(), "Trade")) {
            const std::string where = "offer " + std::to_string(i++);
            for (const auto& [valueEl, typeEl] : {std::pair{"Item", "Item_Type"}, std::pair{"Reward", "Reward_Type"}}) {
                const std::string type = text(row, typeEl), value = trim(text(row, valueEl));
                const bool ok = (type == "Regular" && std::regex_match(value, regular)) ||
                                (type == "Item Collection" && contains(kItems, value)) ||
                                (type == "Amulet" && contains(kAmulets, value));
                if (!ok)
                    p.add(file, where + ": " + valueEl + " \"" + value + "\" does not fit its type \"" + type + "\"");
            }
            if (text(row, "Item_Type") != "Item Collection") ++alwaysOffered;
            if (trim(text(row, "Char")).empty() || text(row, "Text").empty())
                p.add(file, where + ": Char and Text must not be empty");
        }
        // The trader redraws until a row qualifies; rows that want no collection item always do.
        if (alwaysOffered < 2) p.add(file, "fewer than two offers that never depend on a locked scene");
    }
    expectClean(p);
}

TEST(Tables, level_rewards_are_numbers_for_every_level_and_fit_the_letter) {
    Problems p;
    const fs::path file = dataFile("Level_Reward.xml");
    if (const auto doc = loadXml(file, p)) {
        int level = 1;
        for (const rt::XmlElement& row : rows(doc->root(), "TipsAndFacts")) {
            for (const char* el :
                 {"Coins", "Woods", "Nails", "Stones", "Basic_Hint", "Second_Hint", "Third_Hint", "Energy_Bar"}) {
                const std::string v = text(row, el);
                if (!v.empty() && !isWholeNumber(v))
                    p.add(file, "level " + std::to_string(level) + ": " + el + " is not a whole number");
            }
            // The letter shows one materials line for all three, and has room for 8 lines.
            const int materials =
                !text(row, "Woods").empty() + !text(row, "Nails").empty() + !text(row, "Stones").empty();
            if (materials != 0 && materials != 3)
                p.add(file,
                      "level " + std::to_string(level) + ": Woods, Nails and Stones are set together or not at all");
            int lines = text(row, "Unlocked_Item").empty() ? 0 : 2;
            for (const char* el : {"Coins", "Woods", "Basic_Hint", "Second_Hint", "Third_Hint", "Energy_Bar"})
                lines += text(row, el).empty() ? 0 : 1;
            if (lines > 8) p.add(file, "level " + std::to_string(level) + ": more than 8 reward lines");
            ++level;
        }
        // Level-ups stop at 50; every level up to it pays its row.
        if (level - 1 < 50) p.add(file, "rows for " + std::to_string(level - 1) + " levels, 50 needed");
    }
    expectClean(p);
}

TEST(Tables, decor_catalogue_and_positions_cover_every_option) {
    Problems p;
    const fs::path file = dataFile("Vallor_Decor.xml");
    if (const auto doc = loadXml(file, p)) {
        const auto list = rows(doc->root(), "Decor");
        for (std::size_t i = 0; i < list.size() && i < 45; ++i) {
            const std::size_t c = i / 3, o = i % 3 + 1;
            const std::string where = "row " + std::to_string(i + 1);
            if (text(list[i], "Category") != std::string(kDecorNames[c]) + " " + std::to_string(o))
                p.add(file,
                      where + ": Category must read \"" + std::string(kDecorNames[c]) + " " + std::to_string(o) + "\"");
            for (const char* el : {"Options", "Text", "Requirements", "Effect", "UnlockPrice"})
                if (!list[i].child(el)) p.add(file, where + ": <" + std::string(el) + "> is missing");
            int materials = 0;
            for (const char* el : {"Price", "Material_Wood", "Material_Nail", "Material_Stone"}) {
                if (!isWholeNumber(text(list[i], el)))
                    p.add(file, where + ": " + el + " is not a whole number");
                else if (std::string(el) != "Price")
                    materials += std::stoi(text(list[i], el));
            }
            const bool blueprint = contains(kBlueprintCategories, static_cast<int>(c));
            if (blueprint != (materials > 0))
                p.add(file, where + (blueprint ? ": a blueprint category needs materials"
                                               : ": a coin category takes no materials"));
        }
    }
    const fs::path pos = dataFile("DecorPos.xml");
    if (const auto pdoc = loadXml(pos, p)) {
        const auto items = rows(pdoc->root(), "item");
        for (std::size_t i = 0; i < items.size() && i < 45; ++i) {
            const std::size_t c = i / 3;
            const std::string stem(c == 0 ? "flower" : kDecorStems[c]);  // the wallpaper's items repeat the flower's
            const std::string want = stem + "_" + std::to_string(i % 3 + 1);
            if (attr(items[i], "name") != want) p.add(pos, "item " + std::to_string(i) + " must be " + want);
            const double x = items[i].attributeNumber("locX", -1), y = items[i].attributeNumber("locY", -1);
            if (x < 0 || x > 1024 || y < 0 || y > 600) p.add(pos, "item " + want + " lies off the stage");
        }
        const auto second = rows(pdoc->root().child("secondPair"), "item");
        if (second.size() != 24) p.add(pos, "secondPair must hold 24 items");
        for (std::size_t i = 0; i < second.size() && i < 24; ++i) {
            const std::string want = std::string(kDecorPairStems[i / 3]) + "_" + std::to_string(i % 3 + 1);
            if (attr(second[i], "name") != want)
                p.add(pos, "secondPair item " + std::to_string(i) + " must be " + want);
        }
    }
    expectClean(p);
}

class QuestFile : public testing::TestWithParam<const char*> {};

TEST_P(QuestFile, quests_name_known_tasks_rewards_and_prerequisites) {
    Problems p;
    const fs::path file = dataFile(GetParam());
    if (const auto doc = loadXml(file, p)) {
        const auto list = rows(doc->root(), "Quest");
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const auto& q = list[static_cast<std::size_t>(i)];
            const std::string where = "quest " + std::to_string(i + 1);
            for (const char* el :
                 {"Quest_Name", "Char", "Req_Quest", "Req_Level", "Additional_Text", "Quest_Complete_Text", "Reward"})
                if (!q.child(el)) p.add(file, where + ": <" + std::string(el) + "> is missing");
            const std::string reqQuest = text(q, "Req_Quest"), reqLevel = text(q, "Req_Level");
            if (!reqQuest.empty() && reqQuest != "-")
                for (const auto& n : split(reqQuest, ','))
                    if (!isWholeNumber(trim(n)) || std::stoi(n) < 1 || std::stoi(n) > count)
                        p.add(file, where + ": Req_Quest names no quest: \"" + n + "\"");
            if (!reqLevel.empty() && reqLevel != "Special" && !isWholeNumber(reqLevel))
                p.add(file, where + ": Req_Level is not empty, a whole number or \"Special\"");
            const std::string reward = text(q, "Reward");
            const auto colon = reward.find(':');
            std::string kind = colon == std::string::npos ? "" : reward.substr(0, colon);
            std::transform(kind.begin(), kind.end(), kind.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
            if (colon == std::string::npos || !contains(kQuestRewards, kind) ||
                !isWholeNumber(reward.substr(colon + 1)))
                p.add(file, where + ": Reward \"" + reward + "\" is not KIND:number");
            for (int t = 1; t <= 3; ++t) {
                const std::string prefix = "Task_" + std::to_string(t);
                const std::string label = text(q, (prefix + "_Label").c_str()),
                                  value = text(q, (prefix + "_Value").c_str());
                const bool hasText = !text(q, prefix.c_str()).empty();
                if (label.empty() != !hasText) p.add(file, where + ": " + prefix + " and its label come together");
                if (label.empty()) continue;
                if (!contains(kQuestIds, label))
                    p.add(file, where + ": " + prefix + "_Label \"" + label + "\" is no task id");
                const bool decor = label == "DECOR_BUY" || label == "DECOR_SET";
                if (decor && t != 1) p.add(file, where + ": " + label + " is only understood as task 1");
                if (decor ? !contains(kDecorCategories, value) : !isWholeNumber(value))
                    p.add(file, where + ": " + prefix + "_Value \"" + value + "\" does not fit " + label);
                if (label == "CHALLENGE_LEVEL" && text(q, "Quest_Name").find("Prince") == std::string::npos)
                    p.add(file, where + ": a challenge task needs \"Prince\" in the quest name");
            }
        }
        for (int n : kRevealingQuests)
            if (n > count) p.add(file, "quest " + std::to_string(n) + " reveals a button and must exist");
    }
    expectClean(p);
}

INSTANTIATE_TEST_SUITE_P(Content, QuestFile, testing::Values("Vallor_Quests.xml", "Vallor_Quests_PC.xml"),
                         [](const auto& i) { return std::string(i.index == 0 ? "mobile" : "desktop"); });

class DialogueFile : public testing::TestWithParam<const char*> {};

TEST_P(DialogueFile, dialogues_have_the_steps_the_tutorial_script_drives) {
    Problems p;
    const fs::path file = dataFile(GetParam());
    if (const auto doc = loadXml(file, p)) {
        const auto tutorials = rows(doc->root(), "Tutorial");
        const char* order[] = {"No", "Char", "Text", "Arrow", "Button"};
        for (std::size_t d = 0; d < tutorials.size() && d < std::size(kDialogues); ++d) {
            const DialogueRule& rule = kDialogues[d];
            const std::string where = std::string(rule.id) + " (dialogue " + std::to_string(d) + ")";
            const auto parts = elements(tutorials[d]);
            if (parts.size() % 5 != 0) p.add(file, where + ": steps are groups of No, Char, Text, Arrow, Button");
            const int steps = static_cast<int>(parts.size() / 5);
            for (int s = 0; s < steps; ++s)
                for (int k = 0; k < 5; ++k)
                    if (std::string(parts[static_cast<std::size_t>(s * 5 + k)].name()) != order[k])
                        p.add(file, where + " step " + std::to_string(s) + ": element " + std::to_string(k) +
                                        " must be <" + order[k] + ">");
            if (steps < rule.minSteps)
                p.add(file, where + ": needs at least " + std::to_string(rule.minSteps) + " steps");
            for (int s = 0; s < steps; ++s) {
                const auto at = [&](int k) { return parts[static_cast<std::size_t>(s * 5 + k)]; };
                const std::string arrow = at(3).text(), button = at(4).text();
                if (!arrow.empty() && !contains(kArrowKeys, arrow))
                    p.add(file, where + " step " + std::to_string(s) + ": unknown arrow \"" + arrow + "\"");
                if (at(1).text().empty()) p.add(file, where + " step " + std::to_string(s) + ": no speaker");
                const bool waits = contains(rule.waiting, s);
                const bool offersButton = !button.empty() && button != "-" && attr(at(2), "blockNext") != "true";
                if (waits && offersButton)
                    p.add(file,
                          where + " step " + std::to_string(s) + ": waits for the player, so it must offer no button");
            }
        }
        // Where the two tables and the layer allow each arrow and button label.
        int yesAndPass = 0;
        for (std::size_t d = 0; d < tutorials.size() && d < std::size(kDialogues); ++d) {
            const auto parts = elements(tutorials[d]);
            const DialogueRule& rule = kDialogues[d];
            const int steps = static_cast<int>(parts.size() / 5);
            for (int s = 0; s < steps; ++s) {
                const auto at = [&](int k) { return parts[static_cast<std::size_t>(s * 5 + k)]; };
                const std::string where = std::string(rule.id) + " step " + std::to_string(s);
                const std::string speaker = at(1).text(), arrow = at(3).text(), button = at(4).text();
                for (const auto& [key, dialogues] : kArrowPlaces)
                    if (arrow == key && !contains(dialogues, static_cast<int>(d)))
                        p.add(file, where + ": the arrow \"" + arrow + "\" has no target in this dialogue");
                if (contains(kArrowsWithoutTarget, arrow))
                    p.add(file, where + ": the arrow \"" + arrow + "\" finds no target while the dialogue runs");
                if (button == "OK&SKIP" && !contains(kMatch3Dialogues, static_cast<int>(d)))
                    p.add(file, where + ": OK&SKIP belongs to the match-3 lessons");
                if (button == "YES&PASS") ++yesAndPass;
                const bool mainButton = !button.empty() && button != "-" && button != "YES&PASS";
                if (contains(rule.buttons, s) && !mainButton)
                    p.add(file, where + ": its main button drives the script, so it must offer one");
                const auto skeleton = speakerSkeleton(speaker);
                if (std::none_of(std::begin(kSpeakers), std::end(kSpeakers),
                                 [&](const auto& sp) { return sp.first == skeleton; }))
                    p.add(file, where + ": the speaker \"" + speaker + "\" has no skeleton");
            }
        }
        if (yesAndPass > 1) p.add(file, "YES&PASS pays its reward and may show only once");
        for (const auto& [d, s, key] : kFixedArrows) {
            if (static_cast<std::size_t>(d) >= tutorials.size()) continue;
            const auto parts = elements(tutorials[static_cast<std::size_t>(d)]);
            const auto idx = static_cast<std::size_t>(s * 5 + 3);
            if (idx >= parts.size() || parts[idx].text() != key)
                p.add(file, std::string(kDialogues[d].id) + " step " + std::to_string(s) + ": the arrow must be \"" +
                                std::string(key) + "\"");
        }
    }
    expectClean(p);
}

INSTANTIATE_TEST_SUITE_P(Content, DialogueFile, testing::Values("Vallor_Dialogs.xml", "Vallor_Dialogs_PC.xml"),
                         [](const auto& i) { return std::string(i.index == 0 ? "mobile" : "desktop"); });

TEST(Tables, stories_have_their_speakers_triggers_and_pieces) {
    Problems p;
    const fs::path file = dataFile("Vallor_Events.xml");
    const auto quests = loadXml(dataFile("Vallor_Quests.xml"), p);
    const auto questCount = quests ? rows(quests->root(), "Quest").size() : 0;
    if (const auto doc = loadXml(file, p)) {
        const auto list = rows(doc->root(), "Story");
        for (std::size_t i = 0; i < list.size() && i < std::size(kStories); ++i) {
            const std::string where = "story " + std::to_string(i + 1);
            const auto& [trigger, pieces] = kStories[i];
            if (!contains(kStorySpeakers, text(list[i], "Character"))) p.add(file, where + ": unknown speaker");
            if (text(list[i], "Event") != trigger)
                p.add(file, where + ": the trigger must be \"" + std::string(trigger) + "\"");
            // Pieces are separated by the two characters backslash and n.
            std::string t = text(list[i], "Text");
            int n = 1;
            for (std::size_t at = t.find("\\n"); at != std::string::npos; at = t.find("\\n", at + 2)) ++n;
            if (n != pieces) p.add(file, where + ": must tell " + std::to_string(pieces) + " pieces");
            const auto hash = std::string(trigger).find('#');
            if (trigger[0] == 'T' && quests && std::stoul(std::string(trigger.substr(hash + 1))) > questCount)
                p.add(file, where + ": its quest does not exist");
        }
    }
    expectClean(p);
}

class TipsFile : public testing::TestWithParam<const char*> {};

TEST_P(TipsFile, tips_use_known_requirements_and_the_first_thirty_can_show) {
    Problems p;
    const fs::path file = dataFile(GetParam());
    if (const auto doc = loadXml(file, p)) {
        const auto list = rows(doc->root(), "TipsAndFacts");
        int openInFirstThirty = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "tip " + std::to_string(i + 1);
            const std::string req = lower(text(list[i], "Comments")), body = text(list[i], "Text");
            if (!req.empty() && !contains(kTipRequirements, req))
                p.add(file, where + ": requirement \"" + req + "\" is not registered");
            if (req.empty() && i < 30) ++openInFirstThirty;
            if (text(list[i], "Category").empty() || body.empty())
                p.add(file, where + ": Category and Text must not be empty");
            // The tip line is drawn with the icon font.
            if (body.find_first_of("$~@#>^<&%") != std::string::npos)
                p.add(file, where + ": the text uses an icon character");
        }
        if (openInFirstThirty == 0) p.add(file, "none of the first thirty tips can always show");
    }
    expectClean(p);
}

INSTANTIATE_TEST_SUITE_P(Content, TipsFile, testing::Values("Vallor_TipsFacts.xml", "Vallor_TipsFacts_PC.xml"),
                         [](const auto& i) { return std::string(i.index == 0 ? "mobile" : "desktop"); });

// ---------------------------------------------------------------------------------------
// The branding folder, inside the content folder like everything the game reads

TEST(Branding, splash_pictures_lie_beside_the_data_folder) {
    Problems p;
    const fs::path dir = kData / "branding";
    int pictures = 0;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string ext = lower(e.path().extension().string());
            if (!e.is_regular_file() || (ext != ".png" && ext != ".jpg")) continue;
            ++pictures;
            if (!imageSize(e.path())) p.add(e.path(), "the splash picture cannot be decoded");
        }
    if (pictures == 0) p.add(dir, "holds no .png or .jpg splash picture");
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// The checks themselves name the broken file and the rule

class BrokenContent : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("castle_content_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path write(const std::string& name, const std::string& content) {
        const fs::path f = m_dir / name;
        std::ofstream(f, std::ios::binary) << content;
        return f;
    }
    fs::path picture(const std::string& name, int w, int h) {
        const fs::path f = m_dir / name;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, f.string().c_str());
        SDL_FreeSurface(s);
        return f;
    }
    fs::path m_dir;
};

TEST_F(BrokenContent, each_broken_file_is_reported_with_its_rule) {
    picture("atlas.png", 16, 16);
    picture("font.png", 16, 16);
    struct Case {
        std::function<void(Problems&)> check;
        std::string file, rule;
    };
    const Case cases[] = {
        {[&](Problems& p) {
             checkAtlas(write("atlas.xml",
                              "<TextureAtlas imagePath=\"atlas.png\">"
                              "<SubTexture name=\"a\" x=\"8\" y=\"0\" width=\"9\" height=\"4\"/>"
                              "</TextureAtlas>"),
                        p);
         },
         "atlas.xml", "SubTexture \"a\" lies outside its 16 by 16 picture"},
        {[&](Problems& p) { checkAtlas(write("missing.xml", "<TextureAtlas imagePath=\"missing.png\"/>"), p); },
         "missing.xml", "is missing or cannot be decoded"},
        {[&](Problems& p) { (void)loadXml(write("bad.xml", "<xml><Info></xml>"), p); }, "bad.xml",
         "not XML the game reads"},
        {[&](Problems& p) { (void)loadXml(write("declared.xml", "<!DOCTYPE xml><xml/>"), p); }, "declared.xml",
         "DOCTYPE"},
        {[&](Problems& p) { checkLocalisation(write("noheader.csv", "Yes,Yes\n"), p); }, "noheader.csv",
         "the header \"Key,value\""},
        {[&](Problems& p) { checkLocalisation(write("nocomma.csv", "Key,value\nYes Yes\n"), p); }, "nocomma.csv",
         "line 2 has no comma"},
        {[&](Problems& p) { checkLocalisation(write("twice.csv", "Key,value\nOK,OK\r\nOK,Okay\r\n"), p); }, "twice.csv",
         "repeats the key \"OK\""},
        {[&](Problems& p) {
             checkBitmapFont(write("font.fnt",
                                   "info face=\"f\" size=16\n"
                                   "common lineHeight=18 base=14 scaleW=16 scaleH=16 pages=1\n"
                                   "page id=0 file=\"font.png\"\nchars count=1\n"
                                   "char id=65 x=10 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9\n"),
                             p);
         },
         "font.fnt", "glyph 65 lies outside the page"},
    };
    for (const Case& c : cases) {
        Problems p;
        c.check(p);
        ASSERT_FALSE(p.empty()) << c.file;
        const std::string& msg = p.list().front();
        EXPECT_NE(msg.find(c.file), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.rule), std::string::npos) << msg;
    }
}

TEST_F(BrokenContent, localisation_keeps_commas_spaces_and_strips_edge_quotes) {
    Problems p;
    const auto t =
        checkLocalisation(write("ok.csv", "Key,value\rcurrent,\"Current Coins: \"\rinfo,a, b, c\r\rtail,x\"\n"), p);
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(p.empty()) << p.report();
    EXPECT_EQ(t->at("current"), "Current Coins: ");
    EXPECT_EQ(t->at("info"), "a, b, c");
    EXPECT_EQ(t->at("tail"), "x");
    EXPECT_EQ(t->count("Key"), 0u);
}

}  // namespace
