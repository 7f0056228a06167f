#pragma once

#include "runtime/core/Json.h"
#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"
#include "runtime/display/Point.h"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace rt {
class TextureAtlas;
class XmlDocument;
}  // namespace rt

namespace game {

class cButton;
class cImage;
class cQuad;
class cTextField;

// The throne room's decor shop: the fifteen categories on five pages of tabs, the three
// options of the selected one with their picture, description and price, and one action
// button whose caption follows the option's state (locked, Buy, Buy Blueprint, Build, Can't
// Afford, Use, In Use). Built hidden with the room; the room opens it and it closes itself.
class ShopManager : public rt::Container {
public:
    static constexpr int TOTAL_PAGE = 5;
    static constexpr int TOTAL_DECOR_TAB_PER_PAGE = 3;

    // What the shop takes from the room it sits in.
    struct Hub {
        std::shared_ptr<const rt::XmlDocument> catalogue;
        // The coins charged, at category * 3 + option - 1 (the shown price is the catalogue's).
        std::span<const int> prices;
        std::function<std::size_t()> pendingBlueprints;
        std::function<void()> updateText, updateBlueprints, checkAccumulatedItem;
        // Puts an option (0-based) on show in the room.
        std::function<void(const std::string& stem, int category, int shown)> showDecor;
        // Where the shop shrinks to when it closes.
        std::function<rt::Point()> shopButton;
        // At the start of a close (the controls slide back) and at its end (the flames).
        std::function<void()> closing, closed;
    };

    static std::shared_ptr<ShopManager> create(std::shared_ptr<rt::TextureAtlas> atlas, Hub hub);

    // Works out and shows the state of the selected option.
    void checkItemDesc();
    // Labels and colours the three tabs of currentPage.
    void setTabs();
    // Shows the option the room selected for a pending blueprint.
    void showItemFromBuild();
    // Shrinks back into the shop button (0.3 s); the controls slide back at once.
    void closeShop();
    // Puts the selected option on show in the room 0.5 s later.
    void setDecorPos();

    int currentPage = 0;
    int currentDecorItem = 0;
    int currentPreviewItem = 1;
    // Set by the tutorial: a tap on the backdrop does not close the shop.
    bool touchQuadDisable = false;

    std::shared_ptr<cQuad> touchBlocker;
    std::shared_ptr<cImage> itemDescBG, itemPreview, itemPreviewPair, coinIcon, blueprintIcon;
    std::shared_ptr<cTextField> itemTitle, itemDesc, priceTxt;
    std::shared_ptr<cButton> buyBtn, closeBtn, prevTabs, nextTabs, prevPreview, nextPreview;
    std::array<std::shared_ptr<cButton>, TOTAL_DECOR_TAB_PER_PAGE> tabsAr;

    // The shop's figures for dump-state.
    rt::Json stateJson() const;

protected:
    ShopManager() = default;
    void onDispose() override;

private:
    void build();
    void setItemPreview();
    void setPageArrows();
    void setOptionArrows();
    void setAction(const std::string& caption, const std::string& id, const char* texture);
    void onPress(const std::string& id);
    void buyDecor();
    void buyBlueprint();
    void useDecor();
    void openWindow(std::string_view qualifiedName);
    int chargedPrice() const;
    int index() const { return currentDecorItem * 3 + currentPreviewItem - 1; }
    // Logs a row that cannot be sold once a visit.
    void logBadRow(const std::string& why);

    std::shared_ptr<rt::TextureAtlas> m_atlas;
    Hub m_hub;
    std::string m_actionTexture;
    bool m_rowValid = false, m_closing = false;
    std::set<std::string> m_logged;
    std::vector<rt::Connection> m_links;
};

}  // namespace game
