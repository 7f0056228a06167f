/*
 * Adds the loading step that takes the window atlas from the asset store, gives it to the window
 * manager and then has it build its pools and dimming quad.
 */
#include "game/base/Global.h"
#include "game/base/LoadingHandOver.h"
#include "game/managers/WindowManager.h"
#include "runtime/app/App.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"

namespace game {

void WindowManager::registerHandOver() {
    LoadingHandOver::add(LoadingHandOver::Step::WindowManager, "WindowManager", [](const LoadingHandOver::Context& c) {
        rt::TextureAtlasPtr window = c.store.getTextureAtlas("window");
        if (!window) {
            // Every window and button is cut from it: a menu without buttons is no game.
            if (auto* app = rt::App::find())
                app->fail("the window atlas (graphic/.../window.png and window.xml) is missing");
            else
                rt::Log::error("the window atlas is missing");
        }
        Global* g = Global::find();
        if (g && g->windowManager) {
            // The atlas has to be in place before initWindow, which runs once and sets up what
            // draws on it.
            g->windowManager->windowAtlas = window;
            g->windowManager->initWindow();
        }
        return true;
    });
}

}  // namespace game
