/*
 * Validates one scene pack by turning its layout into a list of SceneLayer records and running a
 * series of passes over them. checkScenePack loads atlas and layout, splits each layer name into
 * base and flags, sizes it from the atlas, and then checks pictures, items, shadows, coins, logos
 * and counts in that order. The passes share the layer list and the item map, so parsing must be
 * complete before the first of them. Findings go into the caller's Problems object, while the
 * returned PackSummary carries what a comparison between packs needs. Scene backgrounds have a
 * separate check.
 */
#pragma once

// Checks of the hidden-object scene packs: an item layout ho/<stem>_data_<pack>.xml against
// its atlas ho/<stem>_<pack>.xml and the rules the scene engine and the plays put on it. A
// broken layer is reported as `file: layer "name": [rule] what is wrong`; a broken pack as
// `file: [rule] what is wrong`.

#include "content/ContentChecks.h"
#include "content/SceneManifest.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace content {

// Unknown layers still go through the position, atlas and bounds checks, but the later passes
// select by kind and leave them out.
enum class LayerKind { Overlay, Blocker, Shadow, Coin, Logo, Item, Unknown };

struct SceneLayer {
    // The name is kept whole because it is the atlas key. For "coin_3,nm,coin" the base is
    // "coin_3" and the flags are "nm,coin"; a well-formed multi-instance layer loses its "_k" from
    // the base as well.
    std::string name, base, flags;
    LayerKind kind = LayerKind::Unknown;
    bool multi = false;
    double x = 0, y = 0, w = 0, h = 0;  // stage units
    bool sized = false;                 // its sub-texture exists
    double cx() const { return x + w / 2; }
};

// Facts about one pack that rules over several packs need.
struct PackSummary {
    // Stays false when the atlas or the layout could not be loaded, so false alone does not prove
    // a readable pack without coins.
    bool hasCoins = false;
};

// A layout field: an attribute, or else a child element of that name.
inline std::string layoutField(const rt::XmlElement& item, std::string_view name) {
    if (auto a = item.attribute(name)) return std::string(*a);
    return item.child(name).text();
}

inline LayerKind kindOf(const std::string& flags) {
    // The engine's order of substring tests: the first match decides.
    if (flags.find("bg2") != std::string::npos) return LayerKind::Overlay;
    // "bg2" also contains "bg", so swapping these two tests would turn every overlay into a
    // blocker.
    if (flags.find("bg") != std::string::npos) return LayerKind::Blocker;
    if (flags.find("sh") != std::string::npos) return LayerKind::Shadow;
    if (flags.find("nm,coin") != std::string::npos) return LayerKind::Coin;
    if (flags.find("nm,logo") != std::string::npos) return LayerKind::Logo;
    // This plain test must come after the coin and logo tests, whose flags contain "nm" too.
    // "nm,mul" ends up here and becomes an Item.
    if (flags.find("nm") != std::string::npos) return LayerKind::Item;
    return LayerKind::Unknown;
}

// A name shown to the player: short plain words.
inline bool plainDisplayName(const std::string& s) {
    // Refusing a leading space here also keeps the s[i - 1] lookup below inside the string.
    if (s.empty() || s.size() > 18 || s.front() == ' ' || s.back() == ' ') return false;
    std::set<char> letters;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ' ') {
            if (s[i - 1] == ' ') return false;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            // The cast to unsigned char is needed because the character functions are undefined
            // for negative values. Lowering the case makes "Aa" count as one letter.
            letters.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        } else if (c != '\'') {
            return false;
        }
    }
    // At least two different letters are required, so "aaa" fails while "key" passes.
    return letters.size() >= 2;
}

