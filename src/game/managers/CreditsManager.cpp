/*
 * Builds an overlay of text fields and a logo on a dark quad and closes it at the first touch.
 * create makes the object and build fills it, adding the veil first so that the rest is drawn
 * above it. Texts and logo are untouchable, which leaves touches to the veil, whose listener hides
 * the overlay at once and has it removed by a delayed call.
 */
#include "game/managers/CreditsManager.h"

#include "game/LanguageClass.h"
#include "game/base/TSettings.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

namespace game {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

// One text field as build lists it: name, text, field size, font size, position, colour. Entries
// are filled by position, so the order of the members matters.
struct Line {
    const char* name;
    std::string text;
    float width, height, size;
    float x, y;
    std::uint32_t color;
    bool top = false;
};

}  // namespace

std::shared_ptr<CreditsManager> CreditsManager::create(const std::shared_ptr<rt::TextureAtlas>& atlas) {
    // The constructor is protected, which rules out make_shared. build runs once a shared pointer
    // owns the object.
    std::shared_ptr<CreditsManager> c(new CreditsManager());
    c->setName("credits");
    c->build(atlas);
    return c;
}

void CreditsManager::build(const std::shared_ptr<rt::TextureAtlas>& atlas) {
    auto veil = cQuad::create(1024, 600, 0x000000);
    veil->setName("creditsVeil");
    veil->setAlpha(0.85f);
    addChild(veil);

    auto heading = cTextField::create(400, 150, "CREDITS", "brady", 60, kWhite, true);
    heading->setName("creditsHeading");
    // Half of the 400 by 150 field, so the position below is that of the heading's centre; 512 is
    // the middle of the 1024 wide veil.
    heading->setPivot(200, 75);
    heading->setPosition(512, 90);
    heading->setTouchable(false);
    addChild(heading);

    // Returns the field so that a caller can style it further, as the rights line does with
    // italics.
    auto text = [this](const Line& l) {
        auto t = cTextField::create(l.width, l.height, l.text, "brady", l.size, l.color, true);
        t->setName(l.name);
        t->setHAlign(rt::HAlign::Left);
        if (l.top) t->setVAlign(rt::VAlign::Top);
        t->setPosition(l.x, l.y);
        t->setTouchable(false);
        addChild(t);
        return t;
    };
    const auto loc = [](const char* key) { return LanguageClass::Loc(key); };
    text({"producersTitle", "PRODUCERS", 250, 100, 35, 125, 120, kRed});
    text({"producers", loc("credits_producers"), 250, 100, 30, 125, 170, kWhite});
    // With no atlas, or no such texture in it, the page is built without the logo.
    if (atlas) {
        if (auto logo = atlas->getTexture("quillfenlogo")) {
            auto image = cImage::create(logo);
            image->setName("creditsLogo");
            image->setPosition(400, 140);
            image->setTouchable(false);
            addChild(image);
        }
    }
    auto rights = text({"rights", loc("credits_rights"), 400, 40, 22, 400, 195, kWhite});
    rights->setItalic(true);
    text({"conceptTitle", "GAME CONCEPT", 250, 100, 35, 125, 260, kRed});
    text({"concept", loc("credits_concept"), 150, 50, 30, 125, 318, kWhite});
    text({"leadArtistTitle", "LEAD ARTIST", 250, 100, 35, 400, 260, kRed});
    text({"leadArtist", loc("credits_lead_artist"), 150, 50, 30, 400, 318, kWhite});
    text({"programmersTitle", "PROGRAMMERS", 250, 100, 35, 125, 360, kRed});
    // The last value aligns the text to the top of its field, so the list starts near y 425
    // however many lines it has.
    text({"programmers", loc("credits_programmers"), 300, 150, 30, 125, 425, kWhite, true});
    text({"graphicArtistsTitle", "GRAPHIC ARTIST", 350, 100, 35, 400, 360, kRed});
    text({"graphicArtists", loc("credits_graphic_artists"), 300, 200, 30, 400, 344, kWhite});
    text({"version", TSettings::Name + "  v. " + TSettings::Version, 600, 60, 20, 125, 540, kWhite});

    m_touch = veil->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) {
        // Other phases are ignored: the release of the tap that opened the overlay doesn't close
        // it.
        if (!e.getTouch(this, rt::TouchPhase::Began)) return;
        // Hidden now, disposed once this touch has been handled (not inside its own listener).
        setVisible(false);
        setTouchable(false);
        // A weak reference, so that the waiting call neither keeps the overlay alive nor touches
        // it if it was destroyed first.
        std::weak_ptr<rt::DisplayObject> weak = self();
        auto dispose = [weak] {
            if (auto me = weak.lock()) me->removeFromParent(true);
        };
        if (auto* engine = rt::TweenEngine::find()) engine->delayedCall(0, dispose);
    });
}

}  // namespace game
