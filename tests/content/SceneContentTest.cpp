// The hidden-object content: every scene's background and packs, the screen's atlas, the
// items atlas, the particle files and the texts the plays load, checked by the rules of
// SceneChecks.h; and broken fixtures showing that each rule family names file, layer and rule.

#include "content/ContentManifest.h"
#include "content/SceneChecks.h"
#include "content/SceneManifest.h"

#include "game/base/LayoutFile.h"
#include "runtime/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

namespace {

using namespace content;

const fs::path kData = CASTLE_DATA_DIR;

void expectClean(const Problems& p) {
    if (!p.empty()) ADD_FAILURE() << p.size() << " content problem(s):\n" << p.report();
}

std::string pictureName(std::string_view item) {
    std::string s(item);
    for (char& c : s) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

class SceneSize : public testing::TestWithParam<std::string_view> {
protected:
    fs::path graphics() const { return kData / "graphic" / std::string(GetParam()); }
    double scale() const { return GetParam() == "sd" ? kSdScale : 1.0; }
};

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
            if (letter == 'C' && sum.hasCoins) ++coinHunts;
        }
    }
    if (coinHunts != kCoinHuntPacks)
        p.add(graphics() / "ho", "[c-coins] " + std::to_string(coinHunts) + " of the C packs scatter coins, not " +
                                     std::to_string(kCoinHuntPacks));
    expectClean(p);
}

TEST_P(SceneSize, the_screen_and_items_atlases_hold_what_the_plays_draw) {
    Problems p;
    const fs::path screen = graphics() / "HiddenObjectScreen.xml";
    if (const auto atlas = checkAtlas(screen, p))
        for (auto name : kHoScreenTextures)
            if (!atlas->textures.count(std::string(name)))
                p.add(screen, "the texture \"" + std::string(name) + "\" is missing");
    const fs::path items = graphics() / "items.xml";
    if (const auto atlas = checkAtlas(items, p)) {
        for (auto item : kItems)
            if (!atlas->textures.count(pictureName(item)))
                p.add(items, "the item picture \"" + pictureName(item) + "\" is missing");
        for (auto amulet : kAmuletPictures)
            if (!atlas->textures.count(std::string(amulet)))
                p.add(items, "the amulet picture \"" + std::string(amulet) + "\" is missing");
    }
    const fs::path window = graphics() / "window.xml";
    if (const auto atlas = checkAtlas(window, p))
        for (auto name : kHoWindowTextures)
            if (!atlas->textures.count(std::string(name)))
                p.add(window, "the window texture \"" + std::string(name) + "\" is missing");
    // The screen's layout may only name textures its atlases hold.
    const fs::path pos = kData / "UI" / "HiddenObjectScreenPos.xml";
    const auto screenAtlas = checkAtlas(screen, p);
    const auto windowAtlas = checkAtlas(window, p);
    if (const auto doc = loadXml(pos, p); doc && screenAtlas && windowAtlas)
        for (const game::LayoutFile::Item& item : game::LayoutFile::parse(*doc)) {
            const auto& textures = item.fromWindowAtlas() ? windowAtlas->textures : screenAtlas->textures;
            if (item.kind != game::LayoutFile::Kind::Text && !textures.count(item.textureName()))
                p.add(pos,
                      "item \"" + item.key + "\" names the texture \"" + item.texture + "\", which its atlas lacks");
        }
    for (auto tex : kParticleTextures) {
        const fs::path file = graphics() / "particle" / (std::string(tex) + ".png");
        if (!imageSize(file)) p.add(file, "the particle texture is missing or cannot be decoded");
    }
    expectClean(p);
}

TEST_P(SceneSize, particle_configurations_name_a_texture_beside_them) {
    Problems p;
    for (auto name : kParticleConfigs) {
        const fs::path file = graphics() / "particle" / (std::string(name) + ".xml");
        const auto doc = loadXml(file, p);
        if (!doc) continue;
        const rt::XmlElement root = doc->root();
        std::string why;
        const auto config = rt::ParticleConfig::parse(root, &why);
        if (!config) {
            p.add(file, "the particle reader refuses it: " + why);
            continue;
        }
        const std::string texture = config->textureName;
        if (std::find(std::begin(kParticleTextures), std::end(kParticleTextures), texture) ==
                std::end(kParticleTextures) ||
            !imageSize(graphics() / "particle" / (texture + ".png")))
            p.add(file, "the texture \"" + texture + "\" is not a particle texture beside it");
        if (root.attributeInt("maxParticles", 0) <= 0 || config->maxParticles <= 0)
            p.add(file, "maxParticles is not positive");
        if (root.child("lifespan").attributeNumber("value", 0) <= 0)
            p.add(file, "the lifespan is not given as positive");
    }
    expectClean(p);
}

INSTANTIATE_TEST_SUITE_P(Content, SceneSize, testing::ValuesIn(kTextureSizes),
                         [](const testing::TestParamInfo<std::string_view>& i) { return std::string(i.param); });

TEST(SceneContent, the_night_spot_lies_under_the_graphics_folder) {
    Problems p;
    const fs::path oval = kData / "graphic" / "oval.png";
    if (!imageSize(oval)) p.add(oval, "the spot picture is missing or cannot be decoded");
    expectClean(p);
}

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
            if (it == table->end() || it->second.empty())
                p.add(file, "the key \"" + std::string(key) + "\" is missing or empty");
        }
    expectClean(p);
}

// ---------------------------------------------------------------------------------------
// Broken packs: a valid fixture pack, then one fault per rule family.

