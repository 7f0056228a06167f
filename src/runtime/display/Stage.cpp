#include "runtime/display/Stage.h"

namespace rt {
namespace {

void collectFrameListeners(DisplayObject* o, std::vector<DisplayObjectPtr>& out) {
    if (o->disposed()) return;
    if (o->hasEventListener(EventType::EnterFrame)) out.push_back(o->self());
    if (auto* c = dynamic_cast<Container*>(o))
        for (const auto& child : c->children()) collectFrameListeners(child.get(), out);
}

}  // namespace

StagePtr Stage::create(float width, float height) { return StagePtr(new Stage(width, height)); }

void Stage::advanceTime(double seconds) {
    std::vector<DisplayObjectPtr> listeners;
    collectFrameListeners(this, listeners);
    for (const auto& o : listeners) {
        if (!o || o->disposed() || o->stage() != this) continue;
        EnterFrameEvent e(seconds);
        o->dispatchEvent(e);
    }
}

void Stage::renderFrame(Painter& painter) {
    RenderState root;
    draw(painter, root);
}

DisplayObject* Stage::hitTest(Point local) {
    if (!interactive()) return nullptr;
    if (DisplayObject* hit = Container::hitTest(local)) return hit;
    if (local.x >= 0 && local.y >= 0 && local.x < m_width && local.y < m_height) return this;
    return nullptr;
}

Rect Stage::getBounds(const DisplayObject* targetSpace) const {
    return transformRect({0, 0, m_width, m_height}, targetSpace);
}

}  // namespace rt
