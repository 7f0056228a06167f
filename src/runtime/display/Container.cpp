/*
 * Keeps an ordered list of child objects and carries stage membership, touches and drawing down
 * through it. Adding and removing keep three things in step: the list, the child's parent pointer
 * and the stage recorded across its subtree, with events sent around those changes. Listeners run
 * in the middle of these operations and may change the tree, so the code works on held pointers
 * and checks state again afterwards. Touches are tried from the top child down, while drawing runs
 * from the bottom up, starting above whatever opaque children hide completely.
 */
#include "runtime/display/Container.h"

#include "runtime/display/CoverSet.h"
#include "runtime/display/Stage.h"

#include <algorithm>
#include <cassert>

namespace rt {
namespace {

// Lists a parent before its children. The shared pointers keep each object alive even if a
// listener later detaches it.
void collectSubtree(DisplayObject* o, std::vector<DisplayObjectPtr>& out) {
    out.push_back(o->self());
    if (auto* c = dynamic_cast<Container*>(o))
        for (const auto& child : c->children()) collectSubtree(child.get(), out);
}

// Sends a non-bubbling event to every object of a subtree, walking a snapshot.
void broadcast(DisplayObject* top, const char* type) {
    std::vector<DisplayObjectPtr> all;
    collectSubtree(top, all);
    for (const auto& o : all) {
        // Tested at the moment of sending, since an earlier listener in the same walk may have
        // disposed this object or removed its listeners.
        if (!o || o->disposed() || !o->hasEventListener(type)) continue;
        Event e(type);
        o->dispatchEvent(e);
    }
}

}  // namespace

ContainerPtr Container::create() { return ContainerPtr(new Container()); }

// Runs over the whole subtree, because each object stores its own stage pointer. Listeners for
// frame events are registered with the stage itself, so those entries must move along with the
// pointer.
void Container::rehome(DisplayObject* top, Stage* stage) {
    if (top->m_stage != stage) {
        // Must come before the pointer changes, while m_stage still names the stage that holds the
        // entry.
        if (top->m_frameListed && top->m_stage) top->m_stage->unlistFrameListener(top);
        top->m_stage = stage;
        if (stage && top->hasEventListener(EventType::EnterFrame)) stage->listFrameListener(top);
    }
    if (auto* c = dynamic_cast<Container*>(top))
        for (const auto& child : c->m_children) rehome(child.get(), stage);
}

Container::~Container() {
    // Children may be held elsewhere and outlive this container, so their raw parent pointers are
    // cleared.
    for (auto& c : m_children) c->setParent(nullptr);
}

void Container::addChildAt(const DisplayObjectPtr& child, int index) {
    assert(child && "addChild of null");
    if (!child) return;
    assert(!child->isAncestorOf(this) && "a container cannot hold itself or its ancestor");
    if (child->isAncestorOf(this)) return;
    // Adding a present child only reorders it: no stage events are sent, and the index is capped
    // at the last slot because the count does not grow.
    if (child->m_parent == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return;
    }
    // Keeps the object alive while its former parent drops its own reference.
    DisplayObjectPtr hold = child;
    if (child->m_parent) child->m_parent->removeChild(child.get());
    // Clamped only now, since leaving the old parent can run listeners that change this list.
    index = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + index, child);
    child->setParent(this);
    if (Stage* s = stage()) {
        // The stage pointers are set before the event goes out, so listeners already find the
        // subtree attached.
        rehome(child.get(), s);
        s->noteReorder();
        broadcast(child.get(), EventType::AddedToStage);
    }
}

DisplayObjectPtr Container::removeChild(DisplayObject* child, bool dispose) {
    const int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return removeChildAt(i, dispose);
}

DisplayObjectPtr Container::removeChildAt(int index, bool dispose) {
    assert(index >= 0 && index < numChildren());
    if (index < 0 || index >= numChildren()) return nullptr;
    DisplayObjectPtr child = m_children[static_cast<std::size_t>(index)];
    // Sent while the child is still attached, so listeners can still reach its parent and stage.
    if (onStage()) broadcast(child.get(), EventType::RemovedFromStage);
    // A listener may have moved it already.
    if (child->m_parent == this) {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        if (it != m_children.end()) m_children.erase(it);
        child->setParent(nullptr);
        rehome(child.get(), nullptr);
    }
    if (dispose) child->dispose();
    return child;
}