// Alpha of an atlas picture, read once per check.
class AlphaMap {
public:
    // A picture that cannot be loaded or converted leaves the map empty. Every region then gets
    // shares of 0, which the transparency rule reports as a problem.
    explicit AlphaMap(const fs::path& png) {
        SDL_Surface* raw = IMG_Load(png.string().c_str());
        if (!raw) return;
        // RGBA32 fixes the byte order in memory as red, green, blue, alpha on every platform,
        // which is why the alpha is read at offset 3. Rows are stepped by pitch since they may be
        // padded beyond 4 bytes a pixel.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) return;
        m_w = s->w;
        m_h = s->h;
        m_alpha.resize(static_cast<std::size_t>(m_w) * m_h);
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                m_alpha[static_cast<std::size_t>(y) * m_w + x] =
                    static_cast<unsigned char*>(s->pixels)[y * s->pitch + x * 4 + 3];
        SDL_FreeSurface(s);
    }
    // Shares of clear (alpha < 16) and solid (alpha >= 128) pixels in a region.
    void shares(const Region& r, double& clear, double& solid) const {
        // Alpha from 16 to 127 counts as neither, so the shares need not add up to 1. With 60
        // clear, 30 solid and 10 half-clear pixels the results are 0.6 and 0.3. Parts of the
        // region past the right or bottom edge are left out of the total, and an empty region
        // gives 0 for both.
        long c = 0, o = 0, n = 0;
        for (int y = r.y; y < r.y + r.height && y < m_h; ++y)
            for (int x = r.x; x < r.x + r.width && x < m_w; ++x) {
                const unsigned char a = m_alpha[static_cast<std::size_t>(y) * m_w + x];
                c += a < 16;
                o += a >= 128;
                ++n;
            }
        clear = n ? static_cast<double>(c) / n : 0;
        solid = n ? static_cast<double>(o) / n : 0;
    }

private:
    int m_w = 0, m_h = 0;
    std::vector<unsigned char> m_alpha;
};

struct PackRules {
    // The default 0 is also the id of the first scene, so rules left at their defaults bring in
    // the barrel check for packs A and B.
    int scene = 0;       // scene id, for the rules of single scenes
    char letter = 'A';   // 'A', 'B' or 'C'
    // Picture sizes are divided by this to get stage units, so it must not be zero.
    double scale = 1.0;  // texture-size scale of the atlas
};

inline const std::set<std::string>& knownFlags() {
    // Flags must match one of these strings completely. kindOf alone works on substrings and would
    // take "nm,other" for an item.
    static const std::set<std::string> f = {"nm", "nm,mul", "nm,coin", "nm,logo", "bg", "bg2", "sh", "shade"};
    return f;
}

