/*
 * Turns touch events into the look of a button and one completed press. onTouch drives m_state:
 * Began sets DOWN, and only an Ended that still finds DOWN fires the event, so anything that puts
 * the state back to UP in between cancels the press. setState alone changes m_state, along with
 * the scale and offset of the inner contents. What the button needs from its surroundings comes
 * through one set of hooks shared by all buttons.
 */
#include "game/base/cButton.h"

#include "runtime/app/App.h"
#include "runtime/display/Stage.h"
#include "runtime/input/Cursor.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/text/TextField.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/ui/ScrollList.h"

#include <stdexcept>
#include <utility>

namespace game {
namespace {

std::optional<bool>& desktopOverride() {
    static std::optional<bool> v;
    return v;
}

cButton::ShellHooks& hooks() {
    static cButton::ShellHooks h;
    return h;
}

bool gatesOpen() { return !hooks().gatesOpen || hooks().gatesOpen(); }

void playClick() {
    if (hooks().playClick) hooks().playClick();
}

}  // namespace

bool cButton::desktopOS() {
    if (desktopOverride()) return *desktopOverride();
    if (rt::App* app = rt::App::find()) return app->options().platform != "mobile";
    return true;  // Linux is a desktop system
}

void cButton::setDesktopOSOverride(std::optional<bool> desktop) { desktopOverride() = desktop; }

// The whole set is replaced, so a hook left empty in h is gone; passing the returned set back
// restores it.
cButton::ShellHooks cButton::setShellHooks(ShellHooks h) { return std::exchange(hooks(), std::move(h)); }

cButtonPtr cButton::create(rt::TexturePtr texture, const std::string& text, const std::string& fontName, float fontSize,
                           std::uint32_t fontColor) {
    if (!texture) throw std::invalid_argument("Texture cannot be null");
    cButtonPtr b(new cButton(std::move(texture)));
    b->setText(text);
    b->setFontName(fontName);
    b->setFontSize(fontSize);
    b->setFontColor(fontColor);
    // The listeners belong to the button, so a strong pointer in them would keep it alive for
    // good.
    std::weak_ptr<cButton> weak = b;
    b->m_touchLink = b->on<rt::TouchEvent>(rt::EventType::Touch, [weak](rt::TouchEvent& e) {
        if (auto self = weak.lock()) self->onTouch(e);
    });
    // A list that starts scrolling under the finger takes the press away, silently.
    b->m_cancelLink = b->addEventListener(rt::ScrollList::kTouchCancelEvent, [weak](rt::Event&) {
        // With the state back at UP, the later Ended finds no press to complete.
        if (auto self = weak.lock(); self && self->m_state == DOWN) self->setState(UP);
    });
    return b;
}

cButton::cButton(rt::TexturePtr texture)
    : m_upState(texture), m_downState(texture), m_overState(texture), m_disabledState(texture) {
    mBackground = rt::Image::create(texture);
    mContents = rt::Container::create();
    mContents->addChild(mBackground);
    addChild(mContents);
    setTouchGroup(true);
    m_textBounds = {0, 0, texture->width(), texture->height()};
    // Decided once here: a later override changes the hover growth but not this value.
    if (desktopOS()) scaleWhenDown = 1.0f;
}

cButton::~cButton() = default;

// --- caption ---

void cButton::ensureCaption() {
    if (mTextField) return;
    // Bitmap-font captions batch with their neighbours by themselves.
    mTextField = rt::TextField::create(m_textBounds.width, m_textBounds.height);
    mTextField->setTouchable(false);
    mTextField->setAutoScale(true);
    refitCaption();
}

void cButton::refitCaption() {
    if (!mTextField) return;
    mTextField->setBoxSize(m_textBounds.width, m_textBounds.height);
    mTextField->setPosition(m_textBounds.x, m_textBounds.y);
    mTextField->setHAlign(rt::HAlign::Center);
    mTextField->setVAlign(rt::VAlign::Center);
}

std::string cButton::text() const { return mTextField ? mTextField->text() : std::string(); }

void cButton::setText(const std::string& value) {
    if (value.empty()) {
        if (mTextField) {
            mTextField->setText("");
            mTextField->removeFromParent();
        }
        return;
    }
    ensureCaption();
    mTextField->setText(value);
    // A field removed by an empty text goes back in; one still attached keeps its place among the
    // contents.
    if (mTextField->parent() != mContents.get()) mContents->addChild(mTextField);
}

std::string cButton::fontName() const { return mTextField ? mTextField->fontName() : std::string(); }

// Creates the field even when there is no text; it stays detached until setText gets some.
void cButton::setFontName(const std::string& name) {
    ensureCaption();
    mTextField->setFontName(name);
    refitCaption();
}

float cButton::fontSize() const { return mTextField ? mTextField->fontSize() : 0.0f; }

void cButton::setFontSize(float size) {
    ensureCaption();
    mTextField->setFontSize(size);
    refitCaption();
}

std::uint32_t cButton::fontColor() const { return mTextField ? mTextField->color() : 0u; }

void cButton::setFontColor(std::uint32_t rgb) {
    ensureCaption();
    mTextField->setColor(rgb);
    refitCaption();
}

void cButton::setTextBounds(const rt::Rect& bounds) {
    m_textBounds = bounds;
    refitCaption();
}

// --- state ---

void cButton::showTexture(const rt::TexturePtr& t) { mBackground->setTexture(t); }

void cButton::setState(std::string_view value) {
    // Undone first for every state, so leaving DOWN needs no step of its own.
    mContents->setScale(1.0f);
    mContents->setPosition(0, 0);
    if (value == DOWN) {
        showTexture(m_downState);
        const float s = scaleWhenDown;
        mContents->setScale(s);
        // Half of the lost size on each side keeps the shrunk contents centred: at scale 0.9 and
        // 200 by 60, the offset is 10 by 3.
        mContents->setPosition((1 - s) / 2 * mBackground->width(), (1 - s) / 2 * mBackground->height());
    } else if (value == UP) {
        showTexture(m_upState);
    } else if (value == OVER) {
        showTexture(m_overState);
    } else if (value == DISABLED) {
        showTexture(m_disabledState);
    } else {
        throw std::invalid_argument("Invalid button state: " + std::string(value));
    }
    // Set last, so an unknown value throws with the old state still recorded.
    m_state = std::string(value);
}

void cButton::setEnabled(bool on) {
    // An unchanged value does nothing, so a new alphaWhenDisabled shows only at the next
    // disabling.
    if (m_enabled == on) return;
    m_enabled = on;
    mContents->setAlpha(on ? 1.0f : alphaWhenDisabled);
    setState(on ? UP : DISABLED);
}

void cButton::setUpState(rt::TexturePtr t) {
    m_upState = std::move(t);
    if (m_state == UP) showTexture(m_upState);
}

void cButton::setDownState(rt::TexturePtr t) {
    m_downState = std::move(t);
    if (m_state == DOWN) showTexture(m_downState);
}

void cButton::setOverState(rt::TexturePtr t) {
    m_overState = std::move(t);
    if (m_state == OVER) showTexture(m_overState);
}

void cButton::setDisabledState(rt::TexturePtr t) {
    m_disabledState = std::move(t);
    if (m_state == DISABLED) showTexture(m_disabledState);
}

void cButton::setTexture(rt::TexturePtr texture, bool refit) {
    setUpState(texture);
    setDownState(texture);
    setOverState(texture);
    if (refit && texture) mBackground->setSize(texture->width(), texture->height());
}

void cButton::setBaseScale(float s) {
    setBaseScaleX(s);
    setBaseScaleY(s);
}

void cButton::setBaseScaleX(float s) {
    m_baseScaleX = s;
    setScaleX(s);
}

void cButton::setBaseScaleY(float s) {
    m_baseScaleY = s;
    setScaleY(s);
}

// --- touch ---

void cButton::applyHover(rt::TouchEvent& e) {
    if (!desktopOS() || disableHoverScale) return;
    const bool hovering = e.getTouch(this, rt::TouchPhase::Hover) != nullptr;
    // Grows once on entry and from the resting scale, so repeated hover events do not add up: a
    // base of 0.8 goes to 0.88 and stays there.
    if (hovering && !m_hover) {
        setScaleX(1.1f * m_baseScaleX);
        setScaleY(1.1f * m_baseScaleY);
        m_hover = true;
    } else if (!hovering) {
        // A pressed pointer no longer hovers, so a press lands here too and takes the growth away.
        setScaleX(m_baseScaleX);
        setScaleY(m_baseScaleY);
        m_hover = false;
    }
}

void cButton::onTouch(rt::TouchEvent& e) {
    const rt::Touch* touch = e.getTouch(this);
    // Worked out before the enabled check, so a disabled button also takes the hand pointer away.
    rt::Cursor::setHand(useHandCursor && m_enabled && touch);
    applyHover(e);
    if (!m_enabled) return;
    if (!touch) {
        setState(UP);
        return;
    }
    switch (touch->phase) {
        case rt::TouchPhase::Hover: setState(OVER); break;
        case rt::TouchPhase::Began:
            if (m_state != DOWN) setState(DOWN);
            break;
        case rt::TouchPhase::Moved:
            if (m_state == DOWN) {
                // With x 100 and width 200, the press holds from 50 to 350. Beyond that it is
                // lost, and sliding back does not renew it, since here only Began sets DOWN.
                const rt::Rect b = getBounds(nullptr);
                const float x = touch->globalX, y = touch->globalY;
                if (x < b.x - MAX_DRAG_DIST || y < b.y - MAX_DRAG_DIST || x > b.x + b.width + MAX_DRAG_DIST ||
                    y > b.y + b.height + MAX_DRAG_DIST)
                    setState(UP);
            }
            break;
        case rt::TouchPhase::Ended:
            if (m_state == DOWN) {
                auto hold = self();  // a handler may close the window that holds this button
                // Before the event, so a handler that disables the button or sets another state is
                // not overwritten.
                setState(UP);
                if (gatesOpen()) dispatchEventWith(rt::EventType::Triggered, true);
                playClick();
            }
            break;
        case rt::TouchPhase::Stationary: break;
    }
}

// --- shimmer ---

void cButton::initShimmer() {
    const float w = mBackground->width(), h = mBackground->height();
    if (!_pixelMask) {
        _pixelMask = rt::Container::create();
        // The mask is an image of its own with the background's present texture; a later texture
        // change reaches it only after stopShimmer and a new initShimmer.
        auto mask = rt::Image::create(mBackground->texture());
        mask->setSize(mBackground->imageWidth(), mBackground->imageHeight());
        mask->setScaleX(mBackground->scaleX());
        mask->setScaleY(mBackground->scaleY());
        _pixelMask->setMask(mask);
        _pixelMask->setTouchable(false);
    }
    if (!_shimmer) {
        rt::TexturePtr t;
        if (hooks().screenTexture) t = hooks().screenTexture("shimmer");
        _shimmer = rt::Image::create(t ? t : rt::Texture::empty());
        _shimmer->setPivot(_shimmer->imageWidth() / 2, _shimmer->imageHeight() / 2);
        _shimmer->setTouchable(false);
        _shimmer->setAlpha(0.4f);
        // The pivot is the strip's middle, so at width 200 it waits at -100, covering -200 to 0,
        // just left of the button.
        _shimmer->setPosition(-w / 2, h / 2);
        _shimmer->setWidth(w);
        _shimmer->setHeight(h);
        _pixelMask->addChild(_shimmer);
    }
    mContents->addChild(_pixelMask);
}

void cButton::playShimmer(double duration, double delay) {
    if (!_shimmer) return;
    auto* engine = rt::TweenEngine::find();
    if (!engine) return;
    const float w = mBackground->width();
    _shimmer->setX(-w);
    std::weak_ptr<cButton> weak = std::static_pointer_cast<cButton>(self());
    // Each finished sweep starts the next through playShimmer, so the delay comes before every
    // one. At width 200 the middle travels from -200 to 400. The weak pointer lets the button go
    // while a tween is pending.
    engine->to(_shimmer, duration, rt::TweenVars().prop("x", w + 200).delay(delay).onComplete([weak, duration, delay] {
        if (auto b = weak.lock(); b && !b->disposed()) b->playShimmer(duration, delay);
    }));
}

void cButton::stopShimmer() {
    // Needs _shimmer as the key to its tweens, so it comes before the pointers are dropped.
    if (auto* engine = rt::TweenEngine::find(); engine && _shimmer) engine->killTweensOf(_shimmer);
    if (_pixelMask) _pixelMask->removeFromParent(true);
    // With both empty, initShimmer builds a new layer from the texture in use then.
    _pixelMask.reset();
    _shimmer.reset();
}

// --- resets ---

void cButton::reset() {
    setText("");
    setBaseScale(1.0f);
    // Cleared along with the scale; left true, the next hover would not grow the button.
    m_hover = false;
    setRotation(0.0f);
    setAlpha(1.0f);
    setTouchable(true);
    setVisible(true);
    setEnabled(true);
    // setEnabled returns early on a button already enabled, so a pressed or hovered one still
    // needs this.
    setState(UP);
    setColor(0xFFFFFF);
    stopShimmer();
}

void cButton::resetToBlue() {
    reset();
    setFontName("bradyedit");
    const rt::TextureAtlas* atlas = hooks().windowAtlas ? hooks().windowAtlas() : nullptr;
    if (atlas) {
        if (auto blue = atlas->getTexture("blue_button")) {
            m_upState = m_downState = m_overState = blue;
            showTexture(m_upState);
        }
    }
}

void cButton::onDispose() {
    stopShimmer();
    m_touchLink.disconnect();
    m_cancelLink.disconnect();
    // An empty caption is detached from mContents, so it is disposed here explicitly.
    if (mTextField) mTextField->dispose();
    rt::Container::onDispose();
}

}  // namespace game
