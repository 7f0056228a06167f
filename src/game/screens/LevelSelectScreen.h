#pragma once

#include "game/base/ScreenBase.h"

#include <memory>

namespace game {

class cTextField;

// Stands in until its own work lands: it loads its files, builds its layout and shows its
// name; Back or Escape leads to the main menu.
class LevelSelectScreen : public ScreenBase {
public:
    static constexpr ScreenId kId = ScreenId::LEVELSCREEN_ID;
    static constexpr std::string_view kClassName = "LevelSelectScreen";
    LevelSelectScreen() : ScreenBase(kId, kClassName) {}
    void initialize(bool buildInterface = true) override;
    void OnKeyDown(int keyCode) override;

private:
    struct Visit : ScreenBase::Visit {
        std::shared_ptr<cTextField> nameText;
    };
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override { return std::make_shared<Visit>(); }
};

}  // namespace game
