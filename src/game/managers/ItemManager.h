#pragma once

#include "game/items/ItemIds.h"
#include "game/items/ItemTables.h"
#include "runtime/core/Json.h"
#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Image;
class ScrollList;
class TextureAtlas;
class XmlDocument;
}  // namespace rt

namespace game {

class cButton;
class cImage;
class cQuad;
class cTextField;
class TooltipManager;

// The throne room's collection and crafting panel, built once per visit: two tabs over one
// list of 20 row widgets that serve both (the twenty collections, the twelve recipes), seen
// through a glass that opens; a complete collection is claimed for its reward, a craftable
// recipe crafts its amulet. Built hidden; visible() while it is open. The item ids are its
// constants (ItemIds).
class ItemManager : public rt::Container, public ItemIds {
public:
    static constexpr const char* COL_TAB = "col_tab";
    static constexpr const char* CRAFT_TAB = "craft_tab";
    static constexpr int kRows = 20;
    static constexpr float kPageHeight = 102;

    static std::shared_ptr<ItemManager> create(std::shared_ptr<rt::TextureAtlas> decorAtlas,
                                               std::shared_ptr<rt::TextureAtlas> itemsAtlas,
                                               std::shared_ptr<const rt::XmlDocument> collectionXML,
                                               std::shared_ptr<const rt::XmlDocument> craftXML);
    // The panel last built and not yet disposed (the harness's way in), null when none.
    static std::shared_ptr<ItemManager> current();

    // Pops the panel in (0.5 s) and opens the glass 0.6 s later; the rows keep their filling.
    void show();
    // Shrinks it away (0.2 s), hides the tooltip, then runs onHidden. Also when already closed.
    void hide();
    // Fills the row widgets from the collections (1) or the recipes (2) and lists them.
    void addItems(int tab);
    // Takes the items of the row's claim from the profile (never below 0); false when the
    // row cannot be claimed.
    bool decreaseItems(int tab, int row);
    void openGlass();
    void closeGlass();
    // Up arrow hidden on the first page, down arrow on the last (while open).
    void checkArrow();
    // Asks for the tooltip of the picture under a stage point, or hides it.
    void delayTooltip(float x, float y);
    // Every button's press: the tutorial gate, then what the id does.
    void onButton(const std::string& id);

    bool isShowing = false;
    std::string currentTab = COL_TAB;
    std::shared_ptr<rt::ScrollList> list;
    std::shared_ptr<cTextField> rewardTxt;
    // The room's tooltip panel, lying above this one.
    std::weak_ptr<TooltipManager> tooltipManager;
    // Runs 0.2 s after every hide (the room drops its pickups and refreshes its counters).
    std::function<void()> onHidden;

    const std::vector<ItemTables::Collection>& collections() const { return m_collections; }
    const std::vector<ItemTables::Recipe>& recipes() const { return m_recipes; }
    // The panel's figures for dump-state.
    rt::Json stateJson() const;

protected:
    ItemManager() = default;
    void onDispose() override;

private:
    struct Row {
        std::shared_ptr<rt::Container> widget;
        std::shared_ptr<cImage> box;
        std::array<std::shared_ptr<cImage>, 6> pictures;
        std::array<std::shared_ptr<cTextField>, 5> counts;
        std::shared_ptr<cButton> claim;
        std::shared_ptr<cTextField> title, reward;
    };
    void build();
    void buildRow(int r);
    std::shared_ptr<cButton> button(const std::string& id, const std::string& texture, bool windowAtlas);
    void setPicture(cImage& image, const std::string& dataName, float side);
    void fillCollection(Row& row, const ItemTables::Collection& c);
    void fillRecipe(Row& row, const ItemTables::Recipe& c);
    void pressTab(const std::string& id);
    void pressClaim(int row);
    void getReward(int row, float x, float y);
    void pressArrow(bool up);
    void pressHelp();
    void cancelTooltip();
    void onListTouch(const rt::Event& e);
    void onScroll();
    // A delayed call of this panel, cancelled with the panel.
    void later(double seconds, std::function<void(ItemManager&)> fn);
    int tab() const;

    std::shared_ptr<rt::TextureAtlas> m_decorAtlas, m_itemsAtlas;
    std::shared_ptr<const rt::XmlDocument> m_collectionXML, m_craftXML;
    std::vector<ItemTables::Collection> m_collections;
    std::vector<ItemTables::Recipe> m_recipes;
    std::shared_ptr<cQuad> m_backdrop;
    std::shared_ptr<rt::Container> m_content, m_glassClip;
    std::array<std::shared_ptr<cImage>, 2> m_board;
    std::shared_ptr<cImage> m_glassUp, m_glassDown;
    std::shared_ptr<cButton> m_colTab, m_craftTab, m_upBtn, m_downBtn, m_helpBtn, m_closeBtn;
    std::vector<Row> m_rows;
    std::vector<rt::Connection> m_links;
    // Where a touch on the list began (touch devices: a tap shows the tooltip).
    float m_touchX = 0, m_touchY = 0;
    // The table the rows were last filled from (1 collections, 2 recipes).
    int m_filledTab = 1;
    // The key of the panel's delayed calls.
    char m_callKey = 0;
};

}  // namespace game
