/*
 * Connects the decor screen to two callers: ScreenShot gets a callback that tweens the screen's UI
 * in, and the Tables step of LoadingHandOver puts four XML tables from the asset store into the
 * screen's fields.
 */
#include "game/base/LoadingHandOver.h"
#include "game/base/Screens.h"
#include "game/screens/DecorScreen.h"
#include "game/utilities/ScreenShot.h"
#include "runtime/assets/AssetStore.h"

namespace game {

void DecorScreen::registerHandOver() {
    ScreenShot::setUiBack([] {
        // Nothing is tweened when byId yields no decor screen.
        if (auto* decor = static_cast<DecorScreen*>(Screens::getInstance().byId(ScreenId::DECORSCREEN_ID)))
            decor->tweenUIin();
    });
    LoadingHandOver::add(LoadingHandOver::Step::Tables, kClassName, [](const LoadingHandOver::Context& c) {
        auto& screen = Screens::getInstance().get<DecorScreen>();
        screen.decorXML = c.store.getXml("Vallor_Decor");
        screen.collectionXML = c.store.getXml("Item_Collection");
        screen.craftXML = c.store.getXml("Item_Craft");
        screen.decorPosXML = c.store.getXml("DecorPos");
        return true;
    });
}

}  // namespace game
