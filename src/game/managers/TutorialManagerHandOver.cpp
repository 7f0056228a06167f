/*
 * Registers the loading step that gives the tutorial manager its "window" texture atlas and then
 * starts it up.
 */
#include "game/base/Global.h"
#include "game/base/LoadingHandOver.h"
#include "game/managers/TutorialManager.h"
#include "runtime/assets/AssetStore.h"

namespace game {

// The dialogue table comes later, with the platform variant's files.
void TutorialManager::registerHandOver() {
    LoadingHandOver::add(LoadingHandOver::Step::TutorialManager, "TutorialManager",
                         [](const LoadingHandOver::Context& c) {
                             Global* g = Global::find();
                             // With no Global or no tutorial manager there is nothing to do, and
                             // the step still reports true.
                             if (g && g->tutorialManager) {
                                 g->tutorialManager->atlas = c.store.getTextureAtlas("window");
                                 g->tutorialManager->init();
                             }
                             return true;
                         });
}

}  // namespace game