class BrokenScenePack : public testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("castle_scenes_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    struct Layer {
        std::string name;
        int x, y, w = 40, h = 40;
        bool clear = false;  // a picture with a transparent half (overlays, blockers)
    };
    // A pack A that passes every rule: 38 items, 19 on each half, coins, logos, a shadow,
    // an overlay and a blocker.
    static std::vector<Layer> validPack() {
        std::vector<Layer> v;
        v.push_back({"web,bg2", 210, 10, 60, 60, true});
        v.push_back({"plant,bg", 300, 480, 80, 80, true});
        v.push_back({"apple,sh", 230, 120});
        const char* words[] = {"apple", "pear", "key",  "lamp", "book", "bell", "cup",  "hat", "ring", "boot",
                               "rose",  "fish", "drum", "comb", "vase", "sock", "fork", "jug", "pot",  "axe",
                               "bow",   "egg",  "owl",  "cat",  "dog",  "fan",  "gem",  "map", "mug",  "net",
                               "nut",   "oar",  "pen",  "pin",  "rug",  "saw",  "toy",  "urn"};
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
        const int pageW = 1024;
        std::vector<std::tuple<std::string, int, int, int, int, bool>> placed;
        int x = 0, y = 0, rowH = 0;
        for (const Layer& l : layers) {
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
        for (const auto& [name, px, py, w, h, clear] : placed) {
            SDL_Rect r{px, py, w, clear ? h / 2 : h};
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, 200, 100, 50, 255));
            atlas += "<SubTexture name=\"" + name + "\" x=\"" + std::to_string(px) + "\" y=\"" + std::to_string(py) +
                     "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/>";
        }
        atlas += "</TextureAtlas>";
        IMG_SavePNG(s, (m_dir / "pack_A.png").string().c_str());
        SDL_FreeSurface(s);
        std::ofstream(m_dir / "pack_A.xml") << atlas;
        std::string xml = "<xml>";
        for (const Layer& l : layers)
            xml += "<item name=\"" + l.name + "\" locX=\"" + std::to_string(l.x) + "\" locY=\"" + std::to_string(l.y) +
                   "\"/>";
        xml += "</xml>";
        std::ofstream(m_dir / "pack_data_A.xml") << xml;
        return m_dir / "pack_data_A.xml";
    }
    Problems check(const std::vector<Layer>& layers, PackRules rules = {},
                   const std::vector<std::string>& missing = {}) {
        Problems p;
        checkScenePack(write(layers, missing), m_dir / "pack_A.xml", rules, p);
        return p;
    }
    fs::path m_dir;
};

TEST_F(BrokenScenePack, the_valid_fixture_passes_and_child_element_fields_read_alike) {
    auto layers = validPack();
    EXPECT_TRUE(check(layers, PackRules{3, 'A', 1.0}).empty()) << check(layers).report();
    // The same pack with name, locX and locY written as child elements.
    write(layers);
    std::string xml = "<xml>";
    for (const Layer& l : layers)
        xml += "<item><name>" + l.name + "</name><locX>" + std::to_string(l.x) + "</locX><locY>" + std::to_string(l.y) +
               "</locY></item>";
    std::ofstream(m_dir / "pack_data_A.xml") << xml << "</xml>";
    Problems p;
    checkScenePack(m_dir / "pack_data_A.xml", m_dir / "pack_A.xml", PackRules{3, 'A', 1.0}, p);
    EXPECT_TRUE(p.empty()) << p.report();
}

TEST_F(BrokenScenePack, each_broken_rule_is_reported_with_its_file_layer_and_rule) {
    using Edit = std::function<void(std::vector<Layer>&)>;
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
        PackRules rules{3, 'A', 1.0};
    };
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
             for (int i = 3; i < 14; ++i) v[i].x += 420;
         },
         "", "[halves]"},
        {"item on the middle line", [](auto& v) { v[4].x = 612 - 20 + 2; }, "pear,nm", "[middle]"},
        {"a coin missing", [](auto& v) { v.erase(v.begin() + 41); }, "", "[coins]"},
        {"a logo named twice", rename("quillfenlogo_3,nm,logo", "quillfenlogo_2,nm,logo"), "", "[logos]"},
        {"first scene without the barrel", [](auto&) {}, "", "[barrel]", PackRules{0, 'A', 1.0}},
        {"gate scene without the fence", [](auto&) {}, "", "[fence]", PackRules{1, 'A', 1.0}},
        {"light scene without its light", [](auto&) {}, "", "[lighting]", PackRules{10, 'A', 1.0}},
        {"hunt pack with single items", [](auto&) {}, "", "[hunt-item]", PackRules{3, 'C', 1.0}},
    };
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

TEST_F(BrokenScenePack, a_layer_missing_from_the_atlas_is_named) {
    const Problems p = check(validPack(), PackRules{3, 'A', 1.0}, {"bell,nm"});
    ASSERT_FALSE(p.empty());
    EXPECT_NE(p.report().find("layer \"bell,nm\": [atlas-name]"), std::string::npos) << p.report();
}

TEST_F(BrokenScenePack, a_background_of_the_wrong_size_is_named) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 24, SDL_PIXELFORMAT_RGB24);
    const fs::path jpg = m_dir / "Hall_BG.jpg";
    IMG_SaveJPG(s, jpg.string().c_str(), 80);
    SDL_FreeSurface(s);
    Problems p;
    checkSceneBackground(jpg, 1.0, p);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p.list()[0].find("Hall_BG.jpg: [background] is 800 by 600, not 824 by 600"), std::string::npos)
        << p.report();
}

}  // namespace
