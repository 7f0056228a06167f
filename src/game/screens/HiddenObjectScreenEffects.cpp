// The hidden-object screen's part in the engine's particles, the night spot and the scene effects.
#include "game/screens/HiddenObjectScreen.h"

#include "game/base/Global.h"
#include "game/hiddenobject/HOClass.h"
#include "game/hiddenobject/HOEffect.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/display/Image.h"
#include "runtime/particles/ParticleSystem.h"

#include <filesystem>

namespace game {

// Collects the paths in one list and queues only those found on disk. A missing file is logged and
// skipped, so it does not stop the others from being queued.
void HiddenObjectScreen::queueEffectAssets(rt::AssetStore& store) {
    Global& g = Global::getInstance();
    std::vector<std::string> files{g.graphicsPath + "particle/hint_ps_tex" + g.pngExtension,
                                   g.graphicsPath + "particle/hint_ps.xml", "data/graphic/oval.png"};
    const std::string& scene = latarAr[static_cast<std::size_t>(currentSceneIdx)];
    if (scene == "Storage Room" || scene == "Queen Desk" || scene == "Wizard Desk" || scene == "Castle Gate") {
        files.push_back(g.graphicsPath + "particle/api.xml");
        files.push_back(g.graphicsPath + "particle/circle_tex" + g.pngExtension);
    }
    for (const std::string& file : files) {
        const std::filesystem::path path = g.contentPath(file);
        // With an error_code, exists() returns false on a file system failure instead of throwing,
        // so such a path ends in the warning too.
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            store.enqueue(path);
        else
            rt::Log::warning("HiddenObjectScreen: no file " + file);
    }
}

void HiddenObjectScreen::buildEffects() {
    // A mouse pinches the scene with the simulated second finger (Ctrl, Ctrl+Shift).
    if (auto* display = rt::DisplaySystem::find()) display->touch().setSimulateMultitouch(true);
    // The touch simulation above is already on by now, even without a level; disposeEffects turns
    // it off under no condition, so the two stay paired.
    if (!_HOClass) return;
    hoEffect = std::make_unique<HOEffect>(*_HOClass, currentSceneIdx);
    // The light and the particles become children of the zoomed scene so that they pan and scale
    // with it. Either may be null.
    if (rt::Container* scene = _HOClass->zoomContainer.get()) {
        if (hoEffect->light) scene->addChild(hoEffect->light);
        if (hoEffect->particle) scene->addChild(hoEffect->particle);
    }
}

// HOEffect was built from *_HOClass, so onKill runs this before it disposes of _HOClass. A second
// call finds hoEffect null and does no harm.
void HiddenObjectScreen::disposeEffects() {
    if (auto* display = rt::DisplaySystem::find()) display->touch().setSimulateMultitouch(false);
    if (hoEffect) hoEffect->dispose();
    hoEffect.reset();
}

}  // namespace game
