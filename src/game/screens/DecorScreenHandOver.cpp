#include "game/base/LoadingHandOver.h"
#include "game/base/Screens.h"
#include "game/screens/DecorScreen.h"
#include "runtime/assets/AssetStore.h"

namespace game {

void DecorScreen::registerHandOver() {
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
