#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"

#include <functional>
#include <memory>

namespace rt {
class ScrollList;
class TextureAtlas;
class XmlDocument;
}  // namespace rt

namespace game {

class cButton;
class cImage;
class cQuad;
class cTextField;

// The throne room's item-collection and crafting panel: a dimmed backdrop and the panel,
// built hidden; visible() while it is open. show() pops it in, hide() shrinks it away and
// tells its owner (onHidden).
// The collections and recipes it lists come with its own work; until then the list is empty.
class ItemManager : public rt::Container {
public:
    static constexpr int TOTAL_ITEMS = 51;

    static std::shared_ptr<ItemManager> create(std::shared_ptr<rt::TextureAtlas> decorAtlas,
                                               std::shared_ptr<rt::TextureAtlas> itemsAtlas,
                                               std::shared_ptr<const rt::XmlDocument> collectionXML,
                                               std::shared_ptr<const rt::XmlDocument> craftXML);

    void show();
    // Shrinks the panel away (0.2 s), then runs onHidden.
    void hide();
    // The panel's paged list of collections.
    std::shared_ptr<rt::ScrollList> list;
    // Runs once the panel has gone (the room drops its pickups and refreshes its counters).
    std::function<void()> onHidden;

protected:
    ItemManager() = default;
    void onDispose() override;

private:
    void build();
    std::shared_ptr<rt::TextureAtlas> m_decorAtlas, m_itemsAtlas;
    std::shared_ptr<const rt::XmlDocument> m_collectionXML, m_craftXML;
    std::shared_ptr<cQuad> m_backdrop;
    std::shared_ptr<rt::Container> m_panel;
    std::shared_ptr<cButton> m_closeBtn;
    rt::Connection m_backdropTouch, m_closeLink;
    bool m_hiding = false;
};

}  // namespace game
