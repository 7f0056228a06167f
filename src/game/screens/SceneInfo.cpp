#include "game/screens/SceneInfo.h"

#include "runtime/xml/XmlDocument.h"

#include <cstdlib>

namespace game {

SceneInfo::SceneInfo(const rt::XmlDocument& doc) {
    for (const rt::XmlElement& n : doc.root().children("Info")) {
        Row r;
        r.Scene = n.childText("Scene");
        r.Item_Drop = n.childText("Item_Drop");
        r.Unlock_Star = std::atoi(n.childText("Unlock_Star").c_str());
        r.Player_Level = std::atoi(n.childText("Player_Level").c_str());
        r.Gem_Unlock = std::atoi(n.childText("Gem_Unlock").c_str());
        m_rows.push_back(std::move(r));
    }
}

const SceneInfo::Row& SceneInfo::row(int scene) const {
    static const Row kNone;
    if (scene < 0 || static_cast<std::size_t>(scene) >= m_rows.size()) return kNone;
    return m_rows[static_cast<std::size_t>(scene)];
}

}  // namespace game
