/*
 * Builds label and switch rows from pooled objects and carries out the music, sound and
 * full-screen switches. A window passes in its container, keeps the button addSwitch returns, and
 * on a press hands the result of a flip method to setFace to redraw it. The mute flags are read
 * from Global and copied to the save state, while the full-screen flag is read from the save state
 * itself and pushed to the app.
 */
#include "game/windows/AllScreen/SwitchRows.h"

#include "game/LanguageClass.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/LoanShark.h"
#include "runtime/app/App.h"
#include "runtime/display/Image.h"
#include "runtime/render/TextureAtlas.h"

namespace game::windows::AllScreen {

SwitchFace SwitchRows::smallFace() {
    return {LanguageClass::Loc("ON"), LanguageClass::Loc("OFF"), "green_button_small", "purple_button_small"};
}

// A row label, one line at most: the content's longer captions shrink rather than wrap.
void SwitchRows::addLabel(WindowManager& wm, rt::Container& c, const std::string& text, float y, bool visible) {
    auto t = wm.textPool->borrowObject();
    c.addChild(t);
    t->setBoxSize(200, 50);
    t->setFontName("brady");
    t->setFontSize(40);
    t->setWordWrap(false);
    t->setAutoScale(true);
    // Half of the 200 by 50 box, so the position below is the label's centre and the box spans x
    // 300 to 500.
    t->setPivot(100, 25);
    t->setText(text);
    t->setPosition(400, y);
    t->setTouchable(false);
    t->setVisible(visible);
}

std::shared_ptr<cButton> SwitchRows::addSwitch(LoanShark<cButton>& pool, rt::Container& c, const std::string& id,
                                               float y, bool on, bool visible, const SwitchFace& face) {
    auto b = pool.borrowObject();
    c.addChild(b);
    b->idx = id;
    // Sizes the background to its present texture first, so setFace has a fitting size to centre
    // on even when it finds no new texture.
    b->mBackground->readjustSize();
    setFace(b, on, face);
    b->setPosition(600, y);
    b->setVisible(visible);
    return b;
}

// Refitted to the new texture and centred again.
void SwitchRows::setFace(const std::shared_ptr<cButton>& b, bool on, const SwitchFace& face) {
    if (!b) return;
    b->setText(on ? face.onText : face.offText);
    auto* g = Global::find();
    const auto* atlas = g && g->windowManager ? g->windowManager->windowAtlas.get() : nullptr;
    // Without an atlas or the named texture the caption still changes and the button keeps its old
    // picture.
    if (atlas)
        if (auto t = atlas->getTexture(on ? face.onTexture : face.offTexture)) b->setTexture(t, true);
    // Comes after the texture change because the two faces may differ in size, and a pivot from
    // the old size would shift the button.
    b->setPivot(b->mBackground->width() / 2, b->mBackground->height() / 2);
}

bool SwitchRows::musicOn() {
    auto* g = Global::find();
    // Global stores the reverse, mute, so the flag is negated; without a Global the switch shows
    // on.
    return !(g && g->MuteMusic());
}

bool SwitchRows::soundOn() {
    auto* g = Global::find();
    return !(g && g->MuteSound());
}

bool SwitchRows::fullScreenOn() { return TSaveData::state().fullScreen; }

bool SwitchRows::flipMusic() {
    auto* g = Global::find();
    if (!g) return musicOn();
    g->setMuteMusic(!g->MuteMusic());
    // Read back from Global rather than worked out again, so the saved copy matches the value in
    // force.
    TSaveData::state().muteMusic = g->MuteMusic();
    TSaveData::save();
    return musicOn();
}

bool SwitchRows::flipSound() {
    auto* g = Global::find();
    if (!g) return soundOn();
    g->setMuteSound(!g->MuteSound());
    TSaveData::state().muteSound = g->MuteSound();
    TSaveData::save();
    return soundOn();
}

bool SwitchRows::flipFullScreen() {
    auto& s = TSaveData::state();
    s.fullScreen = !s.fullScreen;
    if (auto* app = rt::App::find()) app->setFullScreen(s.fullScreen);
    TSaveData::save();
    return s.fullScreen;
}

}  // namespace game::windows::AllScreen
