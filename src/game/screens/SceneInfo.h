#pragma once

#include <string>
#include <vector>

namespace rt {
class XmlDocument;
}

namespace game {

// The rows of data/SceneInfo.xml, one per scene id, read by position. Numbers are kept as
// the file's text turns into ints (a missing or broken value reads 0).
class SceneInfo {
public:
    struct Row {
        std::string Scene;
        std::string Item_Drop;
        int Unlock_Star = 0;
        int Player_Level = 0;
        int Gem_Unlock = 0;
    };

    SceneInfo() = default;
    explicit SceneInfo(const rt::XmlDocument& doc);

    std::size_t size() const { return m_rows.size(); }
    // The row of a scene id; an empty row for an id the file does not hold.
    const Row& row(int scene) const;

private:
    std::vector<Row> m_rows;
};

}  // namespace game
