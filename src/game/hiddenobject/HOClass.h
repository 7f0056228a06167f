#pragma once

#include "game/hiddenobject/HOObject.h"
#include "game/hiddenobject/HOOptions.h"
#include "game/hiddenobject/HOScene.h"
#include "game/hiddenobject/LevelTally.h"
#include "game/utilities/LoanShark.h"
#include "runtime/core/Signal.h"
#include "runtime/display/Point.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class AlphaMap;
struct Bitmap;
class Container;
class FragmentFilter;
class Image;
class ParticleSystem;
class Texture;
class TextureAtlas;
class TouchEvent;
class XmlDocument;
}  // namespace rt

namespace game {

class HiddenObjectScreen;
class HOCustomer;
class Spotlight;
class cImage;
class cQuad;
class cTextField;

// The engine of one hidden-object level: builds the scene of a pack's item layout under the
// play's mode options (HOScene holds the rules), lists the wanted items in slots, takes the
// taps on the scene's layers and flies found items to their slots, where they pay. Made by
// the hidden-object screen's initialize, disposed when the screen is killed. Everything it
// adds to the screen layer it also removes.
class HOClass {
public:
    // What the screen hands over: the pack's item atlas, its layout, the decoded atlas picture
    // (for the blocker alpha map) and, for clue search, the background texture.
    struct Pack {
        std::shared_ptr<rt::TextureAtlas> itemsAtlas;
        std::shared_ptr<const rt::XmlDocument> itemsXML;
        std::shared_ptr<const rt::Bitmap> atlasBitmap;
        std::shared_ptr<rt::Texture> backgroundTexture;
        std::string name;  // "Road To Castle A", for log lines
    };

    // Mode options of the play (HOOptions), under the names the rest of the game uses.
    static HOOptions& options() { return HOOptions::current(); }
    static void resetOptions() { HOOptions::resetOptions(); }
    static void setOptionsByMode(int gameMode, int searchMode) { HOOptions::setOptionsByMode(gameMode, searchMode); }

    static constexpr float magicflashlightSize = 200;
    static constexpr float HINT_X = 42, HINT_Y = 513;
    static constexpr double kPopSeconds = 0.4;

    // Builds the level on the screen layer; the screen's background becomes the bottom of
    // the scene container. Throws std::runtime_error for a layout that cannot be read.
    HOClass(HiddenObjectScreen& screen, Pack pack, int count = 15);
    ~HOClass();
    HOClass(const HOClass&) = delete;
    HOClass& operator=(const HOClass&) = delete;

    void readItems();
    void setListedItems();
    // Counts the listed instances into the tally (after their listed flags changed).
    void countListed();
    // The slots (and the memory-flash start text); once, after the engine is built.
    void initCustomers();
    // Every slot's entrance, 0.4 s apart.
    void tweenInCustomers();
    // The touch handler of every item layer.
    void clickItems(rt::TouchEvent& event, HOImage& item);
    void correctClick(HOImage& item);
    void correctClickAction(const HOImagePtr& item);
    void onTweenCorrectComplete(const HOImagePtr& item);
    // A tap that found nothing (an unwanted item, or the background when item is null):
    // the combo ends, the miss counts, the fifth in a row covers the play area for 3 s.
    void wrongClick(HOImage* item);
    void showPenalty();
    void hidePenalty();
    bool penaltyShowing() const;
    // The find-sound combo falls back to 0 ten seconds after the last find.
    void setSoundComboTimer();
    void resetSoundCombo() { soundCombo = 0; }
    // A found coin flies to the money counter and pays there.
    void correctClickCoinAction(const HOImagePtr& coin);
    void onTweenCorrectCoinComplete(const HOImagePtr& coin);
    // "+$amount" at a point, moving 50 away from the top edge in 0.8 s.
    void showCoinText(float x, float y, int amount);
    // Time up with no slot left (or nothing left to list): the level ends 1 s later.
    void checkToCollectCoins();
    void collectAllCoins();
    // The scene flash of memory flash: the slot's first wanted item shows in a white flash.
    void flashScene();
    // Closes the level once: won or lost, pays the story money and time bonus, banks the
    // experience, opens the result window, counts quest tasks and achievements, moves an
    // extras run on, saves, and every fifth level renews the trader's offer.
    void levelEnded();
    // Frees the scene, the slots, the overlays and the captions; idempotent.
    void dispose();

    HiddenObjectScreen& screen() { return m_screen; }
    // The level's figures; the engine alone writes them.
    const LevelTally& tally() const { return m_tally; }
    // Money into the tally, shown by the screen's counter.
    void payMoney(int amount);
    void hintUsed() { m_tally.hintUsed(); }
    // The quick-finds clock runs with the level timer.
    void advanceFindClock(double seconds) { m_tally.advance(seconds); }
    const HOScene& scene() const { return m_scene; }
    // The first instance of a record, or null.
    HOImagePtr firstInstance(const std::string& base) const;
    bool screenReady() const;
    // Scattered coins left visible by the scene's build.
    int coinsShown() const;

    std::shared_ptr<rt::TextureAtlas> itemsAtlas;
    std::shared_ptr<const rt::XmlDocument> itemsXML;
    std::shared_ptr<const rt::Bitmap> atlasBitmap;
    std::shared_ptr<rt::AlphaMap> pixelHitArea;

    std::shared_ptr<rt::Container> zoomContainer;
    std::shared_ptr<rt::Container> zoomContainerRight;
    std::shared_ptr<cImage> _background;
    float _backgroundWidth = 0;

