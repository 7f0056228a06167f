/*
 * Draws a match-3 board and animates it from the events the board reports. Each tile id keeps one
 * image for the life of the view: removals, falls and reshuffles move, scale or retexture that
 * image instead of making a new one. play turns a batch of events into tweens and effects, while
 * rebuild and place drop running tile tweens and set the tiles straight from the board's state.
 * Emitters for fires and web bursts are borrowed from pools and given back by the tween that
 * drives them. Tween callbacks capture the view, so the destructor kills the tweens of tiles and
 * emitters first.
 */
#include "game/screens/Match3BoardView.h"

#include "game/base/Global.h"
#include "game/match3/Match3Game.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/display/Image.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <cmath>
#include <optional>

namespace game {

using match3::Match3Event;
using match3::Match3Game;
using match3::Match3Tile;
using Type = Match3Event::Type;

namespace {

// Indexed by kind - 1, so the order is the mapping: kind 1 is "item1", kind 7 is "blue_flower" and
// kind 13 is "lumber". Kinds that plainKind accepts must stay within 1 to 15.
const char* const kPlainTextures[15] = {"item1",      "item2",         "item3",        "item4",       "item5",
                                        "item6",      "blue_flower",   "green_flower", "pink_flower", "purple_flower",
                                        "red_flower", "yellow_flower", "lumber",       "nails",       "brick"};

rt::TweenEngine& tweens() { return rt::TweenEngine::current(); }

// An emitter from the screen's store, on the animation clock; null without its files.
std::shared_ptr<rt::ParticleSystem> makeEmitter(const char* config, const char* texture) {
    Global* g = Global::find();
    if (!g || !g->assetManager) return nullptr;
    rt::XmlPtr xml = g->assetManager->getXml(config);
    // Missing XML and XML that fails to parse both end as an empty optional, so callers have one
    // null result to check.
    std::optional<rt::ParticleConfig> parsed = xml ? rt::ParticleConfig::parse(xml->root()) : std::nullopt;
    if (!parsed) return nullptr;
    auto ps = rt::ParticleSystem::create(*parsed, g->assetManager->getTexture(texture));
    ps->setTouchable(false);
    rt::AnimationClock::current().add(ps);
    return ps;
}

// Moves an emitter's birth point (live particles stay where they were born: a trail).
rt::TweenVars emitterTo(rt::ParticleSystem* ps, float x, float y) {
    // Tweens the emitter's own coordinates through getter and setter pairs, not the display
    // object's x and y, which would carry the live particles along. The lambdas hold a raw
    // pointer, so the emitter must outlive the tween.
    return rt::TweenVars()
        .prop([ps] { return ps->emitterX(); }, [ps](float v) { ps->setEmitterX(v); }, x)
        .prop([ps] { return ps->emitterY(); }, [ps](float v) { ps->setEmitterY(v); }, y);
}

}  // namespace

std::string Match3BoardView::textureOf(int kind, int picture) {
    if (Match3Tile::plainKind(kind)) return kPlainTextures[kind - 1];
    // The picture number is held to 1 to 5, so 0 gives "item1" and 9 gives "item5". ChangeType
    // relies on this, since it passes 0.
    if (kind == Match3Tile::DROP_ITEM_TILE) return "item" + std::to_string(std::clamp(picture, 1, 5));
    if (kind == Match3Tile::BOMB) return "bomb";
    if (kind == Match3Tile::DYNAMITE) return "dynamite";
    if (kind == Match3Tile::ROCKET) return "rocket";
    return "item1";
}

float Match3BoardView::cellX(int col) {
    return static_cast<float>(Match3Game::tileOffsetX + col * Match3Game::TILE_WIDTH + Match3Game::TILE_WIDTH / 2);
}
// Negative rows are valid here: row -1 lies one tile height before row 0, which is where play
// starts a tile that falls in from outside the board.
float Match3BoardView::cellY(int row) {
    return static_cast<float>(Match3Game::tileOffsetY + row * Match3Game::TILE_HEIGHT + Match3Game::TILE_HEIGHT / 2);
}

// The board is kept by reference and must outlive the view. The order of the addChild calls is the
// drawing order: webs, tiles, stars, effects.
Match3BoardView::Match3BoardView(Match3Game& board, std::shared_ptr<rt::TextureAtlas> atlas)
    : m_board(board), m_atlas(std::move(atlas)) {
    m_root = rt::Container::create();
    m_root->setName("m3Game");
    m_webLayer = rt::Container::create();
    m_tileLayer = rt::Container::create();
    m_effectLayer = rt::Container::create();
    // The layers let touches through, so they can reach the surface that addTouchSurface puts
    // between them.
    m_webLayer->setTouchable(false);
    m_tileLayer->setTouchable(false);
    m_effectLayer->setTouchable(false);
    m_root->addChild(m_webLayer);
    m_root->addChild(m_tileLayer);
    if ((m_starPS = makeEmitter("star_ps", "star_ps_tex"))) {
        m_starPS->setName("starPS");
        // makeEmitter parses a config of its own for each emitter, so this cap does not reach the
        // fire emitters, which also use "star_ps".
        m_starPS->config().maxParticles = 15;
        m_emitters.push_back(m_starPS);
        m_root->addChild(m_starPS);
    }
    m_root->addChild(m_effectLayer);
    // The position in m_tiles is the tile id used by m_board.tile and by the events, so this order
    // must not change. The images start without a texture; rebuild supplies it and therefore runs
    // last.
    for (int id = 0; id < Match3Game::ROWS * Match3Game::COLS; ++id) {
        auto image = rt::Image::create(nullptr);
        image->setName("tile_" + std::to_string(id));
        image->setTouchable(false);
        m_tiles.push_back(image);
        m_tileLayer->addChild(image);
    }
    rebuild();
}

// Pending callbacks for tiles and emitters point back into this view, so their tweens go before
// the members do. Effect clips are left running: their callbacks own what they use and hold the
// layer weakly.
Match3BoardView::~Match3BoardView() {
    for (const auto& t : m_tiles) tweens().killTweensOf(t);
    for (const auto& ps : m_emitters) {
        tweens().killTweensOf(ps);
        if (auto* clock = rt::AnimationClock::find()) clock->remove(ps.get());
        ps->dispose();
    }
}

void Match3BoardView::addTouchSurface(const std::shared_ptr<rt::DisplayObject>& surface) {
    m_root->addChildAt(surface, m_root->getChildIndex(m_tileLayer.get()) + 1);
}

// Takes the emitter given back last, or makes one when the pool is empty and records it in
// m_emitters for the destructor. Returns null when none can be made, so callers must check.
std::shared_ptr<rt::ParticleSystem> Match3BoardView::borrow(std::vector<std::shared_ptr<rt::ParticleSystem>>& pool,
                                                            const char* config, const char* texture, int row, int col) {
    std::shared_ptr<rt::ParticleSystem> ps;
    if (!pool.empty()) {
        ps = pool.back();
        pool.pop_back();
    } else if ((ps = makeEmitter(config, texture))) {
        m_emitters.push_back(ps);
    } else {
        return nullptr;
    }
    ps->setEmitterPosition(cellX(col), cellY(row));
    m_effectLayer->addChild(ps);
    ps->start();
    return ps;
}

// Call this once per borrow: an emitter in the pool twice would be lent to two effects at the same
// time.
void Match3BoardView::giveBack(std::vector<std::shared_ptr<rt::ParticleSystem>>& pool,
                               const std::shared_ptr<rt::ParticleSystem>& ps) {
    // Stopped, its last particles still fading where they are; taken off when borrowed again.
    ps->stop();
    pool.push_back(ps);
}

void Match3BoardView::startStars(int row, int col, int toRow, int toCol) {
    if (!m_starPS) return;
    // An earlier hint's glide would otherwise keep moving the birth point, and its onComplete
    // would stop the stars just started.
    tweens().killTweensOf(m_starPS);
    m_starPS->setEmitterPosition(cellX(col), cellY(row));
    m_starPS->start();
    rt::ParticleSystem* ps = m_starPS.get();
    // A second on the tile, then a second's glide toward the move; there the stars pause.
    tweens().to(
        m_starPS, 1.0,
        emitterTo(ps, cellX(toCol), cellY(toRow)).delay(1.0).ease(rt::Ease::sineIn).onComplete([ps] { ps->stop(); }));
}

// Leaves scale, rotation and position alone so it can be used in mid-animation. The centred pivot
// is what lets positions be cell centres and makes tiles shrink and turn about their middle.
void Match3BoardView::setPicture(int tile, int kind, int picture) {
    auto& image = m_tiles[static_cast<std::size_t>(tile)];
    rt::TexturePtr texture = m_atlas ? m_atlas->getTexture(textureOf(kind, picture)) : nullptr;
    image->setTexture(texture);
    image->readjustSize();
    // From the texture: the image may stand at scale 0 in the middle of a removal.
    if (texture) image->setPivot(texture->width() / 2, texture->height() / 2);
}

void Match3BoardView::place(int tile) {
    const Match3Tile& t = m_board.tile(tile);
    auto& image = m_tiles[static_cast<std::size_t>(tile)];
    // A tween still running would overwrite the values set below on its next step.
    tweens().killTweensOf(image);
    image->setScale(1);
    image->setRotation(0);
    setPicture(tile, t.type, t.picture);
    image->setPosition(cellX(t.col), cellY(t.row));
    image->setVisible(!t.removed);
}

// Shows the web as the board holds it at the time of the call, not as an event described it. Row
// and column must be within 0 to 7, the fixed size of m_webs. The image is made on first need and
// dropped once the web is gone.
void Match3BoardView::webAt(int row, int col) {
    auto& slot = m_webs[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    const Match3Game::Web w = m_board.web(row, col);
    if (w == Match3Game::Web::None) {
        if (slot) m_webLayer->removeChild(slot.get());
        slot.reset();
        return;
    }
    if (!slot) {
        slot = rt::Image::create(nullptr);
        slot->setName("web_" + std::to_string(row) + "_" + std::to_string(col));
        slot->setTouchable(false);
        m_webLayer->addChild(slot);
    }
    slot->setTexture(m_atlas ? m_atlas->getTexture(w == Match3Game::Web::Big ? "big_web" : "small_web") : nullptr);
    slot->readjustSize();
    // Worked out again on each call, because the big and small webs may differ in size.
    slot->setPivot(slot->width() / 2, slot->height() / 2);
    slot->setPosition(cellX(col), cellY(row));
}

void Match3BoardView::rebuild() {
    for (int id = 0; id < static_cast<int>(m_tiles.size()); ++id) place(id);
    for (int r = 0; r < Match3Game::ROWS; ++r)
        for (int c = 0; c < Match3Game::COLS; ++c) webAt(r, c);
}

void Match3BoardView::effect(const std::string& run, int row, int col, float scale) {
    if (!m_atlas) return;
    std::vector<rt::TexturePtr> frames = m_atlas->getTextures(run + "/");
    // A missing run, or one with a single frame, has nothing to animate and is skipped.
    if (frames.size() < 2) return;
    auto clip = rt::Image::create(frames.front());
    clip->setTouchable(false);
    clip->setPivot(clip->width() / 2, clip->height() / 2);
    clip->setScale(scale);
    clip->setPosition(cellX(col), cellY(row));
    m_effectLayer->addChild(clip);
    // 30 frames a second, once; the clip leaves the board at its end.
    auto frame = std::make_shared<float>(0);
    // The counter runs from 0 to just under the frame count and is cut down to an index. With 12
    // frames it takes 0.4 seconds and ends at 11.999, which is frame 11; reaching 12 would be past
    // the end, and the min below guards against rounding. The tween writes through a raw pointer,
    // kept valid by the onUpdate capture.
    const auto count = static_cast<float>(frames.size());
    std::weak_ptr<rt::Container> layer = m_effectLayer;
    tweens().to(clip, count / 30.0,
                rt::TweenVars()
                    .prop(frame.get(), count - 0.001f)
                    .ease(rt::Ease::linear)
                    .onUpdate([clip, frames, frame] {
                        clip->setTexture(frames[std::min(frames.size() - 1, static_cast<std::size_t>(*frame))]);
                    })
                    .onComplete([clip, layer] {
                        if (auto l = layer.lock()) l->removeChild(clip.get());
                    }));
}

// Tweens are started, not waited for, so the events of one batch animate side by side unless a
// delay or a kill separates them.
void Match3BoardView::play(const std::vector<Match3Event>& events,
                           const std::function<void(const Match3Event&)>& forward) {
    for (const Match3Event& e : events) {
        // Events without a tile carry a negative id and get a null image; the cases that use the
        // image need a real id.
        auto image = e.tile >= 0 ? m_tiles[static_cast<std::size_t>(e.tile)] : nullptr;
        switch (e.type) {
            case Type::Swap:
                tweens().to(image, e.duration,
                            rt::TweenVars()
                                .prop("x", cellX(e.toCol))
                                .prop("y", cellY(e.toRow))
                                .ease(e.value ? rt::Ease::quadOut : rt::Ease::backIn));
                break;
            case Type::Remove:
                // There are three ways out: a non-zero value vanishes at once, a target row of 0
                // or more flies the tile to that cell at its current scale, and otherwise it
                // shrinks where it stands. The kill keeps a running tween from bringing the scale
                // back.
                if (e.value) {
                    tweens().killTweensOf(image);
                    image->setScale(0);
                } else if (e.toRow >= 0) {
                    tweens().to(
                        image, e.duration,
                        rt::TweenVars().prop("x", cellX(e.toCol)).prop("y", cellY(e.toRow)).ease(rt::Ease::backIn));
                } else {
                    tweens().to(image, e.duration, rt::TweenVars().prop("scale", 0).ease(rt::Ease::backIn));
                }
                break;
            case Type::Fall: {
                tweens().killTweensOf(image);
                setPicture(e.tile, e.kind, e.value);
                // A tile entering from outside reuses an image that a removal may have left at
                // scale 0 or rebuild may have hidden, so its look is reset. Other tiles fall from
                // wherever they are now.
                if (e.fromRow < 0) {
                    image->setScale(1);
                    image->setRotation(0);
                    image->setVisible(true);
                    image->setPosition(cellX(e.col), cellY(e.fromRow));
                }
                // The kill above may have stopped a sideways move halfway, and the fall itself
                // only tweens y.
                image->setX(cellX(e.col));
                tweens().to(image, e.duration, rt::TweenVars().prop("y", cellY(e.row)).ease(rt::Ease::backOut));
                break;
            }
            case Type::ChangeType: {
                // Copied because the callback runs after play has returned, when the event may be
                // gone. The change takes 0.4 seconds: 0.2 to shrink, the new picture at scale 0,
                // then 0.2 to grow.
                const int kind = e.kind;
                const int tile = e.tile;
                tweens().to(image, 0.2, rt::TweenVars().prop("scale", 0).onComplete([this, image, tile, kind] {
                    setPicture(tile, kind, 0);
                    tweens().to(image, 0.2, rt::TweenVars().prop("scale", 1).ease(rt::Ease::backOut));
                }));
                break;
            }
            case Type::Effect:
                effect(e.name == "match" ? "match 3" : e.name, e.row, e.col, e.name == "bomb" ? 2.0f : 1.0f);
                break;
            case Type::WebHit:
                webAt(e.row, e.col);
                // The tween changes no property; it is a half-second timer that returns the
                // emitter. Having the emitter as its target lets the destructor cancel it.
                if (auto ps = borrow(m_webBurstPool, "ice_ps", "web_ps_tex", e.row, e.col))
                    tweens().to(ps, 0.5, rt::TweenVars().onComplete([this, ps] { giveBack(m_webBurstPool, ps); }));
                break;
            case Type::Fire:
                if (auto ps = borrow(m_firePool, "star_ps", "circle_tex", e.row, e.col))
                    tweens().to(ps, e.duration,
                                emitterTo(ps.get(), cellX(e.toCol), cellY(e.toRow))
                                    .ease(rt::Ease::linear)
                                    .onComplete([this, ps] { giveBack(m_firePool, ps); }));
                break;
            case Type::Hint:
                if (e.toRow >= 0) startStars(e.row, e.col, e.toRow, e.toCol);
                // Pulses without end, so it lasts until HintEnd, or another event that kills the
                // tile's tweens.
                tweens().to(image, 0.5,
                            rt::TweenVars().prop("scale", 1.2f).delay(0.3).ease(rt::Ease::sineOut).repeat(-1).yoyo());
                break;
            case Type::HintEnd:
                if (m_starPS) {
                    tweens().killTweensOf(m_starPS);
                    m_starPS->stop();
                }
                // Any tile may be pulsing, so all are swept. Removed, dropping and changing tiles
                // are passed over: killing their tweens would cut those animations short, and
                // scale 1 would bring a shrunken tile back.
                for (int id = 0; id < static_cast<int>(m_tiles.size()); ++id)
                    if (!m_board.tile(id).removed && !m_board.tile(id).isDropping && !m_board.tile(id).changingType) {
                        tweens().killTweensOf(m_tiles[static_cast<std::size_t>(id)]);
                        m_tiles[static_cast<std::size_t>(id)]->setScale(1);
                    }
                break;
            case Type::ShuffleOff:
                // The scatter comes from the index, so it looks random but repeats exactly. Tile
                // 10 takes 0.7 seconds, goes to x 358 (188 + 370 % 200) and turns to 5.3 radians;
                // rotations stay below 6.28, one full turn.
                for (std::size_t i = 0; i < m_tiles.size(); ++i)
                    tweens().to(m_tiles[i], 0.5 + 0.02 * static_cast<double>(i % 50),
                                rt::TweenVars()
                                    .prop("x", static_cast<float>(188 + (i * 37) % 200))
                                    .prop("y", -108)
                                    .prop("rotation", static_cast<float>((i * 53) % 628) / 100.0f)
                                    .ease(rt::Ease::backIn));
                break;
            case Type::ShuffleBack:
                for (std::size_t i = 0; i < m_tiles.size(); ++i) {
                    // Reads the board, not the event, so the board must already hold the new
                    // layout. Pictures change at once, before the delayed return. Delays run from
                    // 0 to 0.99 seconds (tile 4 waits 0.16), so the last tile lands within 2
                    // seconds.
                    const Match3Tile& t = m_board.tile(static_cast<int>(i));
                    setPicture(static_cast<int>(i), t.type, t.picture);
                    tweens().to(m_tiles[i], 1.0,
                                rt::TweenVars()
                                    .prop("x", cellX(t.col))
                                    .prop("y", cellY(t.row))
                                    .prop("rotation", 0)
                                    .delay(static_cast<double>((i * 29) % 100) / 100.0)
                                    .ease(rt::Ease::backOut));
                }
                break;
            default: break;
        }
        // Runs for every event type, drawn or not, and after the view has started its own
        // animation. An empty function is allowed.
        if (forward) forward(e);
    }
}

}  // namespace game
