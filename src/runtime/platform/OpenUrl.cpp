/*
 * Opens a link through SDL, refusing an empty one, a missing App or a headless run.
 */
#include "runtime/platform/OpenUrl.h"

#include "runtime/app/App.h"

#include <SDL.h>

namespace rt {

bool openUrl(const std::string& url) {
    if (url.empty()) return false;
    const App* app = App::find();
    if (!app || app->options().headless) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace rt