void Container::removeChildren(int begin, int end, bool dispose) {
    if (end < 0 || end >= numChildren()) end = numChildren() - 1;
    begin = std::max(begin, 0);
    // Going downwards keeps the remaining indices valid as items leave. The inner test covers
    // listeners that removed further children.
    for (int i = end; i >= begin; --i)
        if (i < numChildren()) removeChildAt(i, dispose);
}

const DisplayObjectPtr& Container::childAt(int index) const {
    assert(index >= 0 && index < numChildren());
    return m_children[static_cast<std::size_t>(index)];
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

void Container::setChildIndex(DisplayObject* child, int index) {
    const int old = getChildIndex(child);
    assert(old >= 0 && "setChildIndex of an object that is not a child");
    if (old < 0) return;
    DisplayObjectPtr hold = m_children[static_cast<std::size_t>(old)];
    m_children.erase(m_children.begin() + old);
    // The index counts positions in the list without the moved child: moving a from 0 to 2 in [a,
    // b, c] leaves [b, c], and inserting at 2 gives [b, c, a].
    index = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + index, hold);
    if (Stage* s = stage()) s->noteReorder();
}

void Container::swapChildren(DisplayObject* a, DisplayObject* b) {
    const int ia = getChildIndex(a), ib = getChildIndex(b);
    assert(ia >= 0 && ib >= 0);
    if (ia < 0 || ib < 0) return;
    std::swap(m_children[static_cast<std::size_t>(ia)], m_children[static_cast<std::size_t>(ib)]);
    if (Stage* s = stage()) s->noteReorder();
}

DisplayObjectPtr Container::getChildByName(std::string_view name) const {
    for (const auto& c : m_children)
        if (c->name() == name) return c;
    return nullptr;
}

Rect Container::getBounds(const DisplayObject* targetSpace) const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const auto& c : m_children) {
        if (c->disposed()) continue;
        const Rect r = c->getBounds(targetSpace);
        // The first live child seeds the union, as starting from zeros would stretch it to the
        // origin: spans 10..20 and 30..40 must give 10..40, not 0..40.
        if (!any) {
            minX = r.x, minY = r.y, maxX = r.x + r.width, maxY = r.y + r.height;
            any = true;
        } else {
            minX = std::min(minX, r.x);
            minY = std::min(minY, r.y);
            maxX = std::max(maxX, r.x + r.width);
            maxY = std::max(maxY, r.y + r.height);
        }
    }
    if (!any) return transformRect({}, targetSpace);
    return {minX, minY, maxX - minX, maxY - minY};
}

// The clip and the mask can reject a touch before a child is asked; the mask counts by its
// bounding box, not its shape. Children are then tried from the last, which is drawn on top, so
// the first hit wins.
DisplayObject* Container::hitTest(Point local) {
    if (!interactive()) return nullptr;
    if (m_clip && !m_clip->contains(local.x, local.y)) return nullptr;
    if (mask() && !mask()->getBounds(this).contains(local.x, local.y)) return nullptr;
    for (auto i = m_children.size(); i-- > 0;) {
        DisplayObject* child = m_children[i].get();
        if (!child->interactive()) continue;
        Point cl;
        // The child's matrix maps its space to this one, so the inverse takes the point into the
        // child's own coordinates.
        child->transformationMatrix().inverted().apply(local.x, local.y, cl.x, cl.y);
        if (DisplayObject* hit = child->hitTest(cl)) return m_touchGroup ? this : hit;
    }
    // Margins let a container catch touches around its children.
    if ((hitMarginX() > 0 || hitMarginY() > 0) && !m_children.empty() && hitsLocal(local)) return this;
    return nullptr;
}

