/*
 * Freezes and resumes a play's tweens, opens its pause window and flips the sound and music
 * switches. A player's request passes pauseWindowMayOpen, then pauseGame, then showPauseWindow, so
 * whatever the window animates is made after the freeze and keeps running. The token pauseGame
 * stores is what resumeGame hands back to the engine.
 */
#include "game/screens/PlayScreen.h"

#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/base/cButton.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowClass.h"
#include "game/managers/WindowManager.h"
#include "runtime/input/InputEvent.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

void PlayScreen::pauseGame() {
    // A second pauseAll would replace the token that resumeGame needs for the first freeze, so a
    // repeated call stops here.
    if (paused) return;
    paused = true;
    if (auto* e = rt::TweenEngine::find()) m_pauseToken = e->pauseAll();
}

void PlayScreen::resumeGame() {
    if (!paused) return;
    paused = false;
    if (auto* e = rt::TweenEngine::find()) e->resumeAll(m_pauseToken);
}

bool PlayScreen::pauseWindowMayOpen() const {
    Global* g = Global::find();
    if (!ready || !g || !g->windowManager || !g->windowManager->initialised() || !pauseWindow()) return false;
    // An open window blocks a second one; an empty name means that none is open.
    if (!g->windowManager->currentActiveWindow().empty()) return false;
    return !(g->tutorialManager && g->tutorialManager->waitingForPlayer());
}

void PlayScreen::showPauseWindow() {
    Global* g = Global::find();
    const WindowClass* w = pauseWindow();
    if (w && g && g->windowManager && g->windowManager->initialised()) g->windowManager->showWindow(*w);
}

void PlayScreen::pauseFromPlayer() {
    if (!pauseWindowMayOpen()) return;
    pauseGame();
    showPauseWindow();
}

void PlayScreen::OnKeyDown(int keyCode) {
    if (keyCode == rt::Key::Back || keyCode == rt::Key::Escape) pauseFromPlayer();
}

void PlayScreen::toggleSound() {
    Global& g = Global::getInstance();
    g.setMuteSound(!g.MuteSound());
    // The settings copy is taken after the flip, so the new value is what gets saved.
    TSaveData::state().muteSound = g.MuteSound();
    (void)TSaveData::save();
    updateSoundAndMusic();
}

void PlayScreen::toggleMusic() {
    Global& g = Global::getInstance();
    g.setMuteMusic(!g.MuteMusic());
    TSaveData::state().muteMusic = g.MuteMusic();
    (void)TSaveData::save();
    updateSoundAndMusic();
}

void PlayScreen::showSoundAndMusic(const rt::TextureAtlas* atlas, cButton* sound, cButton* music) {
    if (!atlas) return;
    const Global& g = Global::getInstance();
    auto apply = [atlas](cButton* b, const char* name) {
        if (!b) return;
        if (auto t = atlas->getTexture(name)) b->setTexture(t);
    };
    apply(sound, g.MuteSound() ? "sound_off" : "sound_on");
    apply(music, g.MuteMusic() ? "music_off" : "music_on");
}

}  // namespace game
