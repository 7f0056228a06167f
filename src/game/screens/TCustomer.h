#pragma once

#include "runtime/display/Container.h"

#include <memory>

namespace game {

class cTextField;

// The drop game's customer panel: the coins the customer pays for the cup, as "$ " and the
// value. It waits left of the stage (x -250) until the game slides it in.
class TCustomer : public rt::Container {
public:
    static std::shared_ptr<TCustomer> create(int value);
    int value = 0;
    std::shared_ptr<cTextField> valueText;

protected:
    TCustomer() = default;
    void onDispose() override;
};

}  // namespace game
