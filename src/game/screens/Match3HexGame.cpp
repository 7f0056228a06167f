/*
 * Turns touches and frame time into calls on the board, and turns the board's reports into tweens,
 * pooled effects and sounds. Each report names a tile by id, the listener method finds its sprite
 * at that index in m_tiles, and the sprite then animates towards the cell it was given. Selection
 * marks and arrows are not reported: syncChain() redraws them from the board's state after each
 * touch and each update. The tiles must exist before the deal, and onDispose() must stop the board
 * and kill the tweens before it empties the lists and pools those tweens use.
 */
#include "game/screens/Match3HexGame.h"

#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cTextField.h"
#include "game/match3hex/HexGeometry.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Event.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <numbers>

namespace game {
namespace {

using match3hex::HexCell;
using match3hex::HexGeometry;

// The game's random source for the board's deals and reshuffles.
class GameRandom : public match3hex::HexRandom {
public:
    int range(int min, int max) override { return TGlobalClass::RandomRange(min, max); }
    double unit() override { return rt::Random::shared().nextDouble(); }
};

constexpr float kPi = std::numbers::pi_v<float>;

// Centres are measured from the board origin, which is the space inside tilesContainer. Whatever
// is placed directly on this view has to add ORIGIN_X and ORIGIN_Y.
float centreX(HexCell c) { return static_cast<float>(HexGeometry::centre(c.c, c.r).x); }
float centreY(HexCell c) { return static_cast<float>(HexGeometry::centre(c.c, c.r).y); }

rt::TweenEngine& tweens() { return rt::TweenEngine::current(); }

}  // namespace

Match3HexGame::Match3HexGame(std::shared_ptr<rt::TextureAtlas> atlas) : gameAtlas(std::move(atlas)) {}

Match3HexGame::~Match3HexGame() = default;

// A shared pointer owns the view before build() runs, so listeners and children are attached to a
// fully constructed object.
Match3HexGamePtr Match3HexGame::create(std::shared_ptr<rt::TextureAtlas> gameAtlas) {
    Match3HexGamePtr g(new Match3HexGame(std::move(gameAtlas)));
    g->setName("m3HexGame");
    g->build();
    return g;
}

// Goes from cell to id through the board and from id to sprite, because falls change which tile
// stands in a cell. The id is not checked, so the cell must be on the board and hold a tile.
const HexaTilePtr& Match3HexGame::tileAt(HexCell cell) const {
    return m_tiles[static_cast<std::size_t>(m_board->tileId(cell))];
}

// Child order is draw order: ground, tiles, arrows after the tiles in the same container, then the
// notice. Clear bursts join during play and so land above the notice.
void Match3HexGame::build() {
    // Answers null after a warning when the atlas or the texture is missing; the code below that
    // reads a texture's size tests for null first.
    auto tex = [this](const std::string& name) {
        rt::TexturePtr t = gameAtlas ? gameAtlas->getTexture(name) : nullptr;
        if (!t) rt::Log::warning("Match3HexGame: no texture " + name + " in the board atlas");
        return t;
    };
    m_random = std::make_unique<GameRandom>();
    m_board = std::make_unique<match3hex::HexBoard>(*m_random, this);
    // The view's own honeyOnly is looked up at each call, so the owner may set it after create().
    // While it is unset the answer is false.
    m_board->honeyOnly = [this] { return honeyOnly && honeyOnly(); };

    // The honeycomb ground, below the tiles, never touched; each cell spins in.
    bgContainer = rt::Container::create();
    bgContainer->setName("bgContainer");
    bgContainer->setPosition(HexGeometry::ORIGIN_X, HexGeometry::ORIGIN_Y);
    bgContainer->setTouchable(false);
    addChild(bgContainer);
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            const HexGeometry::Background b = HexGeometry::background(c, r);
            auto cell = rt::Image::create(tex(std::string(b.texture)));
            if (cell->texture()) cell->setPivot(cell->texture()->width() / 2, cell->texture()->height() / 2);
            cell->setName("bg_" + std::to_string(r * COLS + c));
            cell->setPosition(b.x, b.y);
            cell->setScale(0);
            bgContainer->addChild(cell);
            // Starts run through the board at 1/40 second per cell: row 2, column 3 waits (16 + 3)
            // / 40 = 0.475 s and ends its full turn at 0.975 s.
            tweens().to(cell, 0.5,
                        rt::TweenVars()
                            .prop("scaleX", b.scaleX)
                            .prop("scaleY", b.scaleY)
                            .prop("rotation", 2 * kPi)
                            .delay((8.0 * r + c) / 40)
                            .ease(rt::Ease::linear));
            m_ground.push_back(cell);
        }
    // Five seconds leaves the spins time to end before the ground is flattened. The call is
    // registered under this, so onDispose() can cancel it.
    tweens().delayedCall(
        5, [this] { bgContainer->flatten(); }, this);