    std::map<std::string, HOObject> hoItems;
    std::map<std::string, HOImagePtr> hoItemsShadow;
    std::vector<std::string> itemNormal, itemCoins, itemLogo;
    std::vector<std::string> listedItems;
    int listedCount = 0;
    std::vector<std::shared_ptr<HOCustomer>> customers;
    std::vector<std::shared_ptr<rt::Image>> memoryToSearchImages;
    std::vector<std::shared_ptr<cTextField>> memoryToSearchTexts;

    int customersServed = 0;
    int soundCombo = 0;
    int penaltyCounter = 0;  // misses since the last find or the last penalty
    bool itemTweeningToCustomer = false;
    int showingHint = 0;
    bool gameOver = false;
    bool differenceModeLeftSide = true;

    std::shared_ptr<rt::Image> flashLightBG;
    std::shared_ptr<rt::Image> lens;
    float flashlightSize = 200;
    rt::Point torchPosition{412, 300};  // the torch centre in torch coordinates (x from 200)
    std::shared_ptr<cQuad> whiteQuad;
    // Shared by the slots of the negative search, made by the first that needs it.
    std::shared_ptr<rt::FragmentFilter> invertFilter;
    std::shared_ptr<cQuad> penaltyQuad;
    std::shared_ptr<cTextField> penaltyText;
    std::shared_ptr<cTextField> coinAddText;
    std::shared_ptr<cTextField> foundText;
    std::shared_ptr<cTextField> startText;

    // Zoom and pan (HOClassZoom.cpp): the scene container's touch handler.
    void zoomEvent(rt::TouchEvent& event);
    bool onScaleBack = false;
    float lastZoomScale = 1;
    float beganLocX = 0, beganLocY = 0;
    int touchOffsetX = 0, touchOffsetY = 0;
    int torchTouchOffsetX = 0, torchTouchOffsetY = 0;
    std::shared_ptr<Spotlight> spotFx;

    // Hints (HOClassHints.cpp). type 1 magnifier, 2 binoculars, 3 magnet; false (and
    // nothing done) while a hint runs or when no slot shows a wanted item.
    bool useHint(int type = 1);
    void onTweenHintComplete(const HOImagePtr& item, const std::shared_ptr<rt::ParticleSystem>& ps);
    void circleUpdate(const HOImagePtr& item, const std::shared_ptr<rt::ParticleSystem>& ps);
    void circleComplete(const HOImagePtr& item, const std::shared_ptr<rt::ParticleSystem>& ps);
    // Relax mode lives in the level timer; the engine's own switch has nothing to do.
    void switchRelaxModeEffect() {}
    // A found item's hint particle goes back to its pool (the find ends that hint).
    void stopHintParticle(HOImage& item);
    // The particle that follows a found item: started at the find, kept on the item during
    // its flight, back in its pool at the landing.
    void startFoundParticle(HOImage& item);
    void onTweenCorrectUpdate(const HOImagePtr& item);
    void releaseFoundParticle(HOImage& item);
    HOImagePtr revealedItem;
    std::unique_ptr<LoanShark<rt::ParticleSystem>> hintPSPool;
    std::unique_ptr<LoanShark<rt::ParticleSystem>> foundPSPool;

private:
    struct Home {
        float x = 0, y = 0, scaleX = 1, scaleY = 1;
    };
    void buildClues();
    // Every fifth counted play: the trader draws another offer.
    void renewTraderOffer();
    void place(const HOScene::Placed& p, const HOImagePtr& image);
    void fillRightView();
    void listenTo(const HOImagePtr& image);
    void showFoundCaption(const HOImage& item, bool logo);
    void countQuickFinds();
    // The pay decided at the item's find (what a find would decide when there was none).
    int takePendingPay(const HOImage& item);
    HOCustomer* slotOf(const HOImage& item) const;
    rt::Container& layer() const;
    // Zoom, lens and torch (HOClassZoom.cpp).
    void initZoom();
    void initNight();
    void pinch(const rt::Point& a, const rt::Point& b, const rt::Point& pa, const rt::Point& pb);
    void dragTorch(const rt::Point& finger);
    void dragLens(const rt::Point& finger);
    void pan(const rt::Point& delta);
    void keepLensInside();
    void placeLensFrame();
    void redrawTorch();
    void scaleBack();
    rt::Rect backgroundOnScreen() const;
    rt::Rect lensWindowOnScreen() const;
    // Hint pools and the level's pending work (HOClassHints.cpp).
    void initHintPools();
    void disposeHints();
    void pointAt(const HOImagePtr& item, int type, int i);

    HiddenObjectScreen& m_screen;
    std::string m_packName;
    LevelTally m_tally;
    // What each found coin or item pays when it lands, decided at its find.
    std::map<const HOImage*, int> m_pendingPay;
    HOScene m_scene;
    std::shared_ptr<rt::Texture> m_clueBackground;
    std::shared_ptr<rt::TextureAtlas> m_clueAtlas;
    std::vector<HOImagePtr> m_images;  // in scene-layer order, as placed
    std::map<const HOImage*, Home> m_home;
    std::vector<rt::Connection> m_links;
    bool m_touchStarted = false;
    float m_startX = 0, m_startY = 0;
    bool m_disposed = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // Every particle system the two pools made, lent out or idle, for the level's disposal.
    std::vector<std::shared_ptr<rt::ParticleSystem>> m_particleSystems;
};

}  // namespace game
