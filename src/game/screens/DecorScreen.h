#pragma once

#include "game/base/ScreenBase.h"

#include <memory>

namespace rt {
class XmlDocument;
}

namespace game {

// Stands in until its own work lands: it loads its files, builds its layout and is ready.
class DecorScreen : public ScreenBase {
public:
    static constexpr ScreenId kId = ScreenId::DECORSCREEN_ID;
    static constexpr std::string_view kClassName = "DecorScreen";
    DecorScreen() : ScreenBase(kId, kClassName) {}
    void initialize(bool buildInterface = true) override;

    // Content tables the loading screen hands over before any screen runs.
    std::shared_ptr<const rt::XmlDocument> decorXML, collectionXML, craftXML, decorPosXML;

    // One second on the local or the server clock (their one-second timers call them).
    void updateLocalTime();
    void updateServerTime();
};

}  // namespace game
