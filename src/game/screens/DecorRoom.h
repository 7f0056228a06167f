#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class XmlDocument;
}

namespace game {

// What the throne room shows for a saved decor state: which picture stands where, which
// wallpaper hangs and where the torch, candle and chandelier flames burn. Plain tables and
// look-ups; the screen turns them into pictures and emitters.
class DecorRoom {
public:
    // The centres of data/DecorPos.xml: item c * 3 + o - 1 is option o of category c, and
    // secondPair item p * 3 + o - 1 the mirrored half of option o of pair p.
    struct Position {
        std::string name;
        float x = 0, y = 0;
    };
    struct Positions {
        std::vector<Position> items, secondPair;
        static Positions parse(const rt::XmlDocument& doc);
        const Position* item(int index) const;
        const Position* second(int index) const;
    };

    // One picture of the room: the layout image it takes, its texture, centre and scale.
    struct Piece {
        std::string key, texture;
        float x = 0, y = 0;
        float scaleX = 1, scaleY = 1;
        bool operator==(const Piece&) const = default;
    };

    // Flames: torch entries (option - 1) * 2 and + 1; candles by option; the chandelier's
    // entries are the top-left corners of its flame pictures.
    static constexpr std::array<float, 6> TORCH_PARTICLE_POSX = {105, 916, 96, 920, 107, 900};
    static constexpr std::array<float, 6> TORCH_PARTICLE_POSY = {90, 90, 120, 120, 150, 150};
    static constexpr std::array<float, 12> CANDLE_PARTICLE_POSX = {302, 726, 276, 293, 300, 320,
                                                                   715, 735, 741, 758, 305, 730};
    static constexpr std::array<float, 12> CANDLE_PARTICLE_POSY = {230, 230, 265, 265, 250, 265,
                                                                   265, 250, 265, 265, 250, 250};
    static constexpr std::array<float, 19> CHANDELIER_FLAME_X = {411, 421, 458, 520, 579, 622, 633, 414, 461, 581,
                                                                 628, 472, 573, 408, 459, 469, 579, 632, 570};
    static constexpr std::array<float, 19> CHANDELIER_FLAME_Y = {50, 32,  26,  26, 32, 35, 44, 79, 53, 59,
                                                                 78, 103, 107, 66, 42, 90, 48, 65, 94};

    // The candle flames of an option on show: table entries from `start`, their size and spread.
    struct CandleSet {
        int start = 0, count = 0;
        float size = 0, spreadX = 0, spreadY = 0;
    };
    struct ChandelierSet {
        int start = 0, count = 0;
    };

    // The pair index of a paired stem (flag 0 ... throne 7); 0 for any other stem.
    static int getIDforSecondPair(std::string_view stem);
    // The option on show of a category, 0 to 2 (a saved value outside is taken as 0).
    static int shownOption(const std::vector<int>& level, int category);
    static bool owned(const std::vector<int>& bought, int category);

    // The pictures at entry, in category order: the defaults of the pillar and the rug, the
    // option on show of every owned category but the wallpaper (a pair as two pieces, the
    // second mirrored). A missing centre leaves its piece out.
    static std::vector<Piece> atEntry(const std::vector<int>& bought, const std::vector<int>& level,
                                      const Positions& pos);
    // The picture placed for option `option` (0 to 2) of a category: one piece, or two for a pair.
    static std::vector<Piece> placed(int category, int option, const Positions& pos);
    // The wallpaper on show: 1 to 3, or 0 for "wallpaper_default".
    static int wallpaper(const std::vector<int>& bought, const std::vector<int>& level);

    static CandleSet candles(int option);
    static ChandelierSet chandelier(const std::vector<int>& bought, const std::vector<int>& level);
};

}  // namespace game
