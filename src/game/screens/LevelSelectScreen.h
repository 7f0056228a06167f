#pragma once

#include "game/base/ScreenBase.h"

#include <memory>

namespace game {

class cTextField;

// Stands in until its own work lands: it loads its files, builds its layout and shows its
// name; Back or Escape leads to the main menu.
class LevelSelectScreen : public ScreenBase {
public:
    LevelSelectScreen();
    void Start() override;
    void initialize(bool buildInterface = true) override;
    void OnKeyDown(int keyCode) override;
    void Kill() override;

    std::shared_ptr<cTextField> nameText;
};

}  // namespace game
