#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/Event.h"
#include "runtime/display/Point.h"
#include "runtime/render/Painter.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace rt {

class Container;
class Stage;
class FragmentFilter;
class DisplayObject;
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;
using FragmentFilterPtr = std::shared_ptr<FragmentFilter>;

// What a parent hands down when drawing: local -> current target transform, the alpha
// multiplied so far, and the blend mode in force.
struct RenderState {
    Matrix matrix;
    float alpha = 1.0f;
    BlendMode blend = BlendMode::Normal;
};

// The base of everything in the display tree: a transform, alpha, visibility, touchability,
// bounds, an event dispatcher, dispose. Objects are always owned through shared_ptr (make
// them with the subclasses' create()); the parent owns its children and is a plain pointer.
//
// Subclasses draw in render() and report their rectangle through getBounds(); hitTest()
// and the text/texture hooks are for touch and for the harness's tree dump.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    using Listener = std::function<void(Event&)>;

    virtual ~DisplayObject();
    // How many display objects exist now (a long run must not pile them up).
    static std::size_t liveCount();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // --- transform and looks ---
    float x() const { return m_x; }
    float y() const { return m_y; }
    void setX(float v) { m_x = v; }
    void setY(float v) { m_y = v; }
    void setPosition(float x, float y) { m_x = x, m_y = y; }
    float pivotX() const { return m_pivotX; }
    float pivotY() const { return m_pivotY; }
    void setPivotX(float v) { m_pivotX = v; }
    void setPivotY(float v) { m_pivotY = v; }
    void setPivot(float x, float y) { m_pivotX = x, m_pivotY = y; }
    // Negative scale mirrors about the pivot.
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    void setScaleX(float v) { m_scaleX = v; }
    void setScaleY(float v) { m_scaleY = v; }
    void setScale(float v) { m_scaleX = m_scaleY = v; }
    // Radians, clockwise on screen (y points down).
    float rotation() const { return m_rotation; }
    void setRotation(float radians) { m_rotation = radians; }
    // Skews in radians: skewX leans the vertical axis (the top moves right for a positive
    // value, about the pivot), skewY the horizontal one; both add to the rotation.
    float skewX() const { return m_skewX; }
    void setSkewX(float radians) { m_skewX = radians; }
    float skewY() const { return m_skewY; }
    void setSkewY(float radians) { m_skewY = radians; }
    // Clamped to 0..1 when set. Alpha 0 is not drawn but still takes touches.
    float alpha() const { return m_alpha; }
    void setAlpha(float v);
    bool visible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    bool touchable() const { return m_touchable; }
    void setTouchable(bool v) { m_touchable = v; }
    const std::string& name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }
    // Auto takes the parent's mode.
    BlendMode blendMode() const { return m_blend; }
    void setBlendMode(BlendMode b) { m_blend = b; }

    // Size of the bounds in the parent's space; setting one scales the object to fit
    // (nothing happens while the unscaled size is 0).
    float width() const;
    float height() const;
    void setWidth(float w);
    void setHeight(float h);

    // Widens the touch area by mx on the left and right and my above and below.
    void setHitMargin(float mx, float my) { m_hitMarginX = mx, m_hitMarginY = my; }
    float hitMarginX() const { return m_hitMarginX; }
    float hitMarginY() const { return m_hitMarginY; }

    // A pixel mask in this object's own coordinates: the object shows only where the mask
    // is opaque. The mask is not part of the tree (it has no parent) and takes no touches.
    void setMask(DisplayObjectPtr mask) { m_mask = std::move(mask); }
    const DisplayObjectPtr& mask() const { return m_mask; }
    // The filter slot (colour matrix, displacement); null for none.
    void setFilter(FragmentFilterPtr filter);
    const FragmentFilterPtr& filter() const { return m_filter; }

    // --- geometry ---
    // This object's own transform (into its parent's space).
    Matrix transformationMatrix() const;
    // This object's space -> targetSpace. nullptr is the space of the top-most ancestor's parent
    // (the stage's space for an object on the stage).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // The bounds in targetSpace (nullptr: as above). A leaf reports its rectangle; a container
    // the union of its children.
    virtual Rect getBounds(const DisplayObject* targetSpace) const;
    Rect stageBounds() const { return getBounds(nullptr); }
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // --- tree ---
    Container* parent() const { return m_parent; }
    // The top-most ancestor (this object when it has no parent).
    DisplayObject* root();
    const DisplayObject* root() const;
    // The stage this object is on, or nullptr (kept as the object joins and leaves it).
    Stage* stage() const { return m_stage; }
    bool onStage() const { return stage() != nullptr; }
    void removeFromParent(bool dispose = false);
    // True for this object and every object below it.
    bool isAncestorOf(const DisplayObject* other) const;

    // --- events ---
    // The listener runs while the returned Connection lives (or until dispose / removeEventListeners).
    [[nodiscard]] Connection addEventListener(const std::string& type, Listener listener);
    // A listener for one event class (TouchEvent, EnterFrameEvent, ...); other events of the type are skipped.
    template <typename E, typename F>
    [[nodiscard]] Connection on(const std::string& type, F&& f) {
        static_assert(std::is_base_of_v<Event, E>);
        return addEventListener(type, [fn = std::function<void(E&)>(std::forward<F>(f))](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e)) fn(*typed);
        });
    }
    bool hasEventListener(const std::string& type) const;
    // Drops every listener of that type, or all of them for an empty type.
    void removeEventListeners(const std::string& type = {});
    // Sends the event to this object, then (bubbling) to each ancestor. Does nothing once disposed.
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});
    // Sends `event` along a chain the caller fixed (the target first, then the objects that
    // should see it bubble), skipping disposed objects. The touch processor uses it.
    static void dispatchAlong(Event& event, const std::vector<DisplayObjectPtr>& chain);
    // This object and its ancestors, held strongly.
    std::vector<DisplayObjectPtr> bubbleChain();

    // --- life ---
    // Idempotent: afterwards the object draws nothing, takes no touch, has no listeners,
    // and its children are disposed too. It stays valid while anything holds it; tweens
    // and animations of it drop it at their next step.
    void dispose();
    bool disposed() const { return m_disposed; }

    // --- drawing and touch (used by the tree, the touch processor and tests) ---
    // Draws this object with its parent's state; skips disposed, invisible and alpha-0 objects.
    void draw(Painter& painter, const RenderState& parentState);
    // The top-most object hit at `local` (this object's coordinates), or nullptr. Invisible,
    // non-touchable and disposed objects are never hit.
    virtual DisplayObject* hitTest(Point local);
    // Whether the object counts as visible and touchable for touch (itself only).
    bool interactive() const { return !m_disposed && m_visible && m_touchable; }

    // --- harness hooks ---
    // The unqualified class name ("Image", "cButton"); taken from the dynamic type.
    virtual std::string className() const;
    // The text this object shows ("" when none); text fields override.
    virtual std::string displayText() const { return {}; }
    // The name of the texture shown ("" when none).
    virtual std::string textureName() const { return {}; }

    // A strong reference to this object (null only for an object not owned by a shared_ptr).
    DisplayObjectPtr self() { return weak_from_this().lock(); }