    tilesContainer = RectangularHitTestSprite::create();
    tilesContainer->setName("tilesContainer");
    tilesContainer->setPosition(HexGeometry::ORIGIN_X, HexGeometry::ORIGIN_Y);
    addChild(tilesContainer);
    const rt::TexturePtr select = tex("tile_select");
    // A tile's index in m_tiles is its id on the board, and the listener methods rely on that. The
    // honey texture only serves until tileDealt() sets the dealt kind.
    for (int id = 0; id < ROWS * COLS; ++id) {
        auto tile = HexaTile::create(tex("honey"), select);
        tile->setName("tile_" + std::to_string(id));
        m_tiles.push_back(tile);
        tilesContainer->addChild(tile);
    }
    // Must follow the loop above, since the deal reports into m_tiles, and precede the one below,
    // which picks an entrance by the dealt type.
    m_board->deal();
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            const HexaTilePtr& t = tileAt({c, r});
            const float x = centreX({c, r}), y = centreY({c, r});
            // The same wave as the ground, 0.75 s later. As a ground cell spins for 0.5 s, its
            // tile sets off 0.25 s after the cell has settled: row 2, column 3 starts at 1.225 s.
            const double delay = 0.75 + (8.0 * r + c) / 40;
            t->setPosition(x, y);
            // Honey drops in from above the board, so only its y is tweened; the other kinds grow
            // in place.
            if (t->type == match3hex::HexBoard::HONEY) {
                t->setY(-200);
                tweens().to(t, 0.4, rt::TweenVars().prop("y", y).delay(delay));
            } else {
                t->setScale(0);
                tweens().to(t, 0.4, rt::TweenVars().prop("scaleX", 1).prop("scaleY", 1).delay(delay));
            }
        }
    const rt::TexturePtr arrowTex = tex("arrow");
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLS; ++c) {
            auto a = rt::Image::create(arrowTex);
            a->setName("arrow_" + std::to_string(r * COLS + c));
            // A pivot left of the image keeps the arrow's near edge 14 pixels from the point it
            // turns about, so rotation swings it round that point towards the neighbour.
            if (arrowTex) a->setPivot(-14, arrowTex->height() / 2);
            a->setPosition(HexGeometry::arrowPivotX(c), HexGeometry::arrowPivotY(c, r));
            a->setVisible(false);
            a->setTouchable(false);
            tilesContainer->addChild(a);
            arrowsAr.push_back(a);
        }

    // Pools: the clear burst, the wooden overlays and the leaf bursts.
    const std::vector<rt::TexturePtr> frames =
        gameAtlas ? gameAtlas->getTextures("match_effect/") : std::vector<rt::TexturePtr>{};
    matchEffectPool = std::make_unique<LoanShark<rt::MovieClip>>([this, frames] {
        auto clip = rt::MovieClip::create(frames, 30);
        clip->setLoop(false);
        clip->setTouchable(false);
        clip->setName("match_effect");
        if (!frames.empty() && frames[0]) clip->setPivot(frames[0]->width() / 2, frames[0]->height() / 2);
        // The link lives in m_links as long as the view, so it holds the clip weakly. A finished
        // clip takes itself off the display and back to the pool; borrowers never return it.
        std::weak_ptr<rt::MovieClip> weak = clip;
        m_links.push_back(clip->addEventListener(rt::EventType::Complete, [this, weak](rt::Event&) {
            if (auto c = weak.lock()) {
                c->removeFromParent();
                if (matchEffectPool) matchEffectPool->returnObject(c);
            }
        }));
        rt::AnimationClock::current().add(clip);
        return clip;
    });
    const rt::TexturePtr woodTex = tex("wood");
    woodPool = std::make_unique<LoanShark<rt::Image>>([woodTex] {
        auto w = rt::Image::create(woodTex);
        w->setName("wood");
        w->setTouchable(false);
        // The extra 4 on the pivot draws the wood 4 pixels higher on its tile.
        if (woodTex) w->setPivot(woodTex->width() / 2, woodTex->height() / 2 + 4);
        return w;
    });
    Global& g = Global::getInstance();
    rt::ParticleConfig config;
    if (g.assetManager)
        if (rt::XmlPtr xml = g.assetManager->getXml("ice_ps"))
            if (auto parsed = rt::ParticleConfig::parse(xml->root())) config = *parsed;
    // Set after the parse so that it replaces the file's start colour; the default configuration
    // gets it too when the file is absent or does not parse.
    config.startColor = rt::ParticleColor::fromRgb(0x44CC33, 1);
    const rt::TexturePtr leafTex = g.assetManager ? g.assetManager->getTexture("leaf_ps_tex") : nullptr;
    leafPSPool = std::make_unique<LoanShark<rt::ParticleSystem>>(
        [this, config, leafTex] {
            // An emitter stays a child and on the clock between loans, so a burst needs only a
            // position and a start. m_emitters lists them for onDispose() to take off the clock.
            auto ps = rt::ParticleSystem::create(config, leafTex);
            ps->setName("leafPS");
            rt::AnimationClock::current().add(ps);
            addChild(ps);
            m_emitters.push_back(ps);
            return ps;
        },
        [](rt::ParticleSystem& ps) { ps.stop(); });

    auto notif = cTextField::create(500, 200, "", "brady", 48, 0xFFFFFF);
    notif->setName("notifText");
    // Half of 500 by 200, so the text grows from its middle in showNotif().
    notif->setPivot(250, 100);
    notif->setPosition(612, 300);
    notif->setTouchable(false);
    notif->setVisible(false);
    notifText = notif;
    addChild(notif);

    m_links.push_back(
        tilesContainer->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) { touchTiles(e); }));
}

