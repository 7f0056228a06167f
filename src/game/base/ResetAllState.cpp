/*
 * Clears the game's static state class by class, in one fixed sequence. The engine and the window
 * classes follow the screens, and the service object goes after them; the remaining classes come
 * behind it. State added later that points into the service object belongs before its reset.
 */
#include "game/base/ResetAllState.h"

#include "game/Achievement.h"
#include "game/ButtonID.h"
#include "game/DebugProfiles.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/base/LoadingHandOver.h"
#include "game/base/Screens.h"
#include "game/base/TSettings.h"
#include "game/base/cButton.h"
#include "game/base/gameEngine.h"
#include "game/base/sound/SoundLib.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/PromptWindows.h"
#include "game/managers/SaveStores.h"
#include "game/managers/WindowClass.h"
#include "game/utilities/WrapperClass.h"

namespace game {

void resetAllState() {
    // The screens and windows first: they may still point into the service object.
    Screens::reset();
    LoadingHandOver::reset();
    gameEngine::reset();
    WindowClass::resetAll();
    Global::reset();
    SaveStores::reset();
    TSettings::reset();
    LanguageClass::reset();
    ButtonID::reset();
    SoundLib::reset();
    TGlobalClass::reset();
    TSaveData::reset();
    TPlayerData::reset();
    Achievement::reset();
    DebugProfiles::reset();
    WrapperClass::reset();
    CooldownManager::reset();
    // Cleared on its own, next to the class's reset.
    CooldownManager::server.clear();
    // Empty hooks and an empty lookup drop callables that could still refer to objects already
    // reset above.
    cButton::setShellHooks({});
    PromptWindows::setLookup({});
}

}  // namespace game
