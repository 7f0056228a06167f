#include "game/utilities/WrapperClass.h"

namespace game {

void WrapperClass::Initialize() { s_initialized = true; }

void WrapperClass::reset() {
    Publisher.clear();
    testingMode = debugMode = false;
    s_initialized = false;
}

}  // namespace game