// Began and Moved take the same road, so starting a chain and dragging it on are one call with
// stage coordinates; Began wins if both are present. A lifted finger counts only when neither is.
void Match3HexGame::touchTiles(rt::TouchEvent& e) {
    const rt::DisplayObject* area = tilesContainer.get();
    const rt::Touch* began = e.getTouch(area, rt::TouchPhase::Began);
    const rt::Touch* moved = e.getTouch(area, rt::TouchPhase::Moved);
    if (const rt::Touch* t = began ? began : moved) {
        m_board->touchStage(t->globalX, t->globalY);
    } else if (e.getTouch(area, rt::TouchPhase::Ended)) {
        m_board->release();
    }
    syncChain();
}

// The chain is drawn after the board has moved on, so it shows the state the step left behind.
void Match3HexGame::update(double seconds) {
    m_board->advance(seconds);
    syncChain();
}

void Match3HexGame::syncChain() {
    for (const HexaTilePtr& t : m_tiles) {
        // The id comes from the element's address, which works only because t is a reference into
        // m_tiles; a copy would give a meaningless index.
        const bool on = m_board->tile(static_cast<int>(&t - m_tiles.data())).selected;
        if (t->selected() != on) t->setSelected(on);
    }
    for (const auto& a : arrowsAr) a->setVisible(false);
    const auto& chain = m_board->chain();
    // A chain of n cells shows n - 1 arrows. Writing i + 1 < size() rather than i < size() - 1
    // keeps an empty chain from wrapping round to a huge unsigned limit.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        // Arrows belong to cells, not tiles: the one used is at the link's starting cell and turns
        // towards the next.
        const auto& a = arrowsAr[static_cast<std::size_t>(chain[i].r * COLS + chain[i].c)];
        a->setRotation(static_cast<float>(HexGeometry::arrowDegrees(HexGeometry::direction(chain[i], chain[i + 1]))) *
                       kPi / 180);
        a->setVisible(true);
    }
}

