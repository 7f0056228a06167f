/*
 * Opens and closes windows as a stack and builds them from pooled widgets. showWindow() pushes the
 * class and calls its static show(), which is expected to call a layout; the layout fills a
 * borrowed container and stores it in the class's statics, where showWindow() picks it up to
 * animate it. Closing ends in completeHide(), which gives the widgets back, pops the stack and
 * makes the window below current. While m_hiding is set, button presses are dropped and a new show
 * waits in m_pending. initWindow() has to run before the first window opens.
 */
#include "game/managers/WindowManager.h"

#include "game/ButtonID.h"
#include "game/TextStyles.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/TutorialManager.h"
#include "runtime/core/Log.h"
#include "runtime/display/Quad.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/ui/ScrollList.h"

#include <cassert>
#include <cmath>

namespace game {
namespace {

// The middle of the 1024 by 600 area that the black quad covers.
constexpr float kCentreX = 512.0f;
constexpr float kCentreY = 300.0f;

void playSfx(const char* name) {
    Global* g = Global::find();
    if (g && g->_soundAsset) g->_soundAsset->playSFX(name);
}

// With no Global or no tutorial manager every button is allowed.
bool tutorialAllows(const std::string& id) {
    Global* g = Global::find();
    return !g || !g->tutorialManager || g->tutorialManager->canClickThisButton(id);
}

}  // namespace

// Where a layout puts its widgets.
struct WindowManager::Layout {
    // Besides the numbers below, this picks the count of button slots, the offset formula and the
    // top-aligned white body text.
    bool big;
    float bgY, bgScale;
    float titleY, titleSize;
    float bodyY, bodyHeight, bodySize, bodyMargin;
    float buttonY;
    float closeX, closeY;
};

std::shared_ptr<WindowManager> WindowManager::create() {
    registerHandOver();
    return std::shared_ptr<WindowManager>(new WindowManager());
}

WindowManager::WindowManager() {
    // Lists without a renderer of their own show their text rows in the window text style.
    rt::ScrollList::setDefaultTextRenderer([](const std::string& text, float width) -> rt::DisplayObjectPtr {
        const TextStyles::Format& f = TextStyles::DELICIOUS_24_WHITE;
        auto field = rt::TextField::create(width, f.size * 1.5f, text);
        f.applyTo(*field);
        field->setTouchable(false);
        return field;
    });
}

WindowManager::~WindowManager() = default;

// Distance of the left and right buttons from the centre. For buttons 200 wide, one gives 0, two
// give 100 + 15 = 115 (a gap of 30 between them) and three give 200 + 15 = 215, which leaves 15 on
// each side of the middle one.
int WindowManager::bigButtonOffset(int buttons, float buttonWidth) {
    return static_cast<int>((buttons - 1) * (buttonWidth / 2) + (buttons != 1 ? 15 : 0));
}

// The 15 is added for a single button too, so that one is placed at 512 - 15 = 497; two buttons
// 200 wide give 115, as in the big layout.
int WindowManager::smallButtonOffset(int buttons, float buttonWidth) {
    return static_cast<int>((buttons - 1) * (buttonWidth / 2) + 15);
}

rt::TexturePtr WindowManager::texture(const std::string& name) const {
    rt::TexturePtr t = windowAtlas ? windowAtlas->getTexture(name) : nullptr;
    if (!t) {
        rt::Log::error("window atlas: no texture \"" + name + "\"");
        return rt::Texture::empty();
    }
    return t;
}

// The listener is added once, when the button is made, and not on each loan. It leads to
// onButtonClick(), which asks for the top window at the time of the press, so one button can serve
// many windows in turn.
std::shared_ptr<cButton> WindowManager::makePoolButton(const char* tag, const std::string& textureName, float fontSize,
                                                       bool caption) {
    auto b = caption ? cButton::create(texture(textureName), "", "bradyedit", fontSize, 0xFFFFFF)
                     : cButton::create(texture(textureName));
    b->setName(tag);
    b->setPivot(b->mBackground->width() / 2, b->mBackground->height() / 2);
    m_poolButtonLinks.push_back(
        b->addEventListener(rt::EventType::Triggered, [this](rt::Event& e) { onButtonClick(e); }));
    return b;
}

void WindowManager::initWindow() {
    if (initialised()) return;
    m_stack.clear();

    spritePool = std::make_unique<LoanShark<rt::Container>>([] {
        auto c = rt::Container::create();
        // The name is the object's way home: giveBack() looks it up in m_returners. It must match
        // a key there and must not be changed while the object is on loan, or the object is
        // disposed instead of reused.
        c->setName("spritePool");
        return c;
    });
    imagePool = std::make_unique<LoanShark<cImage>>(
        [] {
            auto i = cImage::create(rt::Texture::empty());
            i->setName("imagePool");
            return i;
        },
        [](cImage& i) { i.reset(); });
    widgetBGPool = std::make_unique<LoanShark<cImage>>(
        [this] {
            auto i = cImage::create(texture("widget_BG"));
            i->setName("widgetBGPool");
            i->setTouchable(false);
            i->setPivot(i->imageWidth() / 2, i->imageHeight() / 2);
            return i;
        },
        [](cImage& i) { i.reset(); });
    buttonPool = std::make_unique<LoanShark<cButton>>(
        [this] { return makePoolButton("buttonPool", "blue_button", 30, true); }, [](cButton& b) { b.resetToBlue(); });
    // A window that disabled or hid its close button must not hand that on to the next one
    // (a disabled close button blocks Back).
    closeButtonPool = std::make_unique<LoanShark<cButton>>(
        [this] { return makePoolButton("closeButtonPool", "close_button", 0, false); }, [](cButton& b) { b.reset(); });
    textPool = std::make_unique<LoanShark<cTextField>>(
        [] {
            auto t = cTextField::create(200, 40, "", "brady", 30, 0xFFFFFF);
            t->setName("textPool");
            return t;
        },
        [](cTextField& t) { t.reset(); });
    blueButtonPool = std::make_unique<LoanShark<cButton>>(
        [this] { return makePoolButton("blueButtonPool", "green_button_small", 24, true); },
        // Windows restyle these (purple, red); the next one borrows the green button it expects.
        [this](cButton& b) {
            b.reset();
            if (auto t = texture("green_button_small")) b.setTexture(t, true);
        });

    // One entry for each pool, keyed by the names set above. A new pool needs its entry here as
    // well as a line in flushPools().
    m_returners = {
        {"spritePool", [this](const rt::DisplayObjectPtr& o) { return spritePool->returnObject(o); }},
        {"imagePool", [this](const rt::DisplayObjectPtr& o) { return imagePool->returnObject(o); }},
        {"widgetBGPool", [this](const rt::DisplayObjectPtr& o) { return widgetBGPool->returnObject(o); }},
        {"buttonPool", [this](const rt::DisplayObjectPtr& o) { return buttonPool->returnObject(o); }},
        {"closeButtonPool", [this](const rt::DisplayObjectPtr& o) { return closeButtonPool->returnObject(o); }},
        {"textPool", [this](const rt::DisplayObjectPtr& o) { return textPool->returnObject(o); }},
        {"blueButtonPool", [this](const rt::DisplayObjectPtr& o) { return blueButtonPool->returnObject(o); }},
    };

    m_blackQuad = rt::Quad::create(1024, 600, 0x000000);
    m_blackQuad->setAlpha(0.8f);
    m_blackQuad->setVisible(false);
    addChildAt(m_blackQuad, 0);
}

// --- opening ---

void WindowManager::showWindow(const WindowClass& windowClass, const std::optional<WindowData>& data, bool animate) {
    playSfx("window_appears");
    if (m_hiding) {
        // The request waits until completeHide() has finished, and then opens with animation
        // whatever was asked for here. There is room for one, so a later request replaces an
        // earlier one. Keeping a pointer to the class works because registered descriptors do not
        // move.
        m_pending = Pending{&windowClass, data};
        return;
    }
    assert(initialised() && "showWindow before initWindow");
    if (!initialised()) return;

    // Only the top window is seen; hideCurrentActiveWindow() makes this one visible again.
    if (!m_stack.empty() && m_currentContainer) m_currentContainer->setVisible(false);
    // The push and the current dictionary must come before show(): the layout called from there
    // refuses an empty stack, fills m_currentDictionary and writes its container into the class on
    // top.
    m_stack.push_back(Open{&windowClass, {}});
    m_currentDefinition = windowClass.qualifiedName();
    m_currentName = windowClass.simpleName();
    m_currentDictionary = windowClass.objectsDictionary();
    m_currentContainer = nullptr;

    windowClass.show(data ? &*data : nullptr);

    rt::ContainerPtr c = windowClass.container();
    if (!c) {
        // The window stays on the stack without a container. Closing it skips the fade and goes
        // straight to completeHide().
        rt::Log::error("window " + windowClass.qualifiedName() + " did not lay itself out");
        return;
    }
    putQuadBelow(c);
    auto* engine = rt::TweenEngine::find();
    // Pivot and position are the same point, so at scale 1 the children appear at their own
    // coordinates, while scaling works from the centre: at scale 0.5 a child at x 760 appears at
    // 512 + 124 = 636.
    c->setPivot(kCentreX, kCentreY);
    c->setPosition(kCentreX, kCentreY);
    if (animate && engine) {
        // A tween left on this container would fight the opening one over scale and alpha.
        engine->killTweensOf(c);
        c->setScale(0);
        c->setAlpha(0);
        // The shell's own animation: a paused game screen does not freeze it.
        engine->to(c, 0.5, rt::TweenVars().prop("alpha", 1).prop("scaleX", 1).prop("scaleY", 1).ease(rt::Ease::backOut))
            ->setIgnoresPauseAll();
    } else {
        if (engine) engine->killTweensOf(c);
        c->setScale(1);
        c->setAlpha(1);
    }
}

// Keeps the black quad directly under the given window, so that it darkens everything behind it,
// other windows included. Nothing happens when the container is not a child of the manager.
void WindowManager::putQuadBelow(const rt::ContainerPtr& container) {
    const int ci = getChildIndex(container.get());
    if (ci < 0 || !m_blackQuad) return;
    const int qi = getChildIndex(m_blackQuad.get());
    // Taking out a quad that lies lower moves the container down by one, hence ci - 1: quad at 0
    // and container at 3 become 2 and 3. A quad that lies higher takes the container's index and
    // pushes it up.
    if (qi < 0)
        addChildAt(m_blackQuad, ci);
    else
        setChildIndex(m_blackQuad.get(), qi < ci ? ci - 1 : ci);
}

// --- layouts ---

void WindowManager::showBigWindow(const std::string& title, const std::string& info, const std::string& left,
                                  const std::string& right, const std::string& middle, bool closeButton) {
    static const Layout big{true, 270, 1.0f, 90, 40, 220, 300, 30, 100, 540, 760, 45};
    layout(big, title, info, left, right, middle, closeButton);
}

// There is no middle button here: layout() gets an empty label for it and looks at two slots.
void WindowManager::showSmallWindow(const std::string& title, const std::string& info, const std::string& left,
                                    const std::string& right, bool closeButton) {
    static const Layout small{false, 250, 0.7f, 140, 35, 250, 150, 25, 75, 450, 680, 120};
    layout(small, title, info, left, right, "", closeButton);
}

void WindowManager::layout(const Layout& l, const std::string& title, const std::string& info, const std::string& left,
                           const std::string& right, const std::string& middle, bool closeButton) {
    assert(!m_stack.empty() && "a layout is called from a window's show()");
    if (m_stack.empty() || !initialised()) return;
    ObjectsDictionary* dict = m_currentDictionary;
    // A class without an objectsDictionary gets the same widgets, they are just not remembered by
    // name.
    auto remember = [dict](const char* key, rt::DisplayObjectPtr o) {
        if (dict) (*dict)[key] = std::move(o);
    };

    m_blackQuad->setVisible(true);
    rt::ContainerPtr c = spritePool->borrowObject();
    // completeHide() hid the container before returning it, and this pool has no reset function.
    // Its alpha and scale, changed by the fade, are set again in showWindow().
    c->setVisible(true);
    addChild(c);

    auto bg = widgetBGPool->borrowObject();
    bg->setScale(l.bgScale);
    c->addChild(bg);
    bg->setPosition(kCentreX, l.bgY);
    remember("widgetBG", bg);

    if (!title.empty()) {
        auto t = textPool->borrowObject();
        c->addChild(t);
        t->setText(title);
        t->setBoxSize(400, 60);
        t->setFontName("brady");
        t->setFontSize(l.titleSize);
        t->setColor(0xFFFF00);
        // Half of the 400 by 60 box, so the title is centred on its position.
        t->setPivot(200, 30);
        t->setPosition(kCentreX, l.titleY);
        t->setTouchable(false);
        remember("widgetNotifMenu", t);
    }

    if (!info.empty()) {
        auto t = textPool->borrowObject();
        c->addChild(t);
        const float w = bg->width() - l.bodyMargin;
        t->setBoxSize(w, l.bodyHeight);
        t->setFontName("brady");
        t->setFontSize(l.bodySize);
        if (l.big) {
            t->setVAlign(rt::VAlign::Top);
            t->setColor(0xFFFFFF);
        }
        // The big body hangs from a point 50 below its top edge, so with y 220 and height 300 it
        // spans 170 to 470. The small one is centred: y 250 and height 150 span 175 to 325.
        t->setPivot(w / 2, l.big ? 50 : l.bodyHeight / 2);
        t->setText(info);
        t->setPosition(kCentreX, l.bodyY);
        t->setTouchable(false);
        remember("widgetNotifInfo", t);
    }

    const std::string* labels[] = {&left, &right, &middle};
    const int slots = l.big ? 3 : 2;
    int n = 0;
    // Counts the labels in use. The loop below takes the first n slots, so labels are to be given
    // in the order left, right, middle without a gap.
    for (int i = 0; i < slots; ++i) n += labels[i]->empty() ? 0 : 1;
    if (n > 0) {
        static const char* keys[] = {"buttonLeft", "buttonRight", "buttonMiddle"};
        int d = 0;
        for (int k = 0; k < n; ++k) {
            auto b = buttonPool->borrowObject();
            c->addChild(b);
            // Taken once, from the first button before its label is set, so both sides use the
            // same offset.
            if (k == 0) d = l.big ? bigButtonOffset(n, b->width()) : smallButtonOffset(n, b->width());
            const std::string& label = *labels[k];
            // The label doubles as the button's id: it is what the window's handleButton()
            // receives.
            b->idx = label;
            b->setText(label);
            b->mBackground->readjustSize();
            // The pivot from makePoolButton() belongs to the size before readjustSize(), so it is
            // worked out again.
            b->setPivot(b->mBackground->width() / 2, b->mBackground->height() / 2);
            const float x = k == 0 ? kCentreX - d : k == 1 ? kCentreX + d : kCentreX;
            b->setPosition(x, l.buttonY);
            remember(keys[k], b);
        }
    }

    if (closeButton) {
        auto b = closeButtonPool->borrowObject();
        c->addChild(b);
        b->setPosition(l.closeX, l.closeY);
        b->idx = ButtonID::CLOSE_BUTTON;
        remember("closeButton", b);
    }

    m_currentContainer = c;
    // The class's static is what showWindow() and the closing code read, so a layout has to store
    // it there as well as in the manager.
    m_stack.back().cls->container() = c;
}

// --- closing ---

void WindowManager::hideCurrentActiveWindow(bool useAnim, std::function<void()> onComplete) {
    // With no window open onComplete is not called, so a caller must not rely on it in that case.
    if (m_stack.empty()) return;
    m_hiding = true;
    // The window below is shown at once, so it is already there behind the fade.
    if (m_stack.size() >= 2) {
        if (auto& below = m_stack[m_stack.size() - 2].cls->container()) below->setVisible(true);
    }
    const WindowClass* cls = m_stack.back().cls;
    rt::ContainerPtr c = cls->container();
    auto* engine = rt::TweenEngine::find();
    if (useAnim && engine && c) {
        // Tells a running fade from a close that finishes within this call; completeHide() sets
        // m_hiding from it.
        m_fading = true;
        // The tween may outlive the manager or the container, so its callback holds both weakly.
        // The class pointer can stay raw, as descriptors remain registered.
        std::weak_ptr<WindowManager> weak = std::static_pointer_cast<WindowManager>(self());
        std::weak_ptr<rt::Container> weakC = c;
        engine
            ->to(c, 0.4,
                 rt::TweenVars()
                     .prop("alpha", 0)
                     .prop("scaleY", 0)
                     .prop("scaleX", 1)
                     .ease(rt::Ease::expoOut)
                     .onComplete([weak, weakC, cls, done = std::move(onComplete)] {
                         if (auto wm = weak.lock()) wm->completeHide(cls, weakC.lock(), done);
                     }))
            ->setIgnoresPauseAll();
    } else {
        completeHide(cls, c, onComplete);
    }
}

// Finds the pool by the child's name. False means that no pool has that name and the caller still
// has to dispose of the child.
bool WindowManager::giveBack(const rt::DisplayObjectPtr& child) {
    auto it = m_returners.find(child->name());
    if (it == m_returners.end()) return false;
    it->second(child);
    return true;
}

void WindowManager::completeHide(const WindowClass* cls, const rt::ContainerPtr& container,
                                 const std::function<void()>& onComplete) {
    // A stale completion (its window already closed another way) does nothing.
    if (m_stack.empty() || m_stack.back().cls != cls) return;
    m_fading = false;
    // A direct close can arrive during a fade. Its tween is stopped here, before the container
    // goes back to the pool and could be borrowed by another window.
    if (auto* engine = rt::TweenEngine::find(); engine && container) engine->killTweensOf(container);

    // kill() runs while the dictionary, the container and the stack entry are still in place, so
    // the window can reach its widgets and move out what it wants to keep.
    cls->kill();
    if (ObjectsDictionary* d = cls->objectsDictionary()) d->clear();
    cls->container() = nullptr;

    if (container) {
        // A copy, because removing a child changes the container's own list.
        const std::vector<rt::DisplayObjectPtr> children = container->children();
        for (const auto& child : children) {
            if (child->parent() != container.get()) continue;  // kill() moved it away
            child->removeFromParent();
            const bool pooled = !child->name().empty() && giveBack(child);
            if (!pooled) child->dispose();
        }
        container->setVisible(false);
        container->removeChildren();
        container->removeFromParent();
        spritePool->returnObject(container);
    }
    m_currentContainer = nullptr;
    m_stack.pop_back();

    if (!m_stack.empty()) {
        // The window below becomes current again, and the quad moves down to sit under it.
        const WindowClass* top = m_stack.back().cls;
        m_currentDefinition = top->qualifiedName();
        m_currentName = top->simpleName();
        m_currentDictionary = top->objectsDictionary();
        m_currentContainer = top->container();
        if (m_currentContainer) putQuadBelow(m_currentContainer);
    } else {
        m_currentDefinition.clear();
        m_currentName.clear();
        // With no window open the current dictionary is the manager's own empty one, not that of
        // the window just closed.
        m_noWindowDictionary.clear();
        m_currentDictionary = &m_noWindowDictionary;
        m_blackQuad->setVisible(false);
    }

    // m_hiding is still set here, so a window shown from the callback goes into m_pending and is
    // opened at the end of this function.
    if (onComplete) onComplete();
    // A callback that starts closing the next window leaves the manager closing, so that a
    // waiting show opens after that close and not over a fading window.
    m_hiding = m_fading;
    if (m_pending && !m_hiding) {
        // Moved out and cleared first, so that a request made during showWindow() is not wiped
        // afterwards.
        Pending p = std::move(*m_pending);
        m_pending.reset();
        showWindow(*p.cls, p.data, true);
    }
}

// Each turn closes the top window without a fade. A show that was waiting opens during the loop
// and is then closed by it too.
void WindowManager::hideAllWindow() {
    while (!m_stack.empty()) hideCurrentActiveWindow(false);
}

// Flushes the pools but keeps the pools themselves, unlike onDispose(). Open windows are not
// closed here.
void WindowManager::killWindow() {
    flushPools(false);
    m_poolButtonLinks.clear();
}

void WindowManager::flushPools(bool disposeThem) {
    auto each = [disposeThem](auto& pool) {
        // The pools are made in initWindow(), so before that there is nothing to empty.
        if (!pool) return;
        if (disposeThem)
            pool->dispose();
        else
            pool->flush(true, true);
    };
    each(spritePool);
    each(imagePool);
    each(widgetBGPool);
    each(buttonPool);
    each(closeButtonPool);
    each(textPool);
    each(blueButtonPool);
}

// --- buttons ---

void WindowManager::onButtonClick(rt::Event& e) {
    auto* button = dynamic_cast<cButton*>(e.currentTarget());
    if (!button || m_stack.empty()) return;
    // A window that is closing takes no more presses (its action must not run twice).
    if (m_hiding) return;
    // A copy, since handleButton() may close the window, and that resets the button while the id
    // is still in use.
    const std::string id = button->idx;
    if (!tutorialAllows(id)) return;
    m_stack.back().cls->handleButton(id);
}

// For buttons that a window makes itself. Pool buttons already have this listener, and attaching
// one would handle each press twice. The link is stored in the top stack entry and goes when that
// window is popped.
void WindowManager::attachButton(const std::shared_ptr<cButton>& button) {
    if (!button || m_stack.empty()) return;
    m_stack.back().attached.push_back(
        button->addEventListener(rt::EventType::Triggered, [this](rt::Event& e) { onButtonClick(e); }));
}

// Returns whether a window took the key: false only when none is open, true even when the close is
// refused.
bool WindowManager::closeByBackKey() {
    if (m_currentName.empty()) return false;
    // Like its buttons, a closing window takes no more keys: a second close would drop the
    // callback of the first (the next window of a chain).
    if (m_hiding) return true;
    bool allowed = true;
    if (m_currentDictionary) {
        auto it = m_currentDictionary->find("closeButton");
        // Without a remembered close button allowed stays true, so Back also closes a window that
        // has none; a disabled one blocks it. The window's handleButton() is not called on this
        // way out.
        if (it != m_currentDictionary->end()) {
            if (auto* b = dynamic_cast<cButton*>(it->second.get())) allowed = b->enabled();
        }
    }
    if (allowed && tutorialAllows("Close")) hideCurrentActiveWindow();
    return true;
}

// --- reading ---

std::vector<std::string> WindowManager::windowStacks() const {
    // The bottom window comes first and the top one last.
    std::vector<std::string> out;
    for (const auto& o : m_stack) out.push_back(o.cls->qualifiedName());
    return out;
}

// Same order as windowStacks(), but by simple names, so windows of different folders may look
// alike here.
std::vector<std::string> WindowManager::openWindows() const {
    std::vector<std::string> out;
    for (const auto& o : m_stack) out.push_back(o.cls->simpleName());
    return out;
}

// Drops the stack without running kill() or any waiting show. Listener links and stack entries go
// before the pools whose buttons they belong to.
void WindowManager::onDispose() {
    m_poolButtonLinks.clear();
    m_stack.clear();
    m_pending.reset();
    flushPools(true);
    rt::Container::onDispose();
}

}  // namespace game
