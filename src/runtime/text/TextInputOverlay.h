#pragma once

#include "runtime/core/Json.h"
#include "runtime/core/Signal.h"
#include "runtime/input/InputEvent.h"
#include "runtime/text/TextInput.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace rt {

class App;
struct OverlaySprite;
namespace harness {
class Harness;
}

// The native layer of text inputs above the stage. It holds the fields added to it, gives one
// of them the keyboard focus and routes input: while a field is focused its keys (but Back and
// Escape) and typed text go to it and not to the game; a touch that begins on a shown field focuses it and
// stays with the overlay; one that begins elsewhere takes the focus away and goes on to the
// stage. On the desktop, SDL text input runs while a field is focused. Each field is drawn
// as an overlay sprite of the renderer, scaled with the window. Main thread only.
class TextInputOverlay {
public:
    TextInputOverlay();
    ~TextInputOverlay();
    TextInputOverlay(const TextInputOverlay&) = delete;
    TextInputOverlay& operator=(const TextInputOverlay&) = delete;

    static TextInputOverlay& current();
    static TextInputOverlay* find();

    // Hooks into the App's input (as a filter), its OsEvents phase (pending focus) and its
    // Render phase (the sprites). The App must outlive this object or disconnect() run first.
    void connect(App& app);
    void disconnect();

    // Adding again moves the field to the top. A field on another overlay moves here.
    void add(const TextInputPtr& input);
    // Always safe: focused, with a focus pending, or not on this overlay at all. The focus
    // goes quietly (no focus-out event) and a pending focus is dropped.
    void remove(const TextInput& input);
    void removeAll();
    const std::vector<TextInputPtr>& inputs() const { return m_inputs; }
    TextInput* focused() const { return m_focused.get(); }
    TextInput* pendingFocus() const { return m_pending.get(); }

    // One input event; true when the overlay took it (tests call it without an App).
    bool handle(const InputEvent& e);
    // Gives a pending focus (the start of a frame does this).
    void applyPendingFocus();

    // The state section "TextInputs": per field (under its name, else "input_<i>") its text,
    // focus, visibility and box, so a script can check `expect-field TextInputs.NAME.text`.
    void installHarness(harness::Harness& harness);
    Json stateJson() const;

private:
    friend class TextInput;
    void requestFocus(TextInput& input);
    void focusNow(TextInput& input);
    void blur(TextInput& input, bool notify);
    void setTextInputActive(bool on);
    void syncSprites();
    void dropSprites();

    struct SpriteEntry {
        std::weak_ptr<TextInput> input;
        std::shared_ptr<OverlaySprite> sprite;
        std::uint64_t revision = 0;
        float scaleX = 0, scaleY = 0;
    };

    std::vector<TextInputPtr> m_inputs;
    TextInputPtr m_focused;
    TextInputPtr m_pending;
    std::set<int> m_capturedTouches;
    std::map<const TextInput*, SpriteEntry> m_sprites;
    App* m_app = nullptr;
    bool m_textInputActive = false;
    std::vector<Connection> m_connections;
    TextInputOverlay* m_previous = nullptr;
};

}  // namespace rt
