#include "game/screens/PlumberScreen.h"

#include "game/screens/Screens.h"

namespace game {

PlumberScreen::PlumberScreen() : PlayScreenStandIn(Screens::PLUMBERSCREEN_ID, "PlumberScreen") {}

}  // namespace game
