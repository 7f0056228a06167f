#pragma once

#include "game/match3/Match3Event.h"
#include "runtime/core/Signal.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Container;
class Image;
class TextureAtlas;
class Texture;
class ParticleSystem;
class DisplayObject;
}  // namespace rt

namespace game::match3 {
class Match3Game;
}

namespace game {

// The match-3 board as the player sees it: the webs under the tiles, one image per tile, the
// invisible touch surface, the hint's stars and the one-shot effects and bursts. It watches the board's events and
// animates each alike; it keeps none of the board's rules. Events the screen answers
// (moves, targets, deliveries, the settle) it hands on through `forward`.
class Match3BoardView {
public:
    Match3BoardView(match3::Match3Game& board, std::shared_ptr<rt::TextureAtlas> atlas);
    ~Match3BoardView();
    Match3BoardView(const Match3BoardView&) = delete;
    Match3BoardView& operator=(const Match3BoardView&) = delete;

    const std::shared_ptr<rt::Container>& root() const { return m_root; }
    // The touch surface goes over the tiles and under the stars and effects.
    void addTouchSurface(const std::shared_ptr<rt::DisplayObject>& surface);
    // The hint's star emitter (null without its particle files).
    const std::shared_ptr<rt::ParticleSystem>& starPS() const { return m_starPS; }
    // Every picture again from the board (set-up, a laid board, the reshuffle's return).
    void rebuild();
    // Draws the events since the last call; those the screen handles go to forward.
    void play(const std::vector<match3::Match3Event>& events,
              const std::function<void(const match3::Match3Event&)>& forward);
    // The board's texture name of a kind ("item1", "lumber", "bomb"...).
    static std::string textureOf(int kind, int picture);
    // The centre of a cell in board units.
    static float cellX(int col);
    static float cellY(int row);

private:
    void place(int tile);
    void setPicture(int tile, int kind, int picture);
    void webAt(int row, int col);
    void effect(const std::string& run, int row, int col, float scale);
    // A pooled emitter started at a cell; it stops and goes back to its pool when `then` ends.
    std::shared_ptr<rt::ParticleSystem> borrow(std::vector<std::shared_ptr<rt::ParticleSystem>>& pool,
                                               const char* config, const char* texture, int row, int col);
    void giveBack(std::vector<std::shared_ptr<rt::ParticleSystem>>& pool,
                  const std::shared_ptr<rt::ParticleSystem>& ps);
    void startStars(int row, int col, int toRow, int toCol);

    match3::Match3Game& m_board;
    std::shared_ptr<rt::TextureAtlas> m_atlas;
    std::shared_ptr<rt::Container> m_root, m_webLayer, m_tileLayer, m_effectLayer;
    std::vector<std::shared_ptr<rt::Image>> m_tiles;
    std::array<std::array<std::shared_ptr<rt::Image>, 8>, 8> m_webs{};
    std::vector<rt::Connection> m_links;
    std::shared_ptr<rt::ParticleSystem> m_starPS;
    // Idle emitters of the fires and web bursts; every emitter made is also in m_emitters.
    std::vector<std::shared_ptr<rt::ParticleSystem>> m_firePool, m_webBurstPool, m_emitters;
};

}  // namespace game