protected:
    DisplayObject();

    // Draws the object's own content; state.matrix maps local to the current target.
    virtual void render(Painter& painter, const RenderState& state) {}
    // The state this object draws with, under its parent's.
    RenderState stateUnder(const RenderState& parentState) const;
    // The box (current-target units) that render() with `state` paints fully opaque, hiding
    // whatever is below it; false when it paints none. Objects with a mask or a filter never say so.
    virtual bool opaqueBox(const RenderState& state, Rect& box) const {
        (void)state;
        (void)box;
        return false;
    }
    // `local` under `m` when that is an axis-aligned box (no turn or skew), as opaqueBox gives it.
    static bool axisAlignedBox(const Rect& local, const Matrix& m, Rect& box);
    // Whether drawing with `state` replaces the pixels below an opaque picture exactly.
    static bool replaces(const RenderState& state);
    // Whether `local` lies in the object's own touch area (bounds grown by the margins).
    // Images with an alpha map override it.
    virtual bool hitsLocal(Point local) const;
    // Extra work of dispose(), once (containers dispose their children here).
    virtual void onDispose() {}

    // The rectangle `local` (in this object's coordinates) as an axis-aligned box in targetSpace.
    Rect transformRect(const Rect& local, const DisplayObject* targetSpace) const;
    // Writes the four corners of `local` transformed by `m` as a quad (TL, TR, BR, BL).
    static void quadVertices(const Rect& local, const Matrix& m, std::array<Vertex, 4>& out);
    // Colour 0xRRGGBB with alpha 0..1 as a vertex colour.
    static std::uint32_t vertexColor(std::uint32_t rgb, float alpha);

private:
    friend class Container;
    friend class Stage;
    struct ListenerEntry {
        std::string type;
        Listener fn;
        bool alive = true;
    };
    struct ListenerTable {
        std::vector<std::shared_ptr<ListenerEntry>> entries;
    };
    void invokeListeners(Event& event);
    void setParent(Container* parent) { m_parent = parent; }

    float m_x = 0, m_y = 0, m_pivotX = 0, m_pivotY = 0;
    float m_scaleX = 1, m_scaleY = 1, m_rotation = 0, m_skewX = 0, m_skewY = 0;
    float m_alpha = 1;
    float m_hitMarginX = 0, m_hitMarginY = 0;
    bool m_visible = true;
    bool m_touchable = true;
    bool m_disposed = false;
    BlendMode m_blend = BlendMode::Auto;
    std::string m_name;
    Container* m_parent = nullptr;
    Stage* m_stage = nullptr;
    bool m_frameListed = false;  // in the stage's list of frame listeners
    DisplayObjectPtr m_mask;
    FragmentFilterPtr m_filter;
    std::shared_ptr<ListenerTable> m_listeners;
};

}  // namespace rt