void Container::render(Painter& painter, const RenderState& state) {
    if (m_clip) {
        Rect box;
        {
            // The clip's box on the current target.
            float xs[4], ys[4];
            // All four corners are needed because the matrix may rotate: a 100 x 50 clip turned by
            // 90 degrees covers a box 50 wide and 100 high.
            state.matrix.apply(m_clip->x, m_clip->y, xs[0], ys[0]);
            state.matrix.apply(m_clip->x + m_clip->width, m_clip->y, xs[1], ys[1]);
            state.matrix.apply(m_clip->x + m_clip->width, m_clip->y + m_clip->height, xs[2], ys[2]);
            state.matrix.apply(m_clip->x, m_clip->y + m_clip->height, xs[3], ys[3]);
            const float minX = std::min({xs[0], xs[1], xs[2], xs[3]}), maxX = std::max({xs[0], xs[1], xs[2], xs[3]});
            const float minY = std::min({ys[0], ys[1], ys[2], ys[3]}), maxY = std::max({ys[0], ys[1], ys[2], ys[3]});
            box = {minX, minY, maxX - minX, maxY - minY};
        }
        if (box.width <= 0 || box.height <= 0) return;
        painter.pushClip(box);
        renderChildren(painter, state);
        painter.popClip();
    } else {
        renderChildren(painter, state);
    }
}

namespace {

// Objects looked at from the top of a container for pictures that hide the whole visible
// area: a few, so a frame where nothing is hidden pays next to nothing.
constexpr int kCoverBudget = 12;

bool shown(const DisplayObject& o) { return !o.disposed() && o.visible() && o.alpha() > 0.0f; }

}  // namespace

// The opaque boxes `child` paints (its own, or its children's when it is a plain container).
void Container::gatherCovers(const DisplayObject& child, const RenderState& state, CoverSet& covers, int& budget) {
    // The budget is shared by reference through the recursion, and an object that is not shown
    // uses up a unit too, which bounds the search however deep the tree is.
    if (--budget < 0 || !shown(child)) return;
    const RenderState s = child.stateUnder(state);
    Rect box;
    if (child.opaqueBox(s, box)) {
        covers.add(box);
        return;
    }
    const auto* c = dynamic_cast<const Container*>(&child);
    // A clip, mask or filter can alter which pixels the children finally paint, so their boxes
    // cannot be counted as covering.
    if (!c || c->m_clip || child.mask() || child.filter()) return;
    for (auto it = c->m_children.rbegin(); it != c->m_children.rend() && budget > 0 && !covers.full(); ++it)
        gatherCovers(**it, s, covers, budget);
}

// Collects opaque boxes from the top child downwards until they hide the visible area, then
// returns the child reached. With five children, if those at 4 and 3 together cover the area, the
// result is 3 and children 0 to 2 are not drawn. A result of 0 draws everything, which is also the
// answer when the area is unknown or the budget runs out. Child 0 is not examined, as nothing lies
// below it to leave out.
std::size_t Container::firstUnhidden(Painter& painter, const RenderState& state) const {
    if (m_children.size() < 2) return 0;
    Rect area;
    float pixel = 1;
    if (!painter.visibleArea(area, pixel) || area.width <= 0 || area.height <= 0) return 0;
    CoverSet covers(pixel);
    int budget = kCoverBudget;
    for (std::size_t i = m_children.size() - 1; i > 0 && budget > 0 && !covers.full(); --i) {
        const std::size_t before = covers.size();
        gatherCovers(*m_children[i], state, covers, budget);
        // The coverage test is repeated only when this child added a box, since otherwise its
        // answer could not have changed.
        if (covers.size() != before && covers.hides(area)) return i;
    }
    return 0;
}

void Container::renderChildren(Painter& painter, const RenderState& state) {
    // Children wholly under opaque pictures drawn later are left out: the picture is the same.
    for (std::size_t i = firstUnhidden(painter, state); i < m_children.size(); ++i) {
        DisplayObject* child = m_children[i].get();
        child->draw(painter, state);
    }
}

void Container::onDispose() {
    // The list is emptied first, so code run by a child's dispose() finds no children here and
    // cannot disturb the loop.
    std::vector<DisplayObjectPtr> children;
    children.swap(m_children);
    for (auto& c : children) c->dispose();
    for (auto& c : children) {
        // A child that gained another parent during disposal keeps that parent and its stage.
        if (c->m_parent != this) continue;
        c->setParent(nullptr);
        rehome(c.get(), nullptr);
    }
}

}  // namespace rt
