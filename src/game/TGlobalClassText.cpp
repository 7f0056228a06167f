#include "game/TGlobalClass.h"

#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "runtime/display/Container.h"
#include "runtime/render/Texture.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <cstdint>

namespace game {

// The two text animations: a reward text that floats up, and the level result entrance.

namespace {

// The box of a floating reward text, centred on its point.
constexpr float kRewardTextWidth = 400;
constexpr float kRewardTextHeight = 60;

}  // namespace

const std::shared_ptr<rt::Texture>& TGlobalClass::EMPTY_TEXTURE() { return rt::Texture::empty(); }

void TGlobalClass::tweenRewardText(std::string_view text, double x, double y) {
    Global* g = Global::find();
    if (text.find("money") != std::string_view::npos && g && g->_soundAsset)
        g->_soundAsset->playSFX("coin_found_" + std::to_string(CosmeticRange(1, 2)) + "_V2");

    WindowManager* wm = g ? g->windowManager.get() : nullptr;
    if (!wm || !wm->textPool) return;
    const rt::ContainerPtr& layer = wm->currentActiveWindow().empty() ? g->_gameS : wm->currentActiveWindowContainer();
    if (!layer) return;

    auto field = wm->textPool->borrowObject();
    field->setFontName("bradyedit");
    field->setBoxSize(kRewardTextWidth, kRewardTextHeight);
    field->setText(replacetoIcon(text));
    field->setPosition(-kRewardTextWidth / 2, -kRewardTextHeight / 2);
    field->setTouchable(false);
    // The field flies in a holder of no pool: when the window closes or the screen layer is
    // cleared first, the holder and the field are disposed instead of being handed back twice.
    auto holder = rt::Container::create();
    holder->setTouchable(false);
    holder->setPosition(static_cast<float>(x), static_cast<float>(y));
    holder->addChild(field);
    layer->addChild(holder);

    rt::TweenEngine::current().to(
        holder, 1.2,
        rt::TweenVars().prop("y", static_cast<float>(y) - 50).ease(rt::Ease::expoOut).onComplete([holder, field] {
            field->setVisible(false);
            if (!holder->disposed()) {
                field->removeFromParent();
                field->setTouchable(true);
                // A pool flushed meanwhile (a screen change) refuses it; then it just goes.
                Global* gl = Global::find();
                if (!gl || !gl->windowManager || !gl->windowManager->textPool ||
                    !gl->windowManager->textPool->returnObject(field))
                    field->dispose();
            }
            holder->removeFromParent(true);
        }));
}

namespace {

// A running entrance: a second one on the same field starts from the text the first holds.
struct Entrance {
    std::weak_ptr<rt::TextField> field;
    std::string text;
    std::weak_ptr<rt::Container> holder;
    std::uint64_t id = 0;
};
std::vector<Entrance> s_entrances;
std::uint64_t s_entranceIds = 0;

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

double TGlobalClass::TweenLevelCompleteText(const std::shared_ptr<rt::TextField>& field, double delay) {
    std::erase_if(s_entrances, [](const Entrance& e) { return e.field.expired(); });
    if (!field) return delay + 0.5;

    std::string text = field->text();
    if (auto running = std::find_if(s_entrances.begin(), s_entrances.end(),
                                    [&](const Entrance& e) { return e.field.lock() == field; });
        running != s_entrances.end()) {
        if (text.empty()) text = running->text;
        if (auto h = running->holder.lock()) h->removeFromParent(true);
        s_entrances.erase(running);
    }

    const std::vector<std::string> lines = splitLines(text);
    const int n = static_cast<int>(lines.size());
    const double seconds = 0.25 * n + delay + 0.5;
    rt::Container* parent = field->parent();
    if (!parent || field->disposed()) return seconds;  // nowhere to show the lines: the text stays

    const float size = field->fontSize();
    const int h = static_cast<int>(size + 5 * size / 24);
    const float offset = field->vAlign() == rt::VAlign::Center ? field->boxHeight() / 2 - h * n / 2.0f : 0.0f;
    const float width = field->boxWidth();

    // The lines live in a holder in the field's own space, just above the field.
    auto holder = rt::Container::create();
    holder->setTouchable(false);
    holder->setPosition(field->x(), field->y());
    holder->setPivot(field->pivotX(), field->pivotY());
    holder->setScaleX(field->scaleX());
    holder->setScaleY(field->scaleY());
    holder->setRotation(field->rotation());
    parent->addChildAt(holder, parent->getChildIndex(field.get()) + 1);

    auto& engine = rt::TweenEngine::current();
    for (int i = 0; i < n; ++i) {
        auto line =
            cTextField::create(width, static_cast<float>(h + 5), lines[i], field->fontName(), size, field->color());
        line->setTouchable(false);
        line->setPivot(width / 2, 0);
        line->setX(line->pivotX());
        line->setY(static_cast<float>(i * h) - 50 + offset);
        line->setAlpha(0);
        line->setScaleX(0.3f);
        holder->addChild(line);
        engine.to(line, 0.5,
                  rt::TweenVars()
                      .prop("y", static_cast<float>(i * h) + offset - 2.5f)
                      .prop("scaleX", 1)
                      .prop("alpha", 1)
                      .ease(rt::Ease::backOut)
                      .delay(0.25 * i + delay));
    }
    field->setText("");

    const std::uint64_t id = ++s_entranceIds;
    s_entrances.push_back({field, text, holder, id});
    engine.delayedCall(
        delay + n * 0.5,
        [id] {
            auto it =
                std::find_if(s_entrances.begin(), s_entrances.end(), [id](const Entrance& e) { return e.id == id; });
            if (it == s_entrances.end()) return;
            Entrance e = std::move(*it);
            s_entrances.erase(it);
            auto holderNow = e.holder.lock();
            auto fieldNow = e.field.lock();
            // A holder disposed meanwhile means the window closed: its field may be lent again.
            if (holderNow && !holderNow->disposed() && fieldNow && !fieldNow->disposed()) fieldNow->setText(e.text);
            if (holderNow) holderNow->removeFromParent(true);
        },
        field.get());
    return seconds;
}

}  // namespace game