// Checks one pack; returns what the rules across packs need.
inline PackSummary checkScenePack(const fs::path& layout, const fs::path& atlasXml, const PackRules& rules,
                                  Problems& p) {
    PackSummary summary;
    const auto atlas = checkAtlas(atlasXml, p);
    const auto doc = loadXml(layout, p);
    // Both files are tried before giving up, so problems with each can be collected in one run.
    if (!atlas || !doc) return summary;
    auto layerProblem = [&](const std::string& layer, const std::string& rule, const std::string& what) {
        p.add(layout, "layer \"" + layer + "\": [" + rule + "] " + what);
    };
    auto packProblem = [&](const std::string& rule, const std::string& what) {
        p.add(layout, "[" + rule + "] " + what);
    };
    if (atlas->size.width > 2048 || atlas->size.height > 2048)
        p.add(atlasXml, "[atlas-size] the atlas picture is larger than 2048 square");

    std::vector<SceneLayer> layers;
    for (const rt::XmlElement& item : doc->root().children("item")) {
        SceneLayer l;
        l.name = layoutField(item, "name");
        const std::string lx = layoutField(item, "locX"), ly = layoutField(item, "locY");
        // Only the first comma separates the two parts, so "barrel,nm" gives "barrel" and "nm",
        // and "x,nm,mul" keeps "nm,mul" together. A name without a comma has empty flags and is
        // reported as unknown.
        const auto comma = l.name.find(',');
        l.base = l.name.substr(0, comma);
        l.flags = comma == std::string::npos ? "" : l.name.substr(comma + 1);
        l.kind = knownFlags().count(l.flags) ? kindOf(l.flags) : LayerKind::Unknown;
        l.multi = l.flags == "nm,mul";
        if (l.kind == LayerKind::Unknown)
            layerProblem(l.name, "flags",
                         "the flags \"" + l.flags + "\" are none of nm, nm,mul, nm,coin, nm,logo, bg, bg2, sh, shade");
        if (!isWholeNumber(lx) || !isWholeNumber(ly))
            layerProblem(l.name, "position", "locX and locY must be whole numbers");
        // An unusable coordinate becomes 0 so that the remaining checks can go on. With x at 0, a
        // layer that has a picture is reported for its bounds too.
        l.x = isWholeNumber(lx) ? std::stoi(lx) : 0;
        l.y = isWholeNumber(ly) ? std::stoi(ly) : 0;
        auto region = atlas->textures.find(l.name);
        if (region == atlas->textures.end()) {
            layerProblem(l.name, "atlas-name", "the atlas has no sub-texture of this name");
        } else {
            // Regions are in atlas pixels and positions in stage units. At scale 0.5 a picture 40
            // pixels wide covers 80 units.
            l.sized = true;
            l.w = region->second.width / rules.scale;
            l.h = region->second.height / rules.scale;
        }
        if (l.multi) {
            // The engine cuts a multi-instance name at its first "_": X_k with X free of "_".
            const auto us = l.base.find('_');
            // For "key_2,nm,mul" k is "2" and the base shrinks to "key", which is what groups the
            // instances into one item further down. A badly formed name keeps its full base and so
            // forms a group of its own.
            const std::string k = us == std::string::npos ? "" : l.base.substr(us + 1);
            if (us == std::string::npos || us == 0 || k.empty() || !std::all_of(k.begin(), k.end(), ::isdigit))
                layerProblem(l.name, "multi-instance", "a multi-instance layer is named X_k, X without \"_\"");
            else
                l.base = l.base.substr(0, us);
        }
        if (l.sized) {
            // Scenery may reach a little past the edges; what a player taps lies wholly inside.
            const bool tappable = l.kind == LayerKind::Item || l.kind == LayerKind::Coin || l.kind == LayerKind::Logo;
            const double overhang = tappable ? 0 : 24;
            // Tappable layers get no overhang. Scenery may start at x 176 and y -24 and may end at
            // x 1048 and y 624.
            if (l.x < 200 - overhang || l.y < -overhang || l.x + l.w > 1024 + overhang || l.y + l.h > 600 + overhang)
                layerProblem(l.name, "bounds", "its rectangle leaves the play area x 200..1024, y 0..600");
            // The longer side decides, so a thin item of 10 by 60 units is accepted. The limits
            // enforced are 24 and 160, a little wider than the range named in the message.
            const double side = std::max(l.w, l.h);
            if ((l.kind == LayerKind::Item || l.kind == LayerKind::Coin || l.kind == LayerKind::Logo) &&
                (side < 24 || side > 160))
                layerProblem(
                    l.name, "item-size",
                    "an item picture is " + std::to_string(static_cast<int>(side)) + " units, not about 30 to 150");
        }
        layers.push_back(std::move(l));
    }

    // Pictures of overlays and blockers must let the scene show through.
    const AlphaMap alpha(atlas->image);
    // The region is looked up again by full name because shares needs atlas pixels rather than the
    // scaled size; sized guarantees that the entry exists.
    for (const SceneLayer& l : layers)
        if ((l.kind == LayerKind::Overlay || l.kind == LayerKind::Blocker) && l.sized) {
            double clear = 0, solid = 0;
            alpha.shares(atlas->textures.at(l.name), clear, solid);
            // At least 5 percent of the picture must be clear and 2 percent solid, so both a full
            // rectangle and a nearly empty picture are reported.
            if (clear < 0.05 || solid < 0.02)
                layerProblem(l.name, "transparency", "an overlay or blocker picture needs clear and opaque regions");
        }

    // Findable items, by base name, in file order.
    std::map<std::string, std::vector<const SceneLayer*>> items;
    // The map sorts by name, so this list keeps the order of first appearance. The map holds
    // pointers into layers, which must not grow or be reordered from here on.
    std::vector<std::string> itemOrder;
    std::set<std::string> coinNames, logoNames, shadowOnly;
    for (const SceneLayer& l : layers) {
        if (l.kind == LayerKind::Item) {
            if (!items.count(l.base)) itemOrder.push_back(l.base);
            items[l.base].push_back(&l);
        } else if (l.kind == LayerKind::Coin) {
            coinNames.insert(l.base);
        } else if (l.kind == LayerKind::Logo) {
            logoNames.insert(l.base);
        }
    }
    int singles = 0, left = 0, right = 0;
    std::vector<std::string> multis;
    for (const std::string& base : itemOrder) {
        const auto& inst = items[base];
        // The first instance decides whether the whole group counts as multi-instance. Two layers
        // "key,nm" are both reported; "key_1,nm,mul" followed by "key,nm" reports just the second.
        const bool multi = inst.front()->multi;
        for (const SceneLayer* l : inst)
            if (l->multi != multi || (!multi && inst.size() > 1))
                layerProblem(l->name, "unique-name", "the base name \"" + base + "\" is used by more than one item");
        std::string display = base;
        if (display.find("_QUOTE_") != std::string::npos)
            layerProblem(inst.front()->name, "display-name", "the default pack names no \"_QUOTE_\"");
        if (!plainDisplayName(display))
            layerProblem(inst.front()->name, "display-name",
                         "the shown name \"" + display + "\" is not short plain words (at most 18 characters)");
        if (coinNames.count(base) || logoNames.count(base))
            layerProblem(inst.front()->name, "unique-name", "a findable item shares its name with a coin or a logo");
        // The difference view splits the scene at x 612: an item on the line would show in both.
        for (const SceneLayer* l : inst)
            if (std::abs(l->cx() - 612) < 5) layerProblem(l->name, "middle", "its centre lies within 5 units of x 612");
        if (multi) {
            multis.push_back(base);
        } else {
            // Items are counted once per base name, not per layer. Multi-instance items count
            // towards neither the singles nor the halves.
            ++singles;
            const double cx = inst.front()->cx();
            // A centre at exactly 612, such as x 600 with width 24, counts for both halves and is
            // also reported by the middle rule above.
            if (cx <= 612) ++left;
            if (cx >= 612) ++right;
        }
    }

    // Shadows: "<item>,sh" before its single-instance item, one at most; "shade" layers
    // belong to no item.
    std::map<std::string, int> shadowsOf;
    // The index is needed because the order rule looks at the layers that follow this one.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const SceneLayer& l = layers[i];
        if (l.kind != LayerKind::Shadow) continue;
        if (l.flags == "shade") {
            if (items.count(l.base)) layerProblem(l.name, "shadow-only", "a shade layer shares its name with an item");
            // Remembered for two later uses: the name clash test after this loop and the lighting
            // rule near the end.
            shadowOnly.insert(l.base);
            continue;
        }
        auto it = items.find(l.base);
        if (it == items.end()) {
            layerProblem(l.name, "shadow-order", "a shadow without an item of its name");
            continue;
        }
        if (it->second.front()->multi) layerProblem(l.name, "shadow-multi", "multi-instance items have no shadow");
        // The counter reaches 1 at the first shadow and is fine; each further shadow of the same
        // base is reported.
        if (++shadowsOf[l.base] > 1) layerProblem(l.name, "shadow-count", "a second shadow of the same item");
        // The search begins one past the shadow. An item that stands only earlier in the file is
        // not found, and the shadow is reported.
        const bool before =
            std::any_of(layers.begin() + static_cast<long>(i) + 1, layers.end(),
                        [&](const SceneLayer& o) { return o.kind == LayerKind::Item && o.base == l.base; });
        if (!before) layerProblem(l.name, "shadow-order", "a shadow comes before its item in the file");
    }
    for (const std::string& base : itemOrder)
        if (shadowOnly.count(base) || coinNames.count(base) || logoNames.count(base))
            layerProblem(items[base].front()->name, "unique-name",
                         "a findable item shares its name with a shade, coin or logo");

    // Coins and logos.
    std::vector<std::string> coins, logos;
    for (const SceneLayer& l : layers) {
        if (l.kind == LayerKind::Coin) coins.push_back(l.name);
        if (l.kind == LayerKind::Logo) logos.push_back(l.name);
    }
    // These lists hold full layer names, flags included, because they are compared with the names
    // as the layout has them.
    std::vector<std::string> tenCoins, threeLogos;
    for (int k = 1; k <= 10; ++k) tenCoins.push_back("coin_" + std::to_string(k) + ",nm,coin");
    for (int k = 1; k <= 3; ++k) threeLogos.push_back("quillfenlogo_" + std::to_string(k) + ",nm,logo");
    // Sorting both sides makes the order in the file irrelevant. Text order puts coin_10 before
    // coin_2, which does no harm since both lists are sorted alike. Comparing vectors also catches
    // a coin placed twice; the logos are compared as sets, so there the extra size test does that.
    std::sort(coins.begin(), coins.end());
    std::sort(tenCoins.begin(), tenCoins.end());
    summary.hasCoins = !coins.empty();
    if (std::set<std::string>(logos.begin(), logos.end()) !=
            std::set<std::string>(threeLogos.begin(), threeLogos.end()) ||
        logos.size() != 3)
        packProblem("logos", "the pack needs the three logos quillfenlogo_1..3,nm,logo, each once");

    int blockers = 0;
    for (const SceneLayer& l : layers) blockers += l.kind == LayerKind::Blocker;
    if (rules.letter == 'C') {
        // The size test on multis has to precede multis.front(), which is undefined on an empty
        // list. Twenty layers sharing one base count as one item here.
        if (itemOrder.size() != 1 || multis.size() != 1 || items[multis.front()].size() != 20)
            packProblem("hunt-item", "pack C holds exactly one findable item, of exactly 20 instances");
        // Coins are optional in pack C but must be complete if there are any. Packs A and B fail
        // without them.
        if (!coins.empty() && coins != tenCoins) packProblem("coins", "a pack's coins are coin_1..coin_10,nm,coin");
        if (blockers > 6) packProblem("blockers", "pack C holds at most 6 blockers");
    } else {
        const int findables = static_cast<int>(itemOrder.size());
        if (findables < 36 || findables > 42)
            packProblem("findable-count", std::to_string(findables) + " findable items, not 36 to 42");
        if (multis.size() > 1) packProblem("multi-instance", "more than one multi-instance item");
        // The limits of 2 and 3 apply to layers per base, so a lone "key_1,nm,mul" is reported.
        for (const std::string& m : multis)
            if (items[m].size() < 2 || items[m].size() > 3)
                layerProblem(items[m].front()->name, "multi-instance", "a multi-instance item has 2 or 3 instances");
        if (singles < 20)
            packProblem("single-count", std::to_string(singles) + " single-instance items, fewer than 20");
        if (left < 10 || right < 10)
            packProblem("halves", "single-instance items per half: " + std::to_string(left) + " left, " +
                                      std::to_string(right) + " right; each half needs 10");
        if (coins != tenCoins) packProblem("coins", "packs A and B hold the ten coins coin_1..coin_10,nm,coin");
    }

    // Rules of single scenes.
    if (rules.scene == 0 && rules.letter != 'C' &&
        !(items.count("barrel") && !items["barrel"].front()->multi && items["barrel"].front()->name == "barrel,nm"))
        packProblem("barrel", "the first scene's packs A and B hold the single-instance item barrel,nm");
    // The atlas entry and its placement are tested separately, so one can be reported without the
    // other. Exact comparison of doubles works here because layer positions come from whole
    // numbers.
    if (rules.scene == kFenceScene) {
        if (!atlas->textures.count("pagar,bg")) p.add(atlasXml, "[fence] the gate scene's atlas holds pagar,bg");
        const bool placed = std::any_of(layers.begin(), layers.end(), [](const SceneLayer& l) {
            return l.name == "pagar,bg" && l.x == kFenceX && l.y == kFenceY;
        });
        if (!placed) packProblem("fence", "the gate scene places pagar,bg at 288, 226");
    }
    // Both halves are needed: the picture in the atlas and a layer in the layout. The base
    // "lighting" gets into shadowOnly solely through the flag "shade", so "lighting,sh" does not
    // satisfy the rule.
    if (std::find(std::begin(kLightingScenes), std::end(kLightingScenes), rules.scene) != std::end(kLightingScenes)) {
        if (!atlas->textures.count("lighting,shade")) p.add(atlasXml, "[lighting] the atlas holds lighting,shade");
        if (!shadowOnly.count("lighting")) packProblem("lighting", "the layout has the shade layer lighting,shade");
    }
    return summary;
}

// The background of a scene: a decodable JPEG of exactly the play area's size at that scale.
inline void checkSceneBackground(const fs::path& jpg, double scale, Problems& p) {
    const auto size = imageSize(jpg);
    if (!size) {
        p.add(jpg, "[background] missing or cannot be decoded");
        return;
    }
    // Fractions round up, but the small subtraction keeps floating-point noise from adding a
    // pixel: 412.0000000001 stays 412, while 412.5 becomes 413.
    const int w = static_cast<int>(std::ceil(kBackgroundWidth * scale - 1e-6));
    const int h = static_cast<int>(std::ceil(kBackgroundHeight * scale - 1e-6));
    if (size->width != w || size->height != h)
        p.add(jpg, "[background] is " + std::to_string(size->width) + " by " + std::to_string(size->height) + ", not " +
                       std::to_string(w) + " by " + std::to_string(h));
    // The comparison is case-sensitive, so a file ending in ".JPG" is reported even when its
    // picture decodes and has the right size.
    if (jpg.extension() != ".jpg") p.add(jpg, "[background] an opaque photo is a .jpg");
}

}  // namespace content
