#pragma once

#include "runtime/core/Signal.h"
#include "runtime/render/Bitmap.h"
#include "runtime/text/TextLayout.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class TextInput;
class TextInputOverlay;
using TextInputPtr = std::shared_ptr<TextInput>;

// A native one-line text field (a name box). It lives on the text input overlay above the
// stage, never in the display list, so it covers every window. Position and size are in
// stage units. What the player types keeps only the allowed characters, up to the maximum
// length; text set by code is taken as it is. Events: change (the player edited the text),
// focus in and out, key down and up while focused (Enter and Escape arrive as key downs
// with Key::Enter and Key::Escape; nothing else happens for them).
class TextInput : public std::enable_shared_from_this<TextInput> {
public:
    static TextInputPtr create(float x = 0, float y = 0, float width = 100, float height = 30);
    ~TextInput();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    float x() const { return m_x; }
    float y() const { return m_y; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    void setViewPort(float x, float y, float width, float height);

    const std::string& text() const { return m_text; }
    // No change event (only the player's edits send one).
    void setText(std::string text);

    const std::string& fontName() const { return m_font; }
    void setFontName(std::string name);
    float fontSize() const { return m_fontSize; }
    void setFontSize(float size);
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t rgb);
    bool bold() const { return m_bold; }
    void setBold(bool on);
    HAlign hAlign() const { return m_hAlign; }
    void setHAlign(HAlign a);
    // True: the font of that name from the font registry; false: the device's default face.
    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool on);
    // 0xRRGGBB, or none.
    std::optional<std::uint32_t> borderColor() const { return m_border; }
    void setBorderColor(std::optional<std::uint32_t> rgb);
    std::optional<std::uint32_t> backgroundColor() const { return m_background; }
    void setBackgroundColor(std::optional<std::uint32_t> rgb);
    // Asked of a phone's soft keyboard; a desktop has its own keyboard.
    bool softKeyboard() const { return m_softKeyboard; }
    void setSoftKeyboard(bool on) { m_softKeyboard = on; }

    // Characters (code points) the player may enter; 0 for no limit.
    int maxChars() const { return m_maxChars; }
    void setMaxChars(int count);
    // The allowed characters, as single characters and ranges ("a-zA-Z0-9 "; "\-" and
    // "\\" for a literal dash and backslash). Empty allows every printable character.
    const std::string& restrict() const { return m_restrict; }
    void setRestrict(std::string allowed);
    // Whether the player may enter this character (line breaks and other controls never).
    bool accepts(char32_t c) const;

    bool visible() const { return m_visible; }
    // Hiding a focused field takes its focus away (a focus-out event).
    void setVisible(bool on);

    // On an overlay, focused, or with a focus asked for and not yet given.
    bool onOverlay() const { return m_overlay != nullptr; }
    // TextInputOverlay::remove on its overlay; nothing when it is on none.
    void removeFromOverlay();
    bool focused() const;
    bool focusPending() const;
    // Asks for the keyboard focus; it arrives at the start of the next frame, when the field is
    // then still on its overlay and visible. Off an overlay it does nothing.
    void assignFocus();
    // Takes the focus away now (a focus-out event when it had it); drops a pending request.
    void blur();

    // What the player's typing does (the overlay calls these for the focused field): keeps
    // the allowed characters up to the maximum length, sends change when the text changed.
    // Return whether it changed.
    bool typeText(std::string_view utf8);
    bool backspace();

    [[nodiscard]] Connection onChange(std::function<void()> f) { return m_change.connect(std::move(f)); }
    [[nodiscard]] Connection onFocusIn(std::function<void()> f) { return m_focusIn.connect(std::move(f)); }
    [[nodiscard]] Connection onFocusOut(std::function<void()> f) { return m_focusOut.connect(std::move(f)); }
    [[nodiscard]] Connection onKeyDown(std::function<void(int)> f) { return m_keyDown.connect(std::move(f)); }
    [[nodiscard]] Connection onKeyUp(std::function<void(int)> f) { return m_keyUp.connect(std::move(f)); }

    // The field as drawn at a pixel scale (window pixels per stage unit): background, border,
    // the text clipped to the box (its end kept in view) and, when focused, the caret.
    Bitmap paint(float scaleX, float scaleY) const;
    // Goes up whenever what paint draws changes.
    std::uint64_t revision() const { return m_revision; }

private:
    friend class TextInputOverlay;
    TextInput(float x, float y, float width, float height);
    void changed() { ++m_revision; }
    struct Range {
        char32_t first, last;
    };

    std::string m_name;
    float m_x, m_y, m_width, m_height;
    std::string m_text;
    std::string m_font;
    float m_fontSize = 12;
    std::uint32_t m_color = 0x000000;
    bool m_bold = false;
    HAlign m_hAlign = HAlign::Left;
    bool m_embedFonts = false;
    std::optional<std::uint32_t> m_border;
    std::optional<std::uint32_t> m_background;
    bool m_softKeyboard = false;
    int m_maxChars = 0;
    std::string m_restrict;
    std::vector<Range> m_allowed;
    bool m_visible = true;
    std::uint64_t m_revision = 1;

    TextInputOverlay* m_overlay = nullptr;  // set and cleared by the overlay

    Signal<> m_change, m_focusIn, m_focusOut;
    Signal<int> m_keyDown, m_keyUp;
};

}  // namespace rt
