#include "game/utilities/WrapperClass.h"

#include "runtime/services/AdConnector.h"
#include "runtime/services/Services.h"

namespace game {

void WrapperClass::Initialize() { s_initialized = true; }

void WrapperClass::ShowMoreGames() {
    if (Publisher == "NONE") return;
    if (auto* services = rt::services::Services::find()) services->ads().showMoreGames();
}

void WrapperClass::reset() {
    Publisher.clear();
    testingMode = debugMode = false;
    s_initialized = false;
}

}  // namespace game
