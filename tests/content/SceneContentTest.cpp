// The hidden-object content: every scene's background and packs, the screen's atlas, the
// items atlas, the particle files and the texts the plays load, checked by the rules of
// SceneChecks.h; and broken fixtures showing that each rule family names file, layer and rule.

#include "content/ContentManifest.h"
#include "content/SceneChecks.h"
#include "content/SceneLook.h"
#include "content/SceneManifest.h"

#include "game/base/LayoutFile.h"
#include "runtime/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <iostream>

namespace {

using namespace content;

const fs::path kData = CASTLE_DATA_DIR;

// ADD_FAILURE is non-fatal and takes the whole report at once, so one run lists every problem the
// test gathered instead of stopping at the first. A failure therefore shows this helper's
// location; the test name and the file in each message tell where it came from.
void expectClean(const Problems& p) {
    if (!p.empty()) ADD_FAILURE() << p.size() << " content problem(s):\n" << p.report();
}

// Maps a shown name to its key in the items atlas: spaces become underscores and letters go to
// lower case, so "Golden Key" gives "golden_key". The cast to unsigned char is needed because
// std::tolower is undefined for negative char values.
std::string pictureName(std::string_view item) {
    std::string s(item);
    for (char& c : s) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Runs each test below once per texture size; the parameter is the size's folder name under
// graphic. Only "sd" is scaled down, and any other name counts as full size, so a new size with
// its own scale needs a branch in scale().
class SceneSize : public testing::TestWithParam<std::string_view> {
protected:
    fs::path graphics() const { return kData / "graphic" / std::string(GetParam()); }
    double scale() const { return GetParam() == "sd" ? kSdScale : 1.0; }
};

// Goes through 15 scenes with packs A, B and C, which is 45 packs per texture size, and gathers
// their problems in one list. File names come from the scene's stem, so kSceneStems must hold at
// least 15 entries in the order of the scene index handed to PackRules.
TEST_P(SceneSize, every_scene_has_its_background_and_three_valid_packs) {
    Problems p;
    int coinHunts = 0;
    for (int s = 0; s < 15; ++s) {
        const std::string stem(kSceneStems[s]);
        const fs::path dir = graphics() / "ho";
        checkSceneBackground(dir / (stem + "_BG.jpg"), scale(), p);
        for (char letter : {'A', 'B', 'C'}) {
            const std::string pack(1, letter);
            const PackSummary sum =
                checkScenePack(dir / (stem + "_data_" + pack + ".xml"), dir / (stem + "_" + pack + ".xml"),
                               PackRules{s, letter, scale()}, p);
            // Coins in A or B packs do not count towards the hunts; only C packs are tallied.
            if (letter == 'C' && sum.hasCoins) ++coinHunts;
        }
    }
    // How many C packs scatter coins is a property of the whole set, so it can be judged only
    // after the loop, and the problem is filed under the folder instead of one pack.
    if (coinHunts != kCoinHuntPacks)
        p.add(graphics() / "ho", "[c-coins] " + std::to_string(coinHunts) + " of the C packs scatter coins, not " +
                                     std::to_string(kCoinHuntPacks));
    expectClean(p);
}

// Checks names from the manifests, the collection table and the screen layout against the textures
// the atlases really hold. An atlas that does not load skips its own lookups, and the later blocks
// still run, so one bad file does not hide problems in the others.
TEST_P(SceneSize, the_screen_and_items_atlases_hold_what_the_plays_draw) {
    Problems p;
    const fs::path screen = graphics() / "HiddenObjectScreen.xml";
    if (const auto atlas = checkAtlas(screen, p))
        for (auto name : kHoScreenTextures)
            if (!atlas->textures.count(std::string(name)))
                p.add(screen, "the texture \"" + std::string(name) + "\" is missing");
    const fs::path items = graphics() / "items.xml";
    if (const auto atlas = checkAtlas(items, p)) {
        // Item names are written as shown to the player and need pictureName to become texture
        // names; the amulet names below are looked up as they stand.
        for (auto item : kItems)
            if (!atlas->textures.count(pictureName(item)))
                p.add(items, "the item picture \"" + pictureName(item) + "\" is missing");
        for (auto amulet : kAmuletPictures)
            if (!atlas->textures.count(std::string(amulet)))
                p.add(items, "the amulet picture \"" + std::string(amulet) + "\" is missing");
        // The object each collection forms shows by its picture only.
        const fs::path table = kData / "Item_Collection.xml";
        // Read inside the items atlas block because each gift is looked up in that same atlas. A
        // row without a matching picture is reported by its position, counted from 0.
        if (const auto doc = loadXml(table, p)) {
            int row = 0;
            for (const rt::XmlElement& c : doc->root().children("ItemCollection")) {
                const std::string gift = pictureName(c.childText("Collection_Gift"));
                if (!atlas->textures.count(gift))
                    p.add(items,
                          "collection " + std::to_string(row) + ": the gift picture \"" + gift + "\" is missing");
                ++row;
            }
        }
    }
    const fs::path window = graphics() / "window.xml";
    if (const auto atlas = checkAtlas(window, p))
        for (auto name : kHoWindowTextures)
            if (!atlas->textures.count(std::string(name)))
                p.add(window, "the window texture \"" + std::string(name) + "\" is missing");
    // The screen's layout may only name textures its atlases hold.
    const fs::path pos = kData / "UI" / "HiddenObjectScreenPos.xml";
    // The atlases above lived only inside their if statements, so both are loaded again here,
    // where they are needed side by side.
    const auto screenAtlas = checkAtlas(screen, p);
    const auto windowAtlas = checkAtlas(window, p);
    // Needs the layout and both atlases at once. With one of them absent, the lookups would only
    // blame the layout for textures that could not be read.
    if (const auto doc = loadXml(pos, p); doc && screenAtlas && windowAtlas)
        for (const game::LayoutFile::Item& item : game::LayoutFile::parse(*doc)) {
            // Each layout item picks its own atlas, so a texture that exists only in the other one
            // still counts as missing.
            const auto& textures = item.fromWindowAtlas() ? windowAtlas->textures : screenAtlas->textures;
            // Text items draw no texture and are passed over.
            if (item.kind != game::LayoutFile::Kind::Text && !textures.count(item.textureName()))
                p.add(pos,
                      "item \"" + item.key + "\" names the texture \"" + item.texture + "\", which its atlas lacks");
        }
    for (auto tex : kParticleTextures) {
        const fs::path file = graphics() / "particle" / (std::string(tex) + ".png");
        // Asking for the size makes a file that exists but cannot be read as a picture fail in the
        // same way as a missing one.
        if (!imageSize(file)) p.add(file, "the particle texture is missing or cannot be decoded");
    }
    expectClean(p);
}

// The slot names are white: the slot art under their box must leave them a contrast ratio of
// 4.5:1, taken against the lightest tenth of its pixels there.
TEST_P(SceneSize, the_slot_names_read_clearly_on_the_slots) {
    Problems p;
    const fs::path screen = graphics() / "HiddenObjectScreen.xml";
    const auto atlas = checkAtlas(screen, p);
    RgbaPicture page;
    // This has to be fatal: the lines below dereference the atlas, look up "ui_bg" with at() and
    // read the page's pixels.
    ASSERT_TRUE(atlas && atlas->textures.count("ui_bg") && page.load(atlas->image)) << p.report();
    const Region panel = atlas->textures.at("ui_bg");
    // Relative luminance from 0 for black to 1 for white. Channels are turned from sRGB to linear
    // light before they are weighted, since a contrast ratio is defined on linear values. Alpha is
    // ignored.
    auto luminance = [](const unsigned char* px) {
        auto lin = [](unsigned char c) {
            const double v = c / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(px[0]) + 0.7152 * lin(px[1]) + 0.0722 * lin(px[2]);
    };
    // The four slots lie 93 units apart. The rows sampled are 104 to 167 for the first slot and
    // 383 to 446 for the last.
    for (int i = 0; i < 4; ++i) {
        // The text box, 125 by 65 about (100, 136 + 93 i), within the slot's inner rim.
        std::vector<double> lum;
        // The step is one texture pixel expressed in layout units: 1 at full size and 1.25 at a
        // scale of 0.8. Each pixel is thus sampled about once at either size, and the tenth taken
        // below means the same share of the art.
        for (double y = 104 + 93 * i; y < 168 + 93 * i; y += 1 / scale())
            for (double x = 38; x < 152; x += 1 / scale()) {
                // The loop runs in layout units relative to the panel; scaling them and adding the
                // panel's corner gives the pixel on the atlas page.
                const int px = panel.x + static_cast<int>(x * scale()), py = panel.y + static_cast<int>(y * scale());
                if (px < page.w && py < page.h) lum.push_back(luminance(page.at(px, py)));
            }
        // Stops before an empty list is indexed below, which would happen if the whole box fell
        // outside the page.
        ASSERT_FALSE(lum.empty());
        std::sort(lum.begin(), lum.end());
        // The value nine tenths of the way up the sorted list. At full size the box gives 64 by
        // 114, or 7296 samples, so this is index 6566 and 729 samples lie above it. A few bright
        // specks therefore cannot fail a slot, but a light patch of more than a tenth can.
        const double light = lum[lum.size() * 9 / 10];
        // White has luminance 1, so the upper term is 1 + 0.05. A ratio of 4.5 is reached while
        // the light value stays at or below about 0.183.
        const double ratio = 1.05 / (light + 0.05);
        if (ratio < 4.5)
            p.add(screen, "[slot-contrast] slot " + std::to_string(i + 1) + ": white text reads at " + fixed(ratio) +
                              ":1 on it, less than 4.5:1");
    }
    expectClean(p);
}

// Each configuration is read twice over: through the game's own particle reader, which must accept
// it, and as raw XML, to see that key values are really written in the file.
TEST_P(SceneSize, particle_configurations_name_a_texture_beside_them) {
    Problems p;
    for (auto name : kParticleConfigs) {
        const fs::path file = graphics() / "particle" / (std::string(name) + ".xml");
        const auto doc = loadXml(file, p);
        // loadXml has been handed the problem list, so the loop just moves on to the next
        // configuration.
        if (!doc) continue;
        const rt::XmlElement root = doc->root();
        std::string why;
        const auto config = rt::ParticleConfig::parse(root, &why);
        if (!config) {
            p.add(file, "the particle reader refuses it: " + why);
            continue;
        }
        const std::string texture = config->textureName;
        // Both conditions matter: the name must be in kParticleTextures, and a readable picture
        // must lie in this size's particle folder.
        if (std::find(std::begin(kParticleTextures), std::end(kParticleTextures), texture) ==
                std::end(kParticleTextures) ||
            !imageSize(graphics() / "particle" / (texture + ".png")))
            p.add(file, "the texture \"" + texture + "\" is not a particle texture beside it");
        // The raw attribute defaults to 0, so leaving it out fails here whatever value the reader
        // ends up with.
        if (root.attributeInt("maxParticles", 0) <= 0 || config->maxParticles <= 0)
            p.add(file, "maxParticles is not positive");
        // A missing value attribute also reads as 0 and is reported, so a configuration cannot
        // leave its lifespan unstated.
        if (root.child("lifespan").attributeNumber("value", 0) <= 0)
            p.add(file, "the lifespan is not given as positive");
    }
    expectClean(p);
}

// The last argument names each run after its size, for example Content/SceneSize.<test>/sd,
// instead of a bare index. GoogleTest accepts only letters, digits and underscores in such names,
// so a size folder must keep to them.
INSTANTIATE_TEST_SUITE_P(Content, SceneSize, testing::ValuesIn(kTextureSizes),
                         [](const testing::TestParamInfo<std::string_view>& i) { return std::string(i.param); });

// Measured on the hd pictures: the sd ones are the same art at 0.8.
TEST(SceneContent, every_pack_draws_its_items_into_the_scene) {
    // Measures 45 packs and judges them by checkSceneLook, while building a table with one line
    // per pack. The table shows how near each pack is to the limits, which the list of problems
    // alone does not.
    Problems p;
    const fs::path dir = kData / "graphic" / "hd" / "ho";
    std::string table;
    for (int s = 0; s < 15; ++s) {
        const std::string stem(kSceneStems[s]);
        for (char letter : {'A', 'B', 'C'}) {
            const std::string pack(1, letter);
            const fs::path layout = dir / (stem + "_data_" + pack + ".xml");
            const PackLook look =
                measureScenePack(layout, dir / (stem + "_" + pack + ".xml"), dir / (stem + "_BG.jpg"), p);
            checkSceneLook(look, layout, p);
            // Start values are the best possible ones: no colour difference and fully in view.
            // Each item can only make them worse.
            double worst = 0, least = 1;
            for (const ItemLook& m : look.items) {
                worst = std::max(worst, m.pixelDeltaE);
                least = std::min(least, 1 - m.covered);
            }
            table += "  " + stem + " " + pack + ": median area " + fixed(look.medianVisibleArea * 100, 2) +
                     "%, covered " + fixed(look.coveredShare * 100, 0) + "%, median Delta E " +
                     fixed(look.medianDeltaE) + ", worst item " + fixed(worst) + ", least in view " +
                     fixed(least * 100, 0) + "%, outline " + fixed(look.medianSharpness) + "\n";
        }
    }
    // Setting the variable to anything prints the table even when the test passes, which helps
    // when tuning art or limits.
    if (std::getenv("CASTLE_SCENE_LOOK")) std::cout << table;
    // Does not use expectClean, so that the measured table goes out together with the problems.
    if (!p.empty()) ADD_FAILURE() << p.size() << " content problem(s):\n" << p.report() << "measured:\n" << table;
}

TEST(SceneContent, the_night_spot_lies_under_the_graphics_folder) {
    Problems p;
    const fs::path oval = kData / "graphic" / "oval.png";
    if (!imageSize(oval)) p.add(oval, "the spot picture is missing or cannot be decoded");
    expectClean(p);
}

// Rows must be numbered from 1 in file order, so the row at position 0 carries No 1. The drops of
// all rows are pooled in a set: an item may drop in several scenes, and it is a problem only when
// no row names it.
TEST(SceneContent, scene_table_rows_stand_in_id_order_and_drop_every_item) {
    Problems p;
    const fs::path file = kData / "SceneInfo.xml";
    if (const auto doc = loadXml(file, p)) {
        std::set<std::string> dropped;
        int i = 0;
        for (const rt::XmlElement& row : doc->root().children("Info")) {
            if (row.childText("No") != std::to_string(i + 1))
                p.add(file, "row " + std::to_string(i) + ": No is not " + std::to_string(i + 1));
            for (const std::string& d : split(row.childText("Item_Drop"), ',')) dropped.insert(d);
            ++i;
        }
        // Compared after the loop, when i holds the number of rows. Missing rows at the end would
        // otherwise pass, since the numbering check sees only rows that exist.
        if (i != 15) p.add(file, "holds " + std::to_string(i) + " rows, not 15");
        for (auto item : kItems)
            if (!dropped.count(std::string(item))) p.add(file, "no scene drops \"" + std::string(item) + "\"");
    }
    expectClean(p);
}

TEST(SceneContent, hidden_object_texts_are_in_the_localisation_table) {
    Problems p;
    const fs::path file = kData / "EnglishText.csv";
    if (const auto table = checkLocalisation(file, p))
        for (auto key : kHoKeys) {
            auto it = table->find(std::string(key));
            // A key whose text is empty is treated like a missing one, because the player would
            // see nothing in either case.
            if (it == table->end() || it->second.empty())
                p.add(file, "the key \"" + std::string(key) + "\" is missing or empty");
        }
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// Broken packs: a valid fixture pack, then one fault per rule family.

class BrokenScenePack : public testing::Test {
protected:
    // The process id in the folder name keeps test processes that run side by side from
    // overwriting each other's fixtures. Within one process the tests run one after another, so
    // they can share the name.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("castle_scenes_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // One layer of a fixture pack, used for its layout entry, its place on the atlas page and its
    // painted picture. x and y are layout coordinates, in which the play area starts at x 200; w
    // and h are pixels. Member order matters, since the packs below fill it by position.
    struct Layer {
        std::string name;
        int x, y, w = 40, h = 40;
        bool clear = false;  // a picture with a transparent half (overlays, blockers)
        Uint8 r = 200, g = 100, b = 50;
        bool outline = false;  // a dark 2-unit border
    };
    // A pack A that passes every rule: 38 items, 19 on each half, coins, logos, a shadow,
    // an overlay and a blocker.
    static std::vector<Layer> validPack() {
        // The order is relied on by the broken cases, which edit by index: 0 and 1 are the overlay
        // and blocker, 2 is the apple's shadow, 3 to 40 are the items from apple to urn, 41 to 50
        // the coins and 51 to 53 the logos. Adding a layer in front shifts them all.
        std::vector<Layer> v;
        v.push_back({"web,bg2", 210, 10, 60, 60, true});
        v.push_back({"plant,bg", 300, 480, 80, 80, true});
        v.push_back({"apple,sh", 230, 120});
        const char* words[] = {"apple", "pear", "key",  "lamp", "book", "bell", "cup",  "hat", "ring", "boot",
                               "rose",  "fish", "drum", "comb", "vase", "sock", "fork", "jug", "pot",  "axe",
                               "bow",   "egg",  "owl",  "cat",  "dog",  "fan",  "gem",  "map", "mug",  "net",
                               "nut",   "oar",  "pen",  "pin",  "rug",  "saw",  "toy",  "urn"};
        // Each half is a grid of seven columns 50 apart and rows 100 apart. Item 9, boot, is on
        // the left at 220 + 2 * 50 = 320 and 100 + 1 * 100 = 200. The left half ends at 560 and
        // the right half starts at 640, so the middle line at 612 stays free.
        for (int i = 0; i < 38; ++i) {
            const bool leftHalf = i < 19;
            v.push_back(
                {std::string(words[i]) + ",nm", (leftHalf ? 220 : 640) + (i % 19) % 7 * 50, 100 + (i % 19) / 7 * 100});
        }
        for (int k = 1; k <= 10; ++k)
            v.push_back({"coin_" + std::to_string(k) + ",nm,coin", 220 + k * 60, 450, 30, 30});
        for (int k = 1; k <= 3; ++k)
            v.push_back({"quillfenlogo_" + std::to_string(k) + ",nm,logo", 300 + k * 100, 530});
        return v;
    }
    // Writes layout, atlas and its picture; returns the layout file.
    fs::path write(const std::vector<Layer>& layers, const std::vector<std::string>& missingFromAtlas = {}) {
        // Places the pictures in rows from left to right with gaps of 2 pixels, starting a new row
        // when the next one would pass the page width. The file names are fixed, so each call
        // replaces the pack written before it in this test's folder.
        const int pageW = 1024;
        std::vector<std::tuple<std::string, int, int, int, int, bool>> placed;
        int x = 0, y = 0, rowH = 0;
        for (const Layer& l : layers) {
            // A layer listed as missing gets no picture and no atlas entry, yet it is still
            // written to the layout further down. That mismatch is what the atlas test needs.
            if (std::find(missingFromAtlas.begin(), missingFromAtlas.end(), l.name) != missingFromAtlas.end()) continue;
            if (x + l.w > pageW) {
                x = 0;
                y += rowH + 2;
                rowH = 0;
            }
            placed.emplace_back(l.name, x, y, l.w, l.h, l.clear);
            x += l.w + 2;
            rowH = std::max(rowH, l.h);
        }
        const int pageH = y + rowH + 2;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pageW, pageH, 32, SDL_PIXELFORMAT_RGBA32);
        std::string atlas = "<TextureAtlas imagePath=\"pack_A.png\">";
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const auto& [name, px, py, w, h, clear] = placed[i];
            // Finds colours by name and takes the first match, so layers that share a name are
            // painted alike.
            const Layer& l =
                *std::find_if(layers.begin(), layers.end(), [&](const Layer& c) { return c.name == name; });
            // For a clear layer only the upper half is painted. The rest keeps the zero alpha of a
            // new surface, which is what makes the picture partly transparent.
            SDL_Rect r{px, py, w, clear ? h / 2 : h};
            SDL_FillRect(s, &r,
                         SDL_MapRGBA(s->format, l.outline ? 20 : l.r, l.outline ? 20 : l.g, l.outline ? 20 : l.b, 255));
            // The inner fill comes second and leaves a dark frame of 2 pixels from the first. A 40
            // by 40 picture keeps a 36 by 36 coloured middle.
            SDL_Rect inner{px + 2, py + 2, w - 4, (clear ? h / 2 : h) - 4};
            if (l.outline) SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, l.r, l.g, l.b, 255));
            atlas += "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(px) + "\" y=\"" + std::to_string(py) +
                     "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/>";
        }
        atlas += "</TextureAtlas>";
        IMG_SavePNG(s, (m_dir / "pack_A.png").string().c_str());
        SDL_FreeSurface(s);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a check opens it.
        std::ofstream(m_dir / "pack_A.xml") << atlas;
        std::string xml = "<xml>";
        for (const Layer& l : layers)
            xml += "<item name=\"" + l.name + "\" locX=\"" + std::to_string(l.x) + "\" locY=\"" + std::to_string(l.y) +
                   "\"/>";
        xml += "</xml>";
        std::ofstream(m_dir / "pack_data_A.xml") << xml;
        // A flat grey background of exactly 824 by 600, the size measureScenePack insists on. Its
        // grey of 128 is the colour camouflagedPack gives its items.
        SDL_Surface* bg = SDL_CreateRGBSurfaceWithFormat(0, 824, 600, 24, SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(bg, nullptr, SDL_MapRGB(bg->format, 128, 128, 128));
        IMG_SaveJPG(bg, (m_dir / "pack_BG.jpg").string().c_str(), 95);
        SDL_FreeSurface(bg);
        return m_dir / "pack_data_A.xml";
    }
    // The valid pack as it would sit in a plain grey scene: items of the scene's grey, the
    // first 20 of the 38 with a fifth to a third of themselves under an overlay.
    static std::vector<Layer> camouflagedPack() {
        // Leaves are collected apart and appended after the loop. Appending inside it would
        // invalidate the iteration, and they must come last in the layout to be drawn over the
        // items.
        std::vector<Layer> v = validPack();
        std::vector<Layer> covers;
        int k = 0;
        for (Layer& l : v)
            if (l.name.find(",nm") != std::string::npos && l.name.find("coin") == std::string::npos &&
                l.name.find("logo") == std::string::npos) {
                l.r = l.g = l.b = 128;
                // A leaf starts 28 below its item's top and has its upper 20 rows painted, so it
                // covers rows 28 to 39: 12 of 40, or 30 percent. With 20 of 38 items covered the
                // share is about 53 percent, just over the half that is required. The first leaf
                // lies on the apple.
                if (k < 20) covers.push_back({"leaf_" + std::to_string(++k) + ",bg2", l.x, l.y + 28, 40, 40, true});
            }
        v.insert(v.end(), covers.begin(), covers.end());
        return v;
    }
    // Renders the written pack and applies the look limits. Measuring and judging add to the same
    // list, so a pack that could not be measured also shows up as a problem.
    Problems look(const std::vector<Layer>& layers) {
        Problems p;
        const fs::path layout = write(layers);
        checkSceneLook(measureScenePack(layout, m_dir / "pack_A.xml", m_dir / "pack_BG.jpg", p), layout, p);
        return p;
    }
    // Applies the structural rules to layout and atlas without rendering anything. The files are
    // written while the arguments are evaluated, so they exist by the time checkScenePack runs.
    Problems check(const std::vector<Layer>& layers, PackRules rules = {},
                   const std::vector<std::string>& missing = {}) {
        Problems p;
        checkScenePack(write(layers, missing), m_dir / "pack_A.xml", rules, p);
        return p;
    }
    fs::path m_dir;
};

// Guards the cases that follow: if the unbroken fixture had problems of its own, a broken one
// would prove little. It then checks that the layout reader takes fields as child elements as well
// as attributes.
TEST_F(BrokenScenePack, the_valid_fixture_passes_and_child_element_fields_read_alike) {
    auto layers = validPack();
    EXPECT_TRUE(check(layers, PackRules{3, 'A', 1.0}).empty()) << check(layers).report();
    // The same pack with name, locX and locY written as child elements.
    write(layers);
    std::string xml = "<xml>";
    for (const Layer& l : layers)
        xml += "<item><name>" + l.name + "</name><locX>" + std::to_string(l.x) + "</locX><locY>" + std::to_string(l.y) +
               "</locY></item>";
    // Replaces only the layout; the atlas and its picture stay as write() left them.
    std::ofstream(m_dir / "pack_data_A.xml") << xml << "</xml>";
    Problems p;
    checkScenePack(m_dir / "pack_data_A.xml", m_dir / "pack_A.xml", PackRules{3, 'A', 1.0}, p);
    EXPECT_TRUE(p.empty()) << p.report();
}

TEST_F(BrokenScenePack, each_broken_rule_is_reported_with_its_file_layer_and_rule) {
    using Edit = std::function<void(std::vector<Layer>&)>;
    // Returns an edit that renames the layers with the given name. The names are captured by value
    // because the parameters are gone by the time the edit runs.
    auto rename = [](const std::string& from, const std::string& to) {
        return [=](std::vector<Layer>& v) {
            for (Layer& l : v)
                if (l.name == from) l.name = to;
        };
    };
    struct Case {
        const char* what;
        Edit edit;
        std::string layer, rule;  // layer "" for rules of the whole pack
        // Scene 3 is the one the valid fixture passes with. The cases for scenes 0, 1 and 10 use
        // the same unedited pack and fail only because those scenes ask for more.
        PackRules rules{3, 'A', 1.0};
    };
    // Edits by index follow the order set in validPack, so v[4] is the pear and v[40] the urn. The
    // play area ends at 200 + 824 = 1024: the pear at 1100 is wholly outside, while the urn at
    // 1000 reaches to 1040. The pear at 594 spans 594 to 634 and so crosses the middle at 612.
    const Case cases[] = {
        {"unknown flag", rename("pear,nm", "pear,nm,big"), "pear,nm,big", "[flags]"},
        {"item moved off the stage", [](auto& v) { v[4].x = 1100; }, "pear,nm", "[bounds]"},
        {"picture too large", [](auto& v) { v[4].w = 200; }, "pear,nm", "[item-size]"},
        {"shown name with digits", rename("pear,nm", "pear2,nm"), "pear2,nm", "[display-name]"},
        {"shown name too long", rename("pear,nm", "pear of the mountain,nm"), "pear of the mountain,nm",
         "[display-name]"},
        {"quote marker in the default pack", rename("pear,nm", "king_QUOTE_s pear,nm"), "king_QUOTE_s pear,nm",
         "[display-name]"},
        {"item used twice", rename("pear,nm", "apple,nm"), "apple,nm", "[unique-name]"},
        {"shadow after its item", [](auto& v) { std::swap(v[2], v[3]); }, "apple,sh", "[shadow-order]"},
        {"second shadow",
         [](auto& v) {
             // Inserted in front of the apple, so both shadows still come before their item and
             // the count is what is wrong, not the order.
             v.insert(v.begin() + 2, Layer{"apple,sh", 230, 120});
         },
         "apple,sh", "[shadow-count]"},
        {"shade named as an item",
         [](auto& v) {
             v.push_back({"key,shade", 400, 300});
         },
         "key,shade", "[shadow-only]"},
        {"opaque overlay", [](auto& v) { v[0].clear = false; }, "web,bg2", "[transparency]"},
        {"bad multi-instance name",
         [](auto& v) {
             v.push_back({"sun_x,nm,mul", 400, 300});
             v.push_back({"sun_2,nm,mul", 700, 300});
         },
         "sun_x,nm,mul", "[multi-instance]"},
        {"too few items", [](auto& v) { v.erase(v.begin() + 3, v.begin() + 6); }, "", "[findable-count]"},
        {"crowded left half",
         [](auto& v) {
             // Moves the first 11 items by 420, which puts the column at 220 onto the one at 640.
             // That leaves 8 items on the left and 30 on the right, with the total still 38.
             for (int i = 3; i < 14; ++i) v[i].x += 420;
         },
         "", "[halves]"},
        {"item on the middle line", [](auto& v) { v[4].x = 612 - 20 + 2; }, "pear,nm", "[middle]"},
        {"multi-instance piece on the middle line",
         [](auto& v) {
             // The first piece stands clear on the left, and the second spans 592 to 632 across
             // the line at 612, so the message must name the second.
             v.push_back({"sun_1,nm,mul", 400, 300});
             v.push_back({"sun_2,nm,mul", 592, 300});
         },
         "sun_2,nm,mul", "[middle]"},
        {"item reaching past the right edge", [](auto& v) { v[40].x = 1000; }, "urn,nm", "[bounds]"},
        {"a coin missing", [](auto& v) { v.erase(v.begin() + 41); }, "", "[coins]"},
        {"a logo named twice", rename("quillfenlogo_3,nm,logo", "quillfenlogo_2,nm,logo"), "", "[logos]"},
        {"first scene without the barrel", [](auto&) {}, "", "[barrel]", PackRules{0, 'A', 1.0}},
        {"gate scene without the fence", [](auto&) {}, "", "[fence]", PackRules{1, 'A', 1.0}},
        {"light scene without its light", [](auto&) {}, "", "[lighting]", PackRules{10, 'A', 1.0}},
        {"hunt pack with single items", [](auto&) {}, "", "[hunt-item]", PackRules{3, 'C', 1.0}},
    };
    // Each case starts from a fresh valid pack, so edits do not add up. One message must carry the
    // layout file, the rule and, where given, the layer together; further messages are tolerated,
    // since one edit may break several rules.
    for (const Case& c : cases) {
        auto layers = validPack();
        c.edit(layers);
        const Problems p = check(layers, c.rules);
        ASSERT_FALSE(p.empty()) << c.what;
        bool named = false;
        for (const std::string& msg : p.list())
            named =
                named || (msg.find("pack_data_A.xml") != std::string::npos && msg.find(c.rule) != std::string::npos &&
                          (c.layer.empty() || msg.find("layer \"" + c.layer + "\"") != std::string::npos));
        EXPECT_TRUE(named) << c.what << ":\n" << p.report();
    }
}

TEST_F(BrokenScenePack, items_that_stand_out_of_their_scene_are_named_with_the_rule) {
    // The unedited camouflaged pack has to pass first, so that a problem found below can be put
    // down to the edit.
    const Problems clean = look(camouflagedPack());
    EXPECT_TRUE(clean.empty()) << clean.report();
    using Edit = std::function<void(std::vector<Layer>&)>;
    // Applies a change to the findable items alone, with the same name test as camouflagedPack;
    // overlays, shadows, coins and logos keep their look.
    auto items = [](std::vector<Layer>& v, const std::function<void(Layer&)>& f) {
        for (Layer& l : v)
            if (l.name.find(",nm") != std::string::npos && l.name.find("coin") == std::string::npos &&
                l.name.find("logo") == std::string::npos)
                f(l);
    };
    struct Case {
        const char* what;
        Edit edit;
        std::string layer, rule;
    };
    const Case cases[] = {
        {"bright stickers",
         [&](auto& v) {
             items(v, [](Layer& l) {
                 l.r = 230;
                 l.g = 40;
                 l.b = 30;
             });
         },
         "", "[contrast]"},
        {"bright stickers, each", [&](auto& v) { items(v, [](Layer& l) { l.r = 230; }); }, "apple,nm",
         "[item-contrast]"},
        {"inked outlines", [&](auto& v) { items(v, [](Layer& l) { l.outline = true; }); }, "", "[outline]"},
        {"nothing covered",
         [](auto& v) {
             // Without the leaves no item is covered, so the covered share falls from about 53
             // percent to 0.
             v.erase(std::remove_if(v.begin(), v.end(), [](const Layer& l) { return l.name.rfind("leaf_", 0) == 0; }),
                     v.end());
         },
         "", "[cover]"},
        {"covered past recognition",
         [](auto& v) {
             for (Layer& l : v)
                 if (l.name == "leaf_1,bg2") {
                     // Moves the leaf from 28 to 12 below the apple's top and makes it opaque over
                     // its full height. It then hides rows 12 to 39, 28 of 40, leaving 30 percent
                     // in view: under the limit of 40 but not yet counted as hidden.
                     l.y -= 16;
                     l.clear = false;
                 }
         },
         "apple,nm", "[in-view]"},
        {"wholly under an overlay",
         [](auto& v) {
             for (Layer& l : v)
                 if (l.name == "leaf_1,bg2") {
                     // Lifts the leaf exactly onto the apple, so the cover is complete and the
                     // hidden rule answers instead of the in-view one.
                     l.y -= 28;
                     l.clear = false;
                 }
         },
         "apple,nm", "[hidden]"},
        {"grown past its share of the scene",
         [](auto& v) {
             // 60 by 60 is 3600 of the 494400 units of the play area, about 0.73 percent against a
             // limit of 0.6. The usual 40 by 40 takes about 0.32 percent.
             for (Layer& l : v)
                 if (l.name == "apple,nm") l.w = l.h = 60;
         },
         "apple,nm", "[item-area]"},
    };
    for (const Case& c : cases) {
        auto layers = camouflagedPack();
        c.edit(layers);
        const Problems p = look(layers);
        bool named = false;
        for (const std::string& msg : p.list())
            named =
                named || (msg.find("pack_data_A.xml") != std::string::npos && msg.find(c.rule) != std::string::npos &&
                          (c.layer.empty() || msg.find("layer \"" + c.layer + "\"") != std::string::npos));
        EXPECT_TRUE(named) << c.what << ":\n" << p.report();
    }
}

// The layout still lists the bell, but the atlas has no picture for it. The exact text is
// compared, so the wording of the message is part of what is tested.
TEST_F(BrokenScenePack, a_layer_missing_from_the_atlas_is_named) {
    const Problems p = check(validPack(), PackRules{3, 'A', 1.0}, {"bell,nm"});
    ASSERT_FALSE(p.empty());
    EXPECT_NE(p.report().find("layer \"bell,nm\": [atlas-name]"), std::string::npos) << p.report();
}

TEST_F(BrokenScenePack, a_background_of_the_wrong_size_is_named) {
    // The surface is left unpainted because only its size matters here.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 24, SDL_PIXELFORMAT_RGB24);
    const fs::path jpg = m_dir / "Hall_BG.jpg";
    IMG_SaveJPG(s, jpg.string().c_str(), 80);
    SDL_FreeSurface(s);
    Problems p;
    checkSceneBackground(jpg, 1.0, p);
    // Fatal, because the next line reads the first message. It also makes sure that a wrong size
    // gives exactly one problem.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p.list()[0].find("Hall_BG.jpg: [background] is 800 by 600, not 824 by 600"), std::string::npos)
        << p.report();
}

}  // namespace
