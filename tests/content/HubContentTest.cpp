// The content of the throne room: its layout, the pictures of every decor option on its
// centres, the wallpapers, the dust, and the marks of the story file the story boxes read.

#include "content/ContentManifest.h"
#include "content/HubContentManifest.h"
#include "content/MenuChecks.h"
#include "runtime/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace content;

const fs::path kData = CASTLE_DATA_DIR;

// Prints the gathered problems as one non-fatal failure, so a single run shows every broken file
// instead of the first.
void expectClean(const Problems& p) {
    if (!p.empty()) ADD_FAILURE() << p.size() << " content problem(s):\n" << p.report();
}

// Loads the hub atlas of each size, keyed by the size's folder name. A size whose atlas checkAtlas
// does not return is left out of the map, so callers must look a size up with find and handle its
// absence.
std::map<std::string, Atlas> hubAtlases(Problems& p) {
    std::map<std::string, Atlas> out;
    for (auto size : kTextureSizes)
        if (auto a = checkAtlas(kData / "graphic" / std::string(size) / "DecorScreen.xml", p))
            out[std::string(size)] = *a;
    return out;
}

TEST(HubContent, layout_holds_the_decor_pictures_buttons_and_counters) {
    Problems p;
    const auto atlases = hubAtlases(p);
    // Filled completely before the items are built from it, so no later growth moves a string that
    // an item may point at.
    std::vector<std::string> textures;
    for (auto key : kHubDecorImages) {
        std::string stem(key);
        // Both halves of a pair share one picture: "pillarPair2" is cut to "pillar" and becomes
        // "pillar_1", while "corridor" has no "Pair" and becomes "corridor_1".
        if (auto at = stem.find("Pair"); at != std::string::npos) stem.resize(at);
        textures.push_back(stem + "_1");
    }
    std::vector<LayoutItem> want;
    for (std::size_t i = 0; i < std::size(kHubDecorImages); ++i)
        want.push_back({"IMG", kHubDecorImages[i], textures[i], 40.5, 44.5, {}});
    want.insert(want.end(), std::begin(kHubControls), std::end(kHubControls));
    // A name resolves only if the atlases of all sizes hold it. When one atlas did not load, no
    // name resolves, so the layout reports its textures too.
    const auto resolves = [&](const std::string& t) {
        for (auto size : kTextureSizes) {
            auto a = atlases.find(std::string(size));
            if (a == atlases.end() || !a->second.textures.count(t)) return false;
        }
        return true;
    };
    const fs::path file = kData / "UI" / "DecorScreenPos.xml";
    checkLayout(file, want, resolves, p);
    // The decor pictures lie below every control, in the listed order.
    if (const auto doc = loadXml(file, p)) {
        // checkLayout finds items by key and cannot see their order, so the order is checked by
        // this second walk. It stops after the decor pictures, which leaves the order of the
        // controls among themselves free; a file with too few items just ends the walk, as
        // checkLayout already names the missing ones.
        std::size_t i = 0;
        for (const rt::XmlElement& e : doc->root().children("item")) {
            if (i >= std::size(kHubDecorImages)) break;
            if (attr(e, "name") != "IMG_" + std::string(kHubDecorImages[i]))
                p.add(file, "item " + std::to_string(i + 1) + " must be IMG_" + std::string(kHubDecorImages[i]));
            ++i;
        }
    }
    expectClean(p);
}

TEST(HubContent, every_decor_position_names_a_picture_of_the_hub_atlas_at_both_sizes) {
    Problems p;
    const auto atlases = hubAtlases(p);
    const fs::path posFile = kData / "DecorPos.xml";
    // Gathers every texture name the hub needs from the position file and the manifest lists, then
    // looks all of them up in each size's atlas. The two defaults are put in by hand.
    std::vector<std::string> names = {"pillar_default", "rug_default"};
    if (const auto doc = loadXml(posFile, p)) {
        int i = 0;
        for (const rt::XmlElement& e : doc->root().children("item"))
            if (i++ >= 3) names.push_back(attr(e, "name"));  // the wallpaper's three are placeholders
        // The items under secondPair are not among the root's direct items, so they need a pass of
        // their own, and none of them is skipped.
        for (const rt::XmlElement& e : doc->root().child("secondPair").children("item"))
            names.push_back(attr(e, "name"));
    }
    for (auto t : kHubExtraTextures) names.emplace_back(t);
    for (auto t : kItemPanelTextures) names.emplace_back(t);
    for (auto t : kMarketTextures) names.emplace_back(t);
    // The counters are texts with an empty texture and name no picture.
    for (const auto& key : kHubControls)
        if (!key.texture.empty()) names.emplace_back(key.texture);
    for (auto size : kTextureSizes) {
        const fs::path xml = kData / "graphic" / std::string(size) / "DecorScreen.xml";
        auto a = atlases.find(std::string(size));
        // One problem stands for the whole atlas here; without the skip, the lookup below would
        // dereference the end of the map.
        if (a == atlases.end()) {
            p.add(xml, "the hub atlas is missing or broken");
            continue;
        }
        for (const auto& n : names)
            if (!a->second.textures.count(n)) p.add(xml, "the texture \"" + n + "\" is missing");
    }
    // sd is the hd atlas at 0.8, so pieces keep their places on both sizes.
    auto hd = atlases.find("hd"), sd = atlases.find("sd");
    if (hd != atlases.end() && sd != atlases.end())
        for (const auto& [name, r] : hd->second.textures) {
            // The sd size is scaled back up and compared in hd units, which leaves room for
            // rounding to whole pixels. For an hd width of 100, an sd width of 81 gives 101.25 and
            // passes, while 82 gives 102.5 and fails. Only names in the hd atlas are walked, so a
            // texture that only sd has is not reported.
            auto it = sd->second.textures.find(name);
            if (it == sd->second.textures.end() || std::abs(it->second.width / kSdScale - r.width) > 1.5 ||
                std::abs(it->second.height / kSdScale - r.height) > 1.5)
                p.add(kData / "graphic/sd/DecorScreen.xml", "\"" + name + "\" is not the hd texture at 0.8 scale");
        }
    expectClean(p);
}

