#pragma once

#include "game/managers/WindowClass.h"
#include "game/managers/WindowData.h"
#include "game/utilities/LoanShark.h"
#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {
class Event;
class Quad;
class TextureAtlas;
}  // namespace rt

namespace game {

class cButton;
class cImage;
class cTextField;

// The window layer: stacks modal windows over the screen, dims and blocks what lies below
// the top one with one black quad, lays windows out (big and small), lends them widgets from
// its pools and takes them back on close, animates opening and closing, defers a show asked
// for while a window is closing, and sends every window button through the tutorial gate to
// the top window's handleButton. Windows themselves know nothing of the stack.
class WindowManager : public rt::Container {
public:
    static std::shared_ptr<WindowManager> create();
    // Registers its step of the loading hand-over (the permanent files it takes).
    static void registerHandOver();
    ~WindowManager() override;

    // Set before initWindow; the source of every window texture.
    std::shared_ptr<rt::TextureAtlas> windowAtlas;

    // Makes the pools and the dimming quad (hidden, the layer's first child). Once.
    void initWindow();
    bool initialised() const { return m_blackQuad != nullptr; }

    // Plays "window_appears", then opens the window over the open ones; while a window is
    // closing the request waits (a later one replaces it) and opens after the close.
    void showWindow(const WindowClass& windowClass, const std::optional<WindowData>& data = std::nullopt,
                    bool animate = true);
    template <typename W>
    void showWindow(const std::optional<WindowData>& data = std::nullopt, bool animate = true) {
        showWindow(WindowClass::of<W>(), data, animate);
    }

    // The two layouts, called first by a window's show(). Labels fill the buttons from the
    // left; a button's id is its caption.
    void showBigWindow(const std::string& title = "", const std::string& info = "", const std::string& left = "",
                       const std::string& right = "", const std::string& middle = "", bool closeButton = true);
    void showSmallWindow(const std::string& title = "", const std::string& info = "", const std::string& left = "",
                         const std::string& right = "", bool closeButton = true);

    // Closes the top window (nothing when none is open); onComplete runs after its widgets
    // are back and before a waiting show opens. With useAnim the completion comes from the
    // tween engine 0.4 s later, else inside this call.
    void hideCurrentActiveWindow(bool useAnim = true, std::function<void()> onComplete = {});
    // Closes every window at once, top first.
    void hideAllWindow();
    // Empties every pool with disposal (a screen change, after hideAllWindow).
    void killWindow();

    // The gate of every pooled window button: drops the press while a window is closing or
    // when the tutorial refuses the id, else hands the id to the top window's handleButton.
    void onButtonClick(rt::Event& e);
    // Sends a window's own button through the same gate while that window is open.
    void attachButton(const std::shared_ptr<cButton>& button);

    // Back and Escape with a window open: closes it (the window's handleButton is not called)
    // unless its close button is disabled, the tutorial refuses "Close" or the window is
    // already closing. Returns whether a
    // window was open, so the screen does nothing else with the key.
    bool closeByBackKey();

    // --- read by others ---
    // The top window's simple class name, "" when none is open.
    const std::string& currentActiveWindow() const { return m_currentName; }
    const std::string& currentActiveWindowDefinitionName() const { return m_currentDefinition; }
    const rt::ContainerPtr& currentActiveWindowContainer() const { return m_currentContainer; }
    // The top window's objectsDictionary; nullptr when its class has none; an empty one
    // when no window is open.
    ObjectsDictionary* currentActiveWindowDictionary() const { return m_currentDictionary; }
    // Qualified class names of the open windows, bottom first.
    std::vector<std::string> windowStacks() const;
    // Simple class names of the open windows, bottom first.
    std::vector<std::string> openWindows() const;
    bool hidingWindow() const { return m_hiding; }
    // Visible exactly while a window is open; null before initWindow.
    const std::shared_ptr<rt::Quad>& blackQuad() const { return m_blackQuad; }

    // The pools (null before initWindow). Every object they make carries the pool's name.
    std::unique_ptr<LoanShark<rt::Container>> spritePool;
    std::unique_ptr<LoanShark<cImage>> imagePool;
    std::unique_ptr<LoanShark<cImage>> widgetBGPool;
    std::unique_ptr<LoanShark<cButton>> buttonPool;
    std::unique_ptr<LoanShark<cButton>> closeButtonPool;
    std::unique_ptr<LoanShark<cTextField>> textPool;
    std::unique_ptr<LoanShark<cButton>> blueButtonPool;

    // Layout geometry, shared with tests: x offset of the outer buttons from the centre.
    static int bigButtonOffset(int buttons, float buttonWidth);
    static int smallButtonOffset(int buttons, float buttonWidth);

protected:
    WindowManager();
    void onDispose() override;

private:
    struct Open {
        const WindowClass* cls;
        std::vector<rt::Connection> attached;  // the window's own buttons, dropped on close
    };
    struct Layout;
    void layout(const Layout& l, const std::string& title, const std::string& info, const std::string& left,
                const std::string& right, const std::string& middle, bool closeButton);
    void completeHide(const WindowClass* cls, const rt::ContainerPtr& container,
                      const std::function<void()>& onComplete);
    void putQuadBelow(const rt::ContainerPtr& container);
    void takeTopFromStack();
    rt::TexturePtr texture(const std::string& name) const;
    std::shared_ptr<cButton> makePoolButton(const char* tag, const std::string& textureName, float fontSize,
                                            bool caption);
    bool giveBack(const rt::DisplayObjectPtr& child);
    // Forced flush with disposal of every pool, or (disposeThem) the pools' end.
    void flushPools(bool disposeThem);

    std::shared_ptr<rt::Quad> m_blackQuad;
    std::vector<Open> m_stack;
    std::string m_currentName;
    std::string m_currentDefinition;
    rt::ContainerPtr m_currentContainer;
    ObjectsDictionary m_noWindowDictionary;
    ObjectsDictionary* m_currentDictionary = &m_noWindowDictionary;
    bool m_hiding = false;
    // A close animation is running (its completion has not come yet).
    bool m_fading = false;
    struct Pending {
        const WindowClass* cls;
        std::optional<WindowData> data;
    };
    std::optional<Pending> m_pending;
    // Pool tag -> the pool's return, found without searching.
    std::unordered_map<std::string, std::function<bool(const rt::DisplayObjectPtr&)>> m_returners;
    std::vector<rt::Connection> m_poolButtonLinks;
};

}  // namespace game
