#pragma once

#include "game/hiddenobject/HOLayout.h"
#include "game/hiddenobject/HOScene.h"

#include <string>
#include <vector>

namespace game::test {

// A small pack in the shape of the shipped ones: a shadow with no item, a shadow before its
// item, a key of three instances, an overlay and a blocker with items under them, ten coins,
// three logos, a small pin and sixteen single items.
struct HOFixturePack {
    std::vector<HOLayer> layers;
    std::vector<HOScene::Size> sizes;

    void add(const std::string& name, int x, int y, float w = 40, float h = 40) {
        layers.push_back(HOLayout::layerOf(name, x, y));
        sizes.push_back({w, h});
    }

    // The layout XML of the same layers (for the engine's reader).
    std::string xml() const {
        std::string s = "<xml>";
        for (const HOLayer& l : layers)
            s += "<item name=\"" + l.name + "\" locX=\"" + std::to_string(l.locX) + "\" locY=\"" +
                 std::to_string(l.locY) + "\"/>";
        return s + "</xml>";
    }

    static HOFixturePack make() {
        HOFixturePack p;
        p.add("lighting,shade", 200, 0, 300, 200);
        p.add("cup,sh", 598, 100);
        p.add("cup,nm", 600, 100);
        p.add("key_1,nm,mul", 250, 300);
        p.add("key_2,nm,mul", 700, 320);
        p.add("key_3,nm,mul", 900, 500);
        p.add("vase,nm", 300, 200, 80, 60);  // centre (340, 230)
        p.add("lamp,nm", 520, 410);          // under the blocker's left half
        p.add("jar,nm", 640, 410);           // under its right half
        p.add("table,bg", 500, 400, 200, 100);
        p.add("book,nm", 920, 300);  // under the overlay
        p.add("curtain,bg2", 900, 0, 100, 600);
        p.add("pin,nm", 680, 40, 20, 30);  // centre (690, 55): narrow
        for (int i = 1; i <= 10; ++i) p.add("coin_" + std::to_string(i) + ",nm,coin", 200 + 70 * i, 560, 30, 30);
        for (int i = 1; i <= 3; ++i) p.add("quillfenlogo_" + std::to_string(i) + ",nm,logo", 220 + 200 * i, 20, 50, 50);
        for (int i = 0; i < 16; ++i) p.add("item" + std::to_string(i) + ",nm", 210 + 50 * i, 150 + 20 * i);
        return p;
    }
};

}  // namespace game::test
