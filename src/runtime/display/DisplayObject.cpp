/*
 * Gives each node of the display tree its transform, bounds, event dispatch, disposal, drawing and
 * hit testing. The geometry calls build on transformationMatrix(), which getTransformationMatrix()
 * chains upwards through the parents. Events go from dispatchEvent() to a strongly held chain, and
 * invokeListeners() then runs each object's matching listeners. Listener entries carry an alive
 * flag shared by the table, the Connections and any dispatch in progress, so a removal takes
 * effect at once everywhere. Drawing hands a RenderState down the tree, and the disposed flag
 * shuts off drawing, touch and events alike.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/display/Container.h"
#include "runtime/display/FragmentFilter.h"
#include "runtime/display/Stage.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace rt {
namespace {
// Raised by the constructor and lowered by the destructor, so it counts objects that exist,
// including disposed ones that something still holds.
std::atomic<std::size_t> g_liveObjects{0};
}

DisplayObject::DisplayObject() { ++g_liveObjects; }

std::size_t DisplayObject::liveCount() { return g_liveObjects.load(); }

DisplayObject::~DisplayObject() {
    --g_liveObjects;
    // The stage lists frame listeners by plain pointer, so the object has to take itself off
    // before its memory goes.
    if (m_frameListed && m_stage) m_stage->unlistFrameListener(this);
    // Connections that outlive us must find nothing to remove.
    if (m_listeners)
        for (auto& e : m_listeners->entries) e->alive = false;
}

// NaN is turned into 0 first, because std::clamp compares with < and would let a NaN straight
// through.
void DisplayObject::setAlpha(float v) { m_alpha = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f); }

void DisplayObject::setFilter(FragmentFilterPtr filter) { m_filter = std::move(filter); }

// --- geometry ---

Matrix DisplayObject::transformationMatrix() const {
    Matrix m;
    // Without turn or skew, b and c stay exactly 0, which axisAlignedBox() tests for; the branch
    // also spares the trigonometry.
    if (m_rotation == 0.0f && m_skewX == 0.0f && m_skewY == 0.0f) {
        m.a = m_scaleX;
        m.d = m_scaleY;
    } else if (m_skewX == 0.0f && m_skewY == 0.0f) {
        const float cs = std::cos(m_rotation), sn = std::sin(m_rotation);
        m.a = cs * m_scaleX;
        m.b = sn * m_scaleX;
        m.c = -sn * m_scaleY;
        m.d = cs * m_scaleY;
    } else {
        // The x axis turns by rotation + skewY, the y axis by rotation + skewX.
        const float ax = m_rotation + m_skewY, ay = m_rotation + m_skewX;
        m.a = std::cos(ax) * m_scaleX;
        m.b = std::sin(ax) * m_scaleX;
        m.c = -std::sin(ay) * m_scaleY;
        m.d = std::cos(ay) * m_scaleY;
    }
    // Places the pivot, not the local origin, at (m_x, m_y). With m_x = 100, pivotX = 10 and
    // scaleX = 2, tx is 100 - 20 = 80, and local x 10 lands on 20 + 80 = 100.
    m.tx = m_x - (m.a * m_pivotX + m.c * m_pivotY);
    m.ty = m_y - (m.b * m_pivotX + m.d * m_pivotY);
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return {};
    Matrix m;
    const DisplayObject* o = this;
    while (o && o != targetSpace) {
        // The outer transform multiplies from the left, so a point passes through this object's
        // matrix first and its ancestors' after.
        m = o->transformationMatrix() * m;
        o = o->m_parent;
    }
    if (o == targetSpace) return m;  // an ancestor, or the global space
    // Not an ancestor: through the global space.
    return targetSpace->getTransformationMatrix(nullptr).inverted() * m;
}

// All four corners are transformed and their extremes taken, since under a turn any corner may end
// up outermost. A 10 by 10 square turned by 45 degrees gives a box about 14.1 wide and high.
Rect DisplayObject::transformRect(const Rect& local, const DisplayObject* targetSpace) const {
    const Matrix m = getTransformationMatrix(targetSpace);
    const float xs[2] = {local.x, local.x + local.width};
    const float ys[2] = {local.y, local.y + local.height};
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (float px : xs) {
        for (float py : ys) {
            float ox, oy;
            m.apply(px, py, ox, oy);
            minX = std::min(minX, ox);
            minY = std::min(minY, oy);
            maxX = std::max(maxX, ox);
            maxY = std::max(maxY, oy);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// The base has no content, so it reports a zero-sized box at its own origin; setWidth() and
// setHeight() then leave the scale alone.
Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const { return transformRect({}, targetSpace); }

float DisplayObject::width() const { return getBounds(m_parent).width; }
float DisplayObject::height() const { return getBounds(m_parent).height; }

// Measures the width at scale 1 and divides by it, keeping the sign of the old scale so a mirrored
// object stays mirrored. With scale -2 and a natural width of 50, setWidth(150) gives -3. A
// natural width of 0 restores the old scale instead of dividing by zero.
void DisplayObject::setWidth(float w) {
    const float old = m_scaleX;
    m_scaleX = 1.0f;
    const float natural = width();
    m_scaleX = natural != 0.0f ? (old < 0 ? -w : w) / natural : old;
}

void DisplayObject::setHeight(float h) {
    const float old = m_scaleY;
    m_scaleY = 1.0f;
    const float natural = height();
    m_scaleY = natural != 0.0f ? (old < 0 ? -h : h) / natural : old;
}

Point DisplayObject::localToGlobal(Point local) const {
    Point out;
    getTransformationMatrix(nullptr).apply(local.x, local.y, out.x, out.y);
    return out;
}

Point DisplayObject::globalToLocal(Point global) const {
    Point out;
    getTransformationMatrix(nullptr).inverted().apply(global.x, global.y, out.x, out.y);
    return out;
}

void DisplayObject::quadVertices(const Rect& r, const Matrix& m, std::array<Vertex, 4>& out) {
    m.apply(r.x, r.y, out[0].x, out[0].y);
    m.apply(r.x + r.width, r.y, out[1].x, out[1].y);
    m.apply(r.x + r.width, r.y + r.height, out[2].x, out[2].y);
    m.apply(r.x, r.y + r.height, out[3].x, out[3].y);
}

std::uint32_t DisplayObject::vertexColor(std::uint32_t rgb, float alpha) {
    const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    return ((rgb & 0xFFFFFFu) << 8) | a;
}

// --- tree ---

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

// Under a parent the removal and the optional dispose are both left to removeChild(); without one,
// only the dispose remains to be done.
void DisplayObject::removeFromParent(bool dispose) {
    if (m_parent)
        m_parent->removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

// Climbs from other towards the root, so the cost follows the depth and not the size of the
// subtree. A null other gives false.
bool DisplayObject::isAncestorOf(const DisplayObject* other) const {
    for (const DisplayObject* o = other; o; o = o->m_parent)
        if (o == this) return true;
    return false;
}

// --- events ---

Connection DisplayObject::addEventListener(const std::string& type, Listener listener) {
    // A disposed object or an empty function yields an empty Connection, and nothing is stored.
    if (m_disposed || !listener) return {};
    if (!m_listeners) m_listeners = std::make_shared<ListenerTable>();
    auto entry = std::make_shared<ListenerEntry>(ListenerEntry{type, std::move(listener), true});
    m_listeners->entries.push_back(entry);
    if (m_stage && type == EventType::EnterFrame) m_stage->listFrameListener(this);
    // The Connection holds only weak references, so it keeps neither the table nor the listener
    // alive and may be dropped after the object is gone.
    std::weak_ptr<ListenerTable> weakTable = m_listeners;
    std::weak_ptr<ListenerEntry> weakEntry = entry;
    return Connection([weakTable, weakEntry] {
        auto e = weakEntry.lock();
        if (!e) return;
        // Cleared before the erase, because a dispatch in progress may hold this entry in its
        // snapshot and checks the flag before calling it.
        e->alive = false;
        if (auto t = weakTable.lock()) {
            auto& v = t->entries;
            v.erase(std::remove(v.begin(), v.end(), e), v.end());
        }
    });
}

bool DisplayObject::hasEventListener(const std::string& type) const {
    if (!m_listeners) return false;
    for (const auto& e : m_listeners->entries)
        if (e->alive && e->type == type) return true;
    return false;
}

void DisplayObject::removeEventListeners(const std::string& type) {
    if (!m_listeners) return;
    auto& v = m_listeners->entries;
    // Entries are marked dead before they are erased, so a running snapshot skips them too.
    for (auto& e : v)
        if (type.empty() || e->type == type) e->alive = false;
    v.erase(std::remove_if(v.begin(), v.end(), [](const auto& e) { return !e->alive; }), v.end());
}

void DisplayObject::invokeListeners(Event& event) {
    if (!m_listeners) return;
    // A snapshot: listeners added now wait for the next event, removed ones are skipped.
    std::vector<std::shared_ptr<ListenerEntry>> snapshot;
    for (const auto& e : m_listeners->entries)
        if (e->alive && e->type == event.type()) snapshot.push_back(e);
    for (const auto& e : snapshot) {
        // Checked before each call, since the previous listener may have disposed this object.
        if (m_disposed) return;
        if (!e->alive) continue;
        e->fn(event);
        if (event.m_stoppedNow) return;
    }
}

void DisplayObject::dispatchEvent(Event& event) {
    if (m_disposed) return;
    event.m_target = this;
    // Cleared at the start, so an event stopped in an earlier dispatch can be sent again.
    event.m_stopped = event.m_stoppedNow = false;
    if (!event.bubbles()) {
        // Keeps the object alive while its listeners run, as one of them may release the last
        // other reference.
        auto hold = self();
        event.m_currentTarget = this;
        invokeListeners(event);
        return;
    }
    // The chain is fixed now and held strongly: listeners may remove or dispose anything.
    dispatchAlong(event, bubbleChain());
}

std::vector<DisplayObjectPtr> DisplayObject::bubbleChain() {
    std::vector<DisplayObjectPtr> chain;
    for (DisplayObject* o = this; o; o = o->m_parent) chain.push_back(o->self());
    return chain;
}

void DisplayObject::dispatchAlong(Event& event, const std::vector<DisplayObjectPtr>& chain) {
    // The front is null when the target is not owned by a shared_ptr; nothing is sent then.
    if (chain.empty() || !chain.front()) return;
    event.m_target = chain.front().get();
    event.m_stopped = event.m_stoppedNow = false;
    for (const auto& o : chain) {
        if (!o || o->m_disposed) continue;
        event.m_currentTarget = o.get();
        o->invokeListeners(event);
        // Tested after the object's own listeners, so stopPropagation() lets the rest of them run.
        // stopImmediatePropagation() sets this flag as well as the one that ends
        // invokeListeners().
        if (event.m_stopped) break;
    }
}

void DisplayObject::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

// --- life ---

void DisplayObject::dispose() {
    if (m_disposed) return;
    // The teardown below may drop the last outside reference; this one keeps the object valid
    // until onDispose() returns.
    auto hold = self();
    // Set before any teardown, so a nested dispose() returns at once and no listener can be added
    // meanwhile.
    m_disposed = true;
    if (m_listeners) {
        // Resetting the table alone would not reach entries held by a dispatch snapshot, hence the
        // flags first.
        for (auto& e : m_listeners->entries) e->alive = false;
        m_listeners.reset();
    }
    if (m_mask) {
        m_mask->dispose();
        m_mask.reset();
    }
    m_filter.reset();
    onDispose();
}

// --- drawing and touch ---

RenderState DisplayObject::stateUnder(const RenderState& parentState) const {
    RenderState s;
    // Alpha multiplies down the tree: 0.5 under a parent at 0.5 draws at 0.25.
    s.alpha = parentState.alpha * m_alpha;
    s.matrix = parentState.matrix * transformationMatrix();
    s.blend = m_blend == BlendMode::Auto ? parentState.blend : m_blend;
    return s;
}

// The test for b and c is exact, so a quarter turn is refused as well. Two opposite corners are
// enough here, and min and abs cope with mirroring: x 0 to 10 under a = -2, tx = 100 maps to 100
// and 80, giving x 80 and width 20.
bool DisplayObject::axisAlignedBox(const Rect& local, const Matrix& m, Rect& box) {
    if (m.b != 0.0f || m.c != 0.0f) return false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    m.apply(local.x, local.y, x0, y0);
    m.apply(local.x + local.width, local.y + local.height, x1, y1);
    box = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    return true;
}

// Alpha need not be exactly 1: 0.999 rounds to 255 and passes, while 0.99 rounds to 252 and does
// not.
bool DisplayObject::replaces(const RenderState& state) {
    const bool over = state.blend == BlendMode::Normal || state.blend == BlendMode::Layer ||
                      state.blend == BlendMode::Auto || state.blend == BlendMode::None;
    // The vertex alpha as vertexColor rounds it.
    return over && std::lround(std::clamp(state.alpha, 0.0f, 1.0f) * 255.0f) == 255;
}

void DisplayObject::draw(Painter& painter, const RenderState& parentState) {
    if (m_disposed || !m_visible || m_alpha <= 0.0f) return;
    const RenderState s = stateUnder(parentState);
    if (s.alpha <= 0.0f) return;
    // Filter and mask nest like brackets: the mask is popped before the filter, so the filter
    // encloses the masked drawing. Each push needs its pop on every path.
    if (m_filter) m_filter->push(painter);
    if (m_mask && !m_mask->disposed()) {
        painter.beginMask();
        // The mask gets a fresh state with only the matrix taken over, so the object's alpha and
        // blend mode do not affect the mask's shape.
        RenderState ms;
        ms.matrix = s.matrix;
        m_mask->draw(painter, ms);
        painter.endMask();
        render(painter, s);
        painter.popMask();
    } else {
        render(painter, s);
    }
    if (m_filter) m_filter->pop(painter);
}

bool DisplayObject::hitsLocal(Point local) const {
    // Bounds in the object's own space, so the margins are in local units and scale with it. A
    // width of 20 with a margin of 5 becomes 30, starting 5 further left.
    Rect b = getBounds(this);
    b.x -= m_hitMarginX;
    b.y -= m_hitMarginY;
    b.width += 2 * m_hitMarginX;
    b.height += 2 * m_hitMarginY;
    return b.contains(local.x, local.y);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!interactive()) return nullptr;
    if (m_mask && !m_mask->getBounds(this).contains(local.x, local.y)) return nullptr;
    return hitsLocal(local) ? this : nullptr;
}

// --- harness hooks ---

std::string DisplayObject::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string n = status == 0 && demangled ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, so it must go back through free; a null
    // from a failed call is harmless here.
    std::free(demangled);
    // The search for the last "::" stops at the template arguments, so rt::Foo<rt::Bar> becomes
    // Foo<rt::Bar> and not Bar>.
    const auto angle = n.find('<');
    const auto pos = n.rfind("::", angle);
    if (pos != std::string::npos) n.erase(0, pos + 2);
    return n;
}

}  // namespace rt
