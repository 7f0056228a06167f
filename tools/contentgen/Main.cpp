// contentgen: writes the generated part of the game's content.
//   contentgen --data DIR --branding DIR    generate into DIR (atlases, pictures, fonts, sounds,
//                                           skeletons) and the splash pictures into the branding folder
//   contentgen --data DIR --preview FILE    draw a contact sheet of what DIR holds (no generation)
//   contentgen --data DIR --scene-shots OUT [--scene N]
//                                           compose hidden-object scenes of DIR into screenshots
//   --seed N                                seed of the scattered scene layouts (default 1)
//   contentgen --data DIR --shots DIR       draw the title screen, level map and achievements
//                                           screen from their layouts as DIR/<Class>.png
// Output is deterministic: the same sources give the same bytes.
#include "AchievementArt.h"
#include "BitmapFont.h"
#include "Canvas.h"
#include "Characters.h"
#include "Emoji.h"
#include "FontRegistry.h"
#include "HoScreenArt.h"
#include "HoneyArt.h"
#include "HubArt.h"
#include "ItemArt.h"
#include "LayoutShots.h"
#include "MapArt.h"
#include "Match3Art.h"
#include "MenuArt.h"
#include "Output.h"
#include "ParticleArt.h"
#include "Pictures.h"
#include "PlumberArt.h"
#include "Preview.h"
#include "Scenes.h"
#include "Sounds.h"
#include "WheelArt.h"
#include "WindowArt.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Args {
    std::filesystem::path data, branding, preview, shots, sceneShots;
    std::uint64_t seed = 1;
    int shotScene = -1;
};

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (k == "--data")
            a.data = v;
        else if (k == "--branding")
            a.branding = v;
        else if (k == "--preview")
            a.preview = v;
        else if (k == "--shots")
            a.shots = v;
        else if (k == "--scene-shots")
            a.sceneShots = v;
        else if (k == "--seed")
            a.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (k == "--scene")
            a.shotScene = std::atoi(v.c_str());
        else
            return false;
    }
    return !a.data.empty() && (!a.branding.empty() || !a.preview.empty() || !a.shots.empty() || !a.sceneShots.empty());
}

bool generate(const Args& a, const contentgen::FontRegistry& fonts) {
    using namespace contentgen;
    bool ok = true;
    struct Size {
        const char* folder;
        double scale;
        int atlasWidth;
    };
    for (const Size s : {Size{"hd", 1.0, 1024}, Size{"sd", 0.8, 1024}}) {
        const auto dir = a.data / "graphic" / s.folder;
        ok = buildWindowAtlas(fonts).write(dir, s.scale, s.atlasWidth) && ok;
        ok = writeGate(dir, s.scale) && ok;
        ok = writeShimmer(dir, s.scale) && ok;
        ok = writeLogo(dir, s.scale, fonts) && ok;
        ok = writeLetter(dir, s.scale) && ok;
        ok = writeCharacters(dir / "conversation", s.scale) && ok;
        ok = writeHoScreenArt(dir, s.scale, a.data) && ok;
        ok = writeHoneyArt(dir, s.scale) && ok;
        ok = writeMatch3Art(dir, s.scale) && ok;
        ok = writeMainMenuArt(dir, s.scale, fonts) && ok;
        ok = writeLevelMapArt(dir, s.scale, fonts) && ok;
        ok = writeAchievementArt(dir, s.scale, fonts) && ok;
        ok = writeMenuParticles(dir, s.scale) && ok;
        ok = writePlumberArt(dir, s.scale) && ok;
        ok = writeHubArt(dir, s.scale, fonts) && ok;
        ok = writeWheelArt(dir, s.scale, fonts) && ok;
    }
    ok = writeScenes(a.data, a.seed) && ok;
    ok = writeBranding(a.branding, fonts) && ok;
    ok = writeBitmapFonts(a.data, fonts) && ok;
    ok = writeSounds(a.data / "sounds") && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: contentgen --data DIR (--branding DIR | --preview FILE | --shots DIR | --scene-shots DIR "
                     "[--scene N]) [--seed N]\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "contentgen: TTF_Init failed: %s\n", TTF_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    contentgen::FontRegistry fonts;
    std::string error;
    bool ok = fonts.load(args.data, error);
    if (!ok) contentgen::Output::fail(error);
    if (ok && !args.branding.empty()) ok = contentgen::Emoji::load(contentgen::allEmojiSequences());
    if (ok && !args.branding.empty()) ok = generate(args, fonts);
    if (ok && !args.preview.empty()) ok = contentgen::writePreview(args.data, fonts, args.preview);
    if (ok && !args.sceneShots.empty()) {
        // One scene per pack letter, or the three packs of the scene asked for.
        std::vector<std::pair<int, char>> shots = {{0, 'A'}, {3, 'B'}, {10, 'C'}};
        if (args.shotScene >= 0 && args.shotScene < 15)
            shots = {{args.shotScene, 'A'}, {args.shotScene, 'B'}, {args.shotScene, 'C'}};
        ok = contentgen::writeSceneShots(args.data, args.sceneShots, shots);
    }
    if (ok && !args.shots.empty()) ok = contentgen::writeLayoutShots(args.data, fonts, args.shots);
    contentgen::TextPainter::closeAll();
    IMG_Quit();
    TTF_Quit();
    if (ok) std::printf("contentgen: wrote %zu files\n", contentgen::Output::written().size());
    return ok ? 0 : 1;
}
