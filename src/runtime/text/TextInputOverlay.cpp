/*
 * Holds the text inputs in stacking order, last on top, lets at most one have the focus and feeds
 * it keys and typed text. A focus request waits in m_pending until applyPendingFocus runs, in the
 * OsEvents phase or ahead of the next input event, while a touch focuses its field at once. In the
 * Render phase the sprites of visible fields are repainted if their revision or the window scale
 * changed. Signal handlers may remove or hide fields in the middle of a call, so the focus and key
 * paths hold shared pointers and check the state again afterwards.
 */
#include "runtime/text/TextInputOverlay.h"

#include "runtime/app/App.h"
#include "runtime/harness/Harness.h"
#include "runtime/platform/Viewport.h"
#include "runtime/platform/Window.h"
#include "runtime/render/Renderer.h"

#include <algorithm>
#include <cassert>

namespace rt {
namespace {
// The overlay created last. Each one remembers the one before it by plain pointer and puts it back
// when destroyed, so nested overlays must go in the reverse order of their creation.
TextInputOverlay* g_current = nullptr;

bool isTouch(InputEvent::Type t) {
    return t == InputEvent::Type::TouchBegan || t == InputEvent::Type::TouchMoved || t == InputEvent::Type::TouchEnded;
}

}  // namespace

TextInputOverlay::TextInputOverlay() : m_previous(std::exchange(g_current, this)) {}

// Disconnecting comes first, so no callback that captured this can run during the teardown.
// removeAll then clears the back pointers of the fields, which may live on with other owners.
TextInputOverlay::~TextInputOverlay() {
    disconnect();
    removeAll();
    if (g_current == this) g_current = m_previous;
}

TextInputOverlay& TextInputOverlay::current() {
    assert(g_current && "no text input overlay installed");
    return *g_current;
}

TextInputOverlay* TextInputOverlay::find() { return g_current; }

void TextInputOverlay::connect(App& app) {
    disconnect();
    m_app = &app;
    m_connections.push_back(app.addInputFilter([this](const InputEvent& e) { return handle(e); }));
    m_connections.push_back(app.addPhaseHandler(FramePhase::OsEvents, [this](double) { applyPendingFocus(); }));
    m_connections.push_back(app.addPhaseHandler(FramePhase::Render, [this](double) { syncSprites(); }));
    // A field may have gained the focus before there was an App. disconnect above left the active
    // flag false, so this call is not skipped as a repeat and reaches the window.
    if (m_focused) setTextInputActive(true);
}

// m_app must be cleared last, because stopping text input finds the window through it. The fields
// and the focus are kept, so a later connect can carry on.
void TextInputOverlay::disconnect() {
    m_connections.clear();
    setTextInputActive(false);
    dropSprites();
    m_app = nullptr;
}

void TextInputOverlay::add(const TextInputPtr& input) {
    if (!input) return;
    if (input->m_overlay && input->m_overlay != this) input->m_overlay->remove(*input);
    // Taking out an earlier entry keeps the field in the list once and makes this a move to the
    // top. Focus and a pending request survive it, unlike a move from another overlay, which goes
    // through remove.
    m_inputs.erase(std::remove(m_inputs.begin(), m_inputs.end(), input), m_inputs.end());
    m_inputs.push_back(input);
    input->m_overlay = this;
    input->changed();
}

void TextInputOverlay::remove(const TextInput& input) {
    if (input.m_overlay != this) return;
    // Hold it until the end: this may have been the last owner.
    TextInputPtr keep;
    for (const auto& i : m_inputs)
        if (i.get() == &input) keep = i;
    if (m_pending.get() == &input) m_pending.reset();
    // Resets the focus directly instead of calling blur, which keeps the removal free of signals,
    // so no handler runs while the lists are half updated.
    if (m_focused.get() == &input) {
        m_focused.reset();
        m_capturedTouches.clear();
        setTextInputActive(false);
    }
    m_inputs.erase(std::remove(m_inputs.begin(), m_inputs.end(), keep), m_inputs.end());
    if (keep) keep->m_overlay = nullptr;
    // The sprite map is keyed by address, so the entry has to go while the field is still held; a
    // new field at the same address would otherwise inherit its sprite and revision.
    if (auto it = m_sprites.find(&input); it != m_sprites.end()) {
        if (auto* r = Renderer::find()) r->removeOverlay(it->second.sprite);
        m_sprites.erase(it);
    }
}

void TextInputOverlay::removeAll() {
    // Iterates over a copy because remove erases from m_inputs.
    const auto all = m_inputs;
    for (const auto& i : all) remove(*i);
}

// There is a single slot, so the last request before it is applied wins.
void TextInputOverlay::requestFocus(TextInput& input) {
    if (input.m_overlay != this) return;
    for (const auto& i : m_inputs)
        if (i.get() == &input) m_pending = i;
}

void TextInputOverlay::applyPendingFocus() {
    // The slot is emptied before any signal is sent, so a request made by a focus handler is kept
    // for the next round. A request whose field was hidden or removed meanwhile is dropped, not
    // retried.
    TextInputPtr p = std::exchange(m_pending, nullptr);
    if (!p || p->m_overlay != this || !p->visible() || m_focused == p) return;
    focusNow(*p);
}

void TextInputOverlay::focusNow(TextInput& input) {
    TextInputPtr next;
    for (const auto& i : m_inputs)
        if (i.get() == &input) next = i;
    if (!next || m_focused == next) return;
    // The old field's focus-out is sent before the new field's focus-in, and between the two no
    // field has the focus unless a handler changes that.
    if (m_focused) blur(*m_focused, true);
    // A focus-out handler may have removed or hidden the field meanwhile.
    if (next->m_overlay != this || !next->visible()) return;
    m_focused = next;
    next->changed();
    setTextInputActive(true);
    next->m_focusIn.emit();
}

void TextInputOverlay::blur(TextInput& input, bool notify) {
    if (m_pending.get() == &input) m_pending.reset();
    if (m_focused.get() != &input) return;
    // The focus is cleared before the signal, so a focus-out handler already sees focused() as
    // false, and the local pointer keeps the field alive if the handler removes it.
    TextInputPtr was = std::exchange(m_focused, nullptr);
    m_capturedTouches.clear();
    was->changed();
    setTextInputActive(false);
    if (notify) was->m_focusOut.emit();
}

void TextInputOverlay::setTextInputActive(bool on) {
    // Repeated calls stop here, so the window gets one start or stop per change. The flag is
    // updated even without a window.
    if (on == m_textInputActive) return;
    m_textInputActive = on;
    Window* w = m_app ? m_app->window() : nullptr;
    if (!w) return;
    if (on)
        w->startTextInput();
    else
        w->stopTextInput();
}

bool TextInputOverlay::handle(const InputEvent& e) {
    using T = InputEvent::Type;
    // A focus asked for in the last frame is there before this frame's keys.
    applyPendingFocus();
    if (isTouch(e.type)) {
        if (e.type != T::TouchBegan) {
            // A touch that began outside the fields is not in the set, so its moves and its end go
            // on to the stage like its beginning did.
            if (!m_capturedTouches.count(e.touchId)) return false;
            if (e.type == T::TouchEnded) m_capturedTouches.erase(e.touchId);
            return true;
        }
        // Goes from the top field down, so where two overlap the upper one gets the touch. The
        // right and bottom edges are left out: a field at x 10 with width 100 takes 10 up to but
        // not including 110.
        for (auto it = m_inputs.rbegin(); it != m_inputs.rend(); ++it) {
            const TextInput& i = **it;
            if (!i.visible() || e.x < i.x() || e.y < i.y() || e.x >= i.x() + i.width() || e.y >= i.y() + i.height())
                continue;
            TextInputPtr hit = *it;
            m_capturedTouches.insert(e.touchId);
            focusNow(*hit);
            return true;
        }
        if (m_focused) blur(*m_focused, true);
        return false;
    }
    if (!m_focused) return false;
    // Back and Escape are never text: they go on to the game, which closes what holds the field.
    if ((e.type == T::KeyDown || e.type == T::KeyUp) && (e.keyCode == Key::Back || e.keyCode == Key::Escape))
        return false;
    TextInputPtr f = m_focused;
    switch (e.type) {
        case T::KeyDown:
            // Sent before the deletion, so a handler for Backspace still sees the old text.
            f->m_keyDown.emit(e.keyCode);
            // A handler may have taken the focus away or removed the field.
            if (e.keyCode == Key::Backspace && m_focused == f) f->backspace();
            return true;
        case T::KeyUp: f->m_keyUp.emit(e.keyCode); return true;
        case T::Text: f->typeText(e.text); return true;
        default: return false;
    }
}

void TextInputOverlay::syncSprites() {
    Renderer* r = Renderer::find();
    if (!r || !m_app) return;
    const Viewport& v = m_app->viewport();
    // Window pixels per stage unit, separately for each axis: in a window twice the stage's width
    // sx is 2, and a field at x 10 is placed at pixel 20.
    const float sx = static_cast<float>(v.windowWidth) / Viewport::kStageWidth;
    const float sy = static_cast<float>(v.windowHeight) / Viewport::kStageHeight;
    for (const auto& input : m_inputs) {
        SpriteEntry& s = m_sprites[input.get()];
        if (!s.sprite) {
            s.input = input;
            s.sprite = r->addOverlay(nullptr);
        }
        s.sprite->visible = input->visible();
        s.sprite->x = input->x() * sx;
        s.sprite->y = input->y() * sy;
        if (!input->visible()) continue;
        // An entry starts at revision 0 and a field at 1, so the first pass paints. Hidden fields
        // were skipped above and catch up on their changes once shown.
        if (s.revision != input->revision() || s.scaleX != sx || s.scaleY != sy) {
            Bitmap b = input->paint(sx, sy);
            s.sprite->texture = Texture::fromPixels(b.width, b.height, b.rgba.data());
            s.sprite->texture->name = "textInput";
            s.revision = input->revision();
            s.scaleX = sx, s.scaleY = sy;
        }
    }
}

// Clearing the entries too makes syncSprites create and paint new sprites after another connect.
void TextInputOverlay::dropSprites() {
    if (auto* r = Renderer::find())
        for (auto& [key, s] : m_sprites) r->removeOverlay(s.sprite);
    m_sprites.clear();
}

Json TextInputOverlay::stateJson() const {
    Json list = Json::object();
    for (std::size_t k = 0; k < m_inputs.size(); ++k) {
        const TextInput* i = m_inputs[k].get();
        Json j = Json::object();
        j.set("text", Json(i->text()));
        j.set("focused", Json(i->focused()));
        j.set("visible", Json(i->visible()));
        j.set("x", Json(static_cast<double>(i->x())));
        j.set("y", Json(static_cast<double>(i->y())));
        j.set("width", Json(static_cast<double>(i->width())));
        j.set("height", Json(static_cast<double>(i->height())));
        // The number is the place in the stacking order, so an unnamed field's key can change when
        // fields are added again or removed.
        list.set(i->name().empty() ? "input_" + std::to_string(k) : i->name(), std::move(j));
    }
    return list;
}

// The callbacks capture this, so the overlay must live for as long as the harness may call them.
void TextInputOverlay::installHarness(harness::Harness& harness) {
    harness.setStateSection("TextInputs", [this] { return stateJson(); });
    harness.monkey().setTextFocus([this] { return m_focused != nullptr; });
    harness.monkey().addTargetSource([this](std::vector<harness::MonkeyTarget>& out) {
        for (const auto& input : m_inputs) {
            if (!input->visible()) continue;
            harness::MonkeyTarget t;
            t.name = input->name();
            t.text = input->text();
            t.x = input->x(), t.y = input->y(), t.width = input->width(), t.height = input->height();
            out.push_back(std::move(t));
        }
    });
}

}  // namespace rt
