// The hidden-object screen's files for its result window: the drop pictures and the star emitter.
#include "game/screens/HiddenObjectScreen.h"

#include "game/base/Global.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"

#include <filesystem>

namespace game {

void HiddenObjectScreen::queueResultAssets(rt::AssetStore& store) {
    Global& g = Global::getInstance();
    for (const std::string& file :
         {g.graphicsPath + "items" + g.pngExtension, g.graphicsPath + "items.xml",
          g.graphicsPath + "particle/star_ps.xml", g.graphicsPath + "particle/star_ps_tex" + g.pngExtension}) {
        const std::filesystem::path path = g.contentPath(file);
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            store.enqueue(path);
        else
            rt::Log::warning("HiddenObjectScreen: no file " + file);
    }
}

}  // namespace game
