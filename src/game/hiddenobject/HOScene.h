#pragma once

#include "game/hiddenobject/HOLayout.h"
#include "game/hiddenobject/HOOptions.h"

#include <map>
#include <string>
#include <vector>

namespace game {

// The rules of a scene's construction, without display: where every layer of a layout goes
// and how it takes touches under the play's options, which layers are items, coins, logos and
// shadows, which coins, logo and memory-flash decoys show, which items are wanted, the two
// difference views and the clue pieces. The engine (HOClass) turns the result into images.
// Every random draw goes through TGlobalClass::RandomRange.
class HOScene {
public:
    static constexpr float kMirrorX = 612;   // the middle of the play area
    static constexpr float kPlayLeft = 200;  // the play area's left edge on the stage
    static constexpr float kPlayWidth = 824;
    static constexpr float kPlayHeight = 600;
    static constexpr float kHalfShift = 412;  // the right half of a difference view moves left by it
    static constexpr float kSmallItem = 25;   // items under this get a touch margin
    static constexpr float kTouchMargin = 10;
    static constexpr float kClueWidth = 85;
    static constexpr float kClueHeight = 60;
    static constexpr int kDecoys = 5;  // memory flash

    struct Size {
        float width = 0, height = 0;
    };
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        bool overlaps(const Rect& o) const {
            return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
        }
    };
    enum class RightView { None, Copy, Move };

    // A layer as placed in the scene container.
    struct Placed {
        HOLayer layer;  // for a clue piece: name "1".."N", base name "clue0".."clueN-1"
        float width = 0, height = 0;
        float x = 0, y = 0;  // the centre (pivot) in the scene container
        float scaleX = 1;    // -1 when mirrored
        bool visible = true;
        bool touchable = true;    // false for overlays, shadows and (until found) nothing else
        bool pixelHit = false;    // a blocker: opaque pixels only, no effect
        bool tapHandler = false;  // an item instance that takes taps
        int type = 0;             // HOObjectType of an item instance, 0 for the other kinds
        float paddingX = 0, paddingY = 0;
        bool listed = false;
        RightView rightView = RightView::None;  // difference: copied to, or moved into, the right view
    };
    // The instances of one base name (indexes into layers, file order) and its type.
    struct Record {
        int type = 0;
        std::vector<int> layers;
    };

    struct Setup {
        HOOptions options;
        int gameMode = 0;  // TGlobalClass::HOGameMode after the options were set
        int searchMode = 0;
        int mapLevel = 0;  // TPlayerData::currentLevelArcade
        int listedCount = 15;
        bool differenceLeftSide = true;
        std::string pack;  // for log lines
    };

    // Builds the scene of a layout; sizes[i] is the texture size of layers[i].
    static HOScene build(const std::vector<HOLayer>& layers, const std::vector<Size>& sizes, const Setup& setup);
    // Clue search: N = the wanted count of non-overlapping pieces of the background, all wanted.
    static HOScene buildClues(const Setup& setup);
    // n non-overlapping pieces (touching is fine) in the play area's own coordinates
    // (0..824, 0..600). Drawn at random, then a scan for a free place once the draws of a piece
    // run out; stops early (fewer pieces) only when no place is left.
    static std::vector<Rect> placeCluePieces(int n);
    // The wanted count a play can have: 1 in the item hunt.
    static int wantedCount(int gameMode, int count);

    std::vector<Placed> layers;             // drawing order
    std::map<std::string, Record> records;  // items, coins, logos and clue pieces
    std::map<std::string, int> shadows;     // base name -> layer
    std::vector<std::string> itemNormal;    // findable items, once each, file order
    std::vector<std::string> itemCoins;     // one entry per coin layer
    std::vector<std::string> itemLogo;      // one entry per logo layer
    std::vector<std::string> listedItems;   // the wanted items, in draw order
    std::vector<std::string> decoys;        // memory flash: shown, never wanted
    std::string logoShown;                  // the logo of this level, "" for none
    std::vector<Rect> cluePieces;           // clue search, in piece order
    int listedCount = 0;                    // wanted items asked for
    int totalListedItems = 0;               // listed instances

    const Record* record(const std::string& base) const;
    int instances(const std::string& base) const;

private:
    void setListedItems(const Setup& setup);
    void addInstance(int layerIndex, int type);
};

}  // namespace game
