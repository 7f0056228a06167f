/*
 * Renders the stage into a bitmap, saves it as a JPEG through a temporary file and schedules the
 * call that restores the controls. takeScreenShot() runs the whole chain and keeps the picture in
 * bmData even when writing fails, while lastFile tells whether a file exists. documentsFolder must
 * be set before the first picture, since the gallery path is built from it.
 */
#include "game/utilities/ScreenShot.h"

#include "runtime/app/App.h"
#include "runtime/core/Log.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/display/Stage.h"
#include "runtime/platform/Viewport.h"
#include "runtime/render/Renderer.h"
#include "runtime/tween/TweenEngine.h"

#include <system_error>
#include <utility>

namespace game {
namespace {
std::function<void()>& uiBack() {
    static std::function<void()> f;
    return f;
}
}  // namespace

std::function<void()> ScreenShot::setUiBack(std::function<void()> f) { return std::exchange(uiBack(), std::move(f)); }

bool ScreenShot::createFolder() {
    galleryFolder = documentsFolder / "gallery";
    std::error_code ec;
    std::filesystem::create_directories(galleryFolder, ec);
    if (ec) {
        rt::Log::warning("the gallery folder " + galleryFolder.string() + " could not be made: " + ec.message());
        return false;
    }
    return true;
}

rt::Bitmap ScreenShot::takeSnapshot() const {
    rt::Viewport viewport;
    if (rt::App* app = rt::App::find()) viewport = app->viewport();
    rt::Bitmap white;
    white.width = viewport.windowWidth > 0 ? viewport.windowWidth : 1024;
    white.height = viewport.windowHeight > 0 ? viewport.windowHeight : 600;
    // The cast comes first so the product is computed in size_t: 1024 x 600 takes 2,457,600 bytes,
    // each 255, which is opaque white.
    white.rgba.assign(static_cast<std::size_t>(white.width) * white.height * 4, 255);

    rt::Renderer* renderer = rt::Renderer::find();
    rt::DisplaySystem* display = rt::DisplaySystem::find();
    if (!renderer || !display) return white;
    // Reading first draws any frame still pending, so ours is the one read back.
    (void)renderer->readStage();
    rt::Stage& stage = display->stage();
    renderer->renderFrame([&stage](rt::Painter& p) { stage.renderFrame(p); }, viewport, 0xFFFFFF);
    rt::Bitmap picture = renderer->readWindow(viewport);
    // A read-back of another size counts as failed, so callers get a bitmap of the expected
    // dimensions either way.
    if (picture.width != white.width || picture.height != white.height) return white;
    return picture;
}

bool ScreenShot::takeScreenShot(int n) {
    auto picture = std::make_shared<rt::Bitmap>(takeSnapshot());
    bmData = picture;
    if (galleryFolder.empty()) createFolder();

    // Written beside its place and renamed in: a failed write never leaves a broken picture.
    const std::filesystem::path target = file(n);
    std::filesystem::path part = target;
    part += ".part";
    std::error_code ec;
    bool ok = picture->saveJpg(part, kQuality);
    if (ok) {
        std::filesystem::rename(part, target, ec);
        ok = !ec;
    }
    lastFile = ok ? target : std::filesystem::path();
    if (!ok) {
        // The error_code overload does not throw, even when no part file was created.
        std::filesystem::remove(part, ec);
        rt::Log::warning("the screenshot " + target.string() + " was not saved");
    }

    if (auto* engine = rt::TweenEngine::find()) {
        engine->delayedCall(kUiBackDelay, [] {
            // The hook is looked up when the delay ends, so one replaced or cleared in the
            // meantime is respected.
            if (uiBack()) uiBack()();
        });
    }
    return ok;
}

}  // namespace game
