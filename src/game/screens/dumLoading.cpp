#include "game/screens/dumLoading.h"

#include "game/screens/Screens.h"

namespace game {

dumLoading::dumLoading() : ScreenBase(0, "dumLoading") {}

void dumLoading::Start() {
    ScreenBase::Start();
    ready = true;
}

}  // namespace game
