#pragma once

#include "runtime/display/Container.h"

#include <memory>
#include <string>

namespace game {

class cImage;
class cTextField;

// The small information panel shown over items (throne room, item collection, trade).
// Hidden and untouchable until showTooltip. Built after loading: it needs the window atlas.
class TooltipManager : public rt::Container {
public:
    static constexpr float kLineHeight = 40;    // title only
    static constexpr float kPanelHeight = 122;  // title and text
    static constexpr double kShowDelay = 0.5;
    static constexpr double kHideDelay = 3.5;

    static std::shared_ptr<TooltipManager> create();

    void showTooltip(float x, float y, const std::string& title, const std::string& text = "");
    // Cancels every pending delayed hide and hides the panel.
    void hideTooltip();
    // The owners' idiom: a touch or hover on an item shows the panel 0.5 s later and hides it
    // 3.5 s later; a touch elsewhere, scrolling or the hover's end cancels the show and hides.
    void scheduleTooltip(float x, float y, const std::string& title, const std::string& text = "");
    void cancelTooltip();
    // dispose() removes and frees the panel image and both texts, then the container.

    std::shared_ptr<cImage> infoWidget;
    std::shared_ptr<cTextField> infoTitle;
    std::shared_ptr<cTextField> infoText;

protected:
    TooltipManager() = default;
    void onDispose() override;

private:
    void build();
    // Keys of the pending delayed calls.
    char m_showKey = 0;
    char m_hideKey = 0;
};

}  // namespace game