TEST(HubContent, wallpapers_pictures_and_dust_exist_at_both_sizes) {
    Problems p;
    for (auto size : kTextureSizes) {
        const fs::path dir = kData / "graphic" / std::string(size);
        const double s = size == "sd" ? kSdScale : 1.0;
        for (const HubPicture& pic : kHubPictures) {
            const fs::path file = dir / std::string(pic.file);
            const auto got = imageSize(file);
            if (!got) {
                p.add(file, "is missing or cannot be decoded");
                continue;
            }
            // Sizes round up: 1024 at 0.8 is 819.2, so the sd wallpaper must be 820 wide. The
            // small subtraction keeps a floating-point excess on an exact product such as 600 *
            // 0.8 from turning 480 into 481.
            const int w = static_cast<int>(std::ceil(pic.width * s - 1e-6)),
                      h = static_cast<int>(std::ceil(pic.height * s - 1e-6));
            // A listed width of 0 means that any size will do, as long as the picture exists and
            // decodes.
            if (pic.width && (got->width != w || got->height != h))
                p.add(file, "is " + std::to_string(got->width) + " by " + std::to_string(got->height) + ", not " +
                                std::to_string(w) + " by " + std::to_string(h));
        }
        const fs::path dust = dir / "particle" / "dust.xml";
        if (const auto doc = loadXml(dust, p); doc && !rt::ParticleConfig::parse(doc->root()))
            p.add(dust, "does not parse as a particle configuration");
    }
    expectClean(p);
}

TEST(HubContent, stories_carry_the_marks_their_boxes_read) {
    Problems p;
    const fs::path file = kData / "Vallor_Events.xml";
    if (const auto doc = loadXml(file, p)) {
        const auto stories = doc->root().children("Story");
        // Splits a story at each backslash followed by "n", two characters in the file and not a
        // line break. The rest after the last mark is always added, so even an empty text gives
        // one piece and back() below has an element.
        auto pieces = [](const rt::XmlElement& s) {
            std::vector<std::string> out;
            const std::string t = s.childText("Text");
            std::size_t from = 0;
            for (std::size_t at = t.find("\\n"); at != std::string::npos; at = t.find("\\n", from)) {
                out.push_back(t.substr(from, at - from));
                from = at + 2;
            }
            out.push_back(t.substr(from));
            return out;
        };
        if (stories.size() != 12) p.add(file, "must hold 12 stories");
        // i counts from 0 while the messages count from 1: indexes 1 and 10 are reported as
        // stories 2 and 11. Those two must have the laugh in their last piece, and the others must
        // not have it in any piece.
        for (std::size_t i = 0; i < stories.size(); ++i) {
            const auto list = pieces(stories[i]);
            const std::string where = "story " + std::to_string(i + 1) + ": ";
            const bool player = stories[i].childText("Text").find("(player)") != std::string::npos;
            if (i == 0 && !player) p.add(file, where + "must greet \"(player)\"");
            const bool laughLast = list.back().find("*laugh*") != std::string::npos;
            const bool laughs = stories[i].childText("Text").find("*laugh*") != std::string::npos;
            if ((i == 1 || i == 10) && !laughLast) p.add(file, where + "must end with \"*laugh*\"");
            if (i != 1 && i != 10 && laughs) p.add(file, where + "has a \"*laugh*\" it must not have");
            if (stories[i].childText("Event").find('#') == std::string::npos)
                p.add(file, where + "its Event names no id after \"#\"");
        }
    }
    expectClean(p);
}

}  // namespace
