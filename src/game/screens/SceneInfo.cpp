/*
 * Copies the root's Info children into rows in document order, so a lookup is a plain index and
 * moving a row in the XML changes which scene it describes.
 */
#include "game/screens/SceneInfo.h"

#include "runtime/xml/XmlDocument.h"

#include "runtime/core/Numbers.h"

namespace game {

SceneInfo::SceneInfo(const rt::XmlDocument& doc) {
    for (const rt::XmlElement& n : doc.root().children("Info")) {
        Row r;
        r.Scene = n.childText("Scene");
        r.Item_Drop = n.childText("Item_Drop");
        r.Unlock_Star = rt::numbers::contentInt(n.childText("Unlock_Star"), n.source(), "Unlock_Star");
        r.Player_Level = rt::numbers::contentInt(n.childText("Player_Level"), n.source(), "Player_Level");
        r.Gem_Unlock = rt::numbers::contentInt(n.childText("Gem_Unlock"), n.source(), "Gem_Unlock");
        m_rows.push_back(std::move(r));
    }
}

const SceneInfo::Row& SceneInfo::row(int scene) const {
    static const Row kNone;
    // Ids below zero or past the end share one static blank row, so the returned reference stays
    // valid.
    if (scene < 0 || static_cast<std::size_t>(scene) >= m_rows.size()) return kNone;
    return m_rows[static_cast<std::size_t>(scene)];
}

}  // namespace game