// The report carries only the id, so the board must have stored the new type before calling. That
// type indexes tileNames unchecked.
void Match3HexGame::tileDealt(int id) {
    const HexaTilePtr& t = m_tiles[static_cast<std::size_t>(id)];
    const int type = m_board->tile(id).type;
    t->setKind(type, gameAtlas ? gameAtlas->getTexture(HexaTile::tileNames[type]) : nullptr);
}

void Match3HexGame::overlayAdded(int id) {
    const HexaTilePtr& t = m_tiles[static_cast<std::size_t>(id)];
    // A tile wears at most one overlay; a repeated report borrows nothing, so no wood is lost from
    // the pool.
    if (t->frozenImg) return;
    auto wood = woodPool->borrowObject();
    wood->setScale(1);
    t->frozenImg = wood;
    t->addChild(wood);
}

void Match3HexGame::overlayBroken(int id, HexCell) {
    const HexaTilePtr& t = m_tiles[static_cast<std::size_t>(id)];
    const float x = t->x() + HexGeometry::ORIGIN_X, y = t->y() + HexGeometry::ORIGIN_Y;
    auto ps = leafPSPool->borrowObject();
    ps->setEmitterPosition(x, y);
    ps->start();
    std::weak_ptr<rt::ParticleSystem> weakPs = ps;
    // The emitter is lent for half a second, then goes back. onDispose() cancels the call through
    // this, because it uses the pool.
    tweens().delayedCall(
        0.5,
        [this, weakPs] {
            if (auto p = weakPs.lock()) leafPSPool->returnObject(p);
        },
        this);
    auto wood = t->frozenImg;
    // Cleared at once, so the tile can take a new overlay while the old one shrinks. The old wood
    // stays a child until its tween ends, which is why onDispose() also walks the tiles' children.
    t->frozenImg.reset();
    if (!wood) return;
    std::weak_ptr<rt::Image> weakWood = wood;
    tweens().to(wood, 0.3, rt::TweenVars().prop("scaleX", 0).prop("scaleY", 0).onComplete([this, weakWood] {
        if (auto w = weakWood.lock()) {
            w->removeFromParent();
            w->setScale(1);
            if (woodPool) woodPool->returnObject(w);
        }
    }));
}

void Match3HexGame::chainExtended(HexCell) {
    Global& g = Global::getInstance();
    if (g.MuteSound() || !g._soundAsset) return;
    // The number only picks among the drag sounds; nothing on the board depends on it.
    g._soundAsset->playSFX("HG_drag_" + std::to_string(TGlobalClass::CosmeticRange(1, 8)));
}

void Match3HexGame::tileCleared(int id, HexCell) {
    const HexaTilePtr& t = m_tiles[static_cast<std::size_t>(id)];
    if (!matchEffectPool) return;
    auto clip = matchEffectPool->borrowObject();
    clip->setPosition(t->x() + HexGeometry::ORIGIN_X, t->y() + HexGeometry::ORIGIN_Y);
    // A returned clip has played to its end, so it is rewound before it plays again.
    clip->setCurrentFrame(0);
    clip->play();
    addChild(clip);
    Global& g = Global::getInstance();
    if (g._soundAsset) g._soundAsset->playSFX("HG_removed");
    std::weak_ptr<HexaTile> weak = t;
    tweens().to(t, 0.4, rt::TweenVars().prop("scaleX", 0).prop("scaleY", 0).ease(rt::Ease::backIn).onComplete([weak] {
        if (auto tile = weak.lock()) {
            // Once shrunk, the tile waits at PARK_Y at full scale until a refill brings it back.
            tile->setY(match3hex::HexGeometry::PARK_Y);
            tile->setScale(1);
        }
    }));
}

