#pragma once

#include "game/base/RectangularHitTestSprite.h"
#include "game/match3hex/HexBoard.h"
#include "game/match3hex/HexBoardListener.h"
#include "game/match3hex/HexRandom.h"
#include "game/screens/HexaTile.h"
#include "game/utilities/LoanShark.h"
#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"

#include <functional>
#include <memory>
#include <vector>

namespace rt {
class Image;
class MovieClip;
class ParticleSystem;
class TextureAtlas;
class TextField;
class TouchEvent;
}  // namespace rt

namespace game {

class Match3HexGame;
using Match3HexGamePtr = std::shared_ptr<Match3HexGame>;

// The honey board on the screen: the 80 tiles, their arrows and the honeycomb ground, the
// touch area, the pools of clear effects, overlays and leaf bursts, and the notice. The rules
// (match3hex::HexBoard) decide; this view animates what they report. The screen advances it
// while the game is not paused.
class Match3HexGame : public rt::Container, public match3hex::HexBoardListener {
public:
    static constexpr int ROWS = match3hex::HexBoard::ROWS;
    static constexpr int COLS = match3hex::HexBoard::COLS;

    static Match3HexGamePtr create(std::shared_ptr<rt::TextureAtlas> gameAtlas);
    ~Match3HexGame() override;

    match3hex::HexBoard& board() { return *m_board; }
    const match3hex::HexBoard& board() const { return *m_board; }
    // The tile shown in a cell.
    const HexaTilePtr& tileAt(match3hex::HexCell cell) const;

    // Moves the rules on and redraws the chain (marks and arrows).
    void update(double seconds);

    // A cleared tile of the target kind, for the counter (the screen's tweenTargetTile).
    std::function<void(HexaTile& tile, float stageX, float stageY)> onTargetTile;
    // While it answers true, only honey joins a chain (the tutorial's text box shows).
    std::function<bool()> honeyOnly;

    void showNotif(const std::string& text);

    std::shared_ptr<rt::TextureAtlas> gameAtlas;
    RectangularHitTestSpritePtr tilesContainer;
    rt::ContainerPtr bgContainer;
    std::shared_ptr<rt::TextField> notifText;

    // HexBoardListener.
    void tileDealt(int id) override;
    void overlayAdded(int id) override;
    void overlayBroken(int id, match3hex::HexCell cell) override;
    void chainExtended(match3hex::HexCell cell) override;
    void tileCleared(int id, match3hex::HexCell cell) override;
    void targetCleared(int id, match3hex::HexCell cell) override;
    void tileFalls(int id, match3hex::HexCell to, double delay, double duration, bool refill) override;
    void notice(std::string_view text) override;
    void tileFliesOff(int id, float x, float y, float angle, double duration) override;
    void tileFliesBack(int id, match3hex::HexCell cell, float angle, double delay) override;

protected:
    explicit Match3HexGame(std::shared_ptr<rt::TextureAtlas> atlas);
    void onDispose() override;

private:
    void build();
    void touchTiles(rt::TouchEvent& e);
    void syncChain();

    std::unique_ptr<match3hex::HexRandom> m_random;
    std::unique_ptr<match3hex::HexBoard> m_board;
    std::vector<HexaTilePtr> m_tiles;                  // by tile id
    std::vector<std::shared_ptr<rt::Image>> arrowsAr;  // by row * COLS + column
    std::vector<std::shared_ptr<rt::Image>> m_ground;
    std::unique_ptr<LoanShark<rt::MovieClip>> matchEffectPool;
    std::unique_ptr<LoanShark<rt::Image>> woodPool;
    std::unique_ptr<LoanShark<rt::ParticleSystem>> leafPSPool;
    std::vector<std::shared_ptr<rt::ParticleSystem>> m_emitters;
    std::vector<rt::Connection> m_links;
};

}  // namespace game
