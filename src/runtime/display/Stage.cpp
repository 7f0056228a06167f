/*
 * Roots the display tree and sends the per-frame event to the objects listed as listening. The
 * list holds plain pointers in tree order; additions and reorderings only mark it dirty, and
 * advanceTime() sorts it once before sending. An object's m_frameListed flag mirrors its presence
 * in the list, so both must change together.
 */
#include "runtime/display/Stage.h"

#include <algorithm>

namespace rt {
namespace {

// Child indices from the stage down to `o`: sorting by them gives tree order, parents first.
std::vector<int> treePath(const DisplayObject* o) {
    std::vector<int> path;
    for (; o->parent(); o = o->parent()) path.push_back(o->parent()->getChildIndex(o));
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

StagePtr Stage::create(float width, float height) { return StagePtr(new Stage(width, height)); }

// The stage is on itself, so its own frame listeners pass the m_stage check in advanceTime().
Stage::Stage(float width, float height) : m_width(width), m_height(height) { m_stage = this; }

Stage::~Stage() {
    // Children may outlive the stage: they must not point at it.
    for (const auto& c : children()) Container::rehome(c.get(), nullptr);
    m_frameListeners.clear();
    m_frameListed = false;
    // The base destructors still run after this one, when the stage's own members are gone.
    m_stage = nullptr;
}

void Stage::listFrameListener(DisplayObject* o) {
    // The flag keeps an object from being listed, and so called, twice.
    if (o->m_frameListed) return;
    o->m_frameListed = true;
    m_frameListeners.push_back(o);
    m_frameOrderDirty = true;
}

void Stage::unlistFrameListener(DisplayObject* o) {
    if (!o->m_frameListed) return;
    o->m_frameListed = false;
    m_frameListeners.erase(std::remove(m_frameListeners.begin(), m_frameListeners.end(), o), m_frameListeners.end());
}

void Stage::sortFrameListeners() {
    m_frameOrderDirty = false;
    std::vector<std::pair<std::vector<int>, DisplayObject*>> keyed;
    keyed.reserve(m_frameListeners.size());
    for (DisplayObject* o : m_frameListeners) keyed.emplace_back(treePath(o), o);
    // Paths compare index by index, and a prefix sorts first: {0} comes before {0, 2}, which comes
    // before {1}. That puts parents ahead of their children.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) m_frameListeners[i] = keyed[i].second;
}

void Stage::advanceTime(double seconds) {
    if (m_frameOrderDirty) sortFrameListeners();
    // A snapshot that owns its objects: a listener may remove or release others, or change
    // m_frameListeners, while events go out. Objects listed during the loop wait for the next
    // frame.
    std::vector<DisplayObjectPtr> listeners;
    listeners.reserve(m_frameListeners.size());
    for (DisplayObject* o : m_frameListeners)
        if (!o->disposed()) listeners.push_back(o->self());
    for (const auto& o : listeners) {
        // Checked again at each turn, because an earlier listener may have disposed this object or
        // taken it off the stage.
        if (!o || o->disposed() || o->m_stage != this) continue;
        EnterFrameEvent e(seconds);
        o->dispatchEvent(e);
    }
    // Listeners removed since they were listed: drop their objects until they listen again.
    for (std::size_t i = m_frameListeners.size(); i-- > 0;) {
        // Walking backwards, an erase shifts only entries already looked at.
        DisplayObject* o = m_frameListeners[i];
        if (o->disposed() || !o->hasEventListener(EventType::EnterFrame)) {
            o->m_frameListed = false;
            m_frameListeners.erase(m_frameListeners.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void Stage::renderFrame(Painter& painter) {
    RenderState root;
    draw(painter, root);
}

DisplayObject* Stage::hitTest(Point local) {
    if (!interactive()) return nullptr;
    if (DisplayObject* hit = Container::hitTest(local)) return hit;
    // The far edges are outside: on a 1024 wide stage x = 1024 hits nothing.
    if (local.x >= 0 && local.y >= 0 && local.x < m_width && local.y < m_height) return this;
    return nullptr;
}

Rect Stage::getBounds(const DisplayObject* targetSpace) const {
    return transformRect({0, 0, m_width, m_height}, targetSpace);
}

}  // namespace rt