void Match3HexGame::targetCleared(int id, HexCell) {
    const HexaTilePtr& t = m_tiles[static_cast<std::size_t>(id)];
    // The position is the tile's plus the board origin, which equals the stage position while this
    // view stands unscaled at (0, 0).
    if (onTargetTile) onTargetTile(*t, t->x() + HexGeometry::ORIGIN_X, t->y() + HexGeometry::ORIGIN_Y);
}

void Match3HexGame::tileFalls(int id, HexCell to, double delay, double duration, bool refill) {
    const HexaTilePtr& t = m_tiles[static_cast<std::size_t>(id)];
    // The tile may still be shrinking from tileCleared(), whose completion would park it in
    // mid-fall. A refill therefore sets scale, rotation and start itself instead of counting on
    // that callback.
    tweens().killTweensOf(t);
    if (refill) {
        t->setScale(1);
        t->setRotation(0);
        t->setPosition(centreX(to), match3hex::HexGeometry::PARK_Y);
    }
    // Only y moves: tiles fall straight down, and a tile that is not a refill keeps the x it had.
    tweens().to(t, duration, rt::TweenVars().prop("y", centreY(to)).delay(delay).ease(rt::Ease::backOut));
}

void Match3HexGame::notice(std::string_view text) { showNotif(std::string(text)); }

void Match3HexGame::showNotif(const std::string& text) {
    notifText->setText(text);
    notifText->setVisible(true);
    notifText->setScale(0);
    tweens().to(notifText, 0.4, rt::TweenVars().prop("scaleX", 1).prop("scaleY", 1).ease(rt::Ease::backOut));
    tweens().delayedCall(
        1.5, [this] { notifText->setVisible(false); }, this);
}

void Match3HexGame::tileFliesOff(int id, float x, float y, float angle, double duration) {
    const HexaTilePtr& t = m_tiles[static_cast<std::size_t>(id)];
    t->setScale(1);
    tweens().to(t, duration, rt::TweenVars().prop("x", x).prop("y", y).prop("rotation", angle).ease(rt::Ease::backIn));
}

// Here the angle is the rotation the flight starts from, turning to 0 on the way; in
// tileFliesOff() it is the one the flight ends with. The path starts wherever the tile now is.
void Match3HexGame::tileFliesBack(int id, HexCell cell, float angle, double delay) {
    const HexaTilePtr& t = m_tiles[static_cast<std::size_t>(id)];
    t->setRotation(angle);
    tweens().to(t, 1,
                rt::TweenVars()
                    .prop("x", centreX(cell))
                    .prop("y", centreY(cell))
                    .prop("rotation", 0)
                    .delay(delay)
                    .ease(rt::Ease::backOut));
}

// The board is stopped first so that it reports nothing more. The tweens go next, as several
// callbacks use this or the pools, and the lists are cleared last because they tell which tweens
// to kill.
void Match3HexGame::onDispose() {
    if (m_board) m_board->stop();
    // find() may answer null, so the teardown also works without an engine.
    if (auto* e = rt::TweenEngine::find()) {
        // Covers the ground's flattening, the leaf emitters' return and the hiding of the notice.
        e->killDelayedCallsTo(this);
        e->killTweensOf(notifText);
        for (const auto& t : m_tiles) {
            e->killTweensOf(t);
            if (t->frozenImg) e->killTweensOf(t->frozenImg);
        }
        for (const auto& c : m_ground) e->killTweensOf(c);
    }
    // Overlays on their way back to the pool.
    if (auto* e = rt::TweenEngine::find())
        for (const auto& t : m_tiles)
            for (int i = 0; i < t->numChildren(); ++i) e->killTweensOf(t->childAt(i).get());
    if (auto* clock = rt::AnimationClock::find())
        for (const auto& ps : m_emitters) clock->remove(ps.get());
    m_emitters.clear();
    // Drops the touch and clip listeners before the pools that the clip listeners use are flushed.
    m_links.clear();
    if (matchEffectPool) matchEffectPool->flush(true, true);
    if (woodPool) woodPool->flush(true, true);
    if (leafPSPool) leafPSPool->flush(true, true);
    m_tiles.clear();
    arrowsAr.clear();
    m_ground.clear();
    rt::Container::onDispose();
}

}  // namespace game
