// The side panel of the puzzle screens in the real executable, headless, at the phone size and
// a wide window: each goal and money text's laid-out lines lie inside the slot or plaque of the
// panel's art that holds it, so none runs over a frame or into the slot below.
#include "runtime/core/Json.h"
#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::runCastle;
using testsupport::scenarioDir;

// Has the game dump its screen tree as JSON and compares rectangles from it with the panel's art.
// The test walks kFits once per window size, starts the game when the puzzle changes and reuses
// the parsed tree for the rows that follow. For each row findNode picks the text's node, boxOf
// reads its rectangles and inside compares them. Boxes are a top left corner and a size, with y
// growing downwards, and the same panel numbers serve both window sizes.
struct Box {
    double x, y, w, h;
};

// The panel's art: four slots of 148 by 78, 93 apart from (10, 99), and the money plaque,
// which hangs from above the top edge.
constexpr Box slot(int i) { return {10, 99 + 93.0 * i, 148, 78}; }
// Its lower edge is at -16 + 74 = 58, above the first slot's top at 99.
constexpr Box kPlaque{10, -16, 150, 74};

struct Fit {
    const char* puzzle;  // the puzzle-start argument
    const char* screen;
    const char* node;  // a name, or "=TEXT" for an unnamed field showing TEXT
    Box panel;
};

// Keep the rows of one puzzle together: a row whose puzzle differs from the one before costs
// another run of the game. They must also share their screen, since only the first row of a group
// writes the script that waits for it.
const Fit kFits[] = {
    {"fireworks", "PlumberScreen", "rocketsToLaunchText", slot(2)},
    {"fireworks", "PlumberScreen", "=MONEY", kPlaque},
    {"honey", "Match3HexScreen", "targetText", slot(0)},
    {"honey", "Match3HexScreen", "targetCountText", slot(2)},
    {"honey", "Match3HexScreen", "=MONEY", kPlaque},
    {"match3 clean", "Match3Screen", "targetTitle", slot(0)},
    {"match3 clean", "Match3Screen", "slotText_0", slot(1)},
    {"match3 clean", "Match3Screen", "=MONEY", kPlaque},
    {"match3 material", "Match3Screen", "targetTitle", slot(0)},
    {"match3 material", "Match3Screen", "slotText_0", slot(1)},
    {"match3 material", "Match3Screen", "slotText_1", slot(2)},
    {"match3 material", "Match3Screen", "slotText_2", slot(3)},
    {"match3 drop", "Match3Screen", "valueText", slot(0)},
    {"match3 drop", "Match3Screen", "requestText", slot(1)},
};

// Searches depth first and returns the first match, a pointer into the given tree that lasts only
// as long as the tree is unchanged. A node with visible set to false hides its whole subtree,
// while one without that field counts as shown. "=MONEY" matches a text of exactly "MONEY".
const rt::Json* findNode(const rt::Json& node, const std::string& key) {
    const bool byText = !key.empty() && key[0] == '=';
    const char* field = byText ? "text" : "name";
    const std::string want = byText ? key.substr(1) : key;
    const rt::Json* visible = node.find("visible");
    if (visible && visible->isBool() && !visible->asBool()) return nullptr;
    if (const rt::Json* v = node.find(field); v && v->isString() && v->asString() == want) return &node;
    if (const rt::Json* kids = node.find("children"); kids && kids->isArray())
        for (const auto& k : kids->asArray())
            if (const rt::Json* n = findNode(k, key)) return n;
    return nullptr;
}

Box boxOf(const rt::Json& b) {
    // A missing x or y becomes -1e9, far outside the panel, so a text without one fails the panel
    // check.
    auto num = [&b](const char* k) { return b.find(k) ? b.find(k)->asNumber() : -1e9; };
    return {num("x"), num("y"), num("width"), num("height")};
}

// Touching edges count as inside: slot 0 ends at 99 + 78 = 177, so lines starting at 150 may be 27
// high but not 28.
bool inside(const Box& in, const Box& out) {
    return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

std::string show(const Box& b) {
    std::ostringstream s;
    s << "(" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
    return s.str();
}

TEST(PuzzleHudFitScenario, goal_and_money_texts_sit_inside_their_slots) {
    const fs::path dir = scenarioDir("puzzle-hud-fit");
    for (const char* window : {"1024x600", "1920x1080"}) {
        std::string last;
        rt::Json tree;
        for (const Fit& f : kFits) {
            SCOPED_TRACE(std::string(f.screen) + " " + f.node + " at " + window);
            const std::string key = std::string(f.puzzle) + "@" + window;
            if (key != last) {
                last = key;
                // The row's index and the window size name the files, so each run has its own home
                // and profile: honey, row 2, gets "21024x600" at the small size. The index comes
                // from f's address, so f must stay a reference into kFits.
                const fs::path home = dir / (std::to_string(&f - kFits) + window);
                const fs::path treeFile = home.string() + ".json";
                const fs::path script = home.string() + ".txt";
                // The unnamed stream closes at the end of this statement, so the script is
                // complete on disk before the game reads it.
                std::ofstream(script) << "until-ready 60\ntutorial off\nprofile-create Ann\npuzzle-start " << f.puzzle
                                      << "\nwait 5\ntap 512 300\nuntil-screen " << f.screen << " 20\nwait 2\ndump-tree "
                                      << treeFile.string() << "\n";
                const auto r = runCastle(home, std::string("--window ") + window + " --script " + script.string());
                ASSERT_EQ(r.status, 0) << r.output;
                std::ostringstream ss;
                ss << std::ifstream(treeFile).rdbuf();
                auto parsed = rt::Json::parse(ss.str());
                ASSERT_TRUE(parsed);
                tree = *parsed;
            }
            const rt::Json* node = findNode(tree, f.node);
            ASSERT_TRUE(node) << "no shown text";
            const rt::Json* lines = node->find("textBounds");
            ASSERT_TRUE(lines) << "no laid-out lines";
            // The lines are measured against two boxes: the field's own bounds, then the art's
            // slot, since a field could itself reach over the frame.
            const Box box = boxOf(*node->find("bounds")), text = boxOf(*lines);
            EXPECT_TRUE(inside(text, box)) << "lines " << show(text) << " outside the box " << show(box);
            EXPECT_TRUE(inside(text, f.panel)) << "lines " << show(text) << " outside the panel " << show(f.panel);
        }
    }
}

}  // namespace
