#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"
#include "runtime/display/Image.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class TextField;
class TextureAtlas;
class TouchEvent;
}  // namespace rt

namespace game {

class cButton;
using cButtonPtr = std::shared_ptr<cButton>;

// The four-state button of every screen and window, with an optional caption. A completed
// press dispatches the bubbling "triggered" event (only while the screen gates are fully
// open) and always plays "button_click"; listeners read idx. The button is hit as one
// whole; only its inner contents shrink while pressed and fade while disabled.
class cButton : public rt::Container {
public:
    static constexpr float MAX_DRAG_DIST = 50.0f;
    static constexpr const char* UP = "up";
    static constexpr const char* DOWN = "down";
    static constexpr const char* OVER = "over";
    static constexpr const char* DISABLED = "disabled";

    // Throws std::invalid_argument("Texture cannot be null") without a texture.
    static cButtonPtr create(rt::TexturePtr texture, const std::string& text = "", const std::string& fontName = "",
                             float fontSize = 25, std::uint32_t fontColor = 0x000000);
    ~cButton() override;

    // Whether buttons behave as on a desktop operating system (no press shrink, hover
    // growth): the --platform option, else the machine's own kind. Tests may force it.
    static bool desktopOS();
    static void setDesktopOSOverride(std::optional<bool> desktop);

    // What a button asks of the shell, which installs the answers (the root display does,
    // as the window installs rt::Cursor's hook). An empty one answers as no shell: every
    // press passes, no click sounds, no window atlas, no shimmer picture.
    struct ShellHooks {
        std::function<bool()> gatesOpen;
        std::function<void()> playClick;
        std::function<const rt::TextureAtlas*()> windowAtlas;
        std::function<rt::TexturePtr(const std::string&)> screenTexture;
    };
    // Installs the hooks; returns the previous ones.
    static ShellHooks setShellHooks(ShellHooks hooks);

    // --- caption ---
    std::string text() const;
    // "" hides the caption; the field and its font settings stay for the next text.
    void setText(const std::string& value);
    std::string fontName() const;
    void setFontName(const std::string& name);
    float fontSize() const;
    void setFontSize(float size);
    std::uint32_t fontColor() const;
    void setFontColor(std::uint32_t rgb);
    rt::Rect textBounds() const { return m_textBounds; }
    void setTextBounds(const rt::Rect& bounds);
    // Tint of the background image.
    std::uint32_t color() const { return mBackground->color(); }
    void setColor(std::uint32_t rgb) { mBackground->setColor(rgb); }

    // --- state ---
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    const std::string& state() const { return m_state; }
    // Throws std::invalid_argument("Invalid button state: " + value) for other values.
    void setState(std::string_view value);
    const rt::TexturePtr& upState() const { return m_upState; }
    const rt::TexturePtr& downState() const { return m_downState; }
    const rt::TexturePtr& overState() const { return m_overState; }
    const rt::TexturePtr& disabledState() const { return m_disabledState; }
    void setUpState(rt::TexturePtr t);
    void setDownState(rt::TexturePtr t);
    void setOverState(rt::TexturePtr t);
    void setDisabledState(rt::TexturePtr t);
    // Up, down and over take the texture (disabled keeps its own); with refit the
    // background takes the texture's size.
    void setTexture(rt::TexturePtr texture, bool refit = true);

    // --- scale ---
    // The resting scale, to which hover and reset return; setting it scales the button.
    float baseScale() const { return m_baseScaleX; }
    void setBaseScale(float s);
    float baseScaleX() const { return m_baseScaleX; }
    float baseScaleY() const { return m_baseScaleY; }
    void setBaseScaleX(float s);
    void setBaseScaleY(float s);

    std::string idx;
    float scaleWhenDown = 0.9f;
    float alphaWhenDisabled = 0.5f;
    bool useHandCursor = true;
    bool disableHoverScale = false;
    bool hovering() const { return m_hover; }

    // --- shimmer (titles, badges, stars) ---
    // Makes, once, the layer that shows its content only over the background's opaque
    // pixels, and the strip (texture "shimmer" of the per-screen asset store) inside it.
    void initShimmer();
    // Sweeps the strip across after `delay` seconds, over `duration`, again and again until
    // reset or dispose.
    void playShimmer(double duration = 2, double delay = 1);

    // --- pool resets ---
    // Caption "", resting scale 1, rotation 0, opaque, touchable, visible, enabled and up,
    // white tint, shimmer stopped and freed. Name, textures, fonts, idx and listeners stay.
    void reset();
    // reset(), then the caption font "bradyedit" and the window atlas's "blue_button" as
    // the up, down and over textures (the background keeps its size).
    void resetToBlue();

    // Public for windows that refit or restyle them.
    rt::ContainerPtr mContents;
    rt::ImagePtr mBackground;
    std::shared_ptr<rt::TextField> mTextField;
    rt::ContainerPtr _pixelMask;
    rt::ImagePtr _shimmer;

protected:
    explicit cButton(rt::TexturePtr texture);
    void onDispose() override;

private:
    void onTouch(rt::TouchEvent& e);
    void applyHover(rt::TouchEvent& e);
    void ensureCaption();
    void refitCaption();
    void stopShimmer();
    void showTexture(const rt::TexturePtr& t);

    rt::TexturePtr m_upState, m_downState, m_overState, m_disabledState;
    rt::Rect m_textBounds;
    std::string m_state = UP;
    bool m_enabled = true;
    bool m_hover = false;
    float m_baseScaleX = 1, m_baseScaleY = 1;
    rt::Connection m_touchLink;
    rt::Connection m_cancelLink;
};

}  // namespace game
